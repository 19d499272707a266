// The sprayers' shots and what they leave, through the engine: a shot is fired at a point beside
// zombies, a wall or the player on the flat test ground, and what each took is read back.
#include "explosives_fixture.h"
#include "zombies/enemy_ai.h"

using namespace ls;

namespace {

class SprayerShotsTest : public lstest::ThrownTest {
  protected:
    static constexpr const char* kWall =
        R"(,{"name":"Wall","layer":"Ground","position":[0.75,1],"components":[{"type":"BoxCollider2D","size":[0.2,2]}]})";
};

}  // namespace

TEST_F(SprayerShotsTest, AFlameBallSetsAlightWhatItBurstsBesideAndBurnsThePlayerForHalf) {
    Load(Ground(0, kWall));
    Enemy* z = ZombieAt(6);
    Step();
    Engine::Get().Instantiate("proj_spray_flame", {-2, 1});  // through the player, onto the wall
    Engine::Get().Instantiate("proj_spray_flame", {3.5f, 1});
    Run(0.4);
    EXPECT_FLOAT_EQ(Player()->fireTake, 1);
    EXPECT_EQ(Player()->currentHealth, 90);
    EXPECT_FLOAT_EQ(z->fireTake, 3);
    EXPECT_EQ(z->maxHealth, 180);
    EXPECT_EQ(CountNamed("OgnemetBullet"), 0);
    Run(3);
    EXPECT_EQ(z->maxHealth, 170);  // the fire's own 10 when it ends
}

TEST_F(SprayerShotsTest, AFrostBallLocksAZombieInIceAndOnlyHurtsThePlayer) {
    Load(Ground(0, kWall));
    Enemy* z = ZombieAt(6);
    Step();
    Engine::Get().Instantiate("proj_spray_frost", {-2, 1});
    Engine::Get().Instantiate("proj_spray_frost", {3.5f, 1});
    Run(0.4);
    EXPECT_EQ(Player()->currentHealth, 80);
    EXPECT_FLOAT_EQ(Player()->tombTimer, 0);
    EXPECT_FLOAT_EQ(z->tombTimer, 4);
    EXPECT_TRUE(z->ai()->dead);
    EXPECT_EQ(z->maxHealth, 180);
    Run(4);
    EXPECT_FALSE(z->ai()->dead);
}

TEST_F(SprayerShotsTest, APuddleReachesOneZombieFromItsSecondSecondAndThePlayerAtOnce) {
    struct Case {
        const char* tmpl;
        float factor;
        double life;
    } cases[] = {{"proj_spray_foam", 0.5f, 120}, {"proj_spray_oil", 2, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        Load(Ground(-6));
        Enemy* a = ZombieAt(0.1f);
        Enemy* b = ZombieAt(-0.1f);
        Step();
        a->ai()->speed = b->ai()->speed = 100;
        // Made 1.2 units behind the spot, as at a muzzle; it lies on the floor ahead of it.
        Handle<GameObject> puddle(Engine::Get().Instantiate(c.tmpl, {-1.2f, 1}));
        Step();
        EXPECT_NEAR(puddle->position().x, 0, 1e-4);
        EXPECT_NEAR(puddle->position().y, 0, 0.05);
        Run(1.9);
        EXPECT_FLOAT_EQ(a->ai()->speed * b->ai()->speed, 100 * 100);
        Run(0.2);
        EXPECT_FLOAT_EQ(a->ai()->speed * b->ai()->speed, 100 * 100 * c.factor);
        Run(c.life - 2.3);
        EXPECT_TRUE(puddle);
        Run(0.3);
        EXPECT_FALSE(puddle);
    }
    // The player standing in a foam puddle is slowed at once.
    Load(Ground(0));
    Step();
    Engine::Get().Instantiate("proj_spray_foam", {-1.2f, 1});
    Step();
    Step();
    EXPECT_FLOAT_EQ(Player()->slowTime, 5);
}

TEST_F(SprayerShotsTest, TheSparkAndTheSprayHurtTheZombiesInReachOnceAndVanish) {
    Load(Ground(-8));
    Enemy* near = ZombieAt(0.5f);
    Enemy* far = ZombieAt(3);
    Step();
    Handle<GameObject> spray(Engine::Get().Instantiate("proj_spray_can", {0, 1}));
    Handle<GameObject> spark(Engine::Get().Instantiate("proj_spray_shoker", {0.5f, 1}));
    Run(0.9);
    EXPECT_EQ(near->maxHealth, 200 - 35 - 15);
    EXPECT_EQ(far->maxHealth, 200);
    EXPECT_TRUE(spray);
    Run(0.2);
    EXPECT_FALSE(spray);
    EXPECT_FALSE(spark);
}
