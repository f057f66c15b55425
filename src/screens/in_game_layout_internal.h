#pragma once
// The parts of the in-game screen's layout, built by in_game_layout.cpp.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class ScreenInGame;

/// The continue panel: a dimmed cover with the offer's card, hidden.
void BuildContinuePanel(engine::Scene& scene, engine::Node& root, ScreenInGame& screen);
/// The tutorial overlay with its texts, hidden.
void BuildTutorialPanel(engine::Scene& scene, engine::Node& root, ScreenInGame& screen);

}  // namespace linkfall
