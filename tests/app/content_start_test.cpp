// Start-up with the game content: the shipped content starts, and a content folder with a
// missing or broken level file stops the game with exit code 3 and one line naming it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;
using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

const fs::path kShippedContent = fs::path(LINKFALL_SOURCE_DIR) / "content";

RunResult StartWithContent(const fs::path& content) {
    TempDir data;
    return RunBinary(LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir",
                                       data.path().string(), "--content", content.string()});
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The value of the first level's `key` member becomes `value`.
void ReplaceFirst(const fs::path& file, const std::string& key, const std::string& value) {
    std::string text = ReadFileText(file);
    const std::size_t at = text.find("\"" + key + "\":");
    ASSERT_NE(at, std::string::npos) << file;
    const std::size_t start = at + key.size() + 3;
    const std::size_t end = text.find(',', start);
    text.replace(start, end - start, value);
    WriteText(file, text);
}

void BreakFirstMoves(const fs::path& file) {
    ReplaceFirst(file, "moves", "\"many\"");
}
// A cell letter that names no kind.
void BreakFirstTiles(const fs::path& file) {
    ReplaceFirst(file, "Tiles", "\"xxkxxx\"");
}

TEST(ContentStart, ShippedContentStarts) {
    RunResult result = StartWithContent(kShippedContent);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(ContentStart, BrokenLevelFileStopsStartUpWithOneLineNamingIt) {
    struct Row {
        const char* what;
        const char* file;
        std::function<void(const fs::path&)> breakIt;
        const char* field;  // must be named too; empty when there is no field to name
    };
    const Row rows[] = {
        {"missing", "bosses.json", [](const fs::path& f) { fs::remove(f); }, ""},
        {"not JSON", "levels_main.json", [](const fs::path& f) { WriteText(f, "[{\"moves\": "); },
         ""},
        {"wrong type", "levels_v2.json", BreakFirstMoves, "moves"},
        {"bad cell", "bosses.json", BreakFirstTiles, "[0].Tiles: row 0, column 2: 'k'"},
    };
    for (const Row& row : rows) {
        TempDir content;
        fs::copy(kShippedContent, content.path(), fs::copy_options::recursive);
        row.breakIt(content.path() / "game" / row.file);
        RunResult result = StartWithContent(content.path());
        EXPECT_EQ(result.exitCode, 3) << row.what << ": " << result.err;
        EXPECT_NE(result.err.find(row.file), std::string::npos) << row.what << ": " << result.err;
        EXPECT_NE(result.err.find(row.field), std::string::npos) << row.what << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << row.what << ": " << result.err;
    }
}

}  // namespace
}  // namespace linkfall
