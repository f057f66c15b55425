#pragma once
// The shop: ball skins, line skins and backgrounds on three tabs, each item bought with coins
// or selected when owned, and 400 coins for a rewarded ad. A selection is saved at once and
// shows on the board under the shop straight away. It opens over the in-game screen from its
// shop button, on a cover that takes every touch.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/shop_item.h"
#include "engine/tween/tween.h"
#include "frame/life_cycle.h"
#include "frame/screen_ui.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace linkfall {

class GamePlayAnalyticEvent;
class ItemShop;

/// The shop's tabs.
enum class ShopTab { Ball = 0, Line = 1, Theme = 2 };
/// "Ball", "Line" or "Background".
const char* ShopTabName(ShopTab tab);

/// What one card shows, for state dumps.
struct ShopRowState {
    NameItemShop nameItem = NameItemShop::skinBall_1;
    int price = 0;
    bool owned = false;
    bool selected = false;
    bool buyShown = false;
    bool selectShown = false;
};

/// The shop screen (registered in PoolData as ScreenShop).
class ScreenShop : public ScreenUI, public IPoolData {
public:
    /// Coins the rewarded ad pays.
    static constexpr int kAdCoins = 400;
    /// How long a tab's picture takes to fade to its alpha, and the alpha of the others.
    static constexpr float kTabFade = 0.25f;
    static constexpr float kTabIdleAlpha = 0.5f;

    // Scene references, wired by BuildScreenShop.
    std::vector<ItemShop*> listItemShop;  ///< every card, in the order they are laid out
    engine::Button* btnTabBall = nullptr;
    engine::Button* btnTabLine = nullptr;
    engine::Button* btnTabTheme = nullptr;
    engine::Node* groupBall = nullptr;
    engine::Node* groupLine = nullptr;
    engine::Node* groupTheme = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnGetCoin = nullptr;
    engine::Label* txtCoin = nullptr;
    engine::Node* iconCoin = nullptr;  ///< where the ad's coins fly

    void AddPoolData() override;
    /// Wires the tabs, close, the ad button and every card's buttons, and opens the ball
    /// tab (once; BuildScreenShop calls it).
    void InitButtons();

    /// Opens the shop on the ball tab, every card drawn from the record.
    void Show() override;
    void Hide() override;
    void OnDisable() override;
    /// Shown and not closing.
    bool IsOpen() const;
    /// Draws every card afresh from the shop table in use and the record.
    void InitDataShop();
    /// Shows that tab's group and fades the tab pictures.
    void PressTab(ShopTab tab);
    ShopTab OpenTab() const { return m_Tab; }
    /// The coin label (digits only).
    void SetCoinText(std::string_view text);
    /// Every card as it shows now.
    std::vector<ShopRowState> Rows() const;

    /// A card's select: selects the owned item for the player, saves, and redraws the board.
    void OnSelect(ItemShop& item);
    /// A card's buy: with enough coins, pays, unlocks and selects the item; an owned item is
    /// only selected; without enough coins nothing happens.
    void OnBuy(ItemShop& item);
    /// Back to the game.
    void OnClose();
    /// Asks for a rewarded ad that pays kAdCoins.
    void OnGetCoin();

    /// Keeps the ad button unavailable while no rewarded ad is ready.
    void Update(float deltaTime) override;

private:
    void PushEvent(const GamePlayAnalyticEvent& event) const;
    void RefreshGetCoin();

    std::array<engine::TweenHandle, 3> m_TabFades;
    ShopTab m_Tab = ShopTab::Ball;
    bool m_Open = false;
    bool m_Wired = false;
};

}  // namespace linkfall
