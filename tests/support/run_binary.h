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

/// Runs `binary` with `args` (no shell involved), waiting for it to end.
RunResult RunBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::vector<std::string>& extraEnv = {});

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
