#pragma once
// The house of the days as the zombie benchmarks play it: house_base.json without its interface
// and level scripts (colliders, ladder ends, edge shields, spawn points and the path-finder kept,
// and for drawing its art, lights and camera too), and the game's player, who cannot die; a
// benchmark adds what else its scene needs (an inventory for the held items).
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"

namespace ls::bench {

/// Resets the engine and loads the house as build index `level`, the player standing at `player`
/// and the objects of `extra` written before the player.
inline void LoadHouse(Vec2 player, int level, bool art = false,
                      const std::vector<nlohmann::json>& extra = {}) {
    using Json = nlohmann::json;
    const std::string assets = LS_SOURCE_ASSET_DIR;
    Engine& e = Engine::Get();
    e.Reset();
    SceneLoader::ClearCache();
    e.LoadBuildList(assets);
    Layers::Load(assets + "/data/layers.json");
    Settings::Get().SetInt("Level", level);
    Json scene = SceneLoader::ResolveSceneJson(assets + "/scenes/house_base.json");
    Json out = {{"version", 1}, {"objects", Json::array()}};
    std::set<std::string> kept = {"BoxCollider2D",     "CircleCollider2D",  "PolygonCollider2D",
                                  "EdgeCollider2D",    "TriggerStock",      "AstarPath",
                                  "TriggerShieldLeft", "TriggerShieldRight"};
    if (art) kept.insert({"SpriteRenderer", "Light2D", "Camera2D", "Animator"});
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
    for (const Json& o : extra) out["objects"].push_back(o);
    Json p = Json::parse(
        R"({"name":"Player","template":"player","components":[{"type":"PlayerHealth","maxHealth":100000000}]})");
    p["position"] = {player.x, player.y};
    out["objects"].push_back(p);
    // One file per scene, so benchmarks run side by side do not load each other's.
    const std::string more =
        extra.empty() ? "" : "_" + std::to_string(std::hash<std::string>{}(Json(extra).dump()));
    const std::string file =
        "/tmp/ls_bench_house_" + std::to_string(level) + (art ? "_art" : "") + more + ".json";
    std::ofstream(file) << out.dump();
    e.LoadSceneFile(file, level);
}

}  // namespace ls::bench
