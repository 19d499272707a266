// The level facts as the game reads them from its one data file, and the errors of a bad file.
#include "shared/level_facts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "levels/level_fact_text.h"
#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "support/engine_test.h"

namespace ls::levels {
namespace {

// Text of the committed facts file is the starting point of the tests below: the first and third
// load it as it stands, the second edits copies of its text.
const std::string kFile = DataPath("levels.json");

TEST(LevelFacts, TheCommittedFacts) {
    LoadLevelFacts(kFile);
    // The scan starts below level 1 and runs past level 111, so a number outside the known worlds
    // that came out dark or red would show up in the lists. A space follows each number, which is
    // why the expected strings end in one. Day 50 is absent from the red list although it
    // continues the fives: it is the final day.
    std::string dark, red;
    for (int l = -1; l <= 120; ++l) {
        if (IsDarkDay(l)) dark += std::to_string(l) + " ";
        if (IsRedDay(l)) red += std::to_string(l) + " ";
    }
    EXPECT_EQ(dark, "8 18 27 36 47 ");
    EXPECT_EQ(red, "5 10 15 20 25 30 35 40 45 ");
    EXPECT_EQ(FinalDay(), 50);

    struct Case {
        int level;
        World world;
        int houseDay, spawnPoints;
        float survival;
    };
    // The rows sit on both sides of each world's edges, where an off-by-one would show: 0 and 1,
    // 50 and 51, 55 and 56, 60 to 62, 111 and 112. House days of the second series restart at 1,
    // so level 62 gives 62 - 61 = 1 and level 111 gives 111 - 61 = 50.
    const Case cases[] = {
        {0, World::None, 0, 0, 0},          {1, World::House, 1, 10, 0},
        {50, World::House, 50, 10, 0},      {51, World::Sewer, 0, 6, 120},
        {55, World::Sewer, 0, 6, 160},      {56, World::Forest, 0, 6, 120},
        {60, World::Forest, 0, 6, 160},     {61, World::None, 0, 0, 0},
        {62, World::SecondSeries, 1, 0, 0}, {111, World::SecondSeries, 50, 0, 0},
        {112, World::None, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(WorldOf(c.level), c.world);
        EXPECT_EQ(HouseDayOf(c.level), c.houseDay);
        EXPECT_EQ(SpawnPointsOf(c.level), c.spawnPoints);
        EXPECT_FLOAT_EQ(SurvivalTimeOf(c.level), c.survival);
        // The survival column doubles as the expected flag: a level counts as survival exactly
        // when its time is above zero.
        EXPECT_EQ(IsSurvivalLevel(c.level), c.survival > 0);
    }
    EXPECT_EQ(SurvivalTimerAtStart(), 1200000.0);
}

// A bad facts file fails naming file, row and field, and the facts in use stay as they were.
TEST(LevelFacts, BadFilesNameRowAndField) {
    const auto dir = std::filesystem::temp_directory_path() / "ls_level_facts_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "levels.json").string();
    const std::string good = lstest::FileText(kFile);
    // Each case swaps one piece of the committed text, so the rest of the file stays valid and the
    // error comes from that edit. The searched pieces must match levels.json to the space; a
    // change of its layout or values has to be followed here.
    auto with = [&good](const std::string& from, const std::string& to) {
        return lstest::Replaced(good, from, to);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string f = path + ": ";
    // Messages are compared whole. The row number is the position counted from 1, the quoted name
    // is the level written there: changing level 60 to 61 gives row 60 '61'. With two final days
    // the later row is blamed, so marking day 1 final is reported at row 50.
    const Case cases[] = {
        {"a kill target as text", with(R"("level": 7, "killTarget": 8)", R"("level": 7, "killTarget": "8")"),
         f + "row 7 '7': field 'killTarget': expected an integer, got \"8\""},
        {"a house day without its prize", with(R"(, "coinPrize": 45})", "}"),
         f + "row 2 '2': field 'coinPrize': missing"},
        {"an unknown kind of day", with(R"("day": "dark")", R"("day": "black")"),
         f + "row 8 '8': field 'day': expected plain, red, dark or final, got 'black'"},
        {"a survival time on a house day",
         with(R"("coinPrize": 30})", R"("coinPrize": 30, "survivalTime": 3})"),
         f + "row 1 '1': unknown field 'survivalTime'"},
        {"a level twice", with(R"("level": 2,)", R"("level": 1,)"),
         f + "row 2 '1': the name '1' is already used by row 1"},
        {"a level missing", with(R"(   {"level": 58, "survivalTime": 140},)", ""),
         f + "field 'levels': no row for level 58"},
        {"a level in no world", with(R"("level": 60,)", R"("level": 61,)"),
         f + "row 60 '61': field 'level': 61 is neither a house day nor a sewer or forest level"},
        {"overlapping worlds", with(R"("first": 51, "last": 55)", R"("first": 50, "last": 55)"),
         f + "world 2 'sewer': levels 50..55 overlap the house levels"},
        {"an unknown world", with(R"("name": "forest")", R"("name": "jungle")"),
         f + "world 3 'jungle': field 'name': expected house, sewer, forest or secondSeries"},
        {"two final days", with(R"("coinPrize": 30})", R"("coinPrize": 30, "day": "final"})"),
         f + "row 50 '50': field 'day': day 1 is final already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the load reads it.
        std::ofstream(path, std::ios::trunc) << c.text;
        try {
            LoadLevelFacts(path);
            // A non-fatal failure, so the remaining cases still run when one bad file is accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Checked after every rejected file. The case that turns dark into black edits the row of
        // day 8 itself, so facts applied before the whole file had passed would show here.
        EXPECT_TRUE(IsDarkDay(8));
    }
    std::filesystem::remove_all(dir);
}

// The start card of a sewer or forest level says the survival time of the facts.
TEST(LevelFacts, SurvivalLevelsSayTheirTimeOnTheStartCard) {
    LoadLevelFacts(kFile);
    // Level 2 is a house day, so its survival time is filled in as 0 rather than left out.
    EXPECT_EQ(LevelFactText::Fill("{killTarget} of day {houseDay}; {survivalTime} s at {level}", 2),
              "3 of day 2; 0 s at 2");
    // The scenes below come from the source assets, so engine, scene cache and saved settings are
    // emptied first, and the build list is loaded before FindScene looks a scene up by name.
    Engine::Get().Reset();
    SceneLoader::ClearCache();
    Settings::Get().DeleteAll();
    Layers::Load(std::string(LS_SOURCE_ASSET_DIR) + "/data/layers.json");
    Engine::Get().LoadBuildList(LS_SOURCE_ASSET_DIR);
    PhysicsSystem::Install();
    // The two cards expect different times, so one fixed number written into the scenes could not
    // satisfy both.
    for (const auto& [scene, text] : {std::pair{"Basement_level_2", "Hold out for 130 seconds!"},
                                      std::pair{"Cave_level_5", "Hold out for 160 seconds!"}}) {
        const SceneInfo* info = Engine::Get().FindScene(scene);
        ASSERT_NE(info, nullptr) << scene;
        Engine::Get().LoadSceneNow(*info);
        // The lookup includes inactive objects, so the card is found whether or not the scene
        // starts with it showing.
        GameObject* card = Engine::Get().FindIncludingInactive("StartText");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetComponent<Text>()->text, text) << scene;
    }
    Engine::Get().Reset();
}

}  // namespace
}  // namespace ls::levels
