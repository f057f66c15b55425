#pragma once
// Reading a whole content file. The shipped game keeps its content gzip-packed ("x.json.gz"
// beside nothing), a run from the repository reads the plain files; callers name the plain
// file either way and get its bytes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The most a packed file may unpack to: far above any content file, far below harm.
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t{64} << 20;

/// The packed form of `path`: the same name with ".gz" added.
std::filesystem::path PackedPath(const std::filesystem::path& path);

/// Whether `path` exists, plain or packed.
bool ContentFileExists(const std::filesystem::path& path);

/// The bytes of `path`, or, when there is no such file, of its packed form unpacked; nullopt
/// with `error` naming the file and the fault (missing, a folder, unreadable, not a whole
/// gzip stream, too large).
std::optional<std::string> ReadContentFile(const std::filesystem::path& path, std::string* error);

}  // namespace engine
