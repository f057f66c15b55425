/*
 * Turns the player's current level into the LevelStart that play begins from. PlanLevelStart reads
 * the level record first, then fills the rule flags, and leaves early for draw-line levels. For
 * the rest it settles the grid size before the board, because the tile count, the pinwheel check
 * and the boxes are worked out from it. On boss levels two records are mixed: grid, tiles and
 * colours come from the level record, while goals, moves and boxes come from the boss record.
 */
#include "board/rules/level_setup.h"

#include <algorithm>
#include <string>

#include "content/content_check.h"
#include "content/game_config.h"
#include "content/level_kind.h"
#include "engine/base/log.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "util/random_pro.h"

namespace linkfall::rules {

int SaneGridSize(int value, const char* field, int level) {
    if (value >= kMinGridSize && value <= kMaxGridSize) return value;
    // Loaded content has its grids mended already; only a record made in code gets here.
    const int used = MendedGridSize(value);
    engine::Log::Error(std::string("a level record that was not loaded (played at level ") +
                       std::to_string(level) + "): " + field + " " + std::to_string(value) +
                       " is not " + std::to_string(kMinGridSize) + " to " +
                       std::to_string(kMaxGridSize) + "; " + std::to_string(used) + " is used");
    return used;
}

int PinwheelTileIndex(const GameData& game, const PlayerData& player, int columns, int rows) {
    if (!game.abItemPinwheel || !isLevelPinwheel(game, player)) return -1;
    if (columns != 6 || rows != 6) return -1;
    const auto count = static_cast<std::int32_t>(game.listIndexPinwheel.size());
    // An empty list ends here, since the draw below would have no entry to index.
    if (count == 0) return -1;
    RandomPro random(player.level);
    const int spot = game.listIndexPinwheel[static_cast<std::size_t>(random.Range(0, count))];
    // Cells are numbered row by row: with 6 columns, spot 14 is row 2, column 2 and passes, while
    // spot 11 is row 1, column 5 and fails because the column may be at most 4.
    const int row = spot / columns;
    const int column = spot % columns;
    // The ring turns the eight cells around the pinwheel, so it must not stand on the edge.
    if (spot < 0 || row < 1 || row > rows - 2 || column < 1 || column > columns - 2) {
        engine::Log::Warning("listIndexPinwheel spot " + std::to_string(spot) +
                             " is on the edge of a 6 x 6 board or outside it; no pinwheel");
        return -1;
    }
    return spot;
}

GoalCounts GoalsOf(const LevelInfo& level) {
    GoalCounts goals;
    for (PlayerType kind : GoalCounts::kKinds) goals.Set(kind, level.GetGoal(kind));
    return goals;
}

LevelStart PlanLevelStart(const GameConfig& config, const GameData& game,
                          const PlayerData& player) {
    LevelStart start;
    start.level = config.GetLevelInfo(player.level, game, player);
    start.isDrawLine = isGamePlayTwoDot(game, player);
    start.flags.numberBallStar = game.numberBallStar;
    start.flags.numberBall4Direction = game.numberBall4Direction;
    start.flags.refill = RefillColors(start.level, game);
    if (start.isDrawLine) {
        // Draw-line puzzles have no ball board; their goals and moves still count here.
        start.setup.goals = GoalsOf(start.level);
        start.setup.moves = start.level.moves;
        return start;
    }
    if (isLevelBoss(game, player)) start.boss = config.GetLevelBoss(boardLevel(game, player));

    BoardSetup& setup = start.setup;
    const LevelInfo& balls = start.level;
    setup.columns = SaneGridSize(balls.Grid_Width, "Grid_Width", player.level);
    setup.rows = SaneGridSize(balls.Grid_Height, "Grid_Height", player.level);
    const int cells = setup.rows * setup.columns;
    // There is at least one entry for each cell, even when the record lists fewer tiles: 30 tiles
    // on a 6 x 6 grid still give 36 entries, and 40 tiles give 40.
    const int tileCount = std::max(static_cast<int>(balls.Tiles.size()), cells);
    for (int k = 0; k < tileCount; ++k) setup.tiles.push_back(balls.GetTileKind(k));
    setup.colours = AvailableBallColors(balls);
    const int pinwheel = PinwheelTileIndex(game, player, setup.columns, setup.rows);
    if (pinwheel >= 0) setup.pinwheelTiles.push_back(pinwheel);

    const LevelInfo& goals = start.boss ? *start.boss : balls;
    setup.goals = GoalsOf(goals);
    int moves = goals.moves;
    // The ratio is a percentage to take off: 20 moves at a ratio of 10 lose 200 / 100 = 2 and
    // leave 18. Draw-line levels have returned by now, so their moves stay uncut.
    if (game.abChangeMove) moves -= (moves * ratioMove(game, player)) / 100;
    setup.moves = moves;
    if (start.boss) {
        // A boss board marks a box under every tile it names.
        setup.boxes.assign(static_cast<std::size_t>(cells), 0);
        for (int k = 0; k < cells; ++k) {
            if (start.boss->GetTileKind(k) != PlayerType::Unknown)
                setup.boxes[static_cast<std::size_t>(k)] = 1;
        }
    }
    return start;
}

}  // namespace linkfall::rules
