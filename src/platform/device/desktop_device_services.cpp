/*
 * Answers the game's questions about the device and hands mails and web addresses to the desktop's
 * own programs. Values set in the configuration win over those of the engine, and its launcher,
 * program finder and clock replace the real ones when set. A mail goes to xdg-email if it may be
 * launched and is found; otherwise, or if it fails, the mail is saved in the data folder.
 * Addresses are checked before anything else happens to them, and have no such fallback. The
 * advertising id and the review dialog are answered at once as not supported.
 */
#include "platform/device/desktop_device_services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cmath>
#include <system_error>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "platform/device/data_files.h"
#include "platform/device/mail_file.h"

namespace platform {
namespace {

// Longer addresses are refused: no page the game opens comes near it, and some programs
// that handle addresses cut them.
constexpr std::size_t kMaxUrlLength = 2048;

// xdg-email takes a leading '-' in a file name as an option, and a relative one depends on
// where it runs, so attachments always go as absolute paths.
std::string AttachmentArgument(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(file, ec);
    // The leading "./" still keeps a name such as "-a.png" from being read as an option when no
    // absolute path can be had.
    if (ec || full.empty()) full = std::filesystem::path(".") / file;
    return full.string();
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(DesktopDeviceConfig config)
    : m_Config(std::move(config)) {}

std::string DesktopDeviceServices::ProductName() const {
    if (!m_Config.productName.empty()) return m_Config.productName;
    return std::string(engine::Application::ProductName());
}

std::string DesktopDeviceServices::Version() const {
    if (!m_Config.version.empty()) return m_Config.version;
    return std::string(engine::Application::Version());
}

std::string DesktopDeviceServices::AppIdentifier() const {
    return m_Config.appIdentifier.empty() ? "app.linkfall.game" : m_Config.appIdentifier;
}

std::filesystem::path DesktopDeviceServices::PersistentDataPath() const {
    if (!m_Config.dataFolder.empty()) return m_Config.dataFolder;
    return engine::Application::PersistentDataPath();
}

// Looks for a network interface that is up, running, not loopback and has an IPv4 or IPv6 address.
// That shows a connection to some network, not that a given server can be reached. If the
// interfaces cannot be listed, the answer is false.
bool DesktopDeviceServices::IsNetworkReachable() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // An interface may have no address at all, and getifaddrs then gives a null pointer here.
        if (entry->ifa_addr == nullptr) continue;
        const unsigned flags = entry->ifa_flags;
        const int family = entry->ifa_addr->sa_family;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) &&
                    (family == AF_INET || family == AF_INET6);
    }
    ::freeifaddrs(list);
    return reachable;
}

float DesktopDeviceServices::DisplayYdpi() const {
    const float ydpi = m_Config.displayYdpi;
    // Zero, negative, NaN and infinite settings all give the default, so callers can divide by the
    // result.
    return std::isfinite(ydpi) && ydpi > 0.0f ? ydpi : kDefaultYdpi;
}

void DesktopDeviceServices::RequestAdvertisingId(std::function<void(AdvertisingIdAnswer)> answer) {
    // The answer comes inside this call, so the caller must be ready for it before it asks.
    if (answer) answer(AdvertisingIdAnswer{"", false, "NotSupported"});
}

EmailResult DesktopDeviceServices::ComposeEmail(const EmailMessage& message) {
    // Checked before either route is chosen, so a bad recipient neither reaches the command line
    // nor ends up in a saved file.
    if (!LooksLikeMailAddress(message.recipient)) {
        engine::Log::Error("Mail not composed: the recipient is not a mail address");
        return {EmailOutcome::Failed, {}, "the recipient is not a mail address"};
    }
    if (m_Config.allowLaunch) {
        if (std::optional<std::filesystem::path> program = Find("xdg-email")) {
            std::vector<std::string> argv = {program->string(), "--utf8", "--subject",
                                             message.subject,   "--body", message.body};
            for (const std::filesystem::path& file : message.attachments) {
                argv.push_back("--attach");
                argv.push_back(AttachmentArgument(file));
            }
            // The recipient comes last, after all the options, as xdg-email expects its addresses.
            argv.push_back(message.recipient);
            const int status = Launch(argv);
            // Status 0 only says that xdg-email took the mail; whether the player sends it is not
            // known here.
            if (status == 0) return {EmailOutcome::HandedToMailProgram, {}, {}};
            engine::Log::Warning("xdg-email ended with status " + std::to_string(status) +
                                 "; the mail is kept as a file instead");
        } else {
            engine::Log::Info("No xdg-email on PATH; the mail is kept as a file instead");
        }
    }
    // Reached when launching is not allowed, when xdg-email is not found and when it ended with an
    // error.
    return SaveMailFile(message);
}

EmailResult DesktopDeviceServices::SaveMailFile(const EmailMessage& message) const {
    const std::filesystem::path dir = PersistentDataPath();
    if (dir.empty()) {
        engine::Log::Error("Mail not kept: there is no data folder");
        return {EmailOutcome::Failed, {}, "no data folder"};
    }
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, creating the file in it
    // fails below and that reason is reported.
    std::filesystem::create_directories(dir, ec);

    // Read once, so that the mail's content and its file name are built from the same moment.
    const auto now = m_Config.clock ? m_Config.clock() : std::chrono::system_clock::now();
    std::vector<std::string> skipped;
    const std::string text = BuildMailFile(message, now, &skipped);
    for (const std::string& file : skipped) {
        engine::Log::Warning("Mail attachment " + file +
                             " cannot be read; the mail goes without it");
    }
    std::string error;
    // The counter rises until a name is free, so a mail whose first name is already taken gets the
    // name for 2 and overwrites nothing.
    const std::optional<std::filesystem::path> file = WriteNewFile(
        dir, [&](int n) { return MailFileName(now, n); }, text, &error);
    if (!file) {
        engine::Log::Error("Mail not kept: " + error);
        return {EmailOutcome::Failed, {}, error};
    }
    return {EmailOutcome::SavedToFile, *file, {}};
}

bool DesktopDeviceServices::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("market://")) {
        rest = url.substr(9);
    } else {
        return false;
    }
    if (rest.empty() || url.size() > kMaxUrlLength) return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses the space, control bytes, DEL and everything outside ASCII, so other characters
        // have to come percent-encoded.
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    return true;
}

// True only if xdg-open was run and ended with status 0. From the check onwards the address is
// known to be printable ASCII, which is why the later messages can include it.
bool DesktopDeviceServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // The address itself stays out of the log: it may hold control bytes.
        engine::Log::Warning(
            "Address not opened: only https:// and market:// addresses of "
            "printable text without spaces are opened (" +
            std::to_string(url.size()) + " bytes given)");
        return false;
    }
    if (!m_Config.allowLaunch) {
        engine::Log::Info("Not opened in this run, which starts no programs: " + url);
        return false;
    }
    const std::optional<std::filesystem::path> program = Find("xdg-open");
    if (!program) {
        engine::Log::Warning("No xdg-open on PATH; cannot open " + url);
        return false;
    }
    const int status = Launch({program->string(), url});
    if (status != 0) {
        engine::Log::Warning("xdg-open ended with status " + std::to_string(status) + " for " +
                             url);
    }
    return status == 0;
}

// A launcher from the configuration gets the same argument list, program path first, and its
// return value is treated as the exit status.
int DesktopDeviceServices::Launch(const std::vector<std::string>& argv) const {
    return m_Config.launcher ? m_Config.launcher(argv) : SpawnAndWait(argv);
}

std::optional<std::filesystem::path> DesktopDeviceServices::Find(std::string_view name) const {
    return m_Config.findProgram ? m_Config.findProgram(name) : FindOnPath(name);
}

void DesktopStoreReview::RequestReviewFlow(
    std::function<void(const Handle*, std::string error)> done) {
    // The desktop grants a flow, so start-up's request is no error; showing it is what the
    // desktop cannot do.
    static const Handle kDesktopHandle{1};
    if (done) done(&kDesktopHandle, "");
}

void DesktopStoreReview::LaunchReviewFlow(const Handle&,
                                          std::function<void(std::string error)> done) {
    // The failure is reported only through the callback, which runs before this returns.
    if (done) done("NotSupported");
}

}  // namespace platform
