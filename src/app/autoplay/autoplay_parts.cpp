// What the bot reads of the scene as a player sees it: the shop's cards, the fight bar, dangers.
#include "app/autoplay/autoplay_parts.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/autoplay/item_facts.h"
#include "app/runner.h"
#include "economy/money_player.h"
#include "inventory/catalogue/catalogue.h"
#include "inventory/equipment_manager.h"
#include "inventory/inventory.h"
#include "inventory/ui/inventory_slot.h"
#include "levels/count_enemy.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/ui_control.h"
#include "platform/input/input.h"
#include "player/character_controller_2d.h"
#include "player/player_health.h"
#include "shared/level_facts.h"
#include "weapons/explosives/fused.h"
#include "weapons/traps/barrikade.h"
#include "weapons/traps/placed_traps.h"
#include "zombies/coins_drop.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"

namespace ls::autoplay {

bool CardOpen(const std::string& item) {
    return FindTapTarget("Buy" + item) != nullptr;
}

CharacterController2D* ThePlayer() {
    return Engine::Get().FindObjectOfType<CharacterController2D>();
}

// The items on the fight bar, slot by slot (nullptr: an empty slot).
std::vector<const CatalogueItem*> FightBar() {
    std::vector<const CatalogueItem*> bar;
    for (int i = 1; i <= kFightSlots; ++i) {
        GameObject* o = Engine::Get().Find("FightSlot (" + std::to_string(i) + ")");
        InventorySlot* s = o && o->activeInHierarchy() ? o->GetComponent<InventorySlot>() : nullptr;
        bar.push_back(s ? s->item : nullptr);
    }
    return bar;
}

int Count(const CatalogueItem& it) {
    Inventory* inv = Inventory::instance.Get();
    return inv ? inv->Count(it.name) : 0;
}

// True while the item can still do something when pressed.
bool Usable(const CatalogueItem& it) {
    if (it.counter.empty()) return true;
    return Count(it) > 0;
}

// Lit grenades and bombs lying about, and with them the live traps: read once a frame, when first
// asked for.
struct DangerView {
    double frame = -1;
    std::vector<Danger> blasts, all;
};
DangerView& View() {
    static DangerView view;
    const double frame = Time::unscaledTime();
    if (view.frame == frame) return view;
    view.frame = frame;
    view.blasts.clear();
    view.all.clear();
    for (FusedObject* f : Engine::Get().FindObjectsOfType<FusedObject>()) {
        if (f->hasExploded || f->gameObject()->IsDestroying()) continue;
        const auto* blast = dynamic_cast<const FusedBlast*>(f);
        view.blasts.push_back({f->gameObject()->position(), blast ? blast->radius : kBlastRadius});
    }
    for (PlacedTrap* t : Engine::Get().FindObjectsOfType<PlacedTrap>())
        if (!t->spent()) view.all.push_back({t->gameObject()->position(), t->radius});
    view.all.insert(view.all.end(), view.blasts.begin(), view.blasts.end());
    return view;
}
const std::vector<Danger>& Blasts() {
    return View().blasts;
}
const std::vector<Danger>& Dangers() {
    return View().all;
}

// A danger on the way along a floor from one point to another, or by the end point.
bool DangerInTheWay(Vec2 from, Vec2 to) {
    for (const Danger& d : Dangers()) {
        if (std::fabs(d.at.y - to.y) > kSameFloor) continue;
        if (std::fabs(d.at.x - to.x) < d.radius + kTrapKeepOff) return true;
        if (std::fabs(d.at.y - from.y) <= kSameFloor && (d.at.x - from.x) * (to.x - d.at.x) > 0) return true;
    }
    return false;
}

// A zombie held at a standing barricade (it comes once the barricade falls).
bool AtBarricade(Vec2 z) {
    for (WoodBarrier* b : Engine::Get().FindObjectsOfType<WoodBarrier>()) {
        const Vec2 at = b->gameObject()->position();
        if (!b->broken() && std::fabs(at.y - z.y) <= kSameFloor && std::fabs(at.x - z.x) < 2.5f) return true;
    }
    return false;
}

// A danger on the floor at a height.
bool DangerOnFloor(float y) {
    for (const Danger& d : Dangers())
        if (std::fabs(d.at.y - y) <= kSameFloor) return true;
    return false;
}

}  // namespace ls::autoplay
