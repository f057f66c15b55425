/*
 * Checks the geometry an image produces: the polygon for a partial fill, the rectangle for a
 * preserved aspect, and the texture coordinates and screen positions that Render writes. The first
 * tests call the shape functions directly with a rectangle, while the later ones pass draw
 * arguments to Render and read the resulting list. Rectangles are in the image's own units with y
 * running up, and the transform in the arguments turns them into screen positions with y running
 * down.
 */
#include "engine/ui/ui_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Just the first count points are used, as the array has a fixed size. Rounding to whole units
// lets the expected shapes be short strings, and a count of 0 gives an empty one.
std::string Describe(const std::array<Vector2, Image::kMaxFillPoints>& points, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        Vector2 p = points[static_cast<std::size_t>(i)];
        if (!text.empty()) text += " ";
        text += std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                std::to_string(static_cast<int>(std::lround(p.y)));
    }
    return text;
}

TEST(Image, FillShapesFollowMethodOriginAndDirection) {
    struct Row {
        const char* name;
        FillMethod method;
        // A plain int, because the horizontal, vertical and radial methods each have origins of
        // their own.
        int origin;
        bool clockwise;
        float amount;
        const char* expected;  // polygon corners in own units
    };
    // A radial shape starts at the centre 50,25, goes to the origin's edge, passes the corners it
    // sweeps over and ends where the last ray meets the border. An eighth from the right turns 45
    // degrees, so the ray drops 25 while moving 25 sideways and ends at 75,0, past the corner
    // 100,0. At 0.99 it stops 3.6 degrees short of the top, about 1.6 to the left of it, hence
    // 48,50. A full fill has no centre point and is the plain rectangle.
    const Row rows[] = {
        {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f,
         "0,0 25,0 25,50 0,50"},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f,
         "75,0 100,0 100,50 75,50"},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f,
         "0,25 100,25 100,50 0,50"},
        {"radial quarter clockwise from the bottom", FillMethod::Radial360,
         FillOrigin::RadialBottom, true, 0.25f, "50,25 50,0 0,0 0,25"},
        {"radial half anticlockwise from the top", FillMethod::Radial360, FillOrigin::RadialTop,
         false, 0.5f, "50,25 50,50 0,50 0,0 50,0"},
        {"radial eighth clockwise from the right", FillMethod::Radial360, FillOrigin::RadialRight,
         true, 0.125f, "50,25 100,25 100,0 75,0"},
        {"radial almost full", FillMethod::Radial360, FillOrigin::RadialTop, true, 0.99f,
         "50,25 50,50 100,50 100,0 0,0 0,50 48,50"},
        {"radial full", FillMethod::Radial360, FillOrigin::RadialTop, true, 1.0f,
         "0,0 100,0 100,50 0,50"},
        {"nothing", FillMethod::Radial360, FillOrigin::RadialTop, true, 0.0f, ""},
        {"clamped above one", FillMethod::Horizontal, FillOrigin::Left, true, 3.0f,
         "0,0 100,0 100,50 0,50"},
    };
    Scene scene;
    Image& image = scene.CreateNode("image").AddComponent<Image>();
    for (const Row& row : rows) {
        image.fillMethod = row.method;
        image.fillOrigin = row.origin;
        image.fillClockwise = row.clockwise;
        // The field is written directly, so the amount of 3 has to be clamped when the polygon is
        // made. SetFillAmount, tested after the loop, clamps what it stores.
        image.fillAmount = row.amount;
        std::array<Vector2, Image::kMaxFillPoints> points;
        int count = image.FillPolygon({0, 0, 100, 50}, points);
        EXPECT_EQ(Describe(points, count), row.expected) << row.name;
    }
    image.SetFillAmount(-2.0f);
    EXPECT_EQ(image.GetFillAmount(), 0.0f);
}

TEST(Image, PreservedAspectFitsTheSpriteCentredInTheRect) {
    Scene scene;
    Image& image = scene.CreateNode("image").AddComponent<Image>();
    image.sprite = {TextureRegistry::Register("test.wide", Bitmap(200, 100)), 0, 0, 200, 100};
    image.preserveAspect = true;
    // The sprite is twice as wide as it is high. In a 100 x 100 rectangle the width limits it to
    // 100 x 50, leaving 25 above and below; in 400 x 100 the height limits it to 200 x 100,
    // leaving 100 on each side.
    EXPECT_EQ(image.DrawRect({0, 0, 100, 100}), (UiRect{0, 25, 100, 50}));
    EXPECT_EQ(image.DrawRect({0, 0, 400, 100}), (UiRect{100, 0, 200, 100}));
    image.preserveAspect = false;
    EXPECT_EQ(image.DrawRect({0, 0, 100, 100}), (UiRect{0, 0, 100, 100}));
}

TEST(Image, DrawsTheSpritesTexelsAndFallsBackToPlainColour) {
    Scene scene;
    Image& image = scene.CreateNode("image").AddComponent<Image>();
    TextureId atlas = TextureRegistry::Register("test.atlas", Bitmap(64, 32));
    // The sprite is the right half of a 64-texel-wide atlas, so u runs from 32/64 = 0.5 to 1.
    // Filling the left half cuts that to 48/64 = 0.75.
    image.sprite = {atlas, 32, 0, 32, 32};
    image.fillAmount = 0.5f;  // left half: the left half of the texels
    image.color = {1, 0, 0, 0.5f};
    UiDrawArgs args;
    args.frame.rect = {0, 0, 100, 100};
    // Screen y is 100 - y, so the lower-left corner 0,0 lands at 0,100. It is the first vertex and
    // carries v = 1, the bottom of the texture.
    args.frame.localToScreen = {1, 0, 0, -1, 0, 100};  // y flips onto the screen
    args.alpha = 0.5f;
    DrawList list;
    image.Render(list, args);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, atlas);
    std::vector<Vector2> uvs;
    for (const Vertex& v : list.Vertices()) uvs.push_back(v.uv);
    EXPECT_EQ(uvs, (std::vector<Vector2>{{0.5f, 1}, {0.75f, 1}, {0.75f, 0}, {0.5f, 0}}));
    EXPECT_EQ(list.Vertices()[0].position, (Vector2{0, 100}));
    // The image's own alpha times the one passed in: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.25f);

    list.Clear();
    // Without a sprite the quad is still drawn, using texture 0.
    image.sprite = {};
    image.Render(list, args);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].texture, 0u);

    list.Clear();
    image.color.a = 0.0f;  // invisible: nothing to draw
    image.Render(list, args);
    EXPECT_TRUE(list.Commands().empty());
}

TEST(Image, AnUprightPictureKeepsItsPlaceAndSizeButNotItsTurn) {
    Scene scene;
    Image& image = scene.CreateNode("glow").AddComponent<Image>();
    image.sprite = {TextureRegistry::Register("test.glow", Bitmap(8, 8)), 0, 0, 8, 8};
    const auto corners = [&](const Affine2D& toScreen) {
        UiDrawArgs args;
        // The rectangle is centred on its own origin, so a turn about that origin leaves the
        // centre in place. Unturned, it covers x 200 to 400 and y 160 to 240 on the screen.
        args.frame.rect = {-50, -20, 100, 40};
        args.frame.localToScreen = toScreen;
        DrawList list;
        image.Render(list, args);
        std::vector<std::pair<long, long>> at;
        for (const Vertex& v : list.Vertices())
            at.emplace_back(std::lround(v.position.x), std::lround(v.position.y));
        // Positions are rounded to whole pixels so that tiny differences from the rotation do not
        // break the comparison, and they keep the order in which they were written.
        return at;
    };
    // Onto a screen whose y runs down, twice the size, centred at 300,200.
    const Affine2D screen = Affine2D::Translate({300, 200}) * Affine2D::Scale({2, -2});
    const auto plain = corners(screen);
    ASSERT_EQ(plain.size(), 4u);
    for (float degrees : {0.0f, 30.0f, 90.0f, 217.0f}) {
        SCOPED_TRACE(degrees);
        // The turn is applied first, in the image's own space, before the scaling and the move. An
        // upright picture has to undo it and still keep the doubled size and the flipped y.
        const Affine2D turned = screen * Affine2D::Rotate(degrees);
        image.drawnUpright = true;
        EXPECT_EQ(corners(turned), plain);
        image.drawnUpright = false;
        // A turn of 0 degrees gives the same corners with either setting, so it is left out of
        // this check.
        if (degrees != 0.0f) {
            EXPECT_NE(corners(turned), plain) << "an ordinary picture turns";
        }
    }
}

}  // namespace
}  // namespace engine
