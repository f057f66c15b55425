#pragma once
// Builds the theme-trial popup in code under the popup group: a "Blur" backdrop, a panel
// with one preview card per item that can be offered (one of each kind shows at a time),
// "btnTryTheme" to play the level with them and "btnTryThemeClose" to decline. It starts
// hidden.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class PopupTryTheme;

/// Builds the popup under `group` (the popup group's node) and registers it.
PopupTryTheme& BuildPopupTryTheme(engine::Scene& scene, engine::Node& group);

}  // namespace linkfall
