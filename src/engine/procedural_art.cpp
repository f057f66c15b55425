/*
 * Draws antialiased shapes into a bitmap on the CPU. A drawing method turns its shape into a
 * bounding box, a signed distance in pixels (negative inside) and a colour per point, and Paint
 * rasterises these into m_Target under the current m_Mode. Stars go through the polygon fill, and
 * FillShape takes the caller's own distance and colour functions. Shapes land on the pixels at
 * once, so call order is stacking order, and an erase affects just what is already there.
 * Degenerate sizes draw nothing and still return the object, so a chain of calls goes on.
 */
#include "engine/procedural_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {
namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float lengthSquared = Dot(ab, ab);
    // The clamp keeps the nearest point between a and b, which gives lines their round ends. When
    // a equals b, t is 0 and the result is the plain distance to that point, with no division by
    // zero.
    float t = lengthSquared > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

Color Unpack(std::uint32_t argb) {
    // Colour channels are not multiplied by alpha; the blend in Paint relies on that.
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
}

// The core of every shape: for each pixel centre in the area, the share of the pixel the
// shape covers (from its signed distance, a one-pixel ramp across the edge) blends the
// shape's colour in.
template <class Distance, class Colour>
void Paint(Bitmap& target, PaintMode mode, Rect area, Distance&& distance, Colour&& colour) {
    if (target.width <= 0 || target.height <= 0) return;
    // The box grows by a pixel because the soft edge reaches half a pixel outside the shape.
    // Clipping to the bitmap here is what keeps target.At in range; a shape wholly outside leaves
    // an empty loop.
    int x0 = std::max(0, static_cast<int>(std::floor(area.x - 1.0f)));
    int y0 = std::max(0, static_cast<int>(std::floor(area.y - 1.0f)));
    int x1 = std::min(target.width, static_cast<int>(std::ceil(area.x + area.width + 1.0f)));
    int y1 = std::min(target.height, static_cast<int>(std::ceil(area.y + area.height + 1.0f)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A pixel centre exactly on the edge gets 0.5, one 0.25 pixels inside gets 0.75, and
            // one half a pixel or more outside gets 0.
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            Color src = colour(p);
            float sa = std::clamp(src.a, 0.0f, 1.0f) * coverage;
            if (sa <= 0.0f) continue;
            std::uint32_t& pixel = target.At(x, y);
            if (sa >= 1.0f && mode != PaintMode::Erase) {
                // An opaque pixel hides what was under it: no blend needed (most of a panel).
                pixel = Color{src.r, src.g, src.b, 1.0f}.ToArgb();
                continue;
            }
            Color dst = Unpack(pixel);
            // Erasing lowers alpha alone and ignores the shape's red, green and blue. Its alpha
            // sets the strength: 0.5 at full coverage halves what is there.
            if (mode == PaintMode::Erase) {
                dst.a *= 1.0f - sa;
                pixel = dst.ToArgb();
                continue;
            }
            // Source-over for unmultiplied colours. Over an empty pixel keep is 0, so the result
            // is the shape's own colour with alpha sa and edges get no dark fringe. outA cannot be
            // zero, since sa is above zero here.
            float keep = dst.a * (1.0f - sa);
            float outA = sa + keep;
            Color out{(src.r * sa + dst.r * keep) / outA, (src.g * sa + dst.g * keep) / outA,
                      (src.b * sa + dst.b * keep) / outA, outA};
            pixel = out.ToArgb();
        }
    }
}

Rect AroundCircle(Vector2 centre, float radius) {
    return {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
}

}  // namespace

Bitmap ProceduralArt::Blank(int width, int height) {
    return Bitmap(std::max(1, width), std::max(1, height), 0);
}

ProceduralArt& ProceduralArt::FillCircle(Vector2 centre, float radius, Color color) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(radius > 0.0f)) return *this;
    Paint(
        m_Target, m_Mode, AroundCircle(centre, radius),
        [&](Vector2 p) { return (p - centre).Length() - radius; }, [&](Vector2) { return color; });
    return *this;
}

ProceduralArt& ProceduralArt::Ring(Vector2 centre, float radius, float thickness, Color color) {
    if (!(radius > 0.0f) || !(thickness > 0.0f)) return *this;
    // The band lies inward from radius: radius 10 and thickness 4 give middle 8 and cover
    // distances 6 to 10. The limit stops the inner edge at the centre.
    thickness = std::min(thickness, radius);
    float middle = radius - thickness * 0.5f;
    Paint(
        m_Target, m_Mode, AroundCircle(centre, radius),
        [&](Vector2 p) { return std::fabs((p - centre).Length() - middle) - thickness * 0.5f; },
        [&](Vector2) { return color; });
    return *this;
}

ProceduralArt& ProceduralArt::FillRoundedRect(Rect rect, float cornerRadius, Color color) {
    return FillRoundedRect(rect, cornerRadius, color, color);
}

ProceduralArt& ProceduralArt::FillRoundedRect(Rect rect, float cornerRadius, Color top,
                                              Color bottom) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return *this;
    Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    Vector2 centre{rect.x + half.x, rect.y + half.y};
    // A radius of half the shorter side gives fully round ends; more would make the inner box
    // below negative.
    float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const float perHeight = 1.0f / std::max(rect.height, 1.0f);
    Paint(
        m_Target, m_Mode, rect,
        [&](Vector2 p) {
            // Distance to a box shrunk by r, then grown back by r. For a 20 by 10 rect with r 3,
            // the corner has qx = qy = 3, so 4.24 - 3 = 1.24 and it stays unpainted.
            float qx = std::fabs(p.x - centre.x) - (half.x - r);
            float qy = std::fabs(p.y - centre.y) - (half.y - r);
            Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
            return outside.Length() + std::min(std::max(qx, qy), 0.0f) - r;
        },
        [&](Vector2 p) { return Lerp(top, bottom, std::clamp((p.y - rect.y) * perHeight, 0.0f, 1.0f)); });
    return *this;
}

ProceduralArt& ProceduralArt::RadialGradientDisc(Vector2 centre, float radius, Color inner,
                                                 Color outer, Vector2 focus) {
    if (!(radius > 0.0f)) return *this;
    // The focus is in radii, not pixels. With radius 10 and focus (0.5, 0) reach is 15, so the
    // left edge gets the full outer colour and the right edge a third of the way to it.
    Vector2 bright = centre + focus * radius;
    // The far edge of the disc, seen from the focus, is where the gradient ends.
    float reach = radius + (bright - centre).Length();
    Paint(
        m_Target, m_Mode, AroundCircle(centre, radius),
        [&](Vector2 p) { return (p - centre).Length() - radius; },
        [&](Vector2 p) {
            return Lerp(inner, outer, std::clamp((p - bright).Length() / reach, 0.0f, 1.0f));
        });
    return *this;
}

ProceduralArt& ProceduralArt::Line(Vector2 from, Vector2 to, float width, Color color) {
    if (!(width > 0.0f)) return *this;
    float half = width * 0.5f;
    Rect area{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
              std::fabs(to.x - from.x) + width, std::fabs(to.y - from.y) + width};
    Paint(
        m_Target, m_Mode, area, [&](Vector2 p) { return DistanceToSegment(p, from, to) - half; },
        [&](Vector2) { return color; });
    return *this;
}

ProceduralArt& ProceduralArt::FillPolygon(std::span<const Vector2> points, Color color) {
    if (points.size() < 3) return *this;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (Vector2 p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    auto distance = [&](Vector2 p) {
        float nearest = INFINITY;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes itself. Every pixel in
        // the box visits every edge, so cost grows with area times points.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vector2 a = points[j], b = points[i];
            nearest = std::min(nearest, DistanceToSegment(p, a, b));
            // Even-odd rule: each edge crossed to the right of p flips inside, so areas wound
            // twice are holes. The first test also skips horizontal edges, which would divide by
            // zero, and counts a shared corner once.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    };
    Paint(m_Target, m_Mode, {left, top, right - left, bottom - top}, distance,
          [&](Vector2) { return color; });
    return *this;
}

ProceduralArt& ProceduralArt::FillStar(Vector2 centre, float outerRadius, float innerRadius,
                                       int points, Color color, float rotationDegrees) {
    if (points < 2 || !(outerRadius > 0.0f)) return *this;
    std::vector<Vector2> corners;
    corners.reserve(static_cast<std::size_t>(points) * 2);
    const float pi = std::numbers::pi_v<float>;
    // Even corners are tips and odd ones notches, pi / points apart: five points give ten corners
    // 36 degrees apart. Positive rotation turns clockwise on screen.
    for (int i = 0; i < points * 2; ++i) {
        float radius = i % 2 == 0 ? outerRadius : innerRadius;
        // Straight up is -90 degrees with y going down.
        float angle = -pi / 2.0f + rotationDegrees * pi / 180.0f +
                      pi * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back(
            {centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius});
    }
    return FillPolygon(corners, color);
}

ProceduralArt& ProceduralArt::FillShape(Rect area, const DistanceFunction& distance,
                                        const ColorFunction& color) {
    // Calling an empty std::function would throw, so both are checked first. The area must enclose
    // the shape, as Paint cuts off whatever lies beyond its small margin.
    if (!distance || !color) return *this;
    Paint(m_Target, m_Mode, area, distance, color);
    return *this;
}

}  // namespace engine
