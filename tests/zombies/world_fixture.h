#pragma once
// Fixture of the zombie tests that run on the shipped assets: the real zombie templates and the
// floors, ladders, ladder-end triggers, edge shields, spawn points and path-finder of the house,
// sewer and forest base scenes, with the game's player placed on a floor. The level interface,
// the level run and the scenery are left out: they are not what these tests look at, and the
// shop phase would hide the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "levels/count_enemy.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/nav/nav.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_health.h"
#include "shared/saved_keys.h"
#include "support/engine_test.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"
#include "zombies/trigger_stock.h"

namespace lstest {

inline std::string AssetDir() {
    return LS_SOURCE_ASSET_DIR;
}

class WorldTest : public ScratchAssetsTest {
  protected:
    WorldTest() : ScratchAssetsTest("world") {}

    void SetUp() override {
        ResetWorld(11);
        ls::CountEnemy::enemyCount = 0;
        ls::Engine::Get().LoadBuildList(AssetDir());
        ls::Layers::Load(AssetDir() + "/data/layers.json");
        MakeScratchFolder({});
    }
    void TearDown() override {
        ScratchAssetsTest::TearDown();
        ls::Layers::Load(AssetDir() + "/data/no-such-layers.json");
    }

    /// Loads the world of a base scene ("house_base.json") as build index `level`, with the
    /// stand-in player standing at `player` (feet).
    void LoadWorld(const std::string& base, int level, ls::Vec2 player) {
        using Json = nlohmann::json;
        ls::Settings::Get().SetInt(ls::keys::kLevel, level);
        Json scene = ls::SceneLoader::ResolveSceneJson(AssetDir() + "/scenes/" + base);
        Json out = {{"version", 1}, {"objects", Json::array()}};
        static const std::set<std::string> kept = {
            "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D",
            "TriggerStock",  "AstarPath",        "TriggerShieldLeft", "TriggerShieldRight"};
        bool hasPathFinder = false;
        std::function<bool(Json&)> keep = [&](Json& o) {
            Json comps = Json::array();
            for (auto& c : o.value("components", Json::array()))
                if (kept.count(c.value("type", ""))) {
                    if (c["type"] == "AstarPath") hasPathFinder = true;
                    comps.push_back(c);
                }
            o["components"] = comps;
            Json kids = Json::array();
            for (auto& k : o.value("children", Json::array()))
                if (keep(k)) kids.push_back(k);
            o["children"] = kids;
            o.erase("template");
            std::string name = o.value("name", "");
            return !comps.empty() || !kids.empty() || name.rfind("SpawnPoint", 0) == 0;
        };
        for (auto& o : scene["objects"]) {
            if (o.value("name", "") == "Player" || o.value("name", "") == "ZoneDead") continue;
            Json copy = o;
            if (keep(copy)) out["objects"].push_back(copy);
        }
        if (!hasPathFinder)
            out["objects"].push_back(Json::parse(
                R"({"name":"A*","components":[{"type":"AstarPath","origin":[-49,-62],"size":[98,90],"solidLayers":["Ground","Hatch"],"passageLayers":["Ladder"]}]})"));
        // The game's player, standing still: its controller records the floor it stands on and
        // writes the floor flags of the ladder-end triggers, as in a level.
        out["objects"].push_back(Json::parse(
            R"({"name":"Player","template":"player","components":[{"type":"PlayerHealth","maxHealth":1000000}]})"));
        out["objects"].back()["position"] = {player.x, player.y};
        std::ofstream(dir_ / "world.json") << out.dump();
        ls::Engine::Get().LoadSceneFile((dir_ / "world.json").string(), level);
        Step();
    }

    /// One frame of 1/60 s (the zombies' tests give no input).
    static void Step() { ls::Engine::Get().Frame(1.0f / 60); }
    ls::TriggerStock* Trigger(const std::string& name) const {
        ls::GameObject* o = Obj(name);
        return o ? o->GetComponent<ls::TriggerStock>() : nullptr;
    }
};

}  // namespace lstest
