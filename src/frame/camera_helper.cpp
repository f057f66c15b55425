/*
 * Copies the camera's view size into static fields when the camera is set, so a later change of
 * its orthographicSize or aspect shows only after another SetMainCam. Half-size 5 and aspect 0.5
 * give height 10, width 5.
 */
#include "frame/camera_helper.h"

#include "engine/scene/camera.h"

namespace linkfall {

engine::Camera* CameraHelper::MainCam = nullptr;
float CameraHelper::MainCamHalfHeight = 0.0f;
float CameraHelper::MainCamHeight = 0.0f;
float CameraHelper::MainCamHalfWidth = 0.0f;
float CameraHelper::MainCamWidth = 0.0f;

void CameraHelper::SetMainCam(engine::Camera* camera) {
    MainCam = camera;
    MainCamHalfHeight = camera ? camera->orthographicSize : 0.0f;
    MainCamHeight = MainCamHalfHeight * 2.0f;
    MainCamHalfWidth = camera ? MainCamHalfHeight * camera->aspect : 0.0f;
    MainCamWidth = MainCamHalfWidth * 2.0f;
}

}  // namespace linkfall
