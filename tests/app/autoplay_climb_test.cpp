// The autoplay bot on a day when the zombies climb: it goes up a ladder to hold a room they all come
// up one ladder to, puts its bear trap down where they step off, is never caught in it, and wins.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/autoplay/autoplay.h"
#include "inventory/inventory.h"
#include "levels/count_enemy.h"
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
#include "player/player_health.h"
#include "shared/saved_keys.h"
#include "weapons/traps/placed_traps.h"
#include "zombies/enemy.h"

using namespace ls;

namespace {

const std::string kAssets = LS_SOURCE_ASSET_DIR;

class AutoplayClimbTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        Engine::Get().Reset();
        Time::SetTimeScale(1);
    }
    static void Start() {
        Engine::Get().Reset();
        SceneLoader::ClearCache();
        Settings::Get().DeleteAll();
        Input::Get().Reset();
        AudioSystem::Get().ClearEvents();
        Time::SetTimeScale(1);
        Random::Seed(1);
        Layers::Load(kAssets + "/data/layers.json");
        Engine::Get().LoadBuildList(kAssets);
        PhysicsSystem::Install();
    }
    /// Day 12 on a save with coins to spend; the bot plays one frame before the game's.
    void LoadDay12() {
        Settings& s = Settings::Get();
        s.SetInt(keys::kLevel, 12);
        s.SetInt(keys::kFirstLevelPlayed, 1);
        s.SetString(keys::kCoinsSaveObject, "{\"coinsObject\":600}");
        Engine::Get().LoadSceneNow(*Engine::Get().FindScene("Day_12"));
    }
    void Step(Autoplay& bot) {
        Input::Get().BeginFrame();
        bot.Frame(Time::unscaledTime());
        Engine::Get().Frame(1.0f / 60);
    }
    static GameObject* Player() { return Engine::Get().Find("Player"); }
};

TEST_F(AutoplayClimbTest, HoldsARoomUpstairsWithItsTrapWhereTheZombiesComeUpNeverSteppingIntoIt) {
    // The post comes from the bot's generator: the first seed that holds a room upstairs.
    unsigned long long seed = 1;
    std::optional<Autoplay> bot;
    for (; seed <= 12; ++seed) {
        Start();
        LoadDay12();
        bot.emplace(seed);
        for (int i = 0; i < 60 * 20 && !Engine::Get().Find("Fixed Joystick"); ++i) Step(*bot);
        for (int i = 0; i < 60 * 20 && Engine::Get().Find("ButtonReady"); ++i) Step(*bot);
        if (bot->HoldsUpstairs()) break;
    }
    ASSERT_TRUE(bot && bot->HoldsUpstairs()) << "no seed of 12 held a room upstairs";
    ASSERT_TRUE(Inventory::instance->Contains("Trap")) << "no bear trap bought for the room";

    const float ground = Player()->position().y;
    float highest = ground;
    int killsUpstairs = 0, lastKills = 0;
    bool trapPut = false, caught = false;
    float trapY = 0;
    for (int i = 0; i < 60 * 300 && CountEnemy::outcome != "victory" && !PlayerHealth::deadOr; ++i) {
        Step(*bot);
        GameObject* p = Player();
        ASSERT_TRUE(p);
        const float y = p->position().y;
        highest = std::max(highest, y);
        if (GameObject* held = p->Find("bearTrap"); held && held->activeSelf()) caught = true;
        for (PlacedTrap* t : Engine::Get().FindObjectsOfType<PlacedTrap>())
            if (!trapPut) {
                trapPut = true;
                trapY = t->gameObject()->position().y;
            }
        const int kills = CountEnemy::enemyCount;
        if (kills > lastKills && y > ground + 3) killsUpstairs += kills - lastKills;
        lastKills = kills;
    }
    EXPECT_EQ(CountEnemy::outcome, "victory") << "seed " << seed;
    EXPECT_GT(highest, ground + 6) << "never climbed to a storey";
    EXPECT_GT(killsUpstairs, 3) << "the zombies were not met upstairs";
    EXPECT_TRUE(trapPut) << "the trap was never put down";
    EXPECT_GT(trapY, ground + 6) << "the trap is not upstairs where they come up";
    EXPECT_FALSE(caught) << "the bot walked into its own trap";
}

}  // namespace
