// The painter's shapes skip most of the per-pixel work (whole spans at once, the distance only
// on the rim). Each is checked against a plain painting kept here: every pixel of the bitmap
// works out its coverage from the shape's signed distance and blends with the textbook
// "over" formula, so a wrong span, a missed rim pixel or a stale blend shows as a difference.

#include "engine/render/procedural_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Distance = std::function<float(Vector2)>;
using Shade = std::function<Color(Vector2)>;

// Takes one 8-bit channel as 0 to 1. Alpha is at shift 24, red at 16, green at 8 and blue at 0.
float Channel(std::uint32_t argb, int shift) {
    return static_cast<float>((argb >> shift) & 0xFF) / 255.0f;
}

// Bitmap colours are not multiplied by their alpha, so the blend divides by the resulting alpha. A
// source of alpha 0.5 over a pixel of alpha 0.5 gives keep 0.25 and out 0.75, so the source colour
// weighs two thirds.
void ReferenceBlend(std::uint32_t& pixel, bool erase, Color src, float coverage) {
    const float sa = std::clamp(src.a, 0.0f, 1.0f) * coverage;
    // Beyond saving work, this keeps out above 0 for the division below, even over an empty pixel.
    if (sa <= 0.0f) return;
    const Color dst{Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0), Channel(pixel, 24)};
    if (erase) {
        pixel = Color{dst.r, dst.g, dst.b, dst.a * (1.0f - sa)}.ToArgb();
        return;
    }
    const float keep = dst.a * (1.0f - sa);
    const float out = sa + keep;
    pixel = Color{(src.r * sa + dst.r * keep) / out, (src.g * sa + dst.g * keep) / out,
                  (src.b * sa + dst.b * keep) / out, out}
                .ToArgb();
}

void ReferencePaint(Bitmap& bitmap, bool erase, const Distance& distance, const Shade& shade) {
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The distance is taken at the pixel's centre and is negative inside. Coverage is 1
            // from -0.5 inwards, 0.5 on the outline and 0 from 0.5 outwards, so the rim is one
            // pixel wide.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            ReferenceBlend(bitmap.At(x, y), erase, shade(p), coverage);
        }
    }
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // Equal end points give t = 0 and the distance to a. The dot case needs this, as the division
    // would be 0 by 0.
    const float t =
        length2 > 0.0f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f)
                       : 0.0f;
    return (p - (a + ab * t)).Length();
}

Distance Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return (p - c).Length() - r; };
}

Distance RingShape(Vector2 c, float r, float thickness) {
    // The band lies inside r: with r 20 and thickness 3.5 it runs from 16.5 to 20. The cap turns r
    // 4 with thickness 9 into a band from 0 to 4, a full disc.
    thickness = std::min(thickness, r);
    return [=](Vector2 p) {
        return std::fabs((p - c).Length() - (r - thickness * 0.5f)) - thickness * 0.5f;
    };
}

Distance RoundedBox(Rect rect, float radius) {
    return [=](Vector2 p) {
        // fabs folds the point into one quadrant, and qx and qy are measured from the centre of
        // its corner arc. The Length term handles points beyond that centre, the min term those
        // inside it. The cap on r makes a 56 by 24 box with radius 100 a pill of radius 12.
        const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
        const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
        const float qx = std::fabs(p.x - rect.x - half.x) - (half.x - r);
        const float qy = std::fabs(p.y - rect.y - half.y) - (half.y - r);
        return Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length() +
               std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Distance Capsule(Vector2 a, Vector2 b, float width) {
    return [=](Vector2 p) { return SegmentDistance(p, a, b) - width * 0.5f; };
}

// Even-odd inside, the distance to the nearest edge outside.
Distance Polygon(std::vector<Vector2> points) {
    return [=](Vector2 p) {
        float nearest = INFINITY;
        bool inside = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[(i + points.size() - 1) % points.size()];
            const Vector2 b = points[i];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Flips for each edge that crosses the point's row to its right. A vertex level with
            // the point is treated alike on both its edges, so an outline passing through it flips
            // once. Level edges are skipped, which also keeps the divisor b.y - a.y from being 0.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    };
}

std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int tips, float turn) {
    std::vector<Vector2> points;
    const float pi = 3.14159265358979f;
    for (int i = 0; i < tips * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        // Points alternate between the two radii, 180 / tips degrees apart, starting straight up,
        // since -90 degrees gives the smallest y. Five tips make ten points 36 degrees apart, and
        // a turn of 12 puts the first at -78.
        const float angle =
            -pi / 2.0f + turn * pi / 180.0f + pi * static_cast<float>(i) / static_cast<float>(tips);
        points.push_back({c.x + std::cos(angle) * radius, c.y + std::sin(angle) * radius});
    }
    return points;
}

Shade Flat(Color c) {
    return [=](Vector2) { return c; };
}

Shade Vertical(Rect rect, Color top, Color bottom) {
    return [=](Vector2 p) {
        // Measured from the rect's top, not the bitmap's. For a rect from y = -12 with height 50,
        // the first row, at 0.5, is already a quarter of the way down.
        return Lerp(top, bottom,
                    std::clamp((p.y - rect.y) / std::max(rect.height, 1.0f), 0.0f, 1.0f));
    };
}

Shade Radial(Vector2 centre, float radius, Color inner, Color outer, Vector2 focus) {
    const Vector2 bright = centre + focus * radius;
    // The rim point farthest from the bright spot is the radius plus the spot's offset away, so
    // the outer colour is reached just there. With radius 19 and focus (-0.35, -0.4) the offset is
    // about 10.1 and reach about 29.1.
    const float reach = radius + (bright - centre).Length();
    return [=](Vector2 p) {
        return Lerp(inner, outer, std::clamp((p - bright).Length() / reach, 0.0f, 1.0f));
    };
}

float EllipseDistance(Vector2 p, Vector2 c, Vector2 radii) {
    // Zero on the outline and right in sign, but not a true distance elsewhere: with radii 25 and
    // 11, a point 1 unit past the long end gives (26 / 25 - 1) * 11 = 0.44. The painter is given
    // the same function, so both sides share this.
    const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    return (q.Length() - 1.0f) * std::min(radii.x, radii.y);
}

// One shape: how the painter paints it in a colour, and what it is for the plain painting.
struct ShapeCase {
    std::string name;
    std::function<void(ProceduralArt&, Color)> paint;
    Distance distance;
    // Turns the case's colour into the shade the plain painting uses. Cases that leave it out are
    // one flat colour; the others must repeat the painter's shading exactly.
    std::function<Shade(Color)> shade = Flat;
    int width = 64;
    int height = 48;
};

// Each helper hands the same numbers to the painter call and to the reference distance, so the two
// cannot drift apart. The stored functions capture by value, because they run after this function
// has returned.
std::vector<ShapeCase> Shapes() {
    std::vector<ShapeCase> shapes;
    auto circle = [&](std::string name, Vector2 c, float r, int w = 64, int h = 48) {
        shapes.push_back({std::move(name),
                          [=](ProceduralArt& a, Color k) { a.FillCircle(c, r, k); }, Circle(c, r),
                          Flat, w, h});
    };
    circle("circle", {20.3f, 17.6f}, 12.4f);
    circle("tiny circle", {5.5f, 5.5f}, 0.3f);
    circle("subpixel circle", {10.2f, 30.7f}, 0.8f);
    circle("circle clipped on the right", {60.0f, 2.0f}, 30.0f);
    // The rim reaches x = 50, so only the circle's right end shows on the bitmap.
    circle("huge circle mostly off the bitmap", {-350.0f, 24.25f}, 400.0f);
    circle("wide circle", {600.4f, -180.0f}, 200.0f, 1100, 30);

    auto ring = [&](std::string name, Vector2 c, float r, float t) {
        shapes.push_back({std::move(name), [=](ProceduralArt& a, Color k) { a.Ring(c, r, t, k); },
                          RingShape(c, r, t)});
    };
    ring("ring", {30.25f, 24.5f}, 20.0f, 3.5f);
    ring("ring thicker than its radius", {12.0f, 12.0f}, 4.0f, 9.0f);
    ring("hairline ring", {40.6f, 20.1f}, 14.0f, 0.4f);
    ring("huge clipped ring", {32.0f, 330.0f}, 300.0f, 6.0f);

    auto rounded = [&](std::string name, Rect rect, float r, int w = 64, int h = 48) {
        shapes.push_back({std::move(name),
                          [=](ProceduralArt& a, Color k) { a.FillRoundedRect(rect, r, k); },
                          RoundedBox(rect, r), Flat, w, h});
    };
    rounded("rounded rect", {3.3f, 4.6f, 50.2f, 30.7f}, 8.0f);
    rounded("square rect on subpixels", {2.6f, 3.4f, 40.3f, 20.8f}, 0.0f);
    rounded("pill (radius capped)", {4.0f, 10.5f, 56.0f, 24.0f}, 100.0f);
    rounded("tiny rect", {30.2f, 20.3f, 0.6f, 0.4f}, 0.1f);
    rounded("rect wider than the bitmap", {-10.0f, -5.0f, 90.0f, 70.0f}, 20.0f);
    rounded("rect with a corner half a pixel round", {6.0f, 6.0f, 20.0f, 20.0f}, 0.5f);
    rounded("wide pill", {3.0f, 2.0f, 1090.0f, 26.0f}, 13.0f, 1100, 30);
    {
        const Rect rect{5.5f, -12.0f, 50.0f, 50.0f};
        shapes.push_back(
            {"gradient rect over the top edge",
             [=](ProceduralArt& a, Color k) {
                 a.FillRoundedRect(rect, 14.0f, k, Color{0.1f, 0.9f, 0.3f, k.a * 0.5f});
             },
             RoundedBox(rect, 14.0f),
             [=](Color k) {
                 // Must stay equal to the colour in the paint call above, as the reference cannot
                 // see what the painter was given.
                 return Vertical(rect, k, Color{0.1f, 0.9f, 0.3f, k.a * 0.5f});
             }});
    }
    {
        const Vector2 c{30.4f, 22.2f};
        shapes.push_back(
            {"gradient disc",
             [=](ProceduralArt& a, Color k) {
                 a.RadialGradientDisc(c, 19.0f, k, Color{0.2f, 0.1f, 0.6f, 0.3f}, {-0.35f, -0.4f});
             },
             Circle(c, 19.0f),
             [=](Color k) {
                 return Radial(c, 19.0f, k, Color{0.2f, 0.1f, 0.6f, 0.3f}, {-0.35f, -0.4f});
             }});
    }

    auto line = [&](std::string name, Vector2 a, Vector2 b, float w) {
        shapes.push_back({std::move(name),
                          [=](ProceduralArt& art, Color k) { art.Line(a, b, w, k); },
                          Capsule(a, b, w)});
    };
    line("diagonal line", {5.2f, 6.1f}, {55.7f, 40.3f}, 6.0f);
    line("horizontal line", {4.0f, 20.5f}, {60.0f, 20.5f}, 5.0f);
    line("vertical line", {31.5f, 3.0f}, {31.5f, 44.0f}, 2.5f);
    line("steep hairline", {10.0f, 0.0f}, {14.0f, 48.0f}, 0.5f);
    line("dot (a line of no length)", {20.3f, 20.7f}, {20.3f, 20.7f}, 7.0f);
    line("line through and past the bitmap", {-30.0f, 60.0f}, {90.0f, -20.0f}, 16.0f);

    auto polygon = [&](std::string name, std::vector<Vector2> points, int w = 64, int h = 48) {
        shapes.push_back({std::move(name),
                          [=](ProceduralArt& a, Color k) { a.FillPolygon(points, k); },
                          Polygon(points), Flat, w, h});
    };
    polygon("triangle", {{8.3f, 40.1f}, {30.7f, 4.2f}, {55.5f, 38.9f}});
    polygon("concave arrow", {{4, 24}, {24, 4}, {24, 16}, {58, 16}, {58, 32}, {24, 32}, {24, 44}});
    // Even-odd leaves the middle empty: to the right of (32, 22) two edges cross the row, near x =
    // 37.7 and 48.3.
    polygon("pentagram (crossing itself)", {{32, 2}, {44, 44}, {8, 16}, {56, 16}, {20, 44}});
    // The rows at 10.5 and 30.5 run exactly along an edge. The crossing test calls the first
    // inside and the second outside, but the distance is 0 on both, so each gets coverage 0.5.
    polygon("vertices on pixel centres",
            {{10.5f, 10.5f}, {40.5f, 10.5f}, {40.5f, 30.5f}, {10.5f, 30.5f}});
    polygon("polygon past the bitmap", {{-20, -10}, {80, 5}, {70, 70}, {-5, 40}});
    // The three points are on one line, so there is no area and only the rim shows, with about 0.4
    // coverage at (54.5, 20.5).
    polygon("flat polygon", {{5, 20}, {30, 20.2f}, {55, 20.4f}});
    polygon("wide sliver", {{0.0f, 2.0f}, {1100.0f, 12.0f}, {0.0f, 28.0f}}, 1100, 30);
    {
        const auto star = StarPoints({31.7f, 25.2f}, 22.0f, 9.0f, 5, 12.0f);
        shapes.push_back({"star",
                          [](ProceduralArt& a, Color k) {
                              // Repeats the numbers given to StarPoints above; change both
                              // together.
                              a.FillStar({31.7f, 25.2f}, 22.0f, 9.0f, 5, k, 12.0f);
                          },
                          Polygon(star)});
    }

    // The templated shapes the screens' icons paint with.
    {
        const Vector2 c{30.3f, 25.1f};
        const Vector2 radii{25.0f, 11.0f};
        auto ellipse = [=](Vector2 p) { return EllipseDistance(p, c, radii); };
        // The box fits the ellipse with no margin, yet the pixel column centred at x = 4.5 still
        // gets up to about 0.14 coverage in the reference. To match, the painter has to reach past
        // the area it is given.
        const Rect area{c.x - radii.x, c.y - radii.y, radii.x * 2.0f, radii.y * 2.0f};
        shapes.push_back({"convex ellipse",
                          [=](ProceduralArt& a, Color k) { a.FillConvex(area, ellipse, k); },
                          ellipse});
        // Turned 35 degrees, with a shade that varies over it.
        auto turned = [=](Vector2 p) {
            // The point is turned the other way about c instead of turning the ellipse, so the
            // plain formula applies with its centre at the origin.
            const float s = std::sin(0.61f), co = std::cos(0.61f);
            const Vector2 q = p - c;
            return EllipseDistance(Vector2{q.x * co + q.y * s, -q.x * s + q.y * co}, {}, radii);
        };
        auto shade = [](Color k) {
            return Shade([=](Vector2 p) { return Lerp(k, Color{0, 0, 1, 1}, p.x / 64.0f); });
        };
        shapes.push_back({"turned convex ellipse with a shade",
                          [=](ProceduralArt& a, Color k) {
                              a.FillConvex(Rect{0, 0, 64, 48}, turned, shade(k));
                          },
                          turned, shade});
        // The same ellipse, area and shade go through FillConvex, FillArea and FillShape, which
        // holds all three to one result.
        shapes.push_back({"inlined shape",
                          [=](ProceduralArt& a, Color k) {
                              a.FillArea(Rect{0, 0, 64, 48}, turned, shade(k));
                          },
                          turned, shade});
        shapes.push_back({"shape through functions",
                          [=](ProceduralArt& a, Color k) {
                              a.FillShape(Rect{0, 0, 64, 48}, turned, shade(k));
                          },
                          turned, shade});
    }
    {
        // A box turned a quarter: its straight sides run along the rows, half a pixel from
        // the row centres, where rounding makes the distance wobble about the last coverage.
        const Vector2 c{40.0f, 24.0f};
        auto box = [=](Vector2 p) {
            const float a = -90.0f * 3.14159265f / 180.0f;
            const Vector2 q = p - c;
            const Vector2 local{q.x * std::cos(a) - q.y * std::sin(a),
                                q.x * std::sin(a) + q.y * std::cos(a)};
            // With the corner radius of 4 the box reaches 12 and 16 from its centre, and once
            // turned it spans y = 12 to 36. The row centres 11.5 and 12.5 are thus at distances
            // 0.5 and -0.5, just where coverage becomes 0 and 1.
            const float qx = std::fabs(local.x) - 8.0f;
            const float qy = std::fabs(local.y) - 12.0f;
            return Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length() +
                   std::min(std::max(qx, qy), 0.0f) - 4.0f;
        };
        shapes.push_back({"box turned a quarter",
                          [=](ProceduralArt& a, Color k) {
                              a.FillConvex(Rect{c.x - 20.0f, c.y - 20.0f, 40.0f, 40.0f}, box, k);
                          },
                          box});
    }
    return shapes;
}

// What is under the shape: nothing, opaque colours or translucent ones, in short runs of
// equal pixels and changing from row to row.
enum class Under { Nothing, Opaque, Translucent };

Bitmap Background(Under under, int width, int height) {
    Bitmap bitmap(width, height, 0);
    if (under == Under::Nothing) return bitmap;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // k holds for three pixels and then steps through 0 to 4; each row starts 2 further
            // on, as 7 % 5 is 2.
            const std::uint32_t k = static_cast<std::uint32_t>((x / 3 + y * 7) % 5);
            // Translucent alpha runs from 0x30 to 0xD0. With k at most 4 each channel stays within
            // 0xFF, so none spills into the next.
            const std::uint32_t alpha = under == Under::Opaque ? 0xFFu : 0x30u + 0x28u * k;
            bitmap.At(x, y) = (alpha << 24) | (0x20u + 0x30u * k) << 16 | (0xC0u - 0x20u * k) << 8 |
                              (0x55u + static_cast<std::uint32_t>(y) % 90u);
        }
    }
    return bitmap;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int da = static_cast<int>((a >> shift) & 0xFF);
        const int db = static_cast<int>((b >> shift) & 0xFF);
        largest = std::max(largest, std::abs(da - db));
    }
    return largest;
}

TEST(ProceduralArt, EveryShapeMatchesThePlainPixelByPixelPainting) {
    const std::array<Color, 3> colours = {Color{0.9f, 0.35f, 0.1f, 1.0f},
                                          Color{0.2f, 0.6f, 1.0f, 0.45f},
                                          Color{1.0f, 1.0f, 1.0f, 0.06f}};
    const std::array<std::pair<Under, const char*>, 3> unders = {
        {{Under::Nothing, "nothing"},
         {Under::Opaque, "opaque"},
         {Under::Translucent, "translucent"}}};
    for (const ShapeCase& shape : Shapes()) {
        bool visible = false;  // a case off the bitmap would check nothing
        for (PaintMode mode : {PaintMode::Over, PaintMode::Erase}) {
            for (Color colour : colours) {
                for (const auto& [under, underName] : unders) {
                    Bitmap fast = Background(under, shape.width, shape.height);
                    // Copied before the painter runs, so both start from the same pixels.
                    Bitmap plain = fast;
                    ProceduralArt art(fast);
                    art.SetMode(mode);
                    shape.paint(art, colour);
                    ReferencePaint(plain, mode == PaintMode::Erase, shape.distance,
                                   shape.shade(colour));
                    int worst = 0;
                    int worstX = 0, worstY = 0;
                    for (int y = 0; y < fast.height; ++y) {
                        for (int x = 0; x < fast.width; ++x) {
                            const int d = LargestChannelDifference(fast.At(x, y), plain.At(x, y));
                            if (d > worst) {
                                worst = d;
                                worstX = x;
                                worstY = y;
                            }
                        }
                    }
                    // Only here does a non-zero pixel prove that the shape left paint: the other
                    // backgrounds are not empty, and erasing from nothing leaves nothing.
                    if (mode == PaintMode::Over && under == Under::Nothing) {
                        visible = visible || std::any_of(plain.pixels.begin(), plain.pixels.end(),
                                                         [](std::uint32_t v) { return v != 0; });
                    }
                    // One step of 255 in a channel is allowed for rounding. The hex format is
                    // switched on after the coordinates, so those print in decimal and the pixels
                    // in hex.
                    EXPECT_LE(worst, 1)
                        << shape.name << (mode == PaintMode::Erase ? ", erasing" : ", blending")
                        << ", alpha " << colour.a << ", over " << underName << ": pixel (" << worstX
                        << ", " << worstY << ") is " << std::hex << fast.At(worstX, worstY)
                        << ", plainly " << plain.At(worstX, worstY);
                }
            }
        }
        EXPECT_TRUE(visible) << shape.name;
    }
}

}  // namespace
}  // namespace engine
