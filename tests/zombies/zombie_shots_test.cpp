// Pictures of zombies at work in the house, for looking at: climbing the ladders towards a player
// upstairs, holding every status visual, and dying. Skipped unless LS_ZOMBIE_SHOTS names a
// folder; then it writes climbing.png, statuses.png and dying.png there.
#include <cstdlib>
#include <string>

#include "platform/render/renderer.h"
#include "platform/view/view.h"
#include "world_fixture.h"
#include "zombies/health_bar_enemy.h"

using namespace ls;

namespace {

class ZombieShots : public lstest::WorldTest {
  protected:
    // The whole house as a level shows it, with the player standing at `player`.
    void LoadHouse(Vec2 player) {
        Settings::Get().SetInt("Level", 45);
        Engine::Get().LoadSceneFile(lstest::AssetDir() + "/scenes/house_base.json", 45);
        Step();
        GameObject* p = Engine::Get().FindIncludingInactive("Player");
        p->SetActive(true);  // the shop phase hid the player
        p->SetPosition(player);
        for (Camera2D* c : Engine::Get().FindObjectsOfType<Camera2D>()) c->gameObject()->SetActive(false);
        Step();
    }
    void Shoot(Vec2 center, float halfHeight, const std::string& name) {
        GameObject* camObj = Engine::Get().CreateObject("ShotCamera");
        camObj->localPosition = center;
        auto* cam = camObj->AddComponent<Camera2D>();
        cam->orthographicSize = halfHeight;
        auto r = Renderer::CreateOffscreen(1920, 1080);
        ASSERT_TRUE(r);
        r->BeginFrame(cam->backgroundColor);
        ViewSystem::DrawWorld(*r);
        EXPECT_TRUE(r->SavePNG(dir + "/" + name));
        r->EndFrame();
        Engine::Get().Destroy(camObj);
    }
    void RunFor(double seconds) {
        double until = Time::time() + seconds;
        while (Time::time() < until) Step();
    }
    std::string dir;
};

}  // namespace

TEST_F(ZombieShots, ClimbingHoldingStatusesAndDying) {
    const char* out = std::getenv("LS_ZOMBIE_SHOTS");
    if (!out || !*out) GTEST_SKIP() << "set LS_ZOMBIE_SHOTS=<folder> to write the pictures";
    dir = out;

    // Climbing: zombies from both sides on their way to a player on the left of storey 3.
    LoadHouse({-5, 4.2f});
    const char* kinds[] = {"zombie_standart", "zombie_policeman", "zombie_boxer_boss", "zombie_rat",
                           "zombie_fireman",  "zombie_kamikadze", "zombie_hazmat_red", "zombie_bear"};
    for (int i = 0; i < 8; ++i) {
        GameObject* at = Engine::Get().Find("SpawnPoint" + std::to_string(i % 2 + 1));
        GameObject* z =
            Engine::Get().Instantiate(kinds[i], at->position() + Vec2{(i % 2 ? 1.0f : -1.0f) * i, 0});
        z->GetComponent<Enemy>()->maxHealth = 100000;
    }
    for (int k = 0; k < 7; ++k) {
        RunFor(1);
        if (std::getenv("LS_ZOMBIE_SHOTS_TRACE"))
            for (EnemyAI* ai : Engine::Get().FindObjectsOfType<EnemyAI>())
                std::printf("%4.0f %s (%.2f, %.2f) ladder %d zone %s player %s active %d\n", Time::time(),
                            ai->gameObject()->name.c_str(), ai->gameObject()->position().x,
                            ai->gameObject()->position().y, ai->ladderOn, ai->enemyTag.c_str(),
                            ai->playerTag.c_str(),
                            Engine::Get().FindIncludingInactive("Player")->activeInHierarchy());
    }
    RunFor(0.5);
    Shoot({-5, -3.5f}, 7, "climbing.png");

    // Statuses: one zombie holding each visual on the ground floor.
    LoadHouse({11, -9.4f});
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
        Step();
        s.apply(*e);
        e->TakeDamage(45000);  // a bar part-way down
    }
    RunFor(0.6);
    Shoot({-0.5f, -6.6f}, 5.9f, "statuses.png");

    // Dying: zombies shot down one after another, the last just hit, with their coins.
    LoadHouse({11, -9.4f});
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
    Step();
    for (size_t i = 0; i < victims.size(); ++i) {
        if (Enemy* e = victims[i].Get()) e->TakeDamage(i + 1 == victims.size() ? 100000 : 1000000);
        RunFor(0.18);
    }
    RunFor(0.05);
    Shoot({0, -7.6f}, 3.4f, "dying.png");
}
