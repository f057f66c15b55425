/*
 * Tests how the desktop device services hand mail and web addresses to outside programs, and what
 * they do when that is impossible. The fixture replaces the PATH lookup, the launcher and the
 * clock with callbacks that record calls or return what the test has set. ComposeEmail goes from
 * checking the recipient, to the mail program, to an .eml file in the data folder, and the tests
 * follow it through the recorded runs and the files left behind. Advertising id, rating flow and
 * display density have their own tests at the end.
 */
#include "platform/device/desktop_device_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "platform/device/mail_file.h"
#include "support/run_binary.h"

namespace platform {
namespace {

using linkfall::testing::ReadFileText;
using linkfall::testing::TempDir;

// 24 December 2026, 09:57:14 UTC.
const std::chrono::system_clock::time_point kWhen{std::chrono::seconds(1798106234)};

// A desktop whose programs are recorded, never started: `found` says which programs the
// PATH lookup finds, `status` what each "run" returns.
class DesktopDevice : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // The callbacks hold a pointer to the fixture and read `found` and `status` on each call, so a
    // test may change both after building the device. The device must not outlive the fixture.
    DesktopDeviceServices Make(bool allowLaunch = true) {
        DesktopDeviceConfig config;
        config.productName = "Linkfall";
        config.dataFolder = dir.path();
        config.allowLaunch = allowLaunch;
        config.clock = [] { return kWhen; };
        config.findProgram = [this](std::string_view name) -> std::optional<std::filesystem::path> {
            // Recorded before the search, so failed lookups count as well.
            lookups.emplace_back(name);
            for (const std::string& program : found) {
                if (program == name) return std::filesystem::path("/usr/bin") / name;
            }
            return std::nullopt;
        };
        config.launcher = [this](const std::vector<std::string>& argv) {
            runs.push_back(argv);
            return status;
        };
        return DesktopDeviceServices(std::move(config));
    }

    std::filesystem::path WriteAttachment(const std::string& bytes) {
        const std::filesystem::path file = dir.path() / "log.txt";
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    EmailMessage Mail(std::vector<std::filesystem::path> attachments = {}) {
        return {"support@linkfall.app", "Linkfall Desktop Support",
                "Linkfall version: 1.2\n\nHello, \n", std::move(attachments), "Support"};
    }

    TempDir dir;
    // Both programs are present and succeed by default, so a test that expects no launch proves
    // that the code refused and not that the program was missing.
    std::vector<std::string> found = {"xdg-email", "xdg-open"};
    int status = 0;
    std::vector<std::string> lookups;
    std::vector<std::vector<std::string>> runs;
};

std::vector<std::filesystem::path> MailFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".eml") files.push_back(entry.path());
    }
    return files;
}

// The Base64 lines of the mail's only attachment part, decoded.
std::optional<std::string> AttachmentOf(const std::string& mail) {
    const std::size_t disposition = mail.find("Content-Disposition: attachment");
    if (disposition == std::string::npos) return std::nullopt;
    // The blank line ends the part's headers; the 4 skips its two CRLF pairs, leaving `at` on the
    // first Base64 line.
    std::size_t at = mail.find("\r\n\r\n", disposition) + 4;
    std::string base64;
    // A line starting with "--" is the boundary after the part. Base64 has no "-" in its standard
    // alphabet, so data cannot be taken for it.
    while (at < mail.size() && mail.compare(at, 2, "--") != 0) {
        const std::size_t end = mail.find("\r\n", at);
        base64 += mail.substr(at, end - at);
        at = end + 2;
    }
    std::optional<engine::Bytes> bytes = engine::Base64Decode(base64);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

TEST_F(DesktopDevice, TheMailProgramGetsEveryFieldAsOneArgumentEach) {
    const std::filesystem::path log = WriteAttachment("log");
    EmailMessage mail = Mail({log, "relative name.txt"});
    // Quotes, $(...), backticks and line breaks would mean something to a shell. They have to
    // arrive untouched as one element of the argument list.
    mail.body = "He said \"hi\"; $(rm -rf ~)\n`x`\nlast line";
    DesktopDeviceServices device = Make();

    const EmailResult result = device.ComposeEmail(mail);

    EXPECT_EQ(result.outcome, EmailOutcome::HandedToMailProgram);
    ASSERT_EQ(runs.size(), 1u);
    // Each attachment gets its own --attach and the recipient comes last. The relative name has to
    // become absolute, and it is passed on although the test never creates that file.
    const std::vector<std::string> expected = {
        "/usr/bin/xdg-email",
        "--utf8",
        "--subject",
        "Linkfall Desktop Support",
        "--body",
        mail.body,
        "--attach",
        log.string(),
        "--attach",
        std::filesystem::absolute("relative name.txt").string(),
        "support@linkfall.app"};
    EXPECT_EQ(runs[0], expected);
    EXPECT_TRUE(MailFiles(dir.path()).empty());
}

TEST_F(DesktopDevice, WithoutAWorkingMailProgramTheMailIsKeptAsAFile) {
    struct Case {
        const char* what;
        std::vector<std::string> found;
        int status;
        bool allowLaunch;
        std::size_t runs;
    };
    // The last column is the number of launcher calls: none when the program is not found or
    // launching is not allowed, one when the launcher was called and returned 3 or -1.
    const Case cases[] = {
        {"no xdg-email on PATH", {"xdg-open"}, 0, true, 0},
        {"xdg-email fails", {"xdg-email"}, 3, true, 1},
        {"xdg-email cannot start", {"xdg-email"}, -1, true, 1},
        {"a run that starts nothing", {"xdg-email"}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the folder gives each case a free name. The clock stands still, so the second
        // case would otherwise save as "-2" rather than "-1".
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        found = c.found;
        status = c.status;
        runs.clear();
        // The length of 22 is needed because the text contains a zero byte; without it the string
        // would end after "[]". Together with 0xFF this makes the attachment true binary data.
        const std::string attachment("IDFA:\n\nLog:\n[]\0\xff bytes", 22);
        DesktopDeviceServices device = Make(c.allowLaunch);

        const EmailResult result = device.ComposeEmail(Mail({WriteAttachment(attachment)}));

        EXPECT_EQ(runs.size(), c.runs);
        ASSERT_EQ(result.outcome, EmailOutcome::SavedToFile) << result.error;
        EXPECT_EQ(result.file, dir.path() / "support-mail-20261224-095714-1.eml");
        const std::string text = ReadFileText(result.file);
        EXPECT_EQ(text.rfind("To: support@linkfall.app\r\n", 0), 0u) << text;
        EXPECT_NE(text.find("\r\nSubject: Linkfall Desktop Support\r\n"), std::string::npos);
        // Line feeds in the body become CRLF, and an empty line separates it from the headers.
        EXPECT_NE(text.find("\r\n\r\nLinkfall version: 1.2\r\n\r\nHello, \r\n"), std::string::npos);
        EXPECT_NE(text.find("filename=\"log.txt\""), std::string::npos);
        EXPECT_EQ(AttachmentOf(text), attachment);
    }
}

TEST_F(DesktopDevice, AMailFileNeverReplacesAnExistingOne) {
    // Takes number 1 for this very second, so the two mails below, made at the same clock time,
    // must move on to 2 and 3.
    const std::filesystem::path taken = dir.path() / MailFileName(kWhen, 1);
    std::ofstream(taken, std::ios::binary) << "an earlier mail";
    found.clear();
    DesktopDeviceServices device = Make();

    const EmailResult first = device.ComposeEmail(Mail());
    const EmailResult second = device.ComposeEmail(Mail());

    EXPECT_EQ(first.file.filename(), "support-mail-20261224-095714-2.eml");
    EXPECT_EQ(second.file.filename(), "support-mail-20261224-095714-3.eml");
    EXPECT_EQ(ReadFileText(taken), "an earlier mail");
}

TEST_F(DesktopDevice, AnUnreadableAttachmentIsLeftOutAndTheRestKept) {
    found.clear();
    DesktopDeviceServices device = Make();
    const EmailResult result = device.ComposeEmail(Mail({dir.path() / "missing.txt"}));
    ASSERT_EQ(result.outcome, EmailOutcome::SavedToFile);
    const std::string text = ReadFileText(result.file);
    EXPECT_NE(text.find("Hello, "), std::string::npos);
    EXPECT_EQ(text.find("Content-Disposition"), std::string::npos);
}

TEST_F(DesktopDevice, HeaderTextsCannotAddHeaders) {
    found.clear();
    EmailMessage mail = Mail();
    // CR and LF are each turned into a space, which is why two spaces follow "Help" and the rest
    // stays inside the Subject line.
    mail.subject = "Help\r\nBcc: someone@else.example";
    DesktopDeviceServices device = Make();
    const std::string text = ReadFileText(device.ComposeEmail(mail).file);
    EXPECT_NE(text.find("Subject: Help  Bcc: someone@else.example\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
}

TEST_F(DesktopDevice, ARecipientThatIsNotAnAddressIsRefusedAndNothingStarts) {
    // A leading dash could be read as an option by the mail program, and commas, a second @ or a
    // line break could bring in further recipients or headers. The domain also needs a dot, so
    // "support@localhost" is refused.
    const char* recipients[] = {"",
                                "--help@linkfall.app",
                                "-x@linkfall.app",
                                "support",
                                "@linkfall.app",
                                "support@",
                                "support@localhost",
                                "sup port@linkfall.app",
                                "support@linkfall.app\nBcc: x@y.example",
                                "a@b.example,c@d.example",
                                "a@b@c.example",
                                "<a@b.example>"};
    DesktopDeviceServices device = Make();
    for (const char* recipient : recipients) {
        EmailMessage mail = Mail();
        mail.recipient = recipient;
        EXPECT_EQ(device.ComposeEmail(mail).outcome, EmailOutcome::Failed) << recipient;
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(MailFiles(dir.path()).empty());
}

TEST_F(DesktopDevice, OnlyPlainHttpsAndStoreAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme is matched in lower case only, something must follow it, and spaces, control
    // bytes and non-ASCII bytes are refused. The explicit length 23 keeps the zero byte and the
    // "x" after it in the string. The last entry, 3021 characters long, is refused for its length.
    const Case cases[] = {
        {"https://linkfall.app/store?id=app.linkfall.game", true},
        {"market://details?id=app.linkfall.game", true},
        {"http://linkfall.app", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://linkfall.app", false},
        {"--help", false},
        {"https://", false},
        {"https://linkfall.app/a b", false},
        {"https://linkfall.app/\n--new", false},
        {std::string("https://linkfall.app/\0x", 23), false},
        {"https://linkfall.app/\x7f", false},
        {"https://linkfall.app/\xc3\xa9", false},
        {"HTTPS://linkfall.app", false},
        {"https://linkfall.app/" + std::string(3000, 'a'), false},
    };
    DesktopDeviceServices device = Make();
    for (const Case& c : cases) {
        runs.clear();
        EXPECT_EQ(device.OpenUrl(c.url), c.opened) << c.url;
        if (c.opened) {
            EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{"/usr/bin/xdg-open", c.url}}));
        } else {
            EXPECT_TRUE(runs.empty()) << c.url;
        }
    }
}

TEST_F(DesktopDevice, OpenUrlReportsWhatBecameOfTheBrowser) {
    const std::string url = "https://linkfall.app/privacy";
    status = 4;
    EXPECT_FALSE(Make().OpenUrl(url)) << "xdg-open failed";
    found.clear();
    status = 0;
    EXPECT_FALSE(Make().OpenUrl(url)) << "no xdg-open";
    // `runs` adds up over both calls: the failing program ran once, and the second call stopped at
    // the lookup.
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(DesktopDevice, ARunThatStartsNothingNeverLaunchesOrLooksForPrograms) {
    DesktopDeviceServices device = Make(false);
    EXPECT_FALSE(device.OpenUrl("https://linkfall.app/privacy"));
    EXPECT_EQ(device.ComposeEmail(Mail()).outcome, EmailOutcome::SavedToFile);
    EXPECT_TRUE(runs.empty());
    // Both programs are in `found`, yet the lookup is not even asked.
    EXPECT_TRUE(lookups.empty());
}

TEST_F(DesktopDevice, TheDesktopHasNoAdvertisingIdAndNoInAppReview) {
    std::optional<AdvertisingIdAnswer> answer;
    // The answer has to arrive before the call returns, because the device is a temporary that
    // ends with this statement.
    Make().RequestAdvertisingId([&](AdvertisingIdAnswer a) { answer = std::move(a); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, "");
    EXPECT_FALSE(answer->trackingEnabled);
    EXPECT_EQ(answer->error, "NotSupported");

    std::unique_ptr<IStoreReview> review = MakeStoreReview();
    std::string requestError, launchError;
    bool gotHandle = false;
    review->RequestReviewFlow([&](const IStoreReview::Handle* handle, std::string error) {
        gotHandle = handle != nullptr;
        requestError = std::move(error);
    });
    review->LaunchReviewFlow({}, [&](std::string error) { launchError = std::move(error); });
    // A flow can be asked for (start-up does, every run), but there is no review to show, so
    // the rating flow falls back to the store page.
    EXPECT_TRUE(gotHandle);
    EXPECT_EQ(requestError, "");
    EXPECT_EQ(launchError, "NotSupported");
}

TEST_F(DesktopDevice, ABadDisplayDensityReadsAsTheDefault) {
    // NaN needs its own entry, since a comparison such as `ydpi <= 0` is false for it; infinity in
    // turn passes a test for being positive.
    for (float ydpi : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
        DesktopDeviceConfig config;
        config.displayYdpi = ydpi;
        EXPECT_EQ(DesktopDeviceServices(config).DisplayYdpi(), 96.0f) << ydpi;
    }
    DesktopDeviceConfig config;
    config.displayYdpi = 144.0f;
    EXPECT_EQ(DesktopDeviceServices(config).DisplayYdpi(), 144.0f);
}

}  // namespace
}  // namespace platform
