#pragma once
// The pieces GenerateGameConfig puts together, one file each, plus the rules they share.

#include <cstdint>
#include <vector>

#include "board/game_config.h"

namespace linkfall::content {

/// The five colours in the order levels take them up: every level has the first three, so
/// boss boards (which take the balls of whatever main level they sit on) may ask for them.
inline constexpr PlayerType kColorOrder[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                             PlayerType::PlayerBlue, PlayerType::PlayerYellow,
                                             PlayerType::PlayerPurple};

/// Colours every level offers; boss-board colour goals use only these.
inline constexpr int kBaseColorCount = 3;

/// Winnability rule. The balls a level asks for, the larger of the colour goals' sum and the
/// any-colour goal (every removed ball counts for its colour and for the any-colour goal),
/// stay within moves x typical link length x load, where load never passes kMaxLoad: with
/// 25% of the moves taken (abChangeMove) the goals then still fit the typical links.
inline constexpr float kMaxLoad = 0.75f;

/// Typical length of a link on a board of `colors` colours (3 to 5): fewer colours make
/// larger same-coloured groups.
float TypicalLinkLength(int colors);

/// The balls a level's goals ask for, as the winnability rule counts them.
int BallsAsked(const LevelInfo& level);

/// Whether `level` (1-based) is a boss level in either boss schedule (5, 10, 15, … or
/// 5, 8, 11, …). Main-list entries at these numbers stay 6x6 to match the boss boards.
bool IsBossLevelNumber(int level);

/// Boss boards: 6x6 box layouts with moves and goals.
std::vector<LevelInfo> MakeBossBoards(std::int32_t seed);

/// Draw-line levels: `count` puzzles of rising size, each solvable.
std::vector<LevelInfo> MakeDrawLevels(int count, std::int32_t seed);

/// Ball data, skins, booster, shop, gift and notification tables and the effect names.
void FillTables(GameConfig& config);

}  // namespace linkfall::content
