#pragma once
// Which board the player's level starts with: the level record (and a boss board's record
// on boss levels), the grid size, the moves, the pinwheel's cell and the boxes. The board
// controller builds its scene from this and the level analyser's model plays it, so both
// start every level the same way.

#include <optional>

#include "board/rules/board_state.h"
#include "board/rules/resolution.h"
#include "content/level_info.h"

namespace linkfall {
class GameConfig;
class GameData;
class PlayerData;
}  // namespace linkfall

namespace linkfall::rules {

/// One level as it starts.
struct LevelStart {
    LevelInfo level;                ///< the record the balls come from (levelCurrent)
    std::optional<LevelInfo> boss;  ///< the boss board (boxes, goals, moves) on boss levels
    bool isDrawLine = false;        ///< played in draw-line mode: no ball board at all
    BoardSetup setup;               ///< the ball board (empty for draw-line levels)
    RuleFlags flags;                ///< the configuration numbers the rules use in this level
};

/// A grid dimension the board can lay out (MendedGridSize). The content loader mends grids,
/// so this guards records made in code: outside the limits it logs an error naming the
/// field and the level it is played at.
int SaneGridSize(int value, const char* field, int level);

/// The tile index that holds the pinwheel, or -1 when the level has none: the flag
/// abItemPinwheel, a pinwheel level, a 6 x 6 board and a spot inside the board's edge. The
/// spot is picked by a generator seeded with the level number, so a level always has it at
/// the same cell.
int PinwheelTileIndex(const GameData& game, const PlayerData& player, int columns, int rows);

/// The goals of a level record.
GoalCounts GoalsOf(const LevelInfo& level);

/// How the player's current level starts under the flags of `game`.
LevelStart PlanLevelStart(const GameConfig& config, const GameData& game, const PlayerData& player);

}  // namespace linkfall::rules
