#include "screens/fade_text.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_label.h"

namespace linkfall {

void FadeText::Start() {
    if (textRef == nullptr) textRef = GetNode().GetComponent<engine::Label>();
}

void FadeText::Update(float) {
    if (textRef == nullptr || alpha <= 0.0f) return;
    alpha -= kStep;
    // Counted in whole frames: float steps would otherwise leave a trace for one more.
    if (alpha < kStep * 0.5f) alpha = 0.0f;
    textRef->color = {tint.r, tint.g, tint.b, alpha};
}

void FadeText::Restart() {
    if (textRef == nullptr) textRef = GetNode().GetComponent<engine::Label>();
    alpha = 1.0f;
    if (textRef != nullptr) textRef->color = {tint.r, tint.g, tint.b, alpha};
}

}  // namespace linkfall
