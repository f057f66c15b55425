#pragma once
// Art made in code: antialiased shapes painted into a Bitmap. Every shape is blended over
// what is already there (or erases it), so a picture is composed by painting shapes in
// order: a shaded ball is a gradient disc, then a highlight, then a rim ring.
// Coordinates are bitmap pixels, y down, with pixel (x, y) covering x..x+1, y..y+1.

#include <functional>
#include <span>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/draw_list.h"
#include "engine/render/procedural_art_internal.h"
#include "engine/render/texture.h"

namespace engine {

/// How a shape meets the pixels under it.
enum class PaintMode {
    Over,   ///< blends the shape's colour over them
    Erase,  ///< takes the shape's coverage (times its alpha) out of their alpha
};

/// A painter over one bitmap; every call returns it, so shapes chain.
class ProceduralArt {
public:
    /// Signed distance in pixels from a point to a shape's edge, negative inside.
    using DistanceFunction = std::function<float(Vector2 point)>;
    /// The colour of a shape at a point.
    using ColorFunction = std::function<Color(Vector2 point)>;

    /// Paints into `target`, which must outlive this painter.
    explicit ProceduralArt(Bitmap& target) : m_Target(target) {}

    /// A transparent bitmap of that size (at least 1 by 1).
    static Bitmap Blank(int width, int height);

    /// How the following shapes meet the pixels under them.
    ProceduralArt& SetMode(PaintMode mode) {
        m_Mode = mode;
        return *this;
    }
    /// The bitmap painted into.
    Bitmap& Target() const { return m_Target; }

    /// A filled disc.
    ProceduralArt& FillCircle(Vector2 centre, float radius, Color color);
    /// A ring whose outer edge is at `radius`, `thickness` pixels wide inwards.
    ProceduralArt& Ring(Vector2 centre, float radius, float thickness, Color color);
    /// A filled rectangle with rounded corners (the radius is capped at half the side).
    ProceduralArt& FillRoundedRect(Rect rect, float cornerRadius, Color color);
    /// The same, shaded from `top` at its top edge to `bottom` at its bottom edge.
    ProceduralArt& FillRoundedRect(Rect rect, float cornerRadius, Color top, Color bottom);
    /// A disc shaded from `inner` at its focus to `outer` at its far edge; `focus` is the
    /// offset of the brightest point from the centre in radii ({-0.3, -0.3}: up and left).
    ProceduralArt& RadialGradientDisc(Vector2 centre, float radius, Color inner, Color outer,
                                      Vector2 focus = {});
    /// A segment `width` pixels wide with round ends.
    ProceduralArt& Line(Vector2 from, Vector2 to, float width, Color color);
    /// A polygon filled by the even-odd rule.
    ProceduralArt& FillPolygon(std::span<const Vector2> points, Color color);
    /// A star of `points` tips between two radii, the first tip straight up before rotation.
    ProceduralArt& FillStar(Vector2 centre, float outerRadius, float innerRadius, int points,
                            Color color, float rotationDegrees = 0.0f);
    /// Any shape: its distance function inside the bounds `area`, coloured by `color`.
    ProceduralArt& FillShape(Rect area, const DistanceFunction& distance,
                             const ColorFunction& color);
    /// A convex shape (along every row its distance falls, then rises) as FillShape, but only
    /// its rim works out the distance; `color` is a Color or a function of the point.
    template <class Distance, class Colour>
    ProceduralArt& FillConvex(Rect area, const Distance& distance, const Colour& color) {
        art_internal::PaintConvex(m_Target, m_Mode == PaintMode::Erase, area, distance, color);
        return *this;
    }
    /// Any shape as FillShape, with its functions inlined rather than called per pixel.
    template <class Distance, class Colour>
    ProceduralArt& FillArea(Rect area, const Distance& distance, const Colour& color) {
        art_internal::PaintEach(m_Target, m_Mode == PaintMode::Erase, area, distance, color);
        return *this;
    }

private:
    Bitmap& m_Target;
    PaintMode m_Mode = PaintMode::Over;
};

}  // namespace engine
