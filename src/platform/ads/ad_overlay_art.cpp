/*
 * Paints the ad pictures pixel by pixel and hands them out as sprites. Each public function passes
 * a texture name, a size and a painter to Registered, which looks the texture up by name, so
 * repeated calls share one texture. The painters start from a blank bitmap and work from back to
 * front: shadows and lips first, then faces, then highlights. Their y axis points down, unlike the
 * UI space these sprites are shown in.
 */
#include "platform/ads/ad_overlay_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/color.h"
#include "engine/render/procedural_art.h"

namespace platform::AdOverlayArt {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::ProceduralArt;
using engine::Rect;
using engine::Vector2;

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return Color::FromRgb(rgb, alpha);
}

// Sizes are given with the painter, so the overlay is laid out before anything is painted.
engine::Sprite Registered(const std::string& name, int width, int height, Bitmap (*paint)()) {
    return engine::WholeSprite(engine::TextureRegistry::FindOrPaint(name, width, height, paint));
}

// Shared by the painter and by the function that registers the picture, so the announced size and
// the painted bitmap cannot drift apart.
constexpr int kCardWidth = 900;
constexpr int kCardHeight = 1380;
constexpr int kPictureWidth = 390 * 2;
constexpr int kPictureHeight = 320 * 2;

// Signed distance to a rounded rectangle's edge, negative inside.
float RoundedRectDistance(Vector2 p, const Rect& rect, float radius) {
    const float hx = rect.width * 0.5f;
    const float hy = rect.height * 0.5f;
    // A radius above half the shorter side would turn the inner box below inside out. For a 100 x
    // 20 rectangle, 64 becomes 10.
    radius = std::min(radius, std::min(hx, hy));
    // qx and qy tell how far the point lies beyond an inner box, pulled in from the edges by the
    // radius. For a 100 x 40 rectangle at the origin with radius 10, the centre gives -40 and -10,
    // and the corner (0, 0) gives 10 and 10.
    const float qx = std::fabs(p.x - (rect.x + hx)) - (hx - radius);
    const float qy = std::fabs(p.y - (rect.y + hy)) - (hy - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // In that example the centre comes out as 0 - 10 - 10 = -20, its distance to the nearest edge.
    // The corner gives 14.14 + 0 - 10 = 4.14, so it lies outside the rounding.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Takes away everything painted outside the rounded rectangle.
void ClipToRoundedRect(ProceduralArt& art, const Rect& rect, float radius) {
    const Bitmap& target = art.Target();
    const Rect all{0.0f, 0.0f, static_cast<float>(target.width), static_cast<float>(target.height)};
    // Negating the distance turns the shape inside out, so the erasing fill covers everything but
    // the rounded rectangle. The mode is set back to Over afterwards, or later painting with the
    // same painter would erase too.
    art.SetMode(engine::PaintMode::Erase)
        .FillShape(
            all, [=](Vector2 p) { return -RoundedRectDistance(p, rect, radius); },
            [](Vector2) { return Color::White(); })
        .SetMode(engine::PaintMode::Over);
}

// A shaded ball with its highlight, as the board draws them.
void Ball(ProceduralArt& art, Vector2 centre, float radius, std::uint32_t rgb) {
    // The order matters: the shadow, 12 percent of the radius lower, must lie under the ball, and
    // the highlight on top of it. Both light offsets point up and to the left.
    art.FillCircle(centre + Vector2{0.0f, radius * 0.12f}, radius, Hex(0x120A3A, 0.25f));
    art.RadialGradientDisc(centre, radius, Lerp(Hex(rgb), Color::White(), 0.45f), Hex(rgb),
                           {-0.35f, -0.4f});
    art.FillCircle(centre + Vector2{-radius * 0.35f, -radius * 0.4f}, radius * 0.22f,
                   Hex(0xFFFFFF, 0.55f));
}

// A raised pill: a darker lip under a shaded face with a gloss over its upper half.
void RaisedPill(ProceduralArt& art, int width, int height, Color top, Color bottom, Color lip) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // For 300 x 100 the lip is 10 high and the face 90. The face is painted over the full-size lip
    // shape, which leaves the lip showing only along the bottom.
    const float lipHeight = h * 0.1f;
    art.FillRoundedRect({0.0f, 0.0f, w, h}, h * 0.5f, lip);
    const Rect face{0.0f, 0.0f, w, h - lipHeight};
    art.FillRoundedRect(face, face.height * 0.5f, top, bottom);
    // With a face of 90 the inset is 12.6, so the gloss starts at (25.2, 7.56), is 249.6 wide and
    // ends at about 45, half-way down the face.
    const float inset = face.height * 0.14f;
    art.FillRoundedRect({inset * 2.0f, inset * 0.6f, w - inset * 4.0f, face.height * 0.42f},
                        face.height * 0.21f, Hex(0xFFFFFF, 0.32f), Hex(0xFFFFFF, 0.06f));
}

// The card, at the 900 x 1380 canvas units it shows at.
Bitmap PaintCard() {
    constexpr int kW = kCardWidth;
    constexpr int kH = kCardHeight;
    constexpr float kRadius = 64.0f;
    constexpr float kDrop = 12.0f;
    constexpr float kLip = 10.0f;
    Bitmap bitmap = ProceduralArt::Blank(kW, kH);
    ProceduralArt art(bitmap);
    // The card gives up its last 12 rows to the shadow, which is the same shape moved down by 12.
    // The body is then 1368 high and the white face 1358, leaving a 10-pixel lip.
    const Rect body{0.0f, 0.0f, kW, kH - kDrop};
    art.FillRoundedRect({0.0f, kDrop, kW, kH - kDrop}, kRadius, Hex(0x120A3A, 0.3f));
    art.FillRoundedRect(body, kRadius, Hex(0xB9C1EC));
    art.FillRoundedRect({0.0f, 0.0f, kW, body.height - kLip}, kRadius, Hex(0xFFFFFF),
                        Hex(0xECEFFF));
    return bitmap;
}

// Laid out on a 390 x 320 grid and painted at twice that, its size on the card.
Bitmap PaintPicture() {
    constexpr float k = 2.0f;
    constexpr int kW = kPictureWidth;
    constexpr int kH = kPictureHeight;
    // Only scales, without an offset, so it serves for positions and for differences between them,
    // as in the clouds.
    auto at = [](float x, float y) { return Vector2{x * k, y * k}; };
    Bitmap bitmap = ProceduralArt::Blank(kW, kH);
    ProceduralArt art(bitmap);
    const Rect all{0.0f, 0.0f, kW, kH};
    art.FillRoundedRect(all, 22.0f * k, Hex(0x6FC8FF), Hex(0xDDF5FF));
    // The sun and its glow.
    art.FillCircle(at(318.0f, 62.0f), 52.0f * k, Hex(0xFFF3B0, 0.35f));
    art.RadialGradientDisc(at(318.0f, 62.0f), 34.0f * k, Hex(0xFFF6C2), Hex(0xFFC21F),
                           {-0.3f, -0.3f});
    // Two clouds.
    for (const Vector2 cloud : {at(70.0f, 64.0f), at(196.0f, 40.0f)}) {
        art.FillCircle(cloud, 20.0f * k, Hex(0xFFFFFF, 0.9f))
            .FillCircle(cloud + at(22.0f, 6.0f), 16.0f * k, Hex(0xFFFFFF, 0.9f))
            .FillCircle(cloud + at(-20.0f, 8.0f), 13.0f * k, Hex(0xFFFFFF, 0.9f));
    }
    // Hills: the far one lighter.
    art.FillCircle(at(90.0f, 470.0f), 250.0f * k, Hex(0x8BE39E));
    // The hills are circles centred below the picture, so just their caps show: 500 - 260 puts
    // this top at 240 on the 320-high grid. Painted second, it overlaps the far hill.
    art.FillCircle(at(340.0f, 500.0f), 260.0f * k, Hex(0x3FBF6A));
    // Five balls linked by one line, the game's own move.
    const std::array<Vector2, 5> balls = {at(62.0f, 214.0f), at(128.0f, 172.0f), at(196.0f, 204.0f),
                                          at(262.0f, 160.0f), at(328.0f, 196.0f)};
    constexpr std::array<std::uint32_t, 5> colors = {0x3D8BFF, 0x34C759, 0x9B59F5, 0xFF4D5E,
                                                     0xFFC21F};
    // Five balls need four links. The links come before the balls so that the balls cover the line
    // ends.
    for (std::size_t i = 0; i + 1 < balls.size(); ++i) {
        art.Line(balls[i], balls[i + 1], 12.0f * k, Hex(0xFFFFFF, 0.95f));
    }
    for (std::size_t i = 0; i < balls.size(); ++i) Ball(art, balls[i], 25.0f * k, colors[i]);
    // Has to come last, with the radius of the sky: the hills run past the sides and the bottom
    // and would otherwise fill the rounded corners.
    ClipToRoundedRect(art, all, 22.0f * k);
    return bitmap;
}

Bitmap PaintCloseButton() {
    constexpr int kS = 128;
    Bitmap bitmap = ProceduralArt::Blank(kS, kS);
    ProceduralArt art(bitmap);
    const Vector2 c{kS * 0.5f, kS * 0.5f};
    // The shadow reaches down to 64 + 3 + 60 = 127, just inside the 128-pixel bitmap.
    art.FillCircle(c + Vector2{0.0f, 3.0f}, 60.0f, Hex(0x120A3A, 0.3f));
    art.FillCircle(c, 58.0f, Hex(0x2A1B70, 0.92f));
    art.Ring(c, 58.0f, 5.0f, Hex(0xFFFFFF, 0.9f));
    art.Line({44.0f, 44.0f}, {84.0f, 84.0f}, 11.0f, Color::White());
    art.Line({84.0f, 44.0f}, {44.0f, 84.0f}, 11.0f, Color::White());
    return bitmap;
}

Bitmap PaintPill() {
    Bitmap bitmap = ProceduralArt::Blank(300, 100);
    ProceduralArt art(bitmap);
    // The 3:1 shape matches both uses in the overlay, 480 x 160 on the card and 1.95h x 0.65h in
    // the banner, so the round ends are not distorted.
    RaisedPill(art, 300, 100, Hex(0x6BEA86), Hex(0x22AE4A), Hex(0x17823A));
    return bitmap;
}

Bitmap PaintAppIcon() {
    constexpr int kS = 128;
    Bitmap bitmap = ProceduralArt::Blank(kS, kS);
    ProceduralArt art(bitmap);
    art.FillRoundedRect({0.0f, 0.0f, kS, kS}, 30.0f, Hex(0x8C6CF5), Hex(0x4A2FB6));
    const std::array<Vector2, 3> balls = {Vector2{34.0f, 90.0f}, Vector2{64.0f, 52.0f},
                                          Vector2{96.0f, 84.0f}};
    // The links go under the balls here too.
    art.Line(balls[0], balls[1], 8.0f, Color::White())
        .Line(balls[1], balls[2], 8.0f, Color::White());
    Ball(art, balls[0], 19.0f, 0xFF4D5E);
    Ball(art, balls[1], 19.0f, 0xFFC21F);
    Ball(art, balls[2], 19.0f, 0x3D8BFF);
    return bitmap;
}

Bitmap PaintBadge() {
    Bitmap bitmap = ProceduralArt::Blank(72, 40);
    ProceduralArt(bitmap).FillRoundedRect({0.0f, 0.0f, 72.0f, 40.0f}, 10.0f, Hex(0xFFBE45),
                                          Hex(0xFF7F1E));
    return bitmap;
}

Bitmap PaintTrack() {
    Bitmap bitmap = ProceduralArt::Blank(360, 20);
    ProceduralArt(bitmap).FillRoundedRect({0.0f, 0.0f, 360.0f, 20.0f}, 10.0f, Hex(0xDCE1F7));
    return bitmap;
}

Bitmap PaintTrackFill() {
    Bitmap bitmap = ProceduralArt::Blank(360, 20);
    // The same size and corner radius as the track, so a full bar covers it exactly.
    ProceduralArt(bitmap).FillRoundedRect({0.0f, 0.0f, 360.0f, 20.0f}, 10.0f, Hex(0xFFC94F),
                                          Hex(0xFF8420));
    return bitmap;
}

}  // namespace

engine::Sprite CardHalf(bool top) {
    engine::Sprite sprite = Registered("adnet_card", kCardWidth, kCardHeight, PaintCard);
    // Both halves are cut from one texture. The lower half takes what remains instead of halving
    // again, so an odd height loses no row: 1381 would split into 690 and 691. At 1380 each half
    // is 690, as the overlay's card expects.
    const int upper = sprite.height / 2;
    if (top) {
        sprite.height = upper;
    } else {
        sprite.y += upper;
        sprite.height -= upper;
    }
    return sprite;
}
engine::Sprite Picture() {
    return Registered("adnet_picture", kPictureWidth, kPictureHeight, PaintPicture);
}
engine::Sprite CloseButton() {
    // The size repeats the painter's own by hand, as in the functions below, so a change to one
    // must be made in the other.
    return Registered("adnet_close", 128, 128, PaintCloseButton);
}
engine::Sprite Pill() {
    return Registered("adnet_pill", 300, 100, PaintPill);
}
engine::Sprite AppIcon() {
    return Registered("adnet_icon", 128, 128, PaintAppIcon);
}
engine::Sprite Badge() {
    return Registered("adnet_badge", 72, 40, PaintBadge);
}
engine::Sprite Track() {
    return Registered("adnet_track", 360, 20, PaintTrack);
}
engine::Sprite TrackFill() {
    // Needs a name of its own although its size equals the track's, because textures are found by
    // name.
    return Registered("adnet_track_fill", 360, 20, PaintTrackFill);
}

}  // namespace platform::AdOverlayArt
