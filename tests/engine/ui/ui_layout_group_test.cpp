/*
 * Checks where horizontal, vertical and grid layout groups put their children. The fixture holds
 * one group of known size; a test adds a layout component, creates children through Child() and
 * compares Corners() with positions worked out by hand. Placement is started by calling Apply()
 * directly, or by the scene's late update in the last test. The expected corners are relative to
 * the group's top-left, with y growing downwards.
 */
#include "engine/ui/ui_layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect_transform.h"

namespace engine {
namespace {

// A group rect of 500 x 400 in the middle of the reference screen: its top-left corner is
// at screen (290, 760).
class LayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        group.AddComponent<RectTransform>().sizeDelta = {500, 400};
    }

    // The list keeps the order of creation, so Corners() goes on reporting in that order even
    // after siblings are rearranged.
    RectTransform& Child(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        auto& rect = scene.CreateNode("child", &group).AddComponent<RectTransform>();
        rect.sizeDelta = size;
        rect.pivot = pivot;
        children.push_back(&rect);
        return rect;
    }

    // Each child's top-left corner relative to the group's top-left, "x,y".
    std::vector<std::string> Corners() {
        std::vector<std::string> out;
        for (RectTransform* child : children) {
            // Inactive children are left out, so the result has fewer entries than the list.
            if (!child->GetNode().ActiveSelf()) continue;
            Vector2 corners[4];
            child->GetScreenCorners(corners);
            // Rounding, not truncating, keeps a float error such as 129.9999 from turning into
            // 129.
            out.push_back(std::to_string(std::lround(corners[0].x - 290)) + "," +
                          std::to_string(std::lround(corners[0].y - 760)));
        }
        return out;
    }

    Scene scene;
    Node& canvasNode = scene.CreateNode("canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    Node& group = scene.CreateNode("group", &canvasNode);
    std::vector<RectTransform*> children;
};

using Placed = std::vector<std::string>;

TEST_F(LayoutGroupTest, HorizontalRowHonoursPaddingSpacingAndAlignment) {
    auto& row = group.AddComponent<HorizontalLayoutGroup>();
    // The positions show 10 as the left and 6 as the top padding. The corners step by 100 + 20,
    // from 10 to 130 to 250: the inactive child takes neither width nor spacing.
    row.padding = {10, 0, 6, 0};
    row.spacing = 20;
    Child({100, 50});
    Child({100, 80}, {0, 1});  // pivots do not move the placed corner
    Child({60, 50}).GetNode().SetActive(false);
    Child({100, 50});
    row.Apply();
    EXPECT_EQ(Corners(), (Placed{"10,6", "130,6", "250,6"}));

    // Across, (490 - 340) / 2 = 75 plus the left padding of 10 gives 85. Down, the 50 high child
    // gets (394 - 50) / 2 + 6 = 178 and the 80 high one 163.
    row.childAlignment = ChildAlignment::MiddleCenter;
    row.Apply();
    // 340 wide in 490, each child centred in the 394 high content.
    EXPECT_EQ(Corners(), (Placed{"85,178", "205,163", "325,178"}));
}

TEST_F(LayoutGroupTest, VerticalColumnStacksFromTheTopOrAlignsToTheBottomRight) {
    auto& column = group.AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    Child({100, 50});
    Child({200, 100});
    column.Apply();
    EXPECT_EQ(Corners(), (Placed{"0,0", "0,60"}));
    column.childAlignment = ChildAlignment::LowerRight;
    // The content now ends at 400 - 20 = 380. The column is 50 + 10 + 100 = 160 high, so it starts
    // at 220, and each child meets the right edge by its own width.
    column.padding.bottom = 20;
    column.Apply();
    EXPECT_EQ(Corners(), (Placed{"400,220", "300,280"}));
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCellsAndCanFixItsColumns) {
    auto& grid = group.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.childAlignment = ChildAlignment::UpperCenter;
    // A fifth cell would need 540, so it starts a new row. That short row keeps the left edge of
    // the block, (500 - 430) / 2 = 35, and is not centred by itself.
    for (int i = 0; i < 6; ++i) Child({30, 30});
    grid.Apply();
    // Four fit in 500: a block 430 wide, centred.
    EXPECT_EQ(Corners(), (Placed{"35,0", "145,0", "255,0", "365,0", "35,110", "145,110"}));
    // The cell size replaces the child's own 30 x 30.
    EXPECT_EQ(children[0]->GetSize(), (Vector2{100, 100}));

    // Six children in two columns make three rows, 320 high with the gaps, so the bottom-aligned
    // block starts at 400 - 320 = 80.
    grid.columns = 2;
    grid.childAlignment = ChildAlignment::LowerLeft;
    grid.Apply();
    EXPECT_EQ(Corners(), (Placed{"0,80", "110,80", "0,190", "110,190", "0,300", "110,300"}));
}

TEST_F(LayoutGroupTest, PlacementRunsEveryFrameAfterUpdates) {
    auto& row = group.AddComponent<HorizontalLayoutGroup>();
    Child({100, 50});
    RectTransform& second = Child({100, 50});
    // No Apply() call here: running the scene's stages has to place the children.
    scene.RunUpdate(0.0f);
    scene.RunLateUpdate(0.0f);
    EXPECT_EQ(Corners(), (Placed{"0,0", "100,0"}));
    // The second child now comes first, so the first one created moves to 100 + 5 = 105.
    second.GetNode().SetSiblingIndex(0);
    row.spacing = 5;
    scene.RunLateUpdate(0.0f);
    EXPECT_EQ(Corners()[0], "105,0");
}

}  // namespace
}  // namespace engine
