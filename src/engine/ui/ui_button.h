#pragma once
// A button: runs its click listeners when a finger is lifted over it after going down on it,
// as long as it is interactable.

#include "engine/input/pointer_events.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Runs on every click while the button is interactable.
    UIEvent<> onClick;

    /// Clicks as a finger would (scripts and tests); false, doing nothing, when the button
    /// is not interactable.
    bool Click();

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
