/*
 * Works out a UI node's rectangle and its map to screen pixels from anchors, pivot, rotation and
 * scale. No frame is stored here: a query walks up the parent chain and places each level again
 * through ChildFrame and Place, so a changed tree shows up at the next call. Point queries then
 * send a point through the frame's map, or through its inverse when the input is a screen point.
 * SetWorldPosition runs the other way and turns a world point into a new anchoredPosition within
 * the parent's frame.
 */
#include "engine/ui/ui_rect_transform.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_canvas.h"

namespace engine {
namespace {

// Also serves as the "no canvas" mark in FrameOfNode, because valid chain indexes stop at 63.
constexpr std::size_t kMaxDepth = 64;

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// The frame of any node: walks up to the outermost canvas, then places each level on the
// way back down. Without a canvas the top of the chain covers the reference resolution in
// plain canvas units.
bool FrameOfNode(const Node& node, UiFrame& out) {
    std::array<const Node*, kMaxDepth> chain{};
    std::size_t depth = 0;
    std::size_t canvasAt = kMaxDepth;  // index in `chain` of the outermost canvas
    for (const Node* up = &node; up != nullptr && depth < kMaxDepth; up = up->Parent()) {
        chain[depth] = up;
        // Overwriting on each hit leaves the outermost canvas, so canvases nested below it are
        // placed like ordinary rects.
        if (up->GetComponent<Canvas>() != nullptr) canvasAt = depth;
        ++depth;
    }

    std::size_t top;
    if (canvasAt != kMaxDepth) {
        Canvas* canvas = chain[canvasAt]->GetComponent<Canvas>();
        out = canvas->RootFrame(Screen::Size());
        top = canvasAt;
    } else {
        out = UiFrame{};
        out.rect = {0.0f, 0.0f, 1080.0f, 1920.0f};
        top = depth;  // the top node itself is placed inside that rect
    }
    // Runs from the level below `top` down to the node itself at index 0. With label, panel,
    // canvas in the chain, `top` is 2, so the panel is placed and then the label; the canvas is
    // skipped because RootFrame already gave its frame.
    for (std::size_t i = top; i-- > 0;) out = RectTransform::ChildFrame(out, *chain[i]);
    return canvasAt != kMaxDepth;
}

}  // namespace

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return {0.0f, 0.0f, 0.0f, 0.0f, tx, ty};
    float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
    // The old shift has to pass through the inverted linear part. With scale 2 and tx 10, r.a is
    // 0.5 and r.tx is -5, so 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D operator*(const Affine2D& o, const Affine2D& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

Affine2D Affine2D::Rotate(float degrees) {
    // Gives unrotated nodes the exact identity, with no rounding from the trigonometry.
    if (degrees == 0.0f) return {};
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0.0f, 0.0f};
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

// Example: in a parent rect (-500, -250, 1000, 500), a child with both anchors and pivot at (1,
// 0), position (-20, 10) and size 200 by 80 gets its pivot at (480, -240) and the rect (-200, 0,
// 200, 80).
void RectTransform::Place(const UiRect& parentRect, const RectTransform& child, UiRect& rect,
                          Vector2& pivotInParent) {
    Vector2 parentMin{parentRect.x, parentRect.y};
    Vector2 parentSize{parentRect.width, parentRect.height};
    Vector2 boxMin =
        parentMin + Vector2{child.anchorMin.x * parentSize.x, child.anchorMin.y * parentSize.y};
    Vector2 boxMax =
        parentMin + Vector2{child.anchorMax.x * parentSize.x, child.anchorMax.y * parentSize.y};
    // For stretched anchors sizeDelta is a margin: anchors 0 to 1 in a parent 1000 wide with a
    // delta of -40 give 960.
    Vector2 size = boxMax - boxMin + child.sizeDelta;
    pivotInParent = Lerp2(boxMin, boxMax, child.pivot) + child.anchoredPosition;
    rect = {-child.pivot.x * size.x, -child.pivot.y * size.y, size.x, size.y};
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const Node& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // The whole parent frame is passed on, so the rotation and scale of a node without a
    // RectTransform have no effect either.
    if (rt == nullptr) return parent;
    UiFrame frame;
    frame.canvas = parent.canvas;
    Vector2 pivotInParent;
    Place(parent.rect, *rt, frame.rect, pivotInParent);
    // Read from right to left: scale, turn, then shift. The own rect has its pivot at the origin,
    // so both act about the pivot; shifting first would scale and turn the offset as well.
    Affine2D local = Affine2D::Translate(pivotInParent) * Affine2D::Rotate(child.localRotation.z) *
                     Affine2D::Scale({child.localScale.x, child.localScale.y});
    frame.localToScreen = parent.localToScreen * local;
    return frame;
}

bool RectTransform::GetFrame(UiFrame& out) const {
    return FrameOfNode(GetNode(), out);
}

bool RectTransform::ParentFrame(UiFrame& out) const {
    const Node* parent = GetNode().Parent();
    if (GetNode().GetComponent<Canvas>() != nullptr || parent == nullptr) {
        // The pivot of a top-level rect lives in plain canvas units.
        out = UiFrame{};
        out.rect = {0.0f, 0.0f, 1080.0f, 1920.0f};
        return false;
    }
    return FrameOfNode(*parent, out);
}

UiRect RectTransform::GetRect() const {
    UiFrame frame;
    GetFrame(frame);
    return frame.rect;
}

Vector2 RectTransform::GetSize() const {
    UiRect rect = GetRect();
    return {rect.width, rect.height};
}

void RectTransform::GetScreenCorners(Vector2 (&corners)[4]) const {
    UiFrame frame;
    GetFrame(frame);
    const UiRect& r = frame.rect;
    // Own units have y going up, so YMax is the top edge.
    corners[0] = frame.localToScreen.Apply({r.x, r.YMax()});
    corners[1] = frame.localToScreen.Apply({r.XMax(), r.YMax()});
    corners[2] = frame.localToScreen.Apply({r.XMax(), r.y});
    corners[3] = frame.localToScreen.Apply({r.x, r.y});
}

Vector2 RectTransform::GetScreenPosition() const {
    UiFrame frame;
    GetFrame(frame);
    return frame.localToScreen.Apply({0.0f, 0.0f});
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
    UiFrame frame;
    GetFrame(frame);
    return frame.localToScreen.Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    UiFrame frame;
    GetFrame(frame);
    // Taking the point into the node's own axes lets a turned rect be tested with plain
    // comparisons; points on the edge count as inside.
    return frame.rect.Contains(frame.localToScreen.Inverse().Apply(screen));
}

Vector3 RectTransform::GetWorldPosition() const {
    UiFrame frame;
    bool onCanvas = GetFrame(frame);
    Vector2 screen = frame.localToScreen.Apply({0.0f, 0.0f});
    const Camera* camera = Camera::Main();
    if (!onCanvas || camera == nullptr) {
        // frame.canvas is read only when a canvas was found; otherwise the frame's map already
        // ends in canvas units.
        Vector2 canvasPoint = onCanvas ? frame.canvas->ScreenToCanvas(screen) : screen;
        return {canvasPoint.x, canvasPoint.y, 0.0f};
    }
    return camera->ScreenToWorldPoint(screen, Screen::Size());
}

void RectTransform::SetWorldPosition(Vector3 world) {
    UiFrame parent;
    bool onCanvas = ParentFrame(parent);
    Vector2 screen{world.x, world.y};
    if (onCanvas) {
        const Camera* camera = Camera::Main();
        screen = camera != nullptr ? camera->WorldToScreenPoint(world, Screen::Size())
                                   : parent.canvas->CanvasToScreen({world.x, world.y});
    }
    Vector2 pivotInParent = parent.localToScreen.Inverse().Apply(screen);
    // Keep everything but the offset from the anchor point.
    UiRect rect;
    Vector2 currentPivot;
    Place(parent.rect, *this, rect, currentPivot);
    // Place adds anchoredPosition as a plain offset, so adding the difference moves the pivot by
    // just that much whatever the anchors are. From 480 to a target of 500, an x of -20 becomes 0.
    anchoredPosition = anchoredPosition + (pivotInParent - currentPivot);
}

}  // namespace engine
