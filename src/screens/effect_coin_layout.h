#pragma once
// Builds the flying coins' node tree in code: a layer stretched over the canvas that takes
// no touches, with the coins' container (hidden) and its coin images.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class EffectCoinReward;

/// Builds "EffectCoinReward" as the last child of `canvas`, over every screen and popup
/// built before it.
EffectCoinReward& BuildEffectCoinReward(engine::Scene& scene, engine::Node& canvas);

}  // namespace linkfall
