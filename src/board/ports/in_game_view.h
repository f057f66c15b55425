#pragma once
// What the board asks of the in-game screen. The board keeps the goal counters, the moves
// and the stars itself (BoardGoals, GamePlayGroup); the screen only shows them. Without a
// screen the board still plays: the intro ends at once, the counters still count and the
// win test still holds, and running out of moves ends the level lost, since no continue
// can be offered.

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/vector.h"
#include "frame/game_types.h"

namespace linkfall {

class BallColor;
class BoardGoals;

/// Where a flying star lands.
enum class StarTarget {
    Left,   ///< the star icon of the top bar
    Right,  ///< the star icon of the right-hand variant (abStarRight)
    Gift,   ///< the gift-progress button (abProgressReward)
};

/// A horizontal band of the screen in pixels from its top edge: [top, bottom).
struct ScreenBand {
    float top = 0.0f;
    float bottom = 0.0f;
    bool IsEmpty() const { return !(bottom > top); }
};

/// The in-game screen as the board drives it.
class IInGameView {
public:
    virtual ~IInGameView() = default;

    /// The counters of `goals` are set up (shown exactly when isShown); bind their views,
    /// show or hide them and show `moves`.
    virtual void InitGoal(BoardGoals& goals, int moves) = 0;
    /// Plays the goal intro, then calls `showDone` once (play begins).
    virtual void ShowGoal(std::function<void()> showDone) = 0;
    /// Tweens the selection bar to the link's length over `speed` seconds.
    virtual void UpdateProgressSelect(const std::vector<BallColor*>& listBall, float speed) = 0;
    /// Refreshes the booster buttons and their container.
    virtual void InitSkill() = 0;
    /// Every counter re-reads its icon and colour for the current ball skin.
    virtual void SetSkin() = 0;
    /// Shows the moves left.
    virtual void SetMove(int move) = 0;
    /// Refreshes the gift-progress button.
    virtual void LoadDataProgressReward() = 0;
    /// Out of moves: offers the continue panel, or ends the level (GamePlayGroup::ShowGameLose).
    virtual void ShowPanelcontinue() = 0;
    /// Both star labels show `stars`.
    virtual void SetStarText(int stars) = 0;
    /// Hides the booster group and the skip-level button (level start).
    virtual void HideSkillArea() = 0;
    /// Whether the gift button can be pressed (then no star flies to it).
    virtual bool IsGiftInteractable() const = 0;
    /// World point a flying star aims at.
    virtual engine::Vector3 StarTargetPosition(StarTarget target) const = 0;
    /// World point of the top-bar counter of a goal kind (flying ball icons aim at it).
    virtual engine::Vector3 GoalTargetPosition(PlayerType kind) const = 0;
    /// The part of the screen no bar covers, where every ball must be; empty when unknown.
    virtual ScreenBand BoardBand() const { return {}; }
    /// World point of the first booster button, where the bomb takes off; none when the
    /// screen shows no booster buttons.
    virtual std::optional<engine::Vector3> BoomStartPosition() const { return std::nullopt; }
    /// Shows or hides the tutorial panel and its texts: the goal texts, the booster hint and
    /// the draw-line hint.
    virtual void ActiveTutorial(bool isActivePanel, bool isActivetxt, bool isActivetxtSkill,
                                bool isActivetxtTwoDot) {
        (void)isActivePanel, (void)isActivetxt, (void)isActivetxtSkill, (void)isActivetxtTwoDot;
    }
};

}  // namespace linkfall
