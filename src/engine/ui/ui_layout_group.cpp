/*
 * Arranges a node's children by writing their anchors, size and position. LateUpdate calls the
 * group's Apply, which reads the padded area through ContentOf, goes over the children once to
 * measure or count them, finds where the block starts, and goes over them again to place them.
 * Positions run right and down from the parent's top-left corner until PlaceChild turns them into
 * anchored positions with y up. Nothing is placed when the node has no RectTransform of its own.
 */
#include "engine/ui/ui_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/ui_rect_transform.h"

namespace engine {
namespace {

// Calls `visit` for each active child that has a RectTransform, in order.
template <class F>
void ForEachLaidOutChild(const Node& node, F&& visit) {
    for (Node* child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) visit(*rect);
    }
}

struct Content {
    Vector2 parentSize;
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

bool ContentOf(const Node& node, const Padding& padding, Content& out) {
    const RectTransform* own = node.GetComponent<RectTransform>();
    if (own == nullptr) return false;
    // The full size is kept beside the padded one because the children's anchors are shares of the
    // whole parent.
    out.parentSize = own->GetSize();
    out.left = padding.left;
    out.top = padding.top;
    out.width = out.parentSize.x - padding.left - padding.right;
    out.height = out.parentSize.y - padding.top - padding.bottom;
    return true;
}

}  // namespace

void LayoutGroup::LateUpdate(float) {
    Apply();
}

Vector2 LayoutGroup::AlignmentShare() const {
    // Relies on ChildAlignment listing its values in rows of three, left to right and top to
    // bottom: MiddleRight is 5, so 5 % 3 = 2 gives 1 across and 5 / 3 = 1 gives 0.5 down.
    int index = static_cast<int>(childAlignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

Vector2 LayoutGroup::CurrentSize(const RectTransform& child, Vector2 parentSize) {
    // Anchors that span a 400 wide parent with a sizeDelta of -20 give 380. Once PlaceChild has
    // run, the anchors coincide and sizeDelta is the size itself, so later passes measure the same
    // value and sizes do not drift from frame to frame.
    return {(child.anchorMax.x - child.anchorMin.x) * parentSize.x + child.sizeDelta.x,
            (child.anchorMax.y - child.anchorMin.y) * parentSize.y + child.sizeDelta.y};
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size) {
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // The position is that of the pivot, not the corner. A 100x40 child with its pivot in the
    // middle, put at (10, 20), gets (60, -40).
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                              -(topLeft.y + (1.0f - child.pivot.y) * size.y)};
}

void HorizontalLayoutGroup::Apply() {
    Content content;
    if (!ContentOf(GetNode(), padding, content)) return;
    float total = 0.0f;
    int count = 0;
    ForEachLaidOutChild(GetNode(), [&](RectTransform& child) {
        total += CurrentSize(child, content.parentSize).x;
        ++count;
    });
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    const Vector2 share = AlignmentShare();
    // The free room may be negative: with no padding, a row of 300 in a width of 200 with share
    // 0.5 starts at -50 and overhangs both sides equally.
    float x = content.left + (content.width - total) * share.x;
    ForEachLaidOutChild(GetNode(), [&](RectTransform& child) {
        Vector2 size = CurrentSize(child, content.parentSize);
        // Across the row each child is aligned by its own height, so children of different heights
        // share a top, middle or bottom line.
        float y = content.top + (content.height - size.y) * share.y;
        PlaceChild(child, {x, y}, size);
        x += size.x + spacing;
    });
}

void VerticalLayoutGroup::Apply() {
    Content content;
    if (!ContentOf(GetNode(), padding, content)) return;
    float total = 0.0f;
    int count = 0;
    ForEachLaidOutChild(GetNode(), [&](RectTransform& child) {
        total += CurrentSize(child, content.parentSize).y;
        ++count;
    });
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    const Vector2 share = AlignmentShare();
    // y grows downwards here, so share 0 starts the column at the top and 1 ends it at the bottom.
    float y = content.top + (content.height - total) * share.y;
    ForEachLaidOutChild(GetNode(), [&](RectTransform& child) {
        Vector2 size = CurrentSize(child, content.parentSize);
        float x = content.left + (content.width - size.x) * share.x;
        PlaceChild(child, {x, y}, size);
        y += size.y + spacing;
    });
}

void GridLayoutGroup::Apply() {
    Content content;
    if (!ContentOf(GetNode(), padding, content)) return;
    int count = 0;
    ForEachLaidOutChild(GetNode(), [&](RectTransform&) { ++count; });
    if (count == 0) return;
    int perRow = columns;
    if (perRow <= 0) {
        float step = cellSize.x + spacing.x;
        // The last cell needs no gap after it, so one spacing is added to the width: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. A step of zero or less puts all
        // children in one row.
        perRow =
            step > 0.0f ? static_cast<int>(std::floor((content.width + spacing.x) / step)) : count;
        // At least one, also because perRow divides below.
        perRow = std::max(1, perRow);
    }
    // With fewer children than a row can hold, the block is only as wide as the cells in use, so
    // it is centred or right-aligned by what is there.
    const int used = std::min(count, perRow);
    // Rounds up: 7 children at 3 per row make 9 / 3 = 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const float blockWidth =
        static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x;
    const float blockHeight =
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    const Vector2 share = AlignmentShare();
    const float startX = content.left + (content.width - blockWidth) * share.x;
    const float startY = content.top + (content.height - blockHeight) * share.y;
    int index = 0;
    ForEachLaidOutChild(GetNode(), [&](RectTransform& child) {
        float x = startX + static_cast<float>(index % perRow) * (cellSize.x + spacing.x);
        float y = startY + static_cast<float>(index / perRow) * (cellSize.y + spacing.y);
        PlaceChild(child, {x, y}, cellSize);
        // Counts only the children visited, so an inactive one leaves no empty cell.
        ++index;
    });
}

}  // namespace engine
