/*
 * Flies one debris piece; showing it resets speed, scale and age, while position and rotation go
 * back in EffectBall::ResetPieces.
 */
#include "board/effects/debris_body.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace linkfall {

void DebrisBody::OnEnable() {
    velocity = launchVelocity;
    engine::Node& node = GetNode();
    // Read once: after a shrink localScale may be zero, and taking that as the size would keep the
    // piece invisible.
    if (!m_HasSize) {
        m_Size = node.localScale;
        m_HasSize = true;
    }
    node.localScale = m_Size;
    m_Age = 0.0f;
}

void DebrisBody::Update(float deltaTime) {
    velocity.y -= gravity * deltaTime;
    engine::Node& node = GetNode();
    node.localPosition = node.localPosition + velocity * deltaTime;
    node.localRotation.z += spin * deltaTime;
    if (shrinkTime > 0.0f) {
        m_Age += deltaTime;
        const float left = std::max(0.0f, 1.0f - m_Age / shrinkTime);
        node.localScale = m_Size * left;
    }
}

}  // namespace linkfall
