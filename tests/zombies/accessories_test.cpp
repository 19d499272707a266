// Small zombie components: the edge shields, the barricade-touching point, the roof clean-up, the
// fly buzz and the health bar widget.
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"
#include "zombie_fixture.h"
#include "zombies/health_bar_enemy.h"
#include "zombies/zombie_on_dach_destroy.h"

using namespace ls;

namespace {

// Stands in for the barricade and the spikes where the devices do not exist yet: counts the
// wear calls.
class WearCounter : public Component {
  public:
    // One counter is shared by every instance, so a test sets it to zero before the stretch it
    // measures.
    static inline int calls = 0;
    void DamageFromZombie() { ++calls; }
};

void RegisterStandIn(const char* name) {
    if (Registry::Get().Find(name)) return;
    TypeInfo& info = Registry::Get().Add(name, typeid(WearCounter));
    info.create = [] { return std::unique_ptr<Component>(new WearCounter()); };
    // The op receives a plain Component and casts it down to WearCounter, which holds because the
    // create function of this same entry builds that type.
    info.ops["DamageFromZombie"] = {"DamageFromZombie", false, [](Component& c, const Json&) {
                                        static_cast<WearCounter&>(c).DamageFromZombie();
                                    }};
}

class AccessoriesTest : public lstest::ZombieTest {};

}  // namespace

TEST_F(AccessoriesTest, ShieldsPushZombiesStandingInThemButNotWhileTheyClimb) {
    Load(FlatScene(15, "Stock1", R"(,
      {"name":"ShieldLeft","layer":"Trigger","position":[-10,0],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[2,4]},{"type":"TriggerShieldRight"}]})"));
    EnemyAI* ai = SpawnZombie({-10, 0})->GetComponent<EnemyAI>();
    ai->speed = 0;  // no path force: only the shield moves it
    auto* rb = ai->gameObject()->GetComponent<Rigidbody2D>();
    Frames(6);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6);  // speed 0: a push of speed / 1000 is none
    ai->speed = 200;
    ai->nextWaypointDistance = 1000;  // skip the path so only the shield acts
    Frames(6);
    // The push sets speed / 1000, so 200 gives 0.2 units a second to the right.
    EXPECT_NEAR(rb->velocity().x, 0.2f, 0.01f);
    // The player is put above the zombie, because a "net" offer leads up or down by the player's
    // height and does nothing when both are level.
    Obj("Player")->SetPosition({15, 6});
    ai->MoveOnLader(-10, 3, -10, 0, "net");  // climbing: no push
    ASSERT_TRUE(ai->ladderOn);
    Frames(3);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6);
}

TEST_F(AccessoriesTest, AZombieLeaningOnABarricadeWearsItEveryPhysicsStep) {
    RegisterStandIn("Barrikade");
    std::string tmpl = lstest::ZombieTemplate();
    const std::string anchor = R"({"name":"GroundCheck","position":[0,0.04]},)";
    // The new child goes in directly behind the GroundCheck entry. The anchor must match the
    // fixture's template text exactly, trailing comma included, or the insertion point is wrong.
    tmpl.insert(
        tmpl.find(anchor) + anchor.size(),
        R"({"name":"barrikadePoint","position":[0.3,0.9],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[0.3,1.2]},{"type":"barrikadePoint"}]},)");
    Write("templates/zombie.json", tmpl);
    Load(FlatScene(15, "Stock1", R"(,
      {"name":"Barricade","tag":"Barrikade","layer":"Trigger","position":[-10,0.9],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1.2,1.8]},{"type":"Barrikade"}]})"));
    Component* b = Obj("Barricade")->GetComponentByName("Barrikade");
    // With the real barricade registered, the counter would stay at zero and the comparison below
    // would mean nothing.
    if (!dynamic_cast<WearCounter*>(b)) GTEST_SKIP() << "the barricade's own tests cover its wear";
    EnemyAI* ai = SpawnZombie({-10, 0})->GetComponent<EnemyAI>();
    ai->speed = 0;
    Frames(10);  // in contact since a few steps
    WearCounter::calls = 0;
    // Wear is compared with the physics steps that really ran, since 30 frames need not hold 30 of
    // them.
    unsigned long long s0 = Time::fixedStepCount();
    Frames(30);
    EXPECT_EQ(WearCounter::calls, static_cast<int>(Time::fixedStepCount() - s0));
}

TEST_F(AccessoriesTest, ARoofZombieDiesOnItsTimerAndTheKillCounts) {
    // The template inherits the test zombie and adds the timer, whose x is the delay in seconds:
    // 30 here.
    Write("templates/roof.json",
          R"({"version":1,"extends":"zombie","object":{"name":"RoofZombie","components":[
        {"type":"Enemy","maxHealth":500},{"type":"zombieOnDachDestroy","x":30}]}})");
    Load(FlatScene(15));
    GameObject* z = SpawnZombie({-10, 0}, "roof");
    // The stun outlasts the 30 s timer, so the zombie is held for the whole wait.
    z->GetComponent<Enemy>()->TakeStan(100);
    Handle<GameObject> h(z);
    double t0 = Time::time();
    RunTo(t0 + 29.9);
    EXPECT_EQ(CountEnemy::enemyCount, 0);
    RunTo(t0 + 30.1);
    EXPECT_EQ(CountEnemy::enemyCount, 1);
    EXPECT_TRUE(h->GetComponent<Enemy>()->death);
    // Death comes at 30 s and the body goes 1.2 s later, at about 31.2 s, so by 31.5 s the handle
    // must be empty.
    RunTo(t0 + 31.5);
    EXPECT_FALSE(h);
}

TEST_F(AccessoriesTest, AFlyBuzzesOnceAfterTwoSecondsAndIsGoneAfterFive) {
    Load(FlatScene(15, "Stock1", R"(,{"name":"Fly","components":[{"type":"muha"}]})"));
    Handle<GameObject> fly(Obj("Fly"));
    double t0 = Time::time();
    RunTo(t0 + 1.9);
    // Either of the two sounds may be picked, so the test adds up their counts.
    EXPECT_EQ(Plays("muha") + Plays("muha2"), 0);
    RunTo(t0 + 2.1);
    EXPECT_EQ(Plays("muha") + Plays("muha2"), 1);
    RunTo(t0 + 4.9);
    EXPECT_TRUE(fly);
    RunTo(t0 + 5.1);
    EXPECT_FALSE(fly);
}

TEST_F(AccessoriesTest, TheBarWidgetDrivesASliderAndColoursItsFill) {
    // The widget is linked by name to the slider on its own object and to the image beside it; the
    // gradient runs from red at 0 to green at 1.
    Load(R"({"version":1,"objects":[
      {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Bar","components":[{"type":"RectTransform"},{"type":"Slider"},
          {"type":"HealthBarEnemy","slider":"@Bar","fill":"@Fill","gradient":[{"time":0,"color":"#ff0000"},{"time":1,"color":"#00ff00"}]}]},
        {"name":"Fill","components":[{"type":"RectTransform"},{"type":"Image"}]}]}]})");
    auto* bar = Obj("Bar")->GetComponent<HealthBarEnemy>();
    auto* slider = Obj("Bar")->GetComponent<Slider>();
    bar->SetMaxHealth(80);
    EXPECT_FLOAT_EQ(slider->maxValue, 80);
    EXPECT_FLOAT_EQ(slider->value, 80);
    // SetMaxHealth also fills the bar, so the gradient is read at 80 / 80 = 1, pure green.
    EXPECT_EQ(Obj("Fill")->GetComponent<UiImage>()->color, (Color{0, 1, 0, 1}));
    bar->SetHealth(20);
    EXPECT_FLOAT_EQ(slider->value, 20);
    Color c = Obj("Fill")->GetComponent<UiImage>()->color;
    // The colour is read at 20 / 80 = 0.25: red falls to 1 - 0.25 = 0.75 and green rises to 0.25.
    EXPECT_NEAR(c.r, 0.75f, 1e-5);
    EXPECT_NEAR(c.g, 0.25f, 1e-5);
}
