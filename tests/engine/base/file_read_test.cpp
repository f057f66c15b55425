/*
 * Checks that content files read the same whether stored plain or gzip-packed under the same name
 * plus ".gz", and that faults give an exact message. Each test writes its files into a temporary
 * folder with Write, packing some with Gzip, and then reads them by the name without ".gz". A
 * plain file wins over a packed one, and errors name the file that was at fault.
 */
#include "engine/base/file_read.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/run_binary.h"

namespace engine {
namespace {

using linkfall::testing::TempDir;

// One gzip member of `bytes`, as gzip -9n writes it.
std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write gzip framing instead of its own. The zeroed
    // stream selects the default allocators.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // Room for the whole result, so that a single Z_FINISH call can end the stream.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused room, which would otherwise follow the member as stray bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the semicolon, so a reader sees the whole file.
    std::ofstream(file, std::ios::binary) << bytes;
}

const std::string kText = "{\"levels\": [1, 2, 3]}\n" + std::string(5000, 'x');

TEST(ContentFile, PlainFilesReadAsTheyAreAndPackedOnesUnpacked) {
    TempDir dir;
    Write(dir.path() / "plain.json", kText);
    Write(dir.path() / "packed.json.gz", Gzip(kText));
    // Both forms: the plain file is the one a developer edits, so it wins.
    Write(dir.path() / "both.json", "plain");
    Write(dir.path() / "both.json.gz", Gzip("packed"));
    // gzip allows members one after another; they read as one text.
    Write(dir.path() / "members.json.gz", Gzip("first half, ") + Gzip("second half"));
    Write(dir.path() / "empty.json.gz", Gzip(""));

    const struct {
        const char* name;
        std::string expected;
    } cases[] = {{"plain.json", kText},
                 {"packed.json", kText},
                 {"both.json", "plain"},
                 {"members.json", "first half, second half"},
                 {"empty.json", ""}};
    for (const auto& c : cases) {
        std::string error;
        const std::optional<std::string> bytes = ReadContentFile(dir.path() / c.name, &error);
        ASSERT_TRUE(bytes.has_value()) << c.name << ": " << error;
        EXPECT_EQ(*bytes, c.expected) << c.name;
        // Existence must agree with reading, also for names present only as .gz.
        EXPECT_TRUE(ContentFileExists(dir.path() / c.name)) << c.name;
    }
    EXPECT_FALSE(ContentFileExists(dir.path() / "absent.json"));
}

TEST(ContentFile, FaultsNameTheFileAndWhatIsWrong) {
    TempDir dir;
    const std::string packed = Gzip(kText);
    Write(dir.path() / "cut.json.gz", packed.substr(0, packed.size() / 2));
    Write(dir.path() / "garbage.json.gz", "this was never packed");
    Write(dir.path() / "tail.json.gz", packed + "stray bytes");
    Write(dir.path() / "bare.json.gz", [] {
        // A zlib stream without the gzip framing.
        std::string out(128, '\0');
        // Goes in as the room available and comes back as the length written.
        uLongf size = out.size();
        compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>("abc"),
                 3);
        out.resize(size);
        return out;
    }());
    // A small file that would unpack beyond any content file's size: members of 1 MiB each.
    std::string bomb;
    const std::string mebibyte = Gzip(std::string(std::size_t{1} << 20, '\0'));
    // The shift turns the limit into MiB and `<=` adds one member: a limit of 64 MiB gives 65
    // members, just past it.
    for (std::size_t i = 0; i <= kMaxUnpackedBytes >> 20; ++i) bomb += mebibyte;
    Write(dir.path() / "bomb.json.gz", bomb);
    std::filesystem::create_directory(dir.path() / "folder.json");

    // `file` is the path the message must name: the .gz file when that was the one read, the plain
    // one when neither exists.
    const struct {
        const char* name;
        std::string file;
        const char* fault;
    } cases[] = {
        {"absent.json", "absent.json", "no such file"},
        {"cut.json", "cut.json.gz", "not a whole gzip stream"},
        {"garbage.json", "garbage.json.gz", "not a whole gzip stream"},
        {"tail.json", "tail.json.gz", "not a whole gzip stream"},
        {"bare.json", "bare.json.gz", "not a whole gzip stream"},
        {"bomb.json", "bomb.json.gz", "unpacks to more than 64 MiB"},
        {"folder.json", "folder.json", "not a regular file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadContentFile(dir.path() / c.name, &error).has_value()) << c.name;
        EXPECT_EQ(error, (dir.path() / c.file).string() + ": " + c.fault) << c.name;
    }
}

}  // namespace
}  // namespace engine
