#pragma once
// Shared fixture of the thrown-things tests: the zombie tests' scratch folder and small zombie,
// the game's layer table, and the game's own thrown_*, cloud_* and fx_* templates copied in, so
// what is tested is what ships. The flat test ground has the player, an audio manager that knows
// every sound these things play, and a camera with its shake.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "presentation/simple_camera_shake.h"
#include "shared/calls.h"
#include "zombies/zombie_fixture.h"

namespace lstest {

inline const char* kThrownSounds[] = {"GranadeExp", "FuseBomba",       "FlashkaExp",  "FlashkaStan",
                                      "Molotov",    "VonGranataSmoke", "iceFreezing", "flare",
                                      "Plates",     "Snowman_sound",   "Swoosh",      "ChainsawStart",
                                      "iceBrake",   "pain1",           "pain2"};

class ThrownTest : public ZombieTest {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ZombieTest::SetUp();
        const fs::path game = LS_SOURCE_ASSET_DIR;
        ls::Layers::Load((game / "data/layers.json").string());
        for (auto& f : fs::directory_iterator(game / "templates")) {
            std::string n = f.path().filename().string();
            if (n.rfind("thrown_", 0) == 0 || n.rfind("cloud_", 0) == 0 || n.rfind("fx_", 0) == 0 ||
                n.rfind("proj_spray_", 0) == 0 || n.rfind("placed_", 0) == 0)
                fs::copy_file(f.path(), dir_ / "templates" / n, fs::copy_options::overwrite_existing);
        }
        for (const char* n : kThrownSounds)
            if (!ls::AudioSystem::Get().HasClip(n))
                ls::AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
        warnings_.clear();
        oldSink_ = ls::SetLogSink([this](ls::LogLevel level, const std::string& tag, const std::string& m) {
            if (level != ls::LogLevel::Info) warnings_.push_back(tag + ": " + m);
        });
    }
    void TearDown() override {
        ls::SetLogSink(oldSink_);
        ZombieTest::TearDown();
    }

    /// The flat ground of the zombie tests with the player at playerX, a camera with its shake and
    /// every sound the thrown things play.
    std::string Ground(float playerX, const std::string& objects = "") {
        std::string sounds;
        for (const char* n : kThrownSounds) sounds += std::string(R"(,{"name":")") + n + "\"}";
        std::string scene = FlatScene(playerX, "Stock1",
                                      R"(,{"name":"Main Camera","components":[{"type":"Camera2D"},
                                          {"type":"SimpleCameraShake","VirtualCamera":"@Main Camera"}]})" +
                                          objects);
        // The zombie tests' audio manager lists their sounds; these are added to it.
        size_t at = scene.find("]}]}");
        scene.insert(at, sounds);
        return scene;
    }
    /// A zombie standing at x with `health`, settled on the ground.
    ls::Enemy* ZombieAt(float x, int health = 200, bool kamikaze = false) {
        ls::GameObject* z = SpawnZombie({x, 0});
        ls::Enemy* e = z->GetComponent<ls::Enemy>();
        e->maxHealth = health;
        e->isKamikadze = kamikaze;
        if (ls::EnemyAI* ai = e->ai()) ai->speed = 0;  // they stand where they are put
        return e;
    }
    ls::PlayerHealth* Player() const { return Obj("Player")->GetComponent<ls::PlayerHealth>(); }
    /// A thrown thing dropped at a point with no throw (speed 0), as if it had landed there.
    ls::GameObject* Drop(const std::string& tmpl, ls::Vec2 at) {
        ls::GameObject* g = ls::Engine::Get().Instantiate(tmpl, at);
        for (auto& c : g->components())
            if (const ls::TypeInfo* ti = c->typeInfo(); ti && ti->FindField("speed")) {
                ls::LoadContext ctx;
                ti->FindField("speed")->read(c.get(), 0, ctx);
            }
        return g;
    }
    int Warnings(const std::string& tag) const {
        int n = 0;
        for (auto& w : warnings_) n += w.rfind(tag + ":", 0) == 0;
        return n;
    }

    std::vector<std::string> warnings_;
    ls::LogSink oldSink_;
};

}  // namespace lstest
