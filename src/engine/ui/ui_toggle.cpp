/*
 * State changes pass through SetIsOnWithoutNotify, which stores the flag before updating the
 * graphic; SetIsOn ignores an unchanged value and calls the listeners last, when both are up to
 * date.
 */
#include "engine/ui/ui_toggle.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::Start() {
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_IsOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* shown = graphic.Get()) shown->SetEnabled(m_IsOn);
}

}  // namespace engine
