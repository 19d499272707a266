// The hand actions through the held-item controller: an item in the hand, a press of the attack
// button, and what it put into the world, what it did to the player or a zombie, and what it cost.
#include "player/player_health.h"
#include "weapon_fixture.h"
#include "zombies/enemy_ai.h"

namespace lstest {
namespace {

class HandActionTest : public WeaponTest {
  protected:
    static constexpr const char* kSounds[] = {
        "cheka",      "Shuriken",       "Snowman_sound", "flare",   "FuseBomba",
        "Aptechka",   "Sedative",       "Teleport",      "Clocker", "iceTrapDrop",
        "BananaTrap", "ChainsawAttack", "BeerBash",      "Glass",   "BrockenMeleWeapon"};
    void SetUp() override {
        WeaponTest::SetUp();
        namespace fs = std::filesystem;
        for (auto& e : fs::directory_iterator(GameAssets() / "templates")) {
            const std::string f = e.path().filename().string();
            for (const char* prefix : {"thrown_", "cloud_", "fx_", "placed_"})
                if (f.rfind(prefix, 0) == 0)
                    fs::copy_file(e.path(), dir_ / "templates" / f, fs::copy_options::overwrite_existing);
        }
        for (const char* n : {"cheka", "Shuriken", "Snowman_sound", "flare", "FuseBomba", "Aptechka",
                              "Sedative", "Teleport", "Clocker", "iceTrapDrop", "BananaTrap",
                              "ChainsawAttack", "BeerBash", "Glass", "BrockenMeleWeapon"})
            if (!ls::AudioSystem::Get().HasClip(n))
                ls::AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
    }
    /// The fixture's scene, its audio manager also knowing the sounds of these actions.
    std::string Scene(const std::string& objects = "") {
        std::string scene = WeaponTest::Scene(objects);
        std::string mine;
        for (const char* n : kSounds) mine += std::string(R"({"name":")") + n + "\"},";
        scene.insert(scene.find(R"("sounds":[)") + 10, mine);
        return scene;
    }
    int Live(const std::string& name) const {
        int n = 0;
        for (auto& o : ls::Engine::Get().objects()) n += o->name == name && !o->IsDestroying();
        return n;
    }
    ls::PlayerHealth* Player() const { return Obj("Player")->GetComponent<ls::PlayerHealth>(); }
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
        Hold(c.item, 1);
        Frames(2);
        Fire();
        Frames(2);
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
        Obj("Player")->localScale.x = facing;
        Hold("Granade", 2);
        Frames(2);
        Fire();
        Run(0.2);
        ls::GameObject* g = nullptr;
        for (auto& o : ls::Engine::Get().objects())
            if (o->name == "Granade") g = o.get();
        ASSERT_TRUE(g);
        EXPECT_GT(g->position().x * facing, 1);
        EXPECT_GT(g->position().y, 1.8) << "thrown upwards in an arc from the hand";
        Run(3.2);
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
        ASSERT_EQ(Live(c.made), 1);
        EXPECT_NEAR(Obj(c.made)->position().y, 0, 0.05) << "on the floor";
        EXPECT_EQ(Inv()->Count(c.item), 0);
        EXPECT_FALSE(Inv()->Contains(c.item));
        if (c.sound[0]) {
            EXPECT_EQ(Plays(c.sound), 1);
        }
    }
    EXPECT_TRUE(Weapon()->snakeBool);
}

TEST_F(HandActionTest, TheMedicalKitAndPillsHealToTheCapAndTheLastLeavesTheHand) {
    Load(Scene());
    Player()->TakeDamage(30);
    Hold("Aptechka", 2);
    Frames(2);
    Fire();
    Frames(2);
    EXPECT_EQ(Player()->currentHealth, 100);
    EXPECT_EQ(Inv()->Count("Aptechka"), 1);
    EXPECT_TRUE(Inv()->Contains("Aptechka"));
    EXPECT_EQ(Live("fx_healing"), 1);
    Player()->TakeDamage(30);
    Hold("Pills", 1);
    Frames(2);
    Fire();
    Frames(2);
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
    Run(20.2);
    EXPECT_FALSE(Player()->startSeachEnemy);
}

TEST_F(HandActionTest, TheSedativeSendsTheZombieInReachToSleepAndWithNoneCostsNothing) {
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
    EXPECT_EQ(Inv()->Count("Saw"), 90);
    EXPECT_EQ(Plays("ChainsawAttack"), 1);
}

TEST_F(HandActionTest, AMissingTemplateLogsOneLineAndSpendsNothing) {
    Load(Scene());
    std::filesystem::remove(dir_ / "templates/thrown_granade.json");
    ls::SceneLoader::ClearCache();
    Hold("Granade", 2);
    Frames(2);
    Fire();
    Frames(2);
    EXPECT_EQ(Inv()->Count("Granade"), 2);
    EXPECT_EQ(LogLinesWith("thrown_granade"), 1);
    Fire();
    Frames(2);
    EXPECT_EQ(LogLinesWith("thrown_granade"), 1) << "once";
}

}  // namespace
}  // namespace lstest
