// The light projector, the snake and the mine-ball: what each does to the first zombie (or player)
// it meets, and when.
#include "platform/view/view.h"
#include "traps_fixture.h"
#include "weapons/traps/barrikade.h"
#include "weapons/traps/devices.h"
#include "weapons/traps/placed_traps.h"

using namespace ls;

namespace {

// Places a projector, a snake, a mine-ball, a duck and a gnome in small scenes written as JSON,
// then steps time to just before and just after the moment each should act. The helpers build the
// scene text and spawn zombies; the tests read health, holds, sounds and spawned effects. Run adds
// to the time, while RunTo goes to a time counted from the start of the scene, so the sums such as
// 4 + 29.7 are the moment of the event plus a wait. A Handle is kept for an object that may be
// destroyed, since it turns false when the object is gone.
class TrapDeviceTest : public lstest::TrapTest {
  protected:
    void SetUp() override {
        TrapTest::SetUp();
        // Adds a short silent clip for each name that has none yet, so that the devices have
        // something to play and the tests can count it.
        for (const char* n : {"SnakeRise", "SnakeAttack", "cameraTrap", "pushkaExp", "Mineshar"})
            if (!ls::AudioSystem::Get().HasClip(n))
                ls::AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
    }
    std::string Scene(float playerX, const std::string& objects) {
        std::string s = TrapScene(playerX, objects);
        // The searched text is 10 characters long, so the new entries go in right after the
        // opening bracket. They end in a comma, so the list must already hold at least one sound,
        // and TrapScene must write the key exactly like this, without spaces.
        s.insert(s.find(R"("sounds":[)") + 10,
                 R"({"name":"SnakeRise"},{"name":"SnakeAttack"},{"name":"pushkaExp"},{"name":"Mineshar"},)");
        return s;
    }
    /// A projector at x looking right (left when mirrored), its beam hidden until it fires.
    static std::string Projector(float x, bool left) {
        // A scale of -1 mirrors the children as well: the lens at 0.3 ends up at -0.3 from the
        // projector.
        return R"(,{"name":"Projector","position":[)" + std::to_string(x) + R"(,0],"scale":[)" +
               (left ? "-1" : "1") +
               R"(,1],"components":[{"type":"ProjectorTrap","LightPoint":"@Projector/Lens",
                "cameraTrap":"@Projector/Flash","LineRendererProjector":"@Projector/Beam","lineRendererProjector":"@Projector/Beam"}],
              "children":[{"name":"Lens","position":[0.3,0.9]},{"name":"Flash","active":false},
                          {"name":"Beam","components":[{"type":"LineRenderer"}]}]})";
    }
    static std::string SnakeAt(float x) {
        // The J delimiter is needed because the name ends in a bracket followed by a quote, which
        // would close a plain raw string early.
        return R"J(,{"name":"SnakeOnTheFloor(Clone)","position":[)J" + std::to_string(x) +
               R"J(,0],"components":[{"type":"Snake","attackPoint":"@SnakeOnTheFloor(Clone)/Mouth",
                "startSnake":"@SnakeOnTheFloor(Clone)/Lying","gotovoSnake":"@SnakeOnTheFloor(Clone)/Risen"}],
              "children":[{"name":"Mouth","position":[0.4,0.3]},{"name":"Lying"},{"name":"Risen","active":false}]})J";
    }
    // With speed 0 the zombie stays where it is put, so distances to a beam or a mouth do not
    // change during the test.
    GameObject* Standing(Vec2 at) {
        GameObject* z = SpawnZombie(at);
        z->GetComponent<EnemyAI>()->speed = 0;
        return z;
    }
    // The cast is unchecked: pass only an object that carries the Snake component.
    static Snake* SnakeOf(GameObject* o) { return static_cast<ls::Snake*>(o->GetComponentByName("Snake")); }
};

}  // namespace

TEST_F(TrapDeviceTest, TheProjectorDazzlesOnlyTheFirstZombieInItsBeamForThirtySeconds) {
    Load(Scene(-15, Projector(0, false)));
    GameObject* first = Standing({5, 0});
    GameObject* second = Standing({8, 0});
    Handle<GameObject> projector(Obj("Projector"));
    // The projector fires 4 s after the start, so 3.9 s is just before it and the next 0.2 s takes
    // the test just past it.
    Run(3.9);
    EXPECT_FALSE(Shown(Obj("Flash")));
    EXPECT_FALSE(Shown(Obj("Beam")));
    EXPECT_FALSE(Held(first));
    Run(0.2);
    EXPECT_EQ(Plays("cameraTrap"), 1);
    EXPECT_TRUE(Shown(Obj("Flash")));
    EXPECT_TRUE(Shown(Obj("Beam")));
    EXPECT_TRUE(Held(first));
    EXPECT_FALSE(Held(second));
    EXPECT_EQ(CountNamed("dizzyLong"), 1);  // the long dizzy stars over the dazzled one
    EXPECT_EQ(Health(first), 500);          // a dazzle, not a hit
    // This refers to the beam's own points, so they are read before the next Run, during which the
    // projector is destroyed.
    const auto& beam = Obj("Beam")->GetComponent<LineRenderer>()->points;
    ASSERT_EQ(beam.size(), 2u);
    EXPECT_NEAR(beam[0].x, 0.3, 0.01);
    // The zombie stands at 5, and the beam stops a quarter of a unit short of that, on its near
    // side.
    EXPECT_NEAR(beam[1].x, 4.75, 0.05) << "the beam ends on the first zombie";
    Run(0.5);
    EXPECT_FALSE(projector);
    // The hold outlives the projector that caused it. It counts from the flash at 4 s, so it is
    // still on at 33.7 s and over at 34.3 s.
    RunTo(4 + 29.7);
    EXPECT_TRUE(Held(first));
    RunTo(4 + 30.3);
    EXPECT_FALSE(Held(first));
}

TEST_F(TrapDeviceTest, AProjectorLookingDownAnEmptyCorridorThrowsAHundredUnitBeamPastThePlayer) {
    Load(Scene(-3, Projector(0, true)));
    auto* player = Obj("Player")->GetComponent<PlayerHealth>();
    Run(4.1);
    const auto& beam = Obj("Beam")->GetComponent<LineRenderer>()->points;
    ASSERT_EQ(beam.size(), 2u);
    EXPECT_NEAR(beam[0].x, -0.3, 0.01);
    // The lens is at -0.3 and the beam runs 100 units to the left of it, past the player at -3.
    EXPECT_NEAR(beam[1].x, -100.3, 0.05);
    EXPECT_NEAR(beam[1].y, 0.9, 0.01);
    EXPECT_EQ(player->currentHealth, 100);
    EXPECT_LE(player->stanTime, 0) << "the beam touched the player";
}

TEST_F(TrapDeviceTest, TheSnakeRisesAtThePressAndBitesThePlayerAsReadilyAsAZombieOnceInThreeSeconds) {
    Load(Scene(0.6f, SnakeAt(0)));
    auto* player = Obj("Player")->GetComponent<PlayerHealth>();
    GameObject* snake = Obj("SnakeOnTheFloor(Clone)");
    Run(5);
    EXPECT_EQ(player->currentHealth, 100) << "bit while lying";
    EXPECT_TRUE(Shown(Obj("Lying")));
    // Called at 5 s, this stands for the player's press; the first bite follows on the very next
    // step.
    SnakeOf(snake)->CanAttack();
    EXPECT_EQ(Plays("SnakeRise"), 1);
    EXPECT_FALSE(Shown(Obj("Lying")));
    EXPECT_TRUE(Shown(Obj("Risen")));
    Step();
    EXPECT_EQ(player->currentHealth, 80);
    EXPECT_EQ(Plays("SnakeAttack"), 1);
    RunTo(5.95);
    EXPECT_EQ(Plays("SnakeAttack"), 1);
    // The beats fall at 3 s, 6 s and so on from the placing, so the second bite comes about one
    // second after the first, not three.
    RunTo(6.05);  // the bite comes back on the placing's 3-second beat
    EXPECT_EQ(Plays("SnakeAttack"), 2);
    EXPECT_LE(player->currentHealth, 60);
    Handle<GameObject> h(snake);
    // The 25 s count from the press at 5 s, not from the placing.
    RunTo(5 + 24.9);
    EXPECT_TRUE(h);
    RunTo(5 + 25.1);
    EXPECT_FALSE(h) << "a risen snake lives 25 s";
}

TEST_F(TrapDeviceTest, TheSnakeBitesAndPoisonsAZombieAtItsMouth) {
    Load(Scene(-15, SnakeAt(0)));
    GameObject* z = Standing({0.9f, 0});
    Step();
    SnakeOf(Obj("SnakeOnTheFloor(Clone)"))->CanAttack();
    Step();
    // One bite takes 20 of the 500 health, and a single step after the press the poison has not
    // yet taken more.
    EXPECT_EQ(Health(z), 480);
    EXPECT_GE(CountNamed("poison"), 1);
}

TEST_F(TrapDeviceTest, TheMineBallIsHarmlessWhileItRisesThenGoesOffOnTheFirstTouch) {
    // The player at 15 draws the zombies to the right, over the ball at 0. They start at -1.5,
    // already past the barricade at -2, so it does not stop them.
    Load(Scene(15, Device("Ball", 0, R"({"type":"Mineshar","explosionEffect":"fx"},
        {"type":"CircleCollider2D","isTrigger":true,"radius":0.4,"offset":[0,0.4]})") +
                       R"(,{"name":"Barricade","tag":"Barrikade","position":[-2,0],"components":[
                          {"type":"BoxCollider2D","size":[0.4,1.8],"offset":[0,0.9]},{"type":"Barrikade","maxHealth":400}]})"));
    auto* player = Obj("Player")->GetComponent<PlayerHealth>();
    auto* barricade = static_cast<Barrikade*>(Obj("Barricade")->GetComponentByName("Barrikade"));
    Step();
    EXPECT_EQ(Plays("Mineshar"), 1);
    GameObject* early = SpawnZombie({-1.5f, 0});  // walks through it before it is live
    Run(1.5);
    EXPECT_EQ(Health(early), 500);
    // Removed so that only the second zombie can set the ball off once it is live.
    Engine::Get().Destroy(early);
    Run(4);
    GameObject* z = SpawnZombie({-1.5f, 0});
    Handle<GameObject> ball(Obj("Ball"));
    Run(1.5);
    EXPECT_FALSE(ball);
    EXPECT_EQ(Plays("pushkaExp"), 1);
    // The blast takes 300 from zombie and barricade alike: 500 to 200 and 400 to 100.
    EXPECT_EQ(Health(z), 200);
    EXPECT_EQ(barricade->maxHealth, 100);
    EXPECT_EQ(player->currentHealth, 100);  // out of its reach
    EXPECT_EQ(CountNamed("fx"), 1);
}

TEST_F(TrapDeviceTest, ADuckAndAGnomeMirroredToTheLeftGoLeft) {
    // The player stands at 15, to the right of both, so a device that made for the player instead
    // of following its mirrored scale would fail the checks.
    Load(Scene(15, R"(,{"name":"Duck","position":[0,3],"scale":[-1,1],"components":[{"type":"Duck"},
        {"type":"Rigidbody2D","gravityScale":0},{"type":"CircleCollider2D","radius":0.2}]},
      {"name":"Gnome","position":[5,0],"scale":[-1,1],"components":[{"type":"dwarf"},
        {"type":"Rigidbody2D","constraints":4},{"type":"BoxCollider2D","size":[0.4,0.6],"offset":[0,0.3]}]})"));
    Run(2.5);
    // The duck starts at 0 and must cover more than 5 units in 2.5 s, while the gnome starts at 5
    // and needs only half a unit.
    EXPECT_LT(Obj("Duck")->position().x, -5);
    EXPECT_LT(Obj("Gnome")->position().x, 4.5);
}
