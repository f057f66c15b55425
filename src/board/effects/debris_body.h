#pragma once
// The small moving body of one debris piece. The engine's physics answers hit queries only,
// so the piece moves itself: each frame gravity pulls its velocity down and the velocity
// moves it, in its parent's space. When it is shown it takes its launch velocity, so a
// burst flies apart without the effect pushing the pieces, and it may shrink away over a
// set time, back to its own size each time it is shown.

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace linkfall {

/// Velocity, gravity and spin of one debris piece.
class DebrisBody : public engine::Component {
public:
    engine::Vector3 velocity;        ///< units per second, in the parent's space
    engine::Vector3 launchVelocity;  ///< velocity taken each time the piece is shown
    float gravity = 9.0f;            ///< downward pull, units per second squared
    float spin = 0.0f;               ///< degrees per second about the view axis
    float shrinkTime = 0.0f;         ///< seconds to shrink to nothing once shown; 0: never

    /// Takes the launch velocity and its own size.
    void OnEnable() override;
    /// One step of gravity, then of the velocity, spin and shrink.
    void Update(float deltaTime) override;

private:
    engine::Vector3 m_Size;  // local scale when first shown
    bool m_HasSize = false;
    float m_Age = 0.0f;  // seconds since shown
};

}  // namespace linkfall
