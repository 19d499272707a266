#pragma once
// Shared fixture of the player tests: a scratch asset folder that borrows the game's player
// templates, sprites and layer names, small scenes written by each test around the real player
// template, and helpers to step frames with the stick, keys and attack button held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "player/character_controller_2d.h"
#include "player/player_health.h"
#include "player/player_movement.h"

namespace lstest {

inline const char* const kPlayerSounds[] = {"pain1",     "pain2",        "armorFallen", "diedPlayer",
                                            "coinsDrop", "Dizzy",        "iceBrake",    "Ambient",
                                            "WinLevel",  "MusicBasement"};

inline std::string SoundList() {
    std::string s;
    for (const char* n : kPlayerSounds) s += std::string(s.empty() ? "" : ",") + R"({"name":")" + n + "\"}";
    return s;
}

class PlayerTest : public ::testing::Test {
  protected:
    static std::filesystem::path GameAssets() { return LS_SOURCE_ASSET_DIR; }

    void SetUp() override {
        namespace fs = std::filesystem;
        ls::Engine::Get().Reset();
        ls::SceneLoader::ClearCache();
        ls::Settings::Get().DeleteAll();
        ls::Input::Get().Reset();
        ls::Time::SetTimeScale(1);
        ls::Random::Seed(11);
        ls::AudioSystem::Get().ClearEvents();
        for (const char* n : kPlayerSounds)
            if (!ls::AudioSystem::Get().HasClip(n))
                ls::AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
        dir_ = fs::temp_directory_path() / ("ls_player_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        for (const char* d : {"scenes", "templates", "data"}) fs::create_directories(dir_ / d);
        for (auto& e : fs::directory_iterator(GameAssets() / "templates"))
            if (e.path().filename().string().rfind("player", 0) == 0)
                fs::copy_file(e.path(), dir_ / "templates" / e.path().filename());
        fs::create_directory_symlink(GameAssets() / "sprites", dir_ / "sprites");
        fs::copy_file(GameAssets() / "data/layers.json", dir_ / "data/layers.json");
        ls::Layers::Load((dir_ / "data/layers.json").string());
        Write("scenes/build.json", R"({"version":1,"scenes":[]})");
        ls::Engine::Get().LoadBuildList(dir_.string());
        logLines_.clear();
        previousSink_ = ls::SetLogSink([this](ls::LogLevel, const std::string& tag, const std::string& m) {
            logLines_.push_back(tag + ": " + m);
        });
    }
    void TearDown() override {
        ls::SetLogSink(previousSink_);
        ls::Engine::Get().Reset();
        ls::Input::Get().Reset();
        ls::Time::SetTimeScale(1);
        std::filesystem::remove_all(dir_);
    }

    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }

    /// A flat floor tagged `floorTag` (layer Ground) from x -20 to 20 with its top at y 0, the
    /// player template standing at (x, 0), a joystick and an audio manager, plus `objects`
    /// (comma-led JSON array items).
    std::string FlatScene(float x = 0, const std::string& floorTag = "Stock1",
                          const std::string& objects = "", const std::string& playerOverrides = "") {
        return R"({"version":1,"objects":[
          {"name":"AudioManager","components":[{"type":"AudioManager","sounds":[)" +
               SoundList() + R"(]}]},
          {"name":"Floor","tag":")" +
               floorTag + R"(","layer":"Ground","position":[0,-0.5],
           "components":[{"type":"BoxCollider2D","size":[40,1]}]},
          {"name":"Player","template":"player","position":[)" +
               Num(x) + R"(,0])" + playerOverrides + R"(},
          {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
            {"name":"Fixed Joystick","components":[{"type":"RectTransform"},{"type":"Joystick"}]}]})" +
               objects + "]}";
    }
    /// The interface objects the player's template refers to (comma-led JSON array items).
    static std::string Hud() {
        return R"(,{"name":"HudCanvas","components":[{"type":"Canvas"}],"children":[
          {"name":"HealthBar","components":[{"type":"RectTransform"},{"type":"Slider","maxValue":100,"value":100},
            {"type":"HealthBar","gradient":[{"t":0,"color":"#ff0000"},{"t":1,"color":"#00ff00"}]}]},
          {"name":"ArmorBar","active":false,"components":[{"type":"RectTransform"},{"type":"Slider","maxValue":100,"value":100},
            {"type":"HealthBar","gradient":[{"t":0,"color":"#000080"},{"t":1,"color":"#8080ff"}]}]},
          {"name":"ButtonFire","components":[{"type":"RectTransform"},{"type":"Button"}]},
          {"name":"RoundForWeapon","components":[{"type":"RectTransform"}]},
          {"name":"InventoryBar","components":[{"type":"RectTransform"}]},
          {"name":"Messenger","components":[{"type":"RectTransform"}],"children":[
            {"name":"MessengerText","components":[{"type":"RectTransform"},{"type":"Text"}]}]},
          {"name":"GameOver","active":false,"components":[{"type":"RectTransform"}]}]})";
    }
    /// Loads a scene text as build index `level`.
    void Load(const std::string& scene, int level = 12) {
        Write("scenes/test.json", scene);
        ls::Engine::Get().LoadSceneFile("test.json", level);
    }

    /// One frame of 1/60 s with the frame's input begun first.
    void Step() {
        ls::Input::Get().BeginFrame();
        ls::Engine::Get().Frame(1.0f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    void Stick(float h, float v) { ls::Input::Get().InjectStick(h, v); }
    void Release() { ls::Input::Get().ClearStick(); }

    static std::string Num(float v) { return std::to_string(v); }

    ls::GameObject* Obj(const std::string& name) const {
        return ls::Engine::Get().FindIncludingInactive(name);
    }
    bool Shown(const std::string& name) const {
        ls::GameObject* o = Obj(name);
        return o && o->activeInHierarchy();
    }
    ls::GameObject* Player() const { return Obj("Player"); }
    ls::PlayerHealth* Health() const { return Player()->GetComponent<ls::PlayerHealth>(); }
    ls::PlayerMovement* Movement() const { return Player()->GetComponent<ls::PlayerMovement>(); }
    ls::CharacterController2D* Controller() const {
        return Player()->GetComponent<ls::CharacterController2D>();
    }
    ls::Rigidbody2D* Body() const { return Player()->GetComponent<ls::Rigidbody2D>(); }
    int Plays(const std::string& name) const {
        int n = 0;
        for (auto& e : ls::AudioSystem::Get().Events())
            if (e.verb == "play" && e.name == name) ++n;
        return n;
    }

    /// Log lines written since the test began ("TAG: message").
    int LogLinesWith(const std::string& text) const {
        int n = 0;
        for (auto& l : logLines_)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path dir_;
    std::vector<std::string> logLines_;
    ls::LogSink previousSink_;
};

}  // namespace lstest
