#pragma once
// Where the game reads its content from when no `--content` is given: a shipped copy keeps
// its `content/` folder beside the program; a build in the repository reads the repository's.

#include <filesystem>

namespace linkfall {

/// `content/` beside `program` when it holds a `game/` folder, `builtIn` otherwise.
std::filesystem::path DefaultContentDir(const std::filesystem::path& program,
                                        const std::filesystem::path& builtIn);

/// The running program's own file (empty when the system does not say).
std::filesystem::path RunningProgram();

}  // namespace linkfall
