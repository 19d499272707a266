// The registry of saved keys: every key the game names is found in it, near misses are not, and
// the new game deletes exactly its list.
#include "shared/saved_keys.h"

#include <gtest/gtest.h>

#include <set>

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
