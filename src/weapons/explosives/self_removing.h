#pragma once
// Visual effects that remove themselves a fixed time after they start (blast flashes, smoke,
// shards, sparks, clouds, fire). One behaviour; each registered name carries its own lifetime, and
// DeleteBee plays "Beehive" first. A template puts the one it needs on its root.
//
//   RemoveFlashkaEff, DeleteTrailSmoke, deleteExpEff1, delete_firecracker, DeleteBlood, DestroyMina 1 s
//   DestroyAnim, poisonDelete, DeleteEff, destroyPlates 2 s    FuseSpark, deleteTeleportEffect,
//   destroyElectric, HealingEffect 3 s    FuseSparkDinamit11, poisonTrapEffect, deleteBubble 5 s
//   ColdParticle 6 s    DizziEffect, MolotovFire, OblakoGaza, OblakoGazaGranata 10 s
//   DeleteBee 19 s    DizzyLong 30 s    syringeDelete 60 s
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class SelfRemovingEffect : public Component {
  public:
    void Start() override;
    double lifetime() const { return lifetime_; }

  protected:
    SelfRemovingEffect(double lifetime, const char* sound = nullptr) : lifetime_(lifetime), sound_(sound) {}

  private:
    double lifetime_;
    const char* sound_;
};

#define LS_SELF_REMOVING(Name, Seconds, ...)                               \
    class Name : public SelfRemovingEffect {                               \
      public:                                                              \
        Name() : SelfRemovingEffect(Seconds __VA_OPT__(, ) __VA_ARGS__) {} \
    };
LS_SELF_REMOVING(RemoveFlashkaEff, 1)
LS_SELF_REMOVING(DeleteTrailSmoke, 1)
LS_SELF_REMOVING(deleteExpEff1, 1)
LS_SELF_REMOVING(delete_firecracker, 1)
LS_SELF_REMOVING(DeleteBlood, 1)
LS_SELF_REMOVING(DestroyMina, 1)
LS_SELF_REMOVING(DestroyAnim, 2)
LS_SELF_REMOVING(poisonDelete, 2)
LS_SELF_REMOVING(DeleteEff, 2)
LS_SELF_REMOVING(destroyPlates, 2)
LS_SELF_REMOVING(FuseSpark, 3)
LS_SELF_REMOVING(deleteTeleportEffect, 3)
LS_SELF_REMOVING(destroyElectric, 3)
LS_SELF_REMOVING(HealingEffect, 3)
LS_SELF_REMOVING(FuseSparkDinamit11, 5)
LS_SELF_REMOVING(poisonTrapEffect, 5)
LS_SELF_REMOVING(deleteBubble, 5)
LS_SELF_REMOVING(ColdParticle, 6)
LS_SELF_REMOVING(DizziEffect, 10)
LS_SELF_REMOVING(MolotovFire, 10)
LS_SELF_REMOVING(OblakoGaza, 10)
LS_SELF_REMOVING(OblakoGazaGranata, 10)
LS_SELF_REMOVING(DeleteBee, 19, "Beehive")
LS_SELF_REMOVING(DizzyLong, 30)
LS_SELF_REMOVING(syringeDelete, 60)
#undef LS_SELF_REMOVING

/// A chained blast visual: shows `nextExp` (when set) 1 s after it starts.
class algoritmBabah : public Component {
  public:
    Handle<GameObject> nextExp;
    void Start() override;
};

}  // namespace ls
