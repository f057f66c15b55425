/*
 * Checks how anchors, pivot, position and size become a rectangle, and how that rectangle maps to
 * screen pixels and world positions and back. A table drives RectTransform::Place directly,
 * without a canvas. The remaining tests build rects under a canvas through Rect() and query their
 * corners, points and sizes. Canvas space has y going up and screen space y going down, which is
 * why many expected values subtract from the height.
 */
#include "engine/ui/ui_rect_transform.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"

namespace engine {
namespace {

// Compares with a small tolerance, as scaling and rotation leave rounding errors; the label names
// the failing case.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(RectTransform, PlacesRectsByAnchorsPivotPositionAndSize) {
    struct Row {
        const char* name;
        UiRect parent;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect expected;  // in the parent's space
    };
    const UiRect p{0, 0, 1000, 500};
    // Size is the anchor span plus sizeDelta, and the pivot lies within that span, moved by the
    // position. For "stretched with margins" the width is 1000 - 20 = 980 and the pivot is at 500,
    // so the left edge is 500 - 490 = 10. For "top left corner" the top is 500 - 40 = 460 and the
    // bottom, with y up, 360.
    const Row rows[] = {
        {"centred fixed size",
         p,
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {450, 225, 100, 50}},
        {"stretched with margins",
         p,
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -10},
         {10, 5, 980, 490}},
        {"top left corner", p, {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {30, 360, 200, 100}},
        {"bottom strip", p, {0, 0}, {1, 0}, {.5f, 0}, {0, 20}, {0, 80}, {0, 20, 1000, 80}},
        {"right edge, pivot bottom right",
         p,
         {1, .5f},
         {1, .5f},
         {1, 0},
         {-10, 0},
         {100, 100},
         {890, 250, 100, 100}},
        {"inside a parent centred on its pivot",
         {-500, -250, 1000, 500},
         {.25f, 0},
         {.75f, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {-250, -250, 500, 500}},
        {"stretched with an offset pivot",
         p,
         {0, 0},
         {1, 1},
         {0, 0},
         {5, 5},
         {-10, -10},
         {5, 5, 990, 490}},
    };
    Scene scene;
    auto& rt = scene.CreateNode("rect").AddComponent<RectTransform>();
    for (const Row& row : rows) {
        rt.anchorMin = row.anchorMin;
        rt.anchorMax = row.anchorMax;
        rt.pivot = row.pivot;
        rt.anchoredPosition = row.position;
        rt.sizeDelta = row.sizeDelta;
        UiRect rect;
        Vector2 pivot;
        RectTransform::Place(row.parent, rt, rect, pivot);
        // Place returns the rect relative to its pivot and the pivot in the parent's space, so
        // their sum is the corner that the table lists.
        ExpectNear({pivot.x + rect.x, pivot.y + rect.y}, {row.expected.x, row.expected.y},
                   row.name);
        ExpectNear({rect.width, rect.height}, {row.expected.width, row.expected.height}, row.name);
    }
}

class RectTransformTest : public ::testing::Test {
protected:
    // The screen size is global and one test halves it, so it is set both before and after.
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // Both anchors go to one point, so the size given is the size of the rect; the pivot keeps its
    // default, the centre.
    RectTransform& Rect(Node& parent, Vector2 anchor, Vector2 position, Vector2 size) {
        auto& rt = scene.CreateNode("rect", &parent).AddComponent<RectTransform>();
        rt.SetAnchoredRect(anchor, position, size);
        return rt;
    }

    Scene scene;
    Node& canvasNode = scene.CreateNode("canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
};

TEST_F(RectTransformTest, NestedRectsMapToScreenPixelsWithYDown) {
    // A panel at the top right, a child at its bottom left.
    RectTransform& panel = Rect(canvasNode, {1, 1}, {-150, -100}, {300, 200});
    // The panel covers x 780 to 1080 and y 0 to 200 on screen. The child's centre is 25 in from
    // the left and 25 up from the bottom: (805, 175).
    RectTransform& child = Rect(panel.GetNode(), {0, 0}, {25, 25}, {50, 50});
    Vector2 corners[4];
    child.GetScreenCorners(corners);
    ExpectNear(corners[0], {780, 150}, "top left");
    ExpectNear(corners[2], {830, 200}, "bottom right");
    ExpectNear(child.GetScreenPosition(), {805, 175}, "pivot");

    // Half-size screen: same layout, half the pixels.
    Screen::SetSize(540, 960);
    child.GetScreenCorners(corners);
    ExpectNear(corners[0], {390, 75}, "top left, half size");
}

TEST_F(RectTransformTest, RotationAndScaleTurnTheRectAboutItsPivot) {
    RectTransform& bar = Rect(canvasNode, {.5f, .5f}, {0, 0}, {200, 100});
    bar.GetNode().localRotation.z = 90;  // counter-clockwise on screen
    bar.GetNode().localScale = {2, 1, 1};
    Vector2 corners[4];
    // The top-left corner is (-200, 50) from the pivot after scaling. A quarter turn makes that
    // (-50, -200) with y up, which is (490, 1160) on screen.
    bar.GetScreenCorners(corners);
    // Width 400 now runs up the screen, height 100 across it.
    ExpectNear(corners[0], {490, 1160}, "top left corner of the rect");
    ExpectNear(corners[2], {590, 760}, "bottom right corner of the rect");
    // After the turn the bar reaches 50 to either side of the pivot and 200 up and down. The three
    // points lie just inside, too far across and too far up.
    EXPECT_TRUE(bar.ContainsScreenPoint({540 + 45, 960 - 190}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540 + 60, 960}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 960 - 210}));
    // A point 100 pixels up lies 100 along the turned width; undoing the scale of 2 leaves 50.
    ExpectNear(bar.ScreenToLocalPoint({540, 960 - 100}), {50, 0}, "local point");
}

TEST_F(RectTransformTest, WorldPositionGoesThroughTheMainCameraBothWays) {
    Node& cameraNode = scene.CreateNode("camera");
    // An orthographic size of 5 is half the view height, so 10 world units cover 1920 pixels: 192
    // pixels per unit.
    cameraNode.AddComponent<Camera>().orthographicSize = 5;
    RectTransform& icon = Rect(canvasNode, {0, 1}, {96, -96}, {50, 50});
    Vector3 world = icon.GetWorldPosition();
    EXPECT_NEAR(world.x, (96.0f - 540.0f) / 192.0f, 1e-4f);
    EXPECT_NEAR(world.y, (960.0f - 96.0f) / 192.0f, 1e-4f);

    icon.SetWorldPosition({0, 0, 0});  // the middle of the screen
    // The anchor stays at the top left and the position absorbs the move: half the width to the
    // right and half the height down.
    ExpectNear(icon.anchoredPosition, {540, -960}, "anchored position");
    ExpectNear(icon.GetScreenPosition(), {540, 960}, "screen");
}

TEST_F(RectTransformTest, NodeWithoutRectTransformCoversItsParent) {
    RectTransform& panel = Rect(canvasNode, {.5f, .5f}, {0, 0}, {300, 200});
    // This node has no RectTransform, so the inner rect can reach 300 x 200 only if the panel's
    // size passes through it.
    Node& plain = scene.CreateNode("plain", &panel.GetNode());
    auto& inner = scene.CreateNode("inner", &plain).AddComponent<RectTransform>();
    inner.StretchToParent();
    ExpectNear(inner.GetSize(), {300, 200}, "size");
}

}  // namespace
}  // namespace engine
