/*
 * Plays a press sound through the scene's audio manager, and for one handler also enlarges the
 * object until a delayed call resets it.
 */
#include "presentation/buttons.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "presentation/audio_manager.h"

namespace ls {

void Buttons::ButClick12() {
    AudioManager::PlayNamed("buttonClick");
    gameObject()->localScale = {kPressedScale, kPressedScale};
    // The scale returns to exactly 1, whatever it was before.
    Invoke(kPressedFor, [this] { gameObject()->localScale = {1, 1}; });
}

void Buttons::ShopKaufSound() {
    AudioManager::PlayNamed("shopKauf");
}

void Buttons::JustClickSound() {
    AudioManager::PlayNamed("buttonClick");
}

LS_COMPONENT(Buttons) {
    LS_OPS(Buttons, ButClick12, ShopKaufSound, JustClickSound);
}

}  // namespace ls
