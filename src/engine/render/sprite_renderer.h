#pragma once
// Draws a sprite at its node: placed, turned and scaled by the node's transform, seen
// through the main camera.

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

class Node;

/// A point given in the node's own space, in world space (the node's and all its parents'
/// scale, z rotation and offset applied).
Vector3 TransformPoint(const Node& node, Vector3 local);

/// Shows a sprite at its node.
class SpriteRenderer : public Component, public IDrawable {
public:
    /// The picture; an invalid sprite draws nothing.
    Sprite sprite;
    /// Multiplies the texture's colour; alpha 0 draws nothing.
    Color color = Color::White();
    bool flipX = false;                        ///< mirrors the picture left to right
    bool flipY = false;                        ///< mirrors the picture top to bottom
    int sortingLayer = SortingLayer::Default;  ///< drawn in ascending layer order
    int sortingOrder = 0;                      ///< order inside the layer

    void Draw(DrawList& list, const RenderContext& context) override;

    /// Screen corners of the picture (its top-left, top-right, bottom-right, bottom-left);
    /// false without a camera or a valid sprite.
    bool ScreenCorners(const RenderContext& context, Vector2 (&corners)[4]) const;
};

}  // namespace engine
