#pragma once
// Base of every popup: shown over the screens, in front of its sibling popups, with its
// "Blur" backdrop fading in; hidden at once. Showing a shown popup or hiding a hidden one
// does nothing, so a fast second tap on the button that opens it cannot open it twice.

#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"
#include "frame/base_behaviour.h"

namespace engine {
class Button;
}

namespace linkfall {

class BasePopup : public _BaseBehaviour {
public:
    /// Name of the child whose image dims what lies under the popup.
    static constexpr std::string_view kBlurName = "Blur";
    /// Alpha the backdrop fades to, and how long it takes.
    static constexpr float kBlurAlpha = 0.9f;
    static constexpr float kBlurTime = 0.3f;

    /// Optional; pressing it hides the popup (through the virtual Hide).
    engine::Button* buttonClose = nullptr;
    /// Run on every show and every hide.
    engine::UIEvent<> onPopupShow;
    engine::UIEvent<> onPopupHide;
    /// Set by the first show.
    bool isHaveShowFirstTime = false;

    ~BasePopup() override;

    /// Wires buttonClose (once; also done when the popup first wakes).
    void InitPopup();
    void Awake() override { InitPopup(); }

    /// Shows the popup in front of the others and fades its backdrop in; nothing when shown.
    virtual void Show();
    /// Hides the popup; nothing when hidden.
    virtual void Hide();
    /// The popup is up (its own flag: the popup group may be hidden with the screens).
    bool IsShown() const { return GetNode().ActiveSelf(); }

protected:
    engine::TweenHandle m_BlurImageTween;

private:
    void FadeBlur();
    bool m_Wired = false;
};

}  // namespace linkfall
