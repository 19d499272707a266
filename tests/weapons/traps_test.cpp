// The placed traps: they arm, then spring on the first zombie or player inside, and hold, hurt,
// burn, freeze or blow up as each one does; the mines hit everything in their circle.
#include <filesystem>

#include "platform/core/log.h"
#include "traps_fixture.h"
#include "weapons/traps/placed_traps.h"

using namespace ls;

namespace {

// Gives these tests their own suite name; the scene helpers, the 500-health zombie and the bare
// "fx" and "zone" templates come from the base fixture.
class PlacedTrapTest : public lstest::TrapTest {};

// What one trap is expected to do, checked along a timeline in seconds. An empty sound or visual
// skips its check, while a zero damage or count is checked as zero, and a zero linger means the
// trap is gone as soon as it has sprung.
struct TrapCase {
    const char* type;
    // Spliced in right after the type value, so a non-empty text must start with a comma:
    // {"type":"Mina" is followed by ,"explosionEffect":"fx" and the closing brace.
    std::string fields;  // extra component fields (effects)
    double delay;
    int damage;
    double hold;         // seconds the zombie is held (0: not held)
    const char* visual;  // status visual shown on the zombie while held
    const char* sound;   // played when it springs ("" for none)
    int effects;         // effect copies ("fx") and zones ("zone") left
    int zones;
    double linger;  // seconds the sprung trap stays
};

}  // namespace

TEST_F(PlacedTrapTest, EachTrapArmsThenSpringsOnTheZombieStandingInIt) {
    const TrapCase cases[] = {
        {"Trap", "", 4, 50, 10, "bearTrap", "BearTrap", 0, 0, 0},
        {"MouseTrap", "", 4, 30, 5, "mouseTrap", "BearTrap", 0, 0, 0},
        {"BananaTrap", "", 3, 20, 10, "", "Dizzy", 0, 0, 0},
        {"TrapElectro", R"(,"effectElectro":"fx")", 4, 100, 0, "", "ElectricTrap", 1, 0, 0},
        {"TrapFire", R"(,"effectGoreniya":"fx","tochkaGorenia":"zone")", 4, 0, 0, "", "Molotov", 1, 1, 0},
        {"FlashTrap", "", 4, 5, 10, "", "cameraTrap", 0, 0, 2},
        {"Beehive", R"(,"effectBee":"fx","tochkaBeehive":"zone")", 4, 0, 0, "", "", 1, 1, 19},
        {"TrapFrost",
         R"(,"coldparticleEffectexplosion":"fx","iceExplosion":"fx","coldParticleEffectzone":"fx","snowflakeEffectZone":"zone")",
         4, 0, 0, "", "iceTrapExplosion", 3, 1, 0},
        {"TrapPoison", R"(,"effectPoison":"fx","tochkaOblakaGaza":"zone")", 4, 0, 0, "", "", 1, 1, 0},
        {"Mina", R"(,"explosionEffect":"fx")", 5, 70, 0, "", "", 1, 0, 0},
        {"Claymore", R"(,"explosionEffect":"fx")", 5, 90, 0, "", "dinamitVzriv", 1, 0, 0},
        {"Microwave", R"(,"explosionEffect":"fx")", 8, 40, 0, "", "dinamitVzriv", 1, 0, 0},
    };
    // Each row loads its own scene. For the bear trap (delay 4, hold 10) the checks fall at about
    // 3.9 s (health still 500), 4.05 s (sprung, 450), 13.85 s (still held) and 14.15 s (free
    // again).
    for (const TrapCase& c : cases) {
        SCOPED_TRACE(c.type);
        // Rows share sounds, for example Trap and MouseTrap both expect one "BearTrap", so the
        // play count has to start from nothing for each row.
        ls::AudioSystem::Get().ClearEvents();
        // The player is put at 15, far from the trap at 0, which leaves the zombie as the one to
        // spring it.
        Load(
            TrapScene(15, Device("Placed", 0, std::string(R"({"type":")") + c.type + "\"" + c.fields + "}")));
        GameObject* z = SpawnZombie({0, 0});
        z->GetComponent<EnemyAI>()->speed = 0;  // stands in the trap
        // A handle reads as empty once its object is destroyed, so it can still be asked about a
        // trap that has removed itself; a plain pointer would dangle.
        Handle<GameObject> trap(Obj("Placed"));
        Run(c.delay - 0.1);
        EXPECT_EQ(Health(z), 500) << "sprung before it was armed";
        ASSERT_TRUE(trap);
        Run(0.15);
        // Counts only what is dealt at the moment of springing. The fire, bee, frost and poison
        // rows expect 0 here, as what they leave at this point is a zone.
        EXPECT_EQ(Health(z), 500 - c.damage);
        EXPECT_EQ(trap.Get() != nullptr, c.linger > 0);
        // The expected copies follow from the row's fields: each field naming "fx" gives one copy,
        // so TrapFrost with three such fields leaves 3 effects and 1 zone.
        EXPECT_EQ(CountNamed("fx"), c.effects);
        EXPECT_EQ(CountNamed("zone"), c.zones);
        if (*c.sound) {
            EXPECT_EQ(Plays(c.sound), 1) << c.sound;
        }
        // Held() reads the zombie's `dead` flag, so a trap holds a zombie by setting that flag and
        // lets it go by clearing it; health is not involved.
        EXPECT_EQ(Held(z), c.hold > 0);
        if (*c.visual) {
            EXPECT_TRUE(Shown(Child(z, c.visual)));
        }
        if (c.hold > 0) {
            Run(c.hold - 0.2);
            EXPECT_TRUE(Held(z));
            Run(0.3);
            EXPECT_FALSE(Held(z));
            if (*c.visual) {
                EXPECT_FALSE(Shown(Child(z, c.visual)));
            }
        }
        if (c.linger > 0) {
            // The hold checks have already used up hold + 0.1 seconds since the spring check, so
            // they are taken off the wait. The beehive has no hold and waits 19.1 s; for the flash
            // trap 2 + 0.1 - 10.1 gives -8, a moment already past, so its trap must be gone by
            // now.
            RunTo(ls::Time::time() + c.linger + 0.1 - (c.hold > 0 ? c.hold + 0.1 : 0));
            EXPECT_FALSE(trap);
        }
    }
}

// The zombie is spawned only after the trap is live, so it is caught while walking and not while
// standing on the spot.
TEST_F(PlacedTrapTest, ABearTrapOnTheWayHoldsTheWalkingZombieForTenSecondsThenItWalksOn) {
    Load(TrapScene(15, Device("Placed", -4, R"({"type":"Trap"})")));
    Run(4.1);  // armed
    GameObject* z = SpawnZombie({-10, 0});
    Handle<GameObject> trap(Obj("Placed"));
    // Going one step at a time until the trap vanishes gives the moment of the catch to within a
    // frame, and the later checks are measured from it. The 20-second limit ends the loop if
    // nothing is caught.
    double caughtAt = 0;
    while (trap && ls::Time::time() < 20) Step();
    ASSERT_FALSE(trap) << "the zombie never reached the trap";
    caughtAt = ls::Time::time();
    EXPECT_EQ(Health(z), 450);
    float x = z->position().x;
    // Anywhere from -6.3 to -1.7 counts as caught at the trap; the exact x is kept to show that
    // the zombie stays put.
    EXPECT_NEAR(x, -4, 2.3);
    RunTo(caughtAt + 9.8);
    EXPECT_TRUE(Held(z));
    EXPECT_NEAR(z->position().x, x, 0.05) << "a held zombie moved";
    EXPECT_TRUE(Shown(Child(z, "bearTrap")));
    // Three seconds beyond the ten-second hold leave the zombie time to cover the half unit
    // checked below.
    RunTo(caughtAt + 13);
    EXPECT_FALSE(Held(z));
    EXPECT_FALSE(Shown(Child(z, "bearTrap")));
    EXPECT_GT(z->position().x, x + 0.5) << "it did not walk on";
}

// The two zombies stand 0.2 to either side of the second trap, so the test does not say which one
// is caught. It adds up the outcomes instead: exactly one at 450 health and exactly one held.
TEST_F(PlacedTrapTest, AnArmedBearTrapCatchesThePlayerAndOnlyTheFirstOfTwoZombies) {
    Load(
        TrapScene(0, Device("Placed", 0, R"({"type":"Trap"})") + Device("Second", 10, R"({"type":"Trap"})")));
    auto* player = Obj("Player")->GetComponent<PlayerHealth>();
    GameObject* a = SpawnZombie({9.8f, 0});
    GameObject* b = SpawnZombie({10.2f, 0});
    for (GameObject* z : {a, b}) z->GetComponent<EnemyAI>()->speed = 0;
    Run(4.1);
    EXPECT_EQ(player->currentHealth, 50);
    // For the player the hold is a number of seconds in stanTime, read here shortly after the four
    // seconds of arming.
    EXPECT_GT(player->stanTime, 9.9f);
    EXPECT_EQ((Health(a) == 450) + (Health(b) == 450), 1);
    EXPECT_EQ(Held(a) + Held(b), 1);
}

TEST_F(PlacedTrapTest, MinesAndFrostHitEveryoneInTheCircleInOneFrame) {
    // Only the mine names an "fx" effect and only the frost trap names a "zone", so each count
    // below belongs to one trap.
    Load(TrapScene(15, Device("Mine", 0, R"({"type":"Mina","explosionEffect":"fx"})") +
                           Device("Frost", -10, R"({"type":"TrapFrost","snowflakeEffectZone":"zone"})")));
    GameObject* near1 = SpawnZombie({-1, 0});
    GameObject* near2 = SpawnZombie({1, 0});
    GameObject* far = SpawnZombie({3.5f, 0});
    GameObject* cold1 = SpawnZombie({-10.3f, 0});
    GameObject* cold2 = SpawnZombie({-9.7f, 0});
    for (GameObject* z : {near1, near2, far, cold1, cold2}) z->GetComponent<EnemyAI>()->speed = 0;
    // Long enough for both: the frost trap arms after 4 seconds and the mine after 5.
    Run(5.1);
    EXPECT_EQ(Health(near1), 430);
    EXPECT_EQ(Health(near2), 430);
    // At 3.5 units the zombie is outside the mine's circle, while those 1 unit away lose 70 each.
    EXPECT_EQ(Health(far), 500);
    EXPECT_EQ(CountNamed("fx"), 2);  // one blast look per victim
    EXPECT_FALSE(Obj("Mine"));
    EXPECT_EQ(CountNamed("zone"), 2);  // two victims: two freezing zones
    EXPECT_EQ(Plays("iceTrapExplosion"), 2);
}

// No zombie is spawned, so the eight-second timer alone sets it off; the player 2 units away drops
// from 100 to 60.
TEST_F(PlacedTrapTest, AMicrowaveGoesOffWithNobodyNearAndHurtsThePlayer) {
    Load(TrapScene(2, Device("Placed", 0, R"({"type":"Microwave","explosionEffect":"fx"})")));
    auto* player = Obj("Player")->GetComponent<PlayerHealth>();
    Step();
    EXPECT_EQ(Plays("Microwave"), 1);
    Run(7.9);
    EXPECT_EQ(player->currentHealth, 100);
    Run(0.2);
    EXPECT_EQ(player->currentHealth, 60);
    EXPECT_EQ(CountNamed("fx"), 1);
}

TEST_F(PlacedTrapTest, TheArmedLookReplacesThePlacedLookWhenTheTrapIsLive) {
    // The looks are children reached by "@Placed/..." paths, and Live and Rays start inactive.
    // With nobody near, the claymore stays in place after its 5 seconds, so the switch of looks
    // can be seen.
    Load(TrapScene(
        15,
        Device(
            "Placed", 0,
            R"({"type":"Claymore","placedLook":"@Placed/Open","armedLook":"@Placed/Live","rays":"@Placed/Rays"})",
            R"(,"children":[{"name":"Open"},{"name":"Live","active":false},{"name":"Rays","active":false}])")));
    Frames(2);
    EXPECT_TRUE(Shown(Obj("Open")));
    EXPECT_FALSE(Shown(Obj("Live")));
    EXPECT_FALSE(Shown(Obj("Rays")));
    EXPECT_EQ(Plays("ClaymoreDrop"), 1);
    Run(5.1);
    EXPECT_FALSE(Shown(Obj("Open")));
    EXPECT_TRUE(Shown(Obj("Live")));
    EXPECT_TRUE(Shown(Obj("Rays")));
    EXPECT_EQ(Plays("ClaymoreLaser"), 1);
}

TEST_F(PlacedTrapTest, ADuckLuresEveryZombieThereOnceAndNotOnesThatComeLater) {
    Load(TrapScene(15, Device("Duck", 0, R"({"type":"Duck"})")));
    GameObject* a = SpawnZombie({-12, 0});
    GameObject* b = SpawnZombie({12, 0});
    Step();
    Run(3.1);
    EXPECT_EQ(Plays("duckSound"), 1);
    for (GameObject* z : {a, b}) {
        EXPECT_TRUE(z->GetComponent<EnemyAI>()->moveToDuck);
        EXPECT_NEAR(z->GetComponent<EnemyAI>()->duckPosition.x, 0, 0.01);
    }
    // Spawned at the same x as the first zombie, so coming after the call, not distance, is what
    // leaves it unlured.
    GameObject* late = SpawnZombie({-12, 0});
    Run(1);
    EXPECT_FALSE(late->GetComponent<EnemyAI>()->moveToDuck);
    Handle<GameObject> duck(Obj("Duck"));
    Run(15);
    EXPECT_FALSE(duck);
}

TEST_F(PlacedTrapTest, ARemoteBombWaitsForItsButtonThenHitsEverythingAround) {
    Load(TrapScene(8, Device("Bomb", 0, R"({"type":"Improv"})")));
    GameObject* z = SpawnZombie({-1, 0});
    z->GetComponent<EnemyAI>()->speed = 0;
    Run(30);
    EXPECT_EQ(Health(z), 500);
    ASSERT_TRUE(Obj("Bomb"));
    // Stands in for the button by calling the operation by name; the blast is checked after the
    // next step, with 150 damage to the zombie 1 unit away.
    CallOperation(*Obj("Bomb")->GetComponentByName("Improv"), "CanAttack", nullptr);
    Step();
    EXPECT_EQ(Health(z), 350);
    EXPECT_EQ(Obj("Player")->GetComponent<PlayerHealth>()->currentHealth, 100);  // out of its reach
    EXPECT_FALSE(Obj("Bomb"));
}

TEST_F(PlacedTrapTest, BeesStingTheFirstZombieAndThePlayerEachHalfSecondForNineteenSeconds) {
    Load(TrapScene(2, Device("Bees", 0, R"({"type":"tochkaBee"})")));
    auto* player = Obj("Player")->GetComponent<PlayerHealth>();
    GameObject* a = SpawnZombie({-1, 0});
    GameObject* b = SpawnZombie({-2, 0});
    for (GameObject* z : {a, b}) z->GetComponent<EnemyAI>()->speed = 0;
    Step();
    EXPECT_EQ(player->currentHealth, 98);  // stung at once
    // The health of both zombies is summed because either may be the one stung. A sting takes 2,
    // so 998 means a single victim, where two would give 996.
    EXPECT_EQ(Health(a) + Health(b), 1000);
    Run(1.05);
    EXPECT_EQ(Health(a) + Health(b), 998);  // one of the two
    Run(0.5);
    EXPECT_EQ(Health(a) + Health(b), 996);
    EXPECT_EQ(player->currentHealth, 94);
    Handle<GameObject> bees(Obj("Bees"));
    // Brings the total to just over 19 seconds, when the swarm must be gone.
    Run(17.5);
    EXPECT_FALSE(bees);
}

TEST_F(PlacedTrapTest, EveryShippedDeviceLoadsAndActsWithoutAWarning) {
    namespace fs = std::filesystem;
    const fs::path game = LS_SOURCE_ASSET_DIR;
    Layers::Load((game / "data/layers.json").string());
    std::vector<std::string> placed;
    for (auto& f : fs::directory_iterator(game / "templates")) {
        std::string n = f.path().filename().string();
        // Cutting the last 5 characters drops ".json" and leaves the template name that
        // Instantiate takes.
        if (n.rfind("placed_", 0) == 0) placed.push_back(n.substr(0, n.size() - 5));
        if (n.rfind("placed_", 0) == 0 || n.rfind("fx_", 0) == 0 || n.rfind("cloud_", 0) == 0 ||
            n.rfind("proj_spray_fx_", 0) == 0)
            fs::copy_file(f.path(), dir_ / "templates" / n, fs::copy_options::overwrite_existing);
    }
    std::vector<std::string> warnings;
    // Collects whatever is above Info, except from the AUDIO and RENDER tags, so a message about a
    // sound or a drawing does not fail a device.
    auto old = SetLogSink([&](LogLevel level, const std::string& tag, const std::string& m) {
        if (level != LogLevel::Info && tag != "AUDIO" && tag != "RENDER") warnings.push_back(tag + ": " + m);
    });
    for (const std::string& name : placed) {
        SCOPED_TRACE(name);
        Load(TrapScene(15));
        ASSERT_TRUE(Engine::Get().Instantiate(name, {0, 0}));
        GameObject* z = SpawnZombie({0.3f, 0});
        z->GetComponent<EnemyAI>()->speed = 0;
        // Twelve seconds outlast the slowest device timed in these tests, the firework with 7 + 4
        // = 11.
        Run(12);
        for (const std::string& w : warnings) ADD_FAILURE() << w;
        // Emptied after each device, so that a warning is reported under the name of the device
        // that caused it.
        warnings.clear();
    }
    SetLogSink(old);
}

// Counted from loading, the rocket is unlit at about 6.9 s, lit at 7.1 s, still whole at 10.8 s
// and gone at 11.1 s, when the zombie loses 90.
TEST_F(PlacedTrapTest, AFireworkIsLitAfterSevenSecondsAndGoesOffFourSecondsLater) {
    Load(TrapScene(
        15, Device("Rocket", 0, R"({"type":"Firework","explosionEffect":"fx","fireworkFire":"@Rocket/Fire"})",
                   R"(,"children":[{"name":"Fire","active":false}])")));
    GameObject* z = SpawnZombie({1, 0});
    z->GetComponent<EnemyAI>()->speed = 0;
    Handle<GameObject> rocket(Obj("Rocket"));
    Step();
    EXPECT_EQ(Plays("FuseBomba"), 1);
    Run(6.9);
    EXPECT_FALSE(Shown(Obj("Fire")));
    Run(0.2);
    EXPECT_TRUE(Shown(Obj("Fire")));
    Run(3.7);
    ASSERT_TRUE(rocket);
    EXPECT_NEAR(rocket->position().y, 0, 0.01) << "with the default counters it rises only as it goes off";
    EXPECT_EQ(Health(z), 500);
    Run(0.3);
    EXPECT_FALSE(rocket);
    EXPECT_EQ(Health(z), 410);
    EXPECT_EQ(Plays("Firework"), 1);
    EXPECT_EQ(CountNamed("fx"), 1);
}
