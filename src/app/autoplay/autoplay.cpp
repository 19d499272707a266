#include "app/autoplay/autoplay.h"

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

namespace ls {
using namespace autoplay;
namespace {

// Distances in world units, times in game seconds.
constexpr int kFightSlots = 10;
constexpr int kMostGuns = 8;              // gun kinds carried at once; one slot each for melee and healing
constexpr double kShopSettle = 0.6;       // the level-start restore runs in the first frames
constexpr double kShopTapGap = 0.12;      // between two taps in the shop
constexpr float kSameFloor = 1.2f;        // a zombie this close in height walks the player's floor
constexpr float kGunRange = 12.5f;        // zombies nearer along the floor are shot at: half a screen
constexpr float kMeleeReach = 1.6f;       // a swing reaches a zombie this close
constexpr double kCoinLife = 14;          // a dropped coin vanishes after 15 s
constexpr int kHealBelow = 50;            // health at which the bot takes its first-aid kit
constexpr float kBackOff = 2.4f;          // a zombie closer than this is about to strike
constexpr float kHouseHalfWidth = 11.3f;  // the house's inside, between the outer walls
constexpr float kCoinSafe = 7;            // no zombie this close to a coin or the bot on the walk
constexpr float kTrapKeepOff = 1.6f;  // the bot stops this far outside a placed trap's circle (it slides on)
constexpr float kBlastRadius = 5;     // a lit grenade's blast, when the thing does not say
constexpr float kClimbSpeed = 4;      // up and down a ladder, units/s
constexpr float kRunSpeed = 8;        // along a floor, units/s (a little under the real pace)
constexpr double kGiveUpClimb = 25;   // a way upstairs not made in this long is given up
constexpr double kSeekAfter = 12;     // a zombie elsewhere that stood still this long is sought out
constexpr int kLastDayUpstairs = 40;  // the last day the bot may hold a room upstairs
constexpr float kBarricadeOffCentre =
    1.5f;                           // the bot puts a barricade down standing this far past the middle
constexpr float kThrowNearest = 7;  // a grenade goes to a group no closer than this (its blast reaches 5)
constexpr float kThrowFarthest = 13;
constexpr float kGroupSpan = 3;  // zombies this close together make a group
constexpr int kGroupToThrow = 3;
constexpr float kTrapAhead = 1.6f;  // the bot puts a trap down standing this far in from the ladder's top
constexpr float kCloseIn = 5;       // with a melee weapon the bot walks up to a zombie this close
constexpr float kOnTop = 0.8f;      // a zombie this close stands on the player
constexpr int kMissesToSwitch = 3;  // shots a gun may miss one zombie before another gun is tried
constexpr int kRich = 800;          // coins from which a slot's worth counts more than the price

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

// What the bot keeps out of: a live trap's circle (it springs on the player too) and the blast of a
// lit grenade or bomb lying on the floor.
struct Danger {
    Vec2 at;
    float radius = 0;
};
// Lit grenades and bombs (found among all objects: a thrown one is not counted as enabled), and with
// them the live traps: read once a frame, when first asked for.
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
    for (FusedObject* f : Engine::Get().FindObjectsOfType<FusedObject>(true)) {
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
        Still& still = still_[e];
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
        if (gun && std::fabs(nearDx) >= kGunRange && now - still_[near].since > kSeekAfter) {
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
        if (now - still_[e].since < kSeekAfter || sameRoom(z) || AtBarricade(z)) continue;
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
