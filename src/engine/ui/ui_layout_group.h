#pragma once
// Layout groups place the active children (those with a RectTransform) of their node in a
// row, a column or a grid, inside the node's rect less the padding. Children are anchored to
// the parent's top-left corner and keep their size (grid cells get the cell size). The
// block of children is aligned inside the padded rect by childAlignment. Placement runs in
// LateUpdate, after tweens, so it holds by the time the frame is drawn; Apply runs it now.

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

/// Where the block of children sits inside the padded rect.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    /// Places the children now.
    virtual void Apply() = 0;
    void LateUpdate(float deltaTime) override;

protected:
    /// Horizontal (0, 0.5, 1) and vertical (0 top, 0.5, 1 bottom) share of the free room.
    Vector2 AlignmentShare() const;
    /// Puts a child's top-left corner at `topLeft` (x right, y down from the padded
    /// corner's origin, the parent's top-left) with the given size.
    static void PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size);
    /// The size a child has now inside a parent of `parentSize`.
    static Vector2 CurrentSize(const RectTransform& child, Vector2 parentSize);
};

/// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    void Apply() override;
};

/// Children one under another, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    void Apply() override;
};

/// Children in rows of equal cells, left to right, then top to bottom.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    /// Cells per row; 0 fits as many as the padded width allows (at least one).
    int columns = 0;
    void Apply() override;
};

}  // namespace engine
