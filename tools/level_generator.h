#pragma once
// Makes the game's authored content: every level list, the boss boards, the draw-line
// puzzles and the ball, skin, booster, shop, gift and notification tables. One seed always
// gives the same configuration, so the files under content/game/ can be rewritten exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "content/game_config.h"

namespace linkfall::content {

/// Seed of the shipped content. Changing it reshuffles every generated list.
inline constexpr std::int32_t kContentSeed = 1729;

/// The whole game configuration made from `seed`; the same seed gives the same result.
GameConfig GenerateGameConfig(std::int32_t seed = kContentSeed);

/// The share of tries the designer wants a casual player (bot::Skill::Casual) to win on each
/// entry of a ball list the generator makes, the curve its goals were sized by; empty for a
/// list it makes no curve for (tutorial, draw-line lists). Boss boards have a curve of their own.
std::vector<float> TargetCasualWinRates(const std::string& list, std::int32_t seed = kContentSeed);

}  // namespace linkfall::content
