/*
 * Checks how a record's bytes are set aside in a file of their own. KeptName builds the file name
 * from the record name, a UTC time and a counter, and WriteKeptFile raises that counter until it
 * finds a free name. The time is passed in, so the expected names are fixed.
 */
#include "frame/kept_records.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_binary.h"

namespace linkfall {
namespace {

// 24 December 2026, 09:57:14 UTC.
const std::chrono::system_clock::time_point kWhen{std::chrono::seconds(1798106234)};

TEST(KeptRecords, NamesCarryTheUtcTimeAndTheCounter) {
    EXPECT_EQ(KeptName("PlayerData", kWhen, 1), "PlayerData.kept-20261224T095714Z-1");
    // Milliseconds are cut off, not rounded: 14.999 seconds still gives 14.
    EXPECT_EQ(KeptName("PlayerData", kWhen + std::chrono::milliseconds(999), 12),
              "PlayerData.kept-20261224T095714Z-12");
}

TEST(KeptRecords, CopiesInTheSameSecondGetFilesOfTheirOwnAndNoneIsReplaced) {
    testing::TempDir dir;
    // A copy already there under the first name stays exactly as it was.
    const std::filesystem::path taken = dir.path() / KeptName("PlayerData", kWhen, 1);
    std::ofstream(taken, std::ios::binary) << "older copy";

    // The explicit length keeps the bytes after the embedded zero, where a plain C string would
    // end.
    const std::string first("binary\0\xff\xfe bytes\n", 17);
    const std::string second = "second copy";
    std::string error;
    auto a = WriteKeptFile(dir.path(), "PlayerData", first, kWhen, &error);
    auto b = WriteKeptFile(dir.path(), "PlayerData", second, kWhen, &error);
    // Empty content still gets a file.
    auto empty = WriteKeptFile(dir.path(), "PlayerData", "", kWhen, &error);
    ASSERT_TRUE(a && b && empty) << error;
    // Counter 1 is taken, so the copies get 2 and 3.
    EXPECT_EQ(a->filename(), KeptName("PlayerData", kWhen, 2));
    EXPECT_EQ(b->filename(), KeptName("PlayerData", kWhen, 3));
    EXPECT_EQ(testing::ReadFileText(*a), first) << "byte for byte";
    EXPECT_EQ(testing::ReadFileText(*b), second);
    EXPECT_TRUE(std::filesystem::exists(*empty));
    EXPECT_EQ(std::filesystem::file_size(*empty), 0u);
    EXPECT_EQ(testing::ReadFileText(taken), "older copy");
}

TEST(KeptRecords, AFolderThatCannotTakeTheCopyIsNamed) {
    testing::TempDir dir;
    std::string error;
    // The missing folder is not created.
    EXPECT_FALSE(WriteKeptFile(dir.path() / "missing", "PlayerData", "x", kWhen, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(WriteKeptFile({}, "PlayerData", "x", kWhen, &error));
    EXPECT_NE(error.find("no data folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace linkfall
