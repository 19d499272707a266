// A fight in the house: 100 zombies chasing the player, who stands on the ground floor holding the
// Uzi with the attack button pressed every frame, so about fifty bullets are in the air at once.
//
//   FightStep100Uzi      one physics step of the whole scene (a frame of exactly one step): the held-item
//                        controller, the shots and their contacts, and everything the zombie benchmark
//                        measures (projectiles: the shots alive after the run; compare with ZombieStep200)
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "house_scene.h"
#include "inventory/inventory.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "weapons/weapon.h"
#include "zombies/enemy.h"

namespace ls {
namespace {

constexpr int kZombies = 100;
constexpr int kHouseLevel = 45;

int Projectiles() {
    int n = 0;
    for (auto& o : Engine::Get().objects()) n += !o->IsDestroying() && o->name.rfind("proj_uzi", 0) == 0;
    return n;
}

void FightStep100Uzi(benchmark::State& state) {
    SetLogSink([](LogLevel, const std::string&, const std::string&) {});
    AudioSystem::Get().Init(true);
    Random::Seed(3);
    // The house with an inventory, and the game's player holding the Uzi.
    bench::LoadHouse(
        {-20, -9.4f}, kHouseLevel, false,
        {nlohmann::json::parse(R"({"name":"GameManager","components":[{"type":"Inventory"}]})")});
    Engine& e = Engine::Get();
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
