#pragma once
// The effect templates' builders: each makes one instance of its effect under a parent,
// with its pictures, sorting and the authored values of its parts (the debris layout and
// launch velocities, the rocket parts' places), and the line materials' textures.

#include "engine/base/color.h"

namespace engine {
class Node;
}

namespace linkfall {

class EffectLine;

/// Builders of the effect instances (static only).
class EffectTemplates {
public:
    EffectTemplates() = delete;

    /// Debris pieces of one burst.
    static constexpr int kDebrisPieces = 10;

    /// A debris burst of kDebrisPieces pieces tinted around `color`.
    static engine::Node& BuildBreak(engine::Node& parent, engine::Color color);
    /// A gold star with a glow and a short trail.
    static engine::Node& BuildStar(engine::Node& parent);
    /// A ball icon with a trail; the picture and colours are set for each flight.
    static engine::Node& BuildBallIcon(engine::Node& parent);
    /// The bomb.
    static engine::Node& BuildBoom(engine::Node& parent);
    /// The rocket: a flash and four parts with trails.
    static engine::Node& BuildRocket(engine::Node& parent);
    /// Gives the line skins' materials their textures and tile lengths.
    static void PaintLineMaterials(EffectLine& line);
};

}  // namespace linkfall
