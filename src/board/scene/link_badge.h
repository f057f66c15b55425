#pragma once
// The badge beside a link being drawn: a round chip with the link's length that follows its
// last ball (up and aside, never under the finger), a shoulder icon for each reward the link
// earns, a faint caption over it naming the next reward and the length that earns it ("5"
// and a star), and a short "Star!" or "Rocket!" that pops in the caption's place as a reward
// is reached. On the first levels the same-coloured balls the finger can reach next,
// diagonals included, get a soft dashed ring while the finger rests. It reads the board every
// frame and plays what ShowLinkHint (link_hint.h) says; it changes nothing.

#include <array>

#include "board/scene/link_hint.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace linkfall {

class BallColor;
class BoardLabel;
class GamePlayGroup;

/// Where the badge may stand, in world units: the board's cell size, the centres of its
/// leftmost and rightmost columns, and the highest the chip's centre may go (under the
/// screen's top bar); and which hand plays.
struct BadgeFrame {
    float cell = 1.0f;
    float left = -1e9f;
    float right = 1e9f;
    float top = 1e9f;
    bool leftHanded = false;
};

/// The badge's centre for a link ending on a ball at `ball`: up and to the left of it, away
/// from a right hand (mirrored for a left hand), and to the other side in the outermost
/// column on that side; held under `frame.top`, it moves further aside instead, so it always
/// stays clear of the ball and the finger on it.
engine::Vector3 BadgePosition(engine::Vector3 ball, const BadgeFrame& frame);

/// The link badge (a component on its own node under the ball board).
class LinkBadge : public engine::Component {
public:
    /// Builds the badge under `parent` for `board`.
    static LinkBadge& Create(engine::Node& parent, GamePlayGroup& board);

    /// The last level on which the reachable balls are ringed.
    static constexpr int kReachLevels = 3;
    /// Seconds the finger rests on a ball before they are.
    static constexpr float kReachDelay = 0.25f;

    engine::Node* chip = nullptr;  ///< the round chip, with everything else under it
    BoardLabel* txtLength = nullptr;
    engine::SpriteRenderer* iconStar = nullptr;    ///< right shoulder: the link earns stars
    engine::SpriteRenderer* iconRocket = nullptr;  ///< left shoulder: it fires the rocket
    engine::Node* goal = nullptr;                  ///< caption: the next reward ahead
    BoardLabel* txtGoal = nullptr;                 ///< the length that earns it
    engine::SpriteRenderer* iconGoal = nullptr;
    engine::Node* hint = nullptr;  ///< "Star!" or "Rocket!", in the caption's place
    BoardLabel* txtHint = nullptr;
    BoardLabel* txtHintShadow = nullptr;
    std::array<engine::SpriteRenderer*, 8> reach{};  ///< rings round the reachable balls

    /// What the badge shows now.
    const LinkHintView& Shown() const { return m_View; }
    /// Whether the popped hint is still on screen (it fades a second after it popped).
    bool HintOnScreen() const;
    /// Balls ringed as reachable now.
    int ReachShown() const { return m_ReachCount; }

    /// Follows the board's link (after the frame's tweens, so the balls have settled).
    void LateUpdate(float deltaTime) override;

private:
    void Apply(const LinkHintView& view);
    void ShowGoal();
    void PlaceChip(float deltaTime, bool snap);
    void PlayHint(float deltaTime);
    void PlayReach(float deltaTime);
    void HideReach();
    BadgeFrame Frame() const;

    GamePlayGroup* m_Board = nullptr;
    LinkHintView m_View;
    BadgeFrame m_Frame;
    engine::Vector3 m_ChipAt;
    float m_HintAge = 10.0f;   // seconds since the hint popped
    float m_HintAbove = 0.0f;  // the hint's height over the chip (negative: under it)
    float m_RestTime = 0.0f;
    int m_ReachCount = -1;  // -1: not worked out for this ball yet
    int m_LinkSize = 0;
    const BallColor* m_LastBall = nullptr;  // identity only, never read through
};

}  // namespace linkfall
