#pragma once
// A short floating text that fades away: each frame its label loses a hundredth of its
// alpha, so it is gone a hundred frames after it shows, whatever the frame rate.

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
}

namespace linkfall {

/// Fades the label on its node, frame by frame.
class FadeText : public engine::Component {
public:
    /// Alpha lost every frame.
    static constexpr float kStep = 0.01f;

    /// The label on the same node (taken at start when not set).
    engine::Label* textRef = nullptr;
    /// What is left of the label's alpha.
    float alpha = 1.0f;
    /// The colour it fades in; white unless the text has a colour of its own.
    engine::Color tint = engine::Color::White();

    void Start() override;
    void Update(float deltaTime) override;
    /// Shows the label at full alpha again, for a text that is shown once more.
    void Restart();
};

}  // namespace linkfall
