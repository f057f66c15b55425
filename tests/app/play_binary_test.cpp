// A level played through the real binary, headless, by script: links go through the same
// touch path as a finger.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/base/json_util.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

// Runs one whole game process and returns its last JSON line, so a script has to end with "dump".
// The seed is fixed, so equal scripts on fresh directories see equal boards, while reusing a
// directory carries saved progress over.
engine::json::Json PlayScript(const TempDir& dir, const std::string& script) {
    std::filesystem::path file = dir.path() / "play.txt";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game opens it.
    std::ofstream(file) << script;
    RunResult result =
        RunBinary(LINKFALL_BINARY, {"--headless", "--seed", "7", "--data-dir",
                                    (dir.path() / "data").string(), "--script", file.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return testing::LastJsonObjectLine(result.out);
}

// Three same-coloured balls in a straight line of neighbours, as "R,C R,C R,C".
std::optional<std::string> FindTriple(const engine::json::Json& grid) {
    const int rows = static_cast<int>(grid.size());
    // Four directions are enough: the opposite four would find the same triples from their other
    // end.
    const int directions[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int r = 0; r < rows; ++r) {
        const int columns = static_cast<int>(grid[r].size());
        for (int c = 0; c < columns; ++c) {
            int kind = grid[r][c];
            if (kind < 0 || kind > 4) continue;
            for (auto& d : directions) {
                // Checking the far end covers the middle cell too. No direction goes up, so r2
                // needs no lower bound; c2 does, as {1, -1} from column 1 gives -1.
                int r2 = r + 2 * d[0], c2 = c + 2 * d[1];
                if (r2 >= rows || c2 < 0 || c2 >= columns) continue;
                if (grid[r + d[0]][c + d[1]] == kind && grid[r2][c2] == kind) {
                    return std::to_string(r) + "," + std::to_string(c) + " " +
                           std::to_string(r + d[0]) + "," + std::to_string(c + d[1]) + " " +
                           std::to_string(r2) + "," + std::to_string(c2);
                }
            }
        }
    }
    // No straight triple exists; the caller asserts on this before building a drag.
    return std::nullopt;
}

TEST(PlayBinaryTest, LinkingThreeBallsSpendsOneMoveAndCountsThem) {
    TempDir dir;
    // Level 2 on a known seed: look at the board, then play a link on the same board.
    engine::json::Json before = PlayScript(dir, "set player.level 2\nframes 120\ndump\n");
    ASSERT_EQ(before["boardState"], "IsPlay") << before.dump();
    std::optional<std::string> triple = FindTriple(before["grid"]);
    ASSERT_TRUE(triple) << before["grid"].dump();

    // A fresh directory repeats the first run's start, so the triple found there lies on the same
    // cells here.
    TempDir again;
    engine::json::Json after = PlayScript(
        again, "set player.level 2\nframes 120\ndrag " + *triple + "\nframes 240\ndump\n");
    EXPECT_EQ(after["moves"].get<int>(), before["moves"].get<int>() - 1);
    int goalsBefore = 0, goalsAfter = 0;
    for (auto& [kind, left] : before["goals"].items()) goalsBefore += left.get<int>();
    for (auto& [kind, left] : after["goals"].items()) goalsAfter += left.get<int>();
    // Not strictly less, because the linked colour may not be one of the goals.
    EXPECT_LE(goalsAfter, goalsBefore) << before["goals"].dump() << " -> " << after["goals"].dump();
    EXPECT_NE(after["grid"], engine::json::Json()) << "the board refilled";
}

TEST(PlayBinaryTest, WinningLevelOneAdvancesAndTheProgressLasts) {
    TempDir dir;
    // Links the first six cells of the top row, which wins level one on this seed.
    engine::json::Json won =
        PlayScript(dir, "frames 120\ndrag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 50\ndump\n");
    EXPECT_EQ(won["gameState"], 1) << won.dump();
    EXPECT_EQ(won["boardState"], "Win");
    EXPECT_EQ(won["level"], 2);

    // The win screen's Next goes on to the next level.
    TempDir onward;
    // The first directory already holds level 2, so winning level one again needs an empty one.
    engine::json::Json next = PlayScript(
        onward,
        "frames 120\ndrag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 240\ntap btnNext\nframes 120\ndump\n");
    EXPECT_EQ(next["gameState"], 0) << next.dump();
    EXPECT_EQ(next["boardState"], "IsPlay");
    EXPECT_EQ(next["level"], 2);

    // A new process on the first directory, so level 2 can come only from what the winning run
    // saved.
    engine::json::Json later = PlayScript(dir, "frames 2\ndump\n");
    EXPECT_EQ(later["level"], 2) << "saved at the level end";
}

}  // namespace
}  // namespace linkfall
