/*
 * Checks how a canvas maps its units to the screen and what it writes into a draw list. Most of
 * the tests build a small tree of full-size panels under one canvas, draw it, and read back the
 * commands and vertices; the scaling test asks the canvas for its size and factor directly.
 * Drawing again with warm storage must not allocate. The screen size is static state shared with
 * other tests, which is why the fixture sets it both before and after each one.
 */
#include "engine/ui/ui_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // Panels fill their parent, and the order in which they are created is the order in which they
    // are expected to be drawn.
    Image& Panel(Node& parent, const char* name, Color color) {
        Node& node = scene.CreateNode(name, &parent);
        node.AddComponent<RectTransform>().StretchToParent();
        Image& image = node.AddComponent<Image>();
        image.color = color;
        return image;
    }

    void Draw() {
        // The list is emptied first, so after this call it holds the commands of one draw alone.
        list.Clear();
        canvas.Draw(list, {Screen::Size(), nullptr});
    }

    Scene scene;
    Node& canvasNode = scene.CreateNode("canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    DrawList list;
};

TEST_F(CanvasTest, ScalingKeepsTheWholeReferenceResolutionOnEveryScreen) {
    struct Row {
        int width, height;
        float scale;
        Vector2 size;
    };
    // The expected scale is the smaller of width / 1080 and height / 1920, and the canvas size is
    // the screen divided by it. For 720 x 1600 the ratios are 0.667 and 0.833, so the scale is 2/3
    // and the canvas is 1080 x 2400. For 1536 x 2048 the height gives the smaller ratio, 1.067,
    // and the width becomes 1440.
    const Row rows[] = {
        {1080, 1920, 1.0f, {1080, 1920}},  // the reference itself
        {540, 960, 0.5f, {1080, 1920}},    // same shape, fewer pixels
        {1080, 2400, 1.0f, {1080, 2400}},  // a tall phone: width matches, taller canvas
        {720, 1600, 2.0f / 3.0f, {1080, 2400}},
        {1536, 2048, 2048.0f / 1920.0f, {1440, 1920}},  // a tablet: height matches
    };
    RectTransform& bar = scene.CreateNode("bar", &canvasNode).AddComponent<RectTransform>();
    // Both anchors lie on the top edge and span the full width, so a sizeDelta of 0 in x means
    // exactly as wide as the canvas. The pivot at the top makes the 200 units hang downwards.
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 200};
    for (const Row& row : rows) {
        Screen::SetSize(row.width, row.height);
        std::string name = std::to_string(row.width) + "x" + std::to_string(row.height);
        EXPECT_NEAR(canvas.ScaleFactor(), row.scale, 1e-4f) << name;
        EXPECT_NEAR(canvas.Size().x, row.size.x, 0.05f) << name;
        EXPECT_NEAR(canvas.Size().y, row.size.y, 0.05f) << name;
        // A bar anchored to the top spans the screen's width at its top edge.
        Vector2 corners[4];
        bar.GetScreenCorners(corners);
        EXPECT_NEAR(corners[0].y, 0.0f, 0.05f) << name;
        EXPECT_NEAR(corners[2].x, static_cast<float>(row.width), 0.05f) << name;
        // The height is in canvas units, so it shrinks with the scale: at 540 x 960 the bar is 200
        // * 0.5 = 100 pixels high.
        EXPECT_NEAR(corners[2].y, 200.0f * row.scale, 0.05f) << name;
        Vector2 back = canvas.ScreenToCanvas(canvas.CanvasToScreen({100, 300}));
        EXPECT_NEAR(back.x, 100.0f, 1e-3f) << name;
        EXPECT_NEAR(back.y, 300.0f, 1e-3f) << name;
    }
}

TEST_F(CanvasTest, DrawsItsSubtreeInHierarchyOrderAtItsLayerWithGroupAlpha) {
    canvas.sortingOrder = 3;
    Panel(canvasNode, "background", Color::FromRgb(0xFF0000));
    Image& panel = Panel(canvasNode, "panel", {1, 1, 1, 0.8f});
    // The group's alpha multiplies the panel's own and also reaches the child: 0.8 * 0.5 = 0.4 and
    // 1 * 0.5 = 0.5. The front panel is outside the group and keeps 1.
    panel.GetNode().AddComponent<CanvasGroup>().alpha = 0.5f;
    Panel(panel.GetNode(), "child", {0, 0, 1, 1});
    Panel(canvasNode, "hidden", Color::White()).GetNode().SetActive(false);
    Panel(canvasNode, "disabled", Color::White()).SetEnabled(false);
    Panel(canvasNode, "front", Color::Black());

    Draw();
    auto commands = list.Commands();
    // Six panels are made, but the one on an inactive node and the one with its component disabled
    // add no command. ASSERT stops the test here on a mismatch, before the arrays of four are
    // indexed.
    ASSERT_EQ(commands.size(), 4u);
    const float expectedAlpha[] = {1.0f, 0.4f, 0.5f, 1.0f};
    const Color expectedRgb[] = {
        Color::FromRgb(0xFF0000), Color::White(), {0, 0, 1, 1}, Color::Black()};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].layer, SortingLayer::UI + 3) << i;
        EXPECT_EQ(commands[i].sequence, i);
        // A command points at its indices, and those point at the vertices, so a colour is reached
        // in two steps. Red and blue together are enough to tell red, white, blue and black apart.
        const Vertex& v = list.Vertices()[list.Indices()[commands[i].firstIndex]];
        EXPECT_NEAR(v.color.a, expectedAlpha[i], 1e-5f) << i;
        EXPECT_EQ(v.color.b, expectedRgb[i].b) << i;
        EXPECT_EQ(v.color.r, expectedRgb[i].r) << i;
    }
    // Full-screen quads land on the screen's corners.
    float minX = 1e9f, maxY = -1e9f;
    // The first four vertices belong to the background, which is drawn first.
    for (std::size_t k = 0; k < 4; ++k) {
        minX = std::min(minX, list.Vertices()[k].position.x);
        maxY = std::max(maxY, list.Vertices()[k].position.y);
    }
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxY, 1920.0f);
}

TEST_F(CanvasTest, NestedCanvasDrawsOnceAsAPartOfTheOuterOne) {
    Node& inner = scene.CreateNode("inner", &canvasNode);
    inner.AddComponent<Canvas>().sortingOrder = 50;
    Panel(inner, "panel", Color::White());
    Draw();
    // The list is not cleared in between, so a command added by the inner canvas's own call would
    // make two. The single command is on the outer canvas's layer, and the inner order of 50 has
    // no effect.
    inner.GetComponent<Canvas>()->Draw(list, {Screen::Size(), nullptr});
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].layer, SortingLayer::UI);
}

TEST_F(CanvasTest, DrawingUnchangedWidgetsAgainDoesNotAllocate) {
    if (!linkfall::testing::AllocationCounter::Available()) GTEST_SKIP() << "sanitizer build";
    Image& fill = Panel(canvasNode, "fill", Color::White());
    fill.fillMethod = FillMethod::Radial360;
    fill.fillAmount = 0.6f;
    Node& labelNode = scene.CreateNode("label", &canvasNode);
    labelNode.AddComponent<RectTransform>().sizeDelta = {400, 100};
    Label& label = labelNode.AddComponent<Label>();
    label.text = "<b>Level</b> <color=orange>12</color> and a wrapped tail of words";
    // These draws come before the counting, so that the list's storage and the label's layout
    // already exist when it starts.
    Draw();
    Draw();
    const std::size_t commands = list.Commands().size();
    linkfall::testing::AllocationCounter::Start();
    Draw();
    fill.SetFillAmount(0.3f);  // a tweened fill changes vertices, not storage
    label.color.a = 0.5f;      // a fade recolours the cached layout
    Draw();
    // Counting is stopped before the remaining checks, so what they do is not included. The one
    // layout build covers all four draws, which shows that a change of alpha does not lay the text
    // out again.
    EXPECT_EQ(linkfall::testing::AllocationCounter::Stop(), 0);
    EXPECT_EQ(list.Commands().size(), commands);
    EXPECT_EQ(label.LayoutBuilds(), 1);
}

}  // namespace
}  // namespace engine
