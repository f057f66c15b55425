#pragma once
// Where a pinwheel stands and which cells turn around it. A pinwheel level of a 6 x 6 board
// holds one pinwheel at one of the spots of GameData.listIndexPinwheel, picked by a
// generator seeded with the level number, so a level always has it at the same cell.

#include <array>

#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {

struct GridIndex;

/// The tile index that holds the pinwheel, or -1 when the level has none: the flag
/// abItemPinwheel, a pinwheel level, a 6 x 6 board and a spot inside the board's edge.
int PinwheelTileIndex(const GameData& game, const PlayerData& player, int columns, int rows);

/// The eight cells around `centre` in turning order: left, lower left, below, lower right,
/// right, upper right, above, upper left (row 0 is the bottom row). The ball of entry k
/// moves to entry k + 1, the last to the first.
std::array<GridIndex, 8> PinwheelRing(GridIndex centre);

}  // namespace linkfall
