#pragma once
// When the bot fires a booster instead of dragging its link, and where. A booster costs no
// move, but the player holds few of them, so the bot fires one only for a clear gain over the
// link the link planner would play:
//
//  - the bomb or the rocket at the target whose removal makes the most goal progress (goal
//    balls and box hits still wanted, as LinkPlanner::GoalProgress counts them), when that
//    beats the best link's progress (its rocket's row and column included) and collects at
//    least three, the least a link collects, or meets every goal at once;
//  - otherwise the refresh, when no link makes any goal progress (or there is no link);
//  - nothing while the level is not being played.
//
// Targets are balls a finger can reach, searched in cell order, and the first best is kept; the
// bomb wins a tie with the rocket, which coins never buy. The same board and boosters always
// give the same choice. Which boosters are usable is the caller's: unlocked at the player's
// level and in stock or affordable with coins (never an ad); a caller offers the refresh at
// most once between two links, so a board that stays useless does not burn the coins.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "board/bot/link_planner.h"
#include "frame/game_types.h"

namespace linkfall {
class GameConfig;
class GameData;
class PlayerData;
}  // namespace linkfall

namespace linkfall::bot {

/// The three boosters of the board, in the order the bot's report names them.
inline constexpr std::array<TypeSkill, 3> kBoosterKinds = {TypeSkill::Boom, TypeSkill::Direction4,
                                                           TypeSkill::Refresh};

/// The name a booster goes by in the bot's lines and the dump ("Boom", "Direction4", …).
std::string_view BoosterName(TypeSkill kind);

/// Which boosters the bot may fire now.
struct UsableBoosters {
    bool boom = false;
    bool rocket = false;
    bool refresh = false;

    bool Has(TypeSkill kind) const;
    void Set(TypeSkill kind, bool usable);
};

/// A booster to fire: its kind, its target (unused by the refresh) and the goal progress the
/// planner expects of it.
struct BoosterMove {
    TypeSkill kind = TypeSkill::Boom;
    rules::Cell target;
    int progress = 0;
};

/// Booster uses of one level, by kind (indexed as kBoosterKinds).
using BoosterCounts = std::array<int, kBoosterKinds.size()>;

class BoosterPlanner {
public:
    /// The booster worth firing on this board instead of `bestLink` (what LinkPlanner would
    /// play; none when it found no link), or none: see the top of this file.
    static std::optional<BoosterMove> ChooseBooster(
        const PlannerBoard& board, UsableBoosters usable,
        const std::optional<std::vector<rules::Cell>>& bestLink);

    /// The same, with the link planner asked for the best link.
    static std::optional<BoosterMove> ChooseBooster(const PlannerBoard& board,
                                                    UsableBoosters usable);

    /// Goal progress of a released link, with the rocket a long link fires from its last ball
    /// (counted on the board before the link falls).
    static int LinkGain(const PlannerBoard& board, const std::vector<rules::Cell>& link);
};

/// The boosters a player holding `player` can fire at their level: the booster table the flags
/// select unlocks it there, and there is stock or coins buy a refill. Rewarded ads are never
/// counted.
UsableBoosters UsableBoostersFor(const GameConfig& config, const GameData& game,
                                 const PlayerData& player);

/// Pays for one booster as its button does: one from stock, else a refill bought with coins
/// first. False, changing nothing, when neither pays.
bool PayForBooster(TypeSkill kind, const GameConfig& config, const GameData& game,
                   PlayerData& player);

}  // namespace linkfall::bot
