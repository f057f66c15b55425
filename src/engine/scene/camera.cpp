#include "engine/scene/camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/node.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled; a camera always leaves the list in
// OnDisable, which the scene calls before any component is destroyed.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    auto& cameras = EnabledCameras();
    return cameras.empty() ? nullptr : cameras.back();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Vector2 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    Vector3 centre = GetNode().Position();
    float pixelsPerUnit = screenSize.y / (2.0f * orthographicSize);
    return {screenSize.x * 0.5f + (world.x - centre.x) * pixelsPerUnit,
            screenSize.y * 0.5f - (world.y - centre.y) * pixelsPerUnit};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen, Vector2 screenSize) const {
    Vector3 centre = GetNode().Position();
    float unitsPerPixel = UnitsPerPixel(screenSize.y);
    return {centre.x + (screen.x - screenSize.x * 0.5f) * unitsPerPixel,
            centre.y - (screen.y - screenSize.y * 0.5f) * unitsPerPixel, 0.0f};
}

}  // namespace engine
