/*
 * Turns shapes into antialiased ARGB pixels. Painters clip the shape's rectangle to the bitmap,
 * then work row by row, turning the signed distance at pixel centres into coverage that is blended
 * or erased. Shapes whose distance dips along a row go through PaintValley, which needs the column
 * of the dip; polygons combine edge crossings with distances to nearby edges instead. The bitmap
 * and mode carry over from call to call, so the order of calls decides what covers what.
 */
#include "engine/render/procedural_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace engine {
namespace art_internal {
namespace {

// Shifts 24, 16, 8 and 0 select alpha, red, green and blue; a byte of 0x80 becomes 128/255, about
// 0.502.
float Channel(std::uint32_t argb, int shift) {
    constexpr float kPerByte = 1.0f / 255.0f;  // a multiply: every blended pixel unpacks
    return static_cast<float>((argb >> shift) & 0xFF) * kPerByte;
}

}  // namespace

// Widens the area by a pixel on each side so the coverage ramp, which reaches half a pixel past
// the edge, is not cut off. An area from x 10.2 to 15.2 gives floor(9.2) = 9 and ceil(16.2) = 17,
// so columns 9 to 16. An area wholly left of the bitmap clamps both ends to 0, an empty range.
PixelBounds BoundsOf(const Bitmap& target, Rect area) {
    // Clamped as floats first, so a shape far off the bitmap never overflows an int.
    auto column = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    return {column(std::floor(area.x - 1.0f), target.width),
            column(std::floor(area.y - 1.0f), target.height),
            column(std::ceil(area.x + area.width + 1.0f), target.width),
            column(std::ceil(area.y + area.height + 1.0f), target.height)};
}

void BlendPart(std::uint32_t& pixel, bool erase, Color src, float sa) {
    if (erase) {
        // Only alpha shrinks; the colour channels are written back as they were. Alpha 0.8 erased
        // at 0.25 leaves 0.6.
        const float a = Channel(pixel, 24) * (1.0f - sa);
        pixel = Color{Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0), a}.ToArgb();
        return;
    }
    const float keep1 = 1.0f - sa;
    if ((pixel >> 24) == 0xFF) {
        // Over an opaque pixel the result stays opaque: a plain mix, no division.
        pixel =
            Color{src.r * sa + Channel(pixel, 16) * keep1, src.g * sa + Channel(pixel, 8) * keep1,
                  src.b * sa + Channel(pixel, 0) * keep1, 1.0f}
                .ToArgb();
        return;
    }
    // Stored colours are not premultiplied, so the weighted sum is divided by the new alpha.
    // Painting at 0.5 over alpha 0.5 gives keep 0.25 and outA 0.75: the new colour weighs two
    // thirds. Blend returns early when sa is zero or less, which keeps outA above zero here.
    const float keep = Channel(pixel, 24) * keep1;
    const float outA = sa + keep;
    pixel = Color{(src.r * sa + Channel(pixel, 16) * keep) / outA,
                  (src.g * sa + Channel(pixel, 8) * keep) / outA,
                  (src.b * sa + Channel(pixel, 0) * keep) / outA, outA}
                .ToArgb();
}

}  // namespace art_internal

namespace {

using art_internal::Centre;
using art_internal::CoverageOf;
using art_internal::FirstWhere;
using art_internal::Ink;
using art_internal::PaintRows;
using art_internal::PaintValley;
using art_internal::PixelBounds;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Projects the point onto the segment and clamps to its ends, which is what rounds a line's caps.
// From (0,0) to (10,0), the point (13,4) has t = 1.3, clamped to 1, so its distance is 5. A
// segment of no length takes t = 0 and measures to its single point.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float lengthSquared = Dot(ab, ab);
    float t = lengthSquared > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

Rect AroundCircle(Vector2 centre, float radius) {
    return {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
}

bool IsEmpty(const Bitmap& target, const PixelBounds& b) {
    return target.width <= 0 || target.height <= 0 || b.x0 >= b.x1 || b.y0 >= b.y1;
}

// The first column whose centre is at or right of `x`: where a shape symmetric about `x`
// stops getting nearer along a row.
int ColumnFrom(float x, const PixelBounds& b) {
    // For x = 5.5 this is column 5, whose centre is exactly there; for 5.6 it is 6. When x lies
    // outside the bounds the result is b.x0 or b.x1, leaving one side of the valley empty.
    return FirstWhere(b.x0, b.x1, [&](int i) { return Centre(i) >= x; });
}

// A disc in a colour or a function of the point.
template <class Colour>
void PaintDisc(Bitmap& target, bool erase, Vector2 centre, float radius, const Colour& color) {
    // The size test must precede BoundsOf, because std::clamp is undefined when its upper limit is
    // below its lower one, as a negative width would make it.
    if (target.width <= 0 || target.height <= 0) return;
    const PixelBounds b = art_internal::BoundsOf(target, AroundCircle(centre, radius));
    if (IsEmpty(target, b)) return;
    const int split = ColumnFrom(centre.x, b);
    PaintRows(target, erase, b, color, [&](int y, const auto& plot, const auto& fill) {
        const float py = Centre(y);
        auto distanceAt = [&](int x) {
            return (Vector2{Centre(x), py} - centre).Length() - radius;
        };
        PaintValley(b.x0, split, b.x1, distanceAt, plot, fill);
    });
}

// The pixels of one row that may lie within a pixel of the polygon's edges, and the edges
// that reach it: everywhere else along the row the pixel is wholly in or wholly out.
struct PolygonRow {
    std::vector<float> crossings;               // where the edges cross the row's centre line
    std::vector<std::pair<int, int>> nearEdge;  // [from, to) columns, merged
    // In outline order, while nearEdge is sorted and merged: the same index in the two lists need
    // not mean the same edge.
    std::vector<std::pair<Vector2, Vector2>> edges;
};

void LayOutPolygonRow(std::span<const Vector2> points, float py, const PixelBounds& b,
                      PolygonRow& row) {
    // Coverage needs the distance only within half a pixel of an edge; a whole pixel leaves
    // room for rounding.
    constexpr float kReach = 1.0f;
    // Clearing keeps the vectors' capacity, so reusing one PolygonRow spares allocations on later
    // rows.
    row.crossings.clear();
    row.nearEdge.clear();
    row.edges.clear();
    const float left = static_cast<float>(b.x0);
    const float right = static_cast<float>(b.x1);
    // j trails i and starts at the last point, so the closing edge is included. The list must not
    // be empty; FillPolygon requires three points.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[j];
        const Vector2 c = points[i];
        // The strict test on both ends counts a corner lying on the centre line once where the
        // outline passes through it, and an even number of times where it turns back. Horizontal
        // edges fail the test, so the division never meets a zero height.
        if ((a.y > py) != (c.y > py)) {
            row.crossings.push_back(a.x + (py - a.y) * (c.x - a.x) / (c.y - a.y));
        }
        const float low = std::min(a.y, c.y);
        const float high = std::max(a.y, c.y);
        if (high < py - kReach || low > py + kReach) continue;
        float from = std::min(a.x, c.x);
        float to = std::max(a.x, c.x);
        if (a.y != c.y) {
            // The edge's part within the band of rows around the centre line.
            auto xAt = [&](float y) { return a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y); };
            // Clipping to the band keeps shallow edges short. An edge from (0,0) to (100,10) at py
            // = 5.5 is cut to y 4.5 to 6.5, so x runs from 45 to 65 instead of 0 to 100.
            const float x0 = xAt(std::max(low, py - kReach));
            const float x1 = xAt(std::min(high, py + kReach));
            from = std::min(x0, x1);
            to = std::max(x0, x1);
        }
        const int first =
            static_cast<int>(std::clamp(std::floor(from - kReach - 1.0f), left, right));
        const int last = static_cast<int>(std::clamp(std::ceil(to + kReach + 1.0f), left, right));
        // An edge beyond the side of the bounds needs no distances, but its crossing is already
        // recorded above, since the even-odd count still depends on it.
        if (first >= last) continue;
        row.nearEdge.emplace_back(first, last);
        row.edges.emplace_back(a, c);
    }
    // A handful of entries a row: insertion sorts.
    for (std::size_t i = 1; i < row.crossings.size(); ++i) {
        for (std::size_t k = i; k > 0 && row.crossings[k] < row.crossings[k - 1]; --k) {
            std::swap(row.crossings[k], row.crossings[k - 1]);
        }
    }
    // Sorting by start means the merge below only has to compare each span with the last one kept.
    for (std::size_t i = 1; i < row.nearEdge.size(); ++i) {
        for (std::size_t k = i; k > 0 && row.nearEdge[k].first < row.nearEdge[k - 1].first; --k) {
            std::swap(row.nearEdge[k], row.nearEdge[k - 1]);
        }
    }
    // Merges in place: the write index never overtakes the span being read. [3,8), [6,12), [20,25)
    // become [3,12), [20,25); spans that merely touch are joined too, so no column is visited
    // twice.
    std::size_t merged = 0;
    for (const auto& span : row.nearEdge) {
        if (merged > 0 && span.first <= row.nearEdge[merged - 1].second) {
            row.nearEdge[merged - 1].second =
                std::max(row.nearEdge[merged - 1].second, span.second);
        } else {
            row.nearEdge[merged++] = span;
        }
    }
    row.nearEdge.resize(merged);
}

}  // namespace

Bitmap ProceduralArt::Blank(int width, int height) {
    return Bitmap(std::max(1, width), std::max(1, height), 0);
}

ProceduralArt& ProceduralArt::FillCircle(Vector2 centre, float radius, Color color) {
    // Written as a negated comparison so that a NaN radius is turned away as well.
    if (!(radius > 0.0f)) return *this;
    PaintDisc(m_Target, m_Mode == PaintMode::Erase, centre, radius, color);
    return *this;
}

ProceduralArt& ProceduralArt::Ring(Vector2 centre, float radius, float thickness, Color color) {
    if (!(radius > 0.0f) || !(thickness > 0.0f)) return *this;
    if (m_Target.width <= 0 || m_Target.height <= 0) return *this;
    // Capping at the radius turns an overly thick ring into a full disc: radius 10 and thickness
    // 15 become thickness 10 around a middle circle of 5. With thickness 4 the middle is 8 and the
    // band runs from 6 to 10.
    thickness = std::min(thickness, radius);
    const float middle = radius - thickness * 0.5f;
    const PixelBounds b = art_internal::BoundsOf(m_Target, AroundCircle(centre, radius));
    if (IsEmpty(m_Target, b)) return *this;
    const int split = ColumnFrom(centre.x, b);
    PaintRows(
        m_Target, m_Mode == PaintMode::Erase, b, color,
        [&](int y, const auto& plot, const auto& fill) {
            const float py = Centre(y);
            auto fromMiddle = [&](int x) {
                return (Vector2{Centre(x), py} - centre).Length() - middle;
            };
            auto distanceAt = [&](int x) { return std::fabs(fromMiddle(x)) - thickness * 0.5f; };
            // Each half of the row crosses the ring twice, nearest at its middle circle.
            const int left = FirstWhere(b.x0, split, [&](int x) { return fromMiddle(x) <= 0.0f; });
            PaintValley(b.x0, left, split, distanceAt, plot, fill);
            // Right of the centre the distance from the middle circle grows, so the search looks
            // for where it stops being negative. On a row that misses the middle circle, both left
            // and right equal split, and each half is a single slope.
            const int right = FirstWhere(split, b.x1, [&](int x) { return fromMiddle(x) >= 0.0f; });
            PaintValley(split, right, b.x1, distanceAt, plot, fill);
        });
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
    // A 40 by 20 rectangle asked for corners of 15 gets 10, which makes its short ends half
    // circles.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const float perHeight = 1.0f / std::max(rect.height, 1.0f);
    const PixelBounds b = art_internal::BoundsOf(m_Target, rect);
    if (IsEmpty(m_Target, b)) return *this;
    const bool erase = m_Mode == PaintMode::Erase;
    const int split = ColumnFrom(centre.x, b);
    // One colour keeps its blends from row to row (a shadow over nothing blends once).
    Ink ink(top, erase);
    for (int y = b.y0; y < b.y1; ++y) {
        const float py = Centre(y);
        if (!(top == bottom)) {
            // The shade is taken at the row's centre: in a rectangle 10 high starting at y 0, the
            // first row is 0.05 of the way to `bottom`. A new Ink also forgets the last blend,
            // which belonged to another colour.
            ink = Ink(Lerp(top, bottom, std::clamp((py - rect.y) * perHeight, 0.0f, 1.0f)), erase);
        }
        // How far the row lies beyond the rectangle shrunk by r on every side; it is the same
        // along the row, so it is worked out once.
        const float qy = std::fabs(py - centre.y) - (half.y - r);
        auto distanceAt = [&](int x) {
            const float qx = std::fabs(Centre(x) - centre.x) - (half.x - r);
            const Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
            // The length measures round the corner and the min term gives the depth when both
            // offsets are negative. With r = 5, offsets of 3 and 4 have length 5, so the distance
            // is 0: exactly on the arc.
            return outside.Length() + std::min(std::max(qx, qy), 0.0f) - r;
        };
        std::uint32_t* line = &m_Target.At(0, y);
        PaintValley(
            b.x0, split, b.x1, distanceAt,
            [&](int x, float coverage) { ink.Plot(line[x], coverage); },
            [&](int x0, int x1) { ink.Fill(line + x0, line + x1); });
    }
    return *this;
}

ProceduralArt& ProceduralArt::RadialGradientDisc(Vector2 centre, float radius, Color inner,
                                                 Color outer, Vector2 focus) {
    if (!(radius > 0.0f)) return *this;
    Vector2 bright = centre + focus * radius;
    // The far edge of the disc, seen from the focus, is where the gradient ends.
    float reach = radius + (bright - centre).Length();
    // With radius 10 and focus (-0.3, -0.3) the bright point is about 4.24 from the centre and
    // reach is 14.24, so only the far rim gets the full `outer`; the nearest rim stops near 0.40.
    // Passing a function makes PaintRows evaluate the colour per pixel, without Ink.
    PaintDisc(m_Target, m_Mode == PaintMode::Erase, centre, radius, [&](Vector2 p) {
        return Lerp(inner, outer, std::clamp((p - bright).Length() / reach, 0.0f, 1.0f));
    });
    return *this;
}

ProceduralArt& ProceduralArt::Line(Vector2 from, Vector2 to, float width, Color color) {
    if (!(width > 0.0f)) return *this;
    float half = width * 0.5f;
    Rect area{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
              std::fabs(to.x - from.x) + width, std::fabs(to.y - from.y) + width};
    if (m_Target.width <= 0 || m_Target.height <= 0) return *this;
    const PixelBounds b = art_internal::BoundsOf(m_Target, area);
    if (IsEmpty(m_Target, b)) return *this;
    // A long thin line crosses a row in a short stretch: only that stretch is searched.
    const float reach = half + 1.5f;
    const float low = std::min(from.y, to.y);
    const float high = std::max(from.y, to.y);
    PaintRows(m_Target, m_Mode == PaintMode::Erase, b, color,
              [&](int y, const auto& plot, const auto& fill) {
                  const float py = Centre(y);
                  // Rows in the bounds' margin can lie clear of the segment; leaving here also
                  // keeps the clipped range below from turning inside out.
                  if (high < py - reach || low > py + reach) return;
                  float x0 = std::min(from.x, to.x);
                  float x1 = std::max(from.x, to.x);
                  // A horizontal segment keeps its whole x range, since xAt would divide by zero.
                  // Equal end points land here too and paint a dot `width` across.
                  if (from.y != to.y) {
                      auto xAt = [&](float v) {
                          return from.x + (v - from.y) * (to.x - from.x) / (to.y - from.y);
                      };
                      const float a = xAt(std::max(low, py - reach));
                      const float c = xAt(std::min(high, py + reach));
                      x0 = std::min(a, c);
                      x1 = std::max(a, c);
                  }
                  const int first = static_cast<int>(std::clamp(
                      std::floor(x0 - reach), static_cast<float>(b.x0), static_cast<float>(b.x1)));
                  const int last = static_cast<int>(std::clamp(
                      std::ceil(x1 + reach), static_cast<float>(b.x0), static_cast<float>(b.x1)));
                  auto distanceAt = [&](int x) {
                      return DistanceToSegment(Vector2{Centre(x), py}, from, to) - half;
                  };
                  // The nearest column shifts from row to row on a slanted line, so it is searched
                  // for each time. When the stretch is empty, LowestAlong returns `first` and
                  // PaintValley paints nothing.
                  PaintValley(first, art_internal::LowestAlong(first, last, distanceAt), last,
                              distanceAt, plot, fill);
              });
    return *this;
}

ProceduralArt& ProceduralArt::FillPolygon(std::span<const Vector2> points, Color color) {
    if (points.size() < 3) return *this;
    if (m_Target.width <= 0 || m_Target.height <= 0) return *this;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (Vector2 p : points) {
        // One infinite or NaN corner would spoil the bounds and crossings, so the whole polygon is
        // dropped before a pixel changes.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return *this;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const PixelBounds b = art_internal::BoundsOf(m_Target, {left, top, right - left, bottom - top});
    if (IsEmpty(m_Target, b)) return *this;
    // Per row: the edges' crossings of its centre line give the spans inside (even-odd), and
    // only the pixels near an edge work out their distance to it.
    Ink ink(color, m_Mode == PaintMode::Erase);
    PolygonRow row;
    for (int y = b.y0; y < b.y1; ++y) {
        const float py = Centre(y);
        LayOutPolygonRow(points, py, b, row);
        std::uint32_t* line = &m_Target.At(0, y);
        std::size_t passed = 0;  // crossings at or left of the pixel centre
        // `passed` only moves forward, so calls within a row must go from left to right, over
        // sorted crossings. The count still to the right decides: with 4 crossings and 1 passed, 3
        // remain, which is odd and so inside.
        auto inside = [&](float px) {
            while (passed < row.crossings.size() && row.crossings[passed] <= px) ++passed;
            return (row.crossings.size() - passed) % 2 == 1;
        };
        // No edge comes near this stretch, so its first pixel answers for all of it.
        auto fillFarFrom = [&](int x0, int x1) {
            if (x0 < x1 && inside(Centre(x0))) ink.Fill(line + x0, line + x1);
        };
        int x = b.x0;
        for (const auto& [nearFrom, nearTo] : row.nearEdge) {
            fillFarFrom(x, nearFrom);
            for (x = nearFrom; x < nearTo; ++x) {
                const Vector2 p{Centre(x), py};
                float nearest = INFINITY;
                for (const auto& [a, c] : row.edges)
                    nearest = std::min(nearest, DistanceToSegment(p, a, c));
                // DistanceToSegment has no sign, so the even-odd test supplies it: 0.2 from an
                // edge covers 0.7 of the pixel inside and 0.3 outside.
                const float coverage = CoverageOf(inside(p.x) ? -nearest : nearest);
                if (coverage > 0.0f) ink.Plot(line[x], coverage);
            }
        }
        // x is now the end of the last near span, or still b.x0 if the row had none.
        fillFarFrom(x, b.x1);
    }
    return *this;
}

ProceduralArt& ProceduralArt::FillStar(Vector2 centre, float outerRadius, float innerRadius,
                                       int points, Color color, float rotationDegrees) {
    if (points < 2 || !(outerRadius > 0.0f)) return *this;
    std::vector<Vector2> corners;
    corners.reserve(static_cast<std::size_t>(points) * 2);
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < points * 2; ++i) {
        // Even corners are tips and odd ones notches, half a tip's spacing apart: 5 tips make 10
        // corners 36 degrees apart.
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
    // Calling an empty std::function throws, so both are checked before painting starts.
    if (!distance || !color) return *this;
    art_internal::PaintEach(m_Target, m_Mode == PaintMode::Erase, area, distance, color);
    return *this;
}

}  // namespace engine
