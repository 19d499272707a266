// Thrown and placed explosives, clouds and zones, through the engine: a thing is dropped at a point
// beside zombies on the flat test ground, the frames run, and what the zombies, the player and a
// barricade took is read back.
#include "explosives_fixture.h"
#include "weapons/explosives/effect_zones.h"
#include "weapons/explosives/fused.h"
#include "weapons/traps/barrikade.h"
#include "zombies/enemy_ai.h"

using namespace ls;

namespace {

// Drops or instantiates the shipped templates into a freshly loaded flat scene, runs frames and
// reads back health, effect fields, sound counts and objects counted by name. Things that must lie
// where they are put go through Drop, which sets their speed to 0; things that must fly are
// instantiated and keep it. Blast tests stop just before or after the fuse ends, so a changed fuse
// time shows up as a failure. A zombie's or barricade's maxHealth is its remaining health and
// falls with damage. Whatever is expected to vanish is watched through a Handle, which turns false
// once the object is gone.
class ExplosivesTest : public lstest::ThrownTest {};

}  // namespace

// Every case is built from its own radius. For the grenade's 5 the zombies stand at -4.4 and 5.6,
// so 60 damage leaves them 140 and 200, while the player at 0.5 and the barricade at 1 are inside
// even the smallest radius, 3.
TEST_F(ExplosivesTest, EachBlastHitsInsideItsRadiusAfterItsFuseAndHurtsThePlayerToo) {
    struct Case {
        const char* tmpl;
        int damage;
        float radius, fuse, shake;
        const char* sound;  // played at the blast ("" none)
    } cases[] = {{"thrown_granade", 60, 5, 3, 3, "GranadeExp"},
                 {"thrown_dinamit_one", 80, 4, 3, 3, ""},
                 {"thrown_bomba", 100, 3, 3, 3, "dinamitVzriv"},
                 {"thrown_dinamit", 90, 4, 7, 4, "dinamitVzriv"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        Load(Ground(
            0.5f,
            R"(,{"name":"Barricade","position":[1,0],"components":[{"type":"Barrikade","maxHealth":1000},
                                {"type":"BoxCollider2D","size":[0.4,2],"offset":[0,1]}]})"));
        // Both more than 2 units from the player, out of their strike's reach.
        Enemy* inside = ZombieAt(-(c.radius - 0.6f));
        Enemy* outside = ZombieAt(c.radius + 0.6f);
        Step();
        // Two cases share the dinamitVzriv sound, so the blast is checked as a rise of one over
        // the count taken here, not as a total.
        const int soundsBefore = c.sound[0] ? Plays(c.sound) : 0;
        Handle<GameObject> bomb(Drop(c.tmpl, {0, 0.3f}));
        // The two runs bracket the fuse: for 3 s the state is read at 2.9 s, when nothing may be
        // hurt yet, and at 3.1 s, when the bomb must be gone.
        Run(c.fuse - 0.1);
        ASSERT_TRUE(bomb);
        EXPECT_EQ(inside->maxHealth, 200);
        EXPECT_EQ(Player()->currentHealth, 100);
        Run(0.2);
        EXPECT_FALSE(bomb);
        EXPECT_EQ(inside->maxHealth, 200 - c.damage);
        EXPECT_EQ(outside->maxHealth, 200);
        EXPECT_EQ(Player()->currentHealth, std::max(0, 100 - c.damage));
        EXPECT_EQ(1000 - Obj("Barricade")->GetComponent<ls::Barrikade>()->maxHealth, c.damage);
        if (c.sound[0]) {
            EXPECT_EQ(Plays(c.sound), soundsBefore + 1);
        }
        EXPECT_FLOAT_EQ(SimpleCameraShake::Instance->ShakeAmplitude, c.shake);
        // Once: the fuse stays below 0 and nothing more happens.
        Run(1);
        EXPECT_EQ(inside->maxHealth, 200 - c.damage);
    }
}

TEST_F(ExplosivesTest, AFuseSparksAtTheTipOfTheStickAndTheBomb) {
    Load(Ground(10));
    GameObject* stick = Drop("thrown_dinamit_one", {0, 1});
    GameObject* tip = stick->Find("fusesparkPoint");
    Step();
    ASSERT_TRUE(tip);
    // The tip comes with the template, but the spark and flash are looked for under it only after
    // a frame has run.
    EXPECT_TRUE(tip->Find("fx_fuse_spark"));
    EXPECT_TRUE(tip->Find("fx_fuse_flash"));
    EXPECT_EQ(Plays("FuseBomba"), 1);
}

TEST_F(ExplosivesTest, AThrownGrenadeFliesAlongItsFacingAndAPlacedDynamiteStaysPut) {
    Load(Ground(-10));
    GameObject* right = Engine::Get().Instantiate("thrown_granade", {0, 1.5f});
    GameObject* left = Engine::Get().Instantiate("thrown_granade", {0, 1.5f});
    // Facing is the sign of localScale.x, and it has to be flipped before the first frame or the
    // grenade would set off to the right.
    left->localScale.x = -1;  // thrown by a player facing left
    GameObject* placed = Engine::Get().Instantiate("thrown_dinamit", {3, 0});
    // 0.3 s is far short of both fuses, 3 s and 7 s, so all three objects still exist when their
    // positions are read.
    Run(0.3);
    EXPECT_GT(right->position().x, 3);
    EXPECT_LT(left->position().x, -3);
    EXPECT_FLOAT_EQ(placed->position().x, 3);
}

TEST_F(ExplosivesTest, TheFlashBangStunsAndDazesZombiesAndThePlayerButSparesBarricades) {
    Load(Ground(2,
                R"(,{"name":"Barricade","position":[-1,0],"components":[{"type":"Barrikade","maxHealth":1000},
                         {"type":"BoxCollider2D","size":[0.4,2],"offset":[0,1]}]})"));
    // The zombie 6 units from the flash is reached and the one 8 units away is not. The barricade
    // at -1 is well within reach, so its untouched 1000 comes from being spared, not from
    // distance.
    Enemy* near = ZombieAt(6);
    Enemy* far = ZombieAt(-8);
    Step();
    Drop("thrown_flashka", {0, 0.3f});
    Run(3.05);
    EXPECT_EQ(near->maxHealth, 195);
    EXPECT_TRUE(near->ai()->dead);  // stunned
    EXPECT_FLOAT_EQ(near->stanTime, 10);
    EXPECT_EQ(far->maxHealth, 200);
    EXPECT_FALSE(far->ai()->dead);
    EXPECT_EQ(CountNamed("dizzy"), 1);
    EXPECT_EQ(Player()->currentHealth, 95);
    EXPECT_FLOAT_EQ(Player()->stanTime, 10);
    EXPECT_EQ(Plays("FlashkaExp"), 1);
    EXPECT_EQ(Plays("FlashkaStan"), 1);
    EXPECT_EQ(Obj("Barricade")->GetComponent<ls::Barrikade>()->maxHealth, 1000);
    EXPECT_EQ(CountNamed("fx_flash_bang"), 1);
    // This brings the total to 13.05 s, just past the 3 s fuse and the 10 s stun. The flag
    // ai()->dead is cleared again, so here it marks a halted zombie rather than a killed one.
    Run(10);
    EXPECT_FALSE(near->ai()->dead);
}

TEST_F(ExplosivesTest, AGrenadeInAGroupOfExplodingZombiesSetsOffEveryOne) {
    // The grenade reaches the three exploding zombies but not the player; their blasts reach him.
    Load(Ground(6.5f));
    Enemy* a = ZombieAt(3, 20, true);
    Enemy* b = ZombieAt(3.5f, 20, true);
    Enemy* c = ZombieAt(4, 20, true);
    // Handles are taken while the zombies still live, because a, b and c must not be used once the
    // blasts have removed them.
    Handle<GameObject> ha(a->gameObject()), hb(b->gameObject()), hc(c->gameObject());
    Step();
    Drop("thrown_granade", {0, 0.3f});
    Run(3.1);
    // The grenade's 60 damage exceeds each zombie's 20 health. Its radius of 5 ends short of the
    // player at 6.5, so his loss of 60 is three zombie blasts of 20.
    EXPECT_EQ(CountEnemy::enemyCount, 3);
    EXPECT_EQ(Plays("dinamitVzriv"), 3);
    EXPECT_EQ(Player()->currentHealth, 40);  // 20 per blast
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hc);
}

TEST_F(ExplosivesTest, GasGrenadesLeaveACloudThatPoisonsOrSlowsForTenSeconds) {
    Load(Ground(2));
    Enemy* z = ZombieAt(-3, 100000);  // a poison a frame for ten seconds kills an ordinary one
    Step();
    const float speed = 100;
    // ZombieAt leaves the speed at 0, where a slow could not be seen, so a speed of 100 is set to
    // compare against.
    z->ai()->speed = speed;
    Drop("thrown_gaz_granata", {0, 0.3f});
    Drop("thrown_von_granata", {0, 0.3f});
    Run(3.05);
    EXPECT_EQ(Plays("VonGranataSmoke"), 2);
    ASSERT_EQ(CountNamed("TochkaOblakaGazaGaz"), 1);
    ASSERT_EQ(CountNamed("TochkaOblakaGaza"), 1);
    EXPECT_EQ(CountNamed("fx_gas_cloud_green"), 1);
    EXPECT_EQ(CountNamed("fx_gas_cloud_yellow"), 1);
    // The player at once; the zombie from the first re-arming on.
    EXPECT_FLOAT_EQ(Player()->poisonTake, TochkaOblakaGazaGaz::kPoison);
    EXPECT_FLOAT_EQ(z->poisonTake, 0);
    Run(1.1);
    EXPECT_FLOAT_EQ(z->poisonTake, TochkaOblakaGazaGaz::kPoison);
    EXPECT_FLOAT_EQ(z->slowTime, TochkaOblakaGaza::kSlow);
    EXPECT_LT(z->ai()->speed, speed);
    Run(9);
    EXPECT_LT(z->maxHealth, 100000 - 200);  // the poisons have ticked, many a second
    EXPECT_EQ(CountNamed("TochkaOblakaGazaGaz"), 0);
    EXPECT_EQ(CountNamed("TochkaOblakaGaza"), 0);
    EXPECT_EQ(CountNamed("fx_gas_cloud_green"), 0);
    EXPECT_EQ(CountNamed("fx_gas_cloud_yellow"), 0);
    // A slow given late in the cloud's life outlasts the cloud, so the speed is compared with 100
    // only after five more seconds.
    Run(5);
    EXPECT_FLOAT_EQ(z->ai()->speed, speed);  // every slow has ended
}

TEST_F(ExplosivesTest, ACloudZoneReachesOneZombieAPeriodAndThePlayerAtOnce) {
    struct Case {
        const char* zone;
        double first, every;
    } cases[] = {{"cloud_fire", 1, 0.5}, {"cloud_gas_slow", 1, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Load(Ground(0.5f));
        Enemy* z[3] = {ZombieAt(-2.5f), ZombieAt(-3), ZombieAt(-3.5f)};
        Step();
        // The start time is taken before the zone exists and RunTo aims at absolute times, so the
        // extra Step does not shift the checks at 0.95, 1.05 and 1.55 s.
        const double t0 = Time::time();
        Engine::Get().Instantiate(c.zone, {0, 0});
        Step();
        bool fire = std::string(c.zone) == "cloud_fire";
        if (fire) {
            EXPECT_FLOAT_EQ(Player()->fireTake, 5);
            EXPECT_EQ(Player()->currentHealth, 95);
        } else {
            EXPECT_FLOAT_EQ(Player()->slowTime, 4);
        }
        // Counts the zombies that carry the zone's effect, whichever they are, since the test does
        // not fix which of the three is found first.
        auto reached = [&] {
            int n = 0;
            for (Enemy* e : z) n += fire ? e->fireTake > 0 : e->slowTime > 0;
            return n;
        };
        RunTo(t0 + c.first - 0.05);
        EXPECT_EQ(reached(), 0);
        RunTo(t0 + c.first + 0.05);
        EXPECT_EQ(reached(), 1);
        // The next period reaches the first zombie the zone finds again, still only one.
        RunTo(t0 + c.first + c.every + 0.05);
        EXPECT_EQ(reached(), 1);
        if (fire) {
            // Each reach of the fire costs 5, so two periods take 10 from the total of 600. With
            // one zombie alight, both hits landed on the same one.
            EXPECT_EQ(z[0]->maxHealth + z[1]->maxHealth + z[2]->maxHealth, 600 - 2 * 5);
        }
    }
}

TEST_F(ExplosivesTest, AFireBottleBreaksOnTheFloorAndSetsItAlight) {
    Load(Ground(8));
    Enemy* z = ZombieAt(2);
    Step();
    Handle<GameObject> bottle(Drop("thrown_molotov", {0, 1}));
    Run(1);
    EXPECT_FALSE(bottle);
    EXPECT_EQ(Plays("Molotov"), 1);
    ASSERT_EQ(CountNamed("TochkaGoreniaMolotov"), 1);
    GameObject* fire = nullptr;
    // Objects already marked for destruction are skipped so that the position read below belongs
    // to a live flame.
    for (auto& o : Engine::Get().objects())
        if (o->name == "fx_molotov_fire" && !o->IsDestroying()) fire = o.get();
    ASSERT_TRUE(fire);
    EXPECT_NEAR(fire->position().y, 0, 0.05);  // on the floor
    // The bottle breaks during the first second, and the fire needs time before it reaches a
    // zombie, so the burn is read a second later.
    Run(1);
    EXPECT_FLOAT_EQ(z->fireTake, 5);
    Run(9);
    EXPECT_EQ(CountNamed("TochkaGoreniaMolotov"), 0);
    EXPECT_EQ(CountNamed("fx_molotov_fire"), 0);
}

TEST_F(ExplosivesTest, TheFreezingSnowLocksOneZombieAndThePlayerOnce) {
    Load(Ground(0.8f));
    Enemy* a = ZombieAt(-0.5f);
    Enemy* b = ZombieAt(0.6f);
    Step();
    Engine::Get().Instantiate("cloud_snow", {0, 0});
    Step();
    // Adding the two comparisons counts the frozen zombies without saying which one is chosen. The
    // two iceFreezing plays are that zombie's and the player's.
    EXPECT_EQ((a->tombTimer > 0) + (b->tombTimer > 0), 1);
    EXPECT_FLOAT_EQ(Player()->tombTimer, 8);
    EXPECT_EQ(Plays("iceFreezing"), 2);
    // The zone is still there for most of this time, yet neither the sound count nor the number of
    // frozen zombies may grow.
    Run(5.5);
    EXPECT_EQ(Plays("iceFreezing"), 2);
    EXPECT_EQ((a->tombTimer > 0) + (b->tombTimer > 0), 1);
    Run(1);
    EXPECT_EQ(CountNamed("SnowflakeEffectZone"), 0);
}

TEST_F(ExplosivesTest, PlatesBreakOnWhatTheyMeetAndHurtOnlyAZombie) {
    Load(Ground(
        -10,
        R"(,{"name":"Wall","layer":"Ground","position":[-4,1],"components":[{"type":"BoxCollider2D","size":[0.3,2]}]})"));
    Enemy* z = ZombieAt(4);
    Step();
    GameObject* toZombie = Engine::Get().Instantiate("thrown_plates", {2.5f, 1});
    GameObject* toWall = Engine::Get().Instantiate("thrown_plates", {-2.5f, 1});
    // Flipped to fly left, this one meets the wall at -4, while the other meets the zombie at 4
    // and takes 15 from its 200.
    toWall->localScale.x = -1;
    Handle<GameObject> h1(toZombie), h2(toWall);
    Run(0.5);
    EXPECT_FALSE(h1);
    EXPECT_FALSE(h2);
    EXPECT_EQ(z->maxHealth, 185);
    EXPECT_EQ(Plays("Plates"), 2);
    EXPECT_EQ(CountNamed("fx_plates_shards"), 2);
    Run(2);
    EXPECT_EQ(CountNamed("fx_plates_shards"), 0);
}

TEST_F(ExplosivesTest, TheSnowballFreezesWhereItBurstsAndThePlaneDazes) {
    Load(Ground(-10));
    Enemy* frozen = ZombieAt(3);
    Enemy* dazed = ZombieAt(-3);
    Step();
    Engine::Get().Instantiate("thrown_snowball", {1.8f, 1});
    GameObject* plane = Engine::Get().Instantiate("thrown_plane", {-1.8f, 1});
    // The plane is turned left towards the zombie at -3, where its hit takes 25 from 200. The
    // snowball keeps the default facing and meets the one at 3.
    plane->localScale.x = -1;
    Run(1);
    EXPECT_GT(frozen->tombTimer, 0);
    EXPECT_TRUE(frozen->ai()->dead);
    EXPECT_EQ(Plays("Snowman_sound"), 1);
    EXPECT_EQ(dazed->maxHealth, 175);
    EXPECT_TRUE(dazed->ai()->dead);
    EXPECT_EQ(Plays("Swoosh"), 1);
}

TEST_F(ExplosivesTest, TheFlareBurnsForThirtySecondsWithAFlickeringLight) {
    Load(Ground(-10));
    Handle<GameObject> flare(Drop("thrown_flare", {0, 0.3f}));
    Step();
    EXPECT_EQ(Plays("flare"), 1);
    Light2D* light = flare->GetComponent<Light2D>();
    ASSERT_TRUE(light);
    // Both seeds lie outside the light's range, so the first frame replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 600; ++i) {
        Step();
        lo = std::min(lo, light->intensity);
        hi = std::max(hi, light->intensity);
    }
    // The lowest value only has to come near 0.9 in the sampled frames, while the highest must
    // really be 1.5, hence the different tolerances.
    EXPECT_NEAR(lo, 0.9f, 0.05f);
    EXPECT_NEAR(hi, 1.5f, 1e-4);
    Run(19.5);
    EXPECT_TRUE(flare);
    Run(0.6);
    EXPECT_FALSE(flare);
}

TEST_F(ExplosivesTest, AMissingCloudLogsOneTaggedLineAndTheGrenadeIsStillGone) {
    Load(Ground(10));
    Step();
    GameObject* g = Drop("thrown_gaz_granata", {0, 0.3f});
    // The reference is replaced before any frame runs, so the fuse ends with a cloud name that
    // cannot be loaded. The green effect must still appear, since it does not depend on the cloud.
    g->GetComponent<GazGranata>()->tochkaOblakaGaza = TemplateRef{"cloud_that_is_not_there"};
    Handle<GameObject> h(g);
    Run(3.1);
    EXPECT_FALSE(h);
    EXPECT_EQ(Warnings("EXPLOSIVES"), 1);
    EXPECT_EQ(CountNamed("fx_gas_cloud_green"), 1);
}

TEST_F(ExplosivesTest, TheShakeEndsWithTheCameraWhereItStood) {
    Load(Ground(10));
    GameObject* cam = Obj("Main Camera");
    Step();
    SimpleCameraShake* shake = SimpleCameraShake::Instance.Get();
    ASSERT_TRUE(shake);
    Vec2 before = cam->localPosition;
    shake->ShakeCamera(3, 0.1f);
    Step();
    EXPECT_FLOAT_EQ(cam->GetComponent<Camera2D>()->amplitudeGain, 3);
    // 0.15 s outlasts the 0.1 s shake, after which the gain must be 0 and the camera back at the
    // position saved before it began.
    Run(0.15);
    EXPECT_FLOAT_EQ(cam->GetComponent<Camera2D>()->amplitudeGain, 0);
    EXPECT_FLOAT_EQ(cam->localPosition.x, before.x);
    EXPECT_FLOAT_EQ(cam->localPosition.y, before.y);
}
