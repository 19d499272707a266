// The player's health: damage and healing with the cap, pain sounds and blood, armour, the strike
// areas of zombies, death with the game-over panel 2 s later, and the retry of the level.
#include <map>

#include "platform/physics/collider2d.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/health_bar.h"
#include "player/player_fixture.h"

using namespace ls;

namespace {

class HealthTest : public lstest::PlayerTest {
  protected:
    void LoadHud(const std::string& objects = "", const std::string& playerOverrides = "", int level = 12) {
        Load(FlatScene(0, "Stock1", Hud() + objects, playerOverrides), level);
        Run(0.2);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& o : Engine::Get().objects())
            if (o && o->name == name && !o->IsDestroying()) ++n;
        return n;
    }
    float Bar(const std::string& name) const { return Obj(name)->GetComponent<Slider>()->value; }
};

// A strike area of a zombie: a trigger tagged like the zombie's attack point, hidden until it strikes.
std::string StrikeArea(const std::string& name, const std::string& tag, float x = 0.3f) {
    return R"(,{"name":")" + name + R"(","tag":")" + tag + R"(","layer":"Zone","active":false,"position":[)" +
           std::to_string(x) +
           R"(,1.1],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[0.7,0.9]}]})";
}

void Strike(GameObject* area) {
    area->SetActive(false);
    area->SetActive(true);
}

}  // namespace

TEST_F(HealthTest, DamageAndHealingAreCappedAtAHundred) {
    struct Case {
        int maxHealth;
        std::vector<int> hits;
        int health;
    } cases[] = {
        {100, {20, -50}, 100},                        // healing 50 at 80 gives 100, not 130
        {250, {}, 250},                               // a higher maximum starts there...
        {250, {10}, 100},                             // ...but the first change caps it at 100
        {100, {4, 4, -3}, 95},   {100, {60, 60}, 0},  // health stops at 0
        {100, {60, 60, -30}, 0},                      // and a dead player is not healed
    };
    for (const Case& c : cases) {
        LoadHud("",
                R"(,"components":[{"type":"PlayerHealth","maxHealth":)" + std::to_string(c.maxHealth) + "}]");
        for (int h : c.hits) Health()->TakeDamage(h);
        EXPECT_EQ(Health()->currentHealth, c.health) << "max " << c.maxHealth;
        EXPECT_EQ(Bar("HealthBar"), std::clamp(c.health, 0, c.maxHealth));
    }
}

TEST_F(HealthTest, HitsBleedAndHurtWithPainOnceInThreeForFivePointsOrMore) {
    LoadHud();
    Health()->TakeDamage(4);
    EXPECT_EQ(Plays("pain1") + Plays("pain2"), 0);
    EXPECT_EQ(Count("player_fx_blood"), 1);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        const int before = Plays("pain1") * 1000 + Plays("pain2");
        Health()->TakeDamage(5);
        Health()->TakeDamage(-5);
        const int after = Plays("pain1") * 1000 + Plays("pain2");
        ++seen[after == before ? "none" : (after - before == 1000 ? "pain1" : "pain2")];
    }
    for (const char* k : {"none", "pain1", "pain2"}) EXPECT_NEAR(seen[k], 100, 30) << k;
    Run(1);
    EXPECT_EQ(Count("player_fx_blood"), 0);  // the splashes remove themselves
    EXPECT_EQ(Health()->currentHealth, 96);
}

TEST_F(HealthTest, ArmourTakesTheHitsUntilItBreaksAndIsNeverRefilled) {
    LoadHud();
    Health()->ArmorTrue();
    Obj("ArmorBar")->SetActive(true);  // the armour item shows it
    Health()->TakeDamage(30);
    EXPECT_EQ(Health()->currentHealth, 100);
    EXPECT_EQ(Health()->currentArmor, 70);
    EXPECT_EQ(Bar("ArmorBar"), 70);
    Health()->TakeDamage(80);  // more than is left: the armour takes it all and breaks
    EXPECT_EQ(Health()->currentHealth, 100);
    EXPECT_FALSE(Health()->armor);
    EXPECT_EQ(Plays("armorFallen"), 1);
    EXPECT_FALSE(Shown("ArmorBar"));
    Health()->TakeDamage(10);
    EXPECT_EQ(Health()->currentHealth, 90);
    // Worn again in the same scene it stops exactly one more hit.
    Health()->ArmorTrue();
    Health()->TakeDamage(5);
    EXPECT_EQ(Health()->currentHealth, 90);
    EXPECT_EQ(Plays("armorFallen"), 2);
    Health()->TakeDamage(5);
    EXPECT_EQ(Health()->currentHealth, 85);
}

TEST_F(HealthTest, StrikeAreasCostFiveAndTheBurnedOnesSetThePlayerBurning) {
    LoadHud(StrikeArea("Claw", "zombiePoint") + StrikeArea("HotClaw", "zombiePointBurned") +
            StrikeArea("Elsewhere", "zombiePoint", 8));
    Strike(Obj("Claw"));
    Run(0.1);
    EXPECT_EQ(Health()->currentHealth, 95);
    Run(1);  // staying in costs nothing more
    EXPECT_EQ(Health()->currentHealth, 95);
    Strike(Obj("Claw"));
    Run(0.1);
    EXPECT_EQ(Health()->currentHealth, 90);
    Obj("Claw")->SetActive(false);

    Strike(Obj("HotClaw"));
    Run(0.1);
    EXPECT_EQ(Health()->currentHealth, 85);
    EXPECT_TRUE(Shown("Player/flameEffect"));
    Run(1.85);
    EXPECT_TRUE(Shown("Player/flameEffect"));
    Run(0.2);  // two seconds of fire, then one point more
    EXPECT_FALSE(Shown("Player/flameEffect"));
    EXPECT_EQ(Health()->currentHealth, 84);

    Strike(Obj("Elsewhere"));  // far from the player
    Run(0.2);
    EXPECT_EQ(Health()->currentHealth, 84);
}

TEST_F(HealthTest, AHeldItemsColliderIsNotThePlayersBody) {
    // A trigger under the player (a weapon's reach) meeting a strike area costs nothing; the body
    // meeting it through two of the player's colliders costs once.
    LoadHud(StrikeArea("Claw", "zombiePoint", 3) + StrikeArea("Close", "zombiePoint", 0.2f));
    GameObject* reach = Engine::Get().CreateObject("Reach", Player());
    reach->localPosition = {2.5f, 1.1f};
    reach->AddComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* arm = Engine::Get().CreateObject("Arm", Player());
    arm->localPosition = {0.2f, 1.1f};
    arm->AddComponent<BoxCollider2D>()->isTrigger = true;
    Run(0.1);
    Strike(Obj("Claw"));
    Run(0.2);
    EXPECT_EQ(Health()->currentHealth, 100);
    Strike(Obj("Close"));
    Run(0.2);
    EXPECT_EQ(Health()->currentHealth, 95);
}

TEST_F(HealthTest, StandingOnAHeadCostsThreeAtMostEveryThreeSeconds) {
    LoadHud(R"(,{"name":"Head","tag":"headPoint","layer":"Zone","position":[0,0.2],
                 "components":[{"type":"BoxCollider2D","isTrigger":true,"size":[0.5,0.3]}]})");
    Run(2.5);
    EXPECT_EQ(Health()->currentHealth, 100);  // armed from 3 s on
    Run(0.7);
    EXPECT_EQ(Health()->currentHealth, 97);
    Run(2.4);
    EXPECT_EQ(Health()->currentHealth, 97);
    Run(0.5);
    EXPECT_EQ(Health()->currentHealth, 94);
}

TEST_F(HealthTest, DeathRunsOnceAndShowsTheGameOverPanelTwoSecondsLater) {
    LoadHud();
    Health()->TakeDamage(60);
    const int blood = Count("player_fx_blood");
    Health()->TakeDamage(40);  // the killing hit does not bleed
    EXPECT_EQ(Count("player_fx_blood"), blood);
    EXPECT_TRUE(PlayerHealth::deadOr);
    EXPECT_TRUE(Health()->death);
    EXPECT_TRUE(Movement()->dead);
    EXPECT_EQ(Plays("diedPlayer"), 1);
    EXPECT_FALSE(Shown("Fixed Joystick"));
    EXPECT_FALSE(Shown("ButtonFire"));
    EXPECT_FALSE(Shown("RoundForWeapon"));
    EXPECT_FALSE(Shown("Player/meleAttackPoint"));
    EXPECT_FALSE(Shown("Player/firePointObj"));
    EXPECT_EQ(Body()->constraints, RigidbodyConstraints2D::FreezePositionX);
    // Strikes on a dead player do nothing: no sound, no blood, health and its bar stay at 0.
    const int pains = Plays("pain1") + Plays("pain2");
    for (int hit : {30, 5, 100, -10}) Health()->TakeDamage(hit);
    EXPECT_EQ(Plays("diedPlayer"), 1);
    EXPECT_EQ(Plays("pain1") + Plays("pain2"), pains);
    EXPECT_EQ(Count("player_fx_blood"), blood);
    EXPECT_EQ(Health()->currentHealth, 0);
    EXPECT_EQ(Bar("HealthBar"), 0);

    Run(1.9);
    EXPECT_FALSE(Shown("GameOver"));
    EXPECT_TRUE(Shown("InventoryBar"));
    Run(0.2);
    EXPECT_TRUE(Shown("GameOver"));
    EXPECT_FALSE(Shown("InventoryBar"));
    // No input moves the dead player.
    const float x = Player()->position().x;
    Stick(1, 1);
    Run(0.5);
    EXPECT_NEAR(Player()->position().x, x, 1e-3);
    EXPECT_FALSE(Player()->GetComponent<Animator>()->GetBool("Run"));
}

TEST_F(HealthTest, RetryOnTheGameOverPanelReloadsTheLevel) {
    Engine::Get().LoadBuildList(GameAssets().string());
    Engine::Get().LoadSceneNow(*Engine::Get().FindScene("Day_3"));
    Step();
    Player()->SetActive(true);
    Run(0.2);
    GameObject* before = Player();
    Health()->TakeDamage(100);
    Run(2.1);
    ASSERT_TRUE(Shown("GameOver"));
    Obj("ButtonTryAgain")->GetComponent<Button>()->Tap();
    for (int i = 0; i < 60 * 15 && Player() == before; ++i) {
        // the loading screen waits for a key once the day is ready
        Input::Get().BeginFrame();
        if (Shown("PressAnyKey")) Input::Get().InjectKey("Space", true);
        Engine::Get().Frame(1.0f / 60);
        Input::Get().InjectKey("Space", false);
    }
    ASSERT_NE(Player(), before);
    EXPECT_EQ(Engine::Get().activeScene().name, "Day_3");
    EXPECT_FALSE(PlayerHealth::deadOr);
    EXPECT_EQ(Health()->currentHealth, 100);
    EXPECT_FALSE(Shown("GameOver"));
}

TEST_F(HealthTest, BarsFollowTheGradient) {
    LoadHud();
    auto* bar = Obj("HealthBar")->GetComponent<HealthBar>();
    EXPECT_EQ(bar->Evaluate(0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(bar->Evaluate(1), (Color{0, 1, 0, 1}));
    Health()->TakeDamage(75);
    EXPECT_EQ(Bar("HealthBar"), 25);
    EXPECT_NEAR(Obj("HealthBar")->GetComponent<Slider>()->fillColor.r, 0.75, 1e-4);
    bar->SetMaxHealth(50);
    EXPECT_EQ(Obj("HealthBar")->GetComponent<Slider>()->maxValue, 50);
    EXPECT_EQ(Bar("HealthBar"), 50);
}

TEST_F(HealthTest, TheHelicopterCarriesThePlayer) {
    LoadHud(
        R"(,{"name":"Helicopter","layer":"Ground","position":[4,3],"components":[{"type":"BoxCollider2D","size":[3,0.5]}]})",
        R"(,"position":[4,5])");
    Run(1);
    ASSERT_NE(Player()->parent(), nullptr);
    EXPECT_EQ(Player()->parent()->name, "Helicopter");
}
