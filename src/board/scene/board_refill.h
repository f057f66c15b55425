#pragma once
// Which colours a new ball may take. Random cells at construction and refilled balls draw
// only from the level's available colours; with abRatioBallTarget the refill favours the
// colours the level has no goal for (weight ratioBallTarget for a goal colour, 100 minus
// it for the others), which keeps goal colours scarcer.

#include <vector>

#include "frame/game_data.h"
#include "frame/game_types.h"

namespace linkfall {

class LevelInfo;

/// The ball colours of `level.AvailableColors`, each once, in list order. When the list
/// names no ball colour at all, all five (with an error logged when `logEmpty`), so the
/// board can still fill.
std::vector<PlayerType> AvailableBallColors(const LevelInfo& level, bool logEmpty = true);

/// The colours a refill may take and, with abRatioBallTarget, their weights.
struct RefillTable {
    std::vector<PlayerType> colours;  ///< red, green, blue, yellow, purple order when weighted
    std::vector<float> weights;       ///< empty: every colour equally likely
};

/// The refill table of a level under the flags of `game`.
RefillTable RefillColors(const LevelInfo& level, const GameData& game);

/// One colour drawn from the table with the process-wide random source.
PlayerType DrawRefillColor(const RefillTable& table);

}  // namespace linkfall
