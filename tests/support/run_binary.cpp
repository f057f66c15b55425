/*
 * Starts programs for tests, with their output sent to files, and collects exit codes and text.
 * RunBinary does it all in one call with a temporary folder of its own; SpawnBinary followed by
 * one of the wait functions leaves the test free to act while the child runs. Both go through
 * Spawn, which builds the argument list and the environment and redirects the child's three
 * standard streams. A child that could not be started has pid -1, which the wait functions report
 * as exit code -1.
 */
#include "support/run_binary.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace linkfall::testing {

namespace {
constexpr std::string_view kABTestsOff = "LINKFALL_AB_TEST_FORCE=none";
}  // namespace

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    // An extra NAME=value replaces the inherited NAME (getenv takes the first match).
    auto overridden = [&](std::string_view entry) {
        // Compares whole names, so an extra PATH entry does not hide an inherited PATH_INFO. An
        // entry without '=' counts as a name in full.
        std::string_view name = entry.substr(0, entry.find('='));
        for (const std::string& e : extraEnv) {
            if (std::string_view(e).substr(0, e.find('=')) == name) return true;
        }
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e) {
        if (!overridden(*e)) env.emplace_back(*e);
    }
    for (const std::string& e : extraEnv) env.push_back(e);
    // The game's runs keep the default flags unless a test asks for the A/B tests (by giving
    // LINKFALL_AB_TEST_FORCE itself): what a fresh install draws is not what they are about.
    if (!overridden(kABTestsOff)) env.emplace_back(kABTestsOff);
    return env;
}
namespace {

// Binary mode keeps the bytes as they are. A file that does not open adds nothing to the stream,
// so the result is empty.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ReadFileText(const std::filesystem::path& file) {
    return ReadAll(file);
}

namespace {

pid_t Spawn(const std::string& binary, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv, const std::filesystem::path& outFile,
            const std::filesystem::path& errFile) {
    // Output goes to files, not pipes, so a child that prints a lot cannot block on a full pipe
    // while the parent only waits for it. O_TRUNC discards the output of an earlier run in the
    // same folder.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // A child that reads its input gets end of file at once instead of waiting on the test's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    // The pointers borrow from `binary` and `args`, which outlive the call. The list starts with
    // the program's name and must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // Holds the strings that `envp` points into, so it must stay alive and unchanged until the
    // spawn call has returned.
    std::vector<std::string> envStorage = ChildEnvironment(extraEnv);
    std::vector<char*> envp;
    for (std::string& e : envStorage) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawnp: the binary may be a command found on PATH (xvfb-run).
    if (posix_spawnp(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

// `captureDir` must exist already. Children running at the same time need folders of their own,
// because the file names are fixed.
Child SpawnBinary(const std::string& binary, const std::vector<std::string>& args,
                  const std::filesystem::path& captureDir,
                  const std::vector<std::string>& extraEnv) {
    Child child;
    child.outFile = captureDir / "out";
    child.errFile = captureDir / "err";
    child.pid = Spawn(binary, args, extraEnv, child.outFile, child.errFile);
    return child;
}

int WaitChild(const Child& child) {
    // Needed because waitpid treats -1 as "any child" and 0 as "any child of this process group",
    // and so could collect another test's process.
    if (child.pid <= 0) return -1;
    int status = 0;
    waitpid(child.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Polls every 5 ms, as waitpid has no time limit of its own. A child ended by a signal also gives
// -1, so `*timedOut` is what tells the two apart.
int WaitChildFor(const Child& child, double seconds, bool* timedOut) {
    *timedOut = false;
    if (child.pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(child.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL cannot be caught, so the waitpid after it returns soon and removes the dead
            // process from the system's table.
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            *timedOut = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunResult RunBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::vector<std::string>& extraEnv) {
    // Must outlive the two ReadAll calls below, since its destructor deletes the captured files.
    TempDir capture;
    Child child;
    child.outFile = capture.path() / "out";
    child.errFile = capture.path() / "err";
    child.pid = Spawn(binary, args, extraEnv, child.outFile, child.errFile);
    RunResult result;
    result.exitCode = WaitChild(child);
    result.out = ReadAll(child.outFile);
    result.err = ReadAll(child.errFile);
    return result;
}

// The process id and a random number together keep test programs running at once, and several
// folders within one program, from sharing a name.
TempDir::TempDir() {
    std::random_device device;
    std::uniform_int_distribution<unsigned long long> pick;
    std::ostringstream name;
    name << "linkfall-test-" << ::getpid() << "-" << std::hex << pick(device);
    m_Path = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir() {
    // Removal errors are dropped because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

}  // namespace linkfall::testing
