// The registry of saved keys: every key the game names is found in it, near misses are not, the
// new game deletes exactly its list, and a run of the game writes no key outside it.
#include "shared/saved_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "levels/level_fixture.h"
#include "platform/core/log.h"
#include "shared/level_facts.h"

using namespace ls;

TEST(SavedKeysTest, NamedKeysAndFamiliesAreRegisteredAndNearMissesAreNot) {
    for (const std::string& k :
         {std::string(keys::kLevel), keys::LevelFood(1), keys::LevelFood(12), keys::LevelFood(51),
          keys::LevelFood(111), std::string(keys::kFirstLevelPlayed), keys::LevelPlayed(5),
          keys::LevelPlayed(50), std::string(keys::kCoinsSaveObject), std::string(keys::kShardsSaveObject),
          keys::Sache(1), keys::Sache(8), std::string(keys::kSound), keys::Damaged(keys::kCoinsSaveObject),
          keys::Damaged(keys::kItemsSaveObject)})
        EXPECT_TRUE(keys::IsRegistered(k)) << k;
    for (const char* k : {"", "Levels", "level", "LevelFood", "LevelFood0", "LevelFood012", "LevelFood-1",
                          "LevelFood1x", "Sache0", "Sache9", "LevelPlayed6", "LevelPlayed1", "Level.damaged",
                          "Nope.damaged", "CoinsSaveObject.damaged.damaged"})
        EXPECT_FALSE(keys::IsRegistered(k)) << k;
    EXPECT_EQ(keys::LevelFood(12), "LevelFood12");
    EXPECT_EQ(keys::Sache(3), "Sache3");
    EXPECT_EQ(keys::Find(keys::LevelFood(7))->owner, "LevelController");

    std::set<std::string_view> names;
    for (const keys::KeyInfo& row : keys::Table()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

TEST(SavedKeysTest, MilestoneKeysFollowTheirLevels) {
    struct Case {
        int level;
        const char* key;
    } cases[] = {{1, "FirstLevelPlayed"},
                 {2, "SecondLevelPlayed"},
                 {3, "ThirdLevelPlayed"},
                 {4, "FourLevelPlayed"},
                 {5, "LevelPlayed5"},
                 {6, "SixLevelPlayed"},
                 {8, "LevelPlayed8"},
                 {50, "LevelPlayed50"},
                 {9, ""},
                 {51, ""},
                 {0, ""}};
    for (const Case& c : cases) EXPECT_EQ(keys::MilestoneKey(c.level), c.key) << c.level;
    EXPECT_EQ(keys::MilestoneLevels().size(), 16u);
    for (int level : keys::MilestoneLevels())
        EXPECT_TRUE(keys::IsRegistered(keys::MilestoneKey(level))) << level;
}

TEST(SavedKeysTest, NewGameDeletesProgressAndKeepsTheRest) {
    std::vector<std::string> expect{"Level",    "CoinsSaveObject", "ItemsSaveObject", "InvegritySaveObject",
                                    "Sewerage", "Forest",          "SewerageTime",    "ForestTime",
                                    "Radio"};
    EXPECT_EQ(keys::NewGameDeletes(), expect);
}

namespace {
class SavedKeysRunTest : public lstest::LevelTest {};
}  // namespace

// Whatever the game writes while it runs is a key of the registry: the menu, a day won and left
// for the next, a sewer level banking parts, a damaged record set aside, the wheel's prizes.
TEST_F(SavedKeysRunTest, EveryKeyTheGameWritesIsRegistered) {
    Write("scenes/menu.json", R"({"version":1,"objects":[
        {"name":"GameManager","components":[{"type":"MoneyPlayer"},{"type":"CoinsSave"},{"type":"ShardsSave"}]},
        {"name":"Wheel"}]})");
    Load(0);
    Comp<MoneyPlayer>()->WheelCoins(10);
    Comp<MoneyPlayer>()->WheelShards(2);
    Load(1);
    Step();
    CountEnemy::enemyCount = levels::KillTargetOf(1);
    Step();
    Run(5.1);
    Comp<LevelController>()->isEndLevel();
    Run(1.5);
    EXPECT_EQ(Scene(), 2);
    Settings::Get().SetString(keys::kCoinsSaveObject, "{broken");
    Load(53);
    MoneyPlayer::DeltadetailsCount = 2;
    Comp<LevelController>()->LoadMainMenu();
    for (int i = 0; i < 30 && Scene() != 0; ++i) Step();
    EXPECT_EQ(Scene(), 0);
    EXPECT_GT(Settings::Get().KeyCount(), 8u);
    for (const std::string& k : Settings::Get().Keys()) EXPECT_TRUE(keys::IsRegistered(k)) << k;
}
