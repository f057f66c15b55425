#pragma once
// A two-state switch: a click flips it, its graphic (the check mark or knob) shows only
// while it is on, and listeners hear every change.

#include "engine/input/pointer_events.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown (enabled) while on, hidden while off.
    ComponentRef<Graphic> graphic;
    /// Called with the new state whenever it changes.
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    /// Changes the state and tells the listeners (only when it really changes).
    void SetIsOn(bool on);
    /// Changes the state without telling anyone (for loading a saved state).
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& eventData) override;
    void Awake() override;
    /// Shows the state again, for a graphic assigned after the toggle was created.
    void Start() override;

private:
    void ShowGraphic();

    bool m_IsOn = true;
};

}  // namespace engine
