#pragma once
// Scales a board root to the width of the screen canvas, so a board laid out for the
// reference canvas keeps its share of the screen.

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace linkfall {

/// Scales its node to the canvas width.
class ScaleGrid : public engine::Component {
public:
    engine::Vector2 sizeScreenDefault{1080.0f, 1920.0f};  ///< reference canvas size
    bool isScaleelderDefault = true;                      ///< never enlarge beyond 1

    /// s = canvas width / sizeScreenDefault.x (capped at 1 when asked); scale (s, s, 1).
    /// Without a canvas the reference width is used, so the scale is 1.
    void SetScale();
    /// (width / rx)^(1 - m) * (height / ry)^m for the reference resolution (rx, ry).
    static float GetScale(float width, float height, engine::Vector2 scalerReferenceResolution,
                          float scalerMatchWidthOrHeight);
};

}  // namespace linkfall
