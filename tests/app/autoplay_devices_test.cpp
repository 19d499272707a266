// The autoplay bot's devices and hands on the game's own days, as a player would see them: the
// barricade it puts on the floor below its room stops the zombies crossing there, its taps on pause
// freeze the game and let it go on, the grenade it throws at a group hurts the group and not the bot,
// and it presses the attack button no faster than a person taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "inventory/inventory.h"
#include "levels/count_enemy.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/player_health.h"
#include "shared/saved_keys.h"
#include "support/engine_test.h"
#include "weapons/explosives/fused.h"
#include "weapons/traps/barrikade.h"
#include "zombies/enemy.h"

using namespace ls;

namespace {

class AutoplayDevicesTest : public lstest::GameAssetsTest {
  protected:
    AutoplayDevicesTest() : GameAssetsTest(1) {}
    /// A day on a save that has played the first days, with coins to spend and the items carried in.
    static void LoadDay(int day, int coins, const std::string& items = "") {
        ResetWorld(1);
        UseGameAssets();
        Settings& s = Settings::Get();
        s.SetInt(keys::kLevel, day);
        s.SetInt(keys::kFirstLevelPlayed, 1);
        s.SetInt(keys::LevelFood(2), 3);  // past the first start, whose gift replaces the saved coins
        s.SetString(keys::kCoinsSaveObject, "{\"coinsObject\":" + std::to_string(coins) + "}");
        if (!items.empty()) s.SetString(keys::kItemsSaveObject, items);
        LoadScene("Day_" + std::to_string(day));
    }
    /// One frame with the bot's input given before the game reads it, as the runner does.
    static void Step(Autoplay& bot) {
        Input::Get().BeginFrame();
        bot.Frame(Time::unscaledTime());
        Engine::Get().Frame(1.0f / 60);
    }
    /// Through the shop to the fight.
    static void Shop(Autoplay& bot) {
        for (int i = 0; i < 60 * 20 && !Shown("ButtonReady"); ++i) Step(bot);
        for (int i = 0; i < 60 * 20 && Shown("ButtonReady"); ++i) Step(bot);
    }
    static bool Over() { return CountEnemy::outcome == "victory" || PlayerHealth::deadOr; }
    static std::vector<Enemy*> Alive() {
        std::vector<Enemy*> out;
        for (Enemy* e : Engine::Get().FindObjectsOfType<Enemy>())
            if (!e->death) out.push_back(e);
        return out;
    }
    static int PlayerHealthNow() {
        PlayerHealth* h = Engine::Get().FindObjectOfType<PlayerHealth>();
        return h ? h->currentHealth : 0;
    }
};

TEST_F(AutoplayDevicesTest, TheBarricadeBelowItsRoomStopsTheZombiesCrossingThere) {
    // The room comes from the bot's generator: the first seed whose room has a floor below to bar.
    unsigned long long seed = 1;
    std::optional<Autoplay> bot;
    for (; seed <= 12; ++seed) {
        LoadDay(35, 1500);
        bot.emplace(seed);
        Shop(*bot);
        if (bot->HoldsUpstairs() && Inventory::instance->Contains("Barrikade")) break;
    }
    ASSERT_TRUE(bot && bot->HoldsUpstairs() && Inventory::instance->Contains("Barrikade"))
        << "no seed of 12 bought a barricade for a room upstairs";

    const float ground = Obj("Player")->position().y;
    std::optional<Vec2> at;
    int startHealth = 0, lowest = 0;
    bool broke = false, passed = false;
    std::map<uint64_t, float> side;      // which side of it each zombie on its floor stands
    std::map<uint64_t, int> heldFrames;  // frames each zombie stood against it
    int mostHeld = 0;
    for (int i = 0; i < 60 * 200 && !Over() && !broke && mostHeld < 60 * 6; ++i) {
        Step(*bot);
        std::vector<Barrikade*> standing = Engine::Get().FindObjectsOfType<Barrikade>();
        if (!at) {
            if (standing.empty()) continue;
            at = standing.front()->gameObject()->position();
            startHealth = lowest = standing.front()->maxHealth;
        }
        if (standing.empty() || standing.front()->broken()) {
            broke = true;
            break;
        }
        lowest = std::min(lowest, standing.front()->maxHealth);
        for (Enemy* e : Alive()) {
            const Vec2 z = e->gameObject()->position();
            const uint64_t id = e->gameObject()->InstanceId();
            if (std::fabs(z.y - at->y) > 1.2f) continue;
            const float dx = z.x - at->x;
            if (side.count(id) && side[id] * dx < 0 && std::fabs(dx) > 0.3f) passed = true;
            if (std::fabs(dx) > 0.3f) side[id] = dx;
            if (std::fabs(dx) < 1.5f) mostHeld = std::max(mostHeld, ++heldFrames[id]);
        }
    }
    ASSERT_TRUE(at) << "seed " << seed << ": the barricade was never put down";
    EXPECT_GT(at->y, ground + 3) << "it stands on the ground, not on the floor below the room";
    EXPECT_GE(mostHeld, 60 * 6) << "no zombie stood against it for 6 s";
    EXPECT_LT(lowest, startHealth) << "no zombie leant on it";
    EXPECT_GT(Obj("Player")->position().y, at->y + 2) << "the bot is not in its room above it";
    EXPECT_FALSE(passed) << "a zombie got past it while it stood";
    EXPECT_FALSE(PlayerHealth::deadOr);
}

TEST_F(AutoplayDevicesTest, ItsTapsOnPauseFreezeTheGameAndLetItGoOn) {
    // The moment comes from the bot's generator: the first seed that pauses before the day is won.
    for (unsigned long long seed = 1; seed <= 6; ++seed) {
        LoadDay(1, 100);
        Autoplay bot(seed);
        Shop(bot);
        int pausedFrames = 0;
        bool moved = false, resumed = false;
        double gameTime = 0;
        Vec2 player{0, 0};
        for (int i = 0; i < 60 * 100 && !Over(); ++i) {
            Step(bot);
            const bool paused = Shown("PauseMenu");
            if (paused) {
                EXPECT_EQ(Time::timeScale(), 0.0f);
                EXPECT_FALSE(Shown("Fixed Joystick"));
                EXPECT_FALSE(Shown("ButtonFire"));
                const Vec2 now = Obj("Player")->position();
                if (pausedFrames > 0 && (Time::time() != gameTime || now.x != player.x || now.y != player.y))
                    moved = true;
                gameTime = Time::time();
                player = now;
                ++pausedFrames;
            } else if (pausedFrames > 0 && !resumed) {
                resumed = true;
                EXPECT_EQ(Time::timeScale(), 1.0f);
                EXPECT_TRUE(Shown("Fixed Joystick"));
                EXPECT_TRUE(Shown("ButtonFire"));
            }
        }
        if (pausedFrames == 0) continue;
        EXPECT_GE(pausedFrames, 20) << "seed " << seed << ": paused for less than a third of a second";
        EXPECT_FALSE(moved) << "the game went on under the pause menu";
        EXPECT_TRUE(resumed) << "the bot never resumed";
        EXPECT_EQ(CountEnemy::outcome, "victory") << "the day was not won after the pause";
        return;
    }
    FAIL() << "no seed of 6 paused on day 1";
}

TEST_F(AutoplayDevicesTest, AGrenadeThrownAtAGroupHurtsItAndSparesTheBot) {
    // A day whose main wave comes in groups, with the grenades carried in from the day before.
    for (unsigned long long seed = 1; seed <= 3; ++seed) {
        LoadDay(19, 700, "{\"granateCountObject\":3}");
        Autoplay bot(seed);
        Shop(bot);
        int blasts = 0;
        for (int i = 0; i < 60 * 150 && !Over() && blasts == 0; ++i) {
            // Before the frame: the lit grenades (a thrown one is an object like any other), the
            // zombies and the player's health.
            struct Lit {
                Handle<GameObject> grenade;
                Vec2 at;
                float radius;
                int damage;
            };
            std::vector<Lit> lit;
            for (Grenade* g : Engine::Get().FindObjectsOfType<Grenade>())
                if (!g->hasExploded)
                    lit.push_back({g->gameObject(), g->gameObject()->position(), g->radius, g->damage});
            std::map<uint64_t, std::pair<Vec2, int>> zombies;  // where each stood and its health
            for (Enemy* e : Alive())
                zombies[e->gameObject()->InstanceId()] = {e->gameObject()->position(), e->maxHealth};
            const int health = PlayerHealthNow();
            const int booms = Plays("GranadeExp");
            const Vec2 me = Obj("Player")->position();
            Step(bot);
            for (const Lit& l : lit) {
                if (GameObject* g = l.grenade.Get(); g && !g->IsDestroying()) continue;
                // It went off in this frame: the zombies in its circle took the blast (an exploding
                // one is gone at once), the bot did not.
                ++blasts;
                EXPECT_EQ(Plays("GranadeExp"), booms + 1);
                std::map<uint64_t, Enemy*> now;
                for (Enemy* e : Engine::Get().FindObjectsOfType<Enemy>(true))
                    now[e->gameObject()->InstanceId()] = e;
                int inCircle = 0, hurt = 0;
                for (const auto& [id, was] : zombies) {
                    if (std::hypot(was.first.x - l.at.x, was.first.y - l.at.y) > l.radius - 0.5f) continue;
                    ++inCircle;
                    const auto e = now.find(id);
                    if (e == now.end() || e->second->death || was.second - e->second->maxHealth >= l.damage)
                        ++hurt;
                }
                EXPECT_GE(inCircle, 1) << "seed " << seed << ": the grenade went off at " << l.at.x << ","
                                       << l.at.y << " with no zombie near";
                EXPECT_EQ(hurt, inCircle) << "seed " << seed << ": zombies in the blast were not hurt";
                EXPECT_GT(PlayerHealthNow(), health - l.damage)
                    << "the bot, " << std::hypot(me.x - l.at.x, me.y - l.at.y)
                    << " away, was caught in the blast";
            }
        }
        if (blasts == 0) continue;
        EXPECT_FALSE(PlayerHealth::deadOr);
        return;
    }
    FAIL() << "no seed of 3 threw a grenade that went off on day 19";
}

TEST_F(AutoplayDevicesTest, PressesTheAttackButtonNoFasterThanAPersonTaps) {
    // Day 5's boss takes a run of shots.
    LoadDay(5, 300);
    Autoplay bot(1);
    Shop(bot);
    std::vector<double> presses;
    for (int i = 0; i < 60 * 120 && !Over(); ++i) {
        Step(bot);
        if (Input::Get().GetFireDown()) presses.push_back(Time::unscaledTime());
    }
    EXPECT_EQ(CountEnemy::outcome, "victory");
    ASSERT_GE(presses.size(), 10u);
    int busiest = 0;  // the most presses in any one second
    int quick = 0;    // presses less than 0.15 s after the one before
    for (size_t i = 0; i < presses.size(); ++i) {
        if (i > 0 && presses[i] - presses[i - 1] < 0.15) ++quick;
        int n = 0;
        for (size_t j = i; j < presses.size() && presses[j] < presses[i] + 1; ++j) ++n;
        busiest = std::max(busiest, n);
    }
    EXPECT_EQ(quick, 0) << "of " << presses.size() << " presses";
    EXPECT_LE(busiest, 7);
    EXPECT_GE(busiest, 4) << "the boss was not shot at a steady pace";
}

}  // namespace
