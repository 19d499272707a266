// A fight in the house: 100 zombies chasing the player, who stands on the ground floor holding the
// Uzi with the attack button pressed every frame, so about fifty bullets are in the air at once.
//
//   FightStep100Uzi      one physics step of the whole scene (a frame of exactly one step): the held-item
//                        controller, the shots and their contacts, and everything the zombie benchmark
//                        measures (projectiles: the shots alive after the run; compare with ZombieStep200)
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "inventory/inventory.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "shared/saved_keys.h"
#include "weapons/weapon.h"
#include "zombies/enemy.h"

namespace ls {
namespace {

using Json = nlohmann::json;
constexpr int kZombies = 100;
constexpr int kHouseLevel = 45;

// The house of the days without its interface and scenery, an inventory, and the game's player
// holding the Uzi.
void LoadHouse(const std::string& assets, Vec2 player) {
    Json scene = SceneLoader::ResolveSceneJson(assets + "/scenes/house_base.json");
    Json out = {{"version", 1}, {"objects", Json::array()}};
    static const std::set<std::string> kept = {"BoxCollider2D",     "CircleCollider2D",  "PolygonCollider2D",
                                               "EdgeCollider2D",    "TriggerStock",      "AstarPath",
                                               "TriggerShieldLeft", "TriggerShieldRight"};
    std::function<bool(Json&)> keep = [&](Json& o) {
        Json comps = Json::array();
        for (auto& c : o.value("components", Json::array()))
            if (kept.count(c.value("type", ""))) comps.push_back(c);
        o["components"] = comps;
        Json kids = Json::array();
        for (auto& k : o.value("children", Json::array()))
            if (keep(k)) kids.push_back(k);
        o["children"] = kids;
        o.erase("template");
        return !comps.empty() || !kids.empty() || o.value("name", "").rfind("SpawnPoint", 0) == 0;
    };
    for (auto& o : scene["objects"]) {
        if (o.value("name", "") == "Player") continue;
        Json copy = o;
        if (keep(copy)) out["objects"].push_back(copy);
    }
    out["objects"].push_back(Json::parse(R"({"name":"GameManager","components":[{"type":"Inventory"}]})"));
    Json p = Json::parse(
        R"({"name":"Player","template":"player","components":[{"type":"PlayerHealth","maxHealth":100000000}]})");
    p["position"] = {player.x, player.y};
    out["objects"].push_back(p);
    const std::string file = "/tmp/ls_weapons_bench_house.json";
    std::ofstream(file) << out.dump();
    Engine::Get().LoadSceneFile(file, kHouseLevel);
}

int Projectiles() {
    int n = 0;
    for (auto& o : Engine::Get().objects()) n += !o->IsDestroying() && o->name.rfind("proj_uzi", 0) == 0;
    return n;
}

void FightStep100Uzi(benchmark::State& state) {
    SetLogSink([](LogLevel, const std::string&, const std::string&) {});
    AudioSystem::Get().Init(true);
    Random::Seed(3);
    const std::string assets = LS_SOURCE_ASSET_DIR;
    Engine& e = Engine::Get();
    e.Reset();
    SceneLoader::ClearCache();
    e.LoadBuildList(assets);
    Layers::Load(assets + "/data/layers.json");
    Settings::Get().SetInt(keys::kLevel, kHouseLevel);
    LoadHouse(assets, {-20, -9.4f});
    e.Frame(0.02f);
    e.Frame(0.02f);
    Weapon* w = e.Find("Player")->GetComponent<Weapon>();
    e.FindIncludingInactive("UziInHand")->SetActive(true);
    Inventory::instance->SetCount("Uzi", 100000000);
    for (int i = 0; i < kZombies; ++i) {
        GameObject* at = e.Find("SpawnPoint" + std::to_string(i % 10 + 1));
        GameObject* z = e.Instantiate(i % 2 ? "zombie_standart" : "zombie_policeman",
                                      at->position() + Vec2{(i / 10) * 0.3f * (i % 2 ? 1 : -1), 0});
        z->GetComponent<Enemy>()->maxHealth = 100000000;
    }
    // Let the wave spread and the shots fill the air.
    for (int i = 0; i < 50 * 10; ++i) {
        w->Attack();
        e.Frame(0.02f);
    }
    int64_t steps = 0;
    for (auto _ : state) {
        w->Attack();
        e.Frame(0.02f);
        ++steps;
    }
    state.counters["zombies"] = kZombies;
    state.counters["projectiles"] = Projectiles();
    state.SetItemsProcessed(steps);
    e.Reset();
}
BENCHMARK(FightStep100Uzi)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();
