// The bomb booster through the real binary: its button is tapped and a ball pressed as a
// player would, on a temporary data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

int GoalsLeft(const Json& dump) {
    int left = 0;
    for (const auto& [kind, count] : dump["goals"].items()) left += count.get<int>();
    return left;
}

// Blue balls (kind 0) in the bomb's block on the bottom-left corner.
int BluesInCorner(const Json& dump) {
    int blues = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) blues += dump["grid"][r][c] == 0 ? 1 : 0;
    }
    return blues;
}

TEST(BoosterBinary, TheBombIsArmedDisarmedThenFiredForNoMoveAndSpentOnce) {
    TempDir dir;
    const std::filesystem::path script = dir.path() / "bomb.txt";
    // Level 5 is the first with the bomb and wants blue balls; tapping the bomb twice disarms
    // it, then it is fired at the bottom-left corner.
    std::ofstream(script) << "set player.level 5\nset player.skillBoom 2\nframes 120\ndump\n"
                             "tap btnSkillBoom\nframes 2\ntap btnSkillBoom\nframes 2\ndump\n"
                             "tap btnSkillBoom\nframes 2\ndrag 0,0\nframes 150\ndump\n";
    const testing::RunResult run = testing::RunBinary(
        LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                          (dir.path() / "data").string(), "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> dumps = testing::JsonObjectLines(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    const Json& before = dumps[0];
    const Json& disarmed = dumps[1];
    const Json& after = dumps[2];
    ASSERT_EQ(before["boardState"], "IsPlay") << before.dump();
    ASSERT_TRUE(before["goals"].contains("PlayerBlue")) << before.dump();
    ASSERT_GT(BluesInCorner(before), 0) << "the seed's board changed; pick another corner";

    EXPECT_EQ(disarmed["player"]["skillBoom"], 2) << "disarming spends nothing";
    EXPECT_EQ(disarmed["grid"], before["grid"]);

    EXPECT_EQ(after["player"]["skillBoom"], 1);
    EXPECT_EQ(after["moves"], before["moves"]) << "a booster costs no move";
    EXPECT_NE(after["grid"], before["grid"]);
    EXPECT_EQ(GoalsLeft(after), GoalsLeft(before) - BluesInCorner(before))
        << "the corner's four balls count towards the goal";
    EXPECT_EQ(after["boardState"], "IsPlay");
}

}  // namespace
}  // namespace linkfall
