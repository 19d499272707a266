// A headless run of a level through the program's runner: scripted taps reach the level, and the
// report carries the level run's values.
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/runner.h"
#include "levels/level_fixture.h"

using namespace ls;

using LevelRunnerTest = lstest::LevelTest;

TEST_F(LevelRunnerTest, HeadlessRunOfDayTwoReportsTheFight) {
    Write("input.txt", "1.0 tap ReadyButton\n");
    Options o;
    o.headless = true;
    o.scene = "Level_2";
    o.seconds = 30;
    o.assetDir = dir_.string();
    o.saveDir = (dir_ / "save").string();
    o.inputFile = (dir_ / "input.txt").string();
    o.reportFile = (dir_ / "report.json").string();
    ASSERT_EQ(RunGame(o), 0);
    nlohmann::json r = nlohmann::json::parse(std::ifstream(dir_ / "report.json"));
    EXPECT_EQ(r["level"], 2);
    EXPECT_EQ(r["outcome"], "running");
    EXPECT_TRUE(r["outcomeAt"].is_null());
    EXPECT_EQ(r["spawned"], 3);  // 2.2 s of countdowns, then 2, 12 and 22 s
    EXPECT_EQ(r["kills"], 0);
    EXPECT_EQ(r["killTarget"], 3);
    EXPECT_EQ(r["coinsEarned"], 0);
    EXPECT_EQ(r["stars"], 0);
    EXPECT_EQ(r["playerHealth"], 100);
    EXPECT_TRUE(r["nextScene"].is_null());
}
