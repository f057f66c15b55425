#pragma once
// An append-only file of JSON lines that keeps its size in bounds: once the next line would
// take it past the limit, it becomes `<name>.1` (replacing the older one) and a fresh file
// starts, so there are never more than two. A file that cannot be written is reported once
// in the log; the lines are then lost, never the game.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/json_util.h"

namespace platform {

class JsonLinesFile {
public:
    /// Default limit of one file, in bytes.
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    /// An empty `path` writes nothing. The folder is made on the first line.
    JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    /// Writes `line` as one line of compact JSON and flushes it, so a reader never sees half a
    /// line. False when it could not be written.
    bool Append(const engine::json::Json& line);

    const std::filesystem::path& Path() const { return m_Path; }

private:
    bool Open();
    void Rotate();
    void Fail(const std::string& what);

    std::filesystem::path m_Path;
    std::uintmax_t m_MaxBytes;
    std::FILE* m_File = nullptr;
    std::uintmax_t m_Size = 0;
    bool m_Reported = false;
    /// The full file could not be moved aside: it starts over rather than grow without end.
    bool m_StartOver = false;
};

/// The UTC time as "2026-12-24T15:04:05.123Z".
std::string UtcTimeText(std::chrono::system_clock::time_point when);

}  // namespace platform
