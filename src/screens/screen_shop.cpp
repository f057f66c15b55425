/*
 * Runs the shop screen: it turns taps on tabs, cards and the ad button into changes of the
 * player's record, then redraws from that record. InitButtons ties the buttons to the methods
 * once, and Show refreshes coins, cards and tab before the screen fades in. A purchase takes the
 * coins and unlocks the item, then goes through OnSelect, which writes the choice, updates the
 * board, redraws the cards and asks for a save. The m_Open flag gates the card, close and ad
 * presses, so a tap during closing does nothing.
 */
#include "screens/screen_shop.h"

#include "board/scene/game_play_group.h"
#include "content/game_config.h"
#include "engine/scene/node.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_tweens.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/game_flow_ports.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "screens/item_shop.h"
#include "screens/screen_in_game.h"
#include "screens/screen_ports.h"

namespace linkfall {

// The Theme tab is named "Background", so the text can't be derived from the enumerator. A value
// outside the enum falls past the switch and gives "Ball".
const char* ShopTabName(ShopTab tab) {
    switch (tab) {
        case ShopTab::Ball:
            return "Ball";
        case ShopTab::Line:
            return "Line";
        case ShopTab::Theme:
            return "Background";
    }
    return "Ball";
}

void ScreenShop::AddPoolData() {
    PoolData::Add<ScreenShop>(this);
}

// The cards must be in listItemShop before this runs, as one added later gets no listeners. The
// guard matters because listeners add up: wired twice, one tap on the ad button would ask for two
// ads.
void ScreenShop::InitButtons() {
    if (m_Wired) return;
    m_Wired = true;
    const auto wire = [](engine::Button* button, auto action) {
        if (button != nullptr) button->onClick.AddListener(action);
    };
    wire(btnTabBall, [this] { PressTab(ShopTab::Ball); });
    wire(btnTabLine, [this] { PressTab(ShopTab::Line); });
    wire(btnTabTheme, [this] { PressTab(ShopTab::Theme); });
    wire(btnClose, [this] { OnClose(); });
    wire(btnGetCoin, [this] { OnGetCoin(); });
    for (ItemShop* item : listItemShop) {
        if (item == nullptr) continue;
        wire(item->btnSelect, [this, item] { OnSelect(*item); });
        wire(item->btnBuy, [this, item] { OnBuy(*item); });
    }
    PressTab(ShopTab::Ball);
}

// Both tests are needed: m_Open drops as soon as closing starts, while the node may still be
// active, and the node can be hidden through a parent while m_Open is still set.
bool ScreenShop::IsOpen() const {
    return m_Open && GetNode().ActiveInHierarchy();
}

void ScreenShop::Show() {
    // Read before m_Open is set. A shop that is still closing has m_Open false, so it counts as
    // not open and is shown again properly.
    const bool wasOpen = IsOpen();
    m_Open = true;
    SetCoinText(std::to_string(Player().gold));
    InitDataShop();
    PressTab(ShopTab::Ball);
    RefreshGetCoin();
    // A second press finds the shop open: fading it in again would flash it.
    if (!wasOpen) ScreenUI::Show();
}

void ScreenShop::Hide() {
    if (!m_Open) return;
    // Cleared before the base class hides the screen, so presses that arrive meanwhile fail
    // IsOpen.
    m_Open = false;
    ScreenUI::Hide();
}

// Covers a switch-off that did not come through Hide; a flag left set would make the shop count as
// open once its node is active again.
void ScreenShop::OnDisable() {
    m_Open = false;
}

void ScreenShop::InitDataShop() {
    const ShopConfig& shop = Config<GameConfig>().shopConfig();
    for (ItemShop* item : listItemShop) {
        if (item != nullptr) item->InitData(shop.GetInfoItemShop(item->nameItem));
    }
}

// Both arrays follow the numeric values of ShopTab, so their order must change with the enum. For
// Line (1), groups[1] is switched on and its picture fades to 1.0, while the other two groups go
// off and fade to 0.5.
void ScreenShop::PressTab(ShopTab tab) {
    m_Tab = tab;
    const std::array<engine::Button*, 3> tabs = {btnTabBall, btnTabLine, btnTabTheme};
    const std::array<engine::Node*, 3> groups = {groupBall, groupLine, groupTheme};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool pressed = i == static_cast<std::size_t>(tab);
        if (groups[i] != nullptr) groups[i]->SetActive(pressed);
        if (tabs[i] == nullptr) continue;
        auto* image = tabs[i]->GetNode().GetComponent<engine::Image>();
        if (image == nullptr) continue;
        // The running fade is stopped first, so two quick presses don't leave two tweens writing
        // the same picture's alpha.
        m_TabFades[i].Kill();
        m_TabFades[i] = engine::TweenFade(*image, pressed ? 1.0f : kTabIdleAlpha, kTabFade);
    }
}

void ScreenShop::SetCoinText(std::string_view text) {
    if (txtCoin != nullptr) txtCoin->SetText(text);
}

// Uses ActiveSelf for the buttons, so a card on a hidden tab still reports which of its buttons is
// switched on.
std::vector<ShopRowState> ScreenShop::Rows() const {
    std::vector<ShopRowState> rows;
    for (const ItemShop* item : listItemShop) {
        if (item == nullptr) continue;
        const auto shown = [](const engine::Button* button) {
            return button != nullptr && button->GetNode().ActiveSelf();
        };
        rows.push_back({item->nameItem, item->coinBuy, item->IsOwned(), item->IsSelected(),
                        shown(item->btnBuy), shown(item->btnSelect)});
    }
    return rows;
}

void ScreenShop::OnSelect(ItemShop& item) {
    // Only an owned item is selected: a stale or scripted press on another would give it away.
    if (!IsOpen() || !item.IsOwned()) return;
    PlayerData& player = Player();
    // May be null; the choice is still recorded and saved, and just the redraw of the board is
    // skipped.
    GamePlayGroup* board = PoolData::TryGet<GamePlayGroup>();
    // During a theme trial the choice also goes into the backup, so the trial's end keeps
    // it instead of bringing the old selection back.
    const auto select = [&player](int PlayerData::*field, int PlayerData::*backup, int value) {
        player.*field = value;
        if (player.isTryTheme) player.*backup = value;
    };
    switch (KindOfItem(item.nameItem)) {
        case ShopItemKind::Ball:
            select(&PlayerData::indexSkinSelect, &PlayerData::indexSkinBackup, item.indexItem);
            if (board != nullptr) board->SetSkinBall();
            break;
        case ShopItemKind::Line:
            select(&PlayerData::indexLineSelect, &PlayerData::indexLineBackup, item.indexItem);
            if (board != nullptr) board->SetupLine();
            break;
        case ShopItemKind::Background:
            select(&PlayerData::indexBackgroundSelect, &PlayerData::indexBackgroundBackup,
                   item.indexItem);
            if (board != nullptr) board->SetBackground();
            break;
        case ShopItemKind::None:
            break;
    }
    PushEvent(SelectItemInShop(NameItemShopName(item.nameItem)));
    // Comes after the record is written, because the cards take their owned and selected state
    // from it.
    InitDataShop();
    // The record is otherwise saved only at a level's end, a pause or a quit.
    EventController::CallEvent(GameEvents::SAVE_DATA);
}

// The order of checks matters: an owned item goes to OnSelect before the price is looked at, so it
// is never paid for twice.
void ScreenShop::OnBuy(ItemShop& item) {
    if (!IsOpen()) return;
    if (item.IsOwned()) {
        OnSelect(item);
        return;
    }
    // An item of no kind could be paid for and never be used.
    if (KindOfItem(item.nameItem) == ShopItemKind::None) return;
    // An exact balance is enough: 300 gold buys an item priced 300, while 299 leaves everything
    // unchanged.
    if (Player().gold < item.coinBuy) return;
    PushEvent(BuyItemInShop(NameItemShopName(item.nameItem)));
    EventController::CallEvent(GameEvents::ADDCOIN, EventParams{-item.coinBuy});
    EventController::CallEvent(GameEvents::UPDATE_COIN);
    // Must precede OnSelect, which refuses an item that is not owned yet.
    Player().AddItemUnlock(item.indexItem);
    OnSelect(item);
    InitDataShop();
}

void ScreenShop::OnClose() {
    if (!IsOpen()) return;
    if (auto* inGame = PoolData::TryGet<ScreenInGame>()) {
        inGame->ShowAnimIconShop();
        if (Game().abClaimX3V2) inGame->InitSkill();
    }
    Hide();
}

void ScreenShop::OnGetCoin() {
    if (!IsOpen()) return;
    IScreenServices* services = PoolData::TryGet<IScreenServices>();
    if (services == nullptr) return;
    // The ad may end after the shop closed: the coins are still the player's.
    engine::ComponentRef<ScreenShop> self(this);
    services->ShowRewardAds(
        [self] {
            // Null when the shop no longer exists; the coins are then paid without setting a
            // destination. The destination is set before ADDCOIN, so it is in place when that
            // event's listeners run.
            ScreenShop* shop = self.Get();
            if (auto* hub = PoolData::TryGet<IScreenServices>()) hub->PushEvent(Free400Coin());
            if (auto* coins = PoolData::TryGet<ICoinEffect>(); coins != nullptr && shop) {
                coins->SetCoinDestination(shop->iconCoin);
            }
            EventController::CallEvent(GameEvents::ADDCOIN, EventParams{kAdCoins});
        },
        {}, true);
}

// Ad readiness can change while the shop stays open, so it is polled here; Show also refreshes it,
// so the button is right from the start.
void ScreenShop::Update(float) {
    RefreshGetCoin();
}

void ScreenShop::RefreshGetCoin() {
    if (btnGetCoin == nullptr) return;
    const IScreenServices* services = PoolData::TryGet<IScreenServices>();
    btnGetCoin->interactable = services != nullptr && services->IsRewardReady();
}

void ScreenShop::PushEvent(const GamePlayAnalyticEvent& event) const {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(event);
}

}  // namespace linkfall
