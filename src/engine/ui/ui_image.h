#pragma once
// A sprite (or a plain colour when there is none) stretched over its rect, optionally only
// partly filled: from one side (horizontal, vertical) or as a pie around the centre.

#include <array>

#include "engine/render/texture.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
/// Radial360: Bottom 0, Right 1, Top 2, Left 3.
namespace FillOrigin {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Bottom = 0;
inline constexpr int Top = 1;
inline constexpr int RadialBottom = 0;
inline constexpr int RadialRight = 1;
inline constexpr int RadialTop = 2;
inline constexpr int RadialLeft = 3;
}  // namespace FillOrigin

/// The texture of a sprite and its texel rectangle as texture coordinates (top-left, bottom-
/// right); 0 when the sprite or its texture is missing, which draws a plain colour.
TextureId SpriteTexCoords(const Sprite& sprite, Vector2& uvMin, Vector2& uvMax);

class Image : public Graphic {
public:
    /// Most corners of the filled shape: the centre, two cut points and four rect corners.
    static constexpr int kMaxFillPoints = 7;

    Sprite sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = FillOrigin::Left;
    /// Radial fills only: sweep clockwise from the origin.
    bool fillClockwise = true;
    /// Share of the image shown, 0 to 1 (values outside are clamped when drawing).
    float fillAmount = 1.0f;
    /// Fit the sprite's aspect ratio inside the rect, centred, instead of stretching it.
    bool preserveAspect = false;
    /// A picture that looks alike at every angle (a round glow) is drawn upright, however its
    /// node is turned: turning it changes nothing on screen but what drawing it costs (a
    /// software renderer copies an upright picture, and fills a turned one pixel by pixel).
    bool drawnUpright = false;

    /// Getters and setters for tweens; the setter clamps to 0..1.
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    /// The part of `rect` the image covers (all of it unless the aspect is preserved).
    UiRect DrawRect(const UiRect& rect) const;
    /// The filled shape inside `drawRect` as a polygon in own units, star-shaped around its
    /// first point; returns how many points (0 when nothing is filled).
    int FillPolygon(const UiRect& drawRect, std::array<Vector2, kMaxFillPoints>& points) const;

    void Render(DrawList& list, const UiDrawArgs& args) override;
};

}  // namespace engine
