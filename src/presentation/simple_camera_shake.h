#pragma once
// SimpleCameraShake: the level camera's shake. Explosions and heavy weapons call ShakeCamera
// through Instance; while a shake runs, the follow camera's noise gets ShakeAmplitude and
// ShakeFrequency as its gains, and when it ends the gains go to 0 and the camera is put back where
// it stood when the shake started. A later call replaces a running shake.
//
//   if (SimpleCameraShake* s = SimpleCameraShake::Instance.Get()) s->ShakeCamera(3, 0.1f);
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Camera2D;

class SimpleCameraShake : public Component {
  public:
    /// The scene's shake (the last one created); empty when the scene has none.
    static inline Handle<SimpleCameraShake> Instance;

    float ShakeAmplitude = 0;         ///< noise amplitude gain of the running shake
    float ShakeFrequency = 2;         ///< designer-set noise frequency gain
    Handle<GameObject> camTransform;  ///< the camera's object; its own when not set
    Handle<Camera2D> VirtualCamera;   ///< the follow camera whose noise shakes; none: no shake
    float ShakeElapsedTime = 0;       ///< scaled seconds left of the running shake
    Vec2 originalPos;                 ///< the camera's local position when the shake started

    /// Shakes with noise gain `intensity` for `time` scaled seconds. Any phase.
    void ShakeCamera(float intensity, float time);
    /// ShakeCamera through Instance; nothing when the scene has no shake.
    static void Shake(float intensity, float time);

    void Awake() override;
    void Update() override;

  private:
    bool shaking_ = false;
};

}  // namespace ls
