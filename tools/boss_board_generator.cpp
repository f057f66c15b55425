// Boss boards: 6x6 box layouts. A boss level takes its balls from the main level it sits on
// and only the overlays, moves and goals from its board, so boards are 6x6 like every main
// entry at a boss level number, and their colour goals use only the colours every level has.
// The box goal is the part of a layout's boxes a casual player breaks in the curve's share of
// tries: the last boxes of a layout come so slowly to a person that asking for all of them
// would make a boss level a matter of luck.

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

// The curve is the share of tries a casual player (the analyser's `--skill casual`) should win
// each board in, and the goals are sized to that player's measured pace to meet it: the first
// kBossWelcomeBoards boards (levels 5 to 20) kBossCasualWinFirst, then each board
// kBossCasualWinStep less, down to kBossCasualWinLast. Raise them for gentler boss levels.
constexpr float kBossCasualWinFirst = 0.95f;
constexpr int kBossWelcomeBoards = 4;
constexpr float kBossCasualWinStep = 0.04f;
constexpr float kBossCasualWinLast = 0.60f;

// Moves: kBossMovesFirst on the first board, kBossMovesStep more a board up to kBossMovesLast.
// More moves ask for more of a board's boxes (and larger ball goals) at the same win rate.
constexpr int kBossMovesFirst = 12;
constexpr float kBossMovesStep = 0.5f;
constexpr int kBossMovesLast = 16;

// Density of the mirrored random layout.
constexpr float kRandomBoxChance = 0.55f;

// ---------------------------------------------------------------------------------------

using Layout = std::vector<std::string>;  // rows of '#' (box) and '.' (none), row 0 first

// How fast a casual player breaks a layout's boxes. While many are left each move breaks
// about `perMove`; the last ones, in corners and on edges, come ever more slowly, so over m
// moves the haul is about B (1 - exp(-m perMove / B)) of a layout of B boxes, with a standard
// deviation of `spread / sqrt(m)` of it. Fitted to the casual model's share of tries that break
// N of a layout's boxes (200 tries a point, 10 to 26 moves) on 3, 4 and 5 colours.
struct BoxPace {
    float perMove;
    float spread;
};

// The layouts in play order, roughly by how many boxes they hold, each with its box pace.
struct BossLayout {
    Layout rows;
    BoxPace pace[3];  // 3, 4 and 5 colours
};
const BossLayout kLayouts[] = {
    {{"......", "......", ".####.", ".####.", "......", "......"},  // two bars
     {{2.8f, 0.05f}, {2.8f, 0.05f}, {2.0f, 0.07f}}},
    {{"#....#", ".#..#.", "..##..", "..##..", ".#..#.", "#....#"},  // diagonal cross
     {{1.9f, 0.27f}, {2.1f, 0.37f}, {1.8f, 0.49f}}},
    {{"##..##", "##..##", "......", "......", "##..##", "##..##"},  // corner blocks
     {{2.2f, 0.33f}, {2.0f, 0.39f}, {1.8f, 0.53f}}},
    {{"......", ".####.", ".####.", ".####.", ".####.", "......"},  // centre block
     {{3.6f, 0.05f}, {3.6f, 0.05f}, {3.3f, 0.09f}}},
    {{"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"},  // checkerboard
     {{2.8f, 0.23f}, {2.8f, 0.23f}, {2.8f, 0.35f}}},
    {{"######", "#....#", "#....#", "#....#", "#....#", "######"},  // frame
     {{2.3f, 0.37f}, {2.2f, 0.41f}, {1.9f, 0.55f}}},
    {{".#..#.", "######", ".#..#.", ".#..#.", "######", ".#..#."},  // lattice
     {{3.0f, 0.11f}, {3.1f, 0.19f}, {2.9f, 0.31f}}},
    {{"..##..", ".####.", "######", "######", ".####.", "..##.."},  // diamond
     {{3.8f, 0.09f}, {3.7f, 0.13f}, {3.6f, 0.21f}}},
    {{".#..#.", "######", "######", ".####.", "..##..", "......"},  // heart
     {{3.5f, 0.15f}, {3.5f, 0.15f}, {3.6f, 0.29f}}},
    {{},  // mirrored random (the one the shipped seed draws)
     {{3.4f, 0.19f}, {3.2f, 0.25f}, {3.3f, 0.39f}}},
    {{".####.", "######", "######", "######", "######", ".####."},  // rounded block
     {{4.3f, 0.11f}, {4.1f, 0.15f}, {3.9f, 0.23f}}},
    {{"######", "######", "######", "######", "######", "######"},  // full board
     {{4.8f, 0.17f}, {4.6f, 0.17f}, {4.4f, 0.25f}}},
};

// The boxes of a layout of `boxes` a casual player breaks in `share` of their tries.
float CasualBoxes(float share, int moves, int boxes, BoxPace pace) {
    const float m = static_cast<float>(std::max(1, moves));
    const float total = static_cast<float>(boxes);
    const float mean = total * (1.0f - std::exp(-m * pace.perMove / total));
    // CasualGoal over a pace of one a move and no spread gives the normal quantile's factor.
    const float load = CasualGoal(share, moves, {1.0f, pace.spread}) / m;
    return std::clamp(mean * load, 0.0f, total);
}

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

std::vector<float> BossCasualWinRates() {
    std::vector<float> shares;
    for (int index = 0; index < static_cast<int>(std::size(kLayouts)); ++index) {
        const int past = std::max(0, index + 1 - kBossWelcomeBoards);
        shares.push_back(
            std::max(kBossCasualWinLast,
                     kBossCasualWinFirst - kBossCasualWinStep * static_cast<float>(past)));
    }
    return shares;
}

std::vector<LevelInfo> MakeBossBoards(std::int32_t seed, const std::vector<int>& colors) {
    RandomPro rng(seed);
    const std::vector<float> shares = BossCasualWinRates();
    std::vector<LevelInfo> boards;
    int index = 0;
    for (const BossLayout& layout : kLayouts) {
        LevelInfo board = BoardFromLayout(layout.rows.empty() ? RandomLayout(rng) : layout.rows);
        // The balls come from the main level under the board: its colours set the pace.
        const int count = std::clamp(
            index < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(index)] : 5,
            3, 5);
        board.moves = std::min(
            kBossMovesLast,
            kBossMovesFirst + static_cast<int>(kBossMovesStep * static_cast<float>(index)));
        // Every third board (2, 5, 8, 11) also asks for balls of any colour, every third from
        // the third for one colour. Each of a board's goals is met on its own a little more
        // often, so that all of them are met in the curve's share of tries.
        const bool twoGoals = index % 3 != 0;
        const float each = twoGoals ? std::sqrt(shares[static_cast<std::size_t>(index)])
                                    : shares[static_cast<std::size_t>(index)];
        const int overlays = board.Boxes;
        board.Boxes = std::max(
            1, static_cast<int>(CasualBoxes(each, board.moves, overlays,
                                            layout.pace[static_cast<std::size_t>(count - 3)])));
        // The strong bot's cap: the balls of a boss level may have all five colours.
        const float anyPace =
            static_cast<float>(board.moves) * BotBallsPerMove(5, GoalShape::AnyColor);
        const float colorPace =
            static_cast<float>(board.moves) * BotBallsPerMove(5, GoalShape::OneColor);
        if (index % 3 == 1) {
            const float any =
                std::min(CasualGoal(each, board.moves, CasualAnyPace(count)), anyPace * kMaxLoad);
            board.Any_Balls = static_cast<int>(any) / 5 * 5;
        } else if (index % 3 == 2) {
            // Red, green and blue in turn: the colours every main level has. While boxes are
            // left every colour is chased, so the goal colour comes at that pace.
            const int turn = index / 3 % kBaseColorCount;
            int& goal = turn == 0 ? board.r_Balls : turn == 1 ? board.g_Balls : board.b_Balls;
            goal = static_cast<int>(
                std::min(CasualGoal(each, board.moves, CasualColorPace(count, count)),
                         colorPace * kMaxLoad));
        }
        if (static_cast<float>(board.Any_Balls) > anyPace * kMaxLoad ||
            static_cast<float>(board.r_Balls + board.g_Balls + board.b_Balls) >
                colorPace * kMaxLoad ||
            board.Boxes > overlays) {
            throw std::logic_error("boss board " + std::to_string(index + 1) +
                                   " cannot be met in its moves");
        }
        boards.push_back(std::move(board));
        ++index;
    }
    return boards;
}

}  // namespace linkfall::content
