#pragma once
// Makes the game's authored content: every level list, the boss boards, the draw-line
// puzzles and the ball, skin, booster, shop, gift and notification tables. One seed always
// gives the same configuration, so the files under content/game/ can be rewritten exactly.

#include <cstdint>

#include "content/game_config.h"

namespace linkfall::content {

/// Seed of the shipped content. Changing it reshuffles every generated list.
inline constexpr std::int32_t kContentSeed = 1729;

/// The whole game configuration made from `seed`; the same seed gives the same result.
GameConfig GenerateGameConfig(std::int32_t seed = kContentSeed);

}  // namespace linkfall::content
