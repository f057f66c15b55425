#pragma once
// The parts of the in-game screen's layout, built by in_game_layout.cpp.

#include "engine/base/color.h"
#include "engine/base/vector.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

/// Anchors and the ink colour shared by the parts of the layout.
namespace InGameLayout {
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
/// Numbers and titles on light panels.
inline constexpr engine::Color kInk = engine::Color::FromRgb(0x2A1B70);
}  // namespace InGameLayout

class ScreenInGame;

/// The continue panel: a dimmed cover with the offer's card, hidden.
void BuildContinuePanel(engine::Scene& scene, engine::Node& root, ScreenInGame& screen);
/// The tutorial overlay with its texts, hidden.
void BuildTutorialPanel(engine::Scene& scene, engine::Node& root, ScreenInGame& screen);

}  // namespace linkfall
