#include "engine/render/procedural_art.h"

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
    float t = lengthSquared > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

Color Unpack(std::uint32_t argb) {
    constexpr float kPerByte = 1.0f / 255.0f;  // a multiply: every blended pixel unpacks
    return {static_cast<float>((argb >> 16) & 0xFF) * kPerByte,
            static_cast<float>((argb >> 8) & 0xFF) * kPerByte,
            static_cast<float>(argb & 0xFF) * kPerByte, static_cast<float>(argb >> 24) * kPerByte};
}

// Blends `src` into one pixel over `coverage` of its area.
void Blend(std::uint32_t& pixel, PaintMode mode, Color src, float coverage) {
    float sa = std::clamp(src.a, 0.0f, 1.0f) * coverage;
    if (sa <= 0.0f) return;
    if (sa >= 1.0f && mode != PaintMode::Erase) {
        // An opaque pixel hides what was under it: no blend needed (most of a panel).
        pixel = Color{src.r, src.g, src.b, 1.0f}.ToArgb();
        return;
    }
    if (mode != PaintMode::Erase && (pixel >> 24) == 0xFF) {
        // Over an opaque pixel the result stays opaque: a plain mix, no division.
        const Color dst = Unpack(pixel);
        const float keep = 1.0f - sa;
        pixel = Color{src.r * sa + dst.r * keep, src.g * sa + dst.g * keep,
                      src.b * sa + dst.b * keep, 1.0f}
                    .ToArgb();
        return;
    }
    Color dst = Unpack(pixel);
    if (mode == PaintMode::Erase) {
        dst.a *= 1.0f - sa;
        pixel = dst.ToArgb();
        return;
    }
    float keep = dst.a * (1.0f - sa);
    float outA = sa + keep;
    Color out{(src.r * sa + dst.r * keep) / outA, (src.g * sa + dst.g * keep) / outA,
              (src.b * sa + dst.b * keep) / outA, outA};
    pixel = out.ToArgb();
}

// The pixels a shape over `area` can touch: [x0, x1) x [y0, y1).
struct PixelBounds {
    int x0, y0, x1, y1;
};

PixelBounds BoundsOf(const Bitmap& target, Rect area) {
    return {std::max(0, static_cast<int>(std::floor(area.x - 1.0f))),
            std::max(0, static_cast<int>(std::floor(area.y - 1.0f))),
            std::min(target.width, static_cast<int>(std::ceil(area.x + area.width + 1.0f))),
            std::min(target.height, static_cast<int>(std::ceil(area.y + area.height + 1.0f)))};
}

// The core of every shape: for each pixel centre in the area, the share of the pixel the
// shape covers (from its signed distance, a one-pixel ramp across the edge) blends the
// shape's colour in.
template <class Distance, class Colour>
void Paint(Bitmap& target, PaintMode mode, Rect area, Distance&& distance, Colour&& colour) {
    if (target.width <= 0 || target.height <= 0) return;
    const PixelBounds b = BoundsOf(target, area);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            Blend(target.At(x, y), mode, colour(p), coverage);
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
    if (!(radius > 0.0f)) return *this;
    Paint(
        m_Target, m_Mode, AroundCircle(centre, radius),
        [&](Vector2 p) { return (p - centre).Length() - radius; }, [&](Vector2) { return color; });
    return *this;
}

ProceduralArt& ProceduralArt::Ring(Vector2 centre, float radius, float thickness, Color color) {
    if (!(radius > 0.0f) || !(thickness > 0.0f)) return *this;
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
    if (m_Target.width <= 0 || m_Target.height <= 0) return *this;
    const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    const Vector2 centre{rect.x + half.x, rect.y + half.y};
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const float perHeight = 1.0f / std::max(rect.height, 1.0f);
    auto distance = [&](Vector2 p) {
        float qx = std::fabs(p.x - centre.x) - (half.x - r);
        float qy = std::fabs(p.y - centre.y) - (half.y - r);
        Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
        return outside.Length() + std::min(std::max(qx, qy), 0.0f) - r;
    };
    // Rounded rectangles are most of the painted art: a row through the straight middle
    // fills its fully covered span at once (the shade depends on the row only), and only the
    // rim is worked out pixel by pixel.
    const PixelBounds b = BoundsOf(m_Target, rect);
    const int solidFrom = std::clamp(static_cast<int>(std::ceil(centre.x - half.x)), b.x0, b.x1);
    const int solidTo =
        std::clamp(static_cast<int>(std::floor(centre.x + half.x - 1.0f)) + 1, solidFrom, b.x1);
    for (int y = b.y0; y < b.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const Color shade = Lerp(top, bottom, std::clamp((py - rect.y) * perHeight, 0.0f, 1.0f));
        const float qy = std::fabs(py - centre.y) - (half.y - r);
        const bool solidRow = qy <= std::min(0.0f, r - 0.5f);
        const int from = solidRow ? solidFrom : b.x1;
        const int to = solidRow ? solidTo : b.x1;
        auto rim = [&](int x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, py};
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(m_Target.At(x, y), m_Mode, shade, coverage);
        };
        for (int x = b.x0; x < from; ++x) rim(x);
        if (from < to && m_Mode != PaintMode::Erase && shade.a >= 1.0f) {
            const std::uint32_t packed = Color{shade.r, shade.g, shade.b, 1.0f}.ToArgb();
            std::fill(&m_Target.At(from, y), &m_Target.At(from, y) + (to - from), packed);
        } else {
            for (int x = from; x < to; ++x) Blend(m_Target.At(x, y), m_Mode, shade, 1.0f);
        }
        for (int x = std::max(to, b.x0); x < b.x1; ++x) rim(x);
    }
    return *this;
}

ProceduralArt& ProceduralArt::RadialGradientDisc(Vector2 centre, float radius, Color inner,
                                                 Color outer, Vector2 focus) {
    if (!(radius > 0.0f)) return *this;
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
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vector2 a = points[j], b = points[i];
            nearest = std::min(nearest, DistanceToSegment(p, a, b));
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
    if (!distance || !color) return *this;
    Paint(m_Target, m_Mode, area, distance, color);
    return *this;
}

}  // namespace engine
