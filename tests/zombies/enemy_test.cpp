// A zombie's health, death and timed statuses: what a hit, a death and each status call do, and
// when their routines undo them.
#include "economy/money_player.h"
#include "shared/saved_keys.h"
#include "zombie_fixture.h"
#include "zombies/coins_drop.h"
#include "zombies/health_bar_enemy.h"

using namespace ls;

namespace {

class EnemyTest : public lstest::ZombieTest {
  protected:
    // A zombie standing still on the flat ground, far from the player.
    Enemy* Standing(Vec2 at = {-10, 0}, const std::string& tmpl = "zombie") {
        GameObject* z = SpawnZombie(at, tmpl);
        Step();
        return z->GetComponent<Enemy>();
    }
};

}  // namespace

TEST_F(EnemyTest, AHitThatLeavesHealthBleedsAndTheKillingHitDiesOnceInOrder) {
    Load(FlatScene(15));
    Enemy* e = Standing();
    GameObject* z = e->gameObject();
    Handle<GameObject> zh(z);
    HealthBarEnemy* bar = Child(z, "HealthBar")->GetComponent<HealthBarEnemy>();
    // The bar takes its maximum from the template's health of 10, which the fill is measured
    // against below.
    EXPECT_EQ(bar->maxValue, 10);
    EXPECT_EQ(e->currentHealth, 10);

    e->TakeDamage(9);
    // Hits lower maxHealth itself: 10 - 9 leaves 1. It is the live health in spite of its name,
    // and other tests set it to make a zombie tougher.
    EXPECT_EQ(e->maxHealth, 1);
    EXPECT_EQ(CountNamed("blood"), 1);
    EXPECT_EQ(Plays("zombiePain1") + Plays("zombiePain2"), 1);
    EXPECT_FLOAT_EQ(bar->value, 1);
    // The fill is scaled to health over maximum, 1 / 10 = 0.1.
    EXPECT_NEAR(Child(z, "HealthBar/Fill")->localScale.x, 0.1f, 1e-6);
    EXPECT_FALSE(e->death);
    EXPECT_EQ(CountEnemy::enemyCount, 0);

    // The strike area is shown by hand, so that finding it hidden after the kill proves that death
    // hides it.
    Child(z, "zombiePoint")->SetActive(true);
    e->TakeDamage(1);
    EXPECT_TRUE(e->death);
    EXPECT_EQ(CountEnemy::enemyCount, 1);
    EXPECT_EQ(CountNamed("Coins15"), 1);
    EXPECT_EQ(CountNamed("blood"), 1);  // the killing hit does not bleed
    EXPECT_EQ(Plays("zombiePain1") + Plays("zombiePain2"), 1);
    EXPECT_EQ(Plays("zombieDeath"), 1);
    EXPECT_FALSE(Shown(Child(z, "HealthBar")));
    EXPECT_FALSE(Shown(Child(z, "zombiePoint")));
    EXPECT_TRUE(e->ai()->dead);
    // The constraints are a bit mask, so the test looks at the one bit that stops sideways
    // movement.
    EXPECT_TRUE(z->GetComponent<Rigidbody2D>()->constraints & RigidbodyConstraints2D::FreezePositionX);

    // A second hit in the death delay lowers the health and the bar, and nothing else.
    Run(0.5);
    // Half a second is inside the death delay of 1.2 s, so the body must still be there to be hit.
    ASSERT_TRUE(zh);
    e->TakeDamage(5);
    // Health was 0 and goes to 0 - 5 = -5: it is not held at zero, and the bar shows the same
    // number.
    EXPECT_EQ(e->maxHealth, -5);
    EXPECT_FLOAT_EQ(bar->value, -5);
    EXPECT_EQ(CountEnemy::enemyCount, 1);
    EXPECT_EQ(CountNamed("Coins15"), 1);
    EXPECT_EQ(Plays("zombieDeath"), 1);
    Run(0.6);
    EXPECT_TRUE(zh);  // 1.1 s after death
    // 0.5 + 0.6 + 0.15 gives 1.25 s since death, just past the delay.
    Run(0.15);
    EXPECT_FALSE(zh);  // removed 1.2 s after death
}

TEST_F(EnemyTest, TheCoinPickupDependsOnBossAndLevelKind) {
    Load(FlatScene(15));
    struct Case {
        const char* fields;
        const char* pickup;
    } cases[] = {{R"("isBoss":true)", "Coins100"},
                 {R"("isKanalisationOrForestLevel":true)", "Coins1"},
                 {R"("isBoss":true,"isKanalisationOrForestLevel":true)", "Coins100"},
                 {R"("isBoss":false)", "Coins15"}};
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets its own template name, so no case can pick up the template of another.
        std::string name = "kind" + std::to_string(i++);
        Write("templates/" + name + ".json",
              std::string(
                  R"({"version":1,"extends":"zombie","object":{"name":"K","components":[{"type":"Enemy",)") +
                  c.fields + "}]}}");
        Enemy* e = Standing({-10.0f + i, 0}, name);
        // Pickups of earlier cases may still lie in the scene, and two cases drop the same kind,
        // so the test compares with the count before the kill.
        int before = CountNamed(c.pickup);
        // 100 is far above the template's health of 10, so a single hit kills.
        e->TakeDamage(100);
        EXPECT_EQ(CountNamed(c.pickup), before + 1) << c.fields;
    }
}

TEST_F(EnemyTest, BurningDealsNothingUntilItEndsAndThenTen) {
    Load(FlatScene(15));
    Enemy* e = Standing();
    // With the template's 10 health, the 10 damage at the end of the fire would kill the zombie
    // and the poison part could not follow.
    e->maxHealth = 100;
    e->TakeFire(3);
    EXPECT_FLOAT_EQ(e->fireTake, 3);
    EXPECT_TRUE(Shown(Child(e->gameObject(), "flameEffect")));
    Run(2.9);
    EXPECT_EQ(e->maxHealth, 100);
    // The total is 3.1 s, just after the fire ends: the whole damage comes at once, 100 - 10 = 90,
    // and the flame is hidden.
    Run(0.2);
    EXPECT_EQ(e->maxHealth, 90);
    EXPECT_FALSE(Shown(Child(e->gameObject(), "flameEffect")));

    // Poison: its visual hangs on the particle point, one damage when it ends.
    e->TakePoison(1);
    GameObject* fx = Obj("poison");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), Child(e->gameObject(), "particlePoint"));
    Run(1.05);
    // Poison follows the same pattern with one point, 90 - 1 = 89.
    EXPECT_EQ(e->maxHealth, 89);
}

TEST_F(EnemyTest, StackedSlowsAndFastsMultiplyAndUndoOneFactorEach) {
    Load(FlatScene(15));
    Enemy* e = Standing();
    EnemyAI* ai = e->ai();
    // Times are measured from one fixed start, so the lengths of the separate runs do not add up
    // to a drift.
    double t0 = Time::time();
    e->TakeSlow(2);
    e->TakeSlow(4);
    // Each slow halves the speed whatever its duration: 200 / 2 / 2 = 50. The argument is the time
    // in seconds until that one halving is undone.
    EXPECT_FLOAT_EQ(ai->speed, 50);
    RunTo(t0 + 1.9);
    EXPECT_FLOAT_EQ(ai->speed, 50);
    RunTo(t0 + 2.1);
    // The two-second slow has ended and gives back its own factor: 50 * 2 = 100. The other one
    // holds until 4 s and then restores 200.
    EXPECT_FLOAT_EQ(ai->speed, 100);
    RunTo(t0 + 3.9);
    EXPECT_FLOAT_EQ(ai->speed, 100);
    RunTo(t0 + 4.1);
    EXPECT_FLOAT_EQ(ai->speed, 200);

    t0 = Time::time();
    e->TakeFast(1);
    e->TakeSlow(2);
    EXPECT_FLOAT_EQ(ai->speed, 200);  // a slow and a fast cancel out
    RunTo(t0 + 1.1);
    // The fast ends first and takes its doubling away, leaving 200 / 2 = 100 until the slow ends
    // as well.
    EXPECT_FLOAT_EQ(ai->speed, 100);
    RunTo(t0 + 2.1);
    EXPECT_FLOAT_EQ(ai->speed, 200);
}

TEST_F(EnemyTest, TheFirstHoldToEndReleasesTheZombie) {
    Load(FlatScene(15));
    Enemy* e = Standing();
    GameObject* point = Child(e->gameObject(), "zombiePoint");
    e->TakeStan(5);
    EXPECT_TRUE(e->ai()->dead);
    Run(1);
    e->TakeStan(1);
    // The second stun overwrites the stored time, although the first one still has four seconds to
    // run.
    EXPECT_FLOAT_EQ(e->stanTime, 1);
    Run(0.9);
    EXPECT_TRUE(e->ai()->dead);
    EXPECT_FALSE(Shown(point));
    Run(0.2);  // 2.1 s: the short stun ended
    // The short stun was given at 1 s and ended at 2 s. Its end frees the zombie even though the
    // five-second stun has not run out, so holds do not add up.
    EXPECT_FALSE(e->ai()->dead);
    EXPECT_TRUE(Shown(point));  // the hit area comes back with the release
}

TEST_F(EnemyTest, TrapsNetAndIceShowTheirVisualsWhileTheyHold) {
    Load(FlatScene(15));
    Enemy* e = Standing();
    GameObject* z = e->gameObject();
    // The cases run one after another on the same zombie, so each must have let go before the next
    // begins.
    struct Case {
        const char* visual;
        std::function<void()> call;
        double holds;
    } cases[] = {{"bearTrap", [e] { e->BearTrap(2); }, 2},
                 {"mouseTrap", [e] { e->MouseTrap(1.5f); }, 1.5},
                 {"net", [e] { e->TakeNet(); }, 60},
                 {"iceTrap", [e] { e->TakeFrostTomb(3); }, 3}};
    for (const Case& c : cases) {
        c.call();
        EXPECT_TRUE(Shown(Child(z, c.visual))) << c.visual;
        EXPECT_TRUE(e->ai()->dead) << c.visual;
        EXPECT_FALSE(Shown(Child(z, "zombiePoint"))) << c.visual;
        // The two runs stop 0.1 s before and 0.1 s after the end of the hold, so both a release
        // that comes too early and one that comes too late are caught.
        Run(c.holds - 0.1);
        EXPECT_TRUE(e->ai()->dead) << c.visual;
        Run(0.2);
        EXPECT_FALSE(Shown(Child(z, c.visual))) << c.visual;
        EXPECT_FALSE(e->ai()->dead) << c.visual;
    }
    // The broken ice shows for 2 s after the tomb.
    EXPECT_TRUE(Shown(Child(z, "iceTombBrocken")));
    // The tomb ended about 0.1 s before this run, so at its end the broken ice has had 2.1 s and
    // must be hidden.
    Run(2);
    EXPECT_FALSE(Shown(Child(z, "iceTombBrocken")));
}

TEST_F(EnemyTest, ThreeQuickArrowsShowAllThreeAndAreGoneThreeSecondsAfterTheThird) {
    Load(FlatScene(15));
    Enemy* e = Standing();
    GameObject* z = e->gameObject();
    e->TakeBowArrow();
    Run(0.1);
    e->TakeBowArrow();
    Run(0.1);
    e->TakeBowArrow();
    EXPECT_EQ(e->numberBowArrow, 3);
    // Each arrow reveals one more visual, so after three shots all of them show at once.
    for (const char* a : {"arrowBow1", "arrowBow2", "arrowBow3"}) EXPECT_TRUE(Shown(Child(z, a))) << a;
    // Bow and crossbow arrows have separate counters and visuals; bow hits must leave the other
    // set hidden.
    EXPECT_FALSE(Shown(Child(z, "arrowArbalet1")));
    // The wait is measured from the third arrow. By its end the counter is back at zero and all
    // three visuals are hidden together.
    Run(3.05);
    EXPECT_EQ(e->numberBowArrow, 0);
    for (const char* a : {"arrowBow1", "arrowBow2", "arrowBow3"}) EXPECT_FALSE(Shown(Child(z, a))) << a;

    e->TakeArbaletArrow();
    EXPECT_TRUE(Shown(Child(z, "arrowArbalet1")));
    EXPECT_EQ(e->numberArbaletArrow, 1);
    Run(3.05);
    EXPECT_EQ(e->numberArbaletArrow, 0);
}

TEST_F(EnemyTest, VisualStatusesHangOnTheParticlePointAndMissingOnesAreSkipped) {
    Load(FlatScene(15));
    Enemy* e = Standing();
    GameObject* pp = Child(e->gameObject(), "particlePoint");
    e->TakeDizzy();
    e->TakeLongDizzy();
    // The short and the long dizziness have separate visuals but play the same sound, hence two
    // plays.
    EXPECT_EQ(Plays("Dizzy"), 2);
    ASSERT_NE(Obj("dizzy"), nullptr);
    EXPECT_EQ(Obj("dizzy")->parent(), pp);
    EXPECT_EQ(Obj("dizzyLong")->parent(), pp);
    // The test zombie has no sleep or bubble visual: nothing happens.
    e->TakeZZZ();
    e->TakeBubble();
    EXPECT_EQ(Obj("zzz"), nullptr);
    // Once the effect fields name a visual, the same calls that did nothing before create it on
    // the particle point.
    e->zzzEffect = {"zzz"};
    e->babbleEffect = {"bubble"};
    e->TakeZZZ();
    e->TakeBubble();
    EXPECT_EQ(Obj("zzz")->parent(), pp);
    EXPECT_EQ(Obj("bubble")->parent(), pp);
}

TEST_F(EnemyTest, ExplodingZombiesChainAndEachBlastHurtsThePlayerOnce) {
    Load(FlatScene(0));
    Write("templates/kamikaze.json",
          R"({"version":1,"extends":"zombie","object":{"name":"Kamikaze","components":[
        {"type":"Enemy","maxHealth":15,"isKamikadze":true},{"type":"EnemyAI","isKamikadze":true}]}})");
    PlayerHealth* ph = Obj("Player")->GetComponent<PlayerHealth>();
    GameObject* a = SpawnZombie({-3, 0}, "kamikaze");
    GameObject* b = SpawnZombie({-6, 0}, "kamikaze");
    GameObject* c = SpawnZombie({-9, 0}, "kamikaze");
    // The bystander at x = -5 is 2, 1 and 4 units from the blasts at -3, -6 and -9.
    GameObject* bystander = SpawnZombie({-5, 0});
    bystander->GetComponent<Enemy>()->maxHealth = 100;
    Step();
    Handle<GameObject> ha(a), hb(b), hc(c);
    // Hold them so none walks or strikes on its own.
    for (GameObject* z : {a, b, c, bystander}) z->GetComponent<Enemy>()->TakeStan(100);
    int health = ph->currentHealth;

    a->GetComponent<Enemy>()->TakeDamage(15);
    // The counts are checked before another frame runs: the whole chain, from the first blast to
    // the third, takes place inside the one TakeDamage call.
    EXPECT_EQ(CountEnemy::enemyCount, 3);
    EXPECT_EQ(Plays("dinamitVzriv"), 3);
    EXPECT_EQ(Plays("zombieDeath"), 0);  // exploding zombies die silently
    EXPECT_EQ(CountNamed("blast"), 3);
    // The player stands within 4 units of the first blast only.
    EXPECT_EQ(health - ph->currentHealth, 20);
    // The bystander was in reach of all three blasts.
    EXPECT_EQ(bystander->GetComponent<Enemy>()->maxHealth, 40);
    Step();
    EXPECT_FALSE(ha);  // removed at once, without the death delay
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hc);
}

TEST_F(EnemyTest, APlayerWithinReachOfEveryBlastTakesTwentyPerBlast) {
    // The player at x = -4 is 1, 1 and 2 units from the zombies, so all three blasts reach: 3 * 20
    // = 60.
    Load(FlatScene(-4));
    Write("templates/kamikaze.json",
          R"({"version":1,"extends":"zombie","object":{"name":"Kamikaze","components":[
        {"type":"Enemy","maxHealth":15,"isKamikadze":true},{"type":"EnemyAI","isKamikadze":true}]}})");
    PlayerHealth* ph = Obj("Player")->GetComponent<PlayerHealth>();
    GameObject* first = SpawnZombie({-3, 0}, "kamikaze");
    SpawnZombie({-5, 0}, "kamikaze");
    SpawnZombie({-6, 0}, "kamikaze");
    Step();
    int health = ph->currentHealth;
    first->GetComponent<Enemy>()->TakeDamage(100);
    EXPECT_EQ(CountEnemy::enemyCount, 3);
    EXPECT_EQ(health - ph->currentHealth, 60);
}

TEST_F(EnemyTest, TheHealthBarIsHiddenOnTheDarkDaysOnly) {
    // The level being played decides; the saved progress (here one day on) does not.
    for (int level : {8, 18, 27, 36, 47, 19, 1, 50, 52, 57}) {
        // Saved and played level are made to disagree. Level 8 is saved as 9, yet the bar must be
        // hidden; levels 52 and 57 are saved as 18, a dark day, yet the bar must show.
        Settings::Get().SetInt(keys::kLevel, level == 52 || level == 57 ? 18 : level + 1);
        Load(FlatScene(15), level);
        Enemy* e = Standing();
        bool dark = level == 8 || level == 18 || level == 27 || level == 36 || level == 47;
        EXPECT_EQ(Shown(Child(e->gameObject(), "HealthBar")), !dark) << "level " << level;
        // Unlike the bar, the lvl field does follow the saved progress.
        EXPECT_EQ(e->lvl, Settings::Get().GetInt(keys::kLevel));
    }
}

TEST_F(EnemyTest, APickupPaysTheFirstPlayerInReachOnceOrVanishesAfterFifteenSeconds) {
    Load(FlatScene(15));
    // The player is 15 units away, out of reach, so this pickup can end just through its timer.
    GameObject* far = Engine::Get().Instantiate("coins15", {0, 0.5f});
    Handle<GameObject> farH(far);
    Run(14.9);
    EXPECT_TRUE(farH);
    Run(0.2);
    EXPECT_FALSE(farH);

    // The total is a static shared between tests, so the test checks the gain and not an absolute
    // amount.
    int coins = MoneyPlayer::coinsCount;
    GameObject* near = Engine::Get().Instantiate("coins15", {15, 0.8f});
    Handle<GameObject> nearH(near);
    Step();
    EXPECT_FALSE(nearH);                             // taken in its first frame and removed at once
    EXPECT_EQ(MoneyPlayer::coinsCount, coins + 15);  // paid through the player's health
}
