/*
 * Flips playGame on each press of E and sets the time scale from it, 1 or 0.
 */
#include "levels/stop_game.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace ls {

void StopGame::Update() {
    if (!Input::Get().GetKeyDown("E")) return;
    playGame = !playGame;
    Time::SetTimeScale(playGame ? 1.0f : 0.0f);
}

LS_COMPONENT(StopGame) {}

}  // namespace ls
