#pragma once
// Starting another program of the desktop (the mail program, the browser). A program is
// always started from an argument list, never through a shell, so no text the game passes
// can become a command of its own.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Runs argv[0] (a path) with the arguments that follow and returns its exit status; -1 when
/// it could not be started or did not end normally.
using ProgramLauncher = std::function<int(const std::vector<std::string>& argv)>;

/// The full path of an executable program of that name, or nullopt.
using ProgramLookup = std::function<std::optional<std::filesystem::path>(std::string_view name)>;

/// Starts argv[0] with posix_spawnp, passing the environment on, and waits for it to end.
int SpawnAndWait(const std::vector<std::string>& argv);

/// Searches the folders of PATH, in order, for an executable regular file named `name`
/// (a plain name: one with a '/' is never looked up).
std::optional<std::filesystem::path> FindOnPath(std::string_view name);

}  // namespace platform
