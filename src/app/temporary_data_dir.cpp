/*
 * Makes a uniquely named folder and deletes it when the object that owns it is destroyed. An empty
 * path marks an object that owns nothing, which is how a move passes on the duty to delete.
 */
#include "app/temporary_data_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace linkfall {

std::optional<TemporaryDataDir> TemporaryDataDir::Create(std::string* error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        *error = "no temporary folder: " + ec.message();
        return std::nullopt;
    }
    // mkdtemp picks a name nobody holds and makes the folder in one step, readable by its
    // owner only.
    std::string pattern = (base / "linkfall-run-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        *error =
            "cannot make a temporary data folder in " + base.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return TemporaryDataDir(std::filesystem::path(name.data()));
}

TemporaryDataDir::TemporaryDataDir(TemporaryDataDir&& other) noexcept
    : m_Path(std::move(other.m_Path)) {
    // A moved-from path may still hold its old text. Without the clear, the source's destructor
    // could delete the folder that the new owner is using.
    other.m_Path.clear();
}

TemporaryDataDir::~TemporaryDataDir() {
    if (m_Path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

}  // namespace linkfall
