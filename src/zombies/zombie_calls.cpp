/*
 * Forwards zombie code's requests to the engine, the audio manager and the camera shake, keeping
 * no state of its own.
 */
#include "zombies/zombie_calls.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "presentation/audio_manager.h"
#include "presentation/simple_camera_shake.h"

namespace ls::zombies {

void PlaySound(const std::string& name) {
    AudioManager::PlayNamed(name);
}

GameObject* Spawn(const TemplateRef& t, Vec2 position, GameObject* parent, double lifetime) {
    GameObject* copy = Engine::Get().TryInstantiate(t, position, 0, parent, "ZOMBIE");
    // The copy can be null here; a lifetime of 0, the default, schedules no removal.
    if (copy && lifetime > 0) Engine::Get().Destroy(copy, lifetime);
    return copy;
}

void ShakeCamera(float intensity, float seconds) {
    SimpleCameraShake::Shake(intensity, seconds);
}

void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace ls::zombies
