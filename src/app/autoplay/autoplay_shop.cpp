// The bot in the shop: what it buys with the coins it has, and which item it holds in the fight.
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplay_parts.h"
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

namespace ls {
using namespace autoplay;

void Autoplay::Shop(double now) {
    if (!FindTapTarget("ButtonReady")) {
        // The shop is closed: the fight has begun.
        if (now - phaseAt_ > kShopSettle) {
            phase_ = Phase::Fight;
            phaseAt_ = now;
        }
        return;
    }
    if (now - phaseAt_ < kShopSettle || now < nextTapAt_) return;
    nextTapAt_ = now + kShopTapGap;
    if (!postChosen_) {
        // Where to hold the day decides what is worth buying.
        ChoosePost(Engine::Get().activeScene().buildIndex);
        postChosen_ = true;
    }
    Inventory* inv = Inventory::instance.Get();
    if (!inv) return;
    const int coins = MoneyPlayer::coinsCount;
    const bool room = static_cast<int>(inv->items.size()) < inv->space;
    const ItemCatalogue& cat = ItemCatalogue::Game();

    // A buy the bot wants: the item and how much it is worth to it (higher first).
    const CatalogueItem* best = nullptr;
    float bestValue = 0;
    auto consider = [&](const CatalogueItem& it, float value) {
        if (value > bestValue) {
            best = &it;
            bestValue = value;
        }
    };
    int melee = 0, guns = 0;
    for (const CatalogueItem* it : inv->items)
        if (it) {
            melee += IsMelee(*it) ? 1 : 0;
            guns += IsGun(*it) ? 1 : 0;
        }
    // Budget: what the day may spend. A reserve stays for later days' better cards.
    if (shopBudget_ < 0) shopBudget_ = std::max(60, coins * 3 / 4);
    const int spent = shopStartCoins_ < 0 ? 0 : shopStartCoins_ - coins;
    if (shopStartCoins_ < 0) shopStartCoins_ = coins;
    const int left = shopBudget_ - spent;
    // A tap the shop refused (the sound of a wrong buy, the coins unchanged) is not tried again.
    if (!lastBuy_.empty() && coins == coinsBeforeBuy_) refused_.insert(lastBuy_);
    lastBuy_.clear();
    // The gun kinds worth a slot: the best harm for a coin among the open cards.
    std::vector<const CatalogueItem*> openGuns;
    for (const CatalogueItem& it : cat.Items())
        if (IsGun(it) && it.coins > 0 && PressDamage(it) > 0 && CardOpen(it.name)) openGuns.push_back(&it);
    // Short of coins the harm a coin buys decides; with plenty, the harm a full slot holds.
    const bool rich = coins >= kRich;
    auto worth = [&](const CatalogueItem& it) { return rich ? SlotWorth(it) / 100 : DamagePerCoin(it); };
    std::stable_sort(openGuns.begin(), openGuns.end(),
                     [&](const CatalogueItem* a, const CatalogueItem* b) { return worth(*a) > worth(*b); });
    auto worthASlot = [&](const CatalogueItem& it) {
        for (size_t i = 0; i < openGuns.size() && i < static_cast<size_t>(kMostGuns); ++i)
            if (openGuns[i] == &it) return true;
        return false;
    };
    for (const CatalogueItem& it : cat.Items()) {
        if (it.coins <= 0 || it.coins > coins || it.coins > left || refused_.count(it.name)) continue;
        if (!inv->CanBuy(it.name)) continue;
        const bool carried = inv->Contains(it.name);
        if (!carried && !room) continue;
        if (!CardOpen(it.name)) continue;
        if (IsGun(it)) {
            if (PressDamage(it) <= 0) continue;
            if (it.cap > 0 && Count(it) + it.amount > it.cap) continue;
            if (!carried && (guns >= std::min(kMostGuns, inv->space - 2) || !worthASlot(it))) continue;
            // The most harm for a coin first; a small random lean spreads the seeds' choices.
            std::uniform_real_distribution<float> lean(0.9f, 1.1f);
            consider(it, 10 + worth(it) * lean(rng_));
        } else if (IsMelee(it)) {
            if (melee >= 1 || carried || Count(it) > 0) continue;
            consider(it, (melee == 0 ? 30 : 4) + PressDamage(it) / 10);
        } else if (it.name == "Trap") {
            // A bear trap on the zombies' way holds the first one for a while: worth its price
            // once the coins run to more than the guns.
            if (!upstairs_ || carried || Count(it) > 0 || coins < 100) continue;
            consider(it, 25);
        } else if (it.name == "Granade") {
            // Grenades for the crowds, with coins to spare and a slot the guns left free (a slot
            // taken from a gun costs more on the long days than the grenades win).
            if (coins < 500 || (!carried && !room)) continue;
            if (it.cap > 0 && Count(it) + it.amount > it.cap) continue;
            consider(it, 9.5f);
        } else if (it.name == "Barrikade") {
            // A barricade on the floor below the room holds the zombies crossing from the far side
            // while the bot meets the near side's: worth it on a well-paid day.
            if (!upstairs_ || !barricadeSpot_ || Count(it) > 0 || coins < 300) continue;
            consider(it, 24);
        } else if (IsMedical(it)) {
            // The first-aid kit heals more; the pills only while the kit is out of reach.
            const bool kit = it.name == "Aptechka";
            const int want = kit ? (coins >= 600   ? 3
                                    : coins >= 250 ? 1
                                                   : 0)
                                 : (coins < 250 && coins >= 80 ? 1 : 0);
            if (Count(it) >= want || (!kit && inv->Contains("Aptechka"))) continue;
            consider(it, kit ? 9 : 8);
        }
    }
    if (best) {
        LogInfo("AUTOPLAY", "buys " + best->name + " (" + std::to_string(best->coins) + " of " +
                                std::to_string(coins) + " coins)");
        lastBuy_ = best->name;
        coinsBeforeBuy_ = coins;
        Tap("Buy" + best->name);
        return;
    }
    LogInfo("AUTOPLAY", "ready with " + std::to_string(coins) + " coins");
    Tap("ButtonReady");
}

void Autoplay::ChooseItem(double now, float threatDistance, bool threatSameFloor, const GameObject* target) {
    if (now < nextChoiceAt_) return;
    const std::vector<const CatalogueItem*> bar = FightBar();
    int pick = -1;
    float pickValue = -1;
    for (int i = 0; i < static_cast<int>(bar.size()); ++i) {
        const CatalogueItem* it = bar[i];
        if (!it || !Usable(*it)) continue;
        float value = -1;
        if (IsGun(*it)) {
            auto missed = misses_.find({target ? target->InstanceId() : 0, it->name});
            value =
                missed != misses_.end() && missed->second >= kMissesToSwitch ? 10 : 100 + PressDamage(*it);
        } else if (IsMelee(*it))
            value = threatSameFloor && threatDistance < kMeleeReach * 2 ? 50 + PressDamage(*it) : 20;
        if (value > pickValue) {
            pick = i;
            pickValue = value;
        }
    }
    if (pick < 0) return;
    EquipmentManager* m = Engine::Get().FindObjectOfType<EquipmentManager>();
    if (m && m->InHand() == bar[pick]->name) return;
    if (Tap("FightSlot (" + std::to_string(pick + 1) + ")")) {
        LogInfo("AUTOPLAY", "takes " + bar[pick]->name);
        nextChoiceAt_ = now + 0.3;
    }
}

}  // namespace ls
