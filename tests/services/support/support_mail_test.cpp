/*
 * Checks the support mail from its parts up to the whole send. A player's JSON is enciphered with
 * a pass phrase, placed after the advertising id and the logged messages in one text, saved as
 * log.txt and attached to a mail; ReadPlayerRecord takes the same path backwards. The plain tests
 * cover each step by itself, and the fixture runs SendSupportMail with a recording device and a
 * temporary folder. The message store behind SaveLog is static, so the fixture empties it before
 * and after each test.
 */
#include "services/support/support_mail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "frame/json_service.h"
#include "frame/player_data.h"
#include "frame/settings.h"
#include "services/support/recording_device.h"
#include "services/support/support_cipher.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::ReadFileText;

const char kPassPhrase[] = "q7Vd2mXo9LrP4sKb1TzN8wYc3HfJ6gEa";

// The second record holds quotes and a line break, so its JSON is right only if both are escaped.
std::vector<Logs> TwoRecords() {
    return {{"Application.version 1.4.2", "", 3, "12/24/2026 09:57:14"},
            {"a \"quoted\"\nline", "", 0, "12/24/2026 09:57:15"}};
}

TEST(SupportLogFile, HoldsTheIdTheLogAndTheRecordInThatOrder) {
    EXPECT_EQ(BuildLogFileText("38400000-8cf0-11bd-b23e-10b96e40000d", TwoRecords(), "UkVD"),
              "IDFA:38400000-8cf0-11bd-b23e-10b96e40000d\n\nLog:\n"
              "[{\"condition\":\"Application.version 1.4.2\",\"stackTrace\":\"\",\"type\":3,"
              "\"dateTime\":\"12/24/2026 09:57:14\"},"
              "{\"condition\":\"a \\\"quoted\\\"\\nline\",\"stackTrace\":\"\",\"type\":0,"
              "\"dateTime\":\"12/24/2026 09:57:15\"}]"
              "\n\nPlayerData:\nUkVD");
    // Empty input keeps the layout: the id line stays with nothing after the colon, and no records
    // give an empty array, so the reader still finds its headings.
    EXPECT_EQ(BuildLogFileText("", {}, "UkVD"), "IDFA:\n\nLog:\n[]\n\nPlayerData:\nUkVD");
}

TEST(SupportLogFile, TheRecordDeciphersBackOnlyWithThePassPhrase) {
    // The escapes are the UTF-8 bytes of an accented letter, to show that text beyond ASCII
    // survives the round trip.
    const std::string json = "{\"gold\":120,\"level\":37,\"name\":\"\xc3\xa9t\xc3\xa9\"}";
    const std::optional<std::string> record = EncipherPlayerRecord(json, kPassPhrase);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->find("gold"), std::string::npos);
    // Equal input gives different output, so a record cannot be compared with a fixed text, only
    // deciphered.
    EXPECT_NE(EncipherPlayerRecord(json, kPassPhrase), record) << "a fresh salt each time";
    // The enciphered text carries a leading "2" before the JSON. ReadPlayerRecord strips it, which
    // is why the next checks expect the JSON alone.
    EXPECT_EQ(DecipherSupportText(*record, kPassPhrase), "2" + json);

    const std::string file = BuildLogFileText("", TwoRecords(), *record);
    std::string error;
    EXPECT_EQ(ReadPlayerRecord(file, kPassPhrase, &error), json) << error;
    EXPECT_EQ(ReadPlayerRecord(file + "\r\n", kPassPhrase, &error), json)
        << "line ends a mail program added";

    // Each row breaks one stage: the wrong phrase, no record heading, a heading with nothing after
    // it, text that is not base64, and valid base64 too short to be a record. `error` needs to be
    // only part of the message.
    const struct {
        std::string text;
        const char* passPhrase;
        const char* error;
    } failures[] = {
        {file, "another pass phrase", "does not decipher"},
        {"IDFA:\n\nLog:\n[]", kPassPhrase, "no player record"},
        {"IDFA:\n\nLog:\n[]\n\nPlayerData:\n", kPassPhrase, "empty"},
        {"IDFA:\n\nLog:\n[]\n\nPlayerData:\nnot base64!", kPassPhrase, "does not decipher"},
        {"IDFA:\n\nLog:\n[]\n\nPlayerData:\nAAAA", kPassPhrase, "does not decipher"},
    };
    for (const auto& failure : failures) {
        error.clear();
        EXPECT_EQ(ReadPlayerRecord(failure.text, failure.passPhrase, &error), std::nullopt);
        EXPECT_NE(error.find(failure.error), std::string::npos) << error;
    }
}

// The old file has 4000 characters and the new text 6, so a save that wrote over the start without
// truncating would leave 3994 old ones behind.
TEST(SupportLogFile, SavingReplacesTheLastLogFile) {
    testing::TempDir dir;
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the save.
    std::ofstream(dir.path() / "log.txt") << std::string(4000, 'o');
    std::string error;
    EXPECT_EQ(SaveLogToFile(dir.path(), "IDFA:\n", &error), dir.path() / "log.txt") << error;
    EXPECT_EQ(ReadFileText(dir.path() / "log.txt"), "IDFA:\n");
    // An empty folder path is refused rather than taken as the current directory.
    EXPECT_EQ(SaveLogToFile({}, "IDFA:\n", &error), std::nullopt);
}

TEST(SupportMailMessage, NamesTheProductVersionAndAttachment) {
    const platform::EmailMessage mail =
        BuildSupportMail("Linkfall", "1.4.2", "support@linkfall.app", "/data/log.txt");
    EXPECT_EQ(mail.recipient, "support@linkfall.app");
    EXPECT_EQ(mail.subject, "Linkfall Desktop Support");
    EXPECT_EQ(mail.body, "Linkfall version: 1.4.2\n\nHello, \n");
    EXPECT_EQ(mail.attachments, std::vector<std::filesystem::path>{"/data/log.txt"});
    EXPECT_EQ(mail.annotation, "Support");
    // An empty path means no attachment at all, not one attachment with an empty name.
    EXPECT_TRUE(BuildSupportMail("Linkfall", "1", "a@b.example", "").attachments.empty());
}

// SendSupportMail over a recording device and a temporary data folder, with every message of
// the log collected.
class SendSupportMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveLog::Clear();
        // One message is stored beforehand, so the test can check that the file begins with what
        // was logged before the send.
        SaveLog::AddLog({"earlier message", "", 2, "12/24/2026 09:00:00"});
        // Another test's scene may have narrowed the filter; these look at information lines.
        m_Filter = engine::Log::Filter();
        engine::Log::SetFilter(engine::LogType::Info);
        engine::Log::SetStderrEnabled(false);
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            messages.emplace_back(type, std::string(text));
        });
        device.dataFolder = dir.path();
        player.gold = 345;
        player.level = 12;
    }
    void TearDown() override {
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
        engine::Log::SetFilter(m_Filter);
        SaveLog::Clear();
    }

    // Matches part of a message, and only among messages of the given type.
    bool Logged(engine::LogType type, const std::string& text) const {
        for (const auto& [t, message] : messages) {
            if (t == type && message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    testing::TempDir dir;
    testing::RecordingDevice device;
    Settings settings;
    PlayerData player;
    JsonDotNetModule json;
    std::vector<std::pair<engine::LogType, std::string>> messages;

private:
    int m_LogId = 0;
    engine::LogType m_Filter = engine::LogType::Info;
};

TEST_F(SendSupportMailTest, TheMailCarriesTheLogFileWithTheRecordForSupportOnly) {
    const std::string idfa = "38400000-8cf0-11bd-b23e-10b96e40000d";
    SendSupportMail(idfa, settings, player, json, device);

    // This stops the test if no mail was recorded, since the next line takes the first one.
    ASSERT_EQ(device.mails.size(), 1u);
    const platform::EmailMessage& mail = device.mails[0];
    EXPECT_EQ(mail.recipient, settings.supportEmail);
    EXPECT_EQ(mail.subject, "Linkfall Desktop Support");
    EXPECT_EQ(mail.attachments, std::vector<std::filesystem::path>{dir.path() / "log.txt"});

    const std::string file = ReadFileText(dir.path() / "log.txt");
    // rfind with position 0 can match only at the very start, so this is a "starts with" check
    // that doesn't search the rest of the file.
    EXPECT_EQ(file.rfind("IDFA:" + idfa + "\n\nLog:\n[{\"condition\":\"earlier message\"", 0), 0u)
        << file;
    std::string error;
    // The player is serialised again for comparison, which works because sending takes it without
    // changing what it serialises to.
    EXPECT_EQ(ReadPlayerRecord(file, settings.supportCipherPassPhrase, &error), json.ToJson(player))
        << error;

    EXPECT_TRUE(Logged(engine::LogType::Info, "message SendEmail: Linkfall version: 1.4.2\n"));
    // The record is the last thing in the file and has no line breaks, so everything after the
    // final newline is the record.
    const std::string record = file.substr(file.rfind('\n') + 1);
    EXPECT_TRUE(Logged(engine::LogType::Info, "playerDataEncrypt:\n" + record));
    // The file must contain the id, as checked above, but no logged message may, whatever its
    // type.
    for (const auto& [type, message] : messages) {
        EXPECT_EQ(message.find(idfa), std::string::npos) << "the id is never logged: " << message;
    }
}

TEST_F(SendSupportMailTest, AMailKeptAsAFileIsNamedSoThePlayerCanFindIt) {
    device.answer = {platform::EmailOutcome::SavedToFile, dir.path() / "support-mail-1.eml", {}};
    SendSupportMail("", settings, player, json, device);
    EXPECT_TRUE(Logged(engine::LogType::Info, (dir.path() / "support-mail-1.eml").string()));
}

TEST_F(SendSupportMailTest, WithoutALogFileTheMailStillGoes) {
    // The log file would be log.txt/log.txt, which cannot be created because the first part is a
    // file. The failure is logged and the mail goes without an attachment.
    device.dataFolder = dir.path() / "log.txt";  // a file where the folder should be
    std::ofstream(device.dataFolder) << "not a folder";
    SendSupportMail("", settings, player, json, device);
    ASSERT_EQ(device.mails.size(), 1u);
    EXPECT_TRUE(device.mails[0].attachments.empty());
    EXPECT_TRUE(Logged(engine::LogType::Error, "support log file could not be written"));
}

}  // namespace
}  // namespace linkfall
