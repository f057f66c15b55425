/*
 * Feeds touches through the input and pointer-event stages and checks how a button turns them into
 * clicks and tints. A test feeds a touch change, steps one frame so that the stages can handle it,
 * and then reads the click counter, the pressed state or the image's tint. Button::Click is also
 * called directly, which reaches the same listeners without a pointer. Input and Screen are
 * static, so the fixture sets them before each test.
 */
#include "engine/ui/ui_button.h"

#include <gtest/gtest.h>

#include "engine/base/frame_loop.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// A 200 x 100 button in the middle of a 1080 x 1920 screen, pressed through the real input
// and pointer-event stages.
class ButtonTest : public ::testing::Test {
protected:
    // Centred on 540,960, the button covers x 440 to 640 and y 910 to 1010; the touch points in
    // the tests are chosen against these edges.
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
        loop.SetStage(StagePoint::InputState, &input);
        loop.SetStage(StagePoint::PointerEvents, &events);
        node.AddComponent<RectTransform>().sizeDelta = {200, 100};
        image = &node.AddComponent<Image>();
        button = &node.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    void TearDown() override { Input::Reset(); }

    void Frame() { loop.StepHeadless(); }
    // Press and release each get a frame of their own, so the stages see them as two separate
    // changes.
    void Tap(Vector2 at) {
        Input::FeedDown(0, at);
        Frame();
        Input::FeedUp(0, at);
        Frame();
    }

    // Members are built in this order and destroyed in reverse. The scene must come first, since
    // the loop and nodes are made from it, and the two stages must outlive the loop, which is
    // given their addresses.
    Scene scene;
    InputStage input;
    EventSystem events;
    FrameLoop loop{scene};
    Node& canvasNode = scene.CreateNode("canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    Node& node = scene.CreateNode("btnNext", &canvasNode);
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapRunsTheClickListenersOnlyWhileInteractable) {
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // x = 660 is 20 past the right edge.
    Tap({540 + 120, 960});  // beside it
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Tap({540, 960});
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    // The group sits on the parent canvas while the button's own flag stays true, so the click is
    // refused because of an ancestor.
    auto& group = canvasNode.AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    group.interactable = true;
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ReleasingAfterDraggingOffDoesNotClick) {
    Input::FeedDown(0, {540, 960});
    Frame();
    Input::FeedMove(0, {540, 400});
    Frame();
    Input::FeedUp(0, {540, 400});
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TintShowsPressedWhileTheFingerIsOnItAndDisabledWhenOff) {
    EXPECT_EQ(image->GetTint(), button->colors.normalColor);
    Input::FeedDown(0, {540, 960});
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->GetTint(), button->colors.pressedColor);
    Input::FeedMove(0, {540, 300});
    Frame();
    // Off the button, the tint goes back to normal although the finger is still down; returning to
    // 560,970 brings the pressed tint back.
    EXPECT_EQ(image->GetTint(), button->colors.normalColor);
    Input::FeedMove(0, {560, 970});
    Frame();
    EXPECT_EQ(image->GetTint(), button->colors.pressedColor);
    Input::FeedUp(0, {560, 970});
    Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->GetTint(), button->colors.normalColor);

    button->interactable = false;
    Frame();
    EXPECT_EQ(image->GetTint(), button->colors.disabledColor);
    // The tint leaves the colour itself free for tweens.
    EXPECT_EQ(image->GetColor(), Color::White());
}

TEST_F(ButtonTest, ListenersMayChangeTheListWhileItRuns) {
    int late = 0;
    int selfRemoving = 0;
    int id = 0;
    // The listener needs its own id, which is known only after AddListener returns, so id is
    // captured by reference. Captured by value, it would stay 0.
    id = button->onClick.AddListener([&] {
        ++selfRemoving;
        button->onClick.RemoveListener(id);
        button->onClick.AddListener([&] { ++late; });
    });
    button->Click();
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(late, 0);  // added during the call: runs from the next click
    button->Click();
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(clicks, 2);
    // The two left are the fixture's click counter and the late listener.
    EXPECT_EQ(button->onClick.ListenerCount(), 2);
    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ImageAddedAfterTheButtonStillGetsTheTint) {
    Node& late = scene.CreateNode("late", &canvasNode);
    late.AddComponent<RectTransform>().SetAnchoredRect({0.5f, 0.5f}, {0, 500}, {100, 100});
    // The button is added while the node has no image yet, so it has to find the image later, by
    // the end of the next frame.
    Button& lateButton = late.AddComponent<Button>();
    Image& lateImage = late.AddComponent<Image>();
    lateButton.interactable = false;
    Frame();
    EXPECT_EQ(lateImage.GetTint(), lateButton.colors.disabledColor);
}

TEST_F(ButtonTest, DestroyedTargetGraphicIsLetGo) {
    scene.Destroy(*image);
    // Destroy is followed by a flush so that the image is really gone before the reference is
    // checked. The fixture's image pointer must not be used after this.
    scene.FlushDestroyed();
    EXPECT_EQ(button->targetGraphic.Get(), nullptr);
    // The change of state gives the button a new tint to apply while it has no graphic.
    button->interactable = false;
    Frame();  // no tint to set, nothing touched
    SUCCEED();
}

}  // namespace
}  // namespace engine
