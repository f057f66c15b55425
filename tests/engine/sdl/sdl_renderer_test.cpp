// How the software renderer draws quads: whichever diagonal a quad is split along, a picture
// drawn at its own size texel for texel to its last row and column, and a picture drawn at
// another size the same from its first frame on, whatever changes.

#include "engine/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Opaque black, so untouched pixels read back as 0xFF000000.
constexpr Color kClear{0.0f, 0.0f, 0.0f, 1.0f};

// Corners of a quad on screen: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
struct Quad {
    // The colours and texture corners below follow the same corner order. Their defaults show the
    // whole picture upright and untinted.
    Rect rect;
    std::array<Color, 4> colours{Color::White(), Color::White(), Color::White(), Color::White()};
    std::array<Vector2, 4> uvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
};

// The quad as two triangles meeting along its top-left to bottom-right diagonal, or along
// the other one (fanned from the bottom-left, as the UI draws them).
void AddQuad(DrawList& list, TextureId texture, const Quad& q, bool otherDiagonal) {
    const Vector2 at[4] = {{q.rect.x, q.rect.y},
                           {q.rect.x + q.rect.width, q.rect.y},
                           {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                           {q.rect.x, q.rect.y + q.rect.height}};
    std::array<Vertex, 4> vertices;
    for (std::size_t i = 0; i < 4; ++i) vertices[i] = {at[i], q.uvs[i], q.colours[i]};
    // Triangles 0-1-2 and 0-2-3 share the edge from 0 to 2. The other list gives 3-2-1 and 3-1-0,
    // which share the edge from 3 to 1.
    static constexpr std::uint32_t kMainDiagonal[6] = {0, 1, 2, 0, 2, 3};
    static constexpr std::uint32_t kOtherDiagonal[6] = {3, 2, 1, 3, 1, 0};
    list.AddTriangles(0, 0, texture, vertices, otherDiagonal ? kOtherDiagonal : kMainDiagonal);
}

// The largest difference of one colour channel between two frames of the same size.
int LargestDifference(const Bitmap& a, const Bitmap& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Both channels are made signed before subtracting, or a darker first value would wrap
            // around to a huge number.
            const int d = static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                          static_cast<int>(b.pixels[i] >> shift & 0xFF);
            largest = std::max(largest, d < 0 ? -d : d);
        }
    }
    return largest;
}

// Red rises by 36 a column to 216 and blue by 60 a row to 240. Alpha falls by 40 a row from 255 to
// 95, so the picture mixes opaque and translucent rows without overflowing a byte.
Bitmap Ramp() {
    Bitmap picture(7, 5, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = std::uint32_t(255 - y * 40) << 24 | std::uint32_t(x * 36) << 16 |
                               std::uint32_t(y * 60);
    }
    return picture;
}

// Lets a failed comparison print its pixels as eight hex digits, alpha first, which are easier to
// read than decimal numbers. With the closing zero that takes 9 of the 16 characters.
std::string Hex(std::uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", argb);
    return text;
}

class SoftwareQuads : public ::testing::Test {
protected:
    void SetUp() override {
        TextureRegistry::Clear();
        renderer = SdlRenderer::CreateOffscreen(96, 80);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { TextureRegistry::Clear(); }

    // Draws on the fixture's renderer, which carries over whatever it kept from earlier frames of
    // the test. Use DrawFresh where that history must not count.
    Bitmap Draw(TextureId texture, const Quad& quad, bool otherDiagonal) {
        return DrawOn(*renderer, texture, quad, otherDiagonal);
    }
    // A first frame: on a renderer that has drawn nothing before.
    static Bitmap DrawFresh(TextureId texture, const Quad& quad, bool otherDiagonal) {
        auto fresh = SdlRenderer::CreateOffscreen(96, 80);
        return DrawOn(*fresh, texture, quad, otherDiagonal);
    }
    static Bitmap DrawOn(SdlRenderer& on, TextureId texture, const Quad& quad, bool otherDiagonal) {
        DrawList list;
        AddQuad(list, texture, quad, otherDiagonal);
        on.Render(list, kClear);
        Bitmap frame;
        EXPECT_TRUE(on.ReadPixels(frame, nullptr));
        return frame;
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SoftwareQuads, AQuadDrawsTheSamePixelsWhicheverDiagonalItIsSplitAlong) {
    const TextureId texture = TextureRegistry::Register("ramp", Ramp());
    Quad faded{{6.5f, 4.25f, 70.0f, 61.5f}};
    faded.colours.fill(Color{1.0f, 0.8f, 0.6f, 0.7f});
    Quad flipped{{10.0f, 10.0f, 33.0f, 47.0f}};
    // Both texture axes run backwards, so the top-left corner shows the picture's bottom-right
    // one.
    flipped.uvs = {Vector2{1, 1}, Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}};
    const struct {
        const char* name;
        TextureId texture;
        Quad quad;
    } cases[] = {
        {"stretched picture", texture, Quad{{3.0f, 2.0f, 80.0f, 70.0f}}},
        {"faded, off the pixel grid", texture, faded},
        {"turned upside down", texture, flipped},
        {"plain colour", 0, faded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pictures come from new renderers, so a difference can be due only to the diagonal.
        const Bitmap main = DrawFresh(c.texture, c.quad, false);
        const Bitmap other = DrawFresh(c.texture, c.quad, true);
        ASSERT_EQ(main.pixels.size(), other.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < main.pixels.size(); ++i)
            differing += main.pixels[i] != other.pixels[i];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SoftwareQuads, AShadedQuadKeepsTheDiagonalItsColoursWereGivenAlong) {
    // Only the top-left corner is black: split along the other diagonal, the half with the
    // bottom-right corner is pure white; split the main way it would shade towards black.
    Quad quad{{0.0f, 0.0f, 80.0f, 80.0f}};
    // With corners 1 and 3 joined, the dividing line is x + y = 80. The point (60, 45) sums to 105
    // and lies in the white half. Split the main way, it would take 1 - 60/80, a quarter, of the
    // black corner.
    quad.colours[0] = Color{0.0f, 0.0f, 0.0f, 1.0f};
    const Bitmap frame = Draw(0, quad, true);
    EXPECT_EQ(Hex(frame.At(60, 45)), Hex(0xFFFFFFFF));
    EXPECT_EQ(Hex(frame.At(78, 78)), Hex(0xFFFFFFFF));
    // The sum 45 + 10 = 55 is below 80, so this point lies in the half that blends towards the
    // black corner.
    EXPECT_NE(Hex(frame.At(45, 10)), Hex(0xFFFFFFFF)) << "the other half is shaded";
}

TEST_F(SoftwareQuads, APictureDrawnAtItsOwnSizeShowsEachTexelOnceToItsLastRowAndColumn) {
    Bitmap picture(9, 6, 0);
    // Red runs from 20 to 220 by column and green from 30 to 230 by row, so a shifted or repeated
    // row or column changes the colour. The first column also has full blue, which marks the left
    // edge.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = 0xFF000000u | std::uint32_t(20 + x * 25) << 16 |
                               std::uint32_t(30 + y * 40) << 8 | std::uint32_t(x == 0 ? 255 : 0);
    }
    const TextureId texture = TextureRegistry::Register("texels", picture);
    const Bitmap frame = Draw(texture, Quad{{11.0f, 7.0f, 9.0f, 6.0f}}, true);
    // Starts one pixel before the picture and ends one past it. This border must keep the clear
    // colour, which catches a quad drawn too large as well as one cut short.
    for (int y = -1; y <= picture.height; ++y) {
        for (int x = -1; x <= picture.width; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
            EXPECT_EQ(Hex(frame.At(11 + x, 7 + y)), Hex(inside ? picture.At(x, y) : 0xFF000000u))
                << "texel " << x << "," << y;
        }
    }
}

TEST_F(SoftwareQuads, APictureDrawnAtAnotherSizeLooksTheSameFromItsFirstFrameOn) {
    const TextureId texture = TextureRegistry::Register("ramp", Ramp());
    Quad tinted{{6.5f, 4.25f, 70.0f, 61.5f}};
    tinted.colours.fill(Color{1.0f, 0.5f, 0.25f, 0.8f});
    Quad half{{30.0f, 20.0f, 3.0f, 2.0f}};
    // On a 7 by 5 picture these corners pick columns 0 to 2 and rows 2 and 3, since 0.4 * 5 = 2
    // and 0.8 * 5 = 4. That is 3 by 2 texels on 3 by 2 pixels, a part that does not start at the
    // picture's top row.
    half.uvs = {Vector2{0.0f, 0.4f}, Vector2{3.0f / 7.0f, 0.4f}, Vector2{3.0f / 7.0f, 0.8f},
                Vector2{0.0f, 0.8f}};
    const struct {
        const char* name;
        Quad quad;
    } cases[] = {{"stretched", Quad{{3.7f, 2.2f, 80.6f, 70.9f}}},
                 {"tinted and faded", tinted},
                 {"part of the picture, shrunk", half}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap first = Draw(texture, c.quad, false);
        // The result is dropped. This frame gives the renderer a chance to start reusing something
        // it kept, so that the third can be compared with the first.
        Draw(texture, c.quad, false);
        const Bitmap later = Draw(texture, c.quad, false);
        // Rounding may differ by up to 2 of 255 in a channel, which is still accepted as the same
        // look.
        EXPECT_LE(LargestDifference(first, later), 2);
    }
}

TEST_F(SoftwareQuads, ATranslucentPictureLooksAsSdlDrawsItEvenAsItsTintChanges) {
    const TextureId texture = TextureRegistry::Register("ramp", Ramp());
    auto sdlOwn = SdlRenderer::CreateOffscreen(96, 80);
    // With software copies turned off, this renderer serves as the reference for what SDL draws by
    // itself.
    sdlOwn->KeepSoftwareCopies(false);
    const struct {
        const char* name;
        Rect rect;
    } places[] = {{"its own size", {10.0f, 10.0f, 7.0f, 5.0f}},
                  {"stretched", {3.7f, 2.2f, 80.6f, 70.9f}},
                  {"shrunk", {30.0f, 20.0f, 3.0f, 2.0f}}};
    // A fade in, frame by frame, with a tint on the way; then held, then fading out again.
    const Color tints[] = {{1, 1, 1, 0.05f},       {1, 1, 1, 0.3f},  {1, 0.5f, 0.25f, 0.6f},
                           {1, 0.5f, 0.25f, 0.6f}, {1, 1, 1, 0.95f}, {1, 1, 1, 0.0f}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        // Both renderers go through the same run of tints in order, so a result kept from the
        // previous tint would show up as a difference. The fourth tint repeats the third to cover
        // a held colour, and the last is fully transparent.
        for (const Color& tint : tints) {
            Quad quad{place.rect};
            quad.colours.fill(tint);
            EXPECT_LE(LargestDifference(Draw(texture, quad, false),
                                        DrawOn(*sdlOwn, texture, quad, false)),
                      2)
                << "alpha " << tint.a;
        }
    }
}

TEST_F(SoftwareQuads, APictureShowsItsNewPixelsAndItsNewSizeOnTheNextFrame) {
    const TextureId texture = TextureRegistry::Register("ramp", Ramp());
    const Quad small{{10.0f, 10.0f, 20.5f, 20.5f}};
    // Several frames at one size, so that anything the renderer keeps for this picture is in place
    // before its pixels change.
    for (int frame = 0; frame < 3; ++frame) Draw(texture, small, true);

    // The same name keeps the same id, so `texture` now stands for a plain green picture of the
    // same 7 by 5 size.
    TextureRegistry::Register("ramp", Bitmap(7, 5, 0xFF00FF00u));
    EXPECT_EQ(Hex(Draw(texture, small, true).At(20, 20)), Hex(0xFF00FF00u)) << "repainted";
    Draw(texture, small, true);

    // The quad now reaches to about (70.9, 50.2), where the small one ended at 30.5. Pixel (69,
    // 49) is therefore green only if the new size is used, and (71, 51) must stay clear.
    const Quad big{{10.0f, 10.0f, 60.9f, 40.2f}};
    const Bitmap resized = Draw(texture, big, true);
    EXPECT_EQ(Hex(resized.At(69, 49)), Hex(0xFF00FF00u)) << "the new corner is drawn";
    EXPECT_EQ(Hex(resized.At(71, 51)), Hex(0xFF000000u));
    // A renderer that has known no other size gives the picture to compare with, so traces of the
    // small quad in the shared renderer would show.
    const Bitmap direct = DrawFresh(texture, big, true);
    Draw(texture, big, true);
    EXPECT_LE(LargestDifference(Draw(texture, big, true), direct), 2) << "the same at its new size";
}

}  // namespace
}  // namespace engine
