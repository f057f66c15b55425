#pragma once
// Small helpers that build the screens' node trees in code: a rect placed in its parent, an
// image, a label, a button. Every helper returns what it made so a layout reads top-down.

#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_text_layout.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace linkfall {

/// Text settings for UiFactory::AddLabel.
struct LabelStyle {
    float fontSize = 40.0f;
    engine::Color color = engine::Color::White();
    bool bold = true;
    engine::HorizontalAlignment horizontal = engine::HorizontalAlignment::Center;
    engine::VerticalAlignment vertical = engine::VerticalAlignment::Middle;
    /// Shrinks long texts to fit, down to half the size.
    bool autoSize = false;
};

/// Node-building helpers (static only).
class UiFactory {
public:
    UiFactory() = delete;

    /// A node under `parent` with a rect of `size` whose pivot sits `position` from the point
    /// `anchor` of the parent's rect.
    static engine::Node& Rect(engine::Scene& scene, engine::Node& parent, std::string name,
                              engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size);
    /// A node whose rect covers its parent.
    static engine::Node& Stretch(engine::Scene& scene, engine::Node& parent, std::string name);
    /// The node's rect (added when missing).
    static engine::RectTransform& RectOf(engine::Node& node);

    /// An image of `sprite` tinted `color`; it lets touches through unless `blocksTouches`.
    static engine::Image& AddImage(engine::Node& node, const engine::Sprite& sprite,
                                   engine::Color color = engine::Color::White(),
                                   bool blocksTouches = false);
    /// A child covering `parent` that shows `sprite`.
    static engine::Image& Picture(engine::Scene& scene, engine::Node& parent, std::string name,
                                  const engine::Sprite& sprite, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color = engine::Color::White());
    /// A label on `node` showing `text`.
    static engine::Label& AddLabel(engine::Node& node, std::string_view text,
                                   const LabelStyle& style);
    /// A child label placed like Rect().
    static engine::Label& Text(engine::Scene& scene, engine::Node& parent, std::string name,
                               std::string_view text, const LabelStyle& style,
                               engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size);
    /// A whole-screen node covering `canvas` with `cover`, which takes every touch so nothing
    /// under it can be played, and fades in and out over `fadeSeconds` as it shows and hides.
    static engine::Node& CoveredScreen(engine::Scene& scene, engine::Node& canvas, std::string name,
                                       engine::Color cover, float fadeSeconds);
    /// A button node: its picture takes the touches and is tinted by the button's state.
    static engine::Button& Button(engine::Scene& scene, engine::Node& parent, std::string name,
                                  const engine::Sprite& sprite, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size);
};

}  // namespace linkfall
