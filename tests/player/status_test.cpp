// The player's status effects: each call its own routine, overlapping effects of one kind and of
// different kinds, the holds, the frozen tomb, cigarette and adrenalin; and the two time items.
#include <set>

#include "platform/ui/widgets.h"
#include "player/player_fixture.h"

using namespace ls;

namespace {

// Starts the player's status effects and checks the state they change just before and just after
// each is due to end. Most tests load the interface scene, call Mark, start an effect and step
// forward with At, which counts from the latest mark. Speed effects all write the one run speed
// and holds all write the one stop flag, so overlapping effects are not added up: whichever ends
// first resets the shared value for all. The last two tests cover the items that stun zombies and
// teleport the player.
class StatusTest : public lstest::PlayerTest {
  protected:
    // Settles the scene but takes no mark, so a timed test must call Mark itself before it uses
    // At.
    void LoadHud(const std::string& objects = "", int level = 12) {
        Load(FlatScene(0, "Stock1", Hud() + objects), level);
        Run(0.2);
    }
    float Speed() const { return Movement()->runSpeed; }
    bool Held() const { return Movement()->stopMove; }
    // True only with both points active, so a false result says that at least one of them is
    // hidden.
    bool PointsShown() const { return Shown("Player/meleAttackPoint") && Shown("Player/firePointObj"); }
    std::string Message() const { return Obj("MessengerText")->GetComponent<Text>()->text; }
    /// Runs until `seconds` after the mark taken with Mark().
    void At(double seconds) { Run(seconds - (Time::time() - mark_)); }
    // Call it right before starting an effect; calling it again in the same test restarts the
    // count, so later times are relative to the newer effect.
    void Mark() { mark_ = Time::time(); }
    double mark_ = 0;
};

}  // namespace

TEST_F(StatusTest, SpeedEffectsOverlapAndTheFirstToEndRestoresNormalSpeed) {
    LoadHud();
    Mark();
    Health()->TakeSlow(5);
    EXPECT_EQ(Speed(), 5);
    At(2);
    Health()->TakeSlow(5);  // a second slowness, ending at 7
    At(4.9);
    EXPECT_EQ(Speed(), 5);
    At(5.1);
    EXPECT_EQ(Speed(), 40);  // the first one ended: back to normal although the second runs
    // The second slowness ends at 2 + 5 = 7 s and sets the normal speed once more, which must
    // change nothing.
    At(7.1);
    EXPECT_EQ(Speed(), 40);

    // A speed-up over a slowness: the slowness's end restores 40 while the speed-up still runs.
    Mark();
    Health()->TakeSlow(3);
    At(1);
    // Ends at 1 + 10 = 11 s. The speed goes 5, then 80 at once, then 40 at 3 s when the slowness
    // ends.
    Health()->TakeFast(10);
    EXPECT_EQ(Speed(), 80);
    At(3.1);
    EXPECT_EQ(Speed(), 40);
    At(11.1);
    EXPECT_EQ(Speed(), 40);

    // The run follows the speed: 2 x 5 x step x 10 = 2 units/s while slow.
    Health()->TakeSlow(2);
    Stick(1, 0);
    // Half a second stays inside the 2 s slowness and gives the velocity time to settle.
    Run(0.5);
    EXPECT_NEAR(Body()->velocity().x, 2, 0.05);
}

TEST_F(StatusTest, HoldsStopMovementAndHideThePointsUntilTheFirstEnds) {
    LoadHud();
    Mark();
    Health()->TakeStan(3);
    EXPECT_TRUE(Held());
    EXPECT_FALSE(PointsShown());
    At(1);
    Health()->TakeStan(5);
    // The stick is pushed during the hold: the player must stay near x 0 until the release at 3 s
    // and be past x 2 half a second later.
    Stick(1, 0);
    At(2.9);
    EXPECT_TRUE(Held());
    EXPECT_NEAR(Player()->position().x, 0, 0.01);
    At(3.1);
    EXPECT_FALSE(Held());  // the first stun's end releases, the second still running
    EXPECT_TRUE(PointsShown());
    At(3.5);
    EXPECT_GT(Player()->position().x, 2);
    // The second stun's end at 1 + 5 = 6 s finds the player already released and must leave it so.
    At(6.1);
    EXPECT_FALSE(Held());
}

TEST_F(StatusTest, TrapsHoldTheLegWithARemark) {
    struct Case {
        void (PlayerHealth::*call)(float);
        const char* trap;
        const char* remark;
    } cases[] = {{&PlayerHealth::BearTrap, "Player/bearTrap", "It was meant for the bear."},
                 {&PlayerHealth::MouseTrap, "Player/mouseTrap", "I'm a big mouse!"}};
    for (const Case& c : cases) {
        LoadHud();
        Mark();
        (Health()->*c.call)(4);
        EXPECT_TRUE(Held());
        EXPECT_TRUE(Shown(c.trap));
        EXPECT_TRUE(Shown("Messenger"));
        EXPECT_EQ(Message(), c.remark);
        At(3.9);
        EXPECT_TRUE(Held());
        At(4.1);
        EXPECT_FALSE(Held());
        EXPECT_FALSE(Shown(c.trap));
        EXPECT_TRUE(Shown("Messenger"));
        At(5.1);
        EXPECT_FALSE(Shown("Messenger"));
    }
}

TEST_F(StatusTest, TheFrozenTombBreaksAfterEightSeconds) {
    LoadHud();
    Mark();
    Health()->TakeFrostTomb();
    EXPECT_TRUE(Shown("Player/iceTrap"));
    EXPECT_TRUE(Held());
    At(7.9);
    EXPECT_TRUE(Held());
    EXPECT_EQ(Plays("iceBrake"), 0);
    At(8.1);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(Shown("Player/iceTrap"));
    EXPECT_TRUE(Shown("Player/iceTombBrocken"));
    EXPECT_EQ(Plays("iceBrake"), 1);
    // The broken pieces appear when the tomb breaks at 8 s and have gone about two seconds later.
    At(10.1);
    EXPECT_FALSE(Shown("Player/iceTombBrocken"));
    Health()->TakeFrostTomb();  // every tomb breaks with its sound
    // The second tomb starts at about 10.1 s and breaks 8 s later, at about 18.1 s.
    At(18.2);
    EXPECT_EQ(Plays("iceBrake"), 2);
    Health()->TakeFrost(5);  // frost does nothing to the player
    EXPECT_FALSE(Held());
}

TEST_F(StatusTest, FirePoisonAndDizziness) {
    LoadHud();
    Mark();
    Health()->TakeFire(1.5f);
    Health()->TakePoison(1);
    EXPECT_TRUE(Shown("Player/flameEffect"));
    GameObject* cloud = Obj("player_fx_poison");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->parent(), Obj("Player/particlePoint"));
    At(1.1);
    // Both effects start together, and the checks fix only their total: one point lost by 1.1 s
    // and a second by 1.6 s.
    EXPECT_EQ(Health()->currentHealth, 99);
    At(1.6);
    EXPECT_EQ(Health()->currentHealth, 98);
    EXPECT_FALSE(Shown("Player/flameEffect"));

    Health()->TakeDizzy();
    EXPECT_EQ(Plays("Dizzy"), 1);
    GameObject* stars = Obj("player_fx_dizzy");
    ASSERT_NE(stars, nullptr);
    // Being a child of the player's point, the effect moves along with the player.
    EXPECT_EQ(stars->parent(), Obj("Player/particlePoint"));
    EXPECT_FALSE(Held());  // the stars alone hold nothing (the flash's stun does)
    Run(5.2);
    EXPECT_EQ(Obj("player_fx_dizzy"), nullptr);
}

TEST_F(StatusTest, CigaretteAndAdrenalinBoostTheRun) {
    LoadHud();
    Mark();
    Health()->TakeCigarete();
    // Costs 15 of the 100 health at once, while the speed of 100 lasts 10 s.
    EXPECT_EQ(Health()->currentHealth, 85);
    EXPECT_EQ(Speed(), 100);
    EXPECT_TRUE(Shown("Player/cigareteInHand"));
    EXPECT_EQ(Message(), "\xD0\xA1igarettes are bad for your health.");  // a Cyrillic capital Es first
    At(9.9);
    EXPECT_TRUE(Health()->cigara);
    At(10.1);
    EXPECT_FALSE(Health()->cigara);
    EXPECT_EQ(Speed(), 40);
    EXPECT_FALSE(Shown("Player/cigareteInHand"));

    // A new mark, so the adrenalin's 60 s are counted from its own start and not from the
    // cigarette's.
    Mark();
    Health()->TakeAdrenalin();
    EXPECT_EQ(Speed(), 100);
    EXPECT_TRUE(Shown("Player/adrenalinParticleInHand"));
    EXPECT_EQ(Message(), "I feel cheerful!");
    At(59.9);
    EXPECT_EQ(Speed(), 100);
    At(60.1);
    EXPECT_EQ(Speed(), 40);
    EXPECT_FALSE(Shown("Player/adrenalinParticleInHand"));
}

TEST_F(StatusTest, TimeStopStunsEveryZombieForTwentySeconds) {
    std::string zombies;
    for (int i = 0; i < 3; ++i) {
        std::string n = "Zombie" + std::to_string(i);
        // Each zombie refers to its own zombiePoint child by path, and the test reads a stun from
        // that child being hidden.
        zombies += R"(,{"name":")" + n + R"(","tag":"Enemy","position":[)" + std::to_string(5 + 2 * i) +
                   R"(,0],"components":[{"type":"Enemy","zombiePoint":"@)" + n + R"(/zombiePoint"}],
                   "children":[{"name":"zombiePoint"}]})";
    }
    LoadHud(zombies);
    Mark();
    Health()->TimeWarp();
    Step();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown("Zombie" + std::to_string(i) + "/zombiePoint")) << i;
    EXPECT_EQ(Health()->enemys.size(), 3u);
    At(19.9);
    EXPECT_TRUE(Health()->startSeachEnemy);
    At(20.1);
    EXPECT_FALSE(Health()->startSeachEnemy);
    EXPECT_FALSE(Shown("Zombie0/zombiePoint"));  // each call stuns for 45 s
    At(45.2);
    // Back by 45.2 s, counted from the use of the item; counted from the end of the search at 20 s
    // it would be 65 s.
    EXPECT_TRUE(Shown("Zombie0/zombiePoint"));
}

TEST_F(StatusTest, TeleportReachesMoreOfTheHouseOnLaterDays) {
    std::string points;
    // Point i lies at x = 3i - 16, from -13 for point 1 to 14 for point 10, all above the floor
    // that spans -20 to 20.
    for (int i = 1; i <= 10; ++i)
        points += R"(,{"name":"TeleportPoint)" + std::to_string(i) + R"(","position":[)" +
                  std::to_string(i * 3 - 16) + ",1]}";
    struct Case {
        int level;
        int reach;  // points 1..reach
    } cases[] = {{1, 2},  {10, 2}, {11, 4}, {20, 4},  {25, 6},   {35, 8}, {50, 10},
                 {62, 2}, {75, 4}, {90, 6}, {101, 8}, {111, 10}, {55, 0}, {61, 0}};
    for (const Case& c : cases) {
        LoadHud(points, c.level);
        std::set<int> landed;
        // Repeated 200 times because the target varies, so that every reachable point, ten at
        // most, can be expected to turn up.
        for (int i = 0; i < 200; ++i) {
            // Back to x 0 before each try. No point lies there, since 3i = 16 has no whole
            // solution, so x still 0 means no teleport took place.
            Player()->SetPosition({0, 0});
            Health()->TeleportWarp();
            const float x = Player()->position().x;
            if (c.reach == 0) {
                EXPECT_EQ(x, 0) << "level " << c.level;
                break;
            }
            // Reverses the placement formula: x = -10 gives (-10 + 16) / 3 = 2. Rounding absorbs
            // small float errors.
            const int point = static_cast<int>(std::lround((x + 16) / 3));
            EXPECT_EQ(point, Health()->y);
            landed.insert(point);
        }
        if (c.reach == 0) {
            EXPECT_EQ(Obj("player_fx_teleport"), nullptr);
            continue;
        }
        // The set is sorted, so smallest 1, largest equal to the reach and a size equal to the
        // reach together prove that no point between was missed.
        EXPECT_EQ(*landed.begin(), 1) << "level " << c.level;
        EXPECT_EQ(*landed.rbegin(), c.reach) << "level " << c.level;
        EXPECT_EQ(static_cast<int>(landed.size()), c.reach) << "level " << c.level;
        EXPECT_NE(Obj("player_fx_teleport"), nullptr);
    }
}
