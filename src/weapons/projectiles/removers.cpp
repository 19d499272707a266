/*
 * Removes shot effects after a delay and hides the broken-weapon look. The effect removers share
 * one Start and differ only in the starting value of their delay.
 */
#include "weapons/projectiles/removers.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace ls {

void TimedRemove::Start() {
    Engine::Get().Destroy(gameObject(), after);
}

void Broken::Start() {
    gameObject()->SetActive(false);
    Invoke(2, [this] { Nou(); });
}

void Broken::Nou() {
    gameObject()->SetActive(false);
}

LS_COMPONENT(TimedRemove) {
    LS_FIELDS(TimedRemove, after);
}
LS_COMPONENT(PistolsDestroy) {}
LS_COMPONENT(DestroyShotgunBullet) {}
LS_COMPONENT(destroyCannonShoot) {}
LS_COMPONENT(Broken) {
    // Registers Nou as an operation too, the same step that Start books for 2 s later.
    LS_OPS(Broken, Nou);
}
LS_COMPONENT(RevolverReady) {}
LS_COMPONENT(ButtonAttack) {
    LS_OPS(ButtonAttack, AttackForTheHorde);
}

}  // namespace ls
