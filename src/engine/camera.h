#pragma once
// An orthographic camera: it frames `orthographicSize` world units above and below its
// centre, and as much sideways as the aspect ratio gives.

#include "engine/component.h"

namespace engine {

class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.0f;
    /// Width over height of what the camera draws into (portrait 1080x1920 by default).
    float aspect = 1080.0f / 1920.0f;

    /// The most recently enabled camera that is still active, or null.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

};

}  // namespace engine
