#pragma once
// The rectangle of a UI node, placed inside its parent's rectangle.
//
// UI space is in canvas units with y going up (a canvas is 1080 units wide at the
// reference resolution). Anchors are fractions of the parent rect (0,0 bottom left, 1,1 top
// right); when both anchors are equal the size is sizeDelta, when they differ the rect
// stretches between them and sizeDelta is added. The pivot (fractions of the own rect) sits
// at anchoredPosition from the anchor point (the anchors' box at pivot fractions). The
// node's z rotation and x/y scale turn and grow the rect about its pivot; the node's local
// position is not used on UI nodes (anchoredPosition places them). A node under a canvas
// without a RectTransform covers its parent's rect.

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class Node;

/// A rectangle in a UI node's own space: x, y of the bottom-left corner, y up.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= XMax() && p.y <= YMax();
    }
    friend bool operator==(UiRect, UiRect) = default;
};

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (for directions and sizes).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The inverse map; a degenerate map (zero scale) inverts to one that sends all to tx, ty.
    Affine2D Inverse() const;
    /// `this` after `inner`: (outer * inner).Apply(p) == outer.Apply(inner.Apply(p)).
    friend Affine2D operator*(const Affine2D& outer, const Affine2D& inner);

    static Affine2D Translate(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    static Affine2D Rotate(float degrees);
};

/// Where a UI node is for one frame: its own rect and the map from its space to screen
/// pixels (y down, top-left origin).
struct UiFrame {
    UiRect rect;
    Affine2D localToScreen;
    Canvas* canvas = nullptr;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Anchors to the parent's corners with no margin: the rect covers its parent.
    void StretchToParent();
    /// Sets a fixed size with both anchors at `anchor` (a point of the parent).
    void SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size);

    /// The own rect in own units, relative to the pivot.
    UiRect GetRect() const;
    /// Width and height in own units.
    Vector2 GetSize() const;

    /// Where the node is under its canvas now (for the screen's current size); false with
    /// a frame in plain canvas units when no canvas is above it.
    bool GetFrame(UiFrame& out) const;
    /// The rect's corners in screen pixels: top left, top right, bottom right, bottom left.
    void GetScreenCorners(Vector2 (&corners)[4]) const;
    /// The pivot in screen pixels.
    Vector2 GetScreenPosition() const;
    /// A screen point in own units (relative to the pivot, y up).
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    /// Whether the screen point falls inside the (turned) rect.
    bool ContainsScreenPoint(Vector2 screen) const;

    /// The pivot in world space, through the main camera (canvas units when there is none).
    Vector3 GetWorldPosition() const;
    /// Moves the pivot to a world point by changing anchoredPosition.
    void SetWorldPosition(Vector3 world);

    /// The frame of a child node inside a parent frame (the child's RectTransform, if any,
    /// places it; a node without one covers the parent's rect).
    static UiFrame ChildFrame(const UiFrame& parent, const Node& child);
    /// The child's own rect and its pivot's place in the parent's space.
    static void Place(const UiRect& parentRect, const RectTransform& child, UiRect& rect,
                      Vector2& pivotInParent);

private:
    bool ParentFrame(UiFrame& out) const;
};

}  // namespace engine
