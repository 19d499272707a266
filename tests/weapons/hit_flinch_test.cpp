// A zombie hit by a shot flinches: its body flashes red for a moment and it plays its short hurt
// pose, and then it looks as before. The flinch is only seen: the zombie walks on exactly as it
// walks when it is not hit.
#include <memory>
#include <sstream>

#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderer.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "weapon_fixture.h"
#include "zombies/enemy_ai.h"

namespace lstest {
namespace {

class HitFlinchTest : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        namespace fs = std::filesystem;
        // The game's own zombie, with everything its template names.
        for (auto& e : fs::directory_iterator(GameAssets() / "templates")) {
            const std::string f = e.path().filename().string();
            for (const char* prefix : {"zombie_", "coins_drop_", "fx_kamikaze"})
                if (f.rfind(prefix, 0) == 0)
                    fs::copy_file(e.path(), dir_ / "templates" / f, fs::copy_options::overwrite_existing);
        }
    }
    static constexpr const char* kPathFinder =
        R"(,{"name":"A*","components":[{"type":"AstarPath","origin":[-22,-2],"size":[44,12],
            "solidLayers":["Ground"],"passageLayers":["Ladder"]}]})";
    static std::string WalkingZombie(const std::string& name, float x) {
        return R"(,{"name":")" + name + R"(","template":"zombie_standart","position":[)" + std::to_string(x) +
               ",0]}";
    }
};

TEST_F(HitFlinchTest, AZombieHitByAShotFlashesAndFlinchesForAMomentAndWalksOnAsIfNotHit) {
    // The same walk twice, the second time with a shot into the zombie: where it walks frame by
    // frame is the same.
    std::vector<float> walked[2];
    for (bool shoot : {false, true}) {
        SCOPED_TRACE(shoot ? "shot" : "not shot");
        ls::Random::Seed(5);
        Load(Scene(kPathFinder + WalkingZombie("Zombie", 6)));
        ls::Enemy* z = Obj("Zombie")->GetComponent<ls::Enemy>();
        z->maxHealth = 200;  // the shot leaves it alive
        ls::SpriteRenderer* body = z->gameObject()->GetComponent<ls::SpriteRenderer>();
        ls::Animator* anim = z->gameObject()->GetComponent<ls::Animator>();
        const ls::Color own = body->color;
        Hold("Revolver", 12);
        Frames(2);
        if (shoot) {
            Fire();
        } else {
            Frames(2);
        }
        int frames = 0;
        for (; frames < 60 && z->maxHealth == 200; ++frames) {
            Step();
            walked[shoot].push_back(z->gameObject()->position().x);
        }
        if (!shoot) {
            EXPECT_FALSE(z->Flinching());
            EXPECT_EQ(anim->OneShot(), "");
            continue;
        }
        ASSERT_EQ(z->maxHealth, 160) << "the bullet reaches it";
        EXPECT_TRUE(z->Flinching());
        EXPECT_LT(body->color.g, own.g * 0.6f) << "the body shows red";
        EXPECT_EQ(body->color.r, own.r);
        EXPECT_EQ(anim->OneShot(), "hurt");
        for (int i = 0; i < 24; ++i) {
            Step();
            walked[1].push_back(z->gameObject()->position().x);
            EXPECT_FALSE(z->ai()->dead);
        }
        // 0.4 s after the hit: the red is gone and the pose is the walk again, drawn or not.
        EXPECT_FALSE(z->Flinching());
        EXPECT_EQ(body->color, own);
        EXPECT_EQ(anim->OneShot(), "");
    }
    ASSERT_GE(walked[0].size(), walked[1].size());
    for (size_t i = 0; i < walked[1].size(); ++i)
        EXPECT_FLOAT_EQ(walked[1][i], walked[0][i]) << "frame " << i;
    EXPECT_LT(walked[1].back(), 5.8f) << "it walks towards the player";
}

TEST_F(HitFlinchTest, DrawingTheFramesChangesNothingThePlayGoesBy) {
    // The same fight twice, once drawn frame by frame and once not (as a headless run plays it):
    // a zombie is shot (its hurt pose), walks up and strikes the player (its attack pose, his hurt
    // pose). Where everyone stands, their health and what their animators play are the same.
    std::vector<std::string> seen[2];
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        ls::Random::Seed(5);
        Load(Scene(kPathFinder + WalkingZombie("Zombie", 3)));
        ls::Enemy* z = Obj("Zombie")->GetComponent<ls::Enemy>();
        z->maxHealth = 200;
        std::unique_ptr<ls::Renderer> r = drawn ? ls::Renderer::CreateOffscreen(320, 180) : nullptr;
        auto frame = [&] {
            if (!r) return;
            r->BeginFrame({0, 0, 0, 1});
            ls::ViewSystem::DrawWorld(*r);
            r->EndFrame();
        };
        Hold("Revolver", 12);
        Frames(2);
        Fire();
        for (int i = 0; i < 300; ++i) {
            Step();
            frame();
            std::ostringstream line;
            for (const char* name : {"Zombie", "Player"}) {
                ls::GameObject* o = Obj(name);
                const ls::Animator* a = o->GetComponentInChildren<ls::Animator>();
                line << name << ' ' << o->position().x << ',' << o->position().y << ' '
                     << (a ? a->CurrentAnimation() + "/" + a->OneShot() : "-") << "; ";
            }
            line << z->maxHealth << ' ' << Obj("Player")->GetComponent<ls::PlayerHealth>()->currentHealth;
            seen[drawn].push_back(line.str());
        }
        EXPECT_LT(Obj("Player")->GetComponent<ls::PlayerHealth>()->currentHealth, 100)
            << "the zombie strikes";
    }
    ASSERT_EQ(seen[0].size(), seen[1].size());
    for (size_t i = 0; i < seen[0].size(); ++i) ASSERT_EQ(seen[0][i], seen[1][i]) << "frame " << i;
}

TEST_F(HitFlinchTest, AKillingShotShowsTheDeathAndNoFlinch) {
    Load(Scene(kPathFinder + WalkingZombie("Zombie", 4)));
    ls::Enemy* z = Obj("Zombie")->GetComponent<ls::Enemy>();
    z->maxHealth = 40;
    Hold("Revolver", 12);
    Frames(2);
    Fire();
    Run(0.4);
    ASSERT_TRUE(z->death);
    EXPECT_FALSE(z->Flinching());
    EXPECT_EQ(z->gameObject()->GetComponent<ls::Animator>()->OneShot(), "death");
}

}  // namespace
}  // namespace lstest
