#pragma once
// What the source files of PlayerHealth share: each file holds one of its jobs (damage, statuses,
// messenger, time items, payouts), player_health.cpp the creation and the registration.
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace ls::player_health {

inline void SetShown(const Handle<GameObject>& o, bool shown) {
    if (GameObject* x = o.Get()) x->SetActive(shown);
}

}  // namespace ls::player_health
