#include "platform/device/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/file_write.h"

namespace platform {
namespace {

// Far more files than a data folder holds for one name pattern; only stops a loop on a
// folder that answers "exists" to every name.
constexpr int kMaxCounter = 100000;

// Makes a new or renamed directory entry durable too.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes and syncs `bytes` into the file just opened as `fd`, closes it, and removes it again
// when that failed (a partial file is of no use to anyone).
bool FillNewFile(int fd, const std::filesystem::path& file, std::string_view bytes,
                 std::string* reason) {
    const bool written = engine::WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (written) return true;
    ::unlink(file.c_str());
    *reason = std::strerror(code);
    return false;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

std::optional<std::filesystem::path> WriteNewFile(const std::filesystem::path& dir,
                                                  const std::function<std::string(int n)>& nameFor,
                                                  std::string_view bytes, std::string* error) {
    if (dir.empty()) {
        SetError(error, "no data folder");
        return std::nullopt;
    }
    for (int counter = 1; counter <= kMaxCounter; ++counter) {
        const std::filesystem::path file = dir / nameFor(counter);
        // O_EXCL: an existing file is never opened, let alone truncated.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            SetError(error, "cannot create " + file.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        std::string reason;
        if (!FillNewFile(fd, file, bytes, &reason)) {
            SetError(error, "cannot write " + file.string() + ": " + reason);
            return std::nullopt;
        }
        SyncDirectory(dir);
        return file;
    }
    SetError(error, dir.string() + ": every name for this file is taken");
    return std::nullopt;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    if (file.empty() || !file.has_filename()) {
        SetError(error, "no file name");
        return false;
    }
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    const std::string base = file.filename().string() + ".new-";
    std::string writeError;
    const std::optional<std::filesystem::path> temp = WriteNewFile(
        dir, [&](int n) { return base + std::to_string(n); }, bytes, &writeError);
    if (!temp) {
        SetError(error, writeError);
        return false;
    }
    if (std::rename(temp->c_str(), file.c_str()) != 0) {
        SetError(error, "cannot replace " + file.string() + ": " + std::strerror(errno));
        ::unlink(temp->c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}

}  // namespace platform
