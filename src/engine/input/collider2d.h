#pragma once
// Shapes in the world plane that hit queries and pointer events find. A collider follows
// its node: the offset is in the node's local space, the shape turns with the node's z
// rotation (summed up the chain) and grows with its lossy scale. Enabled colliders on
// active nodes register themselves; Physics2D queries walk that list.

#include <span>
#include <string_view>

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 min;  ///< lower-left corner; never above or right of max
    Vector2 max;  ///< upper-right corner

    /// Middle and size of the box.
    Vector2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vector2 Size() const { return max - min; }
    /// Whether the point lies inside or on the edge.
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    /// Whether `other` lies wholly inside (edges may touch).
    bool Contains(const Bounds2D& other) const {
        return Contains(other.min) && Contains(other.max);
    }
    /// Whether the two boxes share any point.
    bool Intersects(const Bounds2D& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y;
    }
};

/// Where a ray met a collider's outline.
struct RayHit2D {
    Vector2 point;          ///< where the ray crossed the outline (its origin when inside)
    Vector2 normal;         ///< unit outward normal of the outline at the point
    float distance = 0.0f;  ///< along the ray from its origin, in world units
};

class Collider2D : public Component {
public:
    /// Centre of the shape in the node's local space.
    Vector2 offset;

    /// World centre of the shape.
    Vector2 WorldCenter() const;
    /// World z of the node; pointer picks prefer the smallest z (nearest the viewer).
    float WorldZ() const;
    /// The smallest world box around the shape.
    virtual Bounds2D Bounds() const = 0;
    /// Whether the world point lies inside the shape or on its outline.
    virtual bool OverlapPoint(Vector2 point) const = 0;
    /// First crossing of the ray (unit `direction`) within `maxDistance`; a ray that starts
    /// inside the shape hits at its origin with distance 0 and the normal against the ray.
    virtual bool Raycast(Vector2 origin, Vector2 direction, float maxDistance,
                         RayHit2D& hit) const = 0;

    /// Whether the node's layer is in the mask (bit n for layer n).
    bool InLayerMask(unsigned layerMask) const;
    /// Whether the node carries exactly this tag.
    bool CompareTag(std::string_view tag) const;

    /// Every enabled collider on an active node, in the order they were enabled.
    static std::span<Collider2D* const> All();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Rotation in degrees of the node as seen from the world (z turns summed up the chain).
    float WorldRotation() const;
    /// The node's lossy scale, without signs.
    Vector2 WorldScale() const;
};

/// A disc.
class CircleCollider2D final : public Collider2D {
public:
    /// In local units; the world radius uses the larger of the x and y lossy scales.
    float radius = 0.5f;

    /// The radius in world units.
    float WorldRadius() const;
    Bounds2D Bounds() const override;
    bool OverlapPoint(Vector2 point) const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance,
                 RayHit2D& hit) const override;
};

/// A rectangle that turns with its node.
class BoxCollider2D final : public Collider2D {
public:
    /// Width and height in local units.
    Vector2 size{1.0f, 1.0f};

    /// Half width and half height in world units (scale applied).
    Vector2 WorldHalfExtents() const;
    /// The four world corners, counter-clockwise from the bottom left of the unturned box.
    void WorldCorners(Vector2 (&corners)[4]) const;
    Bounds2D Bounds() const override;
    bool OverlapPoint(Vector2 point) const override;
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance,
                 RayHit2D& hit) const override;
};

}  // namespace engine
