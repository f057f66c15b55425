/*
 * Starts the built game through RunBinary and judges it from outside: by its exit code, the text
 * on its output and error streams, and the files it leaves behind. Runs meant to get past the
 * command line use a temporary data folder, so no test sees another's save. The exit codes
 * expected here form a small contract: 0 for a finished run, 1 for a screenshot that could not be
 * written, 2 for a bad option or data folder, 3 for unusable settings. Failures must also name the
 * option or file at fault.
 */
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
    // The test never creates "nested", so the store can only appear there if the game makes the
    // data folder itself.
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
        // Exactly one newline means one finished line: a usage text printed after the message
        // would raise the count, and a message without its line end would give 0.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST(BinaryTest, UnwritableDataFolderIsReportedNotCrashedOn) {
    TempDir data;
    // A regular file stands where a parent folder is needed, so "file/sub" cannot be created
    // whatever rights the user has. The temporary stream closes at the end of the statement, which
    // puts the file on disk before the game starts.
    std::ofstream(data.path() / "file") << "x";
    RunResult result = RunBinary(LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir",
                                                   (data.path() / "file" / "sub").string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--data-dir"), std::string::npos) << result.err;
}

TEST(BinaryTest, BrokenSettingsFileStopsStartUpWithExitThree) {
    TempDir content;
    // The JSON breaks off after the colon: the file is there but cannot be parsed, a different
    // case from a missing file.
    std::ofstream(content.path() / "settings.json") << "{ \"supportEmail\": ";
    TempDir data;
    RunResult result =
        RunBinary(LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir",
                                    data.path().string(), "--content", content.path().string()});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("settings.json"), std::string::npos) << result.err;
}

TEST(BinaryTest, AContentFolderWithoutItsSettingsFileStopsStartUpNamingIt) {
    // The built-in settings are for development; a game missing its file must not run on them.
    const std::filesystem::path shipped = std::filesystem::path(LINKFALL_SOURCE_DIR) / "content";
    TempDir content;
    // The whole shipped folder is copied and one file taken out, so nothing else can be the cause
    // of the exit code.
    std::filesystem::copy(shipped, content.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(content.path() / "settings.json");
    TempDir data;
    RunResult result =
        RunBinary(LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir",
                                    data.path().string(), "--content", content.path().string()});
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find((content.path() / "settings.json").string() + ": missing"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
}  // namespace linkfall

namespace linkfall {
namespace {

TEST(BinaryTest, HeadlessScreenshotHasTheRequestedSize) {
    TempDir data;
    std::filesystem::path shot = data.path() / "shot.png";
    // Width and height differ from each other and from the default 540x960, so swapped sides or an
    // ignored option would show.
    RunResult result = RunBinary(LINKFALL_BINARY,
                                 {"--headless", "--frames", "2", "--size", "300x500", "--data-dir",
                                  data.path().string(), "--screenshot", shot.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string png = testing::ReadFileText(shot);
    // A PNG has an 8-byte signature, then the header chunk's length and type, then the width at
    // byte 16 and the height at byte 20. The lambda below indexes without a check, so a shorter
    // file has to end the test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG numbers are stored high byte first. The height 500 is the bytes 0, 0, 1, 244, giving 256
    // + 244. The casts matter where char is signed: 244 would otherwise widen to -12 and spoil the
    // upper bits.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 300u);
    EXPECT_EQ(be32(20), 500u);
}

TEST(BinaryTest, ScreenshotIntoAMissingFolderFailsWithAMessage) {
    TempDir data;
    RunResult result = RunBinary(
        LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir", data.path().string(),
                          "--screenshot", (data.path() / "no" / "such" / "x.png").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("--screenshot"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace linkfall
