#pragma once
// What the picture programs share: the engine started headless on the source tree's assets, frames
// stepped at 60 a second, and the world drawn off-screen into a PNG.
//
// The settings store stays in memory (it is never opened), so a picture run touches no saved
// progress.
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"
#include "platform/view/view.h"

namespace pictures {

inline std::string AssetDir() {
    return LS_SOURCE_ASSET_DIR;
}

/// A fresh engine with the build list, layers and sprites of the source tree.
inline void StartEngine() {
    ls::Engine::Get().Reset();
    ls::SceneLoader::ClearCache();
    ls::Settings::Get().DeleteAll();
    ls::Time::SetTimeScale(1);
    ls::Random::Seed(11);
    ls::Engine::Get().LoadBuildList(AssetDir());
    ls::Layers::Load(AssetDir() + "/data/layers.json");
    ls::SpriteLibrary::Instance().SetDirectory(AssetDir() + "/sprites");
}

/// One frame of 1/60 s.
inline void Step() {
    ls::Engine::Get().Frame(1.0f / 60);
}

/// Frames until `seconds` of game time have passed.
inline void RunFor(double seconds) {
    double until = ls::Time::time() + seconds;
    while (ls::Time::time() < until) Step();
}

/// Draws the world through `cam` (its object placed and sized by the caller) into a 1920 x 1080
/// PNG; false, with the reason printed, when it cannot be written.
inline bool Shoot(const ls::Camera2D& cam, const std::string& path) {
    auto r = ls::Renderer::CreateOffscreen(1920, 1080);
    if (!r) {
        std::fprintf(stderr, "cannot make an off-screen renderer\n");
        return false;
    }
    r->BeginFrame(cam.backgroundColor);
    ls::ViewSystem::DrawWorld(*r);
    bool ok = r->SavePNG(path);
    r->EndFrame();
    if (!ok) std::fprintf(stderr, "cannot write '%s'\n", path.c_str());
    return ok;
}

/// The whole house as a level shows it (day 45), with the player standing at `player` and the
/// scene's own cameras switched off.
inline void LoadHouse(ls::Vec2 player) {
    ls::Settings::Get().SetInt("Level", 45);
    ls::Engine::Get().LoadSceneFile(AssetDir() + "/scenes/house_base.json", 45);
    Step();
    ls::GameObject* p = ls::Engine::Get().FindIncludingInactive("Player");
    p->SetActive(true);  // the shop phase hid the player
    p->SetPosition(player);
    for (ls::Camera2D* c : ls::Engine::Get().FindObjectsOfType<ls::Camera2D>()) c->gameObject()->SetActive(false);
    Step();
}

/// Draws the world as a camera at `center` showing `halfHeight` units above and below it sees it.
inline bool ShootAt(ls::Vec2 center, float halfHeight, const std::string& path) {
    ls::GameObject* camObj = ls::Engine::Get().CreateObject("ShotCamera");
    camObj->localPosition = center;
    auto* cam = camObj->AddComponent<ls::Camera2D>();
    cam->orthographicSize = halfHeight;
    bool ok = Shoot(*cam, path);
    ls::Engine::Get().Destroy(camObj);
    return ok;
}

}  // namespace pictures
