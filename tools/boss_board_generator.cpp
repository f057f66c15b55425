// Boss boards: 6x6 box layouts. A boss level takes its balls from the main level it sits on
// and only the overlays, moves and goals from its board, so boards are 6x6 like every main
// entry at a boss level number, and their colour goals use only the colours every level has.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/level_generator_parts.h"
#include "util/random_pro.h"

namespace linkfall::content {
namespace {

// ---------------------------------------------------------------------------------------
// Tunable constants of the boss boards.

constexpr int kBossSize = 6;
// Boxes the bot breaks per move while it aims at them; the moves are sized so that the
// boxes break at this pace, plus a few moves for the last boxes, the hardest to reach.
constexpr float kBossBoxesPerMove = 3.0f;
constexpr int kBossSlack = 2;
// Every third board also asks for any-colour balls, every third (offset) for one colour.
constexpr float kBossAnyFactor = 2.2f;
constexpr int kBossColorGoal = 12;
// Density of the mirrored random layout.
constexpr float kRandomBoxChance = 0.55f;

// ---------------------------------------------------------------------------------------

using Layout = std::vector<std::string>;  // rows of '#' (box) and '.' (none), row 0 first

// The layouts in play order, roughly by how many boxes they hold, each with the moves it
// gets beyond the box pace: the bot reaches some shapes faster than others (a full board
// breaks a box with every ball, the heart's top boxes are the last to come down), so every
// board was played by the bot and given the moves that hold it near three wins in four.
struct BossLayout {
    Layout rows;
    int movesAdjust;
};
const BossLayout kLayouts[] = {
    {{"......", "......", ".####.", ".####.", "......", "......"}, -2},  // two bars
    {{"#....#", ".#..#.", "..##..", "..##..", ".#..#.", "#....#"}, -2},  // diagonal cross
    {{"##..##", "##..##", "......", "......", "##..##", "##..##"}, 0},   // corner blocks
    {{"......", ".####.", ".####.", ".####.", ".####.", "......"}, -2},  // centre block
    {{"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"}, -1},  // checkerboard
    {{"######", "#....#", "#....#", "#....#", "#....#", "######"}, 0},   // frame
    {{".#..#.", "######", ".#..#.", ".#..#.", "######", ".#..#."}, -1},  // lattice
    {{"..##..", ".####.", "######", "######", ".####.", "..##.."}, -3},  // diamond
    {{".#..#.", "######", "######", ".####.", "..##..", "......"}, 1},   // heart
    {{}, -4},                                                            // mirrored random
    {{".####.", "######", "######", "######", "######", ".####."}, 0},   // rounded block
    {{"######", "######", "######", "######", "######", "######"}, -5},  // full board
};

Layout RandomLayout(RandomPro& rng) {
    Layout rows(kBossSize, std::string(kBossSize, '.'));
    for (int r = 0; r < kBossSize; ++r) {
        for (int c = 0; c < kBossSize / 2; ++c) {
            if (rng.NextDouble() >= static_cast<double>(kRandomBoxChance)) continue;
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(kBossSize - 1 - c)] = '#';
        }
    }
    return rows;
}

LevelInfo BoardFromLayout(const Layout& layout) {
    LevelInfo board;
    board.Grid_Width = kBossSize;
    board.Grid_Height = kBossSize;
    for (const std::string& row : layout) {
        for (char cell : row) {
            board.Tiles.push_back(cell == '#' ? TileData{TileType::Color, PlayerType::Box}
                                              : TileData{TileType::Color, PlayerType::Unknown});
        }
    }
    board.AvailableColors.assign(std::begin(kColorOrder),
                                 std::begin(kColorOrder) + kBaseColorCount);
    board.CaculatorNumberIce();
    board.IceBoard = board.Boxes;
    return board;
}

}  // namespace

std::vector<LevelInfo> MakeBossBoards(std::int32_t seed) {
    RandomPro rng(seed);
    std::vector<LevelInfo> boards;
    int index = 0;
    for (const BossLayout& layout : kLayouts) {
        LevelInfo board = BoardFromLayout(layout.rows.empty() ? RandomLayout(rng) : layout.rows);
        board.moves =
            static_cast<int>(std::ceil(static_cast<float>(board.Boxes) / kBossBoxesPerMove)) +
            kBossSlack + layout.movesAdjust;
        // The balls of a boss level may have all five colours, so the rule uses five.
        const float anyPace =
            static_cast<float>(board.moves) * BotBallsPerMove(5, GoalShape::AnyColor);
        const float colorPace =
            static_cast<float>(board.moves) * BotBallsPerMove(5, GoalShape::OneColor);
        if (index % 3 == 1) {
            const float any =
                std::min(static_cast<float>(board.Boxes) * kBossAnyFactor, anyPace * kMaxLoad);
            board.Any_Balls = static_cast<int>(any) / 5 * 5;
        } else if (index % 3 == 2) {
            // Red, green and blue in turn: the colours every main level has.
            const int turn = index / 3 % kBaseColorCount;
            int& goal = turn == 0 ? board.r_Balls : turn == 1 ? board.g_Balls : board.b_Balls;
            goal = std::min(kBossColorGoal, static_cast<int>(colorPace * kMaxLoad));
        }
        if (static_cast<float>(board.Any_Balls) > anyPace * kMaxLoad ||
            static_cast<float>(board.r_Balls + board.g_Balls + board.b_Balls) >
                colorPace * kMaxLoad ||
            board.Boxes == 0) {
            throw std::logic_error("boss board " + std::to_string(index + 1) +
                                   " cannot be met in its moves");
        }
        boards.push_back(std::move(board));
        ++index;
    }
    return boards;
}

}  // namespace linkfall::content
