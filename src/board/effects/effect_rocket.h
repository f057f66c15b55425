#pragma once
// The four-way rocket: it pops up at a cell, and its four parts shoot off up, right, down
// and left along the row and column. The rocket's removal runs 0.5 s after the start,
// whatever the parts are doing; the instance goes back to its pool when they have flown.

#include <functional>

#include "board/effects/effect_pool.h"
#include "engine/base/vector.h"

namespace engine {
class Node;
}

namespace linkfall {

/// A pooled four-way rocket.
class EffectRocket : public PooledEffect {
public:
    /// Seconds from the start to the removal.
    static constexpr float kRemovalTime = 0.5f;
    /// Seconds from the start to the parts' take-off.
    static constexpr float kLaunchTime = 0.3f;
    /// Seconds the rocket pops up from nothing.
    static constexpr float kPopTime = 0.2f;

    engine::Node* rocketTop = nullptr;     ///< flies up
    engine::Node* rocketRight = nullptr;   ///< flies right
    engine::Node* rocketBottom = nullptr;  ///< flies down
    engine::Node* rocketLeft = nullptr;    ///< flies left
    engine::Vector3 startTop;              ///< local start of rocketTop
    engine::Vector3 startRight;            ///< local start of rocketRight
    engine::Vector3 startBottom;           ///< local start of rocketBottom
    engine::Vector3 startLeft;             ///< local start of rocketLeft
    /// How far each part flies (local units): far enough to leave the widest board from
    /// any cell.
    float flightDistance = 10.0f;
    /// Speed of the parts (local units per second); fast enough that they cross the board
    /// about when the removal happens.
    float flightSpeed = 25.0f;

    /// Starts at `start` (world point); `isRun` runs once, kRemovalTime after the start.
    void StartEffect(engine::Vector3 start, std::function<void()> isRun);
    /// Seconds from the start until the instance is released (with its parts in place).
    float Lifetime() const;

private:
    void OnRemoval();

    std::function<void()> m_IsRun;
};

}  // namespace linkfall
