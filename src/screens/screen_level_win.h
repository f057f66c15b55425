#pragma once
// The win screen: an intro that drops in the star, the title and the panel, the stars of the
// level turned into coins, the tripled-reward offer for a rewarded ad and the way on to the
// next level. Its buttons act once per showing: a second tap while the screen fades out pays
// nothing and starts nothing.

#include <string_view>

#include "engine/tween/tween.h"
#include "frame/game_flow_ports.h"
#include "frame/life_cycle.h"
#include "frame/screen_ui.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace linkfall {

class GamePlayAnalyticEvent;
class IScreenServices;

/// The win screen (registered in PoolData as ScreenLevelWin and IEndGameCoinLabels).
class ScreenLevelWin : public ScreenUI, public IPoolData, public IEndGameCoinLabels {
public:
    // Scene references, wired by BuildScreenLevelWin.
    engine::Button* btnNext = nullptr;
    engine::Button* btnNothank = nullptr;
    engine::Button* btnX3Gold = nullptr;        ///< beside btnNothank
    engine::Button* btnX3GoldBottom = nullptr;  ///< under the panel, with btnNext
    engine::Label* txtStar = nullptr;
    engine::Node* title = nullptr;
    engine::Node* board = nullptr;
    engine::Node* bigStar = nullptr;
    engine::Node* glowLight = nullptr;
    engine::Node* bgCoin = nullptr;
    engine::Node* effWin = nullptr;
    engine::Label* txtCoinTotal = nullptr;
    engine::Label* txtCoinReward = nullptr;
    engine::Node* posStar = nullptr;
    engine::Label* txtNextLevel = nullptr;  ///< the level Next leads to
    engine::TweenHandle tweerGlow;

    /// Stars earned in the level: the board's, read at every Show when there is a board.
    int starLevel = 0;
    /// Coins this level pays out; 0 once they have been paid.
    int coinReward = 0;

    /// Coins shown first: the stars are added to them as they fly in.
    static constexpr int kBaseReward = 25;
    static constexpr int kBaseRewardWithOffer = 12;

    ScreenLevelWin();

    void AddPoolData() override;
    /// Wires the buttons' own actions (once; BuildScreenLevelWin calls it).
    void InitButtons();

    void Show() override;
    void Hide() override;
    /// Switched off at once (another screen took over): its endless loops stop with it.
    void OnDisable() override;
    /// The intro animation; the buttons show and take presses when it ends.
    void EffectBoad();
    /// The intro has played and no button has acted yet.
    bool IsReady() const { return m_IntroDone && !m_Acted; }

    // IEndGameCoinLabels.
    void SetWinRewardText(std::string_view text) override;
    void SetWinTotalText(std::string_view text) override;

private:
    void OnIntroDone();
    /// Stops the glow and, unless a button has already acted, takes this press.
    bool TakePress();
    void LeaveWithReward(const GamePlayAnalyticEvent& analyticsEvent);
    void OnNext();
    void OnNothank();
    void OnX3Reward();
    void OnX3BottomReward();
    void RequestReward(void (ScreenLevelWin::*reward)());
    void PushEvent(const GamePlayAnalyticEvent& event) const;
    void StopGlow();
    void StopConfetti();
    void ApplyButtons();

    engine::TweenHandle m_Intro;
    engine::TweenHandle m_Sparkle;
    bool m_IntroDone = false;
    bool m_Acted = false;
    bool m_Wired = false;
};

}  // namespace linkfall
