#include "presentation/camera_16to9.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/view/view.h"

namespace ls {

float Camera16to9::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    constexpr float kDegToRad = 0.017453292f, kRadToDeg = 57.29578f;
    return 2 * std::atan(std::tan(hFovInDeg * kDegToRad / 2) / aspectRatio) * kRadToDeg;
}

float Camera16to9::SizeFor(float aspect) const {
    if (aspect <= 0 || targetAspect <= 0) return initialSize;
    const float t = std::clamp(WidthOrHeight, 0.0f, 1.0f);
    const float keepWidth = initialSize * (targetAspect / aspect);
    return keepWidth + (initialSize - keepWidth) * t;
}

void Camera16to9::Start() {
    if (!componentCamera.Get()) componentCamera = gameObject()->GetComponent<Camera2D>();
    Camera2D* cam = componentCamera.Get();
    if (!cam) return;
    initialSize = cam->orthographicSize;
    // A design resolution without area keeps the camera as it is.
    targetAspect = DefaultResolution.y > 0 ? DefaultResolution.x / DefaultResolution.y : 0;
    // The camera is orthographic; the fields of view are kept for scenes that name them.
    horizontalFov = targetAspect > 0 ? CalcVerticalFov(initialFov, 1 / targetAspect) : horizontalFov;
}

void Camera16to9::LateUpdate() {
    if (Camera2D* cam = componentCamera.Get()) cam->orthographicSize = SizeFor(cam->aspect);
}

LS_COMPONENT(Camera16to9) {
    LS_FIELDS(Camera16to9, DefaultResolution, WidthOrHeight);
}

}  // namespace ls
