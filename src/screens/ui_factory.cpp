/*
 * Makes the nodes that the screen layouts are composed of. Rect and Stretch create a node with its
 * rect, AddImage and AddLabel put something visible on an existing node, and Picture, Text, Button
 * and CoveredScreen combine the two steps. Touches pass through an image unless it is asked to
 * block them, which here only Button and CoveredScreen do.
 */
#include "screens/ui_factory.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "frame/effect_ui.h"

namespace linkfall {

engine::Node& UiFactory::Rect(engine::Scene& scene, engine::Node& parent, std::string name,
                              engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size) {
    engine::Node& node = scene.CreateNode(std::move(name), &parent);
    node.AddComponent<engine::RectTransform>().SetAnchoredRect(anchor, position, size);
    return node;
}

// The root gets an image with an empty sprite, so `cover` alone decides its look, and that image
// blocks touches.
engine::Node& UiFactory::CoveredScreen(engine::Scene& scene, engine::Node& canvas, std::string name,
                                       engine::Color cover, float fadeSeconds) {
    engine::Node& root = Stretch(scene, canvas, std::move(name));
    AddImage(root, {}, cover, true);
    // Showing and hiding are separate EffectUI components on the same node, with the same fade,
    // easing and time. A change meant for one direction only has to be made by its `action`.
    for (auto action : {EffectUI::ActionType::SHOW, EffectUI::ActionType::HIDE}) {
        auto& effect = root.AddComponent<EffectUI>();
        effect.action = action;
        effect.effect = EffectUI::EffectType::GROUP_CANVAS_FADE;
        effect.ease = engine::Ease::OutQuad;
        effect.time = fadeSeconds;
    }
    return root;
}

engine::Node& UiFactory::Stretch(engine::Scene& scene, engine::Node& parent, std::string name) {
    engine::Node& node = scene.CreateNode(std::move(name), &parent);
    node.AddComponent<engine::RectTransform>().StretchToParent();
    return node;
}

// A rect added here has its default placement, so the caller still has to position it.
engine::RectTransform& UiFactory::RectOf(engine::Node& node) {
    if (auto* rect = node.GetComponent<engine::RectTransform>()) return *rect;
    return node.AddComponent<engine::RectTransform>();
}

// Adds a new image without looking for an existing one, so call it once for a node.
engine::Image& UiFactory::AddImage(engine::Node& node, const engine::Sprite& sprite,
                                   engine::Color color, bool blocksTouches) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = blocksTouches;
    return image;
}

// The picture lets touches through, so an icon laid over a button does not take the press from the
// button's face.
engine::Image& UiFactory::Picture(engine::Scene& scene, engine::Node& parent, std::string name,
                                  const engine::Sprite& sprite, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color) {
    engine::Node& node = Rect(scene, parent, std::move(name), anchor, position, size);
    return AddImage(node, sprite, color);
}

engine::Label& UiFactory::AddLabel(engine::Node& node, std::string_view text,
                                   const LabelStyle& style) {
    auto& label = node.AddComponent<engine::Label>();
    label.SetText(text);
    label.fontSize = style.fontSize;
    label.color = style.color;
    label.bold = style.bold;
    // Text is not wrapped, so one that is too long for its rect needs autoSize to fit.
    label.wordWrap = false;
    label.horizontalAlignment = style.horizontal;
    label.verticalAlignment = style.vertical;
    // The style's size becomes the upper limit: 68 may shrink to 34 but does not grow. Without
    // autoSize the label keeps its own default limits.
    if (style.autoSize) {
        label.enableAutoSizing = true;
        label.fontSizeMax = style.fontSize;
        label.fontSizeMin = style.fontSize * 0.5f;
    }
    return label;
}

engine::Label& UiFactory::Text(engine::Scene& scene, engine::Node& parent, std::string name,
                               std::string_view text, const LabelStyle& style,
                               engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size) {
    engine::Node& node = Rect(scene, parent, std::move(name), anchor, position, size);
    return AddLabel(node, text, style);
}

engine::Button& UiFactory::Button(engine::Scene& scene, engine::Node& parent, std::string name,
                                  const engine::Sprite& sprite, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size) {
    engine::Node& node = Rect(scene, parent, std::move(name), anchor, position, size);
    // The face has to block touches to receive presses at all, and it starts white so that the
    // sprite's own colours show. As targetGraphic it is also what the button tints.
    engine::Image& face = AddImage(node, sprite, engine::Color::White(), true);
    auto& button = node.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    return button;
}

}  // namespace linkfall
