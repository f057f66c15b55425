/*
 * Checks that tweens move widget properties to their targets, go through the widgets' own setters
 * where listeners matter, and end when the widget is destroyed. Time passes only through
 * Advance(), which steps the global TweenManager, so intermediate values are exact and nothing
 * waits on a clock. The manager is reset before and after each test, so no tween outlives the
 * widgets of its fixture.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_slider.h"

namespace engine {
namespace {

class UiTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Reset();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { TweenManager::Reset(); }
    static void Advance(float seconds) { TweenManager::Update(seconds, seconds); }

    Scene scene;
    Node& canvasNode = scene.CreateNode("canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    Node& node = scene.CreateNode("widget", &canvasNode);
    RectTransform& rect = node.AddComponent<RectTransform>();
};

TEST_F(UiTweensTest, WidgetPropertiesRunToTheirTargets) {
    Image& image = node.AddComponent<Image>();
    image.fillAmount = 0.0f;
    image.color = Color::FromRgb(0xFF0000);
    auto& group = node.AddComponent<CanvasGroup>();
    // Linear easing makes the halfway values simple averages: 0.96 / 2 = 0.48 for the fill, and (1
    // + 0.5) / 2 = 0.75 for the group's alpha.
    TweenFillAmount(image, 0.96f, 1.0f).SetEase(Ease::Linear);
    TweenFade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    TweenFade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
    TweenAnchorPosY(rect, 193.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(image.fillAmount, 0.48f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image.color.r, 1.0f);  // a fade leaves the colour alone
    EXPECT_NEAR(group.alpha, 0.75f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition.y, 96.5f, 1e-3f);
    // 1.1 seconds in total overshoots the one-second duration, yet the values stop at their
    // targets.
    Advance(0.6f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.96f);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);

    // No ease is set, as just the end value is checked.
    TweenColor(image, Color::White(), 0.2f);
    Advance(0.3f);
    EXPECT_EQ(image.color, Color::White());
}

TEST_F(UiTweensTest, SliderValueAndWorldMoveGoThroughTheWidgets) {
    Slider& slider = node.AddComponent<Slider>();
    slider.SetMaxValue(10);
    int heard = 0;
    slider.onValueChanged.AddListener([&](float) { ++heard; });
    TweenSliderValue(slider, 8.0f, 0.5f);
    // Two steps, 0.55 seconds against a duration of 0.5: the first lands partway, the second on
    // the target, and each is heard once.
    Advance(0.25f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
    EXPECT_EQ(heard, 2);  // listeners hear each step

    rect.sizeDelta = {10, 10};
    TweenWorldMove(rect, {100, 200, 0}, 0.5f);  // no camera: world is canvas units
    Advance(0.6f);
    Vector3 at = rect.GetWorldPosition();
    EXPECT_NEAR(at.x, 100.0f, 1e-2f);
    EXPECT_NEAR(at.y, 200.0f, 1e-2f);
}

TEST_F(UiTweensTest, TweenStopsQuietlyWhenItsWidgetIsDestroyed) {
    Label& label = node.AddComponent<Label>();
    TweenHandle fade = TweenFade(label, 0.0f, 1.0f);
    TweenPunchAnchorPos(rect, {0, 40}, 1.0f);
    Advance(0.1f);
    scene.Destroy(node);
    // Destroy alone may leave the node in place until this flush, so both calls come before time
    // moves on.
    scene.FlushDestroyed();
    Advance(0.5f);  // would write into freed widgets if it went on
    // The handle outlives its widget and can still be asked about the tween.
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace engine
