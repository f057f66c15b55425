#pragma once
// Builds the win and lose screens' node trees in code, the nodes named as the screens'
// fields ("btnNext", "btnRetry", "contentContinue"…) so scripts can find and tap them. Both
// are laid out for the 1080-unit-wide reference canvas around its centre, over a cover that
// dims the board and takes every touch, and both start hidden.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class ScreenLevelLose;
class ScreenLevelWin;

/// Builds the win screen under `canvas` as a node named "ScreenLevelWin" stretched over it.
ScreenLevelWin& BuildScreenLevelWin(engine::Scene& scene, engine::Node& canvas);
/// Builds the lose screen under `canvas` as a node named "ScreenLevelLose" stretched over it.
ScreenLevelLose& BuildScreenLevelLose(engine::Scene& scene, engine::Node& canvas);

}  // namespace linkfall
