// The barricade and the spikes: zombies stop at them and wear them down, the look breaks with the
// health, and a fallen barricade lets the zombies walk on.
#include "weapons/traps/barrikade.h"

#include "traps_fixture.h"

using namespace ls;

namespace {

// Sets zombies, devices and a gnome against barricades and spikes in small scenes built from JSON
// text, and judges the outcome by the health left, the look shown, the sounds played and the fx
// objects dropped. A test loads its scene, lets engine time pass, and reads maxHealth, which is
// the value the hits count down. Things that fall are destroyed, so tests watch them through a
// Handle and read the raw component pointer only while the thing still stands.
class BarrikadeTest : public lstest::TrapTest {
  protected:
    // The text starts with a comma because it is appended to objects already in the scene's list.
    // The box is 1.8 high around y 0.9, so it stands on the floor, and 0.4 wide, so a barricade at
    // -4 has its left face at -4.2, the limit the zombie checks use. The object names are fixed
    // and looked up by name, so a scene should hold one of these at a time.
    std::string Barricade(float x, int health) {
        return R"(,{"name":"Placed","position":[)" + std::to_string(x) + R"(,0],"children":[
          {"name":"Barricade","tag":"Barrikade","position":[0,0.9],"components":[
            {"type":"BoxCollider2D","size":[0.4,1.8]},
            {"type":"Barrikade","maxHealth":)" +
               std::to_string(health) + R"(,"woodDust":"fx","woodFall":"fx",
             "damageStates":["@Placed/Barricade/Whole","@Placed/Barricade/Cracked","@Placed/Barricade/Broken"]}],
           "children":[{"name":"Whole"},{"name":"Cracked","active":false},{"name":"Broken","active":false}]}]})";
    }
};

// Strikes its target three times in one update when told: zombies striking in the frame it falls.
class TestStrikes : public Component {
  public:
    Handle<GameObject> target;
    bool go = false;  // strike in the next update
    void Update() override {
        if (!go) return;
        // Cleared before striking, so one request gives one burst and the next frame does nothing.
        go = false;
        // The handle is asked again before each strike, because an earlier strike in this loop may
        // have destroyed the target.
        for (int i = 0; i < 3; ++i)
            if (GameObject* t = target.Get())
                static_cast<Barrikade*>(t->GetComponentByName("Barrikade"))->TakeDamage(10);
    }
};

// Registering the type lets scene text create it and fill target from "@Barricade"; go is not
// listed and is set from the test's code.
LS_COMPONENT(TestStrikes) {
    LS_FIELDS(TestStrikes, target);
}

}  // namespace

TEST_F(BarrikadeTest, AZombieStopsAtTheBarricadeWearsItDownAndWalksOnWhenItFalls) {
    Load(TrapScene(15, Barricade(-4, 30)));
    auto* b = static_cast<Barrikade*>(Obj("Barricade")->GetComponentByName("Barrikade"));
    GameObject* z = SpawnZombie({-10, 0});
    Run(4);
    EXPECT_LT(z->position().x, -4.2f) << "walked through the barricade";
    EXPECT_TRUE(Shown(Obj("Whole")));
    // Leaning on it: 10 every 2 s, not more, however long the contact.
    int before = b->maxHealth;
    Run(2);
    // Two seconds hold one bite of 10; damage per frame of contact would take far more.
    EXPECT_EQ(before - b->maxHealth, 10);
    EXPECT_LT(z->position().x, -4.2f);
    EXPECT_TRUE(Shown(Obj("Cracked")) || Shown(Obj("Broken")));
    Handle<GameObject> placed(Obj("Placed"));
    // At most 20 health is left, which is two bites or about 4 s, so 6 s is enough for the fall.
    RunTo(ls::Time::time() + 6);
    // The message reads b only while the handle holds, since the component goes with its object.
    EXPECT_FALSE(placed) << "still standing with " << (placed ? b->maxHealth : 0);
    EXPECT_EQ(Plays("WoodBundle"), 1);
    EXPECT_EQ(CountNamed("fx"), 2);  // dust and planks
    Run(3);
    EXPECT_GT(z->position().x, -3.0f) << "the zombie did not walk on";
}

TEST_F(BarrikadeTest, ABrokenBarricadeTakesNoFurtherHitsInThatFrame) {
    Load(TrapScene(15,
                   Barricade(0, 30) +
                       R"(,{"name":"Strikes","components":[{"type":"TestStrikes","target":"@Barricade"}]})"));
    auto* b = static_cast<Barrikade*>(Obj("Barricade")->GetComponentByName("Barrikade"));
    Step();
    // 30 - 25 leaves 5, so the look is already the broken one and any further strike of 10 is the
    // last.
    b->TakeDamage(25);
    EXPECT_TRUE(Shown(Obj("Broken")));
    Obj("Strikes")->GetComponent<TestStrikes>()->go = true;
    Step();  // three strikes in one frame: the first breaks it, the others find nothing
    // One hit is the 25 above and one the first strike of the burst; if the other two counted
    // there would be four.
    EXPECT_EQ(Plays("WoodHit"), 2);
    EXPECT_EQ(Plays("WoodBundle"), 1);
    EXPECT_EQ(CountNamed("fx"), 2);
    EXPECT_FALSE(Obj("Placed"));
}

TEST_F(BarrikadeTest, MinesAndTheMicrowaveHitABarricadeInTheirCircle) {
    Load(TrapScene(15, Barricade(0, 80) + Device("Mine", 1, R"({"type":"Mina"})") +
                           Device("Oven", -10, R"({"type":"Microwave"})")));
    auto* b = static_cast<Barrikade*>(Obj("Barricade")->GetComponentByName("Barrikade"));
    Run(5.2);
    EXPECT_EQ(b->maxHealth, 80) << "a barricade alone does not set a mine off";
    GameObject* z = SpawnZombie({1.5f, 0});
    // Standing still, the zombie stays beside the mine at x 1 and cannot walk out of its circle.
    z->GetComponent<EnemyAI>()->speed = 0;
    Frames(2);
    // 80 - 70 leaves 10, so the barricade outlives the blast and b can still be read.
    EXPECT_EQ(b->maxHealth, 10);
    EXPECT_EQ(Health(z), 430);
}

TEST_F(BarrikadeTest, SpikesBuildThenLoseTenEveryTwoSecondsToLeaningZombiesAndBreakAtTheFifth) {
    Load(TrapScene(15, R"(,{"name":"Building","position":[-4,0],"components":[
        {"type":"MainSpikesPrefab","partsSpikes":"@Building/Parts","spikesPrefab":"@Building/Spikes","woodDust":"fx"}],
      "children":[{"name":"Parts"},
        {"name":"Spikes","tag":"Spikes","active":false,"position":[0,0.9],"components":[
          {"type":"BoxCollider2D","size":[0.4,1.8]},{"type":"Spikes","woodFall":"fx"}]}]})"));
    Step();
    EXPECT_EQ(Plays("WoodBuilding"), 1);
    // With the step above this is just under 2 s, and the next 0.2 s passes it, so the change from
    // parts to spikes is caught between the two.
    Run(1.9);
    EXPECT_TRUE(Shown(Obj("Parts")));
    EXPECT_FALSE(Shown(Obj("Spikes")));
    Run(0.2);
    EXPECT_FALSE(Shown(Obj("Parts")));
    EXPECT_TRUE(Shown(Obj("Spikes")));
    auto* s = static_cast<Spikes*>(Obj("Spikes")->GetComponentByName("Spikes"));
    EXPECT_EQ(s->maxHealth, 50);
    SpawnZombie({-5.5f, 0});
    SpawnZombie({-6.2f, 0});
    Handle<GameObject> spikes(Obj("Spikes"));
    Run(8.1);
    ASSERT_TRUE(spikes);
    // Four bites of 10 from 50, although two zombies lean on the spikes; counted per zombie, the
    // same time would have used up all 50.
    EXPECT_EQ(s->maxHealth, 10);
    Run(2);
    EXPECT_FALSE(spikes);
}

TEST_F(BarrikadeTest, TheShippedBarricadeAndBearTrapStopAZombieUntilItBreaksThroughAndIsCaughtBeyond) {
    namespace fs = std::filesystem;
    const fs::path game = LS_SOURCE_ASSET_DIR;
    Layers::Load((game / "data/layers.json").string());
    for (auto& f : fs::directory_iterator(game / "templates")) {
        std::string n = f.path().filename().string();
        if (n.rfind("placed_", 0) == 0 || n.rfind("fx_", 0) == 0 || n.rfind("cloud_", 0) == 0)
            fs::copy_file(f.path(), dir_ / "templates" / n, fs::copy_options::overwrite_existing);
    }
    Load(TrapScene(15));
    // The zombie comes from -10, so it meets the barricade at -4 before the trap at 2.
    Engine::Get().Instantiate("placed_barrikade", {-4, 0});
    Engine::Get().Instantiate("placed_bear_trap", {2, 0});
    Handle<GameObject> barricade(Obj("Barricade"));
    ASSERT_TRUE(barricade);
    auto* b = static_cast<Barrikade*>(barricade->GetComponentByName("Barrikade"));
    EXPECT_EQ(b->maxHealth, 80);
    GameObject* z = SpawnZombie({-10, 0});
    Run(6);
    EXPECT_LT(z->position().x, -4.2f) << "walked through the barricade";
    EXPECT_LT(b->maxHealth, 80);
    // At least one bite has landed, so at most 70 is left: seven bites at 2 s each take 14 s,
    // within these 16.
    RunTo(Time::time() + 16);
    EXPECT_FALSE(barricade) << "still standing";
    Handle<GameObject> trap(Obj("Trap"));
    // The deadline ends the loop even if the zombie never gets there.
    double until = Time::time() + 10;
    while (trap && Time::time() < until) Step();
    EXPECT_FALSE(trap) << "the zombie never reached the bear trap";
    EXPECT_EQ(Health(z), 450);
    EXPECT_TRUE(Held(z));
}

TEST_F(BarrikadeTest, AGnomeWalksIntoABarricadeAndBlowsUpOnIt) {
    Load(TrapScene(15, Barricade(5, 200) + R"(,{"name":"Gnome","position":[0,0],"components":[
        {"type":"dwarf","effectVzriva":"fx"},{"type":"Rigidbody2D","constraints":4},
        {"type":"BoxCollider2D","size":[0.5,0.8],"offset":[0,0.4],"friction":0}]})"));
    auto* b = static_cast<Barrikade*>(Obj("Barricade")->GetComponentByName("Barrikade"));
    Handle<GameObject> gnome(Obj("Gnome"));
    Run(1.9);
    EXPECT_NEAR(gnome->position().x, 0, 0.01) << "it stands for 2 s";
    double until = Time::time() + 10;
    while (gnome && Time::time() < until) Step();
    EXPECT_FALSE(gnome);
    // The blast takes 120 of the 200, so the barricade stands and b is still valid.
    EXPECT_EQ(b->maxHealth, 80);
    EXPECT_EQ(Plays("granatometExp"), 1);
    // A falling barricade would drop objects named fx too, so a single one is the gnome's own.
    EXPECT_EQ(CountNamed("fx"), 1);
}
