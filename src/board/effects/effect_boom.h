#pragma once
// The bomb booster's flight: the bomb grows out of its button and flies to the target ball
// in 0.7 s, then gives its instance back and runs the bomb's removal.

#include <functional>

#include "board/effects/effect_pool.h"
#include "engine/base/vector.h"

namespace linkfall {

/// A pooled bomb flight.
class EffectBoom : public PooledEffect {
public:
    /// Seconds the bomb grows from half size, then seconds it flies.
    static constexpr float kGrowTime = 0.2f;
    static constexpr float kFlyTime = 0.5f;

    /// Flies from `start` to `end` (world points); when it lands the instance is released
    /// and then `isRun` runs, once.
    void StartEffect(engine::Vector3 start, engine::Vector3 end, std::function<void()> isRun);

private:
    void OnLanded();

    std::function<void()> m_IsRun;
};

}  // namespace linkfall
