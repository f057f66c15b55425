#pragma once
// Draws a sprite at its node: placed, turned and scaled by the node's transform, seen
// through the main camera.

#include "engine/color.h"
#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/texture.h"
#include "engine/vector.h"

namespace engine {

class Node;

/// A point given in the node's own space, in world space (the node's and all its parents'
/// scale, z rotation and offset applied).
Vector3 TransformPoint(const Node& node, Vector3 local);

class SpriteRenderer : public Component, public IDrawable {
public:
    Sprite sprite;
    /// Multiplies the texture's colour; alpha 0 draws nothing.
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    void Draw(DrawList& list, const RenderContext& context) override;

    /// Screen corners of the picture (its top-left, top-right, bottom-right, bottom-left);
    /// false without a camera or a valid sprite.
    bool ScreenCorners(const RenderContext& context, Vector2 (&corners)[4]) const;
};

}  // namespace engine
