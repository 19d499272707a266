// The player's run and jump: the stick thresholds, facing, the velocity the controller aims for,
// jumps only from the ground, the hold of a stun, the ground probe of each kind of level and the
// won level's freeze.
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/player_fixture.h"

using namespace ls;

using MovementTest = lstest::PlayerTest;

TEST_F(MovementTest, StickThresholdsPickTheRunDirection) {
    Load(FlatScene());
    Frames(3);
    struct Case {
        float h;
        float expected;  // in units of runSpeed
    } cases[] = {{0.2f, 1}, {0.19f, 0}, {-0.2f, -1}, {-0.19f, 0}, {1, 1}, {-1, -1}, {0, 0}};
    for (const Case& c : cases) {
        Stick(c.h, 0);
        Step();
        EXPECT_EQ(Movement()->horizontalMove, c.expected * Movement()->runSpeed) << "h = " << c.h;
    }
    EXPECT_EQ(Movement()->runSpeed, 40);  // the template's normal speed, which the effects restore
}

TEST_F(MovementTest, RunsBothWaysFacingTheWayItRuns) {
    Load(FlatScene());
    Run(0.3);
    ASSERT_TRUE(Controller()->m_Grounded);
    EXPECT_EQ(Controller()->playerTag, "Stock1");
    auto* anim = Player()->GetComponent<Animator>();

    Stick(1, 0);
    Run(0.5);
    EXPECT_GT(Player()->position().x, 4);
    // 2 x runSpeed x step x 10: 16 units/s at the normal speed.
    EXPECT_NEAR(Body()->velocity().x, 16, 0.2);
    EXPECT_TRUE(Controller()->m_FacingRight);
    EXPECT_GT(Player()->localScale.x, 0);
    EXPECT_TRUE(anim->GetBool("Run"));

    Stick(-1, 0);
    const float turnedAt = Player()->position().x;
    Run(0.8);
    EXPECT_LT(Player()->position().x, turnedAt - 5);
    EXPECT_NEAR(Body()->velocity().x, -16, 0.2);
    EXPECT_FALSE(Controller()->m_FacingRight);
    EXPECT_LT(Player()->localScale.x, 0);  // turned round: mirrors the figure and what it holds

    Stick(0, 0);
    Run(0.5);
    EXPECT_NEAR(Body()->velocity().x, 0, 0.05);
    EXPECT_FALSE(anim->GetBool("Run"));
    EXPECT_FALSE(Controller()->m_FacingRight);  // standing still keeps the facing
}

TEST_F(MovementTest, JumpsOnlyFromTheGround) {
    Load(FlatScene());
    Run(0.3);
    const float groundY = Player()->position().y;
    Controller()->m_JumpForce = 123;
    Stick(0, 1);
    Step();
    EXPECT_EQ(Controller()->m_JumpForce, 400);  // each request sets the force again
    Run(0.05);
    EXPECT_GT(Body()->velocity().y, 3);
    EXPECT_FALSE(Controller()->m_Grounded);

    // Holding the stick up keeps asking, but only a probe that finds ground lets a jump off.
    float peak = groundY;
    int pushesInTheAir = 0, jumps = 0;
    for (int i = 0; i < 150; ++i) {
        const float vy = Body()->velocity().y;
        Step();
        if (Body()->velocity().y > vy + 1.0f) {
            ++jumps;
            if (!Controller()->standing) ++pushesInTheAir;
        }
        peak = std::max(peak, Player()->position().y);
    }
    EXPECT_EQ(pushesInTheAir, 0);
    EXPECT_GE(jumps, 2);  // lands and goes up again while the stick stays up
    EXPECT_GT(peak - groundY, 0.8f);
    EXPECT_LT(peak - groundY, 1.6f);  // one jump force: about 1.3 units
}

TEST_F(MovementTest, AHoldStopsInputAndKeepsAJumpWaiting) {
    Load(FlatScene());
    Run(0.3);
    auto* anim = Player()->GetComponent<Animator>();
    Stick(1, 0);
    Run(0.3);
    ASSERT_TRUE(anim->GetBool("Run"));
    Movement()->stopMove = true;
    Stick(-1, 1);
    Run(0.5);
    EXPECT_EQ(Movement()->horizontalMove, Movement()->runSpeed);  // the last value, unchanged
    EXPECT_TRUE(anim->GetBool("Run"));                            // the animation bools keep theirs
    EXPECT_FALSE(Movement()->jump);
    EXPECT_TRUE(Controller()->m_Grounded);

    // A request made just before the hold stays pending through it.
    Movement()->stopMove = false;
    Stick(0, 1);
    Movement()->Update();
    Movement()->stopMove = true;
    Run(0.3);
    EXPECT_TRUE(Movement()->jump);
    EXPECT_TRUE(Controller()->m_Grounded);
    Movement()->stopMove = false;
    Stick(0, 0);
    Run(0.1);
    EXPECT_FALSE(Movement()->jump);
    EXPECT_GT(Body()->velocity().y, 1);  // the waiting jump went off
}

TEST_F(MovementTest, GroundProbeByKindOfLevel) {
    // Standing on a floor: which tags count and whether the player is grounded, by build index.
    struct Case {
        int level;
        const char* floorTag;
        bool grounded;
        const char* playerTag;
    } cases[] = {
        {12, "Stock1", true, "Stock1"}, {12, "Untagged", true, "Untagged"}, {53, "Untagged", false, ""},
        {53, "Ground", true, "Ground"}, {61, "Stock1", false, ""},          {70, "Untagged", true, ""},
        {112, "Stock1", false, ""},
    };
    for (const Case& c : cases) {
        Load(FlatScene(0, c.floorTag), c.level);
        Run(0.4);
        EXPECT_EQ(Controller()->m_Grounded, c.grounded) << c.level << " " << c.floorTag;
        EXPECT_EQ(Controller()->playerTag, c.playerTag) << c.level << " " << c.floorTag;
        Stick(0, 1);
        Run(0.2);
        Stick(0, 0);
        EXPECT_EQ(Player()->position().y > 0.3f, c.grounded) << "jump on " << c.level << " " << c.floorTag;
        Run(1.5);
    }
}

TEST_F(MovementTest, ThePlayersOwnColliderNeverGrounds) {
    // The player's body on the ground layer, in the air above nothing: the probe finds only it.
    Load(FlatScene(0, "Stock1", "", R"(,"layer":"Ground","position":[0,5])"));
    Controller()->m_GroundCheck = Player()->Find("BodyAnchor");  // inside the body
    Run(1.5);
    EXPECT_FALSE(Controller()->m_Grounded);
    EXPECT_EQ(Controller()->playerTag, "");
}

TEST_F(MovementTest, DeadStopsTheRunAnimationsAndTheWonLevelFreezesTheBody) {
    Load(FlatScene());
    Run(0.3);
    auto* anim = Player()->GetComponent<Animator>();
    Movement()->isWeaponRifleInHand = true;
    Stick(1, 0);
    Run(0.3);
    EXPECT_TRUE(anim->GetBool("RunWeapon"));
    Stick(0, 0);
    Run(0.1);
    EXPECT_FALSE(anim->GetBool("RunWeapon"));
    EXPECT_TRUE(anim->GetBool("RifleIdle"));
    Stick(1, 0);
    Run(0.1);
    Movement()->dead = true;
    Run(0.1);
    EXPECT_FALSE(anim->GetBool("RunWeapon"));
    EXPECT_FALSE(anim->GetBool("Run"));

    Movement()->dead = false;
    Movement()->FrezePositionFunk();
    EXPECT_EQ(Body()->constraints, RigidbodyConstraints2D::FreezeAll);
    const Vec2 at = Player()->position();
    Run(0.5);
    EXPECT_NEAR(Player()->position().x, at.x, 1e-3);
    EXPECT_NEAR(Player()->position().y, at.y, 1e-3);
}

namespace {
// Counts the controller's land and crouch events.
struct EventProbe : Component {
    static inline int lands = 0, crouchStarts = 0, crouchEnds = 0;
    void Land() { ++lands; }
    void Crouch(bool on) { ++(on ? crouchStarts : crouchEnds); }
};
LS_COMPONENT(EventProbe) {
    t.Op("Land", &EventProbe::Land);
    t.Op("Crouch", &EventProbe::Crouch);
}
}  // namespace

TEST_F(MovementTest, ALowCeilingMakesThePlayerCrouchAndTheEventsTellListeners) {
    EventProbe::lands = EventProbe::crouchStarts = EventProbe::crouchEnds = 0;
    Load(FlatScene(0, "Stock1", R"(,{"name":"Probe","components":[{"type":"EventProbe"}]},
      {"name":"Beam","layer":"Ground","position":[6,2.1],"components":[{"type":"BoxCollider2D","size":[4,0.3]}]})",
                   R"(,"position":[0,1],"components":[{"type":"CharacterController2D",
                      "OnLandEvent":[{"target":"@Probe","call":"EventProbe.Land"}],
                      "OnCrouchEvent":[{"target":"@Probe","call":"EventProbe.Crouch"}]}])"));
    Run(0.6);
    EXPECT_EQ(EventProbe::lands, 1);  // dropped from 1 unit: one landing
    Stick(1, 0);
    while (Player()->position().x < 5) Step();
    Run(0.1);
    EXPECT_EQ(EventProbe::crouchStarts, 1);
    EXPECT_TRUE(Controller()->m_wasCrouching);
    EXPECT_NEAR(Body()->velocity().x, 16 * 0.36, 0.3);  // the crouch speed under the beam
    while (Player()->position().x < 9) Step();
    Run(0.2);
    EXPECT_EQ(EventProbe::crouchEnds, 1);
    EXPECT_NEAR(Body()->velocity().x, 16, 0.3);
}
