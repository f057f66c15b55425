/*
 * Tracks the one finger that presses a widget and tints the target graphic to match. Pointer
 * events update the finger, down and inside fields, and RefreshTint picks the colour from them,
 * with disabled taking precedence over pressed. LateUpdate repeats that choice, because
 * interactability can change without any pointer event.
 */
#include "engine/ui/ui_selectable.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

void Selectable::Awake() {
    Target();
}

Graphic* Selectable::Target() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) {
        graphic = GetNode().GetComponent<Graphic>();
        if (graphic != nullptr) targetGraphic = graphic;
    }
    return graphic;
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    // Forgets the press, so the widget does not come back pressed when it is enabled again.
    m_Down = false;
    m_Inside = false;
    m_Finger = -1;
    if (Graphic* graphic = Target()) graphic->SetTint(colors.normalColor);
}

void Selectable::LateUpdate(float) {
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (m_Down) return;  // a second finger does not take over
    m_Down = true;
    m_Inside = true;
    m_Finger = eventData.fingerId;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    // Only the finger that started the press can end it.
    if (!m_Down || eventData.fingerId != m_Finger) return;
    m_Down = false;
    m_Finger = -1;
    RefreshTint();
}

void Selectable::OnPointerEnter(const PointerEventData& eventData) {
    // Sliding off keeps m_Down set, so the same finger sliding back shows the widget pressed
    // again.
    if (m_Down && eventData.fingerId == m_Finger) m_Inside = true;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData& eventData) {
    if (m_Down && eventData.fingerId == m_Finger) m_Inside = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* graphic = Target();
    if (graphic == nullptr) return;
    if (!IsInteractable()) {
        graphic->SetTint(colors.disabledColor);
    } else if (IsPressed()) {
        graphic->SetTint(colors.pressedColor);
    } else {
        graphic->SetTint(colors.normalColor);
    }
}

}  // namespace engine
