/*
 * Chooses the default data folder and prepares a folder for use. DefaultDataDir only works out a
 * path and creates nothing; EnsureDirectory does the creating and reports the first check that
 * fails.
 */
#include "engine/base/data_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// An environment variable usable as a folder root: set, and an absolute path (a relative
// one would depend on the folder the game was started from).
std::optional<std::filesystem::path> RootFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path root(value);
    if (!root.is_absolute()) return std::nullopt;
    // Works on the text alone, without following links: "/home/a/../b" becomes "/home/b".
    return root.lexically_normal();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    if (auto root = RootFromEnvironment("XDG_DATA_HOME")) return *root / "linkfall";
    if (auto home = RootFromEnvironment("HOME")) return *home / ".local" / "share" / "linkfall";
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    // The error_code overload reports an unusable temporary folder instead of throwing, which
    // leads to this fixed fallback.
    if (error || temp.empty()) temp = "/tmp";
    return temp / "linkfall-data";
}

bool EnsureDirectory(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot use data folder " + dir.string() + ": " + why;
        return false;
    };
    if (dir.empty()) return fail("the path is empty");
    std::error_code code;
    auto status = std::filesystem::status(dir, code);
    // Tested before creating, so a file in the way gets its own message.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return fail("it exists and is not a folder");
    }
    std::filesystem::create_directories(dir, code);
    if (code) return fail(code.message());
    if (!std::filesystem::is_directory(dir, code)) return fail("it could not be created");
    // An existing folder may still belong to someone else. Adding files needs both write and
    // search permission on it.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return fail("it is not writable");
    return true;
}

}  // namespace engine
