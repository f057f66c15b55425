/*
 * Appends JSON lines to a file that is opened lazily and rotated by size. Each append makes sure
 * the file is open, rotates it if the new line would not fit, then writes and flushes. A null file
 * handle means "open before the next write", which is how both a rotation and a failed write
 * recover.
 */
#include "platform/analytics/json_lines_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/base/log.h"

namespace platform {

namespace fs = std::filesystem;

// A limit of 0 becomes 1, which gives each line a file of its own.
JsonLinesFile::JsonLinesFile(fs::path path, std::uintmax_t maxBytes)
    : m_Path(std::move(path)), m_MaxBytes(maxBytes == 0 ? 1 : maxBytes) {}

JsonLinesFile::~JsonLinesFile() {
    if (m_File != nullptr) std::fclose(m_File);
}

bool JsonLinesFile::Append(const engine::json::Json& line) {
    if (m_Path.empty()) return false;
    // Texts from the game may hold broken UTF-8; they are mended rather than thrown on.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    if (m_File == nullptr && !Open()) return false;
    // With a limit of 100 and 80 bytes in the file, a line of 20 still fits and one of 21 rotates.
    // An empty file takes a line of any length, since rotating would gain nothing.
    if (m_Size > 0 && m_Size + text.size() > m_MaxBytes) {
        Rotate();
        if (m_File == nullptr && !Open()) return false;
    }
    if (std::fwrite(text.data(), 1, text.size(), m_File) != text.size() ||
        std::fflush(m_File) != 0) {
        Fail(std::strerror(errno));
        // Reopened at the next line, which may find the disk writable again.
        std::fclose(m_File);
        m_File = nullptr;
        return false;
    }
    m_Size += text.size();
    return true;
}

bool JsonLinesFile::Open() {
    std::error_code error;
    fs::create_directories(m_Path.parent_path(), error);
    if (error) {
        Fail(error.message());
        return false;
    }
    m_File = std::fopen(m_Path.c_str(), m_StartOver ? "wb" : "ab");
    m_StartOver = false;
    if (m_File == nullptr) {
        Fail(std::strerror(errno));
        return false;
    }
    // Lines from an earlier run count towards the limit too, so the size is read from the disk.
    const std::uintmax_t size = fs::file_size(m_Path, error);
    m_Size = error ? 0 : size;
    return true;
}

void JsonLinesFile::Rotate() {
    std::fclose(m_File);
    m_File = nullptr;
    m_Size = 0;
    fs::path older = m_Path;
    older += ".1";
    std::error_code error;
    fs::rename(m_Path, older, error);
    if (error) {
        Fail("cannot move it to " + older.filename().string() + ": " + error.message());
        m_StartOver = true;
    }
}

void JsonLinesFile::Fail(const std::string& what) {
    // One warning per object: the flag is not reset, even if writing works again later.
    if (m_Reported) return;
    m_Reported = true;
    engine::Log::Warning("Analytics file " + m_Path.string() +
                         " cannot be written, its lines are dropped: " + what);
}

std::string UtcTimeText(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps times before 1970 right: one millisecond before the
    // epoch gives the previous day at 23:59:59.999.
    const auto ms = floor<milliseconds>(when);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{ms - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

}  // namespace platform
