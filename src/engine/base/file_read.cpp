/*
 * Loads a whole content file into memory, plain or gzip-packed. ReadContentFile turns to the
 * packed neighbour only when the plain path does not exist; a plain file that exists but cannot be
 * read is a failure. Packed bytes are read whole by ReadPlain, then unpacked chunk by chunk in
 * Gunzip.
 */
#include "engine/base/file_read.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadPlain(const fs::path& path, std::string* error) {
    const auto fail = [&](const std::string& what) -> std::optional<std::string> {
        if (error) *error = path.string() + ": " + what;
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(path, ec))) return fail("not a regular file");
    // Opened at the end, so tellg gives the size at once; seekg then goes back for the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    const std::streamoff size = in.tellg();
    if (size < 0) return fail("cannot be read");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (size > 0 && !in.read(bytes.data(), size)) return fail("cannot be read");
    return bytes;
}

// Unpacks one or more gzip members; anything short, damaged or followed by stray bytes fails.
std::optional<std::string> Gunzip(const std::string& packed, std::string* fault) {
    z_stream stream{};
    // 16 + the largest window: gzip framing only, so a bare zlib stream is refused.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        *fault = "the unpacker did not start";
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char chunk[1 << 16];
    int result = Z_OK;
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Checked before appending, so `out` never grows past the limit, however tightly the
        // stream is packed.
        if (out.size() + produced > kMaxUnpackedBytes) {
            inflateEnd(&stream);
            *fault = "unpacks to more than " + std::to_string(kMaxUnpackedBytes >> 20) + " MiB";
            return std::nullopt;
        }
        out.append(chunk, produced);
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // Another member follows (gzip allows several, concatenated).
            if (inflateReset(&stream) != Z_OK) break;
            continue;
        }
        if (result != Z_OK) break;
        // Input is used up and nothing came out, so the stream was cut short; `result` is still
        // Z_OK and fails the test below.
        if (stream.avail_in == 0 && produced == 0) break;
    }
    inflateEnd(&stream);
    // Stray bytes after a member are taken for another one, and their bad header leaves an error
    // in `result`. The `avail_in` test covers a failed reset, where `result` still says
    // Z_STREAM_END.
    if (result != Z_STREAM_END || stream.avail_in != 0) {
        *fault = "not a whole gzip stream";
        return std::nullopt;
    }
    return out;
}

}  // namespace

fs::path PackedPath(const fs::path& path) {
    fs::path packed = path;
    // Appends to the name and keeps the old extension: "x.json" becomes "x.json.gz".
    packed += ".gz";
    return packed;
}

bool ContentFileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) || fs::exists(PackedPath(path), ec);
}

std::optional<std::string> ReadContentFile(const fs::path& path, std::string* error) {
    std::error_code ec;
    if (fs::exists(path, ec)) return ReadPlain(path, error);
    const fs::path packed = PackedPath(path);
    if (!fs::exists(packed, ec)) {
        if (error) *error = path.string() + ": no such file";
        return std::nullopt;
    }
    const auto size = fs::file_size(packed, ec);
    // Refuses an oversized file before loading it, which also keeps its length within zlib's
    // `avail_in`.
    if (!ec && size > kMaxUnpackedBytes) {
        if (error) *error = packed.string() + ": larger than any content file can be";
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadPlain(packed, error);
    if (!bytes) return std::nullopt;
    std::string fault;
    std::optional<std::string> unpacked = Gunzip(*bytes, &fault);
    if (!unpacked && error) *error = packed.string() + ": " + fault;
    return unpacked;
}

}  // namespace engine
