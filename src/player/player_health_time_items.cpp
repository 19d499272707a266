// PlayerHealth: the time items (teleport and time stop).
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "player/player_health.h"
#include "shared/level_facts.h"

namespace ls {

namespace {
constexpr float kTimeStopSeconds = 20, kTimeStopStun = 45;
}  // namespace

// --- time items -------------------------------------------------------------------------------------

void PlayerHealth::TeleportWarp() {
    const Handle<GameObject>* points[] = {&teleportPoint1, &teleportPoint2, &teleportPoint3, &teleportPoint4,
                                          &teleportPoint5, &teleportPoint6, &teleportPoint7, &teleportPoint8,
                                          &teleportPoint9, &teleportPoint10};
    // The later the day, the more of the house the teleport reaches.
    int choices = 0;
    // Days 1-10 reach points 1-2, days 11-20 points 1-4, ..., days 41-50 all ten.
    if (const int day = levels::HouseDayOf(lvl); day > 0) choices = std::min(10, 2 * ((day + 9) / 10));
    if (choices > 0) {
        y = Random::Range(1, choices + 1);
        warp = *points[y - 1];
    }
    if (GameObject* to = warp.Get()) {
        gameObject()->SetPosition(to->position());
        Spawn(teleportEffect, particlePoint, false);
    }
}

void PlayerHealth::TimeWarp() {
    startSeachEnemy = true;
    EndTimeWarp();  // nothing else ends a time stop; without this it would last the level
}

void PlayerHealth::EndTimeWarp() {
    if (!StartRoutine(TimeWarpEnd())) Invoke(kTimeStopSeconds, [this] { startSeachEnemy = false; });
}

Routine PlayerHealth::TimeWarpEnd() {
    co_await Seconds(kTimeStopSeconds);
    startSeachEnemy = false;
}

void PlayerHealth::UpdateTimeStop() {
    if (!startSeachEnemy) return;
    enemys.clear();
    for (GameObject* o : Engine::Get().FindGameObjectsWithTag("Enemy")) {
        enemys.push_back(o);
        // The zombie's own status operation, reached by name like a scene binding would.
        if (Component* e = o->GetComponentByName("Enemy");
            e && e->typeInfo() && e->typeInfo()->FindOp("TakeStan"))
            CallOperation(*e, "TakeStan", kTimeStopStun);
    }
}

}  // namespace ls
