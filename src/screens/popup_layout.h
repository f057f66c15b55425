#pragma once
// Builds the popup group in code: one node over every screen (the canvas's last child) with
// the gift popup and the rating prompt, both hidden, the nodes named as the popups' fields
// ("btnGet", "btnGetX3", "btnRate", "btnLater", "btnNever") so scripts can tap them. Each
// popup is a "Blur" backdrop that takes every touch, with its panel over it.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class GroupPopup;

/// Builds the group under `canvas` as a node named "GroupPopup" stretched over it and
/// registers its popups.
GroupPopup& BuildGroupPopup(engine::Scene& scene, engine::Node& canvas);

}  // namespace linkfall
