/*
 * Turns the label's world height into a pixel size through the camera, measures the text at that
 * size and queues it centred on the node.
 */
#include "board/scene/board_label.h"

#include "engine/render/text_style.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

namespace linkfall {

void BoardLabel::Draw(engine::DrawList& list, const engine::RenderContext& context) {
    // A zero screen height must stop here, before it reaches the scale computation below.
    if (text.empty() || context.camera == nullptr || context.screenSize.y <= 0.0f) return;
    const engine::Node& node = GetNode();
    // With height 0.32, node scale 1 and 0.01 units per pixel, the text is 32 pixels high.
    const float pixels =
        worldHeight * node.LossyScale().y / context.camera->UnitsPerPixel(context.screenSize.y);
    if (pixels < 1.0f) return;
    engine::TextStyle style;
    style.size = pixels;
    style.bold = bold;
    const engine::Vector2 size = engine::TextMeasure::Get().Measure(text, style);
    const engine::Vector2 centre =
        context.camera->WorldToScreenPoint(node.Position(), context.screenSize);
    list.AddText(sortingLayer, sortingOrder, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f},
                 text, style, color);
}

}  // namespace linkfall
