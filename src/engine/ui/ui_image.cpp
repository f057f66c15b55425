/*
 * Draws an image as one fan of triangles. Render fits the sprite into the rect with DrawRect, asks
 * FillPolygon for the outline of the filled part, gives each point texture coordinates by its
 * place in the fitted rect, and hands the result to the draw list. A partial fill therefore crops
 * the picture rather than squeezing it. The shape is worked out in the rect's own units with y up,
 * and goes to the screen point by point at the end.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Degrees counter-clockwise from the positive x axis, y up. A value that is not listed starts at
// the bottom.
float RadialStart(int origin) {
    switch (origin) {
        case FillOrigin::RadialRight:
            return 0.0f;
        case FillOrigin::RadialTop:
            return 90.0f;
        case FillOrigin::RadialLeft:
            return 180.0f;
        default:
            return -90.0f;
    }
}

// Where the ray from the centre at `degrees` leaves a box of half size h.
Vector2 EdgePoint(Vector2 centre, Vector2 h, float degrees) {
    float cs = std::cos(degrees * kDegToRad);
    float sn = std::sin(degrees * kDegToRad);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The nearer wall wins. A ray nearly parallel to an axis does not reach the walls across the
    // other one, so that distance is infinite. With h = (50, 20) at 0 degrees, tx is 50 and ty
    // infinite, which gives the middle of the right side.
    float tx = std::fabs(cs) > 1e-6f ? h.x / std::fabs(cs) : kInf;
    float ty = std::fabs(sn) > 1e-6f ? h.y / std::fabs(sn) : kInf;
    float t = std::min(tx, ty);
    return {centre.x + cs * t, centre.y + sn * t};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    float w = std::fmod(degrees, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
}

}  // namespace

TextureId SpriteTexCoords(const Sprite& sprite, Vector2& uvMin, Vector2& uvMax) {
    uvMin = {0.0f, 0.0f};
    uvMax = {1.0f, 1.0f};
    // Both early returns leave the full 0 to 1 range in place, so the coordinates are set even
    // when the texture is 0.
    if (!sprite.IsValid()) return 0;
    const TextureSize size = TextureRegistry::Size(sprite.texture);
    if (size.width <= 0 || size.height <= 0) return 0;
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    uvMin = {static_cast<float>(sprite.x) / w, static_cast<float>(sprite.y) / h};
    uvMax = {static_cast<float>(sprite.x + sprite.width) / w,
             static_cast<float>(sprite.y + sprite.height) / h};
    return sprite.texture;
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::DrawRect(const UiRect& rect) const {
    if (!preserveAspect || !sprite.IsValid() || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    float spriteAspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    float rectAspect = rect.width / rect.height;
    UiRect r = rect;
    // The sprite is wider in shape than the rect, so width is the limit: a 200x100 sprite in a
    // 100x100 rect becomes 100x50, moved up by 25.
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y = rect.y + (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x = rect.x + (rect.width - r.width) * 0.5f;
    }
    return r;
}

int Image::FillPolygon(const UiRect& r, std::array<Vector2, kMaxFillPoints>& points) const {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // The negated test also turns away NaN, which a plain `fill <= 0` would let through.
    if (!(fill > 0.0f) || r.width <= 0.0f || r.height <= 0.0f) return 0;

    // A full pie takes this path too, since its two cut points would fall together and the rect's
    // corners already describe it.
    if (fillMethod != FillMethod::Radial360 || fill >= 1.0f) {
        UiRect f = r;
        if (fillMethod == FillMethod::Horizontal) {
            f.width = r.width * fill;
            if (fillOrigin == FillOrigin::Right) f.x = r.XMax() - f.width;
        } else if (fillMethod == FillMethod::Vertical) {
            f.height = r.height * fill;
            if (fillOrigin == FillOrigin::Top) f.y = r.YMax() - f.height;
        }
        points[0] = {f.x, f.y};
        points[1] = {f.XMax(), f.y};
        points[2] = {f.XMax(), f.YMax()};
        points[3] = {f.x, f.YMax()};
        return 4;
    }

    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const Vector2 h{r.width * 0.5f, r.height * 0.5f};
    const float start = RadialStart(fillOrigin);
    const float sign = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * 360.0f;

    // Rect corners strictly inside the sweep, in sweep order.
    const Vector2 corners[4] = {{h.x, h.y}, {-h.x, h.y}, {-h.x, -h.y}, {h.x, -h.y}};
    // Example for a square: from the top (90), clockwise, fill 0.25, the sweep is 90. The
    // top-right corner at 45 lies 45 along and is kept; the top-left at 135 wraps to 315 and is
    // not. The points are the centre, top middle, top-right corner and right middle.
    std::array<std::pair<float, Vector2>, 4> inside{};
    int insideCount = 0;
    for (const Vector2& corner : corners) {
        float angle = std::atan2(corner.y, corner.x) / kDegToRad;
        float along = Wrap360(sign * (angle - start));
        // A corner exactly on either end of the sweep is already given by EdgePoint and would
        // appear twice.
        if (along > 0.0f && along < sweep) inside[insideCount++] = {along, centre + corner};
    }
    // Insertion sort: at most four entries.
    for (int i = 1; i < insideCount; ++i) {
        // The corners are listed counter-clockwise from the top right; another origin or a
        // clockwise sweep meets them in a different order, and unsorted points would make the fan
        // overlap itself.
        for (int j = i; j > 0 && inside[j].first < inside[j - 1].first; --j) {
            std::swap(inside[j], inside[j - 1]);
        }
    }

    int n = 0;
    points[n++] = centre;
    points[n++] = EdgePoint(centre, h, start);
    for (int i = 0; i < insideCount; ++i) points[n++] = inside[i].second;
    points[n++] = EdgePoint(centre, h, start + sign * sweep);
    return n;
}

namespace {

// `toScreen` without its turn: the same scale along each axis (a mirror kept), the centre of
// `rect` landing where it did.
Affine2D Upright(const Affine2D& toScreen, const UiRect& rect) {
    const Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    // A negative determinant means the transform mirrors. The axis lengths below lose that sign,
    // so it is put back on the y scale.
    const float mirror = toScreen.a * toScreen.d - toScreen.b * toScreen.c < 0.0f ? -1.0f : 1.0f;
    const Affine2D scale = Affine2D::Scale({toScreen.ApplyVector({1.0f, 0.0f}).Length(),
                                            toScreen.ApplyVector({0.0f, 1.0f}).Length() * mirror});
    return Affine2D::Translate(toScreen.Apply(centre)) * scale *
           Affine2D::Translate({-centre.x, -centre.y});
}

}  // namespace

void Image::Render(DrawList& list, const UiDrawArgs& args) {
    Color colour = DrawColor(args.alpha);
    if (!(colour.a > 0.0f)) return;
    const UiRect r = DrawRect(args.frame.rect);
    std::array<Vector2, kMaxFillPoints> points;
    const int count = FillPolygon(r, points);
    if (count < 3) return;

    Vector2 uvMin;
    Vector2 uvMax;
    const TextureId texture = SpriteTexCoords(sprite, uvMin, uvMax);

    const Affine2D toScreen =
        drawnUpright ? Upright(args.frame.localToScreen, r) : args.frame.localToScreen;
    std::array<Vertex, kMaxFillPoints> vertices;
    for (int i = 0; i < count; ++i) {
        Vector2 p = points[static_cast<std::size_t>(i)];
        // The division is sound because FillPolygon gives 0 points for a rect without area, and
        // Render has returned by then.
        float fx = (p.x - r.x) / r.width;
        float fy = (p.y - r.y) / r.height;  // 0 at the bottom, where the texture ends
        Vertex& v = vertices[static_cast<std::size_t>(i)];
        v.position = toScreen.Apply(p);
        v.uv = {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y - (uvMax.y - uvMin.y) * fy};
        v.color = colour;
    }
    std::array<std::uint32_t, 3 * (kMaxFillPoints - 2)> indices;
    std::size_t indexCount = 0;
    // Each triangle joins point 0 to two neighbours on the outline: four points give 0 1 2 and 0 2
    // 3. The pie relies on its centre being point 0.
    for (int i = 1; i + 1 < count; ++i) {
        indices[indexCount++] = 0;
        indices[indexCount++] = static_cast<std::uint32_t>(i);
        indices[indexCount++] = static_cast<std::uint32_t>(i + 1);
    }
    list.AddTriangles(args.layer, args.order, texture,
                      std::span<const Vertex>(vertices.data(), static_cast<std::size_t>(count)),
                      std::span<const std::uint32_t>(indices.data(), indexCount));
}

}  // namespace engine
