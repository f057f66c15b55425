/*
 * Plays a screen's show and hide through EffectUI on its node, while SetActive switches the node
 * directly.
 */
#include "frame/screen_ui.h"

#include "frame/effect_ui.h"

namespace linkfall {

void ScreenUI::Show() {
    EffectUI::DoShowHide(GetNode(), true);
}

void ScreenUI::Hide() {
    EffectUI::DoShowHide(GetNode(), false);
}

void ScreenUI::SetActive(bool isActive) {
    GetNode().SetActive(isActive);
}

}  // namespace linkfall
