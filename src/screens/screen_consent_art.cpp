/*
 * Draws three 256 x 256 pictures and serves them as sprites through the texture registry. Each
 * public method pairs a key with a paint function, and one shared helper supplies the blank bitmap
 * and the registration. Coordinates are pixels with y growing downwards; the shield's are written
 * out as numbers, so it would not follow a change of kSide.
 */
#include "screens/screen_consent_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/base/color.h"
#include "engine/render/procedural_art.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::ProceduralArt;
using engine::Vector2;

constexpr int kSide = 256;
constexpr Vector2 kMiddle{kSide * 0.5f, kSide * 0.5f};
// An existing key is returned without painting, so each paint function needs a key of its own. The
// callback copies the function pointer and so depends on nothing local.
engine::Sprite Registered(const std::string& key, void (*paint)(ProceduralArt&)) {
    return engine::WholeSprite(engine::TextureRegistry::FindOrPaint(key, kSide, kSide, [paint] {
        engine::Bitmap art = ProceduralArt::Blank(kSide, kSide);
        ProceduralArt painter(art);
        paint(painter);
        return art;
    }));
}

void PaintShield(ProceduralArt& art) {
    // Rounded shoulders and a pointed foot, as a polygon traced round its outline.
    auto outline = [](float inset) {
        // Indices 0 to 19 run down the right side and 20 to 39 back up the left, forming one
        // closed loop that meets at the foot.
        std::array<Vector2, 40> points{};
        const float top = 28.0f + inset;
        // A pointed tip has to move further than the sides for the rim to look even: an inset of
        // 10 lifts the foot by 14, to 222.
        const float bottom = 236.0f - inset * 1.4f;
        const float half = 96.0f - inset;
        for (int i = 0; i < 20; ++i) {
            // Down the right side, straight at first and then curving into the foot; the left
            // side mirrors it on the way back up.
            const float t = static_cast<float>(i) / 19.0f;
            const float y = top + (bottom - top) * t;
            // Full width down to t = 0.45, then a quarter cosine down to zero at t = 1. At t =
            // 0.725 it is about 0.71, or 68 of the 96 pixels.
            const float bulge = t < 0.45f ? 1.0f : std::cos((t - 0.45f) / 0.55f * 1.5707963f);
            points[static_cast<std::size_t>(i)] = {128.0f + half * bulge, y};
            points[static_cast<std::size_t>(39 - i)] = {128.0f - half * bulge, y};
        }
        return points;
    };
    const auto shadow = outline(0.0f);
    std::array<Vector2, 40> dropped = shadow;
    for (Vector2& p : dropped) p.y += 8.0f;
    art.FillPolygon(dropped, Color::FromRgb(0x120A3A, 0.3f));
    art.FillPolygon(shadow, Color::FromRgb(0xFFFFFF));
    const auto face = outline(10.0f);
    art.FillPolygon(face, Color::FromRgb(0x6447D6));
    const auto inner = outline(26.0f);
    art.FillPolygon(inner, Color::FromRgb(0x8C6CF5));
    const Color white = Color::White();
    art.Line({86.0f, 128.0f}, {116.0f, 160.0f}, 22.0f, white);
    art.Line({116.0f, 160.0f}, {172.0f, 96.0f}, 22.0f, white);
}

void PaintLoadingRing(ProceduralArt& art) {
    // Dots round a circle, growing and brightening towards the head at the top.
    constexpr int kDots = 12;
    for (int i = 0; i < kDots; ++i) {
        // Runs from 1/12 to 1, so even the faintest dot has a radius of about 9.2 and an alpha of
        // about 0.22.
        const float share = static_cast<float>(i + 1) / kDots;
        // Goes clockwise from the top: the faintest dot is at 0 degrees and the brightest at 330,
        // right beside it.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDots;
        const Vector2 at{kMiddle.x + 96.0f * std::sin(angle), kMiddle.y - 96.0f * std::cos(angle)};
        art.FillCircle(at, 8.0f + 14.0f * share, Color::FromRgb(0xFFFFFF, 0.15f + 0.85f * share));
    }
}

void PaintGlow(ProceduralArt& art) {
    // One pixel short of the bitmap's edge and fading to zero alpha, so no square outline shows.
    art.RadialGradientDisc(kMiddle, 127.0f, Color::FromRgb(0xFFFFFF, 0.55f),
                           Color::FromRgb(0xFFFFFF, 0.0f));
}

}  // namespace

engine::Sprite ConsentArt::Shield() {
    return Registered("ui_consent_shield", PaintShield);
}

engine::Sprite ConsentArt::LoadingRing() {
    return Registered("ui_consent_loading", PaintLoadingRing);
}

engine::Sprite ConsentArt::Glow() {
    return Registered("ui_consent_glow", PaintGlow);
}

}  // namespace linkfall
