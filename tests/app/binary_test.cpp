#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

TEST(BinaryTest, HelpPrintsTheCommandLineAndExitsZero) {
    RunResult result = RunBinary(LINKFALL_BINARY, {"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("usage: linkfall [--headless] [--data-dir DIR]"), std::string::npos);
    EXPECT_NE(result.out.find("--frames N"), std::string::npos);
}

TEST(BinaryTest, HeadlessRunOfTenFramesExitsZeroAndCreatesTheStore) {
    TempDir data;
    RunResult result = RunBinary(LINKFALL_BINARY, {"--headless", "--frames", "10", "--data-dir",
                                                   (data.path() / "nested").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("ran 10 frames"), std::string::npos) << result.out;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "nested" / "prefs.sqlite"));
}

TEST(BinaryTest, BadCommandLinesExitTwoWithOneLineNamingTheProblem) {
    struct Row {
        std::vector<std::string> args;
        std::string mustMention;
    };
    const Row rows[] = {
        {{"--nope"}, "--nope"},
        {{"--frames", "abc"}, "--frames"},
        {{"--headless", "--size", "huge"}, "--size"},
        {{"--data-dir"}, "--data-dir"},
    };
    for (const Row& row : rows) {
        RunResult result = RunBinary(LINKFALL_BINARY, row.args);
        EXPECT_EQ(result.exitCode, 2) << row.mustMention;
        EXPECT_NE(result.err.find(row.mustMention), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST(BinaryTest, UnwritableDataFolderIsReportedNotCrashedOn) {
    TempDir data;
    std::ofstream(data.path() / "file") << "x";
    RunResult result = RunBinary(LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir",
                                                   (data.path() / "file" / "sub").string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--data-dir"), std::string::npos) << result.err;
}

TEST(BinaryTest, BrokenSettingsFileStopsStartUpWithExitThree) {
    TempDir content;
    std::ofstream(content.path() / "settings.json") << "{ \"supportEmail\": ";
    TempDir data;
    RunResult result = RunBinary(LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir",
                                                   data.path().string(), "--content",
                                                   content.path().string()});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("settings.json"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace linkfall
