// A barricade and a bear trap on a real day of the house. On day 12 the zombies climb to storey 2
// when the player is there (the first three come from the left, the first a sturdy one): a scripted player
// climbs the left ladder to storey 2, where they come up, and puts the device down in their way, through the
// same input a player gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "inventory/catalogue/catalogue.h"
#include "inventory/inventory.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "shared/saved_keys.h"
#include "support/engine_test.h"
#include "weapons/traps/barrikade.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"

using namespace ls;

namespace {

class TrapDayTest : public lstest::GameAssetsTest {
  protected:
    TrapDayTest() : GameAssetsTest(1) {}

    /// One frame with the joystick held at (h, v) and the attack button as given.
    void Hold(float h, float v, bool fire = false) {
        Input::Get().BeginFrame();
        Input::Get().InjectStick(h, v);
        Input::Get().InjectFire(fire);
        Engine::Get().Frame(1.0f / 60);
    }
    void Hold(float h, float v, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Hold(h, v);
    }
    GameObject* player() const { return Obj("Player"); }
    int PlayerHealthNow() const { return player()->GetComponent<PlayerHealth>()->currentHealth; }
    void WalkTo(float x) {
        for (int i = 0; i < 900 && std::abs(player()->position().x - x) > 0.2f; ++i)
            Hold(player()->position().x > x ? -1.0f : 1.0f, 0);
        Hold(0, 0, 0.2);
    }

    /// Day 12 on a fresh save with `item` bought in the shop, the fight readied and the item in
    /// the hand; the player then climbs the left ladder to storey 2 and stands at x = `standX`
    /// looking left, towards the ladder's top where the zombies come up.
    void ClimbToStorey2WithItem(const std::string& item, float standX) {
        Settings& s = Settings::Get();
        s.DeleteAll();
        AudioSystem::Get().ClearEvents();
        s.SetInt(keys::kLevel, 12);
        s.SetInt(keys::kFirstLevelPlayed, 1);
        s.SetString(keys::kCoinsSaveObject, "{\"coinsObject\":1000}");
        Engine::Get().LoadSceneNow(*Engine::Get().FindScene("Day_12"));
        for (int i = 0; i < 150; ++i) Step();
        Inventory::instance->Add(ItemCatalogue::Game().Get(item));
        Step();
        Tap("ButtonReady");
        Tap("FightSlot (1)");
        ASSERT_TRUE(Shown(ItemCatalogue::Game().Get(item).held)) << "not in the hand";
        WalkTo(-10.25f);
        for (int i = 0; i < 600 && player()->position().y < -1.3f; ++i) Hold(0, 1);
        Hold(1, 0.3f, 0.4);
        WalkTo(standX);
        Hold(-1, 0, 0.05);  // turn round to the ladder
        Hold(0, 0, 0.2);
        ASSERT_NEAR(player()->position().y, -1.34, 0.1) << "not on storey 2";
    }
    static int Plays(const std::string& name) {
        int n = 0;
        for (auto& e : AudioSystem::Get().Events())
            if (e.verb == "play" && e.name == name) ++n;
        return n;
    }
    void Press() {
        Hold(0, 0, true);
        Hold(0, 0, false);
    }
};

/// What a script on storey 2 saw: when the player was first hurt, and of the barricade (if one was
/// put down) its lowest health, when it was first struck and when it fell.
struct Storey2Run {
    double firstHurt = -1, firstStruck = -1, fell = -1;
    int lowest = 1000, placedHealth = 0;
};

}  // namespace

class BarricadeDayTest : public TrapDayTest {
  protected:
    Storey2Run Play(bool putBarricade) {
        Storey2Run r;
        ClimbToStorey2WithItem("Barrikade", -7.5f);
        const double start = Time::time();
        if (putBarricade) Press();
        Handle<GameObject> placed(Engine::Get().Find("Barrikade"));
        // Back off out of reach of the strikes over it, and look at it.
        WalkTo(-4.0f);
        Hold(-1, 0, 0.05);
        WoodBarrier* b = nullptr;
        if (putBarricade) {
            EXPECT_TRUE(placed) << "no barricade put down";
            if (placed) {
                b = static_cast<WoodBarrier*>(placed->Find("Barricade")->GetComponentByName("Barrikade"));
                r.placedHealth = b->maxHealth;
                EXPECT_NEAR(placed->position().y, -1.34, 0.1);
                EXPECT_LT(placed->position().x, -7.0f);
                std::printf("placed at %.2f %.2f, player %.2f\n", placed->position().x, placed->position().y,
                            player()->position().x);
            }
        }
        for (int i = 0; i < 120 * 60 && r.firstHurt < 0; ++i) {
            Hold(0, 0);
            if (r.firstHurt < 0 && PlayerHealthNow() < 100) r.firstHurt = Time::time();
            if (!b) continue;
            if (placed) {
                r.lowest = std::min(r.lowest, b->maxHealth);
                if (r.firstStruck < 0 && b->maxHealth < r.placedHealth) r.firstStruck = Time::time();
            } else if (r.fell < 0) {
                r.fell = Time::time();
            }
        }
        for (double* t : {&r.firstHurt, &r.firstStruck, &r.fell})
            if (*t >= 0) *t -= start;
        return r;
    }
};

TEST_F(BarricadeDayTest, ABarricadeWhereTheZombiesComeUpIsStruckWearsDownFallsAndKeepsThePlayerUnhurtLonger) {
    Storey2Run without = Play(false);
    ASSERT_GT(without.firstHurt, 0) << "the zombies never reached the player on storey 2";
    Storey2Run with = Play(true);
    EXPECT_EQ(with.placedHealth, 80);
    EXPECT_GT(with.firstStruck, 0) << "no zombie struck the barricade";
    EXPECT_LT(with.lowest, 80) << "it lost no health";
    EXPECT_GT(with.fell, with.firstStruck) << "it never fell";
    EXPECT_EQ(Plays("WoodBundle"), 1);
    ASSERT_GT(with.firstHurt, 0);
    EXPECT_GE(with.firstHurt, with.fell) << "hurt through a standing barricade";
    EXPECT_GT(with.firstHurt, without.firstHurt + 5);
    RecordProperty("firstHurtWithout", std::to_string(without.firstHurt));
    RecordProperty("firstHurtWith", std::to_string(with.firstHurt));
    RecordProperty("barricadeStruck", std::to_string(with.firstStruck));
    RecordProperty("barricadeFell", std::to_string(with.fell));
}

TEST_F(TrapDayTest, ABearTrapOnTheZombiesWayHoldsTheFirstOneForTenSeconds) {
    ClimbToStorey2WithItem("Trap", -6.0f);
    Press();
    Handle<GameObject> trap(Engine::Get().Find("Trap"));
    ASSERT_TRUE(trap) << "no trap put down";
    EXPECT_NEAR(trap->position().y, -1.34, 0.1);
    const float trapX = trap->position().x;
    WalkTo(-2.5f);  // out of its circle before it is live
    for (int i = 0; i < 90 * 60 && trap; ++i) Hold(0, 0);
    ASSERT_FALSE(trap) << "the trap never closed";
    const double caught = Time::time();
    // The one it closed on: held, the trap shown on its leg, beside the trap.
    std::vector<GameObject*> held;
    for (auto* e : Engine::Get().FindObjectsOfType<Enemy>())
        if (e->gameObject()->GetComponent<EnemyAI>()->dead && !e->death) held.push_back(e->gameObject());
    ASSERT_EQ(held.size(), 1u);
    for (auto* e : Engine::Get().FindObjectsOfType<Enemy>())
        EXPECT_GE(e->gameObject()->InstanceId(), held.front()->InstanceId()) << "not the day's first zombie";
    Handle<GameObject> first(held.front());
    auto* ai = first->GetComponent<EnemyAI>();
    EXPECT_TRUE(first->Find("bearTrap")->activeSelf());
    EXPECT_NEAR(first->position().x, trapX, 2.3);
    const float heldAt = first->position().x;
    while (Time::time() < caught + 9.8) {
        Hold(0, 0);
        ASSERT_TRUE(first);
        ASSERT_TRUE(ai->dead) << "let go after " << Time::time() - caught << " s";
        ASSERT_NEAR(first->position().x, heldAt, 0.05) << "a held zombie moved";
    }
    while (Time::time() < caught + 10.5) Hold(0, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(ai->dead) << "still held after its time";
    EXPECT_FALSE(first->Find("bearTrap")->activeSelf());
    Hold(0, 0, 1.5);
    EXPECT_GT(first->position().x, heldAt + 0.3) << "it did not walk on to the player";
}
