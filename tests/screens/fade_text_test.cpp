/*
 * Checks a text that fades out over a hundred frames, first alone on a bare label and then on the
 * label that flies when extra moves are granted. The fade advances with frames of the scene and
 * the flight with tweens, so the fixture steps both together.
 */
#include "screens/fade_text.h"

#include <gtest/gtest.h>

#include "engine/base/frame_loop.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "screen_fixture.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

class FadeTextTest : public ScreenFixture {
protected:
    // Frames of the scene (the fade) with the tweens (the flight) alongside.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.StepHeadless();
            engine::TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
        }
    }
    // The scene belongs to the base fixture, which is built first, so the loop can bind to it
    // here.
    engine::FrameLoop loop{scene};
};

TEST_F(FadeTextTest, TheTextIsGoneAHundredFramesAfterItShowsAndStaysGone) {
    engine::Node& node = scene.CreateNode("txtFloat", canvasNode);
    auto& label = node.AddComponent<engine::Label>();
    // Any colour but white, so the red check below can tell that the fade painted the label.
    label.color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& fade = node.AddComponent<FadeText>();
    // A frame takes off 0.01, so 99 frames leave 1 - 0.99 = 0.01 and the next one reaches zero.
    Frames(99);
    EXPECT_GT(label.color.a, 0.0f);
    EXPECT_NEAR(label.color.a, 0.01f, 1e-4f);
    EXPECT_EQ(fade.textRef, &label) << "it takes the label on its node";
    EXPECT_EQ(label.color.r, 1.0f) << "white while it fades";
    Frames(1);
    // The comparison is exact: a remainder from adding up float steps, or a value below zero,
    // would fail.
    EXPECT_EQ(label.color.a, 0.0f);
    EXPECT_EQ(fade.alpha, 0.0f);
    Frames(30);
    EXPECT_EQ(label.color.a, 0.0f);
}

TEST_F(FadeTextTest, TheGrantedMovesTextFadesInItsOwnColourAtEveryShowing) {
    auto* label = screen->txtFxAdd3Moves->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    const engine::Color own = label->color;
    board->ContinueWithMoves(6, true);
    for (int showing = 0; showing < 2; ++showing) {
        screen->btnRWAdd3Moves->GetNode().SetActive(true);
        ASSERT_TRUE(screen->btnRWAdd3Moves->Click());
        Frames(30);
        ASSERT_TRUE(screen->txtFxAdd3Moves->ActiveSelf()) << "showing " << showing;
        // Thirty frames bring the alpha to 1 - 0.30 = 0.7. The second pass gets there only if the
        // fade starts again from full.
        EXPECT_NEAR(label->color.a, 0.7f, 0.02f) << "showing " << showing;
        EXPECT_EQ(label->color.r, own.r);
        EXPECT_EQ(label->color.b, own.b) << "the text keeps its colour";
        // The flight ends within 90 frames, before the fade's hundred are over, so the text is
        // hidden with some alpha left.
        Frames(60);
        EXPECT_FALSE(screen->txtFxAdd3Moves->ActiveSelf()) << "it has landed";
    }
}

}  // namespace
}  // namespace linkfall
