#include "player/broken_sound.h"

#include "platform/core/registry.h"
#include "presentation/audio_manager.h"

namespace ls {

// Every tomb breaks with a sound, not only the first one: the shell is shown again each time.
void BrokenSound::OnEnable() {
    AudioManager::PlayNamed("iceBrake");
}

LS_COMPONENT(BrokenSound) {}

}  // namespace ls
