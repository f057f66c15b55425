/*
 * Flies a pooled picture from one world point to another and reports the landing. Both start
 * methods go through Fly, which resets the node and builds the sequence; the ball version then
 * joins a thinning trail to it. For a ball icon, InitColor sets the look separately, on the icon's
 * node, while Fly animates the root. OnLanded ends the flight by running the callback and then
 * releasing the instance.
 */
#include "board/effects/effect_star.h"

#include <utility>

#include "board/effects/effect_placement.h"
#include "board/scene/ball_art.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "frame/base_behaviour.h"
#include "frame/motion.h"
#include "frame/player_data.h"

namespace linkfall {

engine::TweenHandle EffectStar::Fly(engine::Vector2 start, engine::Vector2 end,
                                    std::function<void()> showDone) {
    m_ShowDone = std::move(showDone);
    engine::Node& node = GetNode();
    engine::TweenManager::KillByTarget(node);
    PlaceAt(node, {start.x, start.y, 0.0f});
    node.localScale = engine::Vector3::One();
    node.SetActive(true);
    // Without the wind-up the star swells and flies straight; it lands at the same time.
    const engine::Ease ease = Motion::Curve(engine::Ease::InBack);
    // Join starts alongside the flight, not after it: the swell runs from 0 to 0.2 s, the flight
    // from 0.2 to 1.2 s and the shrink from 0.2 to 1.0 s. The end point is converted once, here,
    // so a parent that moves during the flight carries the landing point with it.
    return engine::TweenManager::Sequence()
        .Append(engine::TweenScale(node, 3.0f, kSwellTime).SetEase(ease))
        .Append(engine::TweenLocalMove(node, LocalPointIn(node.Parent(), {end.x, end.y, 0.0f}),
                                       kFlyTime)
                    .SetEase(ease))
        .Join(engine::TweenScale(node, 1.5f, kShrinkTime).SetEase(engine::Ease::InExpo))
        .SetTarget(node)
        .OnComplete([this] { OnLanded(); });
}

void EffectStar::StartEffect(engine::Vector2 start, engine::Vector2 end,
                             std::function<void()> showDone) {
    Fly(start, end, std::move(showDone));
}

EffectStar& EffectStar::InitColor(engine::Color color, const engine::Sprite& spBall) {
    if (iconBall == nullptr) return *this;
    iconBall->sprite = spBall;
    const bool tinted = BallArt::IsTintedSkin(_BaseBehaviour::Player().indexSkinSelect);
    // White leaves the sprite's own colours unchanged.
    iconBall->color = tinted ? color : engine::Color::White();
    const float scale = tinted ? 0.46f : 0.7f;
    // This scale multiplies with the root's animated one: at the peak of the swell a tinted icon
    // reaches 3 x 0.46 = 1.38.
    iconBall->GetNode().localScale = {scale, scale, scale};
    return *this;
}

void EffectStar::StartEffectBall(engine::Vector2 start, engine::Vector2 end,
                                 std::function<void()> showDone) {
    engine::TweenHandle sequence = Fly(start, end, std::move(showDone));
    if (trailRender == nullptr) return;
    engine::TrailRenderer* trail = trailRender;
    // The previous flight of a reused instance left the width at 0.
    trail->startWidth = kTrailStartWidth;
    sequence.Join(engine::TweenManager::To([trail] { return trail->startWidth; },
                                           [trail](float width) { trail->startWidth = width; },
                                           0.0f, kFlyTime)
                      .SetTarget(*trail));
}

void EffectStar::OnLanded() {
    std::function<void()> showDone = std::move(m_ShowDone);
    m_ShowDone = nullptr;
    // The callback runs before the release, so a flight it starts from the pool cannot be given
    // this same instance.
    if (showDone) showDone();
    ReleaseSelf();
}

}  // namespace linkfall
