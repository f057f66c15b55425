/*
 * Paints the effects' pictures by stacking simple shapes in a bitmap, later shapes over earlier
 * ones, so the order of calls in a painter matters. Coordinates are texels with y growing
 * downward. GetSprite finds a picture's painter, size and scale in kPictures, while LineTexture
 * picks a painter by skin number; both hand it to the texture registry under a name. The line
 * painters work on a tile two texels smaller each way than the texture, and Framed adds the
 * border.
 */
#include "board/effects/effect_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/base/color.h"
#include "engine/render/procedural_art.h"

namespace linkfall {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::ProceduralArt;
using engine::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;

Color White(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return Color::FromRgb(rgb, alpha);
}

// With y pointing down, positive degrees turn clockwise on the picture: (11, -8) turned by 45
// becomes about (13.4, 2.1).
Vector2 Rotated(Vector2 v, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Light grey, so the piece's tint gives its colour; the highlight stays near white.
Bitmap PaintDebrisRound() {
    Bitmap bitmap = ProceduralArt::Blank(48, 48);
    ProceduralArt art(bitmap);
    const Vector2 c{24.0f, 24.0f};
    // The faint halo goes first, so only its rim from radius 17 to 22 shows around the disc. It
    // ends at 24 + 22 = 46 of 48 texels, which keeps the border clear.
    art.RadialGradientDisc(c, 22.0f, White(0.35f), White(0.0f));
    art.RadialGradientDisc(c, 17.0f, Color::White(), Color{0.72f, 0.72f, 0.72f, 1.0f},
                           {-0.35f, -0.35f});
    art.FillCircle({18.0f, 17.0f}, 4.5f, White(0.75f));
    return bitmap;
}

// An oval pebble, shaded like the round piece.
Bitmap PaintDebrisChip() {
    Bitmap bitmap = ProceduralArt::Blank(48, 48);
    const Vector2 c{24.0f, 24.0f};
    const Vector2 radii{19.0f, 12.0f};
    const Vector2 light{c.x - 6.0f, c.y - 5.0f};
    ProceduralArt(bitmap).FillConvex(
        {c.x - radii.x, c.y - radii.y, 2.0f * radii.x, 2.0f * radii.y},
        [=](Vector2 p) {
            // Scaling by the radii turns the oval into a unit circle, so the result is negative
            // inside and zero on the edge. It is in true texels only along the short axis: one
            // texel past the right tip gives (20 / 19 - 1) * 12, about 0.63.
            const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
            return (q.Length() - 1.0f) * radii.y;
        },
        [=](Vector2 p) {
            // The shade is darkest 25 texels from the light. The right tip lies about 25.5 away,
            // so without the min the blend would run past 1 there.
            const float t = std::min(1.0f, (p - light).Length() / (radii.x + 6.0f));
            return engine::Lerp(Color::White(), Color{0.7f, 0.7f, 0.7f, 1.0f}, t);
        });
    ProceduralArt(bitmap).FillCircle({17.0f, 20.0f}, 3.5f, White(0.7f));
    return bitmap;
}

Bitmap PaintStar() {
    Bitmap bitmap = ProceduralArt::Blank(128, 128);
    ProceduralArt art(bitmap);
    const Vector2 c{64.0f, 66.0f};
    art.RadialGradientDisc({64.0f, 64.0f}, 62.0f, Color{1.0f, 0.86f, 0.35f, 0.5f},
                           Color{1.0f, 0.8f, 0.2f, 0.0f});
    // Dark, gold and pale stars shrink from 54 to 47 to 28, so each leaves a rim of the one below;
    // the pale one sits up and left, towards the highlight.
    art.FillStar(c, 54.0f, 24.0f, 5, Hex(0xB9770E));
    art.FillStar(c, 47.0f, 20.5f, 5, Hex(0xFFC21A));
    art.FillStar({c.x - 2.0f, c.y - 3.0f}, 28.0f, 12.0f, 5, Hex(0xFFE37A, 0.9f));
    art.FillCircle({52.0f, 46.0f}, 5.0f, White(0.85f));
    return bitmap;
}

Bitmap PaintGlow() {
    Bitmap bitmap = ProceduralArt::Blank(64, 64);
    ProceduralArt(bitmap).RadialGradientDisc({32.0f, 32.0f}, 30.0f, White(0.9f), White(0.0f));
    return bitmap;
}

Bitmap PaintBomb() {
    Bitmap bitmap = ProceduralArt::Blank(128, 128);
    ProceduralArt art(bitmap);
    // The body sits low and left of the centre to leave room for the fuse: the spark lands at
    // (112, 17), and its glow of radius 11 still ends inside the bitmap.
    const Vector2 body{58.0f, 74.0f};
    const float r = 44.0f;
    art.RadialGradientDisc(body, r, Hex(0x5C6178), Hex(0x121318), {-0.4f, -0.4f});
    art.Ring(body, r, 2.0f, Hex(0x08080C));
    art.FillCircle({42.0f, 57.0f}, 10.0f, White(0.3f));
    art.FillCircle({38.0f, 53.0f}, 4.0f, White(0.65f));
    // The cap sits on the body up and to the right; the fuse curls out of it.
    const Vector2 cap{body.x + 33.0f, body.y - 33.0f};
    std::array<Vector2, 4> corners{};
    const std::array<Vector2, 4> square = {Vector2{-11.0f, -8.0f}, Vector2{11.0f, -8.0f},
                                           Vector2{11.0f, 8.0f}, Vector2{-11.0f, 8.0f}};
    // Each corner is turned about the cap's own centre and then moved into place, which lays the
    // long side along the body's rim. The centre is about 46.7 texels from the body's, just
    // outside its radius of 44, so the cap overlaps the edge.
    for (std::size_t i = 0; i < square.size(); ++i) corners[i] = cap + Rotated(square[i], 45.0f);
    art.FillPolygon(corners, Hex(0x6E7387));
    art.Line({cap.x + 4.0f, cap.y - 4.0f}, {cap.x + 9.0f, cap.y - 16.0f}, 4.0f, Hex(0x8B5A2B));
    art.Line({cap.x + 9.0f, cap.y - 16.0f}, {cap.x + 19.0f, cap.y - 22.0f}, 4.0f, Hex(0x8B5A2B));
    const Vector2 spark{cap.x + 21.0f, cap.y - 24.0f};
    art.RadialGradientDisc(spark, 11.0f, Hex(0xFFE066, 0.95f), Hex(0xFF9A1F, 0.0f));
    art.FillStar(spark, 9.0f, 3.5f, 8, Hex(0xFFB020));
    art.FillCircle(spark, 2.5f, Color::White());
    return bitmap;
}

Bitmap PaintRocket() {
    Bitmap bitmap = ProceduralArt::Blank(64, 128);
    ProceduralArt art(bitmap);
    const Color red = Hex(0xE74C3C);
    // Exhaust and fins are painted before the hull, which hides their joins: the flame starts at y
    // 94 and the hull ends at 96, and the fins' inner corners lie under its sides.
    art.RadialGradientDisc({32.0f, 106.0f}, 18.0f, Hex(0xFFB347, 0.9f), Hex(0xFF6A00, 0.0f));
    const std::array<Vector2, 3> flame = {Vector2{21.0f, 94.0f}, Vector2{43.0f, 94.0f},
                                          Vector2{32.0f, 124.0f}};
    const std::array<Vector2, 3> core = {Vector2{26.0f, 94.0f}, Vector2{38.0f, 94.0f},
                                         Vector2{32.0f, 113.0f}};
    art.FillPolygon(flame, Hex(0xFFA726)).FillPolygon(core, Hex(0xFFF3B0));
    const std::array<Vector2, 3> finLeft = {Vector2{19.0f, 66.0f}, Vector2{5.0f, 96.0f},
                                            Vector2{21.0f, 92.0f}};
    const std::array<Vector2, 3> finRight = {Vector2{45.0f, 66.0f}, Vector2{59.0f, 96.0f},
                                             Vector2{43.0f, 92.0f}};
    art.FillPolygon(finLeft, red).FillPolygon(finRight, red);
    art.FillRoundedRect({18.0f, 26.0f, 28.0f, 70.0f}, 12.0f, Hex(0xF4F6FA));
    art.FillRoundedRect({18.0f, 78.0f, 28.0f, 7.0f}, 2.0f, red);
    // The nose is wider than the hull, 29 texels against 28, and goes on after it to cover the
    // rounded top corners.
    const std::array<Vector2, 3> nose = {Vector2{32.0f, 3.0f}, Vector2{46.5f, 36.0f},
                                         Vector2{17.5f, 36.0f}};
    art.FillPolygon(nose, red);
    art.FillCircle({32.0f, 52.0f}, 7.5f, Hex(0x1B4F91));
    art.FillCircle({32.0f, 52.0f}, 5.5f, Hex(0x2F80ED));
    art.FillCircle({30.0f, 50.0f}, 2.0f, Color::White());
    return bitmap;
}

// Line textures: white (the line's colour tints them), u along the line, v across.
// A tile is painted once into the inner texels, shapes that cross an end painted again one
// tile over, and then framed: clear rows above and below, and at each end the column of the
// other end, so bilinear sampling at a repeat's edge blends into the next repeat.
constexpr int kTileWidth = EffectArt::kLineTexels - 2;
// The tile is 126 by 30; Framed brings it back to the 128 by 32 that Line registers, so these
// sizes must change together.
constexpr int kTileHeight = EffectArt::kLineAcross - 2;
constexpr float kMid = kTileHeight * 0.5f;

Bitmap Framed(const Bitmap& tile) {
    Bitmap framed(tile.width + 2, tile.height + 2, 0);
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) framed.At(x + 1, y + 1) = tile.At(x, y);
        // For a 126-texel tile, column 0 takes tile column 125 and column 127 takes tile column 0.
        // The top and bottom rows are not written and stay clear, corners included.
        framed.At(0, y + 1) = tile.At(tile.width - 1, y);
        framed.At(tile.width + 1, y + 1) = tile.At(0, y);
    }
    return framed;
}

// Paints `shapes` at its place and one tile to either side, so the tile repeats seamlessly.
Bitmap PaintTile(const std::function<void(ProceduralArt&, float shift)>& shapes) {
    Bitmap tile = ProceduralArt::Blank(kTileWidth, kTileHeight);
    ProceduralArt art(tile);
    // The shifts are -126, 0 and 126, so what runs off one end of the tile comes in at the other.
    for (float shift : {-static_cast<float>(kTileWidth), 0.0f, static_cast<float>(kTileWidth)}) {
        shapes(art, shift);
    }
    return Framed(tile);
}

// A soft glowing band whose brightness swells once per repeat, so its scrolling shows.
Bitmap PaintLaser() {
    Bitmap tile = ProceduralArt::Blank(kTileWidth, kTileHeight);
    ProceduralArt(tile).FillConvex(
        {0.0f, 0.0f, static_cast<float>(kTileWidth), static_cast<float>(kTileHeight)},
        [](Vector2 p) { return std::fabs(p.y - kMid) - (kMid - 1.0f); },
        [](Vector2 p) {
            // A solid core in a halo that fades out before the edges, so the band has no
            // hard sides.
            const float across = std::fabs(p.y - kMid);
            // The core is full within 3.5 texels of the middle and gone at 4.5, where the halo,
            // still about 0.4, takes over through the max below.
            const float core = std::clamp(4.5f - across, 0.0f, 1.0f);
            const float halo = 0.65f * std::exp(-(across / 6.5f) * (across / 6.5f));
            const float glow = std::max(core, halo);
            // One whole cosine period spans the tile, peaking at x 63 and lowest at both ends, so
            // the ends match without PaintTile's shifted copies. The last factor keeps the dimmest
            // part at half brightness.
            const float pulse = 0.5f + 0.5f * std::cos(2.0f * kPi * (p.x - kTileWidth * 0.5f) /
                                                       static_cast<float>(kTileWidth));
            return White(glow * (0.5f + 0.5f * pulse));
        });
    return Framed(tile);
}

Bitmap PaintDots() {
    return PaintTile([](ProceduralArt& art, float shift) {
        art.Line({shift - 2.0f, kMid}, {shift + kTileWidth + 2.0f, kMid}, 5.0f, White(0.35f));
        // The dots are 42 texels apart, a third of the tile, so the gap from 105 to the next
        // repeat's 21 is the same.
        for (float x : {21.0f, 63.0f, 105.0f}) {
            art.RadialGradientDisc({shift + x, kMid}, 11.0f, Color::White(), White(0.7f),
                                   {-0.3f, -0.3f});
        }
    });
}

Bitmap PaintChevrons() {
    return PaintTile([](ProceduralArt& art, float shift) {
        art.Line({shift - 2.0f, kMid}, {shift + kTileWidth + 2.0f, kMid}, 6.0f, White(0.3f));
        for (float x : {18.0f, 81.0f}) {
            // Both arms meet 24 texels further along u, so the chevrons point towards the line's
            // end. Their spacing of 63 is half a tile and carries on evenly across the join.
            const Vector2 tip{shift + x + 24.0f, kMid};
            art.Line({shift + x, 4.0f}, tip, 7.0f, Color::White());
            art.Line({shift + x, kTileHeight - 4.0f}, tip, 7.0f, Color::White());
        }
    });
}

Bitmap PaintRails() {
    return PaintTile([](ProceduralArt& art, float shift) {
        for (float y : {6.0f, kTileHeight - 6.0f}) {
            art.Line({shift - 3.0f, y}, {shift + kTileWidth + 3.0f, y}, 5.0f, Color::White());
        }
        for (float x : {31.0f, 94.0f}) {
            art.Line({shift + x, 6.0f}, {shift + x, kTileHeight - 6.0f}, 4.0f, White(0.7f));
        }
    });
}

Bitmap PaintWave() {
    return PaintTile([](ProceduralArt& art, float shift) {
        art.Line({shift - 4.0f, kMid}, {shift + kTileWidth + 4.0f, kMid}, 14.0f, White(0.22f));
        auto wave = [shift](float x) {
            // Two full waves fit in the tile, so a copy shifted by 126 texels continues the curve
            // in phase; another width here must still give a whole number of waves.
            const float phase = 2.0f * kPi * x / (static_cast<float>(kTileWidth) * 0.5f);
            return Vector2{shift + x, kMid + 8.5f * std::sin(phase)};
        };
        // The curve is drawn as straight pieces of 3 texels, starting before the tile and ending
        // past it, so no stroke end falls inside.
        for (float x = -4.0f; x < kTileWidth + 4.0f; x += 3.0f) {
            art.Line(wave(x), wave(x + 3.0f), 5.5f, Color::White());
        }
    });
}

// Sizes on screen at scale 1: debris pieces 0.8 units, the star and a rocket part
// under half a unit, the bomb and the glow one unit.
struct Picture {
    std::string_view name;
    // Texels per world unit: 48 / 60 gives the debris its 0.8, and the rocket comes out 0.32 wide
    // and 0.64 tall.
    float pixelsPerUnit;
    int width;  // the painter's bitmap, known before painting
    int height;
    Bitmap (*paint)();
};

// A row's width and height repeat the size its painter passes to Blank, so change both together.
constexpr std::array<Picture, 6> kPictures = {{
    {EffectArt::kDebrisRound, 60.0f, 48, 48, PaintDebrisRound},
    {EffectArt::kDebrisChip, 60.0f, 48, 48, PaintDebrisChip},
    {EffectArt::kStar, 284.0f, 128, 128, PaintStar},
    {EffectArt::kGlow, 64.0f, 64, 64, PaintGlow},
    {EffectArt::kBomb, 128.0f, 128, 128, PaintBomb},
    {EffectArt::kRocket, 200.0f, 64, 128, PaintRocket},
}};

engine::TextureId Line(const char* name, Bitmap (*paint)()) {
    return engine::TextureRegistry::FindOrPaint(name, EffectArt::kLineTexels,
                                                EffectArt::kLineAcross, paint);
}

}  // namespace

engine::Sprite EffectArt::GetSprite(std::string_view name) {
    for (const Picture& picture : kPictures) {
        if (picture.name != name) continue;
        const engine::TextureId id = engine::TextureRegistry::FindOrPaint(
            std::string(name), picture.width, picture.height, picture.paint);
        const engine::TextureSize size = engine::TextureRegistry::Size(id);
        engine::Sprite sprite;
        sprite.texture = id;
        sprite.width = size.width;
        sprite.height = size.height;
        sprite.pixelsPerUnit = picture.pixelsPerUnit;
        return sprite;
    }
    return {};
}

engine::TextureId EffectArt::LineTexture(int lineSkin) {
    // Skin 21, the plain line, also takes the default. Each skin needs its own registry name,
    // since a picture is looked up by name before it is painted.
    switch (lineSkin) {
        case 22:
            return Line("fx_line_22", PaintLaser);
        case 23:
            return Line("fx_line_23", PaintDots);
        case 24:
            return Line("fx_line_24", PaintChevrons);
        case 25:
            return Line("fx_line_25", PaintRails);
        case 26:
            return Line("fx_line_26", PaintWave);
        default:
            return 0;
    }
}

}  // namespace linkfall
