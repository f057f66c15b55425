#pragma once
// Builds the in-game screen's node tree in code, the nodes named as the screen's fields
// ("btnSetting", "numberMoves", "popupcontinue"…) so scripts can find and tap them, and
// wires every reference of the screen. Laid out for the 1080-unit-wide reference canvas;
// the top bar sticks to the top edge and the booster row to the bottom edge, so taller
// screens give the board the extra room.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class ScreenInGame;

/// Height above the bottom edge of the booster row's centre, and the margin its panel keeps
/// from the edge (half its 270-unit height below the centre), in canvas units.
inline constexpr float kBottomRowY = 175.0f;
inline constexpr float kBottomRowMargin = kBottomRowY - 135.0f;

/// Builds the in-game screen under `canvas` (the screen canvas's node, or a node covering
/// it) as a node named "ScreenInGame" stretched over it, and returns the screen. The screen
/// starts active with its buttons wired and the continue panel hidden.
ScreenInGame& BuildScreenInGame(engine::Scene& scene, engine::Node& canvas);

}  // namespace linkfall
