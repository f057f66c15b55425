#pragma once
// Which colours a new ball may take. Random cells at construction and refilled balls draw
// only from the level's available colours; with abRatioBallTarget the refill weighs each
// colour the level has a goal for with ratioBallTarget and the others with 100 minus it.

#include <vector>

#include "frame/game_types.h"

namespace linkfall {
class GameData;
class LevelInfo;
class SeededRandom;
}  // namespace linkfall

namespace linkfall::rules {

/// The ball colours of `level.AvailableColors`, each once, in list order. When the list
/// names no ball colour at all, all five (with an error logged when `logEmpty`), so the
/// board can still fill.
std::vector<PlayerType> AvailableBallColors(const LevelInfo& level, bool logEmpty = true);

/// The colours a refill may take and, when weighted, their weights.
struct RefillTable {
    std::vector<PlayerType> colours;  ///< red, green, blue, yellow, purple order when weighted
    std::vector<float> weights;       ///< empty: every colour equally likely
};

/// The refill table of a level under the flags of `game`.
RefillTable RefillColors(const LevelInfo& level, const GameData& game);

/// One colour drawn from the table (red for an empty table, without a draw).
PlayerType DrawRefillColor(const RefillTable& table, SeededRandom& rng);

}  // namespace linkfall::rules
