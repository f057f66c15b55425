#include "frame/kept_records.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/base/file_write.h"

namespace linkfall {
namespace {

// Far more than a data folder ever holds for one second; only stops a loop on a folder that
// answers "exists" to every name.
constexpr int kMaxCounter = 100000;

std::string Reason(int code) {
    return std::strerror(code);
}

// Makes the new file's directory entry durable too, so a crash cannot lose the copy.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string KeptName(std::string_view name, std::chrono::system_clock::time_point when,
                     int counter) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(name) + ".kept-" + stamp + "-" + std::to_string(counter);
}

std::optional<std::filesystem::path> WriteKeptFile(const std::filesystem::path& dir,
                                                   std::string_view name, std::string_view bytes,
                                                   std::chrono::system_clock::time_point when,
                                                   std::string* error) {
    const auto fail = [&](const std::string& what) -> std::optional<std::filesystem::path> {
        if (error) *error = dir.string() + ": " + what;
        return std::nullopt;
    };
    if (dir.empty()) return fail("no data folder");
    for (int counter = 1; counter <= kMaxCounter; ++counter) {
        const std::filesystem::path file = dir / KeptName(name, when, counter);
        // O_EXCL: an existing copy is never opened, let alone truncated.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail("cannot create " + file.filename().string() + ": " + Reason(errno));
        }
        const bool written = engine::WriteAll(fd, bytes) && ::fsync(fd) == 0;
        const int code = errno;
        ::close(fd);
        if (!written) {
            // The partial copy is ours and useless; the value is still where it was.
            ::unlink(file.c_str());
            return fail("cannot write " + file.filename().string() + ": " + Reason(code));
        }
        SyncDirectory(dir);
        return file;
    }
    return fail("every name for this second is taken");
}

}  // namespace linkfall
