/*
 * Turns state events into screen changes and button presses into game events. OnStart finds the
 * exit buttons by node name through the pooled UIGroup and binds them to static handlers, so a
 * press needs no controller instance. Each handler pushes its analytics event and finishes with
 * END_LEVEL_ADS; the win handler first deals with coins and the rating request.
 */
#include "frame/ui_controller.h"

#include "engine/ui/ui_button.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/game_flow_ports.h"
#include "frame/player_data.h"
#include "frame/screen_services.h"
#include "frame/ui_group.h"

namespace linkfall {
namespace {

// Searches depth-first, parents before children, and returns the first match. A node with the
// right name but no Button does not stop the search, so its descendants and siblings are still
// tried.
engine::Button* FindButton(ScreenUI* screen, std::string_view name) {
    if (screen == nullptr) return nullptr;
    struct Finder {
        std::string_view name;
        engine::Button* Visit(engine::Node& node) const {
            if (node.Name() == name) {
                if (auto* button = node.GetComponent<engine::Button>()) return button;
            }
            for (engine::Node* child : node.Children()) {
                if (engine::Button* found = Visit(*child)) return found;
            }
            return nullptr;
        }
    };
    return Finder{name}.Visit(screen->GetNode());
}

void PushEvent(const GamePlayAnalyticEvent& event) {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(event);
}

}  // namespace

void UIController::SetEvent(engine::Button& button, std::function<void()> action) {
    // Clearing first keeps a repeated OnStart from making one press run its action twice.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(std::move(action));
}

void UIController::OnStart() {
    UIGroup* ui = PoolData::TryGet<UIGroup>();
    if (ui == nullptr) return;
    if (auto* next = FindButton(ui->screenLevelWin, "btnNext")) SetEvent(*next, OnWinNext);
    if (auto* restart = FindButton(ui->screenSetting, "btnRestart"))
        SetEvent(*restart, OnSettingRestart);
    for (const char* name : {"btnRetry", "btnRetryV2"}) {
        if (auto* retry = FindButton(ui->screenLevelLose, name)) SetEvent(*retry, OnLoseRetry);
    }
}

void UIController::OnEventReciever(std::string_view gameEvent, const EventParams&) {
    // The event only triggers the refresh; the screen is picked from the game state, so a sender
    // must update that state before calling the event.
    if (gameEvent == GameEvents::NEW_GAME || gameEvent == GameEvents::LEVEL_WIN ||
        gameEvent == GameEvents::LEVEL_LOSE || gameEvent == GameEvents::LEVEL_SETTING ||
        gameEvent == GameEvents::LEVEL_RATING || gameEvent == GameEvents::SHOP) {
        if (UIGroup* ui = PoolData::TryGet<UIGroup>()) ui->ShowScreenByGameState();
    }
}

void UIController::PointCoinsAtShop() {
    ICoinEffect* effect = PoolData::TryGet<ICoinEffect>();
    UIGroup* ui = PoolData::TryGet<UIGroup>();
    if (effect == nullptr || ui == nullptr) return;
    if (engine::Button* shop = FindButton(ui->screenInGame, "btnShop"))
        effect->SetCoinDestination(&shop->GetNode());
}

void UIController::OnWinNext() {
    if (Game().abShop) {
        // The destination is set before ADDCOIN goes out, so handlers of that event already find
        // the shop button as the target.
        PointCoinsAtShop();
        if (auto* board = PoolData::TryGet<IGamePlayBoard>();
            board != nullptr && board->CoinReward() > 0) {
            EventController::CallEvent(GameEvents::ADDCOIN, EventParams{board->CoinReward()});
        }
    }
    PushEvent(WinBtnNext());
    const PlayerData& player = Player();
    // For an unrated player, levels 15, 20 and 25 ask, while 10 fails the lower bound and 16 the
    // remainder.
    if (!player.isRate && player.level > 14 && player.level % 5 == 0) {
        EventController::CallEvent(GameEvents::LEVEL_RATING);
    }
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
}

void UIController::OnSettingRestart() {
    Game().numberRestartClick += 1;
    PushEvent(SettingRestart());
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
}

void UIController::OnLoseRetry() {
    PushEvent(LosebtnRetry());
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
}

}  // namespace linkfall
