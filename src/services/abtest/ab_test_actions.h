#pragma once
// The game's built-in A/B tests in date order: what each variant switches (the update) and
// what stays once the test is concluded (the result). The authored records list the same
// tests in the same order.

#include <span>

namespace linkfall {

class GameData;
class PlayerData;

/// What an action writes to.
struct ABTarget {
    GameData& game;
    PlayerData& player;
};

struct ABTestActions {
    int date = 0;                                       ///< yyyymmdd
    void (*update)(ABTarget& target, int v) = nullptr;  ///< null: the test switches nothing
    void (*result)(ABTarget& target) = nullptr;         ///< null: nothing stays
};

/// The 21 tests, oldest first.
std::span<const ABTestActions> BuiltInABTests();

/// The result of the first test: interstitials 30 seconds apart.
void ResultFullAdsDelay(ABTarget& target);

}  // namespace linkfall
