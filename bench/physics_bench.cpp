// One physics step of a busy level: 300 dynamic bodies (zombies and debris) settled on the floors
// of a house, 50 trigger areas among them, a contact listener on every body. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using namespace ls;

// Counts callbacks, as a game component listening for zones would.
struct Listener : Component {
    int events = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++events; }
    void OnTriggerStay2D(Collider2D*) override { ++events; }
    void OnTriggerExit2D(Collider2D*) override { ++events; }
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Collision2D&) override { ++events; }
};

// Five floors 60 units wide; ten trigger areas per floor; sixty bodies per floor.
std::vector<Rigidbody2D*> BuildLevel() {
    Engine::Get().Reset();
    PhysicsSystem::Install();
    std::vector<Rigidbody2D*> bodies;
    for (int floor = 0; floor < 5; ++floor) {
        float y = floor * 6.0f;
        auto* slab = Engine::Get().CreateObject("Floor" + std::to_string(floor));
        slab->SetPosition({30, y - 0.5f});
        slab->AddComponent<BoxCollider2D>()->size = {60, 1};
        for (int z = 0; z < 10; ++z) {
            auto* zone = Engine::Get().CreateObject("Zone");
            zone->SetPosition({3 + 6.0f * z, y + 2});
            auto* box = zone->AddComponent<BoxCollider2D>();
            box->size = {6, 4};
            box->isTrigger = true;
            zone->AddComponent<Listener>();
        }
        for (int i = 0; i < 60; ++i) {
            auto* o = Engine::Get().CreateObject("Body");
            o->SetPosition({0.5f + i * 0.98f, y + 0.6f + 0.4f * (i % 3)});
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->constraints = i % 2 ? RigidbodyConstraints2D::FreezeRotation : 0;
            if (i % 3)
                o->AddComponent<BoxCollider2D>()->size = {0.6f, 1.2f};
            else
                o->AddComponent<CircleCollider2D>()->radius = 0.35f;
            o->AddComponent<Listener>();
            bodies.push_back(rb);
        }
    }
    for (int i = 0; i < 100; ++i) Engine::Get().Frame(0.02f);  // settle
    return bodies;
}

void BM_PhysicsStep300Bodies50Triggers(benchmark::State& state) {
    auto bodies = BuildLevel();
    auto& physics = PhysicsSystem::Install();
    int i = 0;
    for (auto _ : state) {
        // Zombies push themselves along, so nothing is ever at rest.
        for (auto* rb : bodies) rb->AddForce({(i++ % 2) ? 4.0f : -4.0f, 0});
        physics.OnPhysicsStep();
    }
    state.counters["pairs"] = physics.touchingPairCount();
    Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsStep300Bodies50Triggers)->Unit(benchmark::kMicrosecond);

// The zombies' ground-zone probe: one small circle query per body.
void BM_OverlapCircle300Probes(benchmark::State& state) {
    auto bodies = BuildLevel();
    size_t found = 0;
    for (auto _ : state)
        for (auto* rb : bodies)
            found += Physics2D::OverlapCircleAll(rb->position() - Vec2{0, 0.5f}, 0.4f).size();
    benchmark::DoNotOptimize(found);
    Engine::Get().Reset();
}
BENCHMARK(BM_OverlapCircle300Probes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
