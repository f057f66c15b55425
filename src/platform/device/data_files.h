#pragma once
// Files of the data folder that must never be half written or replaced by accident.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Writes `bytes` to a new file `dir / nameFor(n)`, n the first counter from 1 whose file
/// does not exist yet; the file is created exclusively, so it never replaces another one,
/// and synced before returning. Null when it cannot be written; `error` (may be null) then
/// says what failed.
std::optional<std::filesystem::path> WriteNewFile(const std::filesystem::path& dir,
                                                  const std::function<std::string(int n)>& nameFor,
                                                  std::string_view bytes, std::string* error);

/// Replaces `file` with `bytes` as a whole: written to a new file beside it, synced, then
/// renamed over it, so a crash on the way leaves the old file as it was. False when it
/// cannot be written (`error`, may be null, says why); the old file is then untouched.
bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* error);

}  // namespace platform
