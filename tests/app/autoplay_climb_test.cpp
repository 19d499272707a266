// The autoplay bot on a day when the zombies climb: it goes up a ladder to hold a room they all come
// up one ladder to, puts its bear trap down where they step off, is never caught in it, and wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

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
#include "weapons/traps/placed_traps.h"

using namespace ls;

namespace {

class AutoplayClimbTest : public lstest::GameAssetsTest {
  protected:
    AutoplayClimbTest() : GameAssetsTest(1) {}
    /// Day 12 on a fresh save with coins to spend.
    static void LoadDay12() {
        ResetWorld(1);
        UseGameAssets();
        Settings& s = Settings::Get();
        s.SetInt(keys::kLevel, 12);
        s.SetInt(keys::kFirstLevelPlayed, 1);
        s.SetString(keys::kCoinsSaveObject, "{\"coinsObject\":600}");
        LoadScene("Day_12");
    }
    /// One frame with the bot's input given before the game reads it, as the runner does.
    static void Step(Autoplay& bot) {
        Input::Get().BeginFrame();
        bot.Frame(Time::unscaledTime());
        Engine::Get().Frame(1.0f / 60);
    }
};

TEST_F(AutoplayClimbTest, HoldsARoomUpstairsWithItsTrapWhereTheZombiesComeUpNeverSteppingIntoIt) {
    // The post comes from the bot's generator: the first seed that holds a room upstairs.
    unsigned long long seed = 1;
    std::optional<Autoplay> bot;
    for (; seed <= 12; ++seed) {
        LoadDay12();
        bot.emplace(seed);
        for (int i = 0; i < 60 * 20 && !Shown("ButtonReady"); ++i) Step(*bot);
        for (int i = 0; i < 60 * 20 && Shown("ButtonReady"); ++i) Step(*bot);
        if (bot->HoldsUpstairs()) break;
    }
    ASSERT_TRUE(bot && bot->HoldsUpstairs()) << "no seed of 12 held a room upstairs";
    ASSERT_TRUE(Inventory::instance->Contains("Trap")) << "no bear trap bought for the room";

    const float ground = Obj("Player")->position().y;
    float highest = ground, trapY = ground;
    int killsUpstairs = 0, lastKills = CountEnemy::enemyCount;
    bool trapPut = false, caught = false;
    for (int i = 0; i < 60 * 300 && CountEnemy::outcome != "victory" && !PlayerHealth::deadOr; ++i) {
        Step(*bot);
        GameObject* p = Obj("Player");
        ASSERT_TRUE(p);
        const float y = p->position().y;
        highest = std::max(highest, y);
        if (GameObject* held = p->Find("bearTrap"); held && held->activeSelf()) caught = true;
        for (PlacedTrap* t : Engine::Get().FindObjectsOfType<PlacedTrap>())
            if (!trapPut) {
                trapPut = true;
                trapY = t->gameObject()->position().y;
            }
        if (CountEnemy::enemyCount > lastKills && y > ground + 3)
            killsUpstairs += CountEnemy::enemyCount - lastKills;
        lastKills = CountEnemy::enemyCount;
    }
    EXPECT_EQ(CountEnemy::outcome, "victory") << "seed " << seed;
    EXPECT_GT(highest, ground + 6) << "never climbed to a storey";
    EXPECT_GT(killsUpstairs, 3) << "the zombies were not met upstairs";
    EXPECT_TRUE(trapPut) << "the trap was never put down";
    EXPECT_GT(trapY, ground + 6) << "the trap is not upstairs where they come up";
    EXPECT_FALSE(caught) << "the bot walked into its own trap";
}

}  // namespace
