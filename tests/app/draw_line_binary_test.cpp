// A draw-line level on the real binary: with the draw-line flags on, the first draw-line level
// shows its puzzle in the dump, a script solves it stroke by stroke as a finger would, and the
// level is won and leads on to the next one like any other.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json_util.h"
#include "support/game_session.h"
#include "support/interactive_binary.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::Dump;

using Json = engine::json::Json;

using CellPath = std::vector<std::pair<int, int>>;

// The shortest way from one end of `pair` to the other, side by side through cells that no
// other endpoint and no earlier way holds; empty when there is none.
CellPath Way(const Json& puzzle, std::size_t pair, std::vector<std::vector<int>>& taken) {
    // A breadth-first search over the grid. It reads cells as [row, column] and relies on the
    // caller having marked every endpoint in `taken`, with -1 for a free cell.
    const int rows = puzzle["rows"];
    const int columns = puzzle["columns"];
    const Json& ends = puzzle["pairs"][pair]["ends"];
    const std::pair<int, int> from{ends[0]["cell"][0], ends[0]["cell"][1]};
    const std::pair<int, int> to{ends[1]["cell"][0], ends[1]["cell"][1]};
    // For each cell, the cell it was reached from. The -1 filler means "not reached yet", so this
    // table is also the visited mark.
    std::vector<std::vector<std::pair<int, int>>> came(
        static_cast<std::size_t>(rows),
        std::vector<std::pair<int, int>>(static_cast<std::size_t>(columns), {-1, -1}));
    std::deque<std::pair<int, int>> open{from};
    // The start counts as its own predecessor, so the search cannot enter it again and overwrite
    // it.
    came[static_cast<std::size_t>(from.first)][static_cast<std::size_t>(from.second)] = from;
    while (!open.empty()) {
        const auto [r, c] = open.front();
        open.pop_front();
        // Cells leave the queue in order of distance, so once the target comes up its predecessors
        // already describe a shortest way.
        if (std::pair{r, c} == to) break;
        const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (const auto& d : steps) {
            const int nr = r + d[0];
            const int nc = c + d[1];
            if (nr < 0 || nc < 0 || nr >= rows || nc >= columns) continue;
            auto& seen = came[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
            const int owner = taken[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
            // The pair's own number has to pass: both of its ends are marked in `taken` already,
            // and otherwise the target could never be entered.
            if (seen.first >= 0 || (owner >= 0 && owner != static_cast<int>(pair))) continue;
            seen = {r, c};
            open.emplace_back(nr, nc);
        }
    }
    // Returning before `taken` is written means a failed search claims no cells.
    if (came[static_cast<std::size_t>(to.first)][static_cast<std::size_t>(to.second)].first < 0)
        return {};
    // Predecessors lead from the target back to the start, so the path grows backwards and is
    // reversed on return. For ends 0,0 and 0,2 on a free row it collects 0,2 0,1 0,0 and returns
    // 0,0 0,1 0,2.
    CellPath path{to};
    while (path.back() != from) {
        const auto [r, c] = path.back();
        path.push_back(came[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    // The claimed cells make later pairs go round this line. No way is ever taken back, so the
    // test relies on a puzzle that shortest ways in pair order can solve.
    for (const auto& [r, c] : path)
        taken[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = static_cast<int>(pair);
    return {path.rbegin(), path.rend()};
}

TEST(DrawLineBinary, TheFirstDrawLineLevelIsSolvedStrokeByStrokeAndWon) {
    testing::TempDir dir;
    testing::InteractiveBinary game(
        LINKFALL_BINARY,
        {"--headless", "--seed", "11", "--data-dir", dir.path().string(), "--script", "-"},
        testing::kNoAdsEnv);
    ASSERT_TRUE(game.Started());
    game.Send("set game.abGamePlayTwoDot true");
    // The flag and the level are set first, so that the new game started next is built from both.
    game.Send("set player.level 10");
    game.Send("event GamePlay.NEW_GAME");
    game.Send("frames 150");
    Json state = Dump(game);
    ASSERT_EQ(state["boardState"], "IsPlay") << state.dump();
    const Json puzzle = state["drawLine"];
    ASSERT_TRUE(puzzle.is_object()) << "a draw-line level shows its puzzle: " << state.dump();
    EXPECT_EQ(state["grid"], Json::array()) << "and no ball board";
    const std::size_t pairs = puzzle["pairs"].size();
    // With a single pair the loop below would win at once and never check a board that is still in
    // play.
    ASSERT_GE(pairs, 2u);
    const int moves = state["moves"];

    // Every endpoint's cell is taken before any way is looked for.
    std::vector<std::vector<int>> taken(
        static_cast<std::size_t>(puzzle["rows"].get<int>()),
        std::vector<int>(static_cast<std::size_t>(puzzle["columns"].get<int>()), -1));
    // Without these marks the way of pair 0 could run straight through an endpoint of pair 1.
    for (std::size_t p = 0; p < pairs; ++p) {
        for (const Json& end : puzzle["pairs"][p]["ends"])
            taken[end["cell"][0].get<std::size_t>()][end["cell"][1].get<std::size_t>()] =
                static_cast<int>(p);
    }

    // A stroke released half way leaves no line and no count behind.
    const Json& first = puzzle["pairs"][0]["ends"][0]["screen"];
    // The press takes a screen position from the dump, while the drags below name cells by row and
    // column.
    game.Send("press " + std::to_string(first[0].get<float>()) + "," +
              std::to_string(first[1].get<float>()));
    game.Send("frames 2");
    game.Send("release");
    state = Dump(game);
    EXPECT_FALSE(state["drawLine"]["pairs"][0]["joined"].get<bool>());

    for (std::size_t p = 0; p < pairs; ++p) {
        SCOPED_TRACE("pair " + std::to_string(p));
        const CellPath way = Way(puzzle, p, taken);
        ASSERT_FALSE(way.empty()) << "no way for pair " << p << " in " << puzzle.dump();
        std::string drag = "drag";
        // Builds a line such as "drag 0,0 0,1 0,2", one cell for each step of the way.
        for (const auto& [r, c] : way) drag += " " + std::to_string(r) + "," + std::to_string(c);
        game.Send(drag);
        game.Send("frames 10");
        state = Dump(game);
        EXPECT_TRUE(state["drawLine"]["pairs"][p]["joined"].get<bool>()) << state.dump();
        const std::string colour = puzzle["pairs"][p]["colour"];
        // The last pair wins the level, so the playing state and the emptied goal are checked only
        // after the earlier ones.
        if (p + 1 < pairs) {
            EXPECT_EQ(state["boardState"], "IsPlay");
            EXPECT_EQ(state["goals"][colour], 0) << state.dump();
        }
    }
    EXPECT_EQ(state["boardState"], "Win") << state.dump();
    EXPECT_EQ(state["moves"], moves) << "the first variant counts no moves";
    game.Send("frames 150");
    state = Dump(game);
    EXPECT_EQ(state["screens"], Json::array({"ScreenLevelWin"})) << state.dump();
    // The level number has already moved on while the win screen is still up, before Next is
    // tapped.
    EXPECT_EQ(state["level"], 11);

    game.Send("tap btnNext");
    game.Send("frames 120");
    state = Dump(game);
    EXPECT_EQ(state["boardState"], "IsPlay") << state.dump();
    EXPECT_TRUE(state["drawLine"].is_null()) << "level 11 is an ordinary board";
    EXPECT_FALSE(state["grid"].empty());
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace linkfall
