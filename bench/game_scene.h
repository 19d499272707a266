#pragma once
// A scene of the game loaded headless as the game starts it: a fresh scratch save folder, the fixed
// seed, the data tables, silent sound and physics, then the scene itself.
#include <filesystem>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/physics/physics_system.h"
#include "shared/level_facts.h"

namespace ls::bench {

// The save folder `dir` is emptied first; the caller removes it when done.
inline Engine& LoadGameScene(const std::string& scene, const std::filesystem::path& dir) {
    const std::string assets = LS_SOURCE_ASSET_DIR;
    std::filesystem::remove_all(dir);
    Settings::Get().Open(dir.string());
    Random::Seed(42);
    Engine& e = Engine::Get();
    e.LoadBuildList(assets);
    Layers::Load(assets + "/data/layers.json");
    SetDataDirectory(assets + "/data");
    levels::LoadLevelFacts(DataPath("levels.json"));
    AudioSystem::Get().Init(true);
    AudioSystem::Get().LoadRecipes(assets + "/sounds");
    PhysicsSystem::Install();
    e.LoadSceneNow(*e.FindScene(scene));
    return e;
}

}  // namespace ls::bench
