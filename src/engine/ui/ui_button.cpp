/*
 * Turns pointer clicks into listener calls, but only while the button is interactable.
 */
#include "engine/ui/ui_button.h"

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

}  // namespace engine
