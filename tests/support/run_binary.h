#pragma once
// Runs the real game binary as a child process and captures what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace linkfall::testing {

struct RunResult {
    int exitCode = -1;  ///< -1 when the process did not exit normally
    std::string out;
    std::string err;
};

/// This process's environment with `extraEnv` ("NAME=value" each) replacing or adding entries.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extraEnv);

/// Runs `binary` with `args` (no shell involved), waiting for it to end.
RunResult RunBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::vector<std::string>& extraEnv = {});

/// A child process started without waiting for it; its output goes to files.
struct Child {
    int pid = -1;
    std::filesystem::path outFile;
    std::filesystem::path errFile;
};

/// Starts `binary` with `args`, output captured into files under `captureDir`.
Child SpawnBinary(const std::string& binary, const std::vector<std::string>& args,
                  const std::filesystem::path& captureDir,
                  const std::vector<std::string>& extraEnv = {});
/// Waits for the child; its exit code, or -1 when it did not exit normally.
int WaitChild(const Child& child);
/// Waits at most `seconds`; a child still running then is killed, `*timedOut` set and -1
/// returned.
int WaitChildFor(const Child& child, double seconds, bool* timedOut);
/// The text of a file (empty when it cannot be read).
std::string ReadFileText(const std::filesystem::path& file);

/// A fresh, empty folder under the temp folder, removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

}  // namespace linkfall::testing
