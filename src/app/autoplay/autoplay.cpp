#include "app/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>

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
#include "platform/core/ui_control.h"
#include "platform/input/input.h"
#include "player/character_controller_2d.h"
#include "player/player_health.h"
#include "shared/level_facts.h"
#include "weapons/traps/placed_traps.h"
#include "zombies/coins_drop.h"
#include "zombies/enemy.h"

namespace ls {
using namespace autoplay;
namespace {

// Distances in world units, times in game seconds.
constexpr int kFightSlots = 10;
constexpr int kMostGuns = 8;              // gun kinds carried at once; one slot each for melee and healing
constexpr double kShopSettle = 0.6;       // the level-start restore runs in the first frames
constexpr double kShopTapGap = 0.12;      // between two taps in the shop
constexpr float kSameFloor = 1.2f;        // a zombie this close in height walks the player's floor
constexpr float kGunRange = 16;           // zombies closer than this along the floor are shot at
constexpr float kMeleeReach = 1.6f;       // a swing reaches a zombie this close
constexpr double kCoinLife = 14;          // a dropped coin vanishes after 15 s
constexpr int kHealBelow = 50;            // health at which the bot takes its first-aid kit
constexpr float kBackOff = 2.4f;          // a zombie closer than this is about to strike
constexpr float kHouseHalfWidth = 11.3f;  // the house's inside, between the outer walls
constexpr float kCoinSafe = 7;            // no zombie this close to a coin or the bot on the walk
constexpr float kTrapKeepOff = 1.2f;      // the bot keeps this far from a placed trap
constexpr float kCloseIn = 5;             // with a melee weapon the bot walks up to a zombie this close
constexpr float kOnTop = 0.8f;            // a zombie this close stands on the player
constexpr int kMissesToSwitch = 3;        // shots a gun may miss one zombie before another gun is tried
constexpr int kRich = 800;                // coins from which a slot's worth counts more than the price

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

}  // namespace

Autoplay::Autoplay(unsigned long long seed) : rng_(seed) {}

bool Autoplay::Tap(const std::string& name) {
    UiControl* ctl = FindTapTarget(name);
    if (!ctl) return false;
    ctl->Tap();
    ++taps_;
    return true;
}

void Autoplay::Stick(float h, float v) {
    if (stickSet_ && stick_.x == h && stick_.y == v) return;
    Input::Get().InjectStick(h, v);
    stick_ = {h, v};
    stickSet_ = true;
}

void Autoplay::Fire(bool down) {
    if (fireHeld_ == down) return;
    Input::Get().InjectFire(down);
    fireHeld_ = down;
}

void Autoplay::Frame(double now) {
    if (phase_ == Phase::Over) return;
    const int level = Engine::Get().activeScene().buildIndex;
    if (phase_ == Phase::Start) {
        if (levels::IsSurvivalLevel(level) && !Engine::Get().Find("WeaponWheel")) {
            status_ =
                "not playable: the survival levels hand out their weapons on a weapon wheel, "
                "and this version of the game has none";
            LogWarning("AUTOPLAY", Engine::Get().activeScene().name + ": " + status_);
            phase_ = Phase::Over;
            return;
        }
        if (!levels::IsHouseLevel(level)) {
            status_ = "not playable: '" + Engine::Get().activeScene().name + "' is not a level";
            LogWarning("AUTOPLAY", status_);
            phase_ = Phase::Over;
            return;
        }
        std::uniform_real_distribution<float> side(-2.5f, 2.5f);
        post_ = side(rng_);
        phase_ = Phase::Shop;
        phaseAt_ = now;
    }
    if (PlayerHealth::deadOr) {
        Fire(false);
        Stick(0, 0);
        status_ = "lost";
        phase_ = Phase::Over;
        return;
    }
    // The day won, as the kill counter and the victory show it (day 50 ends without the button
    // to the next day).
    if (CountEnemy::outcome == "victory") status_ = "won";
    if (phase_ != Phase::Leave && FindTapTarget("ButtonNextLevel")) {
        if (phase_ != Phase::Collect) {
            phase_ = Phase::Collect;
            phaseAt_ = now;
            status_ = "won";
            Fire(false);
        }
    }
    switch (phase_) {
        case Phase::Shop:
            Shop(now);
            break;
        case Phase::Fight:
            Fight(now);
            break;
        case Phase::Collect:
            Collect(now);
            break;
        case Phase::Leave:
            Leave(now);
            break;
        default:
            break;
    }
}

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
            auto missed = misses_.find({target, it->name});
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

bool Autoplay::WalkTo(float x, float tolerance) {
    CharacterController2D* p = ThePlayer();
    if (!p) return false;
    const Vec2 pos = p->gameObject()->position();
    const float wanted = x - pos.x;
    // A placed trap springs on the player as on a zombie: the walk stops short of one.
    for (PlacedTrap* t : Engine::Get().FindObjectsOfType<PlacedTrap>()) {
        const Vec2 at = t->gameObject()->position();
        if (std::fabs(at.y - pos.y) > kSameFloor) continue;
        const float dir = x > pos.x ? 1.0f : -1.0f;
        const float ahead = (at.x - pos.x) * dir;
        if (ahead > 0 && (x - at.x) * dir > -kTrapKeepOff) x = at.x - dir * kTrapKeepOff;
    }
    float dx = x - pos.x;
    if (std::fabs(dx) <= tolerance || dx * wanted < 0) {
        Stick(0, 0);
        return true;
    }
    Stick(dx > 0 ? 1.0f : -1.0f, 0);
    return false;
}

void Autoplay::Fight(double now) {
    CharacterController2D* p = ThePlayer();
    if (!p) return;
    const Vec2 pos = p->gameObject()->position();

    // The nearest zombie on the player's floor, and the nearest anywhere.
    Enemy* near = nullptr;
    float nearDx = 0;
    for (Enemy* e : Engine::Get().FindObjectsOfType<Enemy>()) {
        if (e->death || !e->gameObject()->activeInHierarchy()) continue;
        Vec2 z = e->gameObject()->position();
        if (std::fabs(z.y - pos.y) > kSameFloor) continue;
        float dx = z.x - pos.x;
        if (!near || std::fabs(dx) < std::fabs(nearDx)) {
            near = e;
            nearDx = dx;
        }
    }
    if (health0_ >= 0 && now >= nextLogAt_) {
        nextLogAt_ = now + 1;
        std::string line = "t " + std::to_string(static_cast<int>(now)) + " at " + std::to_string(pos.x) +
                           "," + std::to_string(pos.y) + " health " + std::to_string(health0_) + ":";
        for (Enemy* e : Engine::Get().FindObjectsOfType<Enemy>()) {
            if (e->death) continue;
            Vec2 z = e->gameObject()->position();
            if (std::fabs(z.x - pos.x) < 6 && std::fabs(z.y - pos.y) < 4)
                line += " " + e->gameObject()->name + "(" + std::to_string(z.x - pos.x).substr(0, 5) + "," +
                        std::to_string(z.y - pos.y).substr(0, 5) + " hp " + std::to_string(e->maxHealth) +
                        ")";
        }
        LogInfo("AUTOPLAY", line);
    }
    // Heal when hurt: the first-aid kit or the pills in the hand, one press.
    PlayerHealth* health = Engine::Get().FindObjectOfType<PlayerHealth>();
    EquipmentManager* hands = Engine::Get().FindObjectOfType<EquipmentManager>();
    health0_ = health ? health->currentHealth : -1;
    if (health && hands && health->currentHealth < kHealBelow) {
        const std::vector<const CatalogueItem*> bar = FightBar();
        int slot = -1;
        for (int i = 0; i < static_cast<int>(bar.size()); ++i)
            if (bar[i] && IsMedical(*bar[i]) && Usable(*bar[i]) && (slot < 0 || bar[i]->name == "Aptechka"))
                slot = i;
        if (slot >= 0) {
            if (fireHeld_) {
                Fire(false);
                return;
            }
            if (hands->InHand() != bar[slot]->name) {
                if (now >= nextChoiceAt_ && Tap("FightSlot (" + std::to_string(slot + 1) + ")")) {
                    LogInfo("AUTOPLAY", "takes " + bar[slot]->name + " at health " +
                                            std::to_string(health->currentHealth));
                    nextChoiceAt_ = now + 0.2;
                }
                return;
            }
            if (now >= nextChoiceAt_) {
                Fire(true);
                nextChoiceAt_ = now + 0.2;
            }
            return;
        }
    }
    ChooseItem(now, near ? std::fabs(nearDx) : 1e9f, near != nullptr, near ? near->gameObject() : nullptr);

    EquipmentManager* m = Engine::Get().FindObjectOfType<EquipmentManager>();
    const CatalogueItem* held = m ? ItemCatalogue::Game().Find(m->InHand()) : nullptr;
    const bool gun = held && IsGun(*held);

    // Too close: a zombie strikes from about two units. With a gun the bot steps back out of its
    // reach when the floor behind is free, then turns and shoots again.
    // A zombie right on the player is out of reach of a swing and of a shot alike: any weapon
    // steps away from it.
    if (near && (now < backOffUntil_ || std::fabs(nearDx) < (gun ? kBackOff : kOnTop))) {
        const float away = nearDx > 0 ? -1.0f : 1.0f;
        const float to = pos.x + away * 2.5f;
        bool free = std::fabs(to) < kHouseHalfWidth || std::fabs(to) < std::fabs(pos.x);
        for (Enemy* e : Engine::Get().FindObjectsOfType<Enemy>()) {
            if (e->death) continue;
            Vec2 z = e->gameObject()->position();
            float dx = z.x - pos.x;
            if (std::fabs(z.y - pos.y) <= kSameFloor && dx * away > 0 && std::fabs(dx) < 4) free = false;
        }
        if (free) {
            if (now >= backOffUntil_) backOffUntil_ = now + 0.3;
            Fire(false);
            Stick(away, 0);
            return;
        }
        backOffUntil_ = 0;
    }

    // A coin worth the walk: fresh, on this floor, and no zombie near it or the bot.
    CoinsPickup* coin = nullptr;
    float coinDx = 0;
    for (CoinsPickup* c : Engine::Get().FindObjectsOfType<CoinsPickup>()) {
        if (c->drop || !c->gameObject()->activeInHierarchy()) continue;
        Vec2 at = c->gameObject()->position();
        if (std::fabs(at.y - pos.y) > kSameFloor * 2) continue;
        float dx = at.x - pos.x;
        bool safe = !near || std::fabs(nearDx) > kCoinSafe;
        if (near && std::fabs(near->gameObject()->position().x - at.x) < kCoinSafe) safe = false;
        if (!safe) continue;
        if (!coin || std::fabs(dx) < std::fabs(coinDx)) {
            coin = c;
            coinDx = dx;
        }
    }

    if (near && (!coin || std::fabs(nearDx) < kGunRange * 0.6f)) {
        const bool right = nearDx > 0;
        if (right != p->m_FacingRight && std::fabs(nearDx) > 0.25f) {
            // Turn round: one frame of stick towards the zombie.
            Fire(false);
            Stick(right ? 1.0f : -1.0f, 0);
            return;
        }
        bool inRange = gun ? std::fabs(nearDx) < kGunRange : std::fabs(nearDx) < kMeleeReach;
        if (inRange) {
            Stick(0, 0);
            // Press and release: every press is one shot or swing. A gun does not fire again at
            // a zombie the shots on their way will already kill.
            if (fireHeld_) {
                Fire(false);
                return;
            }
            if (now < nextFireAt_) return;
            if (gun) {
                if (ExpectedHealth(near->gameObject(), near->maxHealth, now) <= 0) return;
                LogInfo("AUTOPLAY", "fires " + held->name + " (" + std::to_string(Count(*held)) +
                                        " left) at " + std::to_string(nearDx) + ", health " +
                                        std::to_string(near->maxHealth));
                Shot shot;
                shot.target = near->gameObject();
                shot.healthAtShot = near->maxHealth;
                shot.item = held->name;
                // A spread loses some pellets at a distance.
                shot.damage =
                    PressDamage(*held) * (held->name == "ShotGun" || held->name == "ShotgunBliz" ? 0.6f : 1);
                shot.until = now + std::fabs(nearDx) / 16 + 0.35;
                shots_.push_back(shot);
            }
            Fire(true);
            nextFireAt_ = now + 0.1;
            return;
        }
        Fire(false);
        if (!gun && std::fabs(nearDx) < kCloseIn) {
            // A zombie that strikes from further than a swing reaches (the bear) is met up close.
            WalkTo(near->gameObject()->position().x - (right ? 1.0f : -1.0f) * kMeleeReach * 0.6f, 0.2f);
            return;
        }
        if (!gun) {
            // A melee weapon waits for the zombie at the post.
            WalkTo(post_, 0.5f);
            if (std::fabs(post_ - pos.x) <= 0.5f && right != p->m_FacingRight) Stick(right ? 1.0f : -1.0f, 0);
            return;
        }
    }
    Fire(false);
    if (coin) {
        if (coin != lastCoin_) {
            lastCoin_ = coin;
            LogInfo("AUTOPLAY", "goes for the coin " + coin->gameObject()->name + " at " +
                                    std::to_string(pos.x + coinDx));
        }
        WalkTo(pos.x + coinDx, 0.3f);
        return;
    }
    WalkTo(post_, 0.5f);
}

float Autoplay::ExpectedHealth(GameObject* target, int health, double now) {
    // Shots that landed or missed are forgotten: a landed one shows as lost health.
    // A shot gone by with the zombie's health as it was missed: a gun that keeps missing one zombie
    // (one too low for its line of fire) is put away for another while that zombie is the target.
    for (const Shot& s : shots_) {
        GameObject* o = s.target.Get();
        if (!o || s.until < 0 || now <= s.until) continue;
        Enemy* e = o->GetComponent<Enemy>();
        if (e && !e->death && e->maxHealth >= s.healthAtShot) ++misses_[{o, s.item}];
    }
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                                [&](const Shot& s) { return now > s.until || !s.target.Get(); }),
                 shots_.end());
    float expected = static_cast<float>(health);
    for (Shot& s : shots_)
        if (s.target.Get() == target) {
            if (health < s.healthAtShot)
                s.until = -1;  // it landed
            else
                expected -= s.damage;
        }
    return expected;
}

void Autoplay::Collect(double now) {
    Fire(false);
    CharacterController2D* p = ThePlayer();
    if (p && now - phaseAt_ < kCoinLife) {
        const Vec2 pos = p->gameObject()->position();
        CoinsPickup* coin = nullptr;
        float coinDx = 0;
        for (CoinsPickup* c : Engine::Get().FindObjectsOfType<CoinsPickup>()) {
            if (c->drop || !c->gameObject()->activeInHierarchy()) continue;
            Vec2 at = c->gameObject()->position();
            if (std::fabs(at.y - pos.y) > kSameFloor * 2) continue;
            float dx = at.x - pos.x;
            if (!coin || std::fabs(dx) < std::fabs(coinDx)) {
                coin = c;
                coinDx = dx;
            }
        }
        if (coin) {
            WalkTo(pos.x + coinDx, 0.3f);
            return;
        }
    }
    Stick(0, 0);
    if (Tap("ButtonNextLevel")) {
        phase_ = Phase::Leave;
        phaseAt_ = now;
        nextTapAt_ = now + 1;
    }
}

void Autoplay::Leave(double now) {
    // The loading screen waits for a key once the next level is ready.
    if (now < nextTapAt_) return;
    Input& in = Input::Get();
    if (in.GetKey("Space"))
        in.InjectKey("Space", false);
    else
        in.InjectKey("Space", true);
    nextTapAt_ = now + 0.25;
}

}  // namespace ls
