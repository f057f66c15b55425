#pragma once
// A short line of text standing in the world at its node: the pinwheel counter and the hits
// left on a box overlay. It is drawn centred on the node through the main camera, its
// height given in world units so it grows and shrinks with the board.

#include <string>

#include "engine/base/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace linkfall {

/// World-space text centred on its node.
class BoardLabel : public engine::Component, public engine::IDrawable {
public:
    std::string text;
    float worldHeight = 0.32f;  ///< em size in world units, before the node's scale
    engine::Color color = engine::Color::White();
    bool bold = true;
    int sortingLayer = engine::SortingLayer::Board;
    int sortingOrder = 1;

    void Draw(engine::DrawList& list, const engine::RenderContext& context) override;
};

}  // namespace linkfall
