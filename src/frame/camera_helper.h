#pragma once
// The main camera and the size of what it frames, for code that lays out the board.

namespace engine {
class Camera;
}

namespace linkfall {

class CameraHelper {
public:
    static engine::Camera* MainCam;
    static float MainCamHalfHeight;  ///< the camera's orthographic half-size
    static float MainCamHeight;
    static float MainCamHalfWidth;  ///< half-size times the aspect ratio
    static float MainCamWidth;

    /// Records the camera and its sizes; null clears them.
    static void SetMainCam(engine::Camera* camera);
};

}  // namespace linkfall
