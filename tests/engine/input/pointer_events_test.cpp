/*
 * Plays finger gestures through InputStage and EventSystem and compares the pointer events that
 * components get with the expected sequence. Frame runs one game frame: the input stage makes
 * touches, then the event system finds what lies under each finger and calls the handlers there.
 * Recorder and DragRecorder write their calls to the shared g_Log, which the tests compare as a
 * whole, so order counts as much as content. Other tests ask HitTest directly for what is on top,
 * or count allocations over a whole gesture.
 */
#include "engine/input/pointer_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

// Shared by all recorders, so that calls to different nodes keep their common order. Emptied
// before each test and between the parts of one.
std::vector<std::string> g_Log;

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
public:
    // The name goes in front of each entry, such as "A.Down", and tells apart several recorders in
    // one log.
    explicit Recorder(std::string name) : m_Name(std::move(name)) {}
    void OnPointerDown(const PointerEventData&) override { g_Log.push_back(m_Name + ".Down"); }
    void OnPointerUp(const PointerEventData&) override { g_Log.push_back(m_Name + ".Up"); }
    void OnPointerEnter(const PointerEventData&) override { g_Log.push_back(m_Name + ".Enter"); }
    void OnPointerExit(const PointerEventData&) override { g_Log.push_back(m_Name + ".Exit"); }
    void OnPointerClick(const PointerEventData&) override { g_Log.push_back(m_Name + ".Click"); }

private:
    std::string m_Name;
};

class DragRecorder : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData&) override { g_Log.push_back("BeginDrag"); }
    void OnDrag(const PointerEventData& data) override {
        // Cut to whole pixels, so the entries don't depend on how a float prints.
        g_Log.push_back("Drag " + std::to_string(static_cast<int>(data.position.x)));
    }
    void OnEndDrag(const PointerEventData&) override { g_Log.push_back("EndDrag"); }
};

// Counts instead of logging, so that frames can be checked for allocations.
class Counter : public Component, public IPointerEnterHandler, public IPointerDownHandler {
public:
    void OnPointerEnter(const PointerEventData&) override { ++enters; }
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    int enters = 0;
    int downs = 0;
};

using Log = std::vector<std::string>;

class EventSystemTest : public ::testing::Test {
protected:
    // Touches, screen size and the enabled switch are static and outlive a test, so each one
    // starts by setting them. The camera is needed before ScreenOf can be called.
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
        EventSystem::SetEnabled(true);
        g_Log.clear();
        Node& cameraNode = scene.CreateNode("camera");
        cameraNode.localPosition = {0, 0, -10};
        camera = &cameraNode.AddComponent<Camera>();
    }
    void TearDown() override {
        Input::Reset();
        // One test switches the event system off; this keeps it from staying off for later tests,
        // even if that one stops halfway.
        EventSystem::SetEnabled(true);
    }

    // Carries only a collider; tests add the handler they need, or none, to see where an event
    // goes.
    Node& Ball(const char* name, Vector2 at, float radius = 0.5f, Node* parent = nullptr) {
        Node& node = scene.CreateNode(name, parent);
        node.localPosition = {at.x, at.y, 0};
        node.AddComponent<CircleCollider2D>().radius = radius;
        return node;
    }

    Node& Canvas(int sortingOrder = 0) {
        Node& node = scene.CreateNode("canvas");
        // The helper's own name hides the component type inside this class, so the type needs its
        // namespace.
        node.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return node;
    }

    // Covers its whole parent, so a panel on a canvas is under any screen point a test touches.
    Image& Panel(Node& parent, const char* name) {
        Node& node = scene.CreateNode(name, &parent);
        node.AddComponent<RectTransform>().StretchToParent();
        return node.AddComponent<Image>();
    }

    Vector2 ScreenOf(Vector2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0}, Screen::Size());
    }

    void Frame() {
        // Must come first: the event system works on the touches this stage has just made, and in
        // the other order each event would arrive a frame late.
        input.RunStage();
        events.RunStage();
    }

    // Declared before the event system and so destroyed after it.
    Scene scene;
    InputStage input;
    EventSystem events;
    Camera* camera = nullptr;
};

TEST_F(EventSystemTest, TouchPathGivesEnterDownExitUpAndClicksOnlyWhereItWentDown) {
    struct Row {
        const char* name;
        bool comeBack;  // return to A before lifting
        Log expected;
    };
    // Up goes to the pressed ball A wherever the finger lifts, but Click only if it lifts over A
    // again. Leaving comes last: a lifted finger exits whatever it was over, which is B in the
    // second row.
    const Row rows[] = {
        {"released on the pressed ball",
         true,
         {"A.Enter", "A.Down", "A.Exit", "B.Enter", "B.Exit", "A.Enter", "A.Up", "A.Click",
          "A.Exit"}},
        {"released elsewhere", false, {"A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up", "B.Exit"}},
    };
    Node& a = Ball("A", {-2, 0});
    a.AddComponent<Recorder>("A");
    Node& b = Ball("B", {2, 0});
    b.AddComponent<Recorder>("B");

    for (const Row& row : rows) {
        g_Log.clear();
        Input::FeedDown(0, ScreenOf({-2, 0}));
        Frame();
        Input::FeedMove(0, ScreenOf({2, 0.1f}));
        Frame();
        Frame();  // stationary over B: nothing new
        Vector2 end = row.comeBack ? ScreenOf({-2, 0.2f}) : ScreenOf({2, 0});
        if (row.comeBack) {
            Input::FeedMove(0, end);
            Frame();
        }
        Input::FeedUp(0, end);
        Frame();
        // A frame with no finger left: a late or repeated event would show up in the log.
        Frame();
        EXPECT_EQ(g_Log, row.expected) << row.name;
    }
}

TEST_F(EventSystemTest, UiAboveAWorldColliderTakesTheHitUnlessItLetsTouchesThrough) {
    Ball("ball", {0, 0}, 2).AddComponent<Recorder>("ball");
    Node& canvas = Canvas();
    auto& group = canvas.AddComponent<CanvasGroup>();
    Image& panel = Panel(canvas, "panel");
    panel.GetNode().AddComponent<Recorder>("panel");
    panel.color = Color::Clear();  // invisible blockers still block

    // Taps the middle of the 1080 x 1920 screen, which is the world origin for this camera, so the
    // ball lies right behind the panel. Returns a copy of the log for this tap alone.
    auto tap = [&] {
        g_Log.clear();
        Input::FeedDown(0, {540, 960});
        Frame();
        Input::FeedUp(0, {540, 960});
        Frame();
        return g_Log;
    };
    EXPECT_EQ(tap(), (Log{"panel.Enter", "panel.Down", "panel.Up", "panel.Click", "panel.Exit"}));

    group.blocksRaycasts = false;
    EXPECT_EQ(tap(), (Log{"ball.Enter", "ball.Down", "ball.Up", "ball.Click", "ball.Exit"}));

    // Each way of letting touches through is undone before the next is tried, so that each must
    // work by itself: the group's switch, the image's own, and an inactive canvas.
    group.blocksRaycasts = true;
    panel.raycastTarget = false;
    EXPECT_EQ(tap().front(), "ball.Enter");

    panel.raycastTarget = true;
    canvas.SetActive(false);
    EXPECT_EQ(tap().front(), "ball.Enter");
}

TEST_F(EventSystemTest, PressGoesToTheFirstHandlerUpTheChainAndEnterToEveryNodeOfIt) {
    Node& grand = scene.CreateNode("grand");
    grand.AddComponent<Recorder>("grand");
    Node& parent = scene.CreateNode("parent", &grand);
    parent.AddComponent<Recorder>("parent");
    // The child is hit but has no handler. Enter and Exit reach both recorders above it, the
    // nearer first, while Down, Up and Click stop at the first handler, the parent.
    Ball("child", {1, 1}, 0.5f, &parent);

    Input::FeedDown(0, ScreenOf({1, 1}));
    Frame();
    Input::FeedUp(0, ScreenOf({1, 1}));
    Frame();
    EXPECT_EQ(g_Log, (Log{"parent.Enter", "grand.Enter", "parent.Down", "parent.Up", "parent.Click",
                          "parent.Exit", "grand.Exit"}));
}

TEST_F(EventSystemTest, CancelledTouchLetsGoWithoutAClick) {
    Ball("A", {0, 0}).AddComponent<Recorder>("A");
    Input::FeedDown(0, ScreenOf({0, 0}));
    Frame();
    // The press is still closed with Up and Exit, so a handler isn't left believing it is held.
    Input::FeedCancel(0);
    Frame();
    EXPECT_EQ(g_Log, (Log{"A.Enter", "A.Down", "A.Up", "A.Exit"}));
}

TEST_F(EventSystemTest, DisablingReleasesFingersAndIgnoresThemUntilTheyLift) {
    Ball("A", {-2, 0}).AddComponent<Recorder>("A");
    Ball("B", {2, 0}).AddComponent<Recorder>("B");
    Input::FeedDown(0, ScreenOf({-2, 0}));
    Frame();
    EventSystem::SetEnabled(false);
    Frame();
    // Switching off ends the press as a cancel would, without a Click, and the handlers still hear
    // of it.
    EXPECT_EQ(g_Log, (Log{"A.Enter", "A.Down", "A.Up", "A.Exit"}));

    g_Log.clear();
    Input::FeedMove(0, ScreenOf({2, 0}));
    Frame();
    // Finger 0 is still down. It was let go above, so it stays ignored until it lifts, even over
    // B; otherwise B would get an Enter in the middle of an old gesture. The new finger 1 below
    // works at once.
    EventSystem::SetEnabled(true);
    Input::FeedMove(0, ScreenOf({2, 0.1f}));
    Frame();
    Input::FeedUp(0, ScreenOf({2, 0.1f}));
    Frame();
    EXPECT_TRUE(g_Log.empty());

    Input::FeedDown(1, ScreenOf({2, 0}));
    Frame();
    EXPECT_EQ(g_Log, (Log{"B.Enter", "B.Down"}));
}

TEST_F(EventSystemTest, DraggingBeginsPastTheThresholdAndEndsOnRelease) {
    Ball("pad", {0, 0}, 3).AddComponent<DragRecorder>();
    Input::FeedDown(0, {540, 960});
    Frame();
    // 5 pixels from the press is still within the threshold; 560 below is 20 away and past it.
    // That frame gives BeginDrag and also the first Drag, so no movement is lost.
    Input::FeedMove(0, {545, 960});
    Frame();
    EXPECT_TRUE(g_Log.empty());
    Input::FeedMove(0, {560, 960});
    Frame();
    Input::FeedMove(0, {580, 960});
    Frame();
    Input::FeedUp(0, {580, 960});
    Frame();
    EXPECT_EQ(g_Log, (Log{"BeginDrag", "Drag 560", "Drag 580", "EndDrag"}));
}

TEST_F(EventSystemTest, HitTestPrefersTheTopmostCanvasAndRespectsRects) {
    // Lies under everything else, ready to be found once the interface lets a point through.
    Ball("ball", {0, 0}, 5);
    Node& front = Canvas(10);
    Image& frontPanel = Panel(front, "front");
    Node& back = Canvas(5);  // later in the tree, but sorted below
    Image& backPanel = Panel(back, "back");
    EXPECT_EQ(EventSystem::HitTest({100, 100}).graphic, &frontPanel);

    front.GetComponent<engine::Canvas>()->sortingOrder = 5;  // a tie: later in tree wins
    EXPECT_EQ(EventSystem::HitTest({100, 100}).graphic, &backPanel);

    // A 200 x 200 button in the middle of the back canvas, drawn over its panel.
    backPanel.raycastTarget = false;
    // Both full-screen panels must step aside, or the miss below would hit one of them instead of
    // the ball.
    frontPanel.raycastTarget = false;
    Node& button = scene.CreateNode("button", &back);
    button.AddComponent<RectTransform>().sizeDelta = {200, 200};
    Image& buttonImage = button.AddComponent<Image>();
    // The button reaches 100 pixels each way from the centre: 90 is inside, 120 is outside.
    EXPECT_EQ(EventSystem::HitTest({540 + 90, 960 - 90}).graphic, &buttonImage);
    PointerHit miss = EventSystem::HitTest({540 + 120, 960});
    EXPECT_FALSE(miss.IsUI());
    ASSERT_NE(miss.collider, nullptr);
    EXPECT_EQ(miss.node->Name(), "ball");
    // The camera shows 192 pixels for one world unit, so 120 pixels right of the middle is x =
    // 0.625.
    EXPECT_NEAR(miss.worldPosition.x, 120.0f / 192.0f, 1e-3f);
}

TEST_F(EventSystemTest, WarmFramesWithAMovingFingerDoNotAllocate) {
    if (!linkfall::testing::AllocationCounter::Available()) GTEST_SKIP() << "sanitizer build";
    auto& counter = Ball("A", {-2, 0}).AddComponent<Counter>();
    Ball("B", {2, 0}).AddComponent<Counter>();
    Node& canvas = Canvas();
    Node& strip = scene.CreateNode("strip", &canvas);
    auto& rect = strip.AddComponent<RectTransform>();
    // Stretched over the full width at y = 1, with a fixed height of 200, so the strip leaves the
    // balls in the middle uncovered.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 200};
    strip.AddComponent<Image>();
    strip.AddComponent<Counter>();

    // One gesture over all kinds of target: from A through the empty gap to B, then onto the
    // interface strip and up. Steps of 0.5 are exact in a float, so the loop does reach x = 2.
    auto sweep = [&] {
        Input::FeedDown(0, ScreenOf({-2, 0}));
        Frame();
        for (float x = -2; x <= 2; x += 0.5f) {
            Input::FeedMove(0, ScreenOf({x, 0}));
            Frame();
        }
        Input::FeedMove(0, {540, 50});  // onto the strip
        Frame();
        Input::FeedUp(0, {540, 50});
        Frame();
    };
    // The first run lets the containers grow to the size the gesture needs; only the second is
    // counted.
    sweep();  // warm up
    linkfall::testing::AllocationCounter::Start();
    sweep();
    EXPECT_EQ(linkfall::testing::AllocationCounter::Stop(), 0);
    // One press for each sweep. This shows that events did arrive in the counted run, which would
    // otherwise pass by doing nothing.
    EXPECT_EQ(counter.downs, 2);
}

}  // namespace
}  // namespace engine
