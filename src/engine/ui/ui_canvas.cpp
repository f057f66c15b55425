/*
 * Draws UI trees and finds the graphic under a screen point. Both walks start from the same root
 * frame and derive each child's frame from its parent's, so what is hit matches what is drawn.
 * They run in opposite orders: drawing goes from a node's graphics to its children, hit-testing
 * from the last child back to the node. Canvases enter a shared list when enabled and leave it
 * when disabled, and the search across canvases sorts a copy of that list.
 */
#include "engine/ui/ui_canvas.h"

#include <algorithm>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/ui_tree_order.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_graphic.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases = [] {
        std::vector<Canvas*> v;
        v.reserve(16);
        return v;
    }();
    return canvases;
}

// Kept between calls so that a hit test need not allocate. RaycastAll owns its contents while it
// runs, so it must not be entered again from within.
std::vector<Canvas*>& SortScratch() {
    static std::vector<Canvas*> scratch = [] {
        std::vector<Canvas*> v;
        v.reserve(16);
        return v;
    }();
    return scratch;
}

void DrawSubtree(const Node& node, const UiFrame& frame, float alpha, DrawList& list, int layer) {
    const auto& components = node.Components();
    if (const CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Group alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25. A group that ignores
        // its parents starts again from its own alpha.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (graphic != nullptr && graphic->Enabled() && !graphic->IsDestroying()) {
            graphic->Render(list, {layer, 0, frame, alpha});
        }
    }
    for (const Node* child : node.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        DrawSubtree(*child, RectTransform::ChildFrame(frame, *child), alpha, list, layer);
    }
}

// Reverse draw order: later children and their subtrees lie over the node's own graphics.
Graphic* RaycastSubtree(const Node& node, const UiFrame& frame, bool blocks, Vector2 screen) {
    if (const CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // A group that does not block is still searched below, since a descendant group that
        // ignores its parents can switch blocking back on.
        blocks =
            group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    const auto& children = node.Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        const Node* child = children[i];
        if (!child->ActiveInHierarchy()) continue;
        UiFrame childFrame = RectTransform::ChildFrame(frame, *child);
        // Children are tried before this node's rect is tested, so a child lying outside its
        // parent can still be hit.
        if (Graphic* hit = RaycastSubtree(*child, childFrame, blocks, screen)) return hit;
    }
    if (!blocks) return nullptr;
    const auto& components = node.Components();
    bool haveLocal = false;
    Vector2 local;
    for (std::size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (graphic == nullptr || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) {
            continue;
        }
        // The inverse is computed at most once per node, and only if the node has a graphic that
        // can be hit.
        if (!haveLocal) {
            local = frame.localToScreen.Inverse().Apply(screen);
            haveLocal = true;
        }
        if (frame.rect.Contains(local)) return graphic;
    }
    return nullptr;
}

}  // namespace

// Takes the smaller of the two ratios, so the whole reference fits. For a 1080x1920 reference, a
// 1536x2048 screen is wider (0.75 against 0.5625), giving 2048 / 1920 = 1.067 and a canvas of
// 1440x1920. The lower bounds of 1 prevent a division by zero.
float Canvas::ScaleFactor(Vector2 screenSize) const {
    float refW = std::max(referenceResolution.x, 1.0f);
    float refH = std::max(referenceResolution.y, 1.0f);
    float w = std::max(screenSize.x, 1.0f);
    float h = std::max(screenSize.y, 1.0f);
    return w / h > refW / refH ? h / refH : w / refW;
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(Screen::Size());
}

Vector2 Canvas::Size(Vector2 screenSize) const {
    float s = ScaleFactor(screenSize);
    return {screenSize.x / s, screenSize.y / s};
}

Vector2 Canvas::Size() const {
    return Size(Screen::Size());
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    Vector2 screen = Screen::Size();
    float s = ScaleFactor(screen);
    // Screen y runs downwards, so y is flipped: on a 2160x3840 screen with scale 2, canvas point
    // (100, 100) is pixel (200, 3640).
    return {canvasPoint.x * s, screen.y - canvasPoint.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
    Vector2 screen = Screen::Size();
    float s = ScaleFactor(screen);
    return {screenPoint.x / s, (screen.y - screenPoint.y) / s};
}

UiFrame Canvas::RootFrame(Vector2 screenSize) {
    float s = ScaleFactor(screenSize);
    UiFrame frame;
    frame.rect = {0.0f, 0.0f, screenSize.x / s, screenSize.y / s};
    // The same mapping as CanvasToScreen in matrix form; the two must change together.
    frame.localToScreen = {s, 0.0f, 0.0f, -s, 0.0f, screenSize.y};
    frame.canvas = this;
    return frame;
}

bool Canvas::IsNested() const {
    for (const Node* up = GetNode().Parent(); up != nullptr; up = up->Parent()) {
        if (up->GetComponent<Canvas>() != nullptr) return true;
    }
    return false;
}

int Canvas::DrawLayer() const {
    return SortingLayer::UI + sortingOrder;
}

void Canvas::Draw(DrawList& list, const RenderContext& context) {
    // The outermost canvas reaches this subtree in its own walk, so drawing here as well would
    // draw it twice.
    if (IsNested()) return;
    DrawSubtree(GetNode(), RootFrame(context.screenSize), 1.0f, list, DrawLayer());
}

Graphic* Canvas::Raycast(Vector2 screenPoint, Vector2 screenSize) {
    return RaycastSubtree(GetNode(), RootFrame(screenSize), true, screenPoint);
}

Graphic* Canvas::RaycastAll(Vector2 screenPoint, Vector2 screenSize) {
    std::vector<Canvas*>& order = SortScratch();
    order.clear();
    for (Canvas* canvas : Registry()) {
        if (canvas->IsActiveAndEnabled() && !canvas->IsNested()) order.push_back(canvas);
    }
    // Highest sortingOrder first; on a tie the canvas later in the tree is asked first.
    std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return TreeOrder::IsAfter(a->GetNode(), b->GetNode());
    });
    for (Canvas* canvas : order) {
        if (Graphic* hit = canvas->Raycast(screenPoint, screenSize)) return hit;
    }
    return nullptr;
}

// A view of the live list: enabling or disabling a canvas changes it, so don't keep the span
// across such a change.
std::span<Canvas* const> Canvas::All() {
    return Registry();
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace engine
