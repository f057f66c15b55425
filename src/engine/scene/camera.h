#pragma once
// An orthographic camera: it frames `orthographicSize` world units above and below the
// position of its node, and as much sideways as the screen's aspect ratio gives. World y
// goes up; screen y goes down from the top-left corner.

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    /// Width over height; kept equal to the screen's by the render system each frame.
    float aspect = 1080.0f / 1920.0f;
    /// What the camera clears to before drawing.
    Color backgroundColor = Color::FromRgb(0x1B2440);

    /// The most recently enabled camera that is still active, or null.
    static Camera* Main();

    /// World point to screen pixels for a screen of `screenSize` pixels.
    Vector2 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    /// Screen pixels to the world point on the camera's plane (z = 0).
    Vector3 ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const;
    /// World units per screen pixel for a screen of that height.
    float UnitsPerPixel(float screenHeight) const { return 2.0f * orthographicSize / screenHeight; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
