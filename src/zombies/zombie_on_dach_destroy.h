#pragma once
// zombieOnDachDestroy: clears zombies placed on the roof: x seconds after it starts the zombie
// takes 500 damage, which kills any zombie of 500 health or less and counts the kill.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Enemy;

class zombieOnDachDestroy : public Component {
  public:
    int x = 30;           ///< designer-set seconds
    Handle<Enemy> enemy;  ///< the zombie's Enemy, taken when created

    static constexpr int kRoofDamage = 500;

    void Awake() override;
    void Start() override;

  private:
    Routine DestroyLater();
};

}  // namespace ls
