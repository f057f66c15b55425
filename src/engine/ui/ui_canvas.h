#pragma once
// The root of a UI tree. A canvas covers the whole screen and lays its subtree out in canvas
// units, scaled so that the whole reference resolution always fits: when the screen is
// wider than the reference aspect the height matches (a 4:3 tablet gets a wider canvas),
// otherwise the width matches (a tall phone gets a taller canvas). Portrait 1080x1920 is the
// reference.
//
// The canvas draws its subtree in hierarchy order (parents under their children, earlier
// siblings under later ones) at sorting layer UI + sortingOrder. A canvas below another
// canvas is drawn and hit-tested as a part of the outer one.

#include <span>

#include "engine/base/vector.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect_transform.h"

namespace engine {

class Graphic;

class Canvas : public Component, public IDrawable {
public:
    /// The layout size the UI is authored for.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// Higher draws above and is hit first.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit for a screen of that size.
    float ScaleFactor(Vector2 screenSize) const;
    /// The same for the current screen.
    float ScaleFactor() const;
    /// The canvas size in canvas units for a screen of that size.
    Vector2 Size(Vector2 screenSize) const;
    /// The same for the current screen.
    Vector2 Size() const;
    /// Canvas units (y up, bottom-left origin) to screen pixels and back.
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    /// Screen pixels to canvas units, for the current screen.
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    /// The frame of the canvas node itself: its full rect mapped onto the screen.
    UiFrame RootFrame(Vector2 screenSize);

    /// Whether another canvas sits above this one (it then draws with that one).
    bool IsNested() const;
    /// The sorting layer this canvas draws at.
    int DrawLayer() const;

    void Draw(DrawList& list, const RenderContext& context) override;
    /// The topmost raycast-target graphic of this canvas under a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint, Vector2 screenSize);

    /// The topmost raycast-target graphic of all enabled canvases, topmost canvas first.
    static Graphic* RaycastAll(Vector2 screenPoint, Vector2 screenSize);
    /// Enabled canvases in the order they were enabled.
    static std::span<Canvas* const> All();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
