#pragma once
// Which kind of level a level number is: boss, draw-line, 7x7, pinwheel or normal, and the
// numbers derived from it. The run-time record sits in a lower layer, so these are free
// functions over it. Each comes in two forms: one for a given level number and one for
// the player's current level (PlayerData.level). Level numbers below 1 count as level 1:
// the player's level starts at 1, but the developer panel can set any number.

#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {

/// `level`, or 1 for a level number below 1.
constexpr int SelectableLevel(int level) {
    return level < 1 ? 1 : level;
}

/// Boss level: with abLevelBoss, levels 5, 8, 11, … (abSpaceLevelBossV2) or 5, 10, 15, ….
bool isLevelBoss(const GameData& game, int level);
/// isLevelBoss for the player's current level.
bool isLevelBoss(const GameData& game, const PlayerData& player);

/// The draw-line schedule holds: second schedule with abDataTwoDotV2, first otherwise.
/// (A private helper in the game's design; the catalogue needs it too.) A spacing below 1
/// means the schedule holds only its start level.
bool isLevelTwoDot(const GameData& game, int level);
/// isLevelTwoDot for the player's current level.
bool isLevelTwoDot(const GameData& game, const PlayerData& player);

/// The level is played in draw-line mode: abGamePlayTwoDot and the schedule holds.
bool isGamePlayTwoDot(const GameData& game, int level);
/// isGamePlayTwoDot for the player's current level.
bool isGamePlayTwoDot(const GameData& game, const PlayerData& player);

/// 7x7 level: not boss, not draw-line, and level = levelHave7x7 or more than 4 past it.
bool isLevel7x7(const GameData& game, const PlayerData& player, int level);
/// isLevel7x7 for the player's current level.
bool isLevel7x7(const GameData& game, const PlayerData& player);

/// Pinwheel level: the 7x7 rule with levelhaveItemPinwheel as the anchor.
bool isLevelPinwheel(const GameData& game, const PlayerData& player, int level);
/// isLevelPinwheel for the player's current level.
bool isLevelPinwheel(const GameData& game, const PlayerData& player);

/// Percentage of moves removed under abChangeMove: 15 (abChangeMoveV2), else 25 up to
/// level 80 and 18 above.
int ratioMove(const GameData& game, int level);
/// ratioMove for the player's current level.
int ratioMove(const GameData& game, const PlayerData& player);

/// Number of the boss board (1-based) of a level: 1 below level 6, then (L - 5) / 3 + 1
/// with abSpaceLevelBossV2, else L / 5.
int boardLevel(const GameData& game, int level);
/// boardLevel for the player's current level.
int boardLevel(const GameData& game, const PlayerData& player);

/// Number (1-based) of a draw-line level within the schedule that recognised it:
/// (level - S) / R + 1; at least 1, and 1 when the spacing is below 1.
int TwoDotNumber(const GameData& game, int level);

}  // namespace linkfall
