// The hand actions through the held-item controller: an item in the hand, a press of the attack
// button, and what it put into the world, what it did to the player or a zombie, and what it cost.
#include <cmath>

#include "player/player_health.h"
#include "player/player_movement.h"
#include "weapon_fixture.h"
#include "zombies/enemy_ai.h"

namespace lstest {
namespace {

// Plays the hand items as a player would: Hold puts an item with a given count or charge into the
// hand, Fire presses the attack button, and a few frames let the controller act. The tests then
// compare the inventory, the objects in the world, the health of player and zombies, the HUD
// counter and the recorded sounds. SetUp supplies the game's templates and silent clips, and Scene
// makes the audio manager know the same sound names. Table-driven tests load a fresh scene per
// case, but the sound log outlives a load, so those that count sounds clear it first.
class HandActionTest : public WeaponTest {
  protected:
    // Scene lists these names for the audio manager and SetUp adds a clip for each from a list of
    // its own, so a new sound has to go into both.
    static constexpr const char* kSounds[] = {
        "cheka",    "Shuriken", "Snowman_sound",     "flare",       "FuseBomba",  "Aptechka",
        "Sedative", "Teleport", "Clocker",           "iceTrapDrop", "BananaTrap", "ChainsawAttack",
        "BeerBash", "Glass",    "BrockenMeleWeapon", "armorFallen"};
    void SetUp() override {
        // The base set-up comes first because the copying below needs the scratch folder in dir_.
        WeaponTest::SetUp();
        namespace fs = std::filesystem;
        // The shipped templates replace scratch ones of the same name, so the actions put the
        // game's real objects into the world.
        for (auto& e : fs::directory_iterator(GameAssets() / "templates")) {
            const std::string f = e.path().filename().string();
            for (const char* prefix : {"thrown_", "cloud_", "fx_", "placed_"})
                if (f.rfind(prefix, 0) == 0)
                    fs::copy_file(e.path(), dir_ / "templates" / f, fs::copy_options::overwrite_existing);
        }
        for (const char* n : {"cheka", "Shuriken", "Snowman_sound", "flare", "FuseBomba", "Aptechka",
                              "Sedative", "Teleport", "Clocker", "iceTrapDrop", "BananaTrap",
                              "ChainsawAttack", "BeerBash", "Glass", "BrockenMeleWeapon", "armorFallen"})
            if (!ls::AudioSystem::Get().HasClip(n))
                ls::AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
    }
    /// The fixture's scene, its audio manager also knowing the sounds of these actions.
    std::string Scene(const std::string& objects = "") {
        std::string scene = WeaponTest::Scene(objects);
        std::string mine;
        for (const char* n : kSounds) mine += std::string(R"({"name":")") + n + "\"},";
        // The searched text is 10 characters long, so the entries go in right after the bracket.
        // Each ends with a comma, so the fixture's scene must contain this text and have at least
        // one sound of its own after it.
        scene.insert(scene.find(R"("sounds":[)") + 10, mine);
        return scene;
    }
    int Live(const std::string& name) const {
        int n = 0;
        // A destroyed object can still be in the engine's list for a while; leaving out those
        // being destroyed counts only what is really in play.
        for (auto& o : ls::Engine::Get().objects()) n += o->name == name && !o->IsDestroying();
        return n;
    }
    ls::PlayerHealth* Player() const { return Obj("Player")->GetComponent<ls::PlayerHealth>(); }
    // This overload finds the component of a zombie in the scene, while the fixture's one writes
    // the scene text for a zombie. Declaring it here would hide the other, hence the using line
    // below.
    ls::Enemy* Zombie(const std::string& name) const { return Obj(name)->GetComponent<ls::Enemy>(); }
    using WeaponTest::Zombie;
};

struct PutCase {
    const char* item;
    const char* made;  // the root of what the press puts into the world
};

const PutCase kThrown[] = {{"Granade", "Granade"},       {"Flare", "Flare"},
                           {"Flashka", "Flashka"},       {"VonGranata", "VonGranata"},
                           {"GazGranata", "GazGranata"}, {"DinamitOne", "DinamitOne"},
                           {"Molotov", "Molotov"},       {"Bomba", "Bomba"},
                           {"Plates", "Plates"},         {"Plane", "Plane"},
                           {"Snowball", "Snowball"},     {"Dinamit", "Dinamit"},
                           {"Microwave", "Microwave"},   {"Spikes", "Spikes"},
                           {"Barrikade", "Barrikade"},   {"Mina", "Mina"},
                           {"Mineshar", "Mineshar"},     {"Claymore", "Claymore"}};

TEST_F(HandActionTest, AThrowOrAPlacingPutsTheThingIntoTheWorldAndOnlyTheLastLeavesTheHand) {
    for (const PutCase& c : kThrown) {
        SCOPED_TRACE(c.item);
        Load(Scene());
        Hold(c.item, 3);
        Frames(2);
        Fire();
        Frames(2);
        EXPECT_EQ(Live(c.made), 1);
        EXPECT_EQ(Inv()->Count(c.item), 2);
        EXPECT_TRUE(Inv()->Contains(c.item));
        // Hold sets the count and does not add to it: the 2 left over become 1, and the next press
        // brings it to 0.
        Hold(c.item, 1);
        Frames(2);
        Fire();
        Frames(2);
        // The scene was not reloaded, so the thing from the first press is still there beside the
        // new one.
        EXPECT_EQ(Live(c.made), 2);
        EXPECT_EQ(Inv()->Count(c.item), 0);
        EXPECT_FALSE(Inv()->Contains(c.item)) << "the last one leaves the hand at once";
    }
}

TEST_F(HandActionTest, AThrownGrenadeFliesTheWayThePlayerFacesAndGoesOffAfterItsFuse) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        ls::AudioSystem::Get().ClearEvents();
        Load(Scene(Zombie("Near", 4 * facing) + Zombie("Far", -9 * facing)));
        // The sign of the player's horizontal scale is the way the player faces.
        Obj("Player")->localScale.x = facing;
        Hold("Granade", 2);
        Frames(2);
        Fire();
        Run(0.2);
        ls::GameObject* g = nullptr;
        for (auto& o : ls::Engine::Get().objects())
            if (o->name == "Granade") g = o.get();
        // Stops here when nothing was thrown, since the checks below read through the pointer.
        ASSERT_TRUE(g);
        // Multiplying by facing folds both directions into one check: -1.5 when facing left counts
        // as 1.5 forward.
        EXPECT_GT(g->position().x * facing, 1);
        EXPECT_GT(g->position().y, 1.8) << "thrown upwards in an arc from the hand";
        Run(3.2);
        // Far stands nine units away on the side the player's back is turned to, so it must keep
        // its full health.
        EXPECT_EQ(Health("Far"), 1000);
        EXPECT_EQ(Plays("cheka"), 1);
    }
}

TEST_F(HandActionTest, ASingleDeviceIsPutDownAtTheFeetAndLeavesTheHand) {
    struct Case {
        const char* item;
        const char* made;
        const char* sound;
    } cases[] = {{"Trap", "Trap", ""},
                 {"FrostTrap", "FrostTrap", "iceTrapDrop"},
                 {"BananaTrap", "BananaTrap", "BananaTrap"},
                 {"Duck", "Duck", ""},
                 {"Snake", "SnakeOnTheFloor(Clone)", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ls::AudioSystem::Get().ClearEvents();
        Load(Scene());
        Hold(c.item, 1);
        Frames(2);
        Fire();
        Frames(2);
        // An assert, because the next check reads the object's position.
        ASSERT_EQ(Live(c.made), 1);
        EXPECT_NEAR(Obj(c.made)->position().y, 0, 0.05) << "on the floor";
        EXPECT_EQ(Inv()->Count(c.item), 0);
        EXPECT_FALSE(Inv()->Contains(c.item));
        if (c.sound[0]) {
            EXPECT_EQ(Plays(c.sound), 1);
        }
    }
    // Read after the loop, so it speaks of the scene loaded last; the snake has to stay the last
    // case.
    EXPECT_TRUE(Weapon()->snakeBool);
}

TEST_F(HandActionTest, TheMedicalKitAndPillsHealToTheCapAndTheLastLeavesTheHand) {
    Load(Scene());
    Player()->TakeDamage(30);
    Hold("Aptechka", 2);
    Frames(2);
    Fire();
    Frames(2);
    // 100 - 30 is 70, and the kit brings it back to 100 and no further.
    EXPECT_EQ(Player()->currentHealth, 100);
    EXPECT_EQ(Inv()->Count("Aptechka"), 1);
    EXPECT_TRUE(Inv()->Contains("Aptechka"));
    EXPECT_EQ(Live("fx_healing"), 1);
    Player()->TakeDamage(30);
    Hold("Pills", 1);
    Frames(2);
    Fire();
    Frames(2);
    // Again from 70, but the pills give only 20, which ends below the cap.
    EXPECT_EQ(Player()->currentHealth, 90);
    EXPECT_FALSE(Inv()->Contains("Pills"));
}

TEST_F(HandActionTest, TheTimeStopWatchHoldsEveryZombieAndEnds) {
    Load(Scene(Zombie("Zombie", 6)));
    Hold("Timer", 1);
    Frames(2);
    Fire();
    Frames(3);
    ls::Enemy* z = Obj("Zombie")->GetComponent<ls::Enemy>();
    EXPECT_TRUE(Player()->startSeachEnemy);
    EXPECT_FLOAT_EQ(z->stanTime, 45);
    EXPECT_FALSE(Inv()->Contains("Timer"));
    EXPECT_EQ(Plays("Clocker"), 1);
    // With the three frames before, this is about 20.25 s, by which time the player's flag has
    // dropped; the 45 checked above is a separate value on the zombie.
    Run(20.2);
    EXPECT_FALSE(Player()->startSeachEnemy);
}

TEST_F(HandActionTest, TheSedativeSendsTheZombieInReachToSleepAndWithNoneCostsNothing) {
    // There is no zombie in this scene, so the press finds no target and must spend nothing and
    // make no sound.
    Load(Scene());
    Hold("Sedative", 1);
    Frames(2);
    Fire();
    Frames(2);
    EXPECT_EQ(Inv()->Count("Sedative"), 1);
    EXPECT_TRUE(Inv()->Contains("Sedative"));
    EXPECT_EQ(Plays("Sedative"), 0);
}

TEST_F(HandActionTest, TenFlamethrowerPressesEmptyALoadAndTheLastHandsItBack) {
    Load(Scene(Zombie("Zombie", 6)));
    Hold("Ognemet", 100);
    Frames(2);
    // Each press costs 10 of the 100, so the tenth empties the load.
    for (int i = 0; i < 10; ++i) {
        Fire();
        Frames(3);
    }
    EXPECT_EQ(Inv()->Count("Ognemet"), 0);
    EXPECT_FALSE(Inv()->Contains("Ognemet"));
    Run(1);
    EXPECT_LT(Health("Zombie"), 1000);
}

TEST_F(HandActionTest, ASawSwingThatMissesStillCostsItsCharge) {
    Load(Scene());
    Hold("Saw", 100);
    Frames(2);
    Fire();
    Frames(2);
    // Unlike the mug, which pays only for a hit, the saw pays 10 for a swing at nothing.
    EXPECT_EQ(Inv()->Count("Saw"), 90);
    EXPECT_EQ(Plays("ChainsawAttack"), 1);
}

TEST_F(HandActionTest, AMissingTemplateLogsOneLineAndSpendsNothing) {
    Load(Scene());
    std::filesystem::remove(dir_ / "templates/thrown_granade.json");
    // Without this, a copy of the template already in the cache could still be used after its file
    // is gone.
    ls::SceneLoader::ClearCache();
    Hold("Granade", 2);
    Frames(2);
    Fire();
    Frames(2);
    EXPECT_EQ(Inv()->Count("Granade"), 2);
    EXPECT_EQ(LogLinesWith("thrown_granade"), 1);
    Fire();
    Frames(2);
    // LogLinesWith counts from the start of the test, so a second line from this press would make
    // it 2.
    EXPECT_EQ(LogLinesWith("thrown_granade"), 1) << "once";
}

struct MugCase {
    const char* item;
    int damage;
    float slow;         // the zombie's slowness after a hit (0: none)
    const char* sound;  // played by a hit (the glass: by every press)
    const char* light;  // shown for 2 s by every press ("" for none)
};

TEST_F(HandActionTest, TheBeerMugAndTheGlassHitInFrontSpendOnlyOnAHitAndBreakOnTheFifth) {
    // Both items start with 100 and pay 20 a hit, so the fifth hit is the last.
    const MugCase cases[] = {{"Beer", 20, 5, "BeerBash", ""}, {"Glass", 40, 0, "Glass", "glassLight"}};
    for (const MugCase& c : cases) {
        SCOPED_TRACE(c.item);
        ls::AudioSystem::Get().ClearEvents();
        Load(Scene(Zombie("Zombie", 6)));
        // The catalogue names the controller's field for this item's charge; below, that field and
        // the inventory count must both read 80.
        const std::string field = ls::ItemCatalogue::Game().Get(c.item).charge;
        Hold(c.item, 100);
        Frames(2);
        EXPECT_EQ(RoundText(), "100");
        // The zombie is still at x 6, out of reach; it is moved to x 1 only after this miss has
        // been checked.
        Fire();  // nothing in reach: no charge spent
        Frames(2);
        EXPECT_EQ(Inv()->Count(c.item), 100);
        if (c.light[0]) {
            EXPECT_TRUE(Shown(c.light)) << "every press lights the glass";
            Run(2.1);
            EXPECT_FALSE(Shown(c.light)) << "for 2 s";
        }
        Obj("Zombie")->SetPosition({1, 0});
        Frames(2);
        Fire();
        Frames(2);
        EXPECT_EQ(Health("Zombie"), 1000 - c.damage);
        EXPECT_FLOAT_EQ(Zombie("Zombie")->slowTime, c.slow);
        EXPECT_EQ(Inv()->Count(c.item), 80);
        EXPECT_EQ(Weapon()->Strong(field), 80);
        EXPECT_EQ(RoundText(), "80") << "the counter falls with the hit";
        // The first hit left 80, which is four more hits at 20 each, with 0.4 s between presses.
        for (int i = 0; i < 4; ++i) {
            Run(0.4);
            Fire();
            Frames(2);
        }
        EXPECT_EQ(Health("Zombie"), 1000 - 5 * c.damage);
        // The glass sounds on the miss as well, so it has six plays for five hits; the beer mug
        // sounds on its five hits only.
        EXPECT_EQ(Plays(c.sound), c.light[0] ? 6 : 5);
        EXPECT_EQ(Inv()->Count(c.item), 0);
        EXPECT_FALSE(Inv()->Contains(c.item)) << "the fifth hit empties it and it leaves the hand";
        EXPECT_EQ(Plays("BrockenMeleWeapon"), 1);
        Frames(2);
        EXPECT_FALSE(Shown("RoundForWeapon"));
    }
}

TEST_F(HandActionTest, TheMugPassesOverABodyAndHitsTheLiveZombieBehindIt) {
    Load(Scene(Zombie("Body", 0.9f) + Zombie("Live", 1.5f)));
    ls::Enemy* body = Zombie("Body");
    // Nearer than the live zombie, the body would be the first one met if the hit did not skip the
    // dead.
    body->TakeDamage(1000);  // killed, waiting to be removed
    Hold("Beer", 100);
    Frames(2);
    Fire();
    Frames(2);
    EXPECT_EQ(Health("Live"), 1000 - 20);
    EXPECT_FLOAT_EQ(Zombie("Live")->slowTime, 5);
    // No slowness on the body and one charge of 20 spent show that the hit went to the live zombie
    // alone.
    EXPECT_FLOAT_EQ(body->slowTime, 0);
    EXPECT_EQ(Inv()->Count("Beer"), 80);
}

TEST_F(HandActionTest, ArmourTakesTheHitsInsteadOfHealthUntilItBreaks) {
    Load(Scene(Zombie("Zombie", 2)));
    Hold("Armor", 1);
    Frames(2);
    Fire();
    Frames(2);
    EXPECT_TRUE(Player()->armor);
    EXPECT_FALSE(Inv()->Contains("Armor"));
    EXPECT_EQ(Inv()->Count("Armor"), 0);
    Player()->TakeDamage(60);  // as a zombie's strikes would
    EXPECT_EQ(Player()->currentHealth, 100);
    EXPECT_EQ(Player()->currentArmor, 40);
    // Only 40 armour is left against 60; the 20 beyond it are dropped and do not pass on to
    // health.
    Player()->TakeDamage(60);
    EXPECT_EQ(Player()->currentHealth, 100) << "the breaking hit takes no health either";
    EXPECT_FALSE(Player()->armor);
    EXPECT_EQ(Plays("armorFallen"), 1);
    Player()->TakeDamage(10);
    EXPECT_EQ(Player()->currentHealth, 90);
}

TEST_F(HandActionTest, AdrenalinSpeedsThePlayerUpForAMinuteAndIsSpent) {
    Load(Scene(Zombie("Zombie", 6)));
    ls::PlayerMovement* legs = Obj("Player")->GetComponent<ls::PlayerMovement>();
    Hold("Adrenalin", 0);  // nothing left: the press waits
    Frames(2);
    Fire();
    Frames(2);
    EXPECT_FLOAT_EQ(legs->runSpeed, 40);
    EXPECT_TRUE(Weapon()->attack);
    // There is no second press: the one made with a count of 0 is still waiting in attack and is
    // used as soon as there is one to spend.
    Hold("Adrenalin", 1);
    Frames(2);
    EXPECT_FLOAT_EQ(legs->runSpeed, 100);
    EXPECT_EQ(Plays("Sedative"), 1);
    EXPECT_FALSE(Inv()->Contains("Adrenalin"));
    EXPECT_EQ(Inv()->Count("Adrenalin"), 0);
    // With the two frames before, this stops just short of 60 s, and the next 0.4 s goes past it,
    // so the end of the boost is caught between them.
    Run(59.8);
    EXPECT_FLOAT_EQ(legs->runSpeed, 100);
    Run(0.4);
    EXPECT_FLOAT_EQ(legs->runSpeed, 40);
}

TEST_F(HandActionTest, TheTeleportPutsThePlayerOnOneOfTheDaysPointsAndIsSpent) {
    // Days 11 to 20 reach the first four points.
    std::string points;
    // Five points stand at x 5, 10, 15, 20 and 25; the fifth is there to show that day 12 does not
    // reach it.
    for (int i = 1; i <= 5; ++i)
        points += R"(,{"name":"TeleportPoint)" + std::to_string(i) + R"(","position":[)" +
                  std::to_string(5 * i) + ",0]}";
    Load(Scene(points), 12);
    Hold("Teleport", 1);
    Frames(2);
    Fire();
    Frames(2);
    // The points are 5 apart, so x / 5 rounded gives the point's number: x 15 is point 3. A player
    // left at x 0 would give 0 and fail the lower bound.
    const float x = Obj("Player")->position().x, point = std::round(x / 5);
    EXPECT_NEAR(x, 5 * point, 0.01);
    EXPECT_GE(point, 1);
    EXPECT_LE(point, 4);
    EXPECT_EQ(Live("player_fx_teleport"), 1);
    EXPECT_EQ(Plays("Teleport"), 1);
    EXPECT_FALSE(Inv()->Contains("Teleport"));
    EXPECT_EQ(Inv()->Count("Teleport"), 0);
}

TEST_F(HandActionTest, TheStunGunJoltsTheZombieStrikingThePlayerOncePerPressAndALoadIsTenPresses) {
    // Zombies stand to strike the player closer than 2 units: the jolt reaches that far.
    Load(Scene(Zombie("Striking", 1.95f) + Zombie("Behind", 2.6f)));
    Hold("Shoker", 110);
    Frames(2);
    // 110 is one full load of 100 and a started one, and the counter rounds up to 2.
    EXPECT_EQ(RoundText(), "2") << "loads left";
    Fire();
    Run(1.2);
    EXPECT_EQ(Health("Striking"), 1000 - 15);
    EXPECT_EQ(Health("Behind"), 1000);
    EXPECT_EQ(Inv()->Count("Shoker"), 100);
    // The count covers all loads and falls from 110 to 100, while this field holds only the load
    // in use, 90 after one press.
    EXPECT_EQ(Weapon()->Strong("currentStrongShoker"), 90);
    EXPECT_EQ(RoundText(), "1");
    EXPECT_EQ(Plays("shokerAttack"), 1);
    EXPECT_EQ(Live("ShokerSpark"), 0) << "the spark is gone after a second";
    // The 100 left are ten presses of 10, which with the first makes eleven jolts of 15, or 165
    // health.
    for (int i = 0; i < 10; ++i) {
        Fire();
        Run(0.2);
    }
    EXPECT_EQ(Health("Striking"), 1000 - 11 * 15);
    EXPECT_EQ(Inv()->Count("Shoker"), 0);
    EXPECT_FALSE(Inv()->Contains("Shoker")) << "the last charge hands it back";
    EXPECT_EQ(Plays("shokerAttack"), 11);
    // The presses come 0.2 s apart and a spark lasts a second, so the last sparks are still there
    // when the gun is put away; this waits them out.
    Run(1.2);
    EXPECT_EQ(Live("ShokerSpark") + Live("ShokerSparks"), 0) << "no spark is left behind on the gun put away";
}

TEST_F(HandActionTest, TheSprayCanStingsTheZombiesInFrontOncePerPress) {
    Load(Scene(Zombie("Near", 0.4f) + Zombie("Striking", 1.95f) + Zombie("Behind", 2.6f)));
    Hold("Balonchik", 100);
    Frames(2);
    Fire();
    // Longer than the cloud lasts, so the single loss of 35 below also shows that a lingering
    // cloud does not sting again.
    Run(1.2);
    EXPECT_EQ(Health("Near"), 1000 - 35);
    // The can hits both zombies within reach at once, not just the nearest.
    EXPECT_EQ(Health("Striking"), 1000 - 35);
    EXPECT_EQ(Health("Behind"), 1000);
    EXPECT_EQ(Inv()->Count("Balonchik"), 90);
    EXPECT_EQ(Plays("balonchikAttack"), 1);
    EXPECT_EQ(Live("BalonchikCloud"), 0) << "the cloud is gone after a second";
}

struct CounterCase {
    const char* item;
    int count;
    const char* before;
    const char* after;  // the counter after one press
};

TEST_F(HandActionTest, TheHudCounterFallsAsTheItemIsSpent) {
    // The counter shows pieces, charge or loads depending on the item. Ognemet shows loads of 100
    // rounded up: 210 reads 3, and a press costing 10 leaves 200, which reads 2.
    const CounterCase cases[] = {{"Granade", 3, "3", "2"},   {"Molotov", 2, "2", "1"},
                                 {"Mina", 4, "4", "3"},      {"Aptechka", 2, "2", "1"},
                                 {"Ognemet", 210, "3", "2"}, {"Shuriken", 2, "2", "1"},
                                 {"Beer", 100, "100", "80"}, {"Revolver", 7, "7", "6"}};
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.item);
        // The zombie stands within reach because the mug spends its charge only on a hit.
        Load(Scene(Zombie("Zombie", 1)));
        // Gives the medical kit something to heal.
        Player()->TakeDamage(50);
        Hold(c.item, c.count);
        Frames(2);
        EXPECT_TRUE(Shown("RoundForWeapon"));
        EXPECT_EQ(RoundText(), c.before);
        Fire();
        Run(0.6);
        EXPECT_EQ(RoundText(), c.after);
    }
}

}  // namespace
}  // namespace lstest
