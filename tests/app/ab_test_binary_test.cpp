// The A/B tests on the real binary: a forced variant reaches the run-time record, a fresh
// install draws once and keeps its draw, and a script's early flags survive the application.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/json_util.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;

constexpr const char* kLevelData = "ab_level_data_20221219";

// Runs the game once on a script of the given lines, three frames and a dump, and returns the last
// dump printed. The save lives under dir, so calls sharing a dir continue one install, while a new
// dir is a fresh one.
Json LastDump(const testing::TempDir& dir, const std::string& seed, const std::string& force,
              const std::string& lines) {
    const std::filesystem::path script = dir.path() / "ab.txt";
    std::ofstream(script) << lines << "frames 3\ndump\n";
    testing::RunResult result =
        testing::RunBinary(LINKFALL_BINARY,
                           {"--headless", "--seed", seed, "--data-dir",
                            (dir.path() / "data").string(), "--script", script.string()},
                           {"LINKFALL_AB_TEST_FORCE=" + force, "LINKFALL_AD_NETWORK_FILL_RATE=0"});
    // A fatal ASSERT needs a void function, so failures here are recorded and the run goes on to a
    // return value.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto dumps = testing::JsonObjectLines(result.out);
    if (dumps.empty()) {
        ADD_FAILURE() << result.out;
        return Json::object();
    }
    return dumps.back();
}

TEST(ABTestBinary, AForcedVariantShowsInTheRunTimeRecord) {
    struct Row {
        std::string force;
        int version;
        const char* flag;
    };
    // Each row forces one variant by number and names the flag that variant must raise: "=1" must
    // give abVersion 1 and abDataV4.
    const Row rows[] = {{std::string(kLevelData) + "=0", 0, "abDataV2"},
                        {std::string(kLevelData) + "=1", 1, "abDataV4"},
                        {std::string(kLevelData) + "=2", 2, "abDataV5"}};
    for (const Row& row : rows) {
        // A new folder for each row keeps one row's saved state out of the next.
        testing::TempDir dir;
        const Json dump = LastDump(dir, "1", row.force, "");
        const Json& game = dump["game"];
        EXPECT_EQ(game["abVersion"], row.version) << row.force;
        EXPECT_EQ(game[row.flag], true) << row.force;
        EXPECT_EQ(game["abShop"], true) << "the concluded tests' results: " << row.force;
    }
    testing::TempDir dir;
    const Json off = LastDump(dir, "1", "none", "");
    EXPECT_EQ(off["game"]["abShop"], false) << "no test applied";
}

TEST(ABTestBinary, AFreshInstallDrawsOnceAndAScriptsEarlyFlagsSurvive) {
    testing::TempDir dir;
    const Json first =
        LastDump(dir, "1", "", "set game.abItemPinwheel true\nset game.abTutorial false\n");
    const Json& game = first["game"];
    EXPECT_EQ(game["abItemPinwheel"], true);
    EXPECT_EQ(game["abTutorial"], false) << "the script's value comes after the results";
    EXPECT_EQ(game["abGamePlayTwoDot"], true);
    // The drawn version is remembered, not compared with a fixed number, so the test holds
    // whichever variant seed 1 draws.
    const int version = game["abVersion"].get<int>();

    // Other seeds would draw other variants; the device keeps its first draw.
    for (const char* seed : {"2", "3"}) {
        // The same dir brings the first run's save back. No script lines are passed, so
        // abItemPinwheel shows its value without the earlier override.
        const Json again = LastDump(dir, seed, "", "");
        EXPECT_EQ(again["game"]["abVersion"], version) << "seed " << seed;
        EXPECT_EQ(again["game"]["abItemPinwheel"], false) << "a script's flag is for its run";
    }
}

}  // namespace
}  // namespace linkfall
