/*
 * Lets a test enter any day, win it and inspect the result without the shipped scenes. SetUp
 * writes the files and loads the build list, SetLevel may then replace the level's overrides, and
 * Load or Win enters the scene; overrides have to be written before that load to count. Win goes
 * through the static counters of MoneyPlayer and CountEnemy, the same ones the game code reads,
 * instead of killing zombies. The remaining helpers look objects up by name in the active scene,
 * so they follow a scene change and their names must match the scene text below.
 */
#pragma once
// Shared fixture of the level-run tests: a scratch asset folder whose build list maps every level
// index to one house scene written by the test (so "the next level" loads the same file under the
// next index), tiny zombie templates, and helpers to step frames, press keys and tap controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "economy/money_player.h"
#include "levels/count_enemy.h"
#include "levels/level_controller.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "shared/level_facts.h"
#include "support/engine_test.h"

namespace lstest {

// Every object the level run talks to. Overrides go into the level file, which extends this one.
inline const char* kHouseBase = R"JSON({"version": 1, "objects": [
  {"name": "GameManager", "components": [
    {"type": "LevelController", "Player": "@Player", "raciaEndOfGame": "@Racia", "gelikopter": "@Gelikopter"},
    {"type": "CountEnemy", "countText": "@CountText", "countAllText": "@CountAllText",
     "countTimeText": "@TimeText", "countResultTextInsta": "@InstaText",
     "youSurvived": "@YouSurvived", "youSurvivedKanalOrWald": "@YouSurvivedKanal", "otherUIObject": "@OtherUI",
     "starEmpty1": "@StarEmpty1", "starEmpty2": "@StarEmpty2", "starEmpty3": "@StarEmpty3",
     "starFull1": "@StarFull1", "starFull2": "@StarFull2", "starFull3": "@StarFull3"},
    {"type": "MainMenu"},
    {"type": "MoneyPlayer", "coinsText": "@CoinsText"},
    {"type": "CoinsSave"}, {"type": "ShardsSave"}, {"type": "Inventory"},
    {"type": "AllGameManager", "player": "@Player", "forInventory": "@ForInventory",
     "inventory": "@InventoryScreen", "shop": "@Shop", "playerS": "@Player", "pauseMenuUI": "@PauseMenu",
     "fireButton": "@ButtonFire", "roundForWeapon": "@Rounds", "joyStick": "@Fixed Joystick"},
    {"type": "StopGame"}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerMovement"}, {"type": "Weapon"}]},
  {"name": "Banner Ad", "components": [{"type": "bannerWithTips"}]},
  {"name": "Interstitial Ad", "components": [{"type": "tryAgainInterReclama"}]},
  {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": [
    {"name": "WinLevel"}, {"name": "Ambient", "loop": true}, {"name": "MusicBasement", "loop": true}]}]},
  {"name": "CountText", "components": [{"type": "Text"}]},
  {"name": "CountAllText", "components": [{"type": "Text"}]},
  {"name": "TimeText", "components": [{"type": "Text"}]},
  {"name": "InstaText", "components": [{"type": "Text"}]},
  {"name": "CoinsText", "components": [{"type": "Text"}]},
  {"name": "ResaultTextPlayer", "components": [{"type": "Text"}]},
  {"name": "YouSurvived", "active": false},
  {"name": "YouSurvivedKanal", "active": false},
  {"name": "OtherUI"},
  {"name": "StarEmpty1"}, {"name": "StarEmpty2"}, {"name": "StarEmpty3"},
  {"name": "StarFull1", "active": false}, {"name": "StarFull2", "active": false}, {"name": "StarFull3", "active": false},
  {"name": "PauseMenu", "active": false},
  {"name": "ButtonFire"}, {"name": "Rounds"}, {"name": "Fixed Joystick"},
  {"name": "ForInventory"}, {"name": "InventoryScreen", "active": false}, {"name": "Shop", "active": false},
  {"name": "Quests (1)"},
  {"name": "Panel (1)"},
  {"name": "Racia", "active": false}, {"name": "Gelikopter", "active": false},
  {"name": "Radio", "active": false},
  {"name": "ReadyButton", "components": [{"type": "Button", "onClick": [
    {"target": "@GameManager", "call": "AllGameManager.ImReadyToPlay"},
    {"target": "@GameManager", "call": "AllGameManager.RemoveButtonCan"},
    {"target": "@Timers", "call": "TimerForZombie.Timer60Start"}]}]},
  {"name": "Timers", "components": [{"type": "TimerForZombie", "Timer": "@TimerObj", "timerObj": "@TimerObj",
                                      "radio": "@Radio", "fight": "@Fight"}]},
  {"name": "TimerObj", "components": [{"type": "Text"}]},
  {"name": "Fight", "active": false, "components": [{"type": "TimerFight", "respownObject": "@Spawner"}]},
  {"name": "Spawner", "active": false, "components": [{"type": "RespownObject",
    "zombies": ["zombie1", "zombie2", "zombie3", "zombie4", "zombie5"],
    "zombieKamikadze": "zombie29", "zombieRat": "zombie30", "zombieStandartSewerage": "zombie31",
    "respownPoints": ["@P1", "@P2", "@P3", "@P4", "@P5", "@P6", "@P7", "@P8", "@P9", "@P10"]}]},
  {"name": "P1", "position": [1, 0]}, {"name": "P2", "position": [2, 0]}, {"name": "P3", "position": [3, 0]},
  {"name": "P4", "position": [4, 0]}, {"name": "P5", "position": [5, 0]}, {"name": "P6", "position": [6, 0]},
  {"name": "P7", "position": [7, 0]}, {"name": "P8", "position": [8, 0]}, {"name": "P9", "position": [9, 0]},
  {"name": "P10", "position": [10, 0], "rotation": 180}
]})JSON";

// GoogleTest builds a new fixture object for each test, so every test starts from freshly written
// files, and overrides made in one do not reach the next.
class LevelTest : public ScratchAssetsTest {
  protected:
    LevelTest() : ScratchAssetsTest("levels") {}

    // Order matters: the folders must exist before anything is written into them, and the build
    // list is read last, once the files it names are there.
    void SetUp() override {
        ResetWorld();
        // The first three names are the sounds that the AudioManager of the house scene lists.
        AddSilentClips({"WinLevel", "Ambient", "MusicBasement", "MainMenuSound", "spinAward"});
        MakeScratchFolder({"scenes", "templates"});
        // The JSON is left open here: the loop appends the levels and the closing "]}" is added
        // when the file is written. Index 0 is the menu, which is what tests expect after an exit
        // from a level.
        std::string build =
            R"({"version":1,"scenes":[{"index":0,"name":"MainMenuVuraderu","file":"menu.json"})";
        // Each entry brings its own leading comma, which works because the menu entry always
        // precedes it; i = 2 appends ,{"index":2,"name":"Level_2","file":"level.json"}. The list
        // stops at 60, so loading a higher index such as 99 meets a missing scene.
        for (int i = 1; i <= 60; ++i)
            build += ",{\"index\":" + std::to_string(i) + ",\"name\":\"Level_" + std::to_string(i) +
                     "\",\"file\":\"level.json\"}";
        Write("scenes/build.json", build + "]}");
        // The menu holds a single marker and no GameManager, so after an exit to it a test can
        // check saved settings and static fields, but not components through Comp's default name.
        Write("scenes/menu.json", R"({"version":1,"objects":[{"name":"MenuMarker"}]})");
        Write("scenes/house_base.json", kHouseBase);
        // An empty override list gives the plain house scene, so tests that never call SetLevel
        // still have a level file to load.
        SetLevel("[]");
        // These numbers are the templates the Spawner names: 1 to 5 in its zombie list, 29 to 31
        // in its single fields. A template added there needs a file here too. They carry a name
        // and the Enemy tag but no components.
        for (int k : {1, 2, 3, 4, 5, 29, 30, 31})
            Write("templates/zombie" + std::to_string(k) + ".json",
                  R"({"version":1,"object":{"name":"Zombie)" + std::to_string(k) + R"(","tag":"Enemy"}})");
        ls::Engine::Get().LoadBuildList(dir_.string());
    }
    /// The level scene: the house base plus these objects (JSON array text) merged over it.
    void SetLevel(const std::string& objects) {
        // The text is pasted in unparsed, so it must be a complete JSON array. The whole file is
        // rewritten: a second call replaces the earlier overrides instead of adding to them, and a
        // scene already loaded stays as it is.
        Write("scenes/level.json", R"({"version":1,"extends":"house_base.json","objects":)" + objects + "}");
    }
    /// Loads the level scene as build index `level`.
    void Load(int level) { ls::Engine::Get().LoadSceneNow(*ls::Engine::Get().FindScene(level)); }
    // Levels 1 to 60 share one file, so the index is what tells them apart. Replaying the same
    // level leaves it unchanged; such a test has to compare objects instead.
    int Scene() const { return ls::Engine::Get().activeScene().buildIndex; }

    /// Day `level` won with `earned` coins; the victory panel is up.
    void Win(int level, int earned) {
        // One frame runs before the counters are set, so that what the scene initializes on its
        // first frame does not overwrite them. The kill count then jumps straight to the day's
        // target and the next frame notices the win. Only coinsDelta is set: a test that needs the
        // earnings in the balance as well adds them to coinsCount itself. Day 50 cannot be won
        // this way, because its last kill starts the finale without the panel.
        Load(level);
        Step();
        ls::MoneyPlayer::coinsDelta = earned;
        ls::CountEnemy::enemyCount = ls::levels::KillTargetOf(level);
        Step();
        // Long enough to outlast the delay between the win and its panel.
        Run(5.1);
        // A fatal assertion returns from Win only; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(Shown("YouSurvived"));
    }
    /// One frame in which the key goes down (and up again after it).
    void Press(const std::string& key) {
        // The new input frame is opened before the key is injected, so the press belongs to the
        // frame run next. That frame is run here, so a Step after Press is already the second one.
        // Releasing the key afterwards lets the same key be pressed again.
        ls::Input::Get().BeginFrame();
        ls::Input::Get().InjectKey(key, true);
        ls::Engine::Get().Frame(1.0f / 60);
        ls::Input::Get().InjectKey(key, false);
    }

    // The named object must exist and carry a Text component.
    std::string TextOf(const std::string& name) const { return Obj(name)->GetComponent<ls::Text>()->text; }
    /// Taps a control at once, seen or not (the frame is the test's to step).
    static void Tap(const std::string& name) { Obj(name)->GetComponent<ls::Button>()->Tap(); }
    // The default name suits the components gathered on GameManager, such as LevelController,
    // CountEnemy and MainMenu; others need their object's name, as in
    // Comp<PlayerHealth>("Player"). Fetch the pointer again after a scene load, since the new
    // scene has its own objects.
    template <class T>
    T* Comp(const std::string& name = "GameManager") const {
        return Obj(name)->GetComponent<T>();
    }
};

}  // namespace lstest
