/*
 * Answers point and ray queries by testing each registered collider in turn, so the cost grows
 * with their number. A collider first passes the filters on activity, layer and tag, then its own
 * shape test. Single queries keep the best candidate as they go, while the collecting ones append
 * and then sort. A screen pick is turned into a point query through the main camera.
 */
#include "engine/input/physics2d.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/ui_tree_order.h"

namespace engine {
namespace {

bool Passes(const Collider2D& collider, unsigned layerMask, std::string_view tag) {
    if (!collider.IsActiveAndEnabled() || !collider.InLayerMask(layerMask)) return false;
    return tag.empty() || collider.CompareTag(tag);
}

// Unit direction, or false for a zero vector.
bool Normalise(Vector2 direction, Vector2& unit) {
    float length = direction.Length();
    // Written as a negation so that a NaN length is refused too. Otherwise (3, 4) has length 5 and
    // becomes (0.6, 0.8), which keeps the colliders' distances in world units.
    if (!(length > 0.0f)) return false;
    unit = direction * (1.0f / length);
    return true;
}

}  // namespace

bool Physics2D::IsAbove(const Collider2D& a, const Collider2D& b) {
    float za = a.WorldZ();
    float zb = b.WorldZ();
    // Depths are compared exactly; only truly equal ones fall through to tree order.
    if (za != zb) return za < zb;
    return TreeOrder::IsAfter(a.GetNode(), b.GetNode());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, unsigned layerMask, std::string_view tag) {
    Collider2D* best = nullptr;
    for (Collider2D* collider : Collider2D::All()) {
        if (!Passes(*collider, layerMask, tag) || !collider->OverlapPoint(point)) continue;
        // Replaced only by a collider strictly above it, so the result does not depend on the
        // order of enabling when depths differ.
        if (best == nullptr || IsAbove(*collider, *best)) best = collider;
    }
    return best;
}

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out, unsigned layerMask,
                               std::string_view tag) {
    // The caller's list is not cleared. If it holds two entries and three colliders match, those
    // two stay first, only the new three are sorted, and the result is 3.
    std::size_t first = out.size();
    for (Collider2D* collider : Collider2D::All()) {
        if (Passes(*collider, layerMask, tag) && collider->OverlapPoint(point)) {
            out.push_back(collider);
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return IsAbove(*a, *b); });
    return static_cast<int>(out.size() - first);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                unsigned layerMask, std::string_view tag) {
    RaycastHit2D best;
    Vector2 unit;
    // A negative distance finds nothing, but zero is valid and still finds the colliders the ray
    // starts in.
    if (!Normalise(direction, unit) || distance < 0.0f) return best;
    for (Collider2D* collider : Collider2D::All()) {
        if (!Passes(*collider, layerMask, tag)) continue;
        RayHit2D hit;
        if (!collider->Raycast(origin, unit, distance, hit)) continue;
        // Nearest wins. Ties are common at distance 0, where every collider around the origin
        // reports the same value, and the topmost rule settles them.
        bool better = best.collider == nullptr || hit.distance < best.distance ||
                      (hit.distance == best.distance && IsAbove(*collider, *best.collider));
        if (better) best = {collider, hit.point, hit.normal, hit.distance};
    }
    return best;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                          std::vector<RaycastHit2D>& out, unsigned layerMask,
                          std::string_view tag) {
    Vector2 unit;
    if (!Normalise(direction, unit) || distance < 0.0f) return 0;
    // As in OverlapPointAll, earlier entries stay untouched and uncounted.
    std::size_t first = out.size();
    for (Collider2D* collider : Collider2D::All()) {
        if (!Passes(*collider, layerMask, tag)) continue;
        RayHit2D hit;
        if (collider->Raycast(origin, unit, distance, hit)) {
            out.push_back({collider, hit.point, hit.normal, hit.distance});
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) {
                  // Comparing distances before depth gives the same order Raycast uses to choose
                  // its single hit.
                  if (a.distance != b.distance) return a.distance < b.distance;
                  return IsAbove(*a.collider, *b.collider);
              });
    return static_cast<int>(out.size() - first);
}

RaycastHit2D Physics2D::RaycastFromScreen(Vector2 screenPosition, unsigned layerMask,
                                          std::string_view tag) {
    RaycastHit2D result;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return result;
    Vector3 world = camera->ScreenToWorldPoint(screenPosition, Screen::Size());
    // World z is dropped: containment is tested in the plane, and depth only ranks the colliders
    // found.
    Vector2 point{world.x, world.y};
    if (Collider2D* collider = OverlapPoint(point, layerMask, tag)) {
        result = {collider, point, {0.0f, 0.0f}, 0.0f};
    }
    return result;
}

}  // namespace engine
