// A zombie hit by a shot flinches: its body flashes red for a moment and it plays its short hurt
// pose, and then it looks as before. The flinch is only seen: the zombie walks on exactly as it
// walks when it is not hit.
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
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
        // 0.4 s after the hit: the red is gone and the pose, drawn past its end, is the walk again.
        EXPECT_FALSE(z->Flinching());
        EXPECT_EQ(body->color, own);
        anim->PoseFor(*body->Art());
        EXPECT_EQ(anim->OneShot(), "");
    }
    ASSERT_GE(walked[0].size(), walked[1].size());
    for (size_t i = 0; i < walked[1].size(); ++i)
        EXPECT_FLOAT_EQ(walked[1][i], walked[0][i]) << "frame " << i;
    EXPECT_LT(walked[1].back(), 5.8f) << "it walks towards the player";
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
