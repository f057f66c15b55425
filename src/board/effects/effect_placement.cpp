/*
 * Converts a world point to a parent's local space by recursing to the top of the chain, then
 * undoing each ancestor's translation, z rotation and scale on the way back down. PlaceAt stores
 * the result straight in the node.
 */
#include "board/effects/effect_placement.h"

#include <cmath>
#include <numbers>

#include "engine/scene/node.h"

namespace linkfall {

engine::Vector3 LocalPointIn(const engine::Node* parent, engine::Vector3 world) {
    if (parent == nullptr) return world;
    // The point in the grandparent's space first, then this parent's transform undone.
    const engine::Vector3 above = LocalPointIn(parent->Parent(), world);
    engine::Vector3 v = above - parent->localPosition;
    if (const float degrees = parent->localRotation.z; degrees != 0.0f) {
        // The angle is negated to undo the turn: under a parent turned 90 degrees, (0, 1) becomes
        // (1, 0).
        const float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        v = {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    }
    // A zero scale flattens its axis, so 0 is returned instead of dividing by zero.
    auto unscale = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    const engine::Vector3 scale = parent->localScale;
    return {unscale(v.x, scale.x), unscale(v.y, scale.y), unscale(v.z, scale.z)};
}

void PlaceAt(engine::Node& node, engine::Vector3 world) {
    node.localPosition = LocalPointIn(node.Parent(), world);
}

}  // namespace linkfall
