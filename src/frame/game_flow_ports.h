#pragma once
// What the game flow asks of the board and the screens, which live in higher layers. Each
// registers itself in the type registry under its port; a port nobody registered is simply
// skipped, as a game without that part would do.

#include <cstdint>
#include <string_view>

namespace engine {
class Node;
}

namespace linkfall {

/// The board, as the game flow sees it.
class IGamePlayBoard {
public:
    virtual ~IGamePlayBoard() = default;
    /// Builds the board of the player's current level and starts it.
    virtual void InitLevel() = 0;
    /// Coins the finished level pays on the win screen's Next.
    virtual int CoinReward() const = 0;
    /// Shows (or hides) a tutorial step.
    virtual void ActiveStepTutorial(int step, bool isActive) = 0;
};

/// The flying-coins effect of the popup group.
class ICoinEffect {
public:
    virtual ~ICoinEffect() = default;
    /// Coins fly to their label and raise `eventUpdateText` with running totals up to
    /// `endMoney`; `money` is the change. A spend (`money` below 0) flies nothing and
    /// raises the new balance at once; 0 does nothing. A flight still under way is stopped
    /// first, its own label getting its final balance.
    virtual void SpawnEffect(std::int64_t money, std::int64_t endMoney, bool isUseStart,
                             std::string_view eventUpdateText) = 0;
    /// Where the next coins fly (callers point it before each coin change, usually at the
    /// in-game shop button); null keeps the last one.
    virtual void SetCoinDestination(engine::Node* destination) = 0;
    /// Where coins spawned with `isUseStart` burst from: the node's place on screen now;
    /// null keeps the last one.
    virtual void SetCoinStart(engine::Node* start) = 0;
};

/// The coin labels that the game flow keeps up to date.
class ICoinLabels {
public:
    virtual ~ICoinLabels() = default;
    virtual void SetShopCoinText(std::string_view text) = 0;
    virtual void SetContinueCoinText(std::string_view text) = 0;
    virtual void SetWinRewardText(std::string_view text) = 0;
    virtual void SetWinTotalText(std::string_view text) = 0;
    /// The in-game shop icon's little bounce when coins arrive.
    virtual void ShowAnimIconShop() = 0;
};

/// The win screen's coin labels: the level's reward and the player's total.
class IEndGameCoinLabels {
public:
    virtual ~IEndGameCoinLabels() = default;
    virtual void SetWinRewardText(std::string_view text) = 0;
    virtual void SetWinTotalText(std::string_view text) = 0;
};

/// The rating popup.
class IRatingPopup {
public:
    virtual ~IRatingPopup() = default;
    virtual void Show() = 0;
};

}  // namespace linkfall
