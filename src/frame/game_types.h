#pragma once
// Kinds shared across the game. The numbers are stored and authored, so they never change.

#include <string>

namespace linkfall {

/// The kind of a cell, ball or goal.
enum class PlayerType {
    Unknown = -1,
    PlayerBlue = 0,
    PlayerGreen = 1,
    PlayerPurple = 2,
    PlayerRed = 3,
    PlayerYellow = 4,
    Box = 5,
    Wall = 6,
    Boom = 7,
    Random = 8,
    AllBall = 9,
    Ice = 10,
    Pinwheel = 11,
};

/// The enumerator's name ("PlayerRed"), or null for a number that names no kind.
const char* PlayerTypeName(PlayerType kind);
/// The number with its name, for messages: "3 (PlayerRed)", "42 (no such kind)".
std::string PlayerTypeText(PlayerType kind);

/// The game-flow state.
enum class GameState { Playing = 0, Win = 1, Lose = 2, Setting = 3, Rating = 4 };

/// The board's own state.
enum class StatePlayGame { Waiting = 0, IsPlay = 1, Pause = 2, Win = 3, Lose = 4 };

/// Boosters (and the level skip).
enum class TypeSkill { Boom = 0, Direction4 = 1, Refresh = 2, SkipLevel = 3 };
/// The booster kind's name as the game's records and reports spell it ("Boom", "Direction4").
const char* TypeSkillName(TypeSkill kind);

}  // namespace linkfall
