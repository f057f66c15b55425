#pragma once
// One game per data folder: an advisory lock on a file beside the store, held for the life
// of the process. The kernel drops it when the process ends in any way, killed included, so
// a lock never outlives the game that took it.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    /// How an attempt to take the lock ended.
    enum class Outcome {
        Taken,
        InUse,   ///< another process holds it
        Failed,  ///< the lock file cannot be used (not a regular file, no permission, ...)
    };

    /// Takes the lock on `dir`/linkfall.lock without waiting, creating the file when missing.
    /// Null unless Taken; `*outcome` (may be null) says why and `*error` (may be null)
    /// receives a message naming the folder.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& dir,
                                                   Outcome* outcome, std::string* error);

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    /// Releases the lock.
    ~DataFolderLock();

    /// The lock file's name inside the data folder.
    static constexpr const char* kFileName = "linkfall.lock";

private:
    explicit DataFolderLock(int fd) : m_Fd(fd) {}
    int m_Fd = -1;
};

}  // namespace engine
