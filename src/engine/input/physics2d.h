#pragma once
// Point and ray queries against the enabled 2D colliders. Layer masks are bit masks of
// Node::layer (bit n selects layer n); an empty tag matches every collider.
//
// "Topmost" means nearest the viewer: the camera looks along +z, so the smallest world z
// wins; at equal z the collider later in tree order wins, as it is drawn over the other.

#include <string_view>
#include <vector>

#include "engine/base/vector.h"
#include "engine/input/collider2d.h"

namespace engine {

/// Every layer.
inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

/// The mask that selects one layer (0 to 31; others give an empty mask).
constexpr unsigned LayerMaskOf(int layer) {
    return layer >= 0 && layer <= 31 ? 1u << static_cast<unsigned>(layer) : 0u;
}

/// A query's answer: the collider and where the query met it.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< null when nothing was hit
    Vector2 point;                   ///< world point of the hit
    Vector2 normal;                  ///< outward unit normal there (zero for view-axis picks)
    float distance = 0.0f;           ///< from the ray's origin, in world units
    /// Whether anything was hit.
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    /// The topmost collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, unsigned layerMask = kAllLayers,
                                    std::string_view tag = {});
    /// Appends every collider containing the point, topmost first; returns how many.
    static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out,
                               unsigned layerMask = kAllLayers, std::string_view tag = {});

    /// The nearest collider along the ray within `distance` (the direction need not be
    /// unit length; a zero direction finds nothing). Colliders the ray starts in are hit at
    /// distance 0; among those the topmost wins.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                                unsigned layerMask = kAllLayers, std::string_view tag = {});
    /// Appends every hit along the ray, nearest first; returns how many.
    static int RaycastAll(Vector2 origin, Vector2 direction, float distance,
                          std::vector<RaycastHit2D>& out, unsigned layerMask = kAllLayers,
                          std::string_view tag = {});

    /// The topmost collider under a screen point, seen through the main camera along the
    /// view axis: the hit point is the world point under the screen point and the distance
    /// is 0. Nothing without a main camera.
    static RaycastHit2D RaycastFromScreen(Vector2 screenPosition, unsigned layerMask = kAllLayers,
                                          std::string_view tag = {});

    /// Whether `a` is nearer the viewer than `b` under the topmost rule above.
    static bool IsAbove(const Collider2D& a, const Collider2D& b);
};

}  // namespace engine
