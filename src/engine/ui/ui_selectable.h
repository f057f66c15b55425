#pragma once
// Base of the widgets a finger presses (button, toggle, slider): whether it reacts, and the
// tint of its target graphic for the normal, pressed and disabled states.

#include "engine/base/color.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/component.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

/// Tints multiplied into the target graphic per state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    /// Own switch; see IsInteractable for everything else that can turn a widget off.
    bool interactable = true;
    /// Graphic tinted by state; when empty, the first graphic on the node is taken (looked
    /// up again while none is found, so the graphic may be added after the widget).
    ComponentRef<Graphic> targetGraphic;
    ColorBlock colors;

    /// Own switch on, active and enabled, and every canvas group above lets it react.
    bool IsInteractable() const;
    /// A finger went down on it and is still over it.
    bool IsPressed() const { return m_Down && m_Inside; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Keeps the tint in step with `interactable` and the canvas groups.
    void LateUpdate(float deltaTime) override;

protected:
    /// Sets the target's tint for the current state.
    void RefreshTint();
    /// The target graphic, looked up on the node when none is set.
    Graphic* Target();

private:
    int m_Finger = -1;
    bool m_Down = false;
    bool m_Inside = false;
};

}  // namespace engine
