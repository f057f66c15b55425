/*
 * Checks that ReplaceFile swaps in a file's whole new text or, on failure, leaves what was there
 * and explains itself in the error string. Counting the folder's entries afterwards shows that no
 * helper file stays beside the target in either case.
 */
#include "platform/device/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_binary.h"

namespace platform {
namespace {

using linkfall::testing::ReadFileText;
using linkfall::testing::TempDir;

std::size_t FilesIn(const std::filesystem::path& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++count;
    return count;
}

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNothingBeside) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "log.txt";
    // The old text is far longer than the new one, so a mere overwrite from the start would leave
    // old bytes behind "short".
    std::ofstream(file, std::ios::binary) << std::string(5000, 'x');
    std::string error;
    ASSERT_TRUE(ReplaceFile(file, "short", &error)) << error;
    EXPECT_EQ(ReadFileText(file), "short");
    ASSERT_TRUE(ReplaceFile(file, "", &error)) << error;
    EXPECT_EQ(ReadFileText(file), "");
    // Also shows that replacing with empty text leaves an empty file in place rather than removing
    // it.
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(ReplaceFile, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysWhy) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ReplaceFile(dir.path() / "missing" / "log.txt", "text", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A folder in the file's place cannot be replaced by a file; it stays.
    const std::filesystem::path folder = dir.path() / "log.txt";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(ReplaceFile(folder, "text", &error));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(FilesIn(dir.path()), 1u) << "the new file beside it is removed again";
}

}  // namespace
}  // namespace platform
