/*
 * Turns the first non-nested canvas's width into a uniform scale for the node; GetScale is a
 * separate static blend of width and height ratios that SetScale does not use.
 */
#include "board/scene/board_scale_grid.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/ui_canvas.h"

namespace linkfall {

void ScaleGrid::SetScale() {
    float width = sizeScreenDefault.x;
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        if (canvas->IsNested()) continue;
        width = canvas->Size().x;
        break;
    }
    float s = sizeScreenDefault.x > 0.0f ? width / sizeScreenDefault.x : 1.0f;
    if (!std::isfinite(s) || s <= 0.0f) s = 1.0f;
    // With the 1080 default, a 1440-wide canvas gives 1.33, cut to 1, while 810 gives 0.75 and
    // stays.
    if (isScaleelderDefault && s > 1.0f) s = 1.0f;
    GetNode().localScale = {s, s, 1.0f};
}

float ScaleGrid::GetScale(float width, float height, engine::Vector2 scalerReferenceResolution,
                          float scalerMatchWidthOrHeight) {
    const float m = scalerMatchWidthOrHeight;
    return std::pow(width / scalerReferenceResolution.x, 1.0f - m) *
           std::pow(height / scalerReferenceResolution.y, m);
}

}  // namespace linkfall
