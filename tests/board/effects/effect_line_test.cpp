/*
 * Checks how the link line gets its width and material from the chosen skin, and when its texture
 * scrolls. SetupLine reads the skin and the effect switch from the player and game state and
 * applies them to the line, so the tests set that state first. Scrolling needs both a running link
 * and the switch turned on.
 */
#include "board/effects/effect_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"

namespace linkfall {
namespace {

class EffectLineTest : public effectstest::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // A line on a node of its own stands in for the board's, so no board is needed.
        line = &scene.CreateNode("lineRender").AddComponent<engine::LineRenderer>();
        fx = Effects().fxLine;
        ASSERT_NE(fx, nullptr);
    }
    engine::LineRenderer* line = nullptr;
    EffectLine* fx = nullptr;
};

TEST_F(EffectLineTest, WidthAndMaterialFollowTheLineSkin) {
    struct Row {
        bool abEffectLine;
        int indexLineSelect;
        LineLook look;
    };
    const Row rows[] = {
        {true, 21, {0.15f, 21}},  {true, 22, {0.5f, 22}},  {true, 23, {0.45f, 23}},
        {true, 24, {0.55f, 24}},  {true, 25, {0.35f, 25}}, {true, 26, {0.45f, 26}},
        {true, 40, {0.85f, 22}},  {true, 0, {0.85f, 22}},  {false, 24, {0.15f, 21}},
        {false, 40, {0.15f, 21}},
    };
    for (const Row& row : rows) {
        Game().abEffectLine = row.abEffectLine;
        Player().indexLineSelect = row.indexLineSelect;
        EXPECT_EQ(fx->LookFor(row.abEffectLine, row.indexLineSelect), row.look)
            << "skin " << row.indexLineSelect << (row.abEffectLine ? "" : ", plain line");
        Effects().SetupLine(*line);
        EXPECT_FLOAT_EQ(line->startWidth, row.look.width) << "skin " << row.indexLineSelect;
        EXPECT_FLOAT_EQ(line->endWidth, row.look.width) << "skin " << row.indexLineSelect;
        const LineMaterial& material = fx->MaterialOf(row.look.material);
        EXPECT_EQ(line->texture, material.mainTexture) << "skin " << row.indexLineSelect;
        EXPECT_FLOAT_EQ(line->textureTileLength, material.tileLength);
        // A texture of 0 means no texture, so the line is drawn in plain colour.
        EXPECT_EQ(material.mainTexture != 0, row.look.material != 21)
            << "only the plain line is solid; skin " << row.indexLineSelect;
    }
}

TEST_F(EffectLineTest, TextureScrollsOnlyWhileALinkIsDrawnWithTheSkinnedLine) {
    Player().indexLineSelect = 23;
    Effects().SetupLine(*line);
    const float start = line->textureOffset;
    Frames(10);
    EXPECT_FLOAT_EQ(line->textureOffset, start) << "no link";

    Effects().SetLineRunning(true);
    Frames(31);
    // The line shows the position of the frame before; a second's scroll is one repeat.
    const float scrolled = start - 30.0f / 60.0f;
    // Only the fractional parts are compared, because whole repeats look the same. Thirty visible
    // frames scroll half a repeat, so a start of 0 gives -0.5, whose fractional part is 0.5.
    EXPECT_NEAR(line->textureOffset - std::floor(line->textureOffset),
                scrolled - std::floor(scrolled), 1e-4f);
    EXPECT_FLOAT_EQ(fx->materialLine23.mainTextureOffset, line->textureOffset);

    Effects().SetLineRunning(false);
    const float stopped = line->textureOffset;
    Frames(10);
    EXPECT_FLOAT_EQ(line->textureOffset, stopped) << "link released";

    // The link is running again here, so only the switch can be what holds the texture still.
    Game().abEffectLine = false;
    Effects().SetLineRunning(true);
    Frames(10);
    EXPECT_FLOAT_EQ(line->textureOffset, stopped) << "plain line";
}

}  // namespace
}  // namespace linkfall
