#pragma once
// The boosters' rules on the board's plain state: which cells the bomb takes, the refresh
// that recolours the board in place, and how a booster is paid for. The removals themselves
// go through Resolve with RemovalCause::Booster; the rocket booster takes RocketCells.

#include <vector>

#include "board/rules/board_state.h"
#include "frame/game_types.h"

namespace linkfall {
class GameConfig;
class GameData;
class SeededRandom;
}  // namespace linkfall

namespace linkfall::rules {

/// The bomb's cells around `cell`, in the order they are taken: the centre, the diagonals
/// (row below first), the vertical then the horizontal neighbours; only cells on the board
/// that a removal can take (no pinwheel, nothing empty).
std::vector<Cell> BombCells(const BoardState& state, Cell cell);

/// One cell's new kind after a refresh.
struct Recoloured {
    Cell cell;
    PlayerType kind = PlayerType::Unknown;
};

/// Gives every ball a colour drawn uniformly from `colours`, one draw per cell in row-major
/// order (pinwheel cells draw too and keep their kind). Removes nothing, counts no goal and
/// charges no move. Returns every cell's kind afterwards, in cell order; nothing when
/// `colours` is empty or the level is not being played.
std::vector<Recoloured> Refresh(BoardState& state, const std::vector<PlayerType>& colours,
                                SeededRandom& rng);

/// What a booster press may spend.
struct BoosterWallet {
    int stock = 0;  ///< boosters of the pressed kind
    int coins = 0;
};

/// The prices and switches that decide how an empty stock is refilled.
struct BoosterPrices {
    int goldBuySkill = 300;    ///< coins for one refill
    int reward = 0;            ///< boosters one refill grants (the table row's numberSkillReward)
    bool abClaimX3V2 = false;  ///< coins may refill a stock
};

/// How a press is paid.
enum class BoosterPay { Stock, Coins, Ad };

/// Whether coins refill an empty stock of `kind`: the feature is on, the coins reach the price
/// and the kind is not the rocket (never sold).
bool CanBuyWithCoins(TypeSkill kind, int coins, const BoosterPrices& prices);

/// Stock when there is some, else coins when they can buy it, else a rewarded ad.
BoosterPay HowToPay(TypeSkill kind, BoosterWallet wallet, const BoosterPrices& prices);

/// The wallet after an empty stock's refill paid `how` (`adEarned`: the ad's reward came).
/// A refill that cannot be paid (too few coins, no reward, a rocket for coins) changes
/// nothing; the stock and coins never go below 0.
BoosterWallet AfterRefill(TypeSkill kind, BoosterWallet wallet, BoosterPay how,
                          const BoosterPrices& prices, bool adEarned);

/// The prices of `kind` from the booster table the flags select (GetVersionSkill); reward 0
/// when that table has no row of the kind.
BoosterPrices PricesFor(TypeSkill kind, const GameConfig& config, const GameData& game);

}  // namespace linkfall::rules
