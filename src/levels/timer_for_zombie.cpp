#include "levels/timer_for_zombie.h"

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/widgets.h"
#include "shared/level_table.h"

namespace ls {

// Float steps of 0.02 land a hair either side of the mark; this keeps the end on the step the
// countdown means.
static constexpr float kStepSlack = 1e-4f;

void TimerForZombie::Timer60Start() {
    StartRoutine(Countdown());
    if (GameObject* r = radio.Get()) r->SetActive(true);
}

Routine TimerForZombie::Countdown() {
    time = 1;
    if (Text* t = Timer.Get()) t->SetText(levels::PlainNumber(time));
    for (;;) {
        co_await NextFixedStep();
        time -= Time::deltaTime();
        if (Text* t = Timer.Get()) t->SetText(levels::PlainNumber(RoundHalfEven(time)));
        if (time <= 0.9f + kStepSlack) break;
    }
    if (GameObject* o = timerObj.Get()) o->SetActive(false);
    if (GameObject* f = fight.Get()) f->SetActive(true);
}

LS_COMPONENT(TimerForZombie) {
    LS_FIELDS(TimerForZombie, Timer, timerObj, radio, fight);
    LS_OPS(TimerForZombie, Timer60Start);
}

}  // namespace ls
