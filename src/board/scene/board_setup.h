#pragma once
// The board's part of the assembled scene: the GamePlayGroup behaviour on its node and the
// scene parts under it (background, backdrop, the ball and overlay grids, the dimming
// panel, the link line, the rocket icon, the draw-line root), wired into its fields.

namespace engine {
class Node;
}

namespace linkfall {

class GamePlayGroup;

/// Builds the board on `node`, which goes directly under the host (hosted slot
/// "GamePlayGroup"); its children hold no hosted behaviours of their own.
GamePlayGroup& BuildGamePlayGroup(engine::Node& node);

/// BuildGamePlayGroup as a hosted-slot attach function.
void AttachGamePlayGroup(engine::Node& node);

}  // namespace linkfall
