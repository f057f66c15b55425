/*
 * Works out what a booster does to the board and to the wallet. BombCells only lists cells, while
 * Refresh recolours in place through a friend class, because BoardState keeps its changers
 * private. Payment works on plain values: PricesFor supplies the prices, HowToPay picks the means
 * and AfterRefill applies it, with CanBuyWithCoins as the one coin test behind both the choice and
 * the charge.
 */
#include "board/rules/boosters.h"

#include <algorithm>
#include <array>

#include "content/game_config.h"
#include "frame/game_data.h"
#include "util/seeded_random.h"

namespace linkfall::rules {

std::vector<Cell> BombCells(const BoardState& state, Cell cell) {
    const int r = cell.row;
    const int c = cell.column;
    const std::array<Cell, 9> order = {{{r, c},
                                        {r - 1, c - 1},
                                        {r - 1, c + 1},
                                        {r + 1, c - 1},
                                        {r + 1, c + 1},
                                        {r - 1, c},
                                        {r + 1, c},
                                        {r, c - 1},
                                        {r, c + 1}}};
    std::vector<Cell> cells;
    // A centre just off the board would still have neighbours on it, so it is refused here and not
    // left to the loop.
    if (!state.InRange(cell)) return cells;
    // For the corner (0, 0) of a 3 x 3 board full of balls this keeps (0, 0), (1, 1), (1, 0) and
    // (0, 1), in that order.
    for (Cell at : order) {
        if (!state.InRange(at)) continue;
        const PlayerType kind = state.Kind(at);
        if (kind == PlayerType::Pinwheel || kind == PlayerType::Unknown) continue;
        cells.push_back(at);
    }
    return cells;
}

// Only the rules may recolour a board in play; BoardState lets this class do it.
class Refresher {
public:
    static std::vector<Recoloured> Run(BoardState& state, const std::vector<PlayerType>& colours,
                                       SeededRandom& rng) {
        std::vector<Recoloured> result;
        // Leaves before the first draw, so a refused refresh does not advance the random stream.
        if (colours.empty() || state.GetOutcome() != Outcome::Playing) return result;
        const int count = static_cast<int>(colours.size());
        result.reserve(static_cast<std::size_t>(state.CellCount()));
        for (int k = 0; k < state.CellCount(); ++k) {
            const Cell cell = state.CellAt(k);
            // Every cell draws, so the stream moves on the same whatever the board holds.
            const PlayerType drawn = colours[static_cast<std::size_t>(rng.Range(0, count))];
            if (IsColour(state.Kind(cell))) state.SetKind(cell, drawn);
            // Reads the kind back from the board, since a cell without a ball keeps its own kind
            // and not the drawn one.
            result.push_back({cell, state.Kind(cell)});
        }
        return result;
    }
};

std::vector<Recoloured> Refresh(BoardState& state, const std::vector<PlayerType>& colours,
                                SeededRandom& rng) {
    return Refresher::Run(state, colours, rng);
}

bool CanBuyWithCoins(TypeSkill kind, int coins, const BoosterPrices& prices) {
    // A negative price switches buying off, while a price of 0 is met even with no coins.
    return prices.abClaimX3V2 && kind != TypeSkill::Direction4 && prices.goldBuySkill >= 0 &&
           coins >= prices.goldBuySkill;
}

BoosterPay HowToPay(TypeSkill kind, BoosterWallet wallet, const BoosterPrices& prices) {
    if (wallet.stock > 0) return BoosterPay::Stock;
    return CanBuyWithCoins(kind, wallet.coins, prices) ? BoosterPay::Coins : BoosterPay::Ad;
}

BoosterWallet AfterRefill(TypeSkill kind, BoosterWallet wallet, BoosterPay how,
                          const BoosterPrices& prices, bool adEarned) {
    // Tested before any payment, so no coins are taken for a refill that grants nothing.
    if (prices.reward <= 0) return wallet;
    switch (how) {
        case BoosterPay::Stock:
            return wallet;
        case BoosterPay::Coins:
            // Tests the coins again whatever `how` says, which keeps them from falling below 0.
            if (!CanBuyWithCoins(kind, wallet.coins, prices)) return wallet;
            wallet.coins -= prices.goldBuySkill;
            break;
        case BoosterPay::Ad:
            if (!adEarned) return wallet;
            break;
    }
    // Only a paid refill gets here. At a price of 300 and a reward of 3, 350 coins and no stock
    // become 50 coins and 3 boosters; a stock of -1 would also end at 3.
    wallet.stock = std::max(0, wallet.stock) + prices.reward;
    return wallet;
}

BoosterPrices PricesFor(TypeSkill kind, const GameConfig& config, const GameData& game) {
    BoosterPrices prices;
    prices.goldBuySkill = config.goldBuySkill;
    prices.abClaimX3V2 = game.abClaimX3V2;
    // A missing row leaves the reward at 0, which AfterRefill takes as no refill.
    if (const auto row = config.GetVersionSkill(game).GetSkill(kind))
        prices.reward = row->numberSkillReward;
    return prices;
}

}  // namespace linkfall::rules
