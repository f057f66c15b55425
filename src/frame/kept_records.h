#pragma once
// Copies of stored values the game could not use as they were, each in a file of its own in
// the data folder. Nothing here replaces or deletes a file, so every copy outlives whatever
// the game saves afterwards; the game never reads them back, they are there for recovery.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace linkfall {

/// `<name>.kept-<yyyymmdd>T<HHMMSS>Z-<counter>`, the time in UTC, so names sort by time.
std::string KeptName(std::string_view name, std::chrono::system_clock::time_point when,
                     int counter);

/// Writes `bytes` exactly as given to a new file `dir / KeptName(name, when, n)`, n the first
/// counter from 1 whose file does not exist yet, and syncs the file and its folder to disk
/// before returning. The file is created exclusively, so it never replaces another one, even
/// with two writers in the same second. Null when it cannot be written; `error` (may be null)
/// then names the folder and what failed.
std::optional<std::filesystem::path> WriteKeptFile(const std::filesystem::path& dir,
                                                   std::string_view name, std::string_view bytes,
                                                   std::chrono::system_clock::time_point when,
                                                   std::string* error);

}  // namespace linkfall
