/*
 * Mirrors laid-out rects and button rows left to right by rewriting their horizontal values in
 * place. MirrorRow uses MirrorRect for the row and its direct children, reverses the children's
 * order and then flips the layout group. Nothing records which side is current, so the caller has
 * to keep count of the flips.
 */
#include "screens/hand_layout.h"

#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect_transform.h"

namespace linkfall {
namespace {

engine::ChildAlignment Mirrored(engine::ChildAlignment alignment) {
    using engine::ChildAlignment;
    switch (alignment) {
        case ChildAlignment::UpperLeft:
            return ChildAlignment::UpperRight;
        case ChildAlignment::UpperRight:
            return ChildAlignment::UpperLeft;
        case ChildAlignment::MiddleLeft:
            return ChildAlignment::MiddleRight;
        case ChildAlignment::MiddleRight:
            return ChildAlignment::MiddleLeft;
        case ChildAlignment::LowerLeft:
            return ChildAlignment::LowerRight;
        case ChildAlignment::LowerRight:
            return ChildAlignment::LowerLeft;
        case ChildAlignment::UpperCenter:
        case ChildAlignment::MiddleCenter:
        case ChildAlignment::LowerCenter:
            break;
    }
    return alignment;
}

}  // namespace

void HandLayout::MirrorRect(engine::RectTransform& rect) {
    // Saved because the next line overwrites it: anchors 0.1 to 0.3 become 0.7 to 0.9, still with
    // the smaller one first.
    const float minX = rect.anchorMin.x;
    rect.anchorMin.x = 1.0f - rect.anchorMax.x;
    rect.anchorMax.x = 1.0f - minX;
    rect.pivot.x = 1.0f - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

void HandLayout::MirrorRow(engine::Node& row) {
    if (auto* rect = row.GetComponent<engine::RectTransform>()) MirrorRect(*rect);
    // A copy: reordering changes the list.
    const std::vector<engine::Node*> children = row.Children();
    const int count = static_cast<int>(children.size());
    // Taking the children from last to first and giving them indices 0, 1, 2 turns A B C into C A
    // B, then C B A.
    for (int i = 0; i < count; ++i) {
        engine::Node* child = children[static_cast<std::size_t>(count - 1 - i)];
        child->SetSiblingIndex(i);
        if (auto* rect = child->GetComponent<engine::RectTransform>()) MirrorRect(*rect);
    }
    if (auto* layout = row.GetComponent<engine::LayoutGroup>()) {
        std::swap(layout->padding.left, layout->padding.right);
        layout->childAlignment = Mirrored(layout->childAlignment);
        // Applied last, once order, padding and alignment are all mirrored.
        layout->Apply();
    }
}

}  // namespace linkfall
