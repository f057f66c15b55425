#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// The holder's pid, written for the message a second process prints; empty when unknown.
std::string ReadHolder(int fd) {
    char text[32] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    for (char c : pid) {
        if (c < '0' || c > '9') return {};
    }
    return pid;
}

void WriteHolder(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    // Only a hint for the message: a short write changes nothing about the lock.
    (void)!::pwrite(fd, pid.data(), pid.size(), 0);
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dir,
                                                        Outcome* outcome, std::string* error) {
    const std::filesystem::path file = dir / kFileName;
    auto fail = [&](Outcome why, const std::string& message) {
        if (outcome) *outcome = why;
        if (error) *error = message;
        return std::unique_ptr<DataFolderLock>();
    };
    // Non-blocking, so a FIFO left under this name cannot hang start-up; no links followed,
    // so the lock always lives in the folder itself.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        return fail(Outcome::Failed,
                    "cannot use lock file " + file.string() + ": " + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(Outcome::Failed,
                    "cannot use lock file " + file.string() + ": it is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            const std::string holder = ReadHolder(fd);
            ::close(fd);
            return fail(Outcome::InUse, "data folder " + dir.string() +
                                            " is in use by another linkfall process" +
                                            (holder.empty() ? "" : " (pid " + holder + ")") +
                                            "; close it first or pass another --data-dir");
        }
        ::close(fd);
        return fail(Outcome::Failed, "cannot lock " + file.string() + ": " + std::strerror(code));
    }
    WriteHolder(fd);
    if (outcome) *outcome = Outcome::Taken;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (m_Fd >= 0) ::close(m_Fd);
}

}  // namespace engine
