// Pictures of the player's devices at work in the house, for looking at: the decoy duck drawing a
// crowd away from the player, and a barricade on storey 2 struck, cracking, breaking and falling
// under the zombies that come up the ladder.
//
//   build/test/trap_shots FOLDER     writes duck_lure.png and barricade_1.png .. barricade_4.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "levels/count_enemy.h"
#include "pictures.h"
#include "platform/core/game_object.h"
#include "weapons/traps/barrikade.h"
#include "zombies/enemy.h"

using namespace ls;

namespace {

std::string dir;

bool Shoot(Vec2 center, float halfHeight, const std::string& name) {
    return pictures::ShootAt(center, halfHeight, dir + "/" + name);
}

GameObject* Zombie(const char* kind, Vec2 at) {
    GameObject* z = Engine::Get().Instantiate(kind, at);
    z->GetComponent<Enemy>()->maxHealth = 100000;  // they live through the pictures
    return z;
}

int Shots() {
    pictures::StartEngine();
    CountEnemy::enemyCount = 0;
    bool ok = true;

    // The duck: a crowd walks in from both sides towards the player on the right of the ground
    // floor; the duck quacks on the left and they all turn to it.
    pictures::LoadHouse({7, -9.4f});
    const char* kinds[] = {"zombie_standart", "zombie_policeman", "zombie_mailman", "zombie_fireman",
                           "zombie_office",   "zombie_butcher",   "zombie_board",   "zombie_sj"};
    for (int i = 0; i < 8; ++i)
        Zombie(kinds[i], {(i % 2 ? 13.0f : -13.0f) + (i % 2 ? 1.2f : -1.2f) * (i / 2), -9.4f});
    pictures::RunFor(1.5);
    Engine::Get().Instantiate("placed_duck", {-3, -9.4f});
    pictures::RunFor(6.5);
    ok &= Shoot({-1, -6.6f}, 4.6f, "duck_lure.png");

    // The barricade: three zombies come up the left ladder onto storey 2; the player stands back.
    Engine::Get().Reset();
    pictures::StartEngine();
    pictures::LoadHouse({-3.5f, -1.34f});
    GameObject* placed = Engine::Get().Instantiate("placed_barrikade", {-7.2f, -1.34f});
    auto* b = static_cast<WoodBarrier*>(placed->Find("Barricade")->GetComponentByName("Barrikade"));
    Handle<GameObject> alive(placed);
    for (int i = 0; i < 3; ++i) Zombie(i == 1 ? "zombie_board" : "zombie_standart", {-8.8f - 0.5f * i, -1.34f});
    const int stages[] = {78, 50, 20};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 60 * 60 && alive && b->maxHealth > stages[k]; ++i) pictures::Step();
        pictures::RunFor(0.1);
        ok &= Shoot({-6, 0.4f}, 2.6f, "barricade_" + std::to_string(k + 1) + ".png");
    }
    for (int i = 0; i < 60 * 60 && alive; ++i) pictures::Step();
    pictures::RunFor(0.15);
    ok &= Shoot({-6, 0.4f}, 2.6f, "barricade_4.png");
    Engine::Get().Reset();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: trap_shots FOLDER\n");
        return 2;
    }
    dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "trap_shots: cannot make the folder '%s'\n", dir.c_str());
        return 1;
    }
    try {
        return Shots();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trap_shots: %s\n", e.what());
        return 1;
    }
}
