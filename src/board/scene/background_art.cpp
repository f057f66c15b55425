/*
 * Paints each theme's 256 by 512 picture in code. PaintThemeBackground picks two colours by id,
 * fills a bitmap with a vertical gradient, then wraps that bitmap in a ProceduralArt so that the
 * pattern helpers draw over it; the gradient therefore has to come first. Helpers place their
 * shapes by constants or by the arithmetic in Scatter, without a clock or random stream, so an id
 * gives the same picture each time. Most inks are translucent, which lets the gradient show
 * through the pattern.
 */
#include "board/scene/background_art.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/base/color.h"
#include "engine/render/procedural_art.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::ProceduralArt;
using engine::Vector2;

constexpr float kW = static_cast<float>(kBackgroundWidth);
constexpr float kH = static_cast<float>(kBackgroundHeight);
constexpr float kPi = 3.14159265f;

Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return Color::FromRgb(rgb, alpha);
}
Color White(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

engine::Bitmap Gradient(std::uint32_t top, std::uint32_t bottom) {
    engine::Bitmap bitmap(kBackgroundWidth, kBackgroundHeight);
    const Color a = Hex(top);
    const Color b = Hex(bottom);
    // The colour is worked out once per row. Dividing by height - 1 makes the last row exactly the
    // bottom colour: at y = 511 the fraction is 511 / 511 = 1.
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint32_t argb =
            engine::Lerp(a, b, static_cast<float>(y) / static_cast<float>(bitmap.height - 1))
                .ToArgb();
        for (int x = 0; x < bitmap.width; ++x) bitmap.At(x, y) = argb;
    }
    return bitmap;
}

// A fixed scatter, the same for every run: position i of n over the picture.
Vector2 Scatter(int id, int i) {
    // The multipliers share no factor with 251 or 509, so neighbouring indices land far apart and
    // x repeats only after 251 of them. For id 43, i = 0: 4171 % 251 = 155, so x is 8 + 155 / 251
    // * 240, about 156. For the ids used here the 8-pixel margin keeps centres off the edges,
    // though large shapes may still cross them.
    const float x = static_cast<float>((id * 97 + i * 61) % 251) / 251.0f;
    const float y = static_cast<float>((id * 131 + i * 173) % 509) / 509.0f;
    return {8.0f + x * (kW - 16.0f), 8.0f + y * (kH - 16.0f)};
}

// Nine sine lines built from short segments, each row shifted by one radian so the crests do not
// line up. Steps of 8 run from x = -8 to 264, which puts both ends outside the picture. The first
// point sits on the plain base line, off the curve, but that segment ends at x = 0 and so stays
// left of the picture.
void Waves(ProceduralArt& art, float alpha) {
    for (int row = 0; row < 9; ++row) {
        const float base = 40.0f + 56.0f * static_cast<float>(row);
        Vector2 last{-8.0f, base};
        for (int step = 1; step <= 34; ++step) {
            const float x = -8.0f + 8.0f * static_cast<float>(step);
            const Vector2 next{x, base + 9.0f * std::sin(x / 26.0f + static_cast<float>(row))};
            art.Line(last, next, 5.0f, White(alpha));
            last = next;
        }
    }
}

void Stars(ProceduralArt& art, int id, int count, float alpha) {
    for (int i = 0; i < count; ++i) {
        // The remainder gives four sizes: 4, 6.5, 9 and 11.5. As 7 and 4 share no factor, any four
        // stars in a row use each size once.
        const float size = 4.0f + static_cast<float>((i * 7 + id) % 4) * 2.5f;
        art.FillStar(Scatter(id, i), size, size * 0.42f, 5, White(alpha));
    }
}

// Trees stand 44 apart but are 60 wide, so neighbours overlap by 16 and leave no gap along the
// bottom edge. Heights go 110, 147, 124, 161 and so on from the remainder. The second loop adds a
// faint row of small trees near the top.
void Trees(ProceduralArt& art, Color ink) {
    for (int i = 0; i < 7; ++i) {
        const float x = -10.0f + 44.0f * static_cast<float>(i);
        const float h = 110.0f + static_cast<float>((i * 37) % 60);
        const std::array<Vector2, 3> tree = {Vector2{x, kH}, Vector2{x + 30.0f, kH - h},
                                             Vector2{x + 60.0f, kH}};
        art.FillPolygon(tree, ink);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = 12.0f + 46.0f * static_cast<float>(i);
        const std::array<Vector2, 3> tree = {Vector2{x, 40.0f}, Vector2{x + 14.0f, 8.0f},
                                             Vector2{x + 28.0f, 40.0f}};
        art.FillPolygon(tree, White(0.06f));
    }
}

void Stripes(ProceduralArt& art, float alpha) {
    // A stripe moves about 307 to the right on its way up, so stripes must start well left of the
    // picture to fill its top-left corner: the one at x = -280 reaches about 27 at the top. Both
    // ends lie 10 pixels outside, which hides the line ends.
    for (int i = -12; i < 20; ++i) {
        const float x = 40.0f * static_cast<float>(i);
        art.Line({x, kH + 10.0f}, {x + kH * 0.6f, -10.0f}, 16.0f, White(alpha));
    }
}

void Moon(ProceduralArt& art) {
    art.FillCircle({190.0f, 84.0f}, 40.0f, Hex(0xF4F1D0, 0.75f));
    // Drawn second and opaque, in a colour close to the top of the night gradient: it covers the
    // upper left of the bright disc and leaves a crescent at the lower right.
    art.FillCircle({172.0f, 72.0f}, 36.0f, Hex(0x141A3C));
}

void Sun(ProceduralArt& art) {
    // The two translucent discs share a centre, so where they overlap the core is brighter and the
    // outer 24 pixels remain as a halo.
    art.FillCircle({128.0f, 150.0f}, 80.0f, Hex(0xFFF3C4, 0.35f));
    art.FillCircle({128.0f, 150.0f}, 56.0f, Hex(0xFFF7D6, 0.45f));
    for (int i = 0; i < 6; ++i) {
        const float y = 260.0f + 40.0f * static_cast<float>(i);
        art.Line({0.0f, y}, {kW, y}, 6.0f + static_cast<float>(i), White(0.1f));
    }
}

void Grid(ProceduralArt& art, Color ink) {
    for (float x = 16.0f; x < kW; x += 32.0f) art.Line({x, 0.0f}, {x, kH}, 2.5f, ink);
    for (float y = 16.0f; y < kH; y += 32.0f) art.Line({0.0f, y}, {kW, y}, 2.5f, ink);
    for (int i = 0; i < 10; ++i) {
        const Vector2 at = Scatter(48, i);
        // Moves each scattered point to a crossing of the lines above: x = 156 gives floor(4.875)
        // = 4 and 16 + 128 = 144, which is a line. The offset 16 and spacing 32 must match the two
        // loops.
        const Vector2 node{16.0f + 32.0f * std::floor(at.x / 32.0f),
                           16.0f + 32.0f * std::floor(at.y / 32.0f)};
        art.FillCircle(node, 5.0f, Hex(0x7CF5FF, 0.5f));
    }
}

void Bubbles(ProceduralArt& art, int id) {
    for (int i = 0; i < 16; ++i) {
        const float radius = 10.0f + static_cast<float>((i * 11 + id) % 5) * 7.0f;
        art.Ring(Scatter(id, i), radius, 3.0f, White(0.22f));
        // Scatter depends on its arguments alone, so this is the same centre the ring used, and
        // the highlight lands inside its own bubble.
        const Vector2 at = Scatter(id, i);
        art.FillCircle({at.x - radius * 0.35f, at.y - radius * 0.35f}, radius * 0.18f,
                       White(0.25f));
    }
}

void Blobs(ProceduralArt& art, int id, Color ink) {
    for (int i = 0; i < 9; ++i) {
        const float radius = 22.0f + static_cast<float>((i * 13 + id) % 4) * 12.0f;
        // The rim keeps the ink's red, green and blue and drops only the alpha, so a blob fades
        // out without changing hue.
        art.RadialGradientDisc(Scatter(id, i), radius, ink, Color{ink.r, ink.g, ink.b, 0.0f});
    }
}

void Lattice(ProceduralArt& art, Color ink) {
    for (int i = -8; i < 16; ++i) {
        // Each pass draws one line leaning either way, 256 across over the full height. Starting
        // at a negative x fills the left side: from x = -240 the first line still reaches x = 16
        // at the bottom.
        const float x = 48.0f * static_cast<float>(i);
        art.Line({x, 0.0f}, {x + kH * 0.5f, kH}, 3.0f, ink);
        art.Line({x + kH * 0.5f, 0.0f}, {x, kH}, 3.0f, ink);
    }
    for (int i = 0; i < 12; ++i) {
        const Vector2 at = Scatter(60, i);
        const std::array<Vector2, 4> gem = {Vector2{at.x, at.y - 9.0f}, Vector2{at.x + 6.0f, at.y},
                                            Vector2{at.x, at.y + 9.0f}, Vector2{at.x - 6.0f, at.y}};
        art.FillPolygon(gem, Hex(0xFFE9A3, 0.45f));
    }
}

void Dots(ProceduralArt& art, Color ink) {
    for (float y = 16.0f; y < kH; y += 32.0f) {
        // Shifts every other row by half a spacing: y = 16 gives remainder 16 and no shift, y = 48
        // gives 48 and a shift of 16.
        const float shift = std::fmod(y, 64.0f) < 32.0f ? 0.0f : 16.0f;
        for (float x = 16.0f + shift; x < kW; x += 32.0f) art.FillCircle({x, y}, 3.5f, ink);
    }
}

void Petals(ProceduralArt& art, int id) {
    for (int i = 0; i < 12; ++i) {
        const Vector2 c = Scatter(id, i);
        for (int p = 0; p < 5; ++p) {
            const float a = 72.0f * static_cast<float>(p) * kPi / 180.0f;
            // Sine for x and minus cosine for y put petal 0 straight above the centre, since y
            // grows downwards; the others follow clockwise every 72 degrees.
            art.FillCircle({c.x + 9.0f * std::sin(a), c.y - 9.0f * std::cos(a)}, 6.0f,
                           White(0.16f));
        }
        art.FillCircle(c, 4.0f, Hex(0xFFE08A, 0.4f));
    }
}

}  // namespace

engine::Bitmap PaintThemeBackground(int id) {
    switch (id) {
        case 41: {  // calm grey-blue, the board's own backdrop
            engine::Bitmap bitmap = Gradient(0xD3DBE0, 0xC3CDD3);
            ProceduralArt art(bitmap);
            Dots(art, White(0.35f));
            return bitmap;
        }
        case 42: {  // ocean: waves
            engine::Bitmap bitmap = Gradient(0x1E3C72, 0x2A6F9B);
            ProceduralArt art(bitmap);
            Waves(art, 0.12f);
            return bitmap;
        }
        case 43: {  // dusk: stars
            engine::Bitmap bitmap = Gradient(0x42275A, 0x8E4F7D);
            ProceduralArt art(bitmap);
            Stars(art, id, 26, 0.35f);
            return bitmap;
        }
        case 44: {  // forest: trees
            engine::Bitmap bitmap = Gradient(0x134E5E, 0x3E8E6A);
            ProceduralArt art(bitmap);
            Trees(art, Hex(0x0B3A3A, 0.55f));
            return bitmap;
        }
        case 45: {  // candy: diagonal stripes
            engine::Bitmap bitmap = Gradient(0xF6A6C1, 0xF9D6A5);
            ProceduralArt art(bitmap);
            Stripes(art, 0.18f);
            return bitmap;
        }
        case 46: {  // night: a moon and a few stars
            engine::Bitmap bitmap = Gradient(0x0F1530, 0x2C3E66);
            ProceduralArt art(bitmap);
            // Stars go down before the moon, so its discs cover those that fall behind it.
            Stars(art, id, 18, 0.3f);
            Moon(art);
            return bitmap;
        }
        case 47: {  // sunset: a sun over bands
            engine::Bitmap bitmap = Gradient(0xF27B35, 0xF9C74F);
            ProceduralArt art(bitmap);
            Sun(art);
            return bitmap;
        }
        case 48: {  // neon grid
            engine::Bitmap bitmap = Gradient(0x0F2027, 0x203A43);
            ProceduralArt art(bitmap);
            Grid(art, Hex(0x4DD9E8, 0.16f));
            return bitmap;
        }
        case 49: {  // bubbles
            engine::Bitmap bitmap = Gradient(0x2BC0C7, 0x1C7FA6);
            ProceduralArt art(bitmap);
            Bubbles(art, id);
            return bitmap;
        }
        case 50: {  // lava: glowing blobs
            engine::Bitmap bitmap = Gradient(0x5A0F1E, 0x9E2A1F);
            ProceduralArt art(bitmap);
            Blobs(art, id, Hex(0xFF8A3D, 0.3f));
            return bitmap;
        }
        case 60: {  // gold lattice
            engine::Bitmap bitmap = Gradient(0x5B4312, 0x2E2208);
            ProceduralArt art(bitmap);
            Lattice(art, Hex(0xE8C766, 0.16f));
            return bitmap;
        }
        default:
            break;
    }
    // Ids the shop does not sell still get a picture of their own: a spring meadow by hue.
    constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 5> kPalettes = {{
        {0x5F8D4E, 0xA4BE7B},
        {0x6D597A, 0xB56576},
        {0x355070, 0x6D8CB0},
        {0x8E7DBE, 0xC9B6E4},
        {0x3A6351, 0x7FA88C},
    }};
    // Ids that differ by 5 share a gradient, as 51 and 56 both pick entry 1, but Petals scatters
    // by id, so their flowers still differ.
    const auto& palette = kPalettes[static_cast<std::size_t>(std::abs(id)) % kPalettes.size()];
    engine::Bitmap bitmap = Gradient(palette.first, palette.second);
    ProceduralArt art(bitmap);
    Petals(art, id);
    return bitmap;
}

}  // namespace linkfall
