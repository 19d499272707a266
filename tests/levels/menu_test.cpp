// The main menu: new game and continue, the loading gate, the survival entrances and their
// cooldown clocks, the level map's stars and locks, the final day's gate, the keys, and the sound
// switch and pause menu of a level.
#include <map>

#include "levels/level_fixture.h"
#include "levels/main_menu.h"
#include "levels/menu/day_number.h"
#include "levels/menu/menu_keys.h"
#include "levels/menu/pause_menu.h"
#include "levels/menu/secret_level_choise.h"
#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/store_page.h"
#include "presentation/audio_manager.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

// A day button of the map, as the menu scene writes it.
std::string DayButton(int day) {
    // The number goes into every object name and every "@" reference, so the 49 copies stay apart:
    // for 7 the component on "Day 7" points at "@Lock 7", "@Button 7" and "@Star1 7".
    const std::string n = std::to_string(day);
    // The lock and the done mark start active, while the button, the open mark and the stars start
    // inactive. A test that sees "Button 7" or misses "Done 1" therefore sees something the
    // component changed, not the scene's starting state.
    return R"({"name": "Day )" + n + R"(", "components": [{"type": "LoadLevel", "LoadLevelAT": )" + n +
           R"(, "mainMenu": "@GameManager", "zamokN": "@Lock )" + n + R"(", "butonN": "@Button )" + n +
           R"(", "Open": "@Open )" + n + R"(", "Done": "@Done )" + n + R"(", "Full1": "@Star1 )" + n +
           R"(", "Full2": "@Star2 )" + n + R"(", "Full3": "@Star3 )" + n + R"("}], "children": [
      {"name": "Lock )" +
           n + R"("},
      {"name": "Button )" +
           n + R"(", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button",
        "onClick": [{"target": "@Day )" +
           n + R"(", "call": "LoadLevel.LoadThisLevelFromMainMenu"}]}]},
      {"name": "Open )" +
           n + R"(", "active": false}, {"name": "Done )" + n + R"("},
      {"name": "Star1 )" +
           n + R"(", "active": false}, {"name": "Star2 )" + n + R"(", "active": false},
      {"name": "Star3 )" +
           n + R"(", "active": false}]})";
}

// Builds the menu as one JSON text: the controller objects, the buttons wired to MainMenu calls,
// two panels and the loading screen. Names must match what the tests pass to Shown, Tap and Comp,
// because objects are found by name.
std::string MenuScene() {
    std::string map;
    // Each day leaves a trailing comma. That is valid JSON only because the "Day 50" object
    // follows the spliced text in the same children array.
    for (int day = 1; day <= 49; ++day) map += DayButton(day) + ",";
    // Anchored positions matter to the keyboard test, which expects Down to go from PlayButton at
    // y -200 to MapButton at y 0, so a smaller y counts as higher. Moving a button here changes
    // the order in which the arrows reach it.
    return R"({"version": 1, "objects": [
  {"name": "GameManager", "components": [
    {"type": "MainMenu", "loadingScreen": "@LoadingScreen", "bar": "@Bar", "pressAnyKey": "@PressAnyKey",
     "menuGameNew": "@MenuGameNew", "levellingMenu": "@LevelMap",
     "sewerageButtonObject": "@SewerButton", "sewerageButtonObjectMaket": "@SewerLocked",
     "timerForSewerage": "@SewerTimer", "countTimeTextSewerage": "@SewerClock",
     "forestButtonObject": "@ForestButton", "forestButtonObjectMaket": "@ForestLocked",
     "timerForForest": "@ForestTimer", "countTimeTextForest": "@ForestClock",
     "basementLoadScreen": "@BasementLoad", "caveLoadScreen": "@CaveLoad"},
    {"type": "MenuKeys", "focusFrame": "@Focus"}]},
  {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": [{"name": "MainMenuSound", "loop": true}, {"name": "buttonClick"}]}]},
  {"name": "PlayButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]},
    {"type": "Button", "onClick": [{"target": "@GameManager", "call": "MainMenu.PlayGame"}]}]},
  {"name": "MapButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0]},
    {"type": "Button", "onClick": [{"target": "@LevelMap", "call": "MenuPanel.Open"}]}]},
  {"name": "SoundSwitch", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200]},
    {"type": "Toggle"}, {"type": "ToggleSound"}]},
  {"name": "SewerButton", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 0]},
    {"type": "Button", "onClick": [{"target": "@GameManager", "call": "MainMenu.BasementLevel"}]}]},
  {"name": "SewerLocked", "active": false}, {"name": "SewerTimer", "active": false},
  {"name": "SewerClock", "components": [{"type": "Text", "text": "--:--"}]},
  {"name": "ForestButton", "components": [{"type": "RectTransform", "anchoredPosition": [400, 0]},
    {"type": "Button", "onClick": [{"target": "@GameManager", "call": "MainMenu.CaveLevel"}]}]},
  {"name": "ForestLocked", "active": false}, {"name": "ForestTimer", "active": false},
  {"name": "ForestClock", "components": [{"type": "Text", "text": "--:--"}]},
  {"name": "MenuGameNew", "active": false, "components": [{"type": "MenuPanel"}], "children": [
    {"name": "ContinueButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100]},
      {"type": "Button", "onClick": [{"target": "@GameManager", "call": "MainMenu.ContinueGame"}]}]},
    {"name": "NewGameButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100]},
      {"type": "Button", "onClick": [{"target": "@GameManager", "call": "MainMenu.PlayNewGame"}]}]}]},
  {"name": "LevelMap", "active": false, "components": [{"type": "MenuPanel"}], "children": [)" +
           map + R"(
    {"name": "Day 50", "components": [{"type": "SecretLevelChoise", "LoadLevelAT": 50, "mainMenu": "@GameManager",
      "secretZamok": "@Lock 50", "secretButton": "@Button 50", "Full1": "@Star1 50", "Full2": "@Star2 50",
      "Full3": "@Star3 50"}], "children": [
      {"name": "Lock 50"}, {"name": "Button 50", "active": false},
      {"name": "Star1 50", "active": false}, {"name": "Star2 50", "active": false}, {"name": "Star3 50", "active": false}]}]},
  {"name": "BasementLoad", "active": false}, {"name": "CaveLoad", "active": false},
  {"name": "LoadingScreen", "active": false, "children": [
    {"name": "Bar", "components": [{"type": "Slider", "value": 0}]},
    {"name": "PressAnyKey", "active": false}]},
  {"name": "Focus", "active": false, "components": [{"type": "RectTransform"}]}
]})";
}

// Fixture that runs the menu above against a build list of the menu and sixty levels. A test seeds
// Settings first, then calls OpenMenu or OpenMap, since the menu reads the save as it loads, and
// finally passes the loading gate to see which build index runs.
class MenuTest : public lstest::LevelTest {
  protected:
    // The base set-up comes first, because the files, clips and log sink below are laid over what
    // it prepares.
    void SetUp() override {
        LevelTest::SetUp();
        Write("scenes/menu.json", MenuScene());
        // The pause menu loads the menu by its second name.
        std::string build =
            R"({"version":1,"scenes":[{"index":0,"name":"MainMenuVuraderu","aliases":["MainMenu"],"file":"menu.json"})";
        // All sixty levels share level.json, so what tells them apart is the build index. Index 1
        // to 50 is the day itself; 51 to 55 are the sewer levels and 56 to 60 the forest ones.
        for (int i = 1; i <= 60; ++i)
            build += ",{\"index\":" + std::to_string(i) + ",\"name\":\"Level_" + std::to_string(i) +
                     "\",\"file\":\"level.json\"}";
        Write("scenes/build.json", build + "]}");
        // Has to follow both writes, as it reads the list back from the test's directory.
        Engine::Get().LoadBuildList(dir_.string());
        // Silent clips of 64 zero samples are enough, since the tests look at play and stop events
        // and not at sound. The HasClip check avoids adding a name that is already registered.
        for (const char* n : {"buttonClick", "NewDay"})
            if (!AudioSystem::Get().HasClip(n))
                AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
        // The quit request and the last opened store page are static state that outlives a test;
        // without the resets an earlier test's quit would still be seen here.
        Application::ResetForTesting();
        StorePage::ResetForTesting();
        // The sink captures this fixture, so it must not stay installed after the fixture is gone.
        // The previous sink is kept to be put back in TearDown.
        previousSink_ = SetLogSink([this](LogLevel, const std::string& tag, const std::string& m) {
            logged_.push_back(tag + ": " + m);
        });
    }
    // Puts the old sink back before the base tears down, so nothing logged from then on reaches
    // this fixture.
    void TearDown() override {
        SetLogSink(previousSink_);
        LevelTest::TearDown();
    }

    // Looked up again on each call, so no test holds a component pointer across a scene load.
    MainMenu* Menu() { return Comp<MainMenu>(); }
    Settings& Saved() { return Settings::Get(); }
    // Loads the menu and runs one frame, so that the components have started and shown or hidden
    // their objects before a test looks. Calling it again is how a test makes the menu read a
    // changed save.
    void OpenMenu() {
        Load(0);
        Step();
    }
    // The menu with its level map open.
    void OpenMap() {
        // Reloads the menu before tapping, so a map opened twice in one test reflects the keys
        // written in between. The last frame lets the day buttons settle after the panel opens.
        OpenMenu();
        Tap("MapButton");
        Step();
    }
    // Frames until the loading screen waits for its tap (at most `frames`); true when it does.
    bool UntilTheGate(int frames = 30) {
        // The loop can also end by running out of frames, so the result is read again from the
        // scene instead of being assumed true.
        for (int i = 0; i < frames && !Shown("PressAnyKey"); ++i) Step();
        return Shown("PressAnyKey");
    }
    // Taps the screen once the loading gate is up; returns the scene that then runs.
    int PassTheGate() {
        // EXPECT is used because an ASSERT cannot appear in a function that returns a value. If
        // the gate never comes up, the tap still happens and the caller's scene check fails as
        // well.
        EXPECT_TRUE(UntilTheGate());
        // The touch is injected between BeginFrame and Frame so that this one frame sees it as
        // just begun. It is ended afterwards so it does not stay held in later frames.
        Input::Get().BeginFrame();
        Input::Get().InjectTouch(1, {960, 540}, TouchPhase::Began);
        Engine::Get().Frame(1.0f / 60);
        Input::Get().InjectTouch(1, {960, 540}, TouchPhase::Ended);
        // Gives the scene change time to take effect before the running scene is read.
        Frames(2);
        return Scene();
    }
    // The default of -1 separates a day without a key, which is locked, from a saved 0, which is
    // open with no stars yet.
    int Stars(int day) { return Saved().GetInt(levels::LevelFoodKey(day), -1); }

    // Every log line of the test as "tag: message", for counting how often a warning appeared.
    std::vector<std::string> logged_;
    LogSink previousSink_;
};

}  // namespace

// Play must choose between starting at once and asking. The three parts cover no progress,
// progress visible only in the day keys, and a later saved day.
TEST_F(MenuTest, PlayStartsANewGameOrAsksWhenThereIsProgress) {
    // No save, or saved day 1: a new game at once, day 1 behind the loading gate.
    for (int saved : {0, 1}) {
        // On the first pass the key is left out altogether, so a missing level and a saved 0 are
        // not confused.
        if (saved) Saved().SetInt(keys::kLevel, saved);
        OpenMenu();
        Tap("PlayButton");
        EXPECT_FALSE(Shown("MenuGameNew")) << saved;
        EXPECT_TRUE(Shown("LoadingScreen")) << saved;
        EXPECT_EQ(PassTheGate(), 1) << saved;
        EXPECT_EQ(Saved().GetInt(keys::kLevel), 1) << saved;
    }
    // Saved day 1 with day 2 open (day 1 replayed from the map late in a run): asked first, so the
    // coins and items of the run are not wiped by a tap on play; continue loads day 1.
    Saved().SetInt(keys::kLevel, 1);
    // This key alone counts as progress: the saved level is still 1, as in the loop above, yet now
    // the panel must appear.
    Saved().SetInt(levels::LevelFoodKey(2), 3);
    Saved().SetString(keys::kCoinsSaveObject, R"({"coinsObject":900})");
    OpenMenu();
    Tap("PlayButton");
    EXPECT_TRUE(Shown("MenuGameNew"));
    Tap("ContinueButton");
    EXPECT_EQ(PassTheGate(), 1);
    // The text must come back unchanged, which shows that continuing does not go through the wipe
    // of a new game.
    EXPECT_EQ(Saved().GetString(keys::kCoinsSaveObject), R"({"coinsObject":900})");
    // Saved day 12: the continue-or-new panel; continue loads day 12.
    Saved().SetInt(keys::kLevel, 12);
    OpenMenu();
    Tap("PlayButton");
    EXPECT_TRUE(Shown("MenuGameNew"));
    // Asking must not start a load behind the panel.
    EXPECT_EQ(Scene(), 0);
    Tap("ContinueButton");
    Tap("ContinueButton");  // a second tap starts no second load
    EXPECT_EQ(PassTheGate(), 12);
}

TEST_F(MenuTest, NewGameWipesTheRunAndKeepsStarsCrystalsAndTheSword) {
    // The names are spelled out instead of taken from the keys constants. If a constant's text
    // changed, the new game would delete the new name and leave the old one behind, and the check
    // below would fail.
    const std::vector<std::string> wiped = {
        "Level",    "Radio",        "CoinsSaveObject", "ItemsSaveObject", "InvegritySaveObject",
        "Sewerage", "SewerageTime", "Forest",          "ForestTime"};
    const std::vector<std::string> kept = {"LevelFood2", "LevelFood7",      "GodsSword", "ShardsSaveObject",
                                           "Sache3",     "Details",         "Benzin",    "Sound",
                                           "Language",   "FirstLevelPlayed"};
    // Only the presence of a key is tested, so a plain number will do even for keys that normally
    // hold saved objects.
    for (const auto& k : wiped) Saved().SetInt(k, 12);
    for (const auto& k : kept) Saved().SetInt(k, 1);
    // Replaces the 12 written by the loop. Any day past the first makes play ask, which the tap on
    // NewGameButton needs.
    Saved().SetInt(keys::kLevel, 20);
    OpenMenu();
    Tap("PlayButton");
    Tap("NewGameButton");
    // Level is left out because it does not have to be absent: what counts is that it reads 1 once
    // day 1 has started.
    for (const auto& k : wiped) {
        if (k != "Level") {
            EXPECT_FALSE(Saved().HasKey(k)) << k;
        }
    }
    for (const auto& k : kept) EXPECT_TRUE(Saved().HasKey(k)) << k;
    EXPECT_EQ(PassTheGate(), 1);
    EXPECT_EQ(Saved().GetInt(keys::kLevel), 1);  // day 1 writes it again when it loads
}

TEST_F(MenuTest, TheLoadingScreenFillsItsBarAndWaitsAtNinetyPercentForATap) {
    Saved().SetInt(keys::kLevel, 5);
    OpenMenu();
    // Called directly, without the panel, so only the loading screen is under test.
    Menu()->ContinueGame();
    EXPECT_TRUE(Shown("LoadingScreen"));
    ASSERT_TRUE(UntilTheGate());
    // The bar is to stop at 0.9 and not at 1, as the last step of the load waits for the player.
    EXPECT_FLOAT_EQ(Comp<Slider>("Bar")->value, 0.9f);
    // Three seconds without input show that the gate does not open by itself after a while.
    Run(3);  // nobody taps: the menu stays
    EXPECT_EQ(Scene(), 0);
    Press("Space");  // any key will do
    Frames(2);
    EXPECT_EQ(Scene(), 5);
}

TEST_F(MenuTest, EntrancesAreLockedUntilThereIsProgressAndEnterTheBandOfTheSavedDay) {
    OpenMenu();
    EXPECT_FALSE(Shown("SewerButton"));
    EXPECT_TRUE(Shown("SewerLocked"));
    EXPECT_TRUE(Shown("ForestLocked"));

    // Days 1-10 play the first sewer or forest level, 31-40 the fourth.
    const std::map<int, std::pair<int, int>> bands = {
        {2, {51, 56}}, {10, {51, 56}}, {11, {52, 57}}, {31, {54, 59}}, {50, {55, 60}}};
    // The band is (day - 1) / 10 in whole numbers, added to 51 for the sewer and 56 for the
    // forest. Day 10 gives 0 and so 51 and 56; day 11 gives 1, so 52 and 57; day 50 gives 4, so 55
    // and 60.
    for (auto [saved, want] : bands) {
        Saved().SetInt(keys::kLevel, saved);
        OpenMenu();
        ASSERT_TRUE(Shown("SewerButton")) << saved;
        Tap("SewerButton");
        EXPECT_TRUE(Shown("BasementLoad")) << saved;
        EXPECT_EQ(PassTheGate(), want.first) << saved;
        // The forest is entered on the same save right after the sewer, so visiting one entrance
        // must neither change the saved day nor shut the other.
        OpenMenu();
        Tap("ForestButton");
        EXPECT_TRUE(Shown("CaveLoad")) << saved;
        EXPECT_EQ(PassTheGate(), want.second) << saved;
    }
}

TEST_F(MenuTest, ACooldownClockRunsOnlyWhileTheGameRunsAndOpensTheEntranceAtTheEnd) {
    Saved().SetInt(keys::kLevel, 12);
    // With this key present and no time key, the clock starts from the full five minutes.
    Saved().SetInt(keys::kSewerage, 53);  // written by the wheel after a forest level
    OpenMenu();
    EXPECT_FALSE(Shown("SewerButton"));
    EXPECT_TRUE(Shown("SewerTimer"));
    EXPECT_TRUE(Shown("ForestButton"));  // the forest has no cooldown
    EXPECT_EQ(TextOf("SewerClock"), "05:00");
    Run(1.0);
    EXPECT_EQ(TextOf("SewerClock"), "04:59");
    Run(169);
    // 300 seconds less the 1 and the 169 just run leaves 130, which is 02:10.
    EXPECT_EQ(TextOf("SewerClock"), "02:10");
    EXPECT_EQ(Saved().GetInt(keys::kSewerageTime), 130);  // the seconds left, saved every frame

    // Quitting and coming back later: the clock goes on from where it stood.
    Engine::Get().Reset();
    Time::SetTimeScale(1);
    OpenMenu();
    EXPECT_EQ(TextOf("SewerClock"), "02:10");
    // 129 of the 130 seconds pass and the entrance must still be shut; the next 1.1 seconds carry
    // the clock over the end.
    Run(129);
    EXPECT_TRUE(Shown("SewerTimer"));
    Run(1.1);
    EXPECT_FALSE(Shown("SewerTimer"));
    EXPECT_TRUE(Shown("SewerButton"));
    // Both keys have to go. A cooldown key left behind would start a new five minutes on the next
    // visit.
    EXPECT_FALSE(Saved().HasKey(keys::kSewerage));
    EXPECT_FALSE(Saved().HasKey(keys::kSewerageTime));

    // A rewarded video skips the rest on the next frame.
    Saved().SetInt(keys::kForest, 57);
    OpenMenu();
    EXPECT_TRUE(Shown("ForestTimer"));
    Menu()->ForestSkipTime();
    Step();
    EXPECT_TRUE(Shown("ForestButton"));
    EXPECT_FALSE(Saved().HasKey(keys::kForest));
}

// Each bad value is checked by what the player sees, then the log is checked for one line per key.
TEST_F(MenuTest, SavedProgressOutOfRangeReadsAsTheNearestValidValue) {
    // time left below 0 or above the cooldown, a level past the last day, stars beyond three
    Saved().SetInt(keys::kLevel, 400);
    Saved().SetInt(keys::kSewerage, 1);
    Saved().SetInt(keys::kSewerageTime, -40);
    Saved().SetInt(keys::kForest, 1);
    Saved().SetInt(keys::kForestTime, 99999);
    Saved().SetInt(keys::LevelFood(7), 9);
    Saved().SetInt(keys::LevelFood(8), -3);
    OpenMap();
    // 99999 is cut to the cooldown's 300 seconds.
    EXPECT_EQ(TextOf("ForestClock"), "05:00");
    EXPECT_TRUE(Shown("SewerButton"));  // nothing left: open at once
    EXPECT_TRUE(Shown("Star3 7"));
    // A negative count reads as 0, so the day is open without stars. It does not become locked,
    // because the key exists.
    EXPECT_TRUE(Shown("Open 8"));
    EXPECT_FALSE(Shown("Star1 8"));
    Tap("PlayButton");
    EXPECT_TRUE(Shown("MenuGameNew"));
    Tap("ContinueButton");
    // Level 400 is brought down to the last day, 50.
    EXPECT_EQ(PassTheGate(), 50);
    // One line per key and no more, although the map and the menu were used for several frames: a
    // bad value must not fill the log.
    for (const char* key : {"'Level' = 400", "'SewerageTime' = -40", "'ForestTime' = 99999",
                            "'LevelFood7' = 9", "'LevelFood8' = -3"}) {
        int lines = 0;
        // The comparison yields 0 or 1, so the sum is the number of lines that mention the key.
        for (const auto& l : logged_) lines += l.find(key) != std::string::npos;
        EXPECT_EQ(lines, 1) << key;
    }
}

TEST_F(MenuTest, TheLevelMapShowsLocksOpenDaysAndBestStars) {
    OpenMap();
    // A new player: every day locked, day 1 too until it has been played.
    for (int day : {1, 2, 49}) {
        EXPECT_TRUE(Shown("Lock " + std::to_string(day))) << day;
        EXPECT_FALSE(Shown("Button " + std::to_string(day))) << day;
    }
    // Day 1 has no earlier day whose win could open it, so this separate key does it, even with no
    // star key for day 1.
    Saved().SetInt(keys::kFirstLevelPlayed, 1);
    Saved().SetInt(levels::LevelFoodKey(6), 3);
    Saved().SetInt(levels::LevelFoodKey(7), 2);
    // A zero is what an opened but unplayed day holds, hence the open mark and no star on day 8.
    Saved().SetInt(levels::LevelFoodKey(8), 0);
    OpenMap();
    EXPECT_TRUE(Shown("Button 1"));
    EXPECT_TRUE(Shown("Open 1"));
    EXPECT_FALSE(Shown("Done 1"));
    EXPECT_TRUE(Shown("Star3 6"));
    EXPECT_TRUE(Shown("Star2 7"));
    EXPECT_FALSE(Shown("Star3 7"));
    EXPECT_FALSE(Shown("Lock 7"));
    EXPECT_TRUE(Shown("Open 8"));
    EXPECT_FALSE(Shown("Star1 8"));
    EXPECT_TRUE(Shown("Lock 9"));
    // Counts the days with three stars. Day 6 is the only one; the two stars of day 7 do not
    // count.
    EXPECT_EQ(SecretLevelChoise::secretLevelOpen, 1);

    // A day button loads its day.
    Tap("Button 7");
    // The map closes with the tap, before the loading gate is passed.
    EXPECT_FALSE(Shown("LevelMap"));
    EXPECT_EQ(Plays("buttonClick"), 1);
    EXPECT_EQ(PassTheGate(), 7);
}

TEST_F(MenuTest, TheFinalDayOpensWithEveryDayThreeStarredAndTwentyFivePartsAndFuel) {
    for (int day = 1; day <= 49; ++day) Saved().SetInt(levels::LevelFoodKey(day), 3);
    Saved().SetInt(keys::kDetails, 25);
    // One short of the 25 needed, with everything else in place, so fuel alone keeps the day shut.
    Saved().SetInt(keys::kBenzin, 24);
    // The count is static and survives a scene load. If it were not reset, the second visit would
    // read 98 instead of 49.
    for (int visit = 0; visit < 2; ++visit) {  // counted afresh on every visit
        OpenMap();
        EXPECT_EQ(SecretLevelChoise::secretLevelOpen, 49);
        EXPECT_TRUE(Shown("Lock 50"));
        // Looking at the locked day must not write its key, as an existing key is what opens it.
        EXPECT_FALSE(Saved().HasKey(keys::LevelFood(50)));
    }
    Saved().SetInt(keys::kBenzin, 25);
    OpenMap();
    EXPECT_FALSE(Shown("Lock 50"));
    EXPECT_TRUE(Shown("Button 50"));
    // Opening the day saves a 0. That key keeps the button available below, when fuel and stars no
    // longer meet the gate.
    EXPECT_EQ(Stars(50), 0);
    // Once open it stays open, whatever the counts later.
    Saved().SetInt(keys::kBenzin, 0);
    Saved().SetInt(levels::LevelFoodKey(3), 2);
    OpenMap();
    EXPECT_TRUE(Shown("Button 50"));

    // One day short of three stars keeps it shut.
    Saved().DeleteKey(keys::LevelFood(50));
    Saved().SetInt(keys::kBenzin, 25);
    OpenMap();
    EXPECT_TRUE(Shown("Lock 50"));
}

TEST_F(MenuTest, WinningDayFortyNineOpensTheFinalDayWhateverTheGateAsks) {
    // The end of day 49 opens the next day as every day does, and the final day's button takes an
    // existing key for open: no stars elsewhere, no parts, no fuel.
    Load(49);
    Step();
    // Coins and kills are set after the level's first frame, so its start code has already run
    // when they change.
    MoneyPlayer::coinsDelta = 100;
    CountEnemy::enemyCount = levels::KillTargetOf(49);
    Step();
    // The wait is for the end of the level to play out; the next test finds the "YouSurvived"
    // screen after the same 5.1 seconds.
    Run(5.1);
    Comp<LevelController>()->isEndLevel();
    Frames(3);
    ASSERT_EQ(Scene(), 0);
    // Winning day 49 wrote the key of day 50 with no stars, which is all the button needs.
    EXPECT_EQ(Stars(50), 0);
    OpenMap();
    // Still 0: the 100 coins did not earn day 49 three stars, so the day cannot have been opened
    // by the count.
    EXPECT_EQ(SecretLevelChoise::secretLevelOpen, 0);
    EXPECT_TRUE(Shown("Button 50"));
}

TEST_F(MenuTest, WinningDaysOpensTheNextOnTheMapWithBestStars) {
    Saved().SetInt(keys::kFirstLevelPlayed, 1);
    // Days 1 to 3 won with full, a third and two thirds of the prize; day 2 replayed poorer.
    const std::vector<std::pair<int, int>> wins = {{1, 30}, {2, 15}, {3, 50}, {2, 45}, {2, 1}};
    // Day 2 is won three times, poorest last, so that saving the latest result instead of the best
    // would lose its third star.
    for (auto [day, earned] : wins) {
        Load(day);
        Step();
        MoneyPlayer::coinsDelta = earned;
        CountEnemy::enemyCount = levels::KillTargetOf(day);
        Step();
        Run(5.1);
        ASSERT_TRUE(Shown("YouSurvived")) << day;
        Comp<LevelController>()->ExitGameProzedura();
        Frames(3);
        ASSERT_EQ(Scene(), 0) << day;
    }
    // Leaving the last level has already loaded the menu, so the map is opened straight away and
    // shows what the wins themselves saved.
    Tap("MapButton");
    Step();
    EXPECT_TRUE(Shown("Star3 1"));
    EXPECT_TRUE(Shown("Star3 2"));  // best of 1, 3 and 1 stars
    EXPECT_TRUE(Shown("Star2 3"));
    EXPECT_FALSE(Shown("Star3 3"));
    // The win on day 3 opened day 4 and nothing beyond it.
    EXPECT_TRUE(Shown("Open 4"));
    EXPECT_TRUE(Shown("Lock 5"));
    // Continue resumes the day last started.
    Press("Escape");
    Tap("PlayButton");
    Tap("ContinueButton");
    // Day 2 was the last one started, so continue goes there even though day 4 is open.
    EXPECT_EQ(PassTheGate(), 2);
}

TEST_F(MenuTest, ArrowsAndReturnPressTheMenuButtonsAndEscapeGoesBack) {
    Saved().SetInt(keys::kLevel, 12);
    OpenMenu();
    // Nothing is highlighted until a key is used, so a player with a mouse or touch sees no frame.
    EXPECT_FALSE(Shown("Focus"));
    Press("Down");  // the first press highlights the top button
    Step();
    EXPECT_EQ(Comp<MenuKeys>()->Focused(), Comp<Button>("PlayButton"));
    EXPECT_TRUE(Shown("Focus"));
    Press("Down");
    EXPECT_EQ(Comp<MenuKeys>()->Focused(), Comp<Button>("MapButton"));
    Press("Up");
    // Up has moved the highlight back to PlayButton, so Return presses play, and the saved day 12
    // brings up the question.
    Press("Return");
    EXPECT_TRUE(Shown("MenuGameNew"));
    // In an open panel only its buttons take the highlight; Escape closes it.
    Press("Down");
    // The highlight starts again at the panel's own top button, though PlayButton behind it had it
    // before.
    EXPECT_EQ(Comp<MenuKeys>()->Focused(), Comp<Button>("ContinueButton"));
    Press("Down");
    EXPECT_EQ(Comp<MenuKeys>()->Focused(), Comp<Button>("NewGameButton"));
    Press("Escape");
    EXPECT_FALSE(Shown("MenuGameNew"));
    // Escape must only close the panel: a saved day still at 12 shows that no new game was
    // started.
    EXPECT_EQ(Saved().GetInt(keys::kLevel), 12);
    EXPECT_EQ(Scene(), 0);
}

TEST_F(MenuTest, RateWipeAndQuit) {
    // The store page's address is read from the save, so it has to be written before RateUs is
    // called.
    Saved().SetString(StorePage::kUrlKey, "https://store.example/last-storey");
    Saved().SetInt(levels::LevelFoodKey(4), 3);
    OpenMenu();
    Menu()->RateUs();
    EXPECT_EQ(StorePage::LastOpened(), "https://store.example/last-storey");
    EXPECT_EQ(Saved().GetString(keys::kRateUs), "Yes");
    Menu()->DeletePrefs();
    // The wipe removes every key, the store address included, which is why the checks on RateUs
    // come before it.
    EXPECT_EQ(Saved().KeyCount(), 0u);
    // Checked before the call too, so the true below can only come from QuitGame.
    EXPECT_FALSE(Application::QuitRequested());
    Menu()->QuitGame();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(MenuTest, TheSoundSwitchIsSavedAndStopsAndStartsTheMusic) {
    OpenMenu();
    auto* toggle = Comp<Toggle>("SoundSwitch");
    EXPECT_TRUE(toggle->isOn);  // no key: on
    Obj("SoundSwitch")->GetComponent<Toggle>()->Tap();
    Step();
    EXPECT_EQ(Saved().GetInt(keys::kSound), 0);
    EXPECT_FALSE(AudioManager::First()->youCanPlaySound);
    // Only the newest audio event is read, so the music's stop must come after any other sound the
    // tap causes.
    EXPECT_EQ(AudioSystem::Get().Events().back().verb, "stop");
    EXPECT_EQ(AudioSystem::Get().Events().back().name, "MainMenuSound");
    // A fresh load has to take the switch's position from the save, where 0 now stands, and not
    // from the default of on.
    OpenMenu();  // saved off stays off
    EXPECT_FALSE(Comp<Toggle>("SoundSwitch")->isOn);
    Obj("SoundSwitch")->GetComponent<Toggle>()->Tap();
    Step();
    EXPECT_EQ(Saved().GetInt(keys::kSound), 1);
    EXPECT_EQ(AudioSystem::Get().Events().back().verb, "play");
    EXPECT_EQ(AudioSystem::Get().Events().back().name, "MainMenuSound");

    // In a level's pause menu the switch stops and starts the level's music.
    SetLevel(R"([{"name": "PauseMenu", "components": [{"type": "PauseMenu", "pauseMenuUI": "@PausePanel"}]},
                {"name": "PausePanel", "active": false, "children": [
                  {"name": "PauseSound", "components": [{"type": "RectTransform"}, {"type": "Toggle"},
                                                        {"type": "ToggleSoundPauseMenu"}]}]}])");
    // The level content set above is used from this load on. Scene 52 is a sewer level, which is
    // why its music is MusicBasement.
    Load(52);
    Step();
    Comp<PauseMenu>("PauseMenu")->Pause();
    EXPECT_TRUE(PauseMenu::GameIsPaused);
    // Time stands still from here to Resume, so the switch in the pause panel has to work in
    // frames where the game clock does not advance.
    EXPECT_EQ(Time::timeScale(), 0);
    Obj("PauseSound")->GetComponent<Toggle>()->Tap();
    Step();
    EXPECT_EQ(Saved().GetInt(keys::kSound), 0);
    EXPECT_EQ(AudioSystem::Get().Events().back().verb, "stop");
    EXPECT_EQ(AudioSystem::Get().Events().back().name, "MusicBasement");
    Obj("PauseSound")->GetComponent<Toggle>()->Tap();
    Step();
    EXPECT_EQ(AudioSystem::Get().Events().back().verb, "play");
    EXPECT_EQ(AudioSystem::Get().Events().back().name, "MusicBasement");
    Comp<PauseMenu>("PauseMenu")->Resume();
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    // Paused again so that leaving for the menu starts with time stopped; the last check then
    // shows that LoadMenu set the scale back to 1.
    Comp<PauseMenu>("PauseMenu")->Pause();
    Comp<PauseMenu>("PauseMenu")->LoadMenu();
    Step();
    EXPECT_EQ(Scene(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
}

// Goes through the days whose card differs in colour or length, reusing one level scene and
// changing only the build index.
TEST_F(MenuTest, TheDayCardNamesTheDayInItsColourAndGoes) {
    struct Case {
        int day;
        const char* title;
        const char* colour;  // "red", "blue" or "" for the designer's
        // Seconds the card stays up. The loop looks 0.1 before and 0.1 after this moment: for day
        // 1 at 1.9 and at 2.1.
        double stays;
    };
    // 30 and 45 are red and 50 is blue, with day 31 as a plain neighbour to show that the colour
    // does not carry on past 30.
    const Case cases[] = {{1, "Day 1", "", 2},
                          {30, "Day 30", "red", 1},
                          {31, "Day 31", "", 1},
                          {45, "Day 45", "red", 1},
                          {50, "Day 50", "blue", 1}};
    SetLevel(R"([{"name": "DayCard", "components": [{"type": "DayNumber", "countText": "@DayTitle",
                                                     "MainObject": "@MainUI"}]},
                {"name": "DayTitle", "components": [{"type": "Text", "color": "#ffffff"}]},
                {"name": "MainUI", "active": false},
                {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": [{"name": "NewDay"}]}]}])");
    for (const Case& c : cases) {
        // Clears the sounds of the previous day, so the count of one below belongs to this card
        // alone.
        AudioSystem::Get().ClearEvents();
        Load(c.day);
        Step();
        EXPECT_EQ(TextOf("DayTitle"), c.title);
        const Color col = Comp<Text>("DayTitle")->color;
        // Sorts the colour by rough limits, so a change of shade does not break the test. The
        // scene's white has red and blue both at 1 and fits neither test, which leaves the empty
        // string.
        const std::string seen = col.r > 0.8f && col.b < 0.5f   ? "red"
                                 : col.b > 0.9f && col.r < 0.5f ? "blue"
                                                                : "";
        EXPECT_EQ(seen, c.colour) << c.day;
        EXPECT_EQ(Plays("NewDay"), 1) << c.day;
        Run(c.stays - 0.1);
        EXPECT_TRUE(Shown("DayCard")) << c.day;
        // The main interface waits for the card: it stays hidden while the card is up and appears
        // when the card goes.
        EXPECT_FALSE(Shown("MainUI")) << c.day;
        Run(0.2);
        EXPECT_FALSE(Shown("DayCard")) << c.day;
        EXPECT_TRUE(Shown("MainUI")) << c.day;
    }
}

TEST_F(MenuTest, DayOnesDoorBreaksBeforeTheFirstZombiesArrive) {
    SetLevel(R"([{"name": "Door", "components": [{"type": "DoorNormalAtLvl1", "doorExp": "@DoorBroken"}]},
                {"name": "DoorBroken", "active": false},
                {"name": "Extras", "components": [{"type": "Zombie1Off", "object1": "@ExtraA", "object2": "@ExtraB"}]},
                {"name": "ExtraA"}, {"name": "ExtraB"}])");
    Load(1);
    Step();
    // The extra objects are already off after the first frame of day 1, before any waiting.
    EXPECT_FALSE(Shown("ExtraA"));
    EXPECT_FALSE(Shown("ExtraB"));
    // The two waits bracket the break at about 21 seconds: whole at 20.9, broken at 21.1. The door
    // object goes and the broken one takes its place.
    Run(20.9);
    EXPECT_TRUE(Shown("Door"));
    Run(0.2);
    EXPECT_FALSE(Shown("Door"));
    EXPECT_TRUE(Shown("DoorBroken"));
}
