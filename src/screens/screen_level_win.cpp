/*
 * Runs the screen for a won level: it works out the coin reward, plays an intro, then offers the
 * ways on, with or without a rewarded ad. Show sets starLevel and coinReward and starts the intro;
 * OnIntroDone then hands the coins to the flying effect and ApplyButtons picks the buttons. Next,
 * no-thanks and the tripled reward end in LeaveWithReward, which pays, hides and raises the event
 * that ends the level. The bottom offer pays in place and leaves the screen up for Next.
 * coinReward is the shared record of what is still owed, and it is zeroed as it is paid so that it
 * cannot be paid again.
 */
#include "screens/screen_level_win.h"

#include <functional>
#include <string>

#include "board/scene/game_play_group.h"
#include "board/sound/sound_effect_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/motion.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/ui_controller.h"
#include "screens/confetti_group.h"
#include "screens/screen_ports.h"

namespace linkfall {
namespace {

// The tag follows the number: 12 becomes "12<sprite=0>".
std::string CoinText(std::int64_t coins) {
    return std::to_string(coins) + "<sprite=0>";
}

// Switches the component's whole node, not the component alone. A reference missing from the scene
// is ignored, which lets callers skip the null test.
void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) component->GetNode().SetActive(shown);
}

void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

// Applies from level 15 on, at multiples of five: 15 and 20 ask, 14 and 16 do not. The level has
// already moved on with the win, so 15 means that level 14 was just won.
void ApplyRatingRule() {
    const PlayerData& player = PoolData::Get<PlayerData>();
    if (!player.isRate && player.level > 14 && player.level % 5 == 0) {
        EventController::CallEvent(GameEvents::LEVEL_RATING);
    }
}

}  // namespace

ScreenLevelWin::ScreenLevelWin() {
    isHideAllOtherScreen = true;
}

void ScreenLevelWin::AddPoolData() {
    PoolData::Add<ScreenLevelWin>(this);
    PoolData::Add<IEndGameCoinLabels>(this);
}

// btnNext is left out because Show puts its action on afresh each time. The others are wired once,
// so repeated calls cannot stack listeners.
void ScreenLevelWin::InitButtons() {
    if (m_Wired) return;
    m_Wired = true;
    auto wire = [](engine::Button* button, std::function<void()> action) {
        if (button != nullptr) button->onClick.AddListener(std::move(action));
    };
    wire(btnNothank, [this] { OnNothank(); });
    wire(btnX3Gold, [this] {
        // Used here as a test that the intro is over and no button has acted. The flag it sets
        // must be cleared again, or IsReady would be false when the reward arrives and the reward
        // would be dropped.
        if (!TakePress()) return;
        m_Acted = false;  // the screen is left only when the reward arrives
        RequestReward(&ScreenLevelWin::OnX3Reward);
    });
    wire(btnX3GoldBottom, [this] {
        if (!TakePress()) return;
        m_Acted = false;
        RequestReward(&ScreenLevelWin::OnX3BottomReward);
    });
}

void ScreenLevelWin::Show() {
    // The game flow puts its own exit action on Next when it starts; the screen's action
    // does all of it (the reward is the screen's), in one place and in the right order.
    if (btnNext != nullptr) {
        btnNext->onClick.RemoveAllListeners();
        btnNext->onClick.AddListener([this] { OnNext(); });
    }
    m_Acted = false;
    m_IntroDone = false;
    ScreenUI::Show();
    const bool shop = Game().abShop;
    SetShown(txtCoinTotal, shop);
    SetShown(bgCoin, shop);
    SetShown(txtCoinReward, shop);
    if (const GamePlayGroup* playBoard = PoolData::TryGet<GamePlayGroup>())
        starLevel = playBoard->Stars();
    // Stays 0 when the shop is off, so nothing is paid on leaving.
    coinReward = 0;
    if (shop) {
        if (txtCoinTotal != nullptr) txtCoinTotal->SetText(CoinText(Player().gold));
        coinReward = Game().abClaimX3 ? kBaseRewardWithOffer : kBaseReward;
        // The label starts at the base amount while coinReward already holds the full sum. With 7
        // stars and the offer on, the label reads 12 and coinReward is 19; without the offer they
        // are 25 and 32.
        if (txtCoinReward != nullptr) txtCoinReward->SetText(CoinText(coinReward));
        coinReward += starLevel;
    }
    if (auto* sound = PoolData::TryGet<SoundEffectManager>()) sound->PlaySXVictory();
    if (txtStar != nullptr) txtStar->SetText(std::to_string(starLevel));
    if (auto* confetti = PoolData::TryGet<ConfettiGroup>()) confetti->ShowConfetti();
    // The level has already moved on with the win.
    if (txtNextLevel != nullptr)
        txtNextLevel->SetText("Next: Level " + std::to_string(Player().level));
    // Comes last, since the end of the intro reads starLevel and coinReward.
    EffectBoad();
}

void ScreenLevelWin::Hide() {
    StopConfetti();
    StopGlow();
    m_Intro.Kill();
    m_Sparkle.Kill();
    SetShown(effWin, false);
    ScreenUI::Hide();
}

void ScreenLevelWin::OnDisable() {
    // A looping tween left on a hidden screen would keep a window from ever idling.
    StopConfetti();
    StopGlow();
    m_Sparkle.Kill();
    m_Intro.Kill();
}

void ScreenLevelWin::EffectBoad() {
    const bool x3 = Game().abClaimX3;
    // A first choice for the intro alone; ApplyButtons sets the final one when it ends.
    SetShown(btnNext, !x3);
    SetShown(btnNothank, false);
    SetShown(btnX3Gold, false);
    SetShown(btnX3GoldBottom, false);
    // Under reduced motion the sparkles and the light behind the star hold still.
    const bool spin = Motion::Flourishes();
    if (effWin != nullptr) {
        effWin->SetActive(true);
        m_Sparkle.Kill();
        effWin->localRotation = {};
    }
    if (effWin != nullptr && spin) {
        // A quarter turn in 4 seconds. Incremental loops go on from the last angle, so the
        // sparkles do not jump back.
        m_Sparkle = engine::TweenRotate(*effWin, {0.0f, 0.0f, 90.0f}, 4.0f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetTarget(*effWin);
    }
    StopGlow();
    if (glowLight != nullptr) glowLight->localRotation = {};
    if (glowLight != nullptr && spin) {
        tweerGlow = engine::TweenRotate(*glowLight, {0.0f, 0.0f, -300.0f}, 1.0f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetTarget(*glowLight);
    }
    for (engine::Node* node : {btnNext != nullptr ? &btnNext->GetNode() : nullptr, title, bigStar})
        if (node != nullptr) node->localScale = engine::Vector3::Zero();
    if (board != nullptr) board->localScale = {1.0f, 0.0f, 0.0f};
    if (btnNext != nullptr) btnNext->interactable = false;

    // The old intro is stopped before its handle is replaced, so that a second OnIntroDone cannot
    // follow and start the coins again.
    m_Intro.Kill();
    engine::TweenHandle intro = engine::TweenManager::Sequence();
    if (bigStar != nullptr)
        intro.Append(engine::TweenScale(*bigStar, 1.0f, 0.5f)
                         .SetEase(Motion::Curve(engine::Ease::OutBounce)));
    if (title != nullptr)
        intro.Append(
            engine::TweenScale(*title, 1.0f, 0.5f).SetEase(Motion::Curve(engine::Ease::InBack)));
    if (board != nullptr) {
        board->localScale = {1.0f, 0.0f, 1.0f};
        intro.Append(
            engine::TweenScaleY(*board, 1.0f, 0.5f).SetEase(Motion::Curve(engine::Ease::OutBack)));
    }
    if (btnNext != nullptr) intro.Append(engine::TweenScale(btnNext->GetNode(), 1.0f, 0.2f));
    m_Intro = intro.OnComplete([this] { OnIntroDone(); }).SetTarget(GetNode());
}

// Presses count from here on. With the shop on, the stars are turned into coins, flying from the
// star label to the reward label.
void ScreenLevelWin::OnIntroDone() {
    m_IntroDone = true;
    if (Game().abShop) {
        if (posStar != nullptr && txtStar != nullptr) {
            // The flight's starting node is moved onto the star label now, after the panel has
            // reached its full size.
            posStar->SetPosition(txtStar->GetNode().Position());
        }
        if (auto* effect = PoolData::TryGet<ICoinEffect>()) {
            effect->SetCoinStart(posStar);
            if (txtCoinReward != nullptr) effect->SetCoinDestination(&txtCoinReward->GetNode());
            // coinReward already includes the stars, so it is the final total, the same value the
            // fallback below sends.
            effect->SpawnEffect(starLevel, coinReward, true, GameEvents::UPDATE_COIN_ENDGAME);
        } else {
            // Without the flying coins the reward shows its full value at once.
            EventController::CallEvent(GameEvents::UPDATE_COIN_ENDGAME,
                                       EventParams{static_cast<std::int64_t>(coinReward)});
        }
        // The stars have been handed over as coins, so their label drops to zero; starLevel itself
        // is kept.
        if (txtStar != nullptr) txtStar->SetText("0");
    }
    ApplyButtons();
    if (btnNext != nullptr) btnNext->interactable = true;
}

// The three flags give three layouts. Offer and shop on without v2: no-thanks beside the triple
// button. All three on: Next with the bottom offer. Offer or shop off: Next alone.
void ScreenLevelWin::ApplyButtons() {
    const GameData& game = Game();
    const bool x3 = game.abClaimX3;
    const bool v2 = game.abClaimX3V2;
    const bool shop = game.abShop;
    // With the offer on but no coins in the game there would be no way out: Next shows.
    SetShown(btnNext, v2 || !x3 || !shop);
    SetShown(btnNothank, x3 && shop && !v2);
    SetShown(btnX3Gold, x3 && shop && !v2);
    SetShown(btnX3GoldBottom, x3 && v2 && shop);
    // Without a services hub no rewarded ad can be asked for: the offer shows, greyed out.
    const bool adsReachable = PoolData::TryGet<IScreenServices>() != nullptr;
    for (engine::Button* offer : {btnX3Gold, btnX3GoldBottom})
        if (offer != nullptr) offer->interactable = adsReachable;
    if (btnNothank != nullptr) btnNothank->interactable = true;
    // Next was shrunk to nothing for the intro, so its full size is set here whatever the tween
    // left.
    if (btnNext != nullptr) btnNext->GetNode().localScale = engine::Vector3::One();
}

void ScreenLevelWin::StopConfetti() {
    if (auto* confetti = PoolData::TryGet<ConfettiGroup>()) confetti->StopConfetti();
}

void ScreenLevelWin::StopGlow() {
    tweerGlow.Kill();
    if (glowLight != nullptr) engine::TweenManager::KillByTarget(*glowLight);
}

// Unlike a refused press, an accepted one sets m_Acted. The buttons themselves are not disabled
// here; LeaveWithReward does that for the paths that leave.
bool ScreenLevelWin::TakePress() {
    StopGlow();
    if (m_Acted || !m_IntroDone) return false;
    m_Acted = true;
    return true;
}

void ScreenLevelWin::PushEvent(const GamePlayAnalyticEvent& event) const {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(event);
}

// The common way out. The caller must already have set m_Acted, and coinReward must hold the final
// amount, tripled or not. Coins are added before the screen hides, and the level-ending event is
// raised last.
void ScreenLevelWin::LeaveWithReward(const GamePlayAnalyticEvent& analyticsEvent) {
    // Every button goes dead first: a tap during the fade must not pay or start twice.
    for (engine::Button* button : {btnNext, btnNothank, btnX3Gold, btnX3GoldBottom})
        if (button != nullptr) button->interactable = false;
    // The amount is copied and the field cleared before ADDCOIN is raised, so a listener that
    // looks at coinReward finds nothing left to pay.
    const int pay = coinReward;
    coinReward = 0;
    if (Game().abShop && pay > 0) {
        UIController::PointCoinsAtShop();
        EventController::CallEvent(GameEvents::ADDCOIN, EventParams{pay});
    }
    PushEvent(analyticsEvent);
    Hide();
    ApplyRatingRule();
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
}

// After a claimed bottom offer coinReward is 0, so Next then leaves without paying again.
void ScreenLevelWin::OnNext() {
    if (!TakePress()) return;
    LeaveWithReward(WinBtnNext());
}

void ScreenLevelWin::OnNothank() {
    if (!TakePress()) return;
    LeaveWithReward(WinBtnNothank());
}

// Asks for the ad and runs the given method if the reward arrives while the screen is still ready.
// If the player has left through another button meanwhile, IsReady is false and nothing is paid.
void ScreenLevelWin::RequestReward(void (ScreenLevelWin::*reward)()) {
    IScreenServices* services = PoolData::TryGet<IScreenServices>();
    if (services == nullptr) return;
    // The ad may close after the screen is gone or has been left another way.
    engine::ComponentRef<ScreenLevelWin> self(this);
    services->ShowRewardAds(
        [self, reward] {
            ScreenLevelWin* screen = self.Get();
            if (screen != nullptr && screen->IsReady()) (screen->*reward)();
        },
        {}, true);
}

void ScreenLevelWin::OnX3Reward() {
    // Set directly because the ad callback has just checked IsReady. A second reward from a
    // repeated request then fails that check.
    m_Acted = true;
    // Triples the whole sum, stars included: (12 + 7) * 3 = 57.
    coinReward *= 3;
    LeaveWithReward(WinBtnRewardX3());
}

// Pays the tripled sum but does not leave: m_Acted stays false, so Next still works. The hidden
// button marks the offer as claimed, which makes a second reward return at once.
void ScreenLevelWin::OnX3BottomReward() {
    if (btnX3GoldBottom == nullptr || !btnX3GoldBottom->GetNode().ActiveSelf()) return;
    if (Game().abShop) {
        const int pay = coinReward * 3;
        SetShown(btnX3GoldBottom, false);
        // Cleared before the coins are added, so that Next does not pay the single reward on top
        // of the triple one.
        coinReward = 0;
        if (pay > 0) {
            // The flight's target moves from the reward label to the total before ADDCOIN is
            // raised.
            if (auto* effect = PoolData::TryGet<ICoinEffect>(); effect && txtCoinTotal)
                effect->SetCoinDestination(&txtCoinTotal->GetNode());
            EventController::CallEvent(
                GameEvents::ADDCOIN,
                EventParams{pay, std::string(GameEvents::UPDATE_TOTAL_COIN_ENDGAME)});
        }
        // Written after the coins start: the reward's own flight, which they stop, first
        // shows its final value.
        if (txtCoinReward != nullptr) txtCoinReward->SetText(CoinText(0));
    } else {
        SetShown(btnX3GoldBottom, false);
    }
    PushEvent(WinBtnRewardX3Bottom());
}

// Written as given, without CoinText, so the caller supplies the coin tag if it wants one.
void ScreenLevelWin::SetWinRewardText(std::string_view text) {
    if (txtCoinReward != nullptr) txtCoinReward->SetText(text);
}

void ScreenLevelWin::SetWinTotalText(std::string_view text) {
    if (txtCoinTotal != nullptr) txtCoinTotal->SetText(text);
}

}  // namespace linkfall
