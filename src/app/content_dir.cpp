/*
 * Picks a content folder from the program's path; an empty path, which RunningProgram returns on
 * failure, selects the built-in one.
 */
#include "app/content_dir.h"

#include <system_error>

namespace linkfall {

std::filesystem::path DefaultContentDir(const std::filesystem::path& program,
                                        const std::filesystem::path& builtIn) {
    if (program.empty()) return builtIn;
    const std::filesystem::path beside = program.parent_path() / "content";
    std::error_code error;
    // Passing `error` makes a failed lookup return false instead of throwing, so it falls through
    // to `builtIn`.
    if (std::filesystem::is_directory(beside / "game", error)) return beside;
    return builtIn;
}

std::filesystem::path RunningProgram() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self;
}

}  // namespace linkfall
