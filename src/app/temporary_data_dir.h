#pragma once
// A data folder of its own for a scripted or bot run that names none: such a run must not
// play on, and change, the player's own save. The folder is made fresh and removed again
// when the run ends.

#include <filesystem>
#include <optional>
#include <string>

namespace linkfall {

class TemporaryDataDir {
public:
    /// A new empty folder under the system's temporary folder; none, with `error` set, when
    /// it cannot be made.
    static std::optional<TemporaryDataDir> Create(std::string* error);

    TemporaryDataDir(TemporaryDataDir&& other) noexcept;
    TemporaryDataDir& operator=(TemporaryDataDir&&) = delete;
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;
    /// Removes the folder and everything in it.
    ~TemporaryDataDir();

    const std::filesystem::path& Path() const { return m_Path; }

private:
    explicit TemporaryDataDir(std::filesystem::path path) : m_Path(std::move(path)) {}

    std::filesystem::path m_Path;
};

}  // namespace linkfall
