#pragma once
// The pixel work behind ProceduralArt, in a header so that every shape's loops inline it.
// A shape is painted row by row: binary searches find where along the row its coverage
// starts and where it becomes whole, so only the rim pixels work out the distance, and the
// whole span between is blended at once.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/base/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine::art_internal {

/// The share of a pixel a shape covers, from the signed distance of its centre: a one-pixel
/// ramp across the edge.
inline float CoverageOf(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

/// Blends `src` at alpha `sa` (in (0, 1), or any for Erase) into one pixel: the arithmetic
/// of a partly covered or translucent pixel, kept out of the shapes' loops.
void BlendPart(std::uint32_t& pixel, bool erase, Color src, float sa);

/// Blends `src` into one pixel over `coverage` of its area (Erase: takes it out of the alpha).
inline void Blend(std::uint32_t& pixel, bool erase, Color src, float coverage) {
    const float sa = std::clamp(src.a, 0.0f, 1.0f) * coverage;
    if (sa <= 0.0f) return;
    if (sa >= 1.0f && !erase) {
        // An opaque pixel hides what was under it: no blend needed (most of a panel).
        pixel = Color{src.r, src.g, src.b, 1.0f}.ToArgb();
        return;
    }
    BlendPart(pixel, erase, src, sa);
}

/// One colour blended again and again: a run of equal pixels at equal coverage (a shadow
/// over nothing, a gloss over a row of the face) costs one blend.
class Ink {
public:
    Ink(Color color, bool erase)
        : m_Color(color),
          m_Erase(erase),
          m_Opaque(!erase && std::clamp(color.a, 0.0f, 1.0f) >= 1.0f),
          m_Packed(Color{color.r, color.g, color.b, 1.0f}.ToArgb()) {}

    void Plot(std::uint32_t& pixel, float coverage) {
        if (pixel == m_In && coverage == m_Coverage) {
            pixel = m_Out;
            return;
        }
        m_In = pixel;
        m_Coverage = coverage;
        Blend(pixel, m_Erase, m_Color, coverage);
        m_Out = pixel;
    }
    void Fill(std::uint32_t* from, std::uint32_t* to) {
        if (m_Opaque) {
            std::fill(from, to, m_Packed);
            return;
        }
        // A span over one colour (nothing, a row of a face) blends once; the test is a
        // plain pass the compiler vectorises.
        std::uint32_t differs = 0;
        for (const std::uint32_t* p = from; p < to; ++p) differs |= *p ^ *from;
        if (differs == 0 && from < to) {
            Plot(*from, 1.0f);
            std::fill(from + 1, to, *from);
            return;
        }
        for (std::uint32_t* p = from; p < to; ++p) Plot(*p, 1.0f);
    }

private:
    Color m_Color;
    bool m_Erase;
    bool m_Opaque;
    std::uint32_t m_Packed;
    std::uint32_t m_In = 0;
    float m_Coverage = -1.0f;  // no coverage matches: the first plot blends
    std::uint32_t m_Out = 0;
};

/// The pixels a shape over `area` can touch: [x0, x1) x [y0, y1), clipped to the bitmap.
struct PixelBounds {
    int x0, y0, x1, y1;
};

PixelBounds BoundsOf(const Bitmap& target, Rect area);

/// The centre of pixel column or row `i`.
inline float Centre(int i) {
    return static_cast<float>(i) + 0.5f;
}

/// The first i in [from, to) for which `holds(i)` is true, or `to`; `holds` must be false
/// and then true along the range.
template <class Predicate>
int FirstWhere(int from, int to, const Predicate& holds) {
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (holds(middle)) {
            to = middle;
        } else {
            from = middle + 1;
        }
    }
    return from;
}

/// Paints pixels [from, to) of a row whose distance `distanceAt(x)` does not rise before
/// `split` and does not fall from it: a convex shape's row, or half a ring's. `plot(x,
/// coverage)` blends a rim pixel, `fill(x0, x1)` a span covered whole.
template <class Distance, class Plot, class Fill>
void PaintValley(int from, int split, int to, const Distance& distanceAt, const Plot& plot,
                 const Fill& fill) {
    if (from >= to) return;
    auto coverageAt = [&](int x) { return CoverageOf(distanceAt(x)); };
    // Where a straight rim runs along the row just beyond the shape, rounding makes the
    // distance wobble about the last bit of coverage, so no search can be trusted there:
    // such a row is worked out pixel by pixel.
    float lowest = distanceAt(std::min(split, to - 1));
    if (split > from) lowest = std::min(lowest, distanceAt(split - 1));
    if (std::fabs(lowest - 0.5f) < 0.01f) {
        for (int x = from; x < to; ++x) {
            const float coverage = coverageAt(x);
            if (coverage > 0.0f) plot(x, coverage);
        }
        return;
    }
    int x = FirstWhere(from, split, [&](int i) { return coverageAt(i) > 0.0f; });
    for (; x < split; ++x) {
        const float coverage = coverageAt(x);
        if (coverage >= 1.0f) break;
        plot(x, coverage);
    }
    const int solidFrom = x;
    const int solidTo =
        FirstWhere(std::max(x, split), to, [&](int i) { return coverageAt(i) < 1.0f; });
    if (solidFrom < solidTo) fill(solidFrom, solidTo);
    for (x = std::max(solidTo, solidFrom); x < to; ++x) {
        const float coverage = coverageAt(x);
        if (coverage <= 0.0f) break;
        plot(x, coverage);
    }
}

/// Where along a convex shape's row its distance stops falling.
template <class Distance>
int LowestAlong(int from, int to, const Distance& distanceAt) {
    if (to - from < 2) return from;
    return FirstWhere(from, to - 1, [&](int x) { return distanceAt(x + 1) >= distanceAt(x); });
}

/// Paints a shape row by row; `row(y, plot, fill)` lays out row y's pixels through a plot
/// and a fill that blend the colour in: `color` is a Color or a function of the point.
template <class Colour, class Row>
void PaintRows(Bitmap& target, bool erase, const PixelBounds& b, const Colour& color,
               const Row& row) {
    if constexpr (std::is_invocable_v<const Colour&, Vector2>) {
        for (int y = b.y0; y < b.y1; ++y) {
            std::uint32_t* line = &target.At(0, y);
            const float py = Centre(y);
            auto plot = [&](int x, float coverage) {
                Blend(line[x], erase, color(Vector2{Centre(x), py}), coverage);
            };
            auto fill = [&](int x0, int x1) {
                for (int x = x0; x < x1; ++x)
                    Blend(line[x], erase, color(Vector2{Centre(x), py}), 1.0f);
            };
            row(y, plot, fill);
        }
    } else {
        Ink ink(color, erase);
        for (int y = b.y0; y < b.y1; ++y) {
            std::uint32_t* line = &target.At(0, y);
            auto plot = [&](int x, float coverage) { ink.Plot(line[x], coverage); };
            auto fill = [&](int x0, int x1) { ink.Fill(line + x0, line + x1); };
            row(y, plot, fill);
        }
    }
}

/// A convex shape given by its signed distance over `area`.
template <class Distance, class Colour>
void PaintConvex(Bitmap& target, bool erase, Rect area, const Distance& distance,
                 const Colour& color) {
    if (target.width <= 0 || target.height <= 0) return;
    const PixelBounds b = BoundsOf(target, area);
    if (b.x0 >= b.x1) return;
    PaintRows(target, erase, b, color, [&](int y, const auto& plot, const auto& fill) {
        const float py = Centre(y);
        auto distanceAt = [&](int x) { return distance(Vector2{Centre(x), py}); };
        PaintValley(b.x0, LowestAlong(b.x0, b.x1, distanceAt), b.x1, distanceAt, plot, fill);
    });
}

/// Any shape given by its signed distance over `area`, pixel by pixel.
template <class Distance, class Colour>
void PaintEach(Bitmap& target, bool erase, Rect area, const Distance& distance,
               const Colour& color) {
    if (target.width <= 0 || target.height <= 0) return;
    const PixelBounds b = BoundsOf(target, area);
    PaintRows(target, erase, b, color, [&](int y, const auto& plot, const auto&) {
        const float py = Centre(y);
        for (int x = b.x0; x < b.x1; ++x) {
            const float coverage = CoverageOf(distance(Vector2{Centre(x), py}));
            if (coverage > 0.0f) plot(x, coverage);
        }
    });
}

}  // namespace engine::art_internal
