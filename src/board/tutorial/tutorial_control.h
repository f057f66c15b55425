#pragma once
// The tutorial over the board: it plays the steps the tutorial's rules
// (board/rules/tutorial_rules.h) say are due. On level 1 a hand slides along a link of row 0
// while a dark overlay sinks the locked rows; the first time the bomb or the rocket is armed
// the board dims with every ball raised above it as a target; on the first draw-line level a
// hand slides from an endpoint to its partner. The board holds the step, so its input follows
// it (GamePlayGroup::TutorialLock); this component only shows it and switches the in-game
// screen's tutorial texts.

#include <vector>

#include "board/ports/tutorial_view.h"
#include "board/rules/tutorial_rules.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace linkfall {

class DrawLine;
class GamePlayGroup;

/// The tutorial control (a component on its own node under the board).
class TutorialControl : public engine::Component, public ITutorialView {
public:
    /// Builds the control and its hand under `root` (the board's node, which stays active on
    /// draw-line levels) and the overlay under `overlayParent` (the ball board, before the link
    /// line so the line lies over the overlay) for `board`.
    static TutorialControl& Create(engine::Node& root, engine::Node& overlayParent,
                                   GamePlayGroup& board);

    /// Seconds the hand takes along its way, then it starts again.
    static constexpr float kHandPeriod = 2.0f;

    engine::Node* panelTutorial = nullptr;  ///< the dark overlay over the board
    engine::Node* handTutorial = nullptr;   ///< the pointing hand

    // ITutorialView.
    void ActiveStepTutorial(int stepTutorial, bool isActive) override;

    /// Follows the board: the first-level guide's lock and hand after every refill, the hand's
    /// slide, and closing what a rebuilt board no longer plays.
    void Update(float deltaTime) override;

    /// The draw-line mode whose endpoints the draw-line guide points at.
    void SetDrawLine(DrawLine* drawLine) { m_DrawLine = drawLine; }

    /// The step shown.
    rules::TutorialStep Step() const;
    /// The cells the hand slides over (first-level guide), empty otherwise.
    const std::vector<rules::Cell>& GuidedPath() const { return m_Path; }

private:
    void Close();
    void ShowFirstLink();
    void ShowDrawLine();
    void ApplyFirstLinkLock();
    bool GridUnchanged() const;
    void PlaceHand(float t);
    void SetScreenTexts(bool panel, bool goals, bool skill, bool twoDot);

    GamePlayGroup* m_Board = nullptr;
    DrawLine* m_DrawLine = nullptr;
    engine::SpriteRenderer* m_Hand = nullptr;
    std::vector<rules::Cell> m_Path;        ///< first-level guide: the link shown
    std::vector<std::vector<int>> m_Kinds;  ///< the grid the lock was last read from
    bool m_Locked = false;                  ///< the first-level guide still locks rows
    float m_Clock = 0.0f;
};

}  // namespace linkfall
