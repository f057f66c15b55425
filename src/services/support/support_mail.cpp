/*
 * Builds the support log file and the mail that carries it, and reads the player record back out
 * of such a file. Sending enciphers the record, builds the text, writes the file and then composes
 * the message; if the record or the file fails, only that part is left out and the mail is still
 * composed. Reading undoes the same layout: it finds the heading, trims the record, deciphers it
 * and strips the mark. Heading and mark therefore bind both directions, and files already sent
 * depend on them.
 */
#include "services/support/support_mail.h"

#include <system_error>

#include "engine/base/json_record.h"
#include "engine/base/log.h"
#include "frame/json_service.h"
#include "frame/player_data.h"
#include "frame/settings.h"
#include "platform/device/data_files.h"
#include "services/support/support_cipher.h"

namespace linkfall {
namespace {

// The desktop's build is neither of the phones' builds, so its mail says so.
constexpr std::string_view kSubjectSuffix = " Desktop Support";

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::string BuildLogFileText(std::string_view idfa, const std::vector<Logs>& logs,
                             std::string_view encipheredRecord) {
    std::string text = "IDFA:";
    text += idfa;
    text += "\n\nLog:\n";
    text += engine::json::ToJsonText(logs);
    // The record has to stay last, because `ReadPlayerRecord` takes everything after the heading
    // as the record.
    text += kPlayerDataHeading;
    text += encipheredRecord;
    return text;
}

std::optional<std::string> EncipherPlayerRecord(std::string_view playerJson,
                                                std::string_view passPhrase) {
    // The mark goes inside the cipher: `{"a":1}` is enciphered as `2{"a":1}`.
    std::string plain(kPlayerRecordMark);
    plain += playerJson;
    return EncipherSupportText(plain, passPhrase);
}

std::optional<std::filesystem::path> SaveLogToFile(const std::filesystem::path& dataFolder,
                                                   std::string_view text, std::string* error) {
    // An empty folder would make the path just the file name, which lands in the working
    // directory, so it is refused.
    if (dataFolder.empty()) {
        SetError(error, "no data folder");
        return std::nullopt;
    }
    std::error_code ec;
    // Passing `ec` keeps a failure from throwing; whether the file could be written is decided by
    // `ReplaceFile` below.
    std::filesystem::create_directories(dataFolder, ec);
    const std::filesystem::path file = dataFolder / kSupportLogFileName;
    if (!platform::ReplaceFile(file, text, error)) return std::nullopt;
    return file;
}

platform::EmailMessage BuildSupportMail(std::string_view productName, std::string_view version,
                                        std::string_view supportEmail,
                                        const std::filesystem::path& logFile) {
    platform::EmailMessage message;
    message.recipient = supportEmail;
    message.subject = std::string(productName) + std::string(kSubjectSuffix);
    // For product "Demo" and version "1.2" the body is "Demo version: 1.2", an empty line and
    // "Hello, ", left for the player to continue.
    message.body = std::string(productName) + " version: " + std::string(version) + "\n" + "\n" +
                   "Hello, " + "\n";
    if (!logFile.empty()) message.attachments.push_back(logFile);
    message.annotation = "Support";
    return message;
}

platform::EmailResult SendSupportMail(std::string_view idfa, const Settings& settings,
                                      const PlayerData& player, IJsonService& json,
                                      platform::IDeviceServices& device) {
    std::optional<std::string> record =
        EncipherPlayerRecord(json.ToJson(player), settings.supportCipherPassPhrase);
    if (!record) {
        engine::Log::Error(
            "The player record could not be enciphered; the log file goes without it");
        // Gives `*record` an empty string to refer to below; the file then ends at its heading,
        // which `ReadPlayerRecord` reports as an empty record.
        record.emplace();
    }
    engine::Log::Info("playerDataEncrypt:\n" + *record);

    // The file carries the advertising id in clear for support; the log never does.
    const std::string text = BuildLogFileText(idfa, SaveLog::GetLog(), *record);
    std::string error;
    std::optional<std::filesystem::path> logFile =
        SaveLogToFile(device.PersistentDataPath(), text, &error);
    if (!logFile) {
        engine::Log::Error("The support log file could not be written (" + error +
                           "); the mail goes without it");
    }

    const platform::EmailMessage message = BuildSupportMail(
        device.ProductName(), device.Version(), settings.supportEmail, logFile.value_or(""));
    engine::Log::Info("message SendEmail: " + message.body);
    platform::EmailResult result = device.ComposeEmail(message);
    // The outcome only chooses what is logged; the caller gets the result unchanged in each case.
    switch (result.outcome) {
        case platform::EmailOutcome::HandedToMailProgram:
            break;
        case platform::EmailOutcome::SavedToFile:
            engine::Log::Info(
                "There is no mail program to hand the support mail to; it is saved as " +
                result.file.string() + " to be sent from any mail program");
            break;
        case platform::EmailOutcome::Failed:
            engine::Log::Error("The support mail could not be composed: " + result.error);
            break;
    }
    return result;
}

std::optional<std::string> ReadPlayerRecord(std::string_view logFileText,
                                            std::string_view passPhrase, std::string* error) {
    // Searched from the end, as the captured log before the record might hold the same text.
    // Base64 has no colon, so a match cannot lie inside the record itself.
    const std::size_t heading = logFileText.rfind(kPlayerDataHeading);
    if (heading == std::string_view::npos) {
        SetError(error, "no player record in the text (no \"PlayerData:\" line)");
        return std::nullopt;
    }
    std::string_view enciphered = logFileText.substr(heading + kPlayerDataHeading.size());
    // A mail program may have added line ends or spaces around the record.
    while (!enciphered.empty() &&
           std::string_view(" \t\r\n").find(enciphered.back()) != std::string_view::npos) {
        enciphered.remove_suffix(1);
    }
    // Only the ends are trimmed: "\r\n QUJD \n" becomes "QUJD", while white space inside the
    // record is left to the decoder.
    while (!enciphered.empty() &&
           std::string_view(" \t\r\n").find(enciphered.front()) != std::string_view::npos) {
        enciphered.remove_prefix(1);
    }
    // Tested after the trimming, so a record of nothing but white space counts as empty too.
    if (enciphered.empty()) {
        SetError(error, "the player record is empty");
        return std::nullopt;
    }
    std::optional<std::string> plain = DecipherSupportText(enciphered, passPhrase);
    // The mark is a second test after the cipher's own: text that deciphers but does not start
    // with it is refused as well.
    if (!plain || !plain->starts_with(kPlayerRecordMark)) {
        SetError(error, "the player record does not decipher with this pass phrase");
        return std::nullopt;
    }
    return plain->substr(kPlayerRecordMark.size());
}

}  // namespace linkfall
