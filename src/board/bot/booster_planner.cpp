/*
 * Decides whether a booster beats the best link, which boosters the player can use, and how one is
 * paid for. UsableBoostersFor turns the player's level, stock and coins into flags, and
 * ChooseBooster weighs the flagged boosters against the link's goal progress. Choosing changes
 * neither the board nor the player; only PayForBooster alters stock and coins. Links, bombs and
 * rockets are all measured with LinkPlanner::GoalProgress, so their numbers can be compared
 * directly.
 */
#include "board/bot/booster_planner.h"

#include <algorithm>

#include "board/rules/boosters.h"
#include "board/rules/resolution.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall::bot {
namespace {

using rules::Cell;

// The least a released link collects; a booster that takes less is kept for later unless it
// finishes the level.
constexpr int kLeastWorthFiring = 3;

// Sums the open goals of every kind, which ChooseBooster uses as the bar for a small booster that
// would finish the level.
int GoalsLeft(const rules::BoardState& state) {
    int left = 0;
    for (PlayerType kind : rules::GoalCounts::kKinds) left += state.Goals().Count(kind);
    return left;
}

// The best target of a bomb or rocket: the most progress, first in cell order on a tie.
template <class CellsOf>
std::optional<BoosterMove> BestTarget(const PlannerBoard& board, TypeSkill kind, CellsOf cellsOf) {
    const rules::BoardState& state = board.state;
    std::optional<BoosterMove> best;
    for (int k = 0; k < state.CellCount(); ++k) {
        const Cell cell = state.CellAt(k);
        // The target is pressed like a ball: a colour a finger can reach.
        if (!rules::IsColour(state.Kind(cell)) || board.Blocked(cell)) continue;
        const std::vector<Cell> cells = cellsOf(state, cell);
        // Fewer than three balls remove nothing, and the booster would still be spent.
        if (cells.size() < 3) continue;
        const int progress = LinkPlanner::GoalProgress(board, cells);
        if (!best || progress > best->progress) best = BoosterMove{kind, cell, progress};
    }
    return best;
}

}  // namespace

std::string_view BoosterName(TypeSkill kind) {
    return TypeSkillName(kind);
}

bool UsableBoosters::Has(TypeSkill kind) const {
    switch (kind) {
        case TypeSkill::Boom:
            return boom;
        case TypeSkill::Direction4:
            return rocket;
        case TypeSkill::Refresh:
            return refresh;
        case TypeSkill::SkipLevel:
            break;
    }
    return false;
}

void UsableBoosters::Set(TypeSkill kind, bool usable) {
    switch (kind) {
        case TypeSkill::Boom:
            boom = usable;
            break;
        case TypeSkill::Direction4:
            rocket = usable;
            break;
        case TypeSkill::Refresh:
            refresh = usable;
            break;
        case TypeSkill::SkipLevel:
            break;
    }
}

// Progress is capped per goal over the whole set, so the link and its rocket have to be counted
// together rather than as two separate sums.
int BoosterPlanner::LinkGain(const PlannerBoard& board, const std::vector<Cell>& link) {
    if (link.empty()) return 0;
    std::vector<Cell> cells = link;
    if (static_cast<int>(link.size()) >= board.rocketLength) {
        // The rocket starts from the link's last ball, so the order of `link` matters. Cells
        // already in the link are skipped, because a cell listed twice would count twice.
        for (Cell cell : rules::RocketCells(board.state, link.back())) {
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
        }
    }
    return LinkPlanner::GoalProgress(board, cells);
}

std::optional<BoosterMove> BoosterPlanner::ChooseBooster(
    const PlannerBoard& board, UsableBoosters usable,
    const std::optional<std::vector<Cell>>& bestLink) {
    const rules::BoardState& state = board.state;
    if (state.CellCount() <= 0 || state.GetOutcome() != rules::Outcome::Playing)
        return std::nullopt;
    // Having no link counts as a gain of 0, the same as a link that helps no goal, so both cases
    // can lead to the refresh below.
    const int linkGain = bestLink ? LinkGain(board, *bestLink) : 0;
    const int goalsLeft = GoalsLeft(state);

    std::optional<BoosterMove> best;
    auto consider = [&](const std::optional<BoosterMove>& move) {
        // A booster that only equals the link is kept: against a link gain of 4, a progress of 4
        // is dropped and 5 goes on.
        if (!move || move->progress <= linkGain) return;
        // Both tests must fail the booster before it is dropped. A progress of 2 is refused with
        // five goals left but accepted with two left.
        if (move->progress < kLeastWorthFiring && move->progress < goalsLeft) return;
        if (!best || move->progress > best->progress) best = move;
    };
    // The bomb is considered first and a later move must be strictly better to replace it, so this
    // order is what gives the bomb a tie.
    if (usable.boom) consider(BestTarget(board, TypeSkill::Boom, rules::BombCells));
    if (usable.rocket) consider(BestTarget(board, TypeSkill::Direction4, rules::RocketCells));
    if (best) return best;
    // This is reached also when a bomb or rocket had a target but was judged too small. The
    // refresh has no target, so its cell stays at the default.
    if (usable.refresh && linkGain == 0) return BoosterMove{TypeSkill::Refresh, {}, 0};
    return std::nullopt;
}

std::optional<BoosterMove> BoosterPlanner::ChooseBooster(const PlannerBoard& board,
                                                         UsableBoosters usable) {
    return ChooseBooster(board, usable, LinkPlanner::ChooseLink(board));
}

UsableBoosters UsableBoostersFor(const GameConfig& config, const GameData& game,
                                 const PlayerData& player) {
    UsableBoosters usable;
    const SkillData& table = config.GetVersionSkill(game);
    for (TypeSkill kind : kBoosterKinds) {
        const std::optional<InfoSkill> row = table.GetSkill(kind);
        // All flags start out false, so a booster that has no row in the table or is still locked
        // remains unusable.
        if (!row || player.level < row->levelUnlock) continue;
        const rules::BoosterPrices prices = rules::PricesFor(kind, config, game);
        const bool inStock = player.GetnumberSkill(kind) > 0;
        // A refill that adds nothing to the stock does not make a booster usable, however many
        // coins the player has.
        const bool bought = prices.reward > 0 && rules::CanBuyWithCoins(kind, player.gold, prices);
        usable.Set(kind, inStock || bought);
    }
    return usable;
}

bool PayForBooster(TypeSkill kind, const GameConfig& config, const GameData& game,
                   PlayerData& player) {
    const rules::BoosterPrices prices = rules::PricesFor(kind, config, game);
    const rules::BoosterWallet wallet{player.GetnumberSkill(kind), player.gold};
    const rules::BoosterPay how = rules::HowToPay(kind, wallet, prices);
    if (how == rules::BoosterPay::Ad) return false;
    if (how == rules::BoosterPay::Coins) {
        // The refill is worked out on a copy, and the player is changed only once the stock is
        // known to grow, so a refused payment leaves everything as it was. If a stock of 0 with
        // 100 coins becomes 3 with 40, gold is set to 40 and 3 are added.
        const rules::BoosterWallet after = rules::AfterRefill(kind, wallet, how, prices, false);
        if (after.stock <= wallet.stock) return false;
        player.gold = after.coins;
        player.AddSkill(kind, after.stock - wallet.stock);
    }
    // Both ways of paying end here: the booster being fired comes out of stock, even if that stock
    // was bought a moment ago. In the example above, 2 remain.
    player.AddSkill(kind, -1);
    return true;
}

}  // namespace linkfall::bot
