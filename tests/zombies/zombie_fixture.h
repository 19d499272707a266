#pragma once
// Shared fixture of the zombie tests: a scratch asset folder with a layer table, a small zombie
// template with every anchor and status visual the zombie code switches, effect and pickup
// templates, and a base scene (floor, player, path-finder, audio manager) that each test extends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "levels/count_enemy.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "support/engine_test.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"

namespace lstest {

/// Every sound the zombie code plays, listed in the scene's audio manager.
inline const char* kZombieSounds[] = {
    "zombiePain1",      "zombiePain2", "zombieDeath", "dinamitVzriv",  "Dizzy",
    "zombieIdle1",      "zombieIdle2", "zombieIdle3", "zombieAttack1", "zombieAttack2",
    "zombieAttack3",    "ratAttack",   "bearAttack",  "bearIdle",      "zombieStumpAttack",
    "zombieStumpIdle2", "muha",        "muha2",       "coinsDrop"};

inline const char* kLayers =
    R"({"version":1,"layers":["Default","TransparentFX","Ignore Raycast","","Water","UI","","","Ground","Ladder","Enemy","Player","Trigger"],
        "ignore":[["Enemy","Enemy"],["Enemy","Player"]]})";

/// A small zombie: body on the "Enemy" layer, feet at the origin, every anchor and visual.
inline std::string ZombieTemplate(const std::string& extra = "") {
    return R"({"version":1,"object":{"name":"TestZombie","tag":"Enemy","layer":"Enemy","components":[
      {"type":"Enemy","maxHealth":10,"healthBar":"@HealthBar","hpBarObject":"@HealthBar","bloodEffect":"blood",
       "zombiePoint":"@zombiePoint","particlePoint":"@particlePoint","deathCoinsPrefab":"coins15",
       "deathCoinsPrefabBoss":"coins100","deathCoinsPrefab1Coins":"coins1","explosionEffect":"blast",
       "flameEffect":"@flameEffect","iceTrap":"@iceTrap","iceTombBrocken":"@iceTombBrocken","bearTrap":"@bearTrap",
       "mouseTrap":"@mouseTrap","net":"@net","dizziStarsEffect":"dizzy","dizziStarsLongEffect":"dizzyLong",
       "poisonEffect":"poison","arrowBow1":"@arrowBow1","arrowBow2":"@arrowBow2","arrowBow3":"@arrowBow3",
       "arrowArbalet1":"@arrowArbalet1","arrowArbalet2":"@arrowArbalet2","arrowArbalet3":"@arrowArbalet3"},
      {"type":"EnemyAI","speed":200,"m_GroundCheck":"@GroundCheck","healthBar":"@HealthBar","zombiePoint":"@zombiePoint"},
      {"type":"Seeker"},
      {"type":"Animator"},
      {"type":"Rigidbody2D","mass":1,"linearDrag":3,"constraints":4},
      {"type":"BoxCollider2D","size":[0.5,1.7],"offset":[0,0.85],"friction":0})" +
           extra + R"(],
     "children":[
      {"name":"GroundCheck","position":[0,0.04]},
      {"name":"particlePoint","position":[0,1.9]},
      {"name":"zombiePoint","tag":"zombiePoint","active":false,"position":[1.15,1.1],
       "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1.9,0.9]}]},
      {"name":"HealthBar","position":[0,2.1],"components":[{"type":"HealthBarEnemy","fill":"@HealthBar/Fill"}],
       "children":[{"name":"Fill"}]},
      {"name":"flameEffect","active":false},{"name":"iceTrap","active":false},{"name":"iceTombBrocken","active":false},
      {"name":"bearTrap","active":false},{"name":"mouseTrap","active":false},{"name":"net","active":false},
      {"name":"arrowBow1","active":false},{"name":"arrowBow2","active":false},{"name":"arrowBow3","active":false},
      {"name":"arrowArbalet1","active":false},{"name":"arrowArbalet2","active":false},{"name":"arrowArbalet3","active":false}
     ]}})";
}

class ZombieTest : public ScratchAssetsTest {
  protected:
    ZombieTest() : ScratchAssetsTest("zombies") {}

    void SetUp() override {
        ResetWorld(7);
        AddSilentClips(kZombieSounds);
        ls::CountEnemy::enemyCount = 0;
        MakeScratchFolder();
        Write("data/layers.json", kLayers);
        ls::Layers::Load((dir_ / "data/layers.json").string());
        Write("scenes/build.json", R"({"version":1,"scenes":[]})");
        ls::Engine::Get().LoadBuildList(dir_.string());
        Write("templates/zombie.json", ZombieTemplate());
        for (const char* t : {"blood", "blast", "dizzy", "dizzyLong", "poison", "zzz", "bubble"})
            Write(std::string("templates/") + t + ".json",
                  std::string(R"({"version":1,"object":{"name":")") + t + R"("}})");
        Write("templates/coins15.json",
              R"({"version":1,"object":{"name":"Coins15","components":[{"type":"CoinsDrop"}]}})");
        Write("templates/coins100.json",
              R"({"version":1,"object":{"name":"Coins100","components":[{"type":"CoinsDropBoss"}]}})");
        Write("templates/coins1.json",
              R"({"version":1,"object":{"name":"Coins1","components":[{"type":"CoinsDrop1Coins"}]}})");
    }
    void TearDown() override {
        ls::Layers::Load((dir_ / "no-layers.json").string());  // back to the built-in layers
        ScratchAssetsTest::TearDown();
    }

    /// The flat test ground: a floor tagged `zone` from x -20 to 20 at y 0, the player standing at
    /// playerX, a path-finder and an audio manager; `objects` (JSON array items, comma-led) added.
    std::string FlatScene(float playerX, const std::string& zone = "Stock1",
                          const std::string& objects = "") {
        std::string sounds;
        for (const char* n : kZombieSounds)
            sounds += std::string(sounds.empty() ? "" : ",") + R"({"name":")" + n + "\"}";
        return R"({"version":1,"objects":[
          {"name":"AudioManager","components":[{"type":"AudioManager","sounds":[)" +
               sounds + R"(]}]},
          {"name":"A*","components":[{"type":"AstarPath","origin":[-22,-2],"size":[44,12],"solidLayers":["Ground"],"passageLayers":["Ladder"]}]},
          {"name":"Floor","tag":")" +
               zone +
               R"(","layer":"Ground","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[40,1]}]},
          {"name":"Player","tag":"Player","layer":"Player","position":[)" +
               std::to_string(playerX) + R"(,0],"components":[
            {"type":"PlayerHealth","playerMessengerText":"@Messenger"},{"type":"Rigidbody2D","constraints":4},{"type":"BoxCollider2D","size":[0.6,1.8],"offset":[0,0.9]}]},
          {"name":"Messenger","components":[{"type":"Text"}]})" +
               objects + "]}";
    }
    /// Loads a scene text as build index `level`.
    void Load(const std::string& scene, int level = 45) { LoadSceneText(scene, level); }
    ls::GameObject* SpawnZombie(ls::Vec2 at, const std::string& tmpl = "zombie") {
        return ls::Engine::Get().Instantiate(tmpl, at);
    }
    /// One frame of 1/60 s (the zombies' tests give no input).
    static void Step() { ls::Engine::Get().Frame(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    /// Runs frames until `seconds` more game seconds have passed.
    void Run(double seconds) {
        double until = ls::Time::time() + seconds - 1e-9;
        while (ls::Time::time() < until) Step();
    }
    /// Runs frames until the game time reaches `t`.
    void RunTo(double t) {
        while (ls::Time::time() < t) Step();
    }
    static bool Shown(ls::GameObject* o) { return o && o->activeSelf(); }
    static ls::GameObject* Child(ls::GameObject* z, const std::string& name) { return z->Find(name); }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : ls::Engine::Get().objects())
            if (o->name == name && !o->IsDestroying()) ++n;
        return n;
    }
};

}  // namespace lstest
