/*
 * Runs the screen for a lost level: it shows the goals still open, plays an intro, then lets the
 * player retry or watch a rewarded ad for extra moves. Show resets the state and starts the intro,
 * whose completion in OnIntroDone reveals the buttons and makes presses count. A retry and a
 * granted reward both pass through TakePress, so one showing leads to one outcome. InitButtons has
 * to run after the scene references are set, since it wires what it finds and does nothing on
 * later calls. The board, the in-game screen and the services hub are looked up in PoolData when
 * needed and may be absent.
 */
#include "screens/screen_level_lose.h"

#include <functional>
#include <string>

#include "board/scene/board_goals.h"
#include "board/scene/game_play_group.h"
#include "engine/scene/node.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/motion.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/ui_group.h"
#include "screens/goal_counter_view.h"
#include "screens/screen_in_game.h"
#include "screens/screen_ports.h"

namespace linkfall {
namespace {

// Without a services hub the event is dropped and the button's action carries on.
void PushEvent(const GamePlayAnalyticEvent& event) {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(event);
}

}  // namespace

// The icons exist from construction on, so InitButtons can pair them with widgets by index and
// GetBallColorContinue has a first icon to fall back to.
ScreenLevelLose::ScreenLevelLose() {
    isHideAllOtherScreen = true;
    colorTargetContinue.reserve(BoardGoals::kGoalKinds.size());
    for (PlayerType kind : BoardGoals::kGoalKinds) colorTargetContinue.emplace_back(kind);
}

void ScreenLevelLose::AddPoolData() {
    PoolData::Add<ScreenLevelLose>(this);
}

void ScreenLevelLose::InitButtons() {
    if (m_Wired) return;
    m_Wired = true;
    if (btnContinue != nullptr) {
        btnContinue->onClick.AddListener([this] {
            // A press here does not call TakePress: it only asks for the ad. If no reward comes,
            // the retry and the offer both stay usable.
            if (!IsContinueOffered()) return;
            IScreenServices* services = PoolData::TryGet<IScreenServices>();
            if (services == nullptr) return;
            // The reward may arrive after this screen is gone, so the callback holds a checked
            // reference instead of a bare this.
            engine::ComponentRef<ScreenLevelLose> self(this);
            services->ShowRewardAds(
                [self] {
                    if (ScreenLevelLose* screen = self.Get()) screen->OnContinueReward();
                },
                {}, true);
        });
    }
    // Pairs by index up to the shorter list: with three icons and two widgets, the third icon gets
    // no view.
    const std::size_t count = std::min(colorTargetContinue.size(), colorTargetContinueView.size());
    for (std::size_t i = 0; i < count; ++i) {
        colorTargetContinue[i].view.Set(colorTargetContinueView[i]);
    }
}

bool ScreenLevelLose::isShowContinue() const {
    return !Player().isFree3Move && Game().abRemovePopupContinue;
}

// Asks the panel and the button instead of isShowContinue, which already turns false once the
// offer has been seen. It is checked at the press and again when the reward arrives, because the
// player may have retried in between.
bool ScreenLevelLose::IsContinueOffered() const {
    return IsReady() && contentContinue != nullptr && contentContinue->ActiveInHierarchy() &&
           btnContinue != nullptr && btnContinue->interactable;
}

void ScreenLevelLose::Show() {
    // The game flow puts its own exit action on the retry buttons when it starts; the
    // screen's action does all of it, once.
    for (engine::Button* retry : {btnRetry, btnRetryV2}) {
        if (retry == nullptr) continue;
        // Clearing first also keeps repeated showings from stacking several OnRetry calls on one
        // button.
        retry->onClick.RemoveAllListeners();
        retry->onClick.AddListener([this] { OnRetry(); });
    }
    m_Acted = false;
    m_IntroDone = false;
    // The panel stays down until OnIntroDone, even if the last showing left it up.
    if (contentContinue != nullptr) contentContinue->SetActive(false);
    ScreenUI::Show();
    const GamePlayGroup* playBoard = PoolData::TryGet<GamePlayGroup>();
    if (txtStar != nullptr) txtStar->SetText(std::to_string(playBoard ? playBoard->Stars() : 0));
    // Read once and handed to OnIntroDone, so the whole showing keeps one answer although
    // isFree3Move changes when the intro ends.
    const bool showContinue = isShowContinue();
    if (txtRetryLevel != nullptr) {
        txtRetryLevel->SetText("Level " + std::to_string(Player().level));
        txtRetryLevel->GetNode().Parent()->SetActive(!showContinue);
    }
    for (engine::Button* retry : {btnRetry, btnRetryV2}) {
        if (retry == nullptr) continue;
        // OnIntroDone scales the buttons back up; until then they have no size, and TakePress
        // refuses presses as well.
        retry->GetNode().localScale = engine::Vector3::Zero();
        retry->interactable = true;
    }
    if (btnRetry != nullptr) btnRetry->GetNode().SetActive(!showContinue);
    if (btnRetryV2 != nullptr) btnRetryV2->GetNode().SetActive(showContinue);
    // Without a services hub no rewarded ad can be asked for: the offer shows, greyed out.
    if (btnContinue != nullptr)
        btnContinue->interactable = PoolData::TryGet<IScreenServices>() != nullptr;
    StopGlow();
    if (glowLight != nullptr) glowLight->localRotation = {};
    // Under reduced motion the light behind the panel holds still.
    if (glowLight != nullptr && Motion::Flourishes()) {
        // One turn step is 300 degrees in a second. Incremental loops go on from where the last
        // one ended (0, -300, -600), so the light turns without a jump; restarting from 0 would
        // show one, as 300 is not a full turn.
        tweerGlow = engine::TweenRotate(*glowLight, {0.0f, 0.0f, -300.0f}, 1.0f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetTarget(*glowLight);
    }
    // The old intro is stopped before m_Intro is overwritten; otherwise Hide and OnDisable could
    // no longer reach it.
    m_Intro.Kill();
    engine::TweenHandle intro = engine::TweenManager::Sequence();
    if (board != nullptr) {
        board->localScale = {1.0f, 0.0f, 1.0f};
        intro.Append(
            engine::TweenScaleY(*board, 1.0f, 0.5f).SetEase(Motion::Curve(engine::Ease::OutBack)));
    }
    // Filled in before the panel has opened, so the player does not see the counts change.
    InitDataLose();
    m_Intro =
        intro.OnComplete([this, showContinue] { OnIntroDone(showContinue); }).SetTarget(GetNode());
}

// From here TakePress accepts presses. The offer is used up by being shown, whether or not the
// player takes it.
void ScreenLevelLose::OnIntroDone(bool showContinue) {
    m_IntroDone = true;
    if (contentContinue != nullptr) contentContinue->SetActive(showContinue);
    for (engine::Button* retry : {btnRetry, btnRetryV2})
        if (retry != nullptr) engine::TweenScale(retry->GetNode(), 1.0f, 0.2f);
    // Seen once is used up: a second loss in this level offers only the retry.
    if (showContinue) Player().isFree3Move = true;
}

// The intro is stopped too: left running, its completion would call OnIntroDone and could use up
// the continue offer on a screen that is closing.
void ScreenLevelLose::Hide() {
    StopGlow();
    m_Intro.Kill();
    ScreenUI::Hide();
}

void ScreenLevelLose::OnDisable() {
    // A looping tween left on a hidden screen would keep a window from ever idling.
    StopGlow();
    m_Intro.Kill();
}

// Copies each kind's remaining count and hides the finished ones. Without an in-game screen every
// count is 0, so no goal icon shows.
void ScreenLevelLose::InitDataLose() {
    ScreenInGame* inGame = PoolData::TryGet<ScreenInGame>();
    for (std::size_t i = 0; i < colorTargetContinue.size(); ++i) {
        ColorTarget& icon = GetBallColorContinue(BoardGoals::kGoalKinds[i]);
        const ColorTarget* top =
            inGame != nullptr ? inGame->GetBallColor(BoardGoals::kGoalKinds[i]) : nullptr;
        // GetBallColor falls back to the first counter; only the kind's own counts.
        const int remaining =
            top != nullptr && top->colorType == icon.colorType ? top->numberColor : 0;
        // The icon was found by kind, not by position, so its index is worked out from its address
        // in the vector; the widget at that index belongs to it.
        const std::size_t at = static_cast<std::size_t>(&icon - colorTargetContinue.data());
        if (at < colorTargetContinueView.size() && colorTargetContinueView[at] != nullptr)
            colorTargetContinueView[at]->GetNode().SetActive(remaining > 0);
        icon.isShown = remaining > 0;
        icon.Init().AddNumberColor(remaining, true);
    }
}

// Returns a reference into colorTargetContinue, which must not be empty, and InitDataLose relies
// on it pointing into that vector.
ColorTarget& ScreenLevelLose::GetBallColorContinue(PlayerType colorName) {
    for (ColorTarget& icon : colorTargetContinue) {
        if (icon.colorType == colorName) return icon;
    }
    return colorTargetContinue.front();
}

void ScreenLevelLose::StopGlow() {
    tweerGlow.Kill();
    if (glowLight != nullptr) engine::TweenManager::KillByTarget(*glowLight);
}

// The gate for both ways out. The first accepted press sets m_Acted and disables all three
// buttons; later ones get false until Show resets the flag.
bool ScreenLevelLose::TakePress() {
    if (m_Acted || !m_IntroDone) return false;
    m_Acted = true;
    for (engine::Button* button : {btnRetry, btnRetryV2, btnContinue})
        if (button != nullptr) button->interactable = false;
    return true;
}

void ScreenLevelLose::OnRetry() {
    // Comes before the gate, so the light stops even when the press is refused.
    StopGlow();
    if (!TakePress()) return;
    PushEvent(LosebtnRetry());
    // The screen is closed before the event that moves the game on is raised.
    Hide();
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
}

void ScreenLevelLose::OnContinueReward() {
    // A reward that comes after the player chose to retry brings nothing back.
    if (!IsContinueOffered() || !TakePress()) return;
    StopGlow();
    GamePlayGroup* playBoard = PoolData::TryGet<GamePlayGroup>();
    ScreenInGame* inGame = PoolData::TryGet<ScreenInGame>();
    SetActive(false);
    if (playBoard != nullptr) playBoard->ContinueWithMoves(kContinueMoves, false);
    // The level is played again, so the game is in play again: the bot, the dump and the
    // in-game buttons all read this state.
    Game().SetGameState(GameState::Playing);
    // With a UI group the in-game screen is brought back through ShowScreen; without one, or
    // without its screen reference, the pooled screen is simply switched on.
    if (auto* ui = PoolData::TryGet<UIGroup>(); ui != nullptr && ui->screenInGame != nullptr) {
        ui->ShowScreen(*ui->screenInGame);
    } else if (inGame != nullptr) {
        inGame->SetActive(true);
    }
    if (inGame != nullptr) inGame->PlayAdd3MovesFx();
    PushEvent(LosebtnRwContinue());
}

}  // namespace linkfall
