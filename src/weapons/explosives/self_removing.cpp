/*
 * Times the removal of short-lived effects and chains one blast visual to the next. Each effect
 * class hands its lifetime, and in one case a sound name, to the shared base, whose Start plays
 * the sound and books the removal. The effect registrations have empty bodies, so the lifetimes
 * come from the constructors.
 */
#include "weapons/explosives/self_removing.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "weapons/explosives/blast.h"

namespace ls {

void SelfRemovingEffect::Start() {
    if (sound_) explosives::PlaySound(sound_);
    Engine::Get().Destroy(gameObject(), lifetime_);
}

void algoritmBabah::Start() {
    Invoke(1, [this] {
        // The handle is resolved when the second is up, not when the call is booked; an empty one
        // is skipped.
        if (GameObject* next = nextExp.Get()) next->SetActive(true);
    });
}

LS_COMPONENT(RemoveFlashkaEff) {}
LS_COMPONENT(DeleteTrailSmoke) {}
LS_COMPONENT(deleteExpEff1) {}
LS_COMPONENT(delete_firecracker) {}
LS_COMPONENT(DeleteBlood) {}
LS_COMPONENT(DestroyMina) {}
LS_COMPONENT(DestroyAnim) {}
LS_COMPONENT(poisonDelete) {}
LS_COMPONENT(DeleteEff) {}
LS_COMPONENT(destroyPlates) {}
LS_COMPONENT(FuseSpark) {}
LS_COMPONENT(deleteTeleportEffect) {}
LS_COMPONENT(destroyElectric) {}
LS_COMPONENT(HealingEffect) {}
LS_COMPONENT(FuseSparkDinamit11) {}
LS_COMPONENT(poisonTrapEffect) {}
LS_COMPONENT(deleteBubble) {}
LS_COMPONENT(ColdParticle) {}
LS_COMPONENT(DizziEffect) {}
LS_COMPONENT(MolotovFire) {}
LS_COMPONENT(OblakoGaza) {}
LS_COMPONENT(OblakoGazaGranata) {}
LS_COMPONENT(DeleteBee) {}
LS_COMPONENT(DizzyLong) {}
LS_COMPONENT(syringeDelete) {}
LS_COMPONENT(algoritmBabah) {
    LS_FIELDS(algoritmBabah, nextExp);
}

}  // namespace ls
