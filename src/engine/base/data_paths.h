#pragma once
// Where the game keeps its stored settings and logs when no data folder is given.

#include <filesystem>
#include <string>

namespace engine {

/// `$XDG_DATA_HOME/linkfall`, else `$HOME/.local/share/linkfall`, else `linkfall-data` in
/// the temporary folder. Variables that are unset, empty or not absolute paths are skipped.
std::filesystem::path DefaultDataDir();

/// Creates `dir` and its parents when missing. False when it cannot be created or is not a
/// writable folder; `error` (may be null) then receives a message naming the folder.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error);

}  // namespace engine
