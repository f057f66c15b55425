#pragma once
// A flying star, and the flying ball icon that carries a removed ball to its goal counter:
// the picture swells to three times its size, then shrinks to one and a half as it speeds
// to its target. The ball icon also trails a ribbon that thins away on the way.

#include <functional>

#include "board/effects/effect_pool.h"
#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace linkfall {

/// A pooled star or ball icon flight.
class EffectStar : public PooledEffect {
public:
    /// Seconds of the swell, then of the flight; the shrink runs alongside the flight.
    static constexpr float kSwellTime = 0.2f;
    static constexpr float kFlyTime = 1.0f;
    static constexpr float kShrinkTime = 0.8f;
    /// Trail width at the start of a ball icon's flight (world units); it thins to 0.
    static constexpr float kTrailStartWidth = 0.3f;

    engine::SpriteRenderer* iconBall = nullptr;    ///< the picture
    engine::TrailRenderer* trailRender = nullptr;  ///< the ribbon behind it (may be unset)

    /// A star flies from `start` to `end` (world x, y; z 0); when it lands `showDone` runs
    /// once and the instance is released.
    void StartEffect(engine::Vector2 start, engine::Vector2 end, std::function<void()> showDone);
    /// The icon shows `spBall`: tinted `color` at scale 0.46 with the tinted ball skins (0
    /// and 4), white at scale 0.7 with the others.
    EffectStar& InitColor(engine::Color color, const engine::Sprite& spBall);
    /// As StartEffect, with the trail thinning from kTrailStartWidth to 0 over the flight.
    void StartEffectBall(engine::Vector2 start, engine::Vector2 end,
                         std::function<void()> showDone);
    /// Seconds from the start to the landing.
    static constexpr float Duration() { return kSwellTime + kFlyTime; }

private:
    engine::TweenHandle Fly(engine::Vector2 start, engine::Vector2 end,
                            std::function<void()> showDone);
    void OnLanded();

    std::function<void()> m_ShowDone;
};

}  // namespace linkfall
