/*
 * Runs another program to its end and finds executables in the folders of PATH; the two functions
 * share no state, and failures come back as -1 or nullopt.
 */
#include "platform/device/program_launcher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

extern char** environ;

namespace platform {

int SpawnAndWait(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers lead into argv's own strings, which outlive the call; the closing null marks
    // the end of the list.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (spawned != 0) {
        engine::Log::Warning("Cannot start " + argv.front() + ": " + std::strerror(spawned));
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; giving up there would leave the child
    // unreaped.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // Exit code 3 gives 3; a program killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::filesystem::path> FindOnPath(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string_view folders(path);
    while (true) {
        const std::size_t colon = folders.find(':');
        // "/usr/bin::/bin" yields "/usr/bin", an empty entry and "/bin"; without a colon, npos
        // takes the rest.
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry means the working folder; a program found there could be anything
        // the player's current folder holds, so it is not taken.
        if (!folder.empty()) {
            std::filesystem::path candidate = std::filesystem::path(folder) / name;
            struct stat info {};
            // Folders can pass X_OK too, hence the regular-file test.
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace platform
