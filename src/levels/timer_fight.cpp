#include "levels/timer_fight.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace ls {

static constexpr float kStepSlack = 1e-4f;  // see TimerForZombie

void TimerFight::OnEnable() {
    StartRoutine(Countdown());
}

Routine TimerFight::Countdown() {
    time = 3;
    for (;;) {
        co_await NextFixedStep();
        time -= Time::deltaTime();
        if (time <= 0.9f + kStepSlack) break;
    }
    // Hiding our object ends this routine once it yields; the last step still runs.
    gameObject()->SetActive(false);
    if (GameObject* r = respownObject.Get()) r->SetActive(true);
    InvokeAll(onFight);
}

LS_COMPONENT(TimerFight) {
    LS_FIELDS(TimerFight, respownObject, onFight);
}

}  // namespace ls
