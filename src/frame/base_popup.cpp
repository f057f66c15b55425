#include "frame/base_popup.h"

#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "frame/group_popup.h"
#include "frame/screen_ui.h"

namespace linkfall {
namespace {

// A screen added to the canvas after the popup group would cover its popups; overlays that
// are not screens (the flying coins) stay in front of the popups.
void KeepGroupOverScreens(engine::Node& group) {
    engine::Node* canvas = group.Parent();
    if (canvas == nullptr) return;
    const std::vector<engine::Node*>& siblings = canvas->Children();
    int target = group.SiblingIndex();
    for (int i = target + 1; i < static_cast<int>(siblings.size()); ++i) {
        if (siblings[i]->GetComponent<ScreenUI>() != nullptr) target = i;
    }
    if (target != group.SiblingIndex()) group.SetSiblingIndex(target);
}

}  // namespace

BasePopup::~BasePopup() {
    m_BlurImageTween.Kill();
}

void BasePopup::InitPopup() {
    // A popup woken before its close button was set wires it on the next call.
    if (m_Wired || buttonClose == nullptr) return;
    m_Wired = true;
    buttonClose->onClick.AddListener([this] { Hide(); });
}

void BasePopup::Show() {
    if (IsShown()) return;
    InitPopup();
    engine::Node& node = GetNode();
    node.SetActive(true);
    if (engine::Node* parent = node.Parent()) {
        node.SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
        if (parent->GetComponent<GroupPopup>() != nullptr) KeepGroupOverScreens(*parent);
    }
    onPopupShow.Invoke();
    isHaveShowFirstTime = true;
    FadeBlur();
}

void BasePopup::Hide() {
    if (!IsShown()) return;
    m_BlurImageTween.Kill();
    GetNode().SetActive(false);
    onPopupHide.Invoke();
}

void BasePopup::FadeBlur() {
    engine::Node* blur = GetNode().FindChild(kBlurName);
    engine::Image* image = blur != nullptr ? blur->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) return;
    m_BlurImageTween.Kill();
    image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    m_BlurImageTween = engine::TweenFade(*image, kBlurAlpha, kBlurTime);
}

}  // namespace linkfall
