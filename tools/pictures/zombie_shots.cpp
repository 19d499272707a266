// Pictures of zombies at work in the house, for looking at: climbing the ladders towards a player
// upstairs, holding every status visual, flinching from a hit, and dying.
//
//   build/test/zombie_shots FOLDER        writes climbing.png, statuses.png, hit.png and dying.png there
//
// With LS_ZOMBIE_SHOTS_TRACE set it prints where each zombie is, once a second, while they climb.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/count_enemy.h"
#include "pictures.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"
#include "zombies/health_bar_enemy.h"

using namespace ls;

namespace {

std::string dir;

bool Shoot(Vec2 center, float halfHeight, const std::string& name) {
    return pictures::ShootAt(center, halfHeight, dir + "/" + name);
}

}  // namespace

int Shots();

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: zombie_shots FOLDER\n");
        return 2;
    }
    dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "zombie_shots: cannot make the folder '%s'\n", dir.c_str());
        return 1;
    }
    try {
        return Shots();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zombie_shots: %s\n", e.what());
        return 1;
    }
}

int Shots() {
    pictures::StartEngine();
    CountEnemy::enemyCount = 0;
    bool ok = true;

    // Climbing: zombies from both sides on their way to a player on the left of storey 3.
    pictures::LoadHouse({-5, 4.2f});
    const char* kinds[] = {"zombie_standart", "zombie_policeman", "zombie_boxer_boss", "zombie_rat",
                           "zombie_fireman",  "zombie_kamikadze", "zombie_hazmat_red", "zombie_bear"};
    for (int i = 0; i < 8; ++i) {
        GameObject* at = Engine::Get().Find("SpawnPoint" + std::to_string(i % 2 + 1));
        GameObject* z =
            Engine::Get().Instantiate(kinds[i], at->position() + Vec2{(i % 2 ? 1.0f : -1.0f) * i, 0});
        z->GetComponent<Enemy>()->maxHealth = 100000;
    }
    for (int k = 0; k < 7; ++k) {
        pictures::RunFor(1);
        if (std::getenv("LS_ZOMBIE_SHOTS_TRACE"))
            for (EnemyAI* ai : Engine::Get().FindObjectsOfType<EnemyAI>())
                std::printf("%4.0f %s (%.2f, %.2f) ladder %d zone %s player %s active %d\n", Time::time(),
                            ai->gameObject()->name.c_str(), ai->gameObject()->position().x,
                            ai->gameObject()->position().y, ai->ladderOn, ai->enemyTag.c_str(),
                            ai->playerTag.c_str(),
                            Engine::Get().FindIncludingInactive("Player")->activeInHierarchy());
    }
    pictures::RunFor(0.5);
    ok &= Shoot({-5, -3.5f}, 7, "climbing.png");

    // Statuses: one zombie holding each visual on the ground floor.
    pictures::LoadHouse({11, -9.4f});
    struct Status {
        const char* kind;
        void (*apply)(Enemy&);
    } statuses[] = {
        {"zombie_standart", [](Enemy& e) { e.TakeFire(60); }},
        {"zombie_mailman", [](Enemy& e) { e.TakeFrostTomb(60); }},
        {"zombie_sj", [](Enemy& e) { e.BearTrap(60); }},
        {"zombie_office", [](Enemy& e) { e.MouseTrap(60); }},
        {"zombie_butcher", [](Enemy& e) { e.TakeNet(); }},
        {"zombie_policeman", [](Enemy& e) { e.TakeStan(60), e.TakeDizzy(); }},
        {"zombie_green_soldier", [](Enemy& e) { e.TakeStan(60), e.TakeZZZ(); }},
        {"zombie_blue", [](Enemy& e) { e.TakeSlow(60), e.TakeBubble(); }},
        {"zombie_hazmat_yellow", [](Enemy& e) { e.TakeStan(60), e.TakePoison(60); }},
        {"zombie_board",
         [](Enemy& e) { e.TakeStan(60), e.TakeBowArrow(), e.TakeBowArrow(), e.TakeBowArrow(); }},
        {"zombie_fireman", [](Enemy& e) { e.TakeStan(60), e.TakeArbaletArrow(), e.TakeArbaletArrow(); }},
    };
    float x = -10;
    for (const Status& s : statuses) {
        GameObject* z = Engine::Get().Instantiate(s.kind, {x, -9.4f});
        x += 1.9f;
        Enemy* e = z->GetComponent<Enemy>();
        e->maxHealth = 100000;
        e->healthBar->SetMaxHealth(100000);
        pictures::Step();
        s.apply(*e);
        e->TakeDamage(45000);  // a bar part-way down
    }
    pictures::RunFor(0.6);
    ok &= Shoot({-0.5f, -6.6f}, 5.9f, "statuses.png");

    // Hit: left to right, a zombie not hit, then zombies hit 0.03, 0.1, 0.2 and 0.4 s before the
    // picture (the red flash and the hurt pose, fading back to the walk).
    pictures::LoadHouse({11, -9.4f});
    const char* hitKinds[] = {"zombie_standart", "zombie_standart", "zombie_mailman", "zombie_boxer", "zombie_office"};
    const double before[] = {-1, 0.03, 0.1, 0.2, 0.4};
    std::vector<Handle<Enemy>> hit;
    x = -7;
    for (const char* k : hitKinds) {
        GameObject* z = Engine::Get().Instantiate(k, {x, -9.4f});
        z->GetComponent<Enemy>()->TakeStan(60);
        z->GetComponent<Enemy>()->maxHealth = 1000;
        hit.emplace_back(z->GetComponent<Enemy>());
        x += 2.8f;
    }
    pictures::Step();
    for (double t = 0.4; t > 0.0; t -= 1.0 / 60) {
        for (size_t i = 0; i < hit.size(); ++i)
            if (before[i] > 0 && std::abs(before[i] - t) < 0.5 / 60)
                if (Enemy* e = hit[i].Get()) e->TakeDamage(10);
        pictures::Step();
    }
    ok &= Shoot({-1.4f, -7.6f}, 3.4f, "hit.png");

    // Dying: zombies shot down one after another, the last just hit, with their coins.
    pictures::LoadHouse({11, -9.4f});
    const char* dying[] = {"zombie_standart", "zombie_rugby", "zombie_sof_boss", "zombie_stump",
                           "zombie_kamikadze"};
    std::vector<Handle<Enemy>> victims;
    x = -8;
    for (const char* k : dying) {
        GameObject* z = Engine::Get().Instantiate(k, {x, -9.4f});
        z->GetComponent<Enemy>()->TakeStan(60);
        victims.emplace_back(z->GetComponent<Enemy>());
        x += 3.2f;
    }
    pictures::Step();
    for (size_t i = 0; i < victims.size(); ++i) {
        if (Enemy* e = victims[i].Get()) e->TakeDamage(i + 1 == victims.size() ? 100000 : 1000000);
        pictures::RunFor(0.18);
    }
    pictures::RunFor(0.05);
    ok &= Shoot({0, -7.6f}, 3.4f, "dying.png");
    Engine::Get().Reset();
    return ok ? 0 : 1;
}
