#pragma once
// The lose screen: the goals still open, three extra moves for a rewarded ad once per level
// (when the continue offer has moved here from the in-game screen) and a retry. Its buttons
// act once per showing.

#include <string_view>
#include <vector>

#include "board/scene/color_target.h"
#include "engine/tween/tween.h"
#include "frame/game_types.h"
#include "frame/life_cycle.h"
#include "frame/screen_ui.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace linkfall {

class GoalCounterView;

/// The lose screen (registered in PoolData as ScreenLevelLose).
class ScreenLevelLose : public ScreenUI, public IPoolData {
public:
    // Scene references, wired by BuildScreenLevelLose.
    engine::Button* btnRetry = nullptr;    ///< without the continue offer
    engine::Button* btnRetryV2 = nullptr;  ///< with the continue offer
    engine::Button* btnContinue = nullptr;
    engine::Node* contentContinue = nullptr;
    /// One goal icon per goal kind, in BoardGoals::kGoalKinds order.
    std::vector<ColorTarget> colorTargetContinue;
    /// Their widgets, in the same order.
    std::vector<GoalCounterView*> colorTargetContinueView;
    engine::Label* txtStar = nullptr;
    engine::Node* board = nullptr;
    engine::Node* glowLight = nullptr;
    engine::Label* txtRetryLevel = nullptr;  ///< the level Retry plays, shown without the offer
    engine::TweenHandle tweerGlow;

    /// Moves a granted continue adds.
    static constexpr int kContinueMoves = 3;

    ScreenLevelLose();

    void AddPoolData() override;
    /// Wires the buttons' own actions and the goal icons (once; BuildScreenLevelLose calls it).
    void InitButtons();

    void Show() override;
    void Hide() override;
    /// Switched off at once (another screen took over): its endless glow stops with it.
    void OnDisable() override;
    /// The goal icons take the in-game screen's remaining counts.
    void InitDataLose();
    /// The icon of a goal kind (the first one for a kind without one).
    ColorTarget& GetBallColorContinue(PlayerType colorName);
    /// The continue offer shows on this screen: not used up in this level, and moved here.
    bool isShowContinue() const;
    /// The intro has played and no button has acted yet.
    bool IsReady() const { return m_IntroDone && !m_Acted; }
    /// The continue panel is up and its button can be pressed.
    bool IsContinueOffered() const;

private:
    void OnIntroDone(bool showContinue);
    bool TakePress();
    void OnRetry();
    void OnContinueReward();
    void StopGlow();

    engine::TweenHandle m_Intro;
    bool m_IntroDone = false;
    bool m_Acted = false;
    bool m_Wired = false;
};

}  // namespace linkfall
