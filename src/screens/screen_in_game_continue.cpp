// The in-game screen's continue panel, offered once per level when the moves run out, and
// the rewarded buttons that add moves or skip a draw-line level.

#include <string>

#include "board/scene/game_play_group.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/motion.h"
#include "frame/player_data.h"
#include "frame/try_theme.h"
#include "screens/fade_text.h"
#include "screens/goal_counter_view.h"
#include "screens/screen_in_game.h"

namespace linkfall {
namespace {

std::string CoinText(int coins) {
    return std::to_string(coins) + "<sprite=0>";
}

}  // namespace

void ScreenInGame::ShowPanelcontinue() {
    const GameData& game = Game();
    PlayerData& player = Player();
    if (game.abRemovePopupContinue) {
        LoseLevel();
        return;
    }
    const bool goldOn = game.abGoldContinue;
    if (groupCoinContinue != nullptr) groupCoinContinue->SetActive(goldOn);
    if (btnGoldAdd3Moves != nullptr) {
        btnGoldAdd3Moves->GetNode().SetActive(goldOn);
        btnGoldAdd3Moves->interactable = player.gold >= goldAddMove;
    }
    SetContinueCoinText(CoinText(player.gold));
    if (!player.isFree3Move) {
        PushEvent(LoseShowContinue());
        player.isFree3Move = true;
        InitDataContinue();
        if (popupcontinue != nullptr) popupcontinue->SetActive(true);
        if (contentContinue != nullptr) {
            m_ContentIn.Kill();
            contentContinue->localScale = engine::Vector3::Zero();
            m_ContentIn = engine::TweenScale(*contentContinue, 1.0f, 0.5f)
                              .SetEase(Motion::Curve(engine::Ease::OutBack));
        }
        return;
    }
    LoseLevel();
    PushEvent(LoseGameOver());
    Player().isFree3Move = false;
}

void ScreenInGame::InitDataContinue() {
    for (std::size_t i = 0; i < colorTargetContinue.size(); ++i) {
        ColorTarget& counter = colorTargetContinue[i];
        const ColorTarget* top = GetBallColor(counter.colorType);
        const int remaining =
            top != nullptr && top->colorType == counter.colorType ? top->numberColor : 0;
        if (i < colorTargetContinueView.size() && colorTargetContinueView[i] != nullptr) {
            colorTargetContinueView[i]->GetNode().SetActive(remaining > 0);
        }
        counter.isShown = remaining > 0;
        counter.Init().AddNumberColor(remaining, true);
    }
}

bool ScreenInGame::IsContinueShown() const {
    return popupcontinue != nullptr && popupcontinue->ActiveSelf();
}

void ScreenInGame::HideContinue() {
    m_ContentIn.Kill();
    if (popupcontinue != nullptr) popupcontinue->SetActive(false);
}

void ScreenInGame::LoseLevel() {
    if (GamePlayGroup* board = Board()) {
        board->ShowGameLose();
        return;
    }
    EventController::CallEvent(GameEvents::LEVEL_LOSE);
}

void ScreenInGame::ResumeWithMoves(int moves, bool reset) {
    GamePlayGroup* board = Board();
    if (board == nullptr) return;
    board->ContinueWithMoves(moves, reset);
}

void ScreenInGame::OnGoldAdd3Moves() {
    // The balance is checked again here: the button's look may be out of date.
    if (Player().gold < goldAddMove || !IsContinueShown()) return;
    PushEvent(LosebtnAdd3MoveGold());
    ResumeWithMoves(3, true);
    SetMove(3);
    HideContinue();
    EventController::CallEvent(GameEvents::ADDCOIN, EventParams{-goldAddMove});
}

void ScreenInGame::OnCloseContinue() {
    PushEvent(LoseBtnClose());
    HideContinue();
    LoseLevel();
    Player().isFree3Move = false;
}

void ScreenInGame::OnFree3MovesReward() {
    // A reward that arrives after the offer was declined must not bring a lost level back.
    if (!IsContinueShown()) return;
    PushEvent(LosebtnFree3MoveRW());
    ResumeWithMoves(3, true);
    SetMove(3);
    HideContinue();
}

void ScreenInGame::OnRWAdd3MovesReward() {
    GamePlayGroup* board = Board();
    // The moves belong to a level in play; a level that has ended meanwhile keeps its result.
    if (board != nullptr &&
        (board->PlayState() == StatePlayGame::Win || board->PlayState() == StatePlayGame::Lose)) {
        return;
    }
    if (btnRWAdd3Moves != nullptr) btnRWAdd3Moves->GetNode().SetActive(false);
    PushEvent(LosebtnAdd3MoveRW());
    // The board's state is left alone: a resolution still running hands play back itself,
    // and accepting touches before it ends would link balls that are still falling.
    if (board != nullptr) board->AddMoves(3);
    PlayAdd3MovesFx();
}

void ScreenInGame::PlayAdd3MovesFx() {
    if (txtFxAdd3Moves == nullptr) {
        if (GamePlayGroup* board = Board()) SetMove(board->MovesLeft());
        return;
    }
    engine::Node& fx = *txtFxAdd3Moves;
    auto* rect = fx.GetComponent<engine::RectTransform>();
    m_FxAdd3.Kill();
    fx.localScale = engine::Vector3::One();
    if (rect != nullptr) rect->SetWorldPosition({0.0f, 0.0f, 0.0f});
    fx.SetActive(true);
    // It fades as it flies, in its own colour, from full again at every showing.
    auto* fade = fx.GetComponent<FadeText>();
    if (fade == nullptr) {
        fade = &fx.AddComponent<FadeText>();
        if (const auto* label = fx.GetComponent<engine::Label>()) fade->tint = label->color;
    }
    fade->Restart();
    engine::TweenHandle flight = engine::TweenManager::Sequence().Append(
        engine::TweenScale(fx, 2.0f, 0.5f).SetEase(Motion::Curve(engine::Ease::OutBack)));
    if (rect != nullptr && numberMoves != nullptr) {
        const auto* target = numberMoves->GetNode().GetComponent<engine::RectTransform>();
        const engine::Vector3 to =
            target != nullptr ? target->GetWorldPosition() : numberMoves->GetNode().Position();
        flight.Join(engine::TweenWorldMove(*rect, to, 1.0f).SetEase(engine::Ease::InExpo));
    }
    flight.Append(engine::TweenScale(fx, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
    engine::Node* fxNode = &fx;
    m_FxAdd3 = flight
                   .OnComplete([this, fxNode] {
                       fxNode->SetActive(false);
                       if (GamePlayGroup* current = Board()) SetMove(current->MovesLeft());
                   })
                   .SetTarget(fx);
}

void ScreenInGame::OnSkipLevelReward() {
    PushEvent(SkipLevel());
    // A skipped level never reaches the level's end, which is where a trial ends.
    EndTryTheme(Player());
    Player().AddLevel();
    EventController::CallEvent(GameEvents::NEW_GAME);
}

}  // namespace linkfall
