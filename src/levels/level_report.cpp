// The level run's values in the headless run report; each is null when the running scene has no
// component that supplies it.
#include <nlohmann/json.hpp>

#include "economy/money_player.h"
#include "levels/count_enemy.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "player/player_health.h"
#include "shared/level_table.h"
#include "zombies/respown_object.h"

namespace ls {
namespace {

using nlohmann::json;

template <class T>
T* InScene() {
    return Engine::Get().FindObjectOfType<T>(true);
}

LS_REPORT("outcome", [] { return InScene<CountEnemy>() ? json(CountEnemy::outcome) : json(nullptr); });
LS_REPORT("outcomeAt", [] {
    return InScene<CountEnemy>() && CountEnemy::outcome != "running" ? json(CountEnemy::outcomeAt)
                                                                     : json(nullptr);
});
LS_REPORT("kills", [] { return InScene<CountEnemy>() ? json(CountEnemy::enemyCount) : json(nullptr); });
LS_REPORT("killTarget", [] {
    CountEnemy* c = InScene<CountEnemy>();
    return c && levels::IsHouseLevel(c->loadLevel) ? json(c->enemyCountAll) : json(nullptr);
});
LS_REPORT("spawned", [] {
    RespownObject* r = InScene<RespownObject>();
    return r ? json(r->spawned) : json(nullptr);
});
LS_REPORT("coinsEarned",
          [] { return InScene<MoneyPlayer>() ? json(MoneyPlayer::coinsDelta) : json(nullptr); });
LS_REPORT("stars", [] { return InScene<CountEnemy>() ? json(CountEnemy::stars) : json(nullptr); });
LS_REPORT("playerHealth", [] {
    PlayerHealth* p = InScene<PlayerHealth>();
    return p ? json(p->currentHealth) : json(nullptr);
});

}  // namespace
}  // namespace ls
