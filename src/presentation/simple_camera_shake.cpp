#include "presentation/simple_camera_shake.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/view/view.h"

namespace ls {

void SimpleCameraShake::Awake() {
    Instance = this;
    if (!camTransform) camTransform = gameObject();
}

void SimpleCameraShake::Shake(float intensity, float time) {
    if (SimpleCameraShake* s = Instance.Get()) s->ShakeCamera(intensity, time);
}

void SimpleCameraShake::ShakeCamera(float intensity, float time) {
    ShakeAmplitude = intensity;
    if (GameObject* cam = camTransform.Get()) originalPos = cam->localPosition;
    ShakeElapsedTime = time;
}

void SimpleCameraShake::Update() {
    Camera2D* cam = VirtualCamera.Get();
    if (!cam) return;
    if (ShakeElapsedTime > 0) {
        cam->amplitudeGain = ShakeAmplitude;
        cam->frequencyGain = ShakeFrequency;
        ShakeElapsedTime -= Time::deltaTime();
        shaking_ = true;
        return;
    }
    cam->amplitudeGain = 0;
    cam->frequencyGain = 0;
    ShakeElapsedTime = 0;
    // Put back once, when a shake ends: doing it on every quiet frame would pin a camera that
    // moves by itself to where it stood at the last shake.
    if (shaking_)
        if (GameObject* t = camTransform.Get()) t->localPosition = originalPos;
    shaking_ = false;
}

LS_COMPONENT(SimpleCameraShake) {
    LS_FIELDS(SimpleCameraShake, ShakeAmplitude, ShakeFrequency, camTransform, VirtualCamera);
}

}  // namespace ls
