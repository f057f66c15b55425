/*
 * Checks that a slider follows the pointer and calls to its setters, keeps its value in range and
 * moves its fill to match. The fixture builds a slider with a fill inside a stretched area and
 * records in a list what listeners hear. Pointer tests feed Input and then call Frame(), which
 * must run the input stage before the event stage for the press to reach the slider. Input is
 * global and is reset around each test.
 */
#include "engine/ui/ui_slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// A 400 x 40 slider centred on the screen: its track runs from x = 340 to x = 740.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
        node.AddComponent<RectTransform>().sizeDelta = {400, 40};
        node.AddComponent<Image>();
        Node& area = scene.CreateNode("fillArea", &node);
        area.AddComponent<RectTransform>().StretchToParent();
        Node& fillNode = scene.CreateNode("fill", &area);
        fill = &fillNode.AddComponent<RectTransform>();
        // With no size of its own the fill covers exactly the span between its anchors, so the
        // tests can read the filled share from anchorMax.
        fill->sizeDelta = {0, 0};
        slider = &node.AddComponent<Slider>();
        slider->fillRect = fill;
        slider->SetMaxValue(20);
        // Added after the maximum is set, so the setup leaves nothing in the list.
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    void TearDown() override { Input::Reset(); }

    void Frame() {
        input.RunStage();
        events.RunStage();
    }

    Scene scene;
    InputStage input;
    EventSystem events;
    Node& canvasNode = scene.CreateNode("canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    Node& node = scene.CreateNode("progressGift", &canvasNode);
    RectTransform* fill = nullptr;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    // (440 - 340) / 400 = 0.25 of the track, times the maximum of 20, is 5.
    Input::FeedDown(0, {440, 960});  // a quarter along
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    Input::FeedMove(0, {643, 900});  // dragging may leave the track sideways
    Frame();
    // (643 - 340) / 400 x 20 = 15.15; the y of 900 lies above the track and does not matter during
    // a drag.
    EXPECT_NEAR(slider->Value(), 15.15f, 1e-3f);
    Input::FeedMove(0, {2000, 960});  // past the end
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 20.0f);
    Input::FeedUp(0, {2000, 960});
    Frame();
    // The press and the two moves changed the value; the release did not.
    ASSERT_EQ(heard.size(), 3u);

    // The same spot that gave 15.15 now rounds to 15.
    slider->wholeNumbers = true;
    Input::FeedDown(0, {643, 960});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 15.0f);
    Input::FeedUp(0, {643, 960});
    Frame();

    slider->interactable = false;
    // A press at the left end would set 0 if the slider still reacted.
    Input::FeedDown(0, {340, 960});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 15.0f);
}

TEST_F(SliderTest, ValuesStayWithinTheBoundsAndFillFollows) {
    slider->SetValue(12);
    slider->SetMaxValue(8);  // the value is pulled in and listeners hear it
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{12, 8}));
    // 2 of 8 is a quarter: the fill moves even though listeners are not told.
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_EQ(heard.size(), 2u);

    // The fill now grows along y, 6 of 8 being 0.75, and spans the full width.
    slider->direction = SliderDirection::BottomToTop;
    slider->SetValue(6);
    EXPECT_EQ(fill->anchorMin, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(fill->anchorMax.y, 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

    slider->SetMaxValue(0);  // empty range: nothing filled, nothing divided by zero
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
}

}  // namespace
}  // namespace engine
