#pragma once
// One level played by the autoplay bot on the board's rules alone: the same start, the same
// rules stream for the run seed, the same planner, and no scene, frames or touches. The level
// analyser's model mode plays its tries with this, so a try gives the result the game's own
// bot reaches in the binary for that seed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/bot/booster_planner.h"
#include "board/bot/player_model.h"
#include "frame/game_types.h"

namespace linkfall {
class GameConfig;
class GameData;
class PlayerData;
}  // namespace linkfall

namespace linkfall::bot {

/// What one level played on the rules came to.
struct ModelLevelResult {
    bool won = false;
    int moves = 0;      ///< links played (strokes on a draw-line level)
    int movesLeft = 0;  ///< the board's moves when the level ended
    int stars = 0;
    /// Kind and count still wanted of every goal the level set (above 0 at the start), in
    /// the order of the counters on the screen.
    std::vector<std::pair<PlayerType, int>> goals;
    /// Why the bot gave the level up (a draw-line puzzle without routes, no link on the board,
    /// no end within the link cap); empty when the level ended by its rules.
    std::string reason;
    /// Boosters fired, by kind (all 0 unless the level was played with boosters).
    BoosterCounts boosters{};
};

/// Links after which a level counts as endless and is given up. A link always costs a move
/// or wins, so a level without continues ends long before this.
inline constexpr int kModelLinkCap = 10000;

/// Plays the player's current level with the records as the game holds them at the level's
/// start, the rules stream seeded as `seed N` seeds it, and continues declined. The
/// catalogue's lookups read the process-wide records, so `game` and `player` stand in for
/// them while the level is picked and the old ones are put back: not for a thread beside a
/// running game. With `useBoosters` the bot also fires the boosters BoosterPlanner picks, paid
/// from `player`'s stocks and coins as the buttons pay (booster_planner.h). `skill` picks the
/// links (player_model.h) from the rules stream as it stands before each move.
ModelLevelResult PlayModelLevel(const GameConfig& config, const GameData& game,
                                const PlayerData& player, std::uint32_t seed,
                                bool useBoosters = false, Skill skill = Skill::Strong);

}  // namespace linkfall::bot
