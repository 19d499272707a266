// The bot on its way: walking, climbing between storeys, the room it holds, and the traps, barricades
// and pause it puts down or taps.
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

bool Autoplay::WalkTo(float x, float tolerance) {
    CharacterController2D* p = ThePlayer();
    if (!p) return false;
    const Vec2 pos = p->gameObject()->position();
    const float wanted = x - pos.x;
    // A placed trap springs on the player as on a zombie: the walk stops short of its circle.
    for (const Danger& d : Dangers()) {
        const Vec2 at = d.at;
        if (std::fabs(at.y - pos.y) > kSameFloor) continue;
        const float keep = d.radius + kTrapKeepOff;
        const float dir = x > pos.x ? 1.0f : -1.0f;
        const float ahead = (at.x - pos.x) * dir;
        // Out of a circle it stands in (one just put down) the walk goes on; into one it never goes.
        if (ahead > 0 && std::fabs(at.x - pos.x) >= d.radius + 0.3f && (x - at.x) * dir > -keep)
            x = at.x - dir * keep;
    }
    float dx = x - pos.x;
    if (std::fabs(dx) <= tolerance || dx * wanted < 0) {
        Stick(0, 0);
        return true;
    }
    Stick(dx > 0 ? 1.0f : -1.0f, 0);
    return false;
}

const FloorPiece* Autoplay::NextFloor(const FloorPiece* from, const FloorPiece* to) const {
    // The house stands still all day: a way found once holds for every frame of the climb.
    const auto known = routes_.find({from, to});
    if (known != routes_.end()) return known->second;
    const FloorPiece* step = SearchNextFloor(from, to);
    routes_.emplace(std::make_pair(from, to), step);
    return step;
}

const FloorPiece* Autoplay::SearchNextFloor(const FloorPiece* from, const FloorPiece* to) const {
    // Breadth first over the floor pieces, a ladder joining two of them.
    const std::vector<FloorPiece>& floors = map_.floors();
    const auto index = [&](const FloorPiece* f) { return static_cast<size_t>(f - floors.data()); };
    std::vector<int> cameFrom(floors.size(), -2);
    std::vector<size_t> queue{index(from)};
    cameFrom[index(from)] = -1;
    for (size_t q = 0; q < queue.size(); ++q) {
        const size_t at = queue[q];
        if (at == index(to)) break;
        for (size_t n = 0; n < floors.size(); ++n)
            if (cameFrom[n] == -2 && floors[n].x1 - floors[n].x0 > 2 &&
                map_.LadderBetween(floors[at], floors[n], floors[n].x0)) {
                cameFrom[n] = static_cast<int>(at);
                queue.push_back(n);
            }
    }
    if (cameFrom[index(to)] == -2) return nullptr;
    size_t step = index(to);
    while (cameFrom[step] >= 0 && static_cast<size_t>(cameFrom[step]) != index(from))
        step = static_cast<size_t>(cameFrom[step]);
    return &floors[step];
}

bool Autoplay::GoTo(Vec2 to, float tolerance) {
    CharacterController2D* p = ThePlayer();
    if (!p) return false;
    const Vec2 pos = p->gameObject()->position();
    const FloorPiece* want = map_.FloorUnder(to);
    const FloorPiece* on = map_.FloorUnder(pos, 0.3f);
    const bool standing = on && std::fabs(pos.y - on->top) < 0.3f && p->standing;
    if (standing) travelFloor_ = on;
    if (!want || (standing && on == want)) {
        sinking_ = false;
        return WalkTo(to.x, tolerance);
    }
    const Shaft* shaft = map_.ShaftAt(pos);
    const FloorPiece* next = nullptr;
    if (standing) {
        next = NextFloor(on, want);
        if (!next) return WalkTo(to.x, tolerance);
        const Shaft* ladder = map_.LadderBetween(*on, *next, to.x);
        if (!ladder) return WalkTo(to.x, tolerance);
        if (!shaft || shaft != ladder || std::fabs(pos.x - ladder->x) > 0.3f) {
            // To the ladder's foot (or off the floor's end into its shaft).
            sinking_ = next->top < pos.y;
            WalkTo(ladder->x, 0.1f);
            return false;
        }
    } else if (!shaft) {
        // Stepping off a ladder or falling: steer for the way on.
        Stick(to.x > pos.x ? 1.0f : -1.0f, 0);
        return false;
    }
    if (!next) {
        // On the ladder: the landing to make for is the one the way goes through.
        const FloorPiece* from = travelFloor_ ? travelFloor_ : map_.FloorUnder(pos, 0.3f);
        next = from ? NextFloor(from, want) : nullptr;
        if (!next || !map_.LadderBetween(*next, *want, to.x)) next = want;
        for (const FloorPiece* f : map_.Landings(*shaft))
            if (f == want) next = want;
    }
    const std::vector<const FloorPiece*> landings = map_.Landings(*shaft);
    const bool lowest = !landings.empty() && landings.front() == next;
    if (lowest) {
        sinking_ = false;
        Stick(0, 0);  // let go: down to the foot
        return false;
    }
    if (sinking_ && pos.y > next->top - 0.5f) {
        Stick(0, 0);
        return false;
    }
    sinking_ = false;
    if (pos.y < next->top + 0.1f) {
        Stick(0, 1);
        return false;
    }
    const float side = (next->x0 + next->x1) / 2 > shaft->x ? 1.0f : -1.0f;
    Stick(side, 0.3f);
    return false;
}

void Autoplay::ChoosePost(int level) {
    map_.Read();
    routes_.clear();
    postAt_ = {post_, 0};
    postFacing_ = 0;
    upstairs_ = false;
    // The ground: the lowest floor there.
    postAt_.y = 1e9f;
    for (const FloorPiece& f : map_.floors())
        if (f.x0 <= postAt_.x && f.x1 >= postAt_.x && f.top < postAt_.y) postAt_.y = f.top;
    if (map_.empty()) postAt_.y = 0;
    groundY_ = postAt_.y;
    if (map_.empty()) return;
    // The zombies climb no higher than the day lets them: one ladder end more every five days.
    // From day 41 on the crowds are too thick to hold a room upstairs with one ladder's lane.
    if (level > kLastDayUpstairs) return;
    const int highestEnd = std::min(11, (level - 1) / 5 + 1);
    // Rooms upstairs that one ladder alone leads to: the zombies all come up that one ladder.
    struct Room {
        const FloorPiece* floor;
        const Shaft* ladder;
    };
    std::vector<Room> rooms;
    for (const Shaft& s : map_.shafts()) {
        const std::vector<const FloorPiece*> landings = map_.Landings(s);
        for (size_t i = 1; i < landings.size() && static_cast<int>(i) < highestEnd; ++i) {
            const FloorPiece* f = landings[i];
            if (f->x1 - f->x0 > 12 || std::fabs(s.x) < 6) continue;  // a full-width floor or the roof's
            rooms.push_back({f, &s});
        }
    }
    std::uniform_real_distribution<float> coin(0, 1);
    if (rooms.empty() || coin(rng_) < 0.6f) return;  // upstairs on two days in five
    const Room& r = rooms[std::uniform_int_distribution<size_t>(0, rooms.size() - 1)(rng_)];
    const bool ladderLeft = r.ladder->x < r.floor->x0;
    postAt_ = {ladderLeft ? r.floor->x1 - 1.0f : r.floor->x0 + 1.0f, r.floor->top};
    postFacing_ = ladderLeft ? -1.0f : 1.0f;
    trapSpot_ = {ladderLeft ? r.floor->x0 + kTrapAhead : r.floor->x1 - kTrapAhead, r.floor->top};
    // The floor below, which the zombies from the far side cross to come up the room's ladder.
    const std::vector<const FloorPiece*> landings = map_.Landings(*r.ladder);
    for (size_t i = 1; i < landings.size(); ++i)
        if (landings[i] == r.floor && landings[i - 1]->x1 - landings[i - 1]->x0 > 12)
            barricadeSpot_ =
                Vec2{ladderLeft ? kBarricadeOffCentre : -kBarricadeOffCentre, landings[i - 1]->top};
    upstairs_ = true;
    LogInfo("AUTOPLAY", "post upstairs at " + std::to_string(postAt_.x) + "," + std::to_string(postAt_.y));
}

bool Autoplay::PlaceDevices(double now, bool threat) {
    if (threat || !upstairs_) return false;
    // The barricade first, on the floor below where the zombies from the far side cross over to
    // the room's ladder; then the trap at the ladder's top.
    if (!barricadePlaced_ && barricadeSpot_ &&
        PutDown(now, "Barrikade", *barricadeSpot_, -postFacing_, barricadePlaced_))
        return true;
    return !trapPlaced_ && PutDown(now, "Trap", trapSpot_, postFacing_, trapPlaced_);
}

bool Autoplay::PutDown(double now, const std::string& item, Vec2 spot, float facing, bool& done) {
    Inventory* inv = Inventory::instance.Get();
    if (!inv || inv->Count(item) <= 0) {
        done = true;  // not carried today
        return false;
    }
    const std::vector<const CatalogueItem*> bar = FightBar();
    int slot = -1;
    for (int i = 0; i < static_cast<int>(bar.size()); ++i)
        if (bar[i] && bar[i]->name == item && Usable(*bar[i])) slot = i;
    if (slot < 0) return false;
    CharacterController2D* p = ThePlayer();
    if (!p) return false;
    const Vec2 pos = p->gameObject()->position();
    if (!GoTo(spot, 0.3f)) return true;
    // Face the way the zombies come from, then put it down in front.
    EquipmentManager* hands = Engine::Get().FindObjectOfType<EquipmentManager>();
    if (fireHeld_) {
        Fire(false);
        return true;
    }
    if ((facing > 0) != p->m_FacingRight) {
        Stick(facing, 0);
        return true;
    }
    Stick(0, 0);
    if (!hands || hands->InHand() != item) {
        if (now >= nextChoiceAt_ && Tap("FightSlot (" + std::to_string(slot + 1) + ")"))
            nextChoiceAt_ = now + 0.3;
        return true;
    }
    if (now < nextChoiceAt_) return true;
    LogInfo("AUTOPLAY", "puts " + item + " down at " + std::to_string(pos.x) + "," + std::to_string(pos.y));
    Fire(true);
    done = true;
    nextChoiceAt_ = now + 0.3;
    return true;
}

bool Autoplay::ThrowAtGroup(double now, const std::vector<Enemy*>& zombies,
                            const std::function<bool(Vec2)>& sameRoom) {
    if (throwing_.empty()) {
        // A group coming along the room, far enough that the blast spares the bot (looked for a
        // few times a second while a grenade is carried).
        CharacterController2D* p = ThePlayer();
        Inventory* inv = Inventory::instance.Get();
        if (!p || !inv || now < nextThrowAt_ || inv->Count("Granade") <= 0) return false;
        nextThrowAt_ = now + 0.25;
        const Vec2 pos = p->gameObject()->position();
        int best = 0;
        float side = 0;
        for (Enemy* a : zombies) {
            if (a->death) continue;
            const Vec2 za = a->gameObject()->position();
            const float dx = za.x - pos.x;
            if (!sameRoom(za) || std::fabs(dx) < kThrowNearest || std::fabs(dx) > kThrowFarthest) continue;
            int group = 0;
            for (Enemy* b : zombies) {
                if (b->death) continue;
                const Vec2 zb = b->gameObject()->position();
                if (sameRoom(zb) && (zb.x - pos.x) * dx > 0 && std::fabs(zb.x - za.x) < kGroupSpan) ++group;
            }
            if (group > best) {
                best = group;
                side = dx > 0 ? 1.0f : -1.0f;
            }
        }
        if (best < kGroupToThrow) return false;
        const std::vector<const CatalogueItem*> bar = FightBar();
        for (int i = 0; i < static_cast<int>(bar.size()); ++i)
            if (bar[i] && bar[i]->name == "Granade" && Usable(*bar[i])) {
                throwing_ = bar[i]->name;
                throwSlot_ = i;
                throwSide_ = side;
                LogInfo("AUTOPLAY", "throws " + throwing_ + " at a group of " + std::to_string(best));
            }
        if (throwing_.empty()) return false;
        nextThrowAt_ = now + 4;
    }
    if (now > nextThrowAt_ - 2) {  // given up
        throwing_.clear();
        return false;
    }
    CharacterController2D* p = ThePlayer();
    EquipmentManager* hands = Engine::Get().FindObjectOfType<EquipmentManager>();
    if (!p || !hands) return false;
    if (fireHeld_) {
        Fire(false);
        if (thrown_) {
            thrown_ = false;
            throwing_.clear();
        }
        return true;
    }
    if ((throwSide_ > 0) != p->m_FacingRight) {
        Stick(throwSide_, 0);
        return true;
    }
    Stick(0, 0);
    if (hands->InHand() != throwing_) {
        if (now >= nextChoiceAt_ && Tap("FightSlot (" + std::to_string(throwSlot_ + 1) + ")"))
            nextChoiceAt_ = now + 0.3;
        return true;
    }
    if (now < nextChoiceAt_) return true;
    Fire(true);
    thrown_ = true;
    nextChoiceAt_ = now + 0.2;
    return true;
}

bool Autoplay::PauseOnce(double now, bool threat) {
    if (pauseStep_ == 2) return false;
    if (pauseStep_ == 0) {
        if (pauseAt_ == 0) pauseAt_ = now + std::uniform_real_distribution<double>(8, 40)(rng_);
        if (now < pauseAt_ || threat || !shots_.empty()) return false;
        Fire(false);
        Stick(0, 0);
        if (Tap("ButtonPause")) {
            LogInfo("AUTOPLAY", "pauses");
            pauseStep_ = 1;
            pauseAt_ = now + 0.5;
        } else {
            pauseStep_ = 2;
        }
        return true;
    }
    if (now < pauseAt_) return true;
    if (!Tap("ButtonResume")) return true;
    pauseStep_ = 2;
    return true;
}

}  // namespace ls
