#pragma once
// The pieces GenerateGameConfig puts together, one file each, plus the rules they share.

#include <cstdint>
#include <vector>

#include "content/game_config.h"

namespace linkfall::content {

/// The five colours in the order levels take them up: every level has the first three, so
/// boss boards (which take the balls of whatever main level they sit on) may ask for them.
inline constexpr PlayerType kColorOrder[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                             PlayerType::PlayerBlue, PlayerType::PlayerYellow,
                                             PlayerType::PlayerPurple};

/// Colours every level offers; boss-board colour goals use only these.
inline constexpr int kBaseColorCount = 3;

/// The goals a level can have, as far as the autoplay bot's pace goes: one goal colour, two,
/// three, or balls of any colour.
enum class GoalShape { OneColor, TwoColors, ThreeColors, AnyColor };

/// Balls the autoplay bot collects per move for a goal of this shape on a board of `colors`
/// colours (3 to 5) and `cells` cells, measured with goals it cannot finish. Larger boards
/// hold larger same-coloured groups.
float BotBallsPerMove(int colors, GoalShape shape, int cells = 36);

/// How fast a casual player (the bot's casual model) collects a goal: balls a move on
/// average, and the spread of a level's haul (its standard deviation over m moves is
/// `spread / sqrt(m)` of its mean). Measured as BotBallsPerMove is; the goals are sized by it.
struct CasualPace {
    float perMove = 0.0f;
    float spread = 0.0f;
};

/// One goal colour's pace while `chased` goal colours are chased at once (every colour while
/// an any-colour goal is left), on a board of `colors` colours and `cells` cells.
CasualPace CasualColorPace(int colors, int chased, int cells = 36);
/// The any-colour goal's pace.
CasualPace CasualAnyPace(int colors);

/// The share of tries a casual player collects `goal` balls in `moves` moves at `pace`
/// (the haul taken as normally spread); 1 for no goal.
float CasualChance(int goal, int moves, CasualPace pace);
/// The goal that share of tries reach: the inverse of CasualChance (not rounded).
float CasualGoal(float chance, int moves, CasualPace pace);
/// The share of tries a casual player meets every goal of `level` in, the goals taken as
/// met independently (conservative: a goal met early frees the player for the others).
float CasualWinChance(const LevelInfo& level);

/// Winnability rule. A level's load is its hardest goal's share of what the bot collects in
/// the level's moves (the colour goals together, the any-colour goal on its own); no level
/// passes kMaxLoad, so every level is won by the bot in most tries.
inline constexpr float kMaxLoad = 0.84f;

/// The load of a ball level, as the winnability rule counts it.
float LevelLoad(const LevelInfo& level);

/// The balls a level's goals ask for: the larger of the colour goals' sum (boxes included)
/// and the any-colour goal (every removed ball counts for its colour and for the any-colour
/// goal).
int BallsAsked(const LevelInfo& level);

/// Whether `level` (1-based) is a boss level in either boss schedule (5, 10, 15, … or
/// 5, 8, 11, …). Main-list entries at these numbers stay 6x6 to match the boss boards.
bool IsBossLevelNumber(int level);

/// Boss boards: 6x6 box layouts with moves and goals; `colors` holds the most colours a main
/// level under each board has (at the first boss schedule's level 5, 10, …), 5 past its end.
std::vector<LevelInfo> MakeBossBoards(std::int32_t seed, const std::vector<int>& colors);
/// The share of tries a casual player is meant to win each boss board in (the boards' curve).
std::vector<float> BossCasualWinRates();

/// Draw-line levels: `count` puzzles of rising size, each solvable.
std::vector<LevelInfo> MakeDrawLevels(int count, std::int32_t seed);

/// Ball data, skins, booster, shop, gift and notification tables and the effect names.
void FillTables(GameConfig& config);

}  // namespace linkfall::content
