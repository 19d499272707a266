#pragma once
// Engine set-up shared by the targets that build objects: the facilities a headless run has
// (build list, layers, physics, the recording audio backend with the shipped sounds), made once per
// process; and the reset between inputs.
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"

namespace lsfuzz {

/// Points the engine at `assets` (a MirrorAssets folder) and starts the headless facilities.
inline void StartEngine(const fs::path& assets) {
    QuietLog();
    ls::Engine::Get().LoadBuildList(assets.string());
    ls::Layers::Load((assets / "data" / "layers.json").string());
    ls::SetRenderAssetDirectory(assets.string());
    ls::AudioSystem::Get().Init(true);
    ls::AudioSystem::Get().LoadRecipes((assets / "sounds").string());
    ls::PhysicsSystem::Install();
}

/// Starts the engine on a mirror of the shipped assets whose folder `ownFolder` takes the target's
/// own files; returns that folder.
inline fs::path StartEngineOwning(const std::string& ownFolder) {
    fs::path assets = MirrorAssets(ownFolder);
    StartEngine(assets);
    return assets / ownFolder;
}

/// Gives the next input the same start as the first: no objects, time 0, fixed seed, empty store.
inline void ResetEngine() {
    ls::Engine::Get().Reset();
    ls::UiSystem::Get().Reset();
    ls::Input::Get().Reset();
    ls::AudioSystem::Get().ClearEvents();
    ls::Settings::Get().DeleteAll();
    ls::Random::Seed(1);
}

/// Runs `frames` frames of 1/30 s (two physics steps each, on average).
inline void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        ls::Input::Get().BeginFrame();
        ls::UiSystem::Get().ProcessInput();
        ls::Engine::Get().Frame(1.0f / 30);
    }
}

}  // namespace lsfuzz
