#pragma once
// The support mail: the log file (advertising id, captured log, the enciphered player record)
// and the message that carries it to the support address.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/device_services.h"
#include "services/save_log.h"

namespace linkfall {

class IJsonService;
class PlayerData;
struct Settings;

/// The log file's name in the data folder.
inline constexpr std::string_view kSupportLogFileName = "log.txt";
/// Starts the player record's plain text, so a reader knows the form that follows.
inline constexpr std::string_view kPlayerRecordMark = "2";
/// What the enciphered record follows in the log file.
inline constexpr std::string_view kPlayerDataHeading = "\n\nPlayerData:\n";

/// "IDFA:" id "\n\nLog:\n" the records as a JSON array "\n\nPlayerData:\n" record.
std::string BuildLogFileText(std::string_view idfa, const std::vector<Logs>& logs,
                             std::string_view encipheredRecord);

/// The player record's JSON, marked, enciphered under `passPhrase`; nullopt when the cipher
/// fails.
std::optional<std::string> EncipherPlayerRecord(std::string_view playerJson,
                                                std::string_view passPhrase);

/// Writes `text` as the log file of `dataFolder`, replacing the last one as a whole; its path,
/// or nullopt with `error` (may be null) saying why.
std::optional<std::filesystem::path> SaveLogToFile(const std::filesystem::path& dataFolder,
                                                   std::string_view text, std::string* error);

/// The message to the support address: "<product> Desktop Support", the version greeting, and
/// the log file attached when there is one (an empty path: none).
platform::EmailMessage BuildSupportMail(std::string_view productName, std::string_view version,
                                        std::string_view supportEmail,
                                        const std::filesystem::path& logFile);

/// Writes the log file and hands the support mail to `device`; what became of it. A log file
/// that cannot be written is logged and the mail goes without it.
platform::EmailResult SendSupportMail(std::string_view idfa, const Settings& settings,
                                      const PlayerData& player, IJsonService& json,
                                      platform::IDeviceServices& device);

/// For the support staff: the player record's JSON from a log file's text, given the pass
/// phrase; nullopt with `error` (may be null) saying why.
std::optional<std::string> ReadPlayerRecord(std::string_view logFileText,
                                            std::string_view passPhrase, std::string* error);

}  // namespace linkfall
