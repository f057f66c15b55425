#include "engine/camera.h"

#include <algorithm>
#include <vector>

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

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

}  // namespace engine
