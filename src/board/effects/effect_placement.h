#pragma once
// Placing effects at world points. Node::SetPosition gathers the parent chain into a new
// list on every call; effects start by the dozen in one removal and fly every frame, so
// they undo the chain in place instead and move in their parent's space.

#include "engine/base/vector.h"

namespace engine {
class Node;
}

namespace linkfall {

/// The local position that puts a child of `parent` (null: top level) at `world`.
engine::Vector3 LocalPointIn(const engine::Node* parent, engine::Vector3 world);
/// Puts `node` at the world point `world`, as Node::SetPosition does.
void PlaceAt(engine::Node& node, engine::Vector3 world);

}  // namespace linkfall
