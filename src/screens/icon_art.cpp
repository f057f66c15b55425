/*
 * Paints the interface icons in code, each on a blank square bitmap. Paint looks the name up in
 * the Icons table and runs that entry's painter, while Has asks the same table without painting.
 * The painters stack shapes from back to front, so the order of their calls decides what covers
 * what. Shapes without a ready-made fill are given as distance functions, negative inside and zero
 * on the edge. A painter that switches to Erase goes back to Over before it ends.
 */
#include "screens/icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "engine/base/color.h"
#include "engine/render/procedural_art.h"
#include "screens/screen_art.h"

namespace linkfall {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::ProceduralArt;
using engine::Rect;
using engine::Vector2;

constexpr float kPi = 3.14159265f;
constexpr float kS = static_cast<float>(IconArt::kSize);
// Painters mix kC with literal coordinates laid out around 64, and the two agree only while kSize
// is 128. Another size would need those literals scaled.
constexpr Vector2 kC{kS * 0.5f, kS * 0.5f};
const Rect kAll{0.0f, 0.0f, kS, kS};

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return Color::FromRgb(rgb, alpha);
}

// Angles run clockwise from straight up, in degrees, with y going down.
Vector2 Polar(Vector2 centre, float radius, float degrees) {
    // With this convention 0 degrees lands straight above the centre and 90 degrees to its right.
    const float a = degrees * kPi / 180.0f;
    return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

// With y going down, a positive angle turns clockwise: (0, -1), pointing up, becomes (1, 0) at 90
// degrees.
Vector2 Rotate(Vector2 v, float degrees) {
    const float a = degrees * kPi / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float EllipseDistance(Vector2 p, Vector2 centre, Vector2 radii) {
    const Vector2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (q.Length() - 1.0f) * std::min(radii.x, radii.y);
}

void Ellipse(ProceduralArt& art, Vector2 centre, Vector2 radii, Color color) {
    const Rect area{centre.x - radii.x, centre.y - radii.y, radii.x * 2.0f, radii.y * 2.0f};
    art.FillConvex(
        area, [=](Vector2 p) { return EllipseDistance(p, centre, radii); }, color);
}

// A ring segment with round ends, from `fromDeg` clockwise to `toDeg`.
void Arc(ProceduralArt& art, Vector2 centre, float radius, float thickness, float fromDeg,
         float toDeg, Color color) {
    // toDeg must not be below fromDeg, so an arc that crosses the top is written past 360, as in
    // 270 to 450.
    const float span = toDeg - fromDeg;
    const Vector2 endA = Polar(centre, radius, fromDeg);
    const Vector2 endB = Polar(centre, radius, toDeg);
    const float half = thickness * 0.5f;
    const Rect area{centre.x - radius - half, centre.y - radius - half, 2.0f * (radius + half),
                    2.0f * (radius + half)};
    // A ring segment is not convex, which is why this goes through FillArea and not FillConvex as
    // the ellipse does.
    art.FillArea(
        area,
        [=](Vector2 p) {
            const Vector2 q = p - centre;
            // Off the ring the round ends are farther still: nothing to work out there.
            const float fromRing = std::fabs(q.Length() - radius) - half;
            if (fromRing >= 0.5f) return fromRing;
            float angle = std::atan2(q.x, -q.y) * 180.0f / kPi;
            // Degrees clockwise from the arc's start, with 720 added so fmod gets a positive
            // value. For 270 to 450, straight up gives 450, then 90, inside the span of 180;
            // straight down gives 630, then 270, outside it.
            const float relative = std::fmod(angle - fromDeg + 720.0f, 360.0f);
            if (relative <= span) return fromRing;
            // Past either end of the sweep the nearer end point counts, which rounds the ends with
            // half the thickness as radius.
            return std::min((p - endA).Length(), (p - endB).Length()) - half;
        },
        color);
}

// The head of an arrow that ends an arc at `atDeg`, pointing clockwise.
void ArcArrowHead(ProceduralArt& art, Vector2 centre, float radius, float atDeg, float width,
                  float length, Color color) {
    const float a = atDeg * kPi / 180.0f;
    // The direction of clockwise travel at this angle: at 90 degrees, the right-hand side, it
    // points down while outward points right.
    const Vector2 tangent{std::cos(a), std::sin(a)};
    const Vector2 outward{std::sin(a), -std::cos(a)};
    const Vector2 base = Polar(centre, radius, atDeg);
    // The width is measured to each side of the arc's middle line, so the base of the head is
    // twice that across.
    const std::array<Vector2, 3> head = {base + outward * width, base - outward * width,
                                         base + tangent * length};
    art.FillPolygon(head, color);
}

// The lit face is 5 smaller than the dark disc and sits 2 higher, so the rim shows 3 at the top
// and 7 at the bottom, which gives the coin its thickness.
void Coin(ProceduralArt& art) {
    art.FillCircle(kC, 60.0f, Hex(0xB8680A));
    art.RadialGradientDisc(kC + Vector2{0.0f, -2.0f}, 55.0f, Hex(0xFFF0A8), Hex(0xF3A21B),
                           {-0.35f, -0.4f});
    art.Ring(kC + Vector2{0.0f, -2.0f}, 44.0f, 5.0f, Hex(0xD98A0B, 0.85f));
    art.FillStar(kC + Vector2{0.0f, 0.0f}, 27.0f, 12.0f, 5, Hex(0xD9820B));
    art.FillStar(kC + Vector2{-1.0f, -3.0f}, 25.0f, 11.0f, 5, Hex(0xFFD95A));
    Ellipse(art, {44.0f, 34.0f}, {16.0f, 9.0f}, Hex(0xFFFFFF, 0.45f));
}

// Each smaller star is moved further up than the one below it, leaving a heavier dark edge along
// the bottom.
void Star(ProceduralArt& art) {
    const Vector2 c{64.0f, 68.0f};
    art.FillStar(c, 62.0f, 30.0f, 5, Hex(0xD27A00));
    art.FillStar(c + Vector2{0.0f, -2.0f}, 54.0f, 26.0f, 5, Hex(0xFFC21F));
    art.FillStar(c + Vector2{-3.0f, -7.0f}, 36.0f, 17.0f, 5, Hex(0xFFE066));
    Ellipse(art, {50.0f, 46.0f}, {10.0f, 6.0f}, Hex(0xFFFFFF, 0.6f));
}

// Eight teeth stand 45 degrees apart, centred 44 from the middle. Each reaches 16 either way, from
// 28 to 60, so the disc of radius 42 hides their inner ends.
void Gear(ProceduralArt& art) {
    const Color white = Color::White();
    for (int k = 0; k < 8; ++k) {
        const float angle = 45.0f * static_cast<float>(k);
        const Vector2 centre = Polar(kC, 44.0f, angle);
        art.FillConvex(
            {centre.x - 20.0f, centre.y - 20.0f, 40.0f, 40.0f},
            [=](Vector2 p) {
                // Turning the pixel back by the tooth's angle lets one upright box serve all eight
                // teeth.
                const Vector2 local = Rotate(p - centre, -angle);
                const float qx = std::fabs(local.x) - 8.0f;
                const float qy = std::fabs(local.y) - 12.0f;
                const Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
                // Distance to a rounded box: the core half-size of 8 by 12 grows by the corner
                // radius of 4. A point 14 to the side has qx = 6 and gives 6 - 4 = 2 outside.
                return outside.Length() + std::min(std::max(qx, qy), 0.0f) - 4.0f;
            },
            white);
    }
    art.FillCircle(kC, 42.0f, white);
    // The hole is cut after the teeth and the disc, since erasing earlier would let them fill it
    // again.
    art.SetMode(engine::PaintMode::Erase).FillCircle(kC, 17.0f, white);
    art.SetMode(engine::PaintMode::Over);
}

void Restart(ProceduralArt& art) {
    const Color white = Color::White();
    // The arc leaves 70 degrees open at the top. The head starts at 330 and covers the round end
    // there, its tip reaching to about 4 degrees, short of the arc's start at 40.
    Arc(art, kC, 38.0f, 15.0f, 40.0f, 330.0f, white);
    ArcArrowHead(art, kC, 38.0f, 330.0f, 20.0f, 26.0f, white);
}

// Two arcs of 140 degrees, half a turn apart, each with its head in the gap before the other. The
// whole shape is painted dark and 3 lower first, so the green copy on top seems raised.
void Refresh(ProceduralArt& art) {
    const Color green = Hex(0x19B36B);
    const Color dark = Hex(0x0F8A50);
    Arc(art, kC + Vector2{0.0f, 3.0f}, 38.0f, 16.0f, 200.0f, 340.0f, dark);
    Arc(art, kC + Vector2{0.0f, 3.0f}, 38.0f, 16.0f, 20.0f, 160.0f, dark);
    ArcArrowHead(art, kC + Vector2{0.0f, 3.0f}, 38.0f, 340.0f, 20.0f, 24.0f, dark);
    ArcArrowHead(art, kC + Vector2{0.0f, 3.0f}, 38.0f, 160.0f, 20.0f, 24.0f, dark);
    Arc(art, kC, 38.0f, 16.0f, 200.0f, 340.0f, green);
    Arc(art, kC, 38.0f, 16.0f, 20.0f, 160.0f, green);
    ArcArrowHead(art, kC, 38.0f, 340.0f, 20.0f, 24.0f, green);
    ArcArrowHead(art, kC, 38.0f, 160.0f, 20.0f, 24.0f, green);
    art.FillCircle(kC, 10.0f, Hex(0x7BE3A9));
}

void Bomb(ProceduralArt& art) {
    const Vector2 body{58.0f, 74.0f};
    art.FillCircle(body + Vector2{0.0f, 3.0f}, 44.0f, Hex(0x0E1220, 0.35f));
    art.RadialGradientDisc(body, 43.0f, Hex(0x6B7699), Hex(0x1B2134), {-0.4f, -0.45f});
    // The cap the fuse comes out of, turned towards the top right.
    const Vector2 cap{86.0f, 38.0f};
    art.FillConvex(
        {cap.x - 20.0f, cap.y - 20.0f, 40.0f, 40.0f},
        [=](Vector2 p) {
            // The cap leans 40 degrees clockwise, so the pixel is turned back by 40 and measured
            // against an upright rounded box, 15 by 12 in half-size with its corners.
            const Vector2 local = Rotate(p - cap, -40.0f);
            const float qx = std::fabs(local.x) - 12.0f;
            const float qy = std::fabs(local.y) - 9.0f;
            const Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
            return outside.Length() + std::min(std::max(qx, qy), 0.0f) - 3.0f;
        },
        Hex(0x39425E));
    art.Line({92.0f, 30.0f}, {100.0f, 20.0f}, 6.0f, Hex(0xC89B5B));
    art.Line({100.0f, 20.0f}, {110.0f, 18.0f}, 6.0f, Hex(0xC89B5B));
    // The spark comes after the fuse and covers its far end.
    art.FillStar({112.0f, 16.0f}, 15.0f, 6.0f, 8, Hex(0xFF8A1F));
    art.FillStar({112.0f, 16.0f}, 9.0f, 4.0f, 8, Hex(0xFFF3A0));
    Ellipse(art, {42.0f, 56.0f}, {13.0f, 8.0f}, Hex(0xFFFFFF, 0.5f));
}

void Rocket(ProceduralArt& art) {
    // Painted upright in its own frame, then turned to fly towards the top right.
    constexpr float kTurn = 45.0f;
    const Vector2 centre{64.0f, 66.0f};
    // Corners go from the rocket's frame to the bitmap, while pixels in the distance and colour
    // functions go the other way. Both must use the same centre and turn. The nose at (0, -46)
    // lands near (96.5, 33.5), at the top right.
    auto toWorld = [=](Vector2 local) { return centre + Rotate(local, kTurn); };
    auto toLocal = [=](Vector2 world) { return Rotate(world - centre, -kTurn); };

    // Takes at most eight points, the size of the array, as the count is not checked; the longest
    // list here has four.
    auto polygon = [&](std::initializer_list<Vector2> local, Color color) {
        std::array<Vector2, 8> points{};
        std::size_t n = 0;
        for (Vector2 v : local) points[n++] = toWorld(v);
        art.FillPolygon(std::span<const Vector2>(points.data(), n), color);
    };
    // The flames come before the hull, whose tail reaches down to 38 and so hides their flat tops
    // at 30.
    polygon({{-8.0f, 30.0f}, {8.0f, 30.0f}, {0.0f, 58.0f}}, Hex(0xFF8A1F));
    polygon({{-4.0f, 30.0f}, {4.0f, 30.0f}, {0.0f, 46.0f}}, Hex(0xFFE066));
    polygon({{-18.0f, 6.0f}, {-30.0f, 34.0f}, {-14.0f, 30.0f}}, Hex(0xD8323F));
    polygon({{18.0f, 6.0f}, {30.0f, 34.0f}, {14.0f, 30.0f}}, Hex(0xD8323F));
    art.FillConvex(
        kAll,
        [=](Vector2 p) {
            return EllipseDistance(toLocal(p), {0.0f, -4.0f}, {19.0f, 42.0f});
        },
        [=](Vector2 p) {
            const Vector2 local = toLocal(p);
            // The hull runs from -46 to 38 in its own frame, so the red nose takes the first 20
            // units.
            if (local.y < -26.0f) return Hex(0xEF4352);
            // Runs from 0 at the left side of the hull to 1 at the right, 38 being its full width.
            const float shade = std::clamp(0.5f + local.x / 38.0f, 0.0f, 1.0f);
            return engine::Lerp(Hex(0xFFFFFF), Hex(0xC9D2EA), shade);
        });
    polygon({{-5.0f, 26.0f}, {5.0f, 26.0f}, {5.0f, 40.0f}, {-5.0f, 40.0f}}, Hex(0xD8323F));
    art.FillCircle(toWorld({0.0f, -6.0f}), 12.0f, Hex(0x2B3A67));
    art.RadialGradientDisc(toWorld({0.0f, -6.0f}), 8.5f, Hex(0x9FE0FF), Hex(0x2F86F0),
                           {-0.3f, -0.3f});
}

void Shop(ProceduralArt& art) {
    const Color white = Color::White();
    // From 270 to 450 is the upper half circle, left over the top to right; its ends run into the
    // bag below.
    Arc(art, {64.0f, 50.0f}, 21.0f, 9.0f, 270.0f, 450.0f, white);
    art.FillRoundedRect({26.0f, 46.0f, 76.0f, 62.0f}, 12.0f, white);
    // The mode stays on Erase for the second hole too, and both need the bag already painted.
    art.SetMode(engine::PaintMode::Erase).FillCircle({48.0f, 60.0f}, 5.0f, white);
    art.FillCircle({80.0f, 60.0f}, 5.0f, white);
    art.SetMode(engine::PaintMode::Over);
}

void Gift(ProceduralArt& art) {
    const Color ribbon = Hex(0xFFD23F);
    art.FillRoundedRect({26.0f, 58.0f, 76.0f, 56.0f}, 8.0f, Hex(0xE8424F));
    art.FillRoundedRect({20.0f, 40.0f, 88.0f, 24.0f}, 8.0f, Hex(0xFF6B7A));
    art.FillRoundedRect({20.0f, 60.0f, 88.0f, 4.0f}, 0.0f, Hex(0xB52C37, 0.5f));
    // The upright band comes after the box, the lid and the shadow between them, so it runs
    // unbroken over all three.
    art.FillRoundedRect({56.0f, 40.0f, 16.0f, 74.0f}, 0.0f, ribbon);
    // The missing degree does not show: at radius 11 it is about 0.2 wide, well within the round
    // ends of radius 4.
    Arc(art, {48.0f, 30.0f}, 11.0f, 8.0f, 0.0f, 359.0f, ribbon);
    Arc(art, {80.0f, 30.0f}, 11.0f, 8.0f, 0.0f, 359.0f, ribbon);
    art.FillCircle({64.0f, 38.0f}, 8.0f, Hex(0xF2B705));
    Ellipse(art, {40.0f, 46.0f}, {10.0f, 4.0f}, Hex(0xFFFFFF, 0.5f));
}

void Video(ProceduralArt& art) {
    const Color white = Color::White();
    art.FillRoundedRect({14.0f, 36.0f, 74.0f, 56.0f}, 12.0f, white);
    // The lens starts at 84, inside the body that ends at 88, so no gap opens between them.
    const std::array<Vector2, 4> lens = {Vector2{84.0f, 56.0f}, Vector2{114.0f, 40.0f},
                                         Vector2{114.0f, 88.0f}, Vector2{84.0f, 72.0f}};
    art.FillPolygon(lens, white);
}

void Lock(ProceduralArt& art) {
    // The shackle goes first so that the body covers its two ends at height 54.
    Arc(art, {64.0f, 54.0f}, 22.0f, 11.0f, 270.0f, 450.0f, Hex(0x9AA3B8));
    art.FillRoundedRect({28.0f, 52.0f, 72.0f, 60.0f}, 12.0f, Hex(0xD98A0B));
    // The lighter face ends at 106 and the darker one behind it at 112, which leaves a shaded
    // lower edge.
    art.FillRoundedRect({28.0f, 48.0f, 72.0f, 58.0f}, 12.0f, Hex(0xFFC247));
    art.FillCircle({64.0f, 72.0f}, 8.0f, Hex(0x6B4A12));
    art.FillRoundedRect({60.0f, 74.0f, 8.0f, 16.0f}, 3.0f, Hex(0x6B4A12));
}

void Tick(ProceduralArt& art) {
    art.FillCircle(kC, 60.0f, Hex(0x1E9E55));
    art.RadialGradientDisc(kC + Vector2{0.0f, -3.0f}, 54.0f, Hex(0x6BEA9B), Hex(0x27B561),
                           {-0.3f, -0.4f});
    art.Line({38.0f, 64.0f}, {56.0f, 82.0f}, 15.0f, Color::White());
    art.Line({56.0f, 82.0f}, {90.0f, 44.0f}, 15.0f, Color::White());
}

void Close(ProceduralArt& art) {
    art.Line({38.0f, 38.0f}, {90.0f, 90.0f}, 17.0f, Color::White());
    art.Line({90.0f, 38.0f}, {38.0f, 90.0f}, 17.0f, Color::White());
}

void Plus(ProceduralArt& art) {
    art.Line({64.0f, 30.0f}, {64.0f, 98.0f}, 18.0f, Color::White());
    art.Line({30.0f, 64.0f}, {98.0f, 64.0f}, 18.0f, Color::White());
}

void Skip(ProceduralArt& art) {
    const Color white = Color::White();
    const std::array<Vector2, 3> first = {Vector2{22.0f, 34.0f}, Vector2{64.0f, 64.0f},
                                          Vector2{22.0f, 94.0f}};
    // The second triangle starts at 60, just before the first one's tip at 64, and the bar
    // likewise covers the second tip, so the three read as one shape.
    const std::array<Vector2, 3> second = {Vector2{60.0f, 34.0f}, Vector2{102.0f, 64.0f},
                                           Vector2{60.0f, 94.0f}};
    art.FillPolygon(first, white);
    art.FillPolygon(second, white);
    art.FillRoundedRect({100.0f, 34.0f, 10.0f, 60.0f}, 3.0f, white);
}

void AnyBall(ProceduralArt& art) {
    // One wedge per ball colour, so "any colour" reads at a glance.
    static constexpr std::array<std::uint32_t, 5> kWedges = {0xEB5757, 0xF2C94C, 0x27AE60, 0x2F80ED,
                                                             0x9B51E0};
    art.FillCircle(kC, 58.0f, Hex(0x1B2134, 0.25f));
    art.FillConvex(
        kAll, [](Vector2 p) { return (p - kC).Length() - 54.0f; },
        [](Vector2 p) {
            const Vector2 q = p - kC;
            // Adding 360 keeps the angle positive, and 18 starts the first wedge 18 degrees before
            // the top. Straight up gives 378, then 18, wedge 0; straight right gives 468, then
            // 108, wedge 1.
            float angle = std::atan2(q.x, -q.y) * 180.0f / kPi + 360.0f + 18.0f;
            const int wedge = static_cast<int>(std::fmod(angle, 360.0f) / 72.0f) % 5;
            const Color base = Hex(kWedges[static_cast<std::size_t>(wedge)]);
            // Lighter towards the top left, as the balls are lit.
            const float light =
                std::clamp(1.0f - (p - Vector2{44.0f, 40.0f}).Length() / 90.0f, 0.0f, 1.0f);
            // At most 45 percent white, at the light's centre, fading to the plain colour 90 units
            // away.
            return engine::Lerp(base, Color::White(), light * 0.45f);
        });
    // The white disc covers the point where the five wedges meet.
    art.FillCircle(kC, 20.0f, Color::White());
    art.FillStar(kC, 14.0f, 6.0f, 5, Hex(0xF2A81B));
    Ellipse(art, {44.0f, 34.0f}, {14.0f, 8.0f}, Hex(0xFFFFFF, 0.55f));
}

void Glow(ProceduralArt& art) {
    art.FillConvex(
        kAll, [](Vector2 p) { return (p - kC).Length() - 63.0f; },
        [](Vector2 p) {
            const float t = std::clamp(1.0f - (p - kC).Length() / 63.0f, 0.0f, 1.0f);
            // The alpha is t to the power 1.5: full at the centre, about 0.35 halfway out and zero
            // at the rim, so the disc shows no edge.
            return Color{1.0f, 0.93f, 0.7f, t * std::sqrt(t)};
        });
}

void Sound(ProceduralArt& art) {
    const Color white = Color::White();
    art.FillRoundedRect({16.0f, 48.0f, 26.0f, 32.0f}, 5.0f, white);
    const std::array<Vector2, 4> cone = {Vector2{36.0f, 48.0f}, Vector2{66.0f, 22.0f},
                                         Vector2{66.0f, 106.0f}, Vector2{36.0f, 80.0f}};
    art.FillPolygon(cone, white);
    // Both waves are centred on the cone's wide end and spread evenly about 90 degrees, which
    // points right.
    Arc(art, {66.0f, 64.0f}, 20.0f, 9.0f, 45.0f, 135.0f, white);
    Arc(art, {66.0f, 64.0f}, 40.0f, 9.0f, 40.0f, 140.0f, white);
}

void Vibration(ProceduralArt& art) {
    const Color white = Color::White();
    art.FillRoundedRect({42.0f, 18.0f, 44.0f, 92.0f}, 10.0f, white);
    art.SetMode(engine::PaintMode::Erase)
        .FillRoundedRect({49.0f, 28.0f, 30.0f, 64.0f}, 3.0f, white);
    // Back to Over before the dot below, which would otherwise be cut out of the phone instead of
    // painted on it.
    art.SetMode(engine::PaintMode::Over);
    art.FillCircle({64.0f, 100.0f}, 3.5f, white);
    // The shake marks either side, as short zigzags.
    for (float side : {-1.0f, 1.0f}) {
        // The sign mirrors the zigzag: it swings between 28 and 18 on the left, and between 100
        // and 110 on the right.
        const float x = 64.0f + side * 36.0f;
        const float out = side * 10.0f;
        art.Line({x, 40.0f}, {x + out, 52.0f}, 7.0f, white);
        art.Line({x + out, 52.0f}, {x, 64.0f}, 7.0f, white);
        art.Line({x, 64.0f}, {x + out, 76.0f}, 7.0f, white);
        art.Line({x + out, 76.0f}, {x, 88.0f}, 7.0f, white);
    }
}

void Knob(ProceduralArt& art) {
    // The shadow is 2 larger and 5 lower than the knob, so it shows below, up to 7 wide, and stays
    // hidden at the top.
    art.FillCircle(kC + Vector2{0.0f, 5.0f}, 58.0f, Hex(0x120A3A, 0.3f));
    art.RadialGradientDisc(kC, 56.0f, Hex(0xFFFFFF), Hex(0xDCE0EE), {-0.2f, -0.45f});
    art.Ring(kC, 56.0f, 3.0f, Hex(0xB9C1EC, 0.9f));
}

// A ball with the lines it leaves behind: how much things move.
void MotionLines(ProceduralArt& art) {
    const Color white = Color::White();
    art.FillCircle({84.0f, 64.0f}, 28.0f, white);
    art.Line({22.0f, 42.0f}, {46.0f, 42.0f}, 10.0f, white);
    art.Line({12.0f, 64.0f}, {46.0f, 64.0f}, 10.0f, white);
    art.Line({22.0f, 86.0f}, {46.0f, 86.0f}, 10.0f, white);
}

// Two arrows pointing away from a mirror line: the sides swap.
void MirrorArrows(ProceduralArt& art) {
    const Color white = Color::White();
    art.FillRoundedRect({59.0f, 20.0f, 10.0f, 88.0f}, 5.0f, white);
    for (float side : {-1.0f, 1.0f}) {
        // On the left the tip is at 14 and the base at 40; on the right they are at 114 and 88.
        const float tip = 64.0f + side * 50.0f;
        const float base = 64.0f + side * 24.0f;
        const std::array<Vector2, 3> head = {Vector2{tip, 64.0f}, Vector2{base, 38.0f},
                                             Vector2{base, 90.0f}};
        art.FillPolygon(head, white);
        // The shaft runs 2 units into the head, so the two join without a seam.
        art.Line({64.0f + side * 14.0f, 64.0f}, {base + side * 2.0f, 64.0f}, 14.0f, white);
    }
}

using Painter = void (*)(ProceduralArt&);

struct IconEntry {
    std::string_view name;
    Painter paint;
};

// The one list both Paint and Has read, so a new icon needs a row here and the array size raised
// in both places. A size larger than the number of rows would leave entries with an empty name and
// a null painter.
const std::array<IconEntry, 22>& Icons() {
    static const std::array<IconEntry, 22> kIcons = {{
        {ScreenArt::kCoin, Coin},           {ScreenArt::kStar, Star},
        {ScreenArt::kGear, Gear},           {ScreenArt::kRestart, Restart},
        {ScreenArt::kShop, Shop},           {ScreenArt::kGift, Gift},
        {ScreenArt::kBomb, Bomb},           {ScreenArt::kRocket, Rocket},
        {ScreenArt::kRefresh, Refresh},     {ScreenArt::kVideo, Video},
        {ScreenArt::kLock, Lock},           {ScreenArt::kTick, Tick},
        {ScreenArt::kClose, Close},         {ScreenArt::kPlus, Plus},
        {ScreenArt::kAnyBall, AnyBall},     {ScreenArt::kGlow, Glow},
        {ScreenArt::kSkip, Skip},           {ScreenArt::kSound, Sound},
        {ScreenArt::kVibration, Vibration}, {ScreenArt::kKnob, Knob},
        {ScreenArt::kMotion, MotionLines},  {ScreenArt::kHand, MirrorArrows},
    }};
    return kIcons;
}

}  // namespace

// Returns false for an unknown name and leaves `out` as it was; on a match the old contents are
// replaced.
bool IconArt::Paint(std::string_view name, Bitmap& out) {
    for (const IconEntry& entry : Icons()) {
        if (entry.name != name) continue;
        // The bitmap gets its size before the painter object is made over it.
        out = ProceduralArt::Blank(kSize, kSize);
        ProceduralArt art(out);
        entry.paint(art);
        return true;
    }
    return false;
}

bool IconArt::Has(std::string_view name) {
    for (const IconEntry& entry : Icons()) {
        if (entry.name == name) return true;
    }
    return false;
}

}  // namespace linkfall
