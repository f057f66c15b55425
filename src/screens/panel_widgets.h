#pragma once
// Widgets the end screens and the popups share, painted in the same style: the pill button
// with an optional icon, the white card that holds a screen's content and the violet title
// ribbon over it.

#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "screens/screen_art.h"

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

/// Orange of the coin figures on light cards.
inline constexpr engine::Color kRewardInk = engine::Color::FromRgb(0xFF7F1E);

/// A raised pill button of `style` at `position` from the point `anchor` of `parent`, its
/// label centred and, with `icon`, the icon at its left end.
engine::Button& PillButton(engine::Scene& scene, engine::Node& parent, std::string name,
                           PanelStyle style, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size, std::string_view text, std::string_view icon = {});
/// The white card ("board") at `position` from `parent`'s centre; it takes the touches on it.
engine::Node& PanelCard(engine::Scene& scene, engine::Node& parent, engine::Vector2 position,
                        engine::Vector2 size);
/// The violet title ribbon called `name` at `position` from `parent`'s centre.
engine::Node& TitleRibbon(engine::Scene& scene, engine::Node& parent, std::string name,
                          std::string_view text, engine::Vector2 position);

}  // namespace linkfall
