#pragma once
// The consent screen: a canvas of its own over every other, with the privacy panel (title, a
// short text, the privacy-policy and accept buttons) and the loading mark shown while the
// game asks whether consent applies. The consent step decides what shows; this file builds it.

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

/// What the consent step works with.
struct ConsentScreen {
    engine::Node* canvasConsent = nullptr;  ///< the screen's root, a canvas of its own
    engine::Node* loadingObj = nullptr;
    engine::Node* panelConsent = nullptr;
    engine::Button* btnConsentURL = nullptr;
    engine::Button* btnAccept = nullptr;
};

/// The root's name, as the state dump lists it while the screen is up.
inline constexpr const char* kScreenConsentName = "ScreenConsent";

/// Builds the screen as a top-level node, hidden.
ConsentScreen BuildScreenConsent(engine::Scene& scene);

}  // namespace linkfall
