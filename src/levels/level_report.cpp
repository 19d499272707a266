// The level run's values in the headless run report; each is null when the running scene has no
// component that supplies it.
#include <nlohmann/json.hpp>

#include "economy/money_player.h"
#include "inventory/equipment_manager.h"
#include "inventory/inventory.h"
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
LS_REPORT("coins", [] { return InScene<MoneyPlayer>() ? json(MoneyPlayer::coinsCount) : json(nullptr); });
LS_REPORT("crystals", [] { return InScene<MoneyPlayer>() ? json(MoneyPlayer::shardsCount) : json(nullptr); });
LS_REPORT("inventory", [] {
    Inventory* inv = Inventory::instance.Get();
    if (!inv) return json(nullptr);
    json out = json::object();
    for (const CatalogueItem* it : inv->items) out[it->name] = inv->Count(it->name);
    return out;
});
// The held object the player sees in the hand (its object name, "RevolverInHand"); null: an empty
// hand. While the scene manages no held objects, the held object of the item last equipped.
LS_REPORT("equipped", [] {
    EquipmentManager* m = InScene<EquipmentManager>();
    if (!m) return json(nullptr);
    std::string item = m->InHand();
    if (item.empty() && !m->ManagesHeldObjects()) item = EquipmentManager::infoItem;
    const CatalogueItem* row = item.empty() ? nullptr : ItemCatalogue::Game().Find(item);
    return row && !row->held.empty() ? json(row->held) : json(nullptr);
});
// The item of that held object ("Revolver"); null: an empty hand.
LS_REPORT("equippedItem", [] {
    EquipmentManager* m = InScene<EquipmentManager>();
    if (!m) return json(nullptr);
    std::string item = m->InHand();
    if (item.empty() && !m->ManagesHeldObjects()) item = EquipmentManager::infoItem;
    return item.empty() || item == kEmptySlotItem ? json(nullptr) : json(item);
});
// Purchases of this level, item name -> count (the items carried in from the day before not
// counted).
LS_REPORT("bought", [] {
    Inventory* inv = Inventory::instance.Get();
    return inv ? json(inv->bought) : json(nullptr);
});
// Health the player lost in this level, by what took it: zombie kind -> points.
LS_REPORT("damageBy", [] {
    PlayerHealth* p = InScene<PlayerHealth>();
    return p ? json(p->damageBy) : json(nullptr);
});
LS_REPORT("stars", [] { return InScene<CountEnemy>() ? json(CountEnemy::stars) : json(nullptr); });
LS_REPORT("playerHealth", [] {
    PlayerHealth* p = InScene<PlayerHealth>();
    return p ? json(p->currentHealth) : json(nullptr);
});

}  // namespace
}  // namespace ls
