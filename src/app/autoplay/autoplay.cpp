// The bot's frame: the phases of a day, the fight, and the coins after it.
#include "app/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

void Autoplay::Fight(double now) {
    CharacterController2D* p = ThePlayer();
    if (!p) return;
    const Vec2 pos = p->gameObject()->position();
    const std::vector<Enemy*> zombies = Engine::Get().FindObjectsOfType<Enemy>();
    const auto sameRoom = [&](Vec2 z) {
        return std::fabs(z.y - pos.y) <= kSameFloor && !map_.WallBetween(pos, z);
    };

    // The nearest zombie in the player's room, and whether any is near at all.
    Enemy* near = nullptr;
    float nearDx = 0;
    float anyNear = 1e9f;
    for (Enemy* e : zombies) {
        if (e->death || !e->gameObject()->activeInHierarchy()) continue;
        Vec2 z = e->gameObject()->position();
        anyNear = std::min(anyNear, std::fabs(z.x - pos.x) + std::fabs(z.y - pos.y));
        Still& still = still_[e->InstanceId()];
        if (still.since == 0 || std::fabs(z.x - still.at.x) + std::fabs(z.y - still.at.y) > 1)
            still = {z, now};
        if (!sameRoom(z)) continue;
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
        for (Enemy* e : zombies) {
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
    if (upstairs_ && !reachedPost_) {
        if (std::fabs(pos.y - postAt_.y) < 0.3f && std::fabs(pos.x - postAt_.x) < 1) {
            reachedPost_ = true;
        } else if (now - phaseAt_ > kGiveUpClimb) {
            LogWarning("AUTOPLAY", "no way up to the post found: it holds the ground instead");
            upstairs_ = false;
            postAt_ = {post_, map_.floors().empty() ? pos.y : groundY_};
            postFacing_ = 0;
        }
    }
    // A lit grenade rolling close: away from it, whatever else calls.
    for (const Danger& d : Blasts()) {
        if (std::fabs(d.at.y - pos.y) > kSameFloor || std::fabs(d.at.x - pos.x) > d.radius + 1) continue;
        const FloorPiece* here = map_.FloorUnder(pos, 0.3f);
        float away = d.at.x > pos.x ? -1.0f : 1.0f;
        if (here && (pos.x + away < here->x0 || pos.x + away > here->x1)) away = -away;
        Fire(false);
        Stick(away, 0);
        return;
    }
    const bool threat = (near && std::fabs(nearDx) < 9) || anyNear < 5;
    if (PauseOnce(now, threat)) return;
    if (PlaceDevices(now, threat)) return;
    if (ThrowAtGroup(now, zombies, sameRoom)) return;
    ChooseItem(now, near ? std::fabs(nearDx) : 1e9f, near != nullptr, near ? near->gameObject() : nullptr);

    const CatalogueItem* held = hands ? ItemCatalogue::Game().Find(hands->InHand()) : nullptr;
    const bool gun = held && IsGun(*held);
    const FloorPiece* floor = map_.FloorUnder(pos, 0.3f);

    // Too close: a zombie strikes from about two units. With a gun the bot steps back out of its
    // reach when the floor behind is free, then turns and shoots again.
    // A zombie right on the player is out of reach of a swing and of a shot alike: any weapon
    // steps away from it.
    if (near && (now < backOffUntil_ || std::fabs(nearDx) < (gun ? kBackOff : kOnTop))) {
        const float away = nearDx > 0 ? -1.0f : 1.0f;
        const float to = pos.x + away * 2.5f;
        bool free = std::fabs(to) < kHouseHalfWidth || std::fabs(to) < std::fabs(pos.x);
        if (floor && (to < floor->x0 + 0.4f || to > floor->x1 - 0.4f)) free = false;
        if (map_.WallBetween(pos, {to, pos.y})) free = false;
        for (Enemy* e : zombies) {
            if (e->death) continue;
            Vec2 z = e->gameObject()->position();
            float dx = z.x - pos.x;
            if (sameRoom(z) && dx * away > 0 && std::fabs(dx) < 4) free = false;
        }
        for (const Danger& d : Dangers())
            if (std::fabs(d.at.y - pos.y) < kSameFloor && std::fabs(d.at.x - to) < d.radius + 0.5f)
                free = false;
        if (free) {
            if (now >= backOffUntil_) backOffUntil_ = now + 0.3;
            Fire(false);
            Stick(away, 0);
            return;
        }
        backOffUntil_ = 0;
    }

    // A coin worth the walk: fresh, in this room, and no zombie near it or the bot. From a post
    // upstairs the bot also goes down (or up) for a coin while no zombie is about.
    CoinsPickup* coin = nullptr;
    float coinCost = 0;
    const bool trapHere = DangerOnFloor(pos.y);  // the way down may lead through it
    for (CoinsPickup* c : Engine::Get().FindObjectsOfType<CoinsPickup>()) {
        if (c->drop || !c->gameObject()->activeInHierarchy()) continue;
        const Vec2 at = c->gameObject()->position();
        double& seen = coinSeen_[c->gameObject()->InstanceId()];
        if (seen == 0) seen = now;
        const bool here = std::fabs(at.y - pos.y) <= kSameFloor * 2 && !map_.WallBetween(pos, at);
        float cost = std::fabs(at.x - pos.x) / kRunSpeed;
        if (DangerInTheWay(pos, at)) continue;
        if (!here) {
            if (anyNear < kCoinSafe * 2 || trapHere) continue;
            cost += std::fabs(at.y - pos.y) / kClimbSpeed + 2;
            bool clear = true;
            for (Enemy* e : zombies) {
                if (e->death) continue;
                const Vec2 z = e->gameObject()->position();
                if (std::fabs(z.y - at.y) < 2 && std::fabs(z.x - at.x) < kCoinSafe * 1.5f) clear = false;
            }
            if (!clear) continue;
        } else {
            bool safe = !near || std::fabs(nearDx) > kCoinSafe;
            if (near && std::fabs(near->gameObject()->position().x - at.x) < kCoinSafe) safe = false;
            if (!safe) continue;
        }
        if (now + cost > seen + kCoinLife) continue;
        if (!coin || cost < coinCost) {
            coin = c;
            coinCost = cost;
        }
    }
    const float coinDx = coin ? coin->gameObject()->position().x - pos.x : 0;

    if (near && (!coin || std::fabs(nearDx) < kGunRange * 0.6f)) {
        const bool right = nearDx > 0;
        if (gun && std::fabs(nearDx) >= kGunRange && now - still_[near->InstanceId()].since > kSeekAfter) {
            // Out of range and not coming: close in on it along the floor.
            Fire(false);
            WalkTo(near->gameObject()->position().x - (right ? 1.0f : -1.0f) * (kGunRange - 4), 0.5f);
            return;
        }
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
            // A person's pace on the attack button, a little uneven.
            nextFireAt_ = now + std::uniform_real_distribution<double>(kPressGapMin, kPressGapMax)(rng_);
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
            if (GoTo(postAt_, 0.5f) && right != p->m_FacingRight) Stick(right ? 1.0f : -1.0f, 0);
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
        GoTo(coin->gameObject()->position(), 0.3f);
        return;
    }
    // A zombie that does not come (one standing still at a ladder's foot on another floor) is
    // sought out.
    Enemy* sought = nullptr;
    float soughtCost = 0;
    for (Enemy* e : zombies) {
        if (e->death || !e->gameObject()->activeInHierarchy()) continue;
        const Vec2 z = e->gameObject()->position();
        if (now - still_[e->InstanceId()].since < kSeekAfter || sameRoom(z) || AtBarricade(z)) continue;
        const float cost = std::fabs(z.x - pos.x) + 3 * std::fabs(z.y - pos.y);
        if (!sought || cost < soughtCost) {
            sought = e;
            soughtCost = cost;
        }
    }
    if (sought && !DangerOnFloor(pos.y)) {
        const Vec2 z = sought->gameObject()->position();
        if (const FloorPiece* f = map_.FloorUnder(z)) {
            if (sought != lastSought_) {
                lastSought_ = sought;
                LogInfo("AUTOPLAY", "goes after " + sought->gameObject()->name + " at " +
                                        std::to_string(z.x) + "," + std::to_string(z.y));
            }
            GoTo({z.x, f->top}, 5);
            return;
        }
    }
    if (GoTo(postAt_, 0.5f) && postFacing_ != 0 && (postFacing_ > 0) != p->m_FacingRight)
        Stick(postFacing_, 0);  // look the way they come
}

float Autoplay::ExpectedHealth(GameObject* target, int health, double now) {
    // Shots that landed or missed are forgotten: a landed one shows as lost health.
    // A shot gone by with the zombie's health as it was missed: a gun that keeps missing one zombie
    // (one too low for its line of fire) is put away for another while that zombie is the target.
    for (const Shot& s : shots_) {
        GameObject* o = s.target.Get();
        if (!o || s.until < 0 || now <= s.until) continue;
        Enemy* e = o->GetComponent<Enemy>();
        if (e && !e->death && e->maxHealth >= s.healthAtShot) ++misses_[{o->InstanceId(), s.item}];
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
        // Every coin still lying, on any floor: the nearest first (a storey counts as a walk).
        const Vec2 pos = p->gameObject()->position();
        CoinsPickup* coin = nullptr;
        float coinCost = 0;
        for (CoinsPickup* c : Engine::Get().FindObjectsOfType<CoinsPickup>()) {
            if (c->drop || !c->gameObject()->activeInHierarchy()) continue;
            const Vec2 at = c->gameObject()->position();
            const float cost = std::fabs(at.x - pos.x) / kRunSpeed + std::fabs(at.y - pos.y) / kClimbSpeed;
            if (!coin || cost < coinCost) {
                coin = c;
                coinCost = cost;
            }
        }
        if (coin) {
            GoTo(coin->gameObject()->position(), 0.3f);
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
