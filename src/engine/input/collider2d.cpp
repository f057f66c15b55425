/*
 * Works out the world shape of circle and box colliders from the node chain and answers bounds,
 * containment and ray questions about it. Nothing is cached: each query rebuilds centre, turn and
 * scale from the transforms, so a moved node counts at the next call, and every call pays for the
 * walk up the parents. Enabled colliders sit in one shared list, filled and emptied by the enable
 * and disable hooks and exposed through All. The ray tests expect a unit direction, because the
 * distance they report is the ray parameter itself.
 */
#include "engine/input/collider2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/scene/node.h"

namespace engine {
namespace {

// Built on first use. The pointers are not owned, so a collider has to leave through OnDisable
// before it dies; 256 is only the starting capacity.
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> colliders = [] {
        std::vector<Collider2D*> v;
        v.reserve(256);
        return v;
    }();
    return colliders;
}

// Counter-clockwise with y up: (1, 0) turned by 90 degrees gives (0, 1). The early return keeps
// unturned shapes exact and skips the trigonometry.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// A point of the node's local space in world space: the same chain Node::Position walks,
// starting one level lower.
Vector2 TransformPoint(const Node& node, Vector2 local) {
    Vector3 p{local.x, local.y, 0.0f};
    for (const Node* up = &node; up != nullptr; up = up->Parent()) {
        // Scale, then turn, then shift, at each level; another order would give another point.
        // With scale 2, a turn of 90 and position (5, 0), the local point (1, 0) becomes (2, 0),
        // then (0, 2), then (5, 2).
        Vector3 scaled{p.x * up->localScale.x, p.y * up->localScale.y, 0.0f};
        Vector2 turned = Rotate({scaled.x, scaled.y}, up->localRotation.z);
        p = {turned.x + up->localPosition.x, turned.y + up->localPosition.y, 0.0f};
    }
    return {p.x, p.y};
}

}  // namespace

Vector2 Collider2D::WorldCenter() const {
    return TransformPoint(GetNode(), offset);
}

float Collider2D::WorldZ() const {
    return GetNode().Position().z;
}

// The sum is not wrapped to one turn, which sine and cosine do not mind: 350 and 20 give 370, the
// same direction as 10.
float Collider2D::WorldRotation() const {
    float degrees = 0.0f;
    for (const Node* up = &GetNode(); up != nullptr; up = up->Parent()) {
        degrees += up->localRotation.z;
    }
    return degrees;
}

Vector2 Collider2D::WorldScale() const {
    Vector3 lossy = GetNode().LossyScale();
    return {std::fabs(lossy.x), std::fabs(lossy.y)};
}

bool Collider2D::InLayerMask(unsigned layerMask) const {
    int layer = GetNode().layer;
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // match no mask.
    if (layer < 0 || layer > 31) return false;
    return (layerMask & (1u << static_cast<unsigned>(layer))) != 0;
}

bool Collider2D::CompareTag(std::string_view tag) const {
    return GetNode().tag == tag;
}

// A view of the live list: enabling or disabling a collider during a walk can move its elements or
// storage.
std::span<Collider2D* const> Collider2D::All() {
    return Registry();
}

void Collider2D::OnEnable() {
    Registry().push_back(this);
}

void Collider2D::OnDisable() {
    // Keeps the order of the remaining colliders, which All promises.
    std::erase(Registry(), this);
}

// ---- circle ----

float CircleCollider2D::WorldRadius() const {
    // Uneven scale never makes an ellipse: radius 0.5 under scale (2, 3) gives 1.5 in every
    // direction.
    Vector2 scale = WorldScale();
    return std::fabs(radius) * std::max(scale.x, scale.y);
}

Bounds2D CircleCollider2D::Bounds() const {
    Vector2 c = WorldCenter();
    float r = WorldRadius();
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    Vector2 d = point - WorldCenter();
    float r = WorldRadius();
    return Dot(d, d) <= r * r;
}

// Puts the ray into the circle equation, giving t*t + 2*b*t + cc = 0, which holds only for a unit
// direction. From (-3, 0) along (1, 0) to a unit circle at the origin: cc = 8, b = -3, disc = 1,
// so t = 2 and the normal is (-1, 0).
bool CircleCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance,
                               RayHit2D& hit) const {
    Vector2 c = WorldCenter();
    float r = WorldRadius();
    Vector2 m = origin - c;
    float cc = Dot(m, m) - r * r;
    if (cc <= 0.0f) {
        hit = {origin, direction * -1.0f, 0.0f};
        return true;
    }
    float b = Dot(m, direction);
    if (b > 0.0f) return false;  // outside and pointing away
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // The smaller root is the near crossing. A ray that just touches has disc 0 and still hits.
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    Vector2 point = origin + direction * t;
    Vector2 n = point - c;
    float len = n.Length();
    // With a zero radius the hit point can be the centre itself, which has no outward direction to
    // normalise.
    hit = {point, len > 0.0f ? n * (1.0f / len) : direction * -1.0f, t};
    return true;
}

// ---- box ----

Vector2 BoxCollider2D::WorldHalfExtents() const {
    Vector2 scale = WorldScale();
    return {std::fabs(size.x) * 0.5f * scale.x, std::fabs(size.y) * 0.5f * scale.y};
}

void BoxCollider2D::WorldCorners(Vector2 (&corners)[4]) const {
    Vector2 c = WorldCenter();
    Vector2 h = WorldHalfExtents();
    float angle = WorldRotation();
    const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) corners[i] = c + Rotate(local[i], angle);
}

Bounds2D BoxCollider2D::Bounds() const {
    Vector2 corners[4];
    WorldCorners(corners);
    // Starts from a real corner; a box starting at zero would wrongly take in the world origin.
    Bounds2D b{corners[0], corners[0]};
    for (const Vector2& p : corners) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    // Turning the point back by the box's angle leaves a plain comparison against the half
    // extents.
    Vector2 local = Rotate(point - WorldCenter(), -WorldRotation());
    Vector2 h = WorldHalfExtents();
    return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y;
}

bool BoxCollider2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance,
                            RayHit2D& hit) const {
    const float angle = WorldRotation();
    const Vector2 c = WorldCenter();
    const Vector2 h = WorldHalfExtents();
    // Only turned and shifted, never scaled, so distances in the box's frame are still world
    // distances.
    const Vector2 o = Rotate(origin - c, -angle);
    const Vector2 d = Rotate(direction, -angle);
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y) {
        hit = {origin, direction * -1.0f, 0.0f};
        return true;
    }

    // Slabs: the ray is inside the box between the latest entry and the earliest exit.
    float tEnter = 0.0f;
    float tExit = maxDistance;
    Vector2 enterNormal{};
    const float origins[2] = {o.x, o.y};
    const float dirs[2] = {d.x, d.y};
    const float halves[2] = {h.x, h.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this pair of sides never crosses them, so it misses or the axis sets
        // no limit; this also avoids dividing by almost zero.
        if (std::fabs(dirs[axis]) < 1e-12f) {
            if (std::fabs(origins[axis]) > halves[axis]) return false;
            continue;
        }
        float inv = 1.0f / dirs[axis];
        float t1 = (-halves[axis] - origins[axis]) * inv;
        float t2 = (halves[axis] - origins[axis]) * inv;
        float sign = -1.0f;  // entering through the low side faces down the axis
        // A ray running down the axis meets the high side first, so the crossings swap and the
        // normal points up the axis.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterNormal = axis == 0 ? Vector2{sign, 0.0f} : Vector2{0.0f, sign};
        }
        tExit = std::min(tExit, t2);
        // Also rejects boxes beyond maxDistance, where tExit started, and boxes behind the origin,
        // whose exit is negative.
        if (tEnter > tExit) return false;
    }
    // Only the normal needs turning back to world space; the point comes straight from the world
    // ray.
    hit = {origin + direction * tEnter, Rotate(enterNormal, angle), tEnter};
    return true;
}

}  // namespace engine
