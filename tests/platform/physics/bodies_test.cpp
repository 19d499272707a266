// Rigid bodies: integration, forces and impulses, constraints, time scale, transforms moved by game
// code, kinematic bodies and determinism.
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/smooth_damp.h"

using namespace ls;
using lstest::PhysicsTest;

namespace {

// Box2D integrates semi-implicitly: velocity first (gravity plus the step's force), then position.
struct Predicted {
    float apex = 0;
    int apexStep = 0;
};
// Replays the body's motion by hand, with the force acting in step 1 only, and returns the highest
// point and the step that reaches it. For mass 2 and force 800, step 1 gives v = 0.02 x (400 -
// 9.81) = 7.80, and each later step takes off 0.196. Step 40 is the last with v above zero, so the
// apex is about 3.18 at step 40.
Predicted PredictApex(float y0, float mass, float gravityScale, float force) {
    const float h = 0.02f, g = -9.81f;
    float v = 0, y = y0;
    Predicted p{y0, 0};
    for (int step = 1; step < 200; ++step) {
        v += h * (gravityScale * g + (step == 1 ? force / mass : 0));
        // Uses the velocity just updated; moving before updating v would give another apex than
        // the engine's.
        y += h * v;
        // The strict comparison keeps the first step at which the highest point is reached.
        if (y > p.apex) p = {y, step};
    }
    return p;
}

}  // namespace

TEST_F(PhysicsTest, HelloWorldABoxFallsOntoTheGroundAndRests) {
    StaticBox("Ground", {0, -0.5f}, {20, 1});
    auto* box = BoxBody("Box", {0, 3});
    // 150 steps are 3 s. The fall of 2.5 units takes about 0.7 s, which leaves the box plenty of
    // time to settle.
    Steps(150);
    // The ground is centred at -0.5 and 1 high, so its top lies at y = 0 and the resting box has
    // its centre half a unit above.
    EXPECT_NEAR(box->gameObject()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->velocity().y, 0, 1e-3);
}

TEST_F(PhysicsTest, AJumpForceActsForOneStepAndReachesThePredictedApex) {
    // The player's jump: AddForce(0, m_JumpForce) once, in a physics step, on a body of mass 2.
    auto* rb = BoxBody("Player", {0, 0});
    rb->mass = 2;
    struct Jumper : Component {
        Rigidbody2D* rb = nullptr;
        bool done = false;
        void FixedUpdate() override {
            // The flag is needed because FixedUpdate runs in each step; without it the force would
            // push again every time.
            if (!done) rb->AddForce({0, 800});
            done = true;
        }
    };
    Log<Jumper>(rb->gameObject())->rb = rb;
    Predicted want = PredictApex(0, 2, 1, 800);
    float apex = 0;
    int apexStep = 0;
    // Counts steps from 1 to 199 just as PredictApex does, so the two apex steps can be compared
    // directly.
    for (int step = 1; step < 200; ++step) {
        Steps(1);
        if (rb->gameObject()->position().y > apex) apex = rb->gameObject()->position().y, apexStep = step;
    }
    EXPECT_NEAR(apex, want.apex, 1e-3);
    // A force applied one step late would reach the same height but fail here.
    EXPECT_EQ(apexStep, want.apexStep);
    // v^2 / 2g with v = 0.02 x (800 / 2 - 9.81), plus the half step semi-implicit Euler runs ahead.
    EXPECT_NEAR(want.apex, 3.104f + 0.078f, 0.005f);
}

TEST_F(PhysicsTest, AnImpulseChangesTheVelocityAtOnceWhateverTheColliderSize) {
    auto* small = BoxBody("Small", {0, 0}, {0.2f, 0.2f});
    auto* big = BoxBody("Big", {5, 0}, {3, 3});
    for (auto* rb : {small, big}) {
        // The mass has to be set before the impulse, which is divided by it during the call: 2 / 4
        // = 0.5. The boxes differ greatly in area, so a mass derived from the collider would give
        // two different speeds.
        rb->mass = 4;
        rb->gravityScale = 0;
        rb->AddForce({2, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-6);
    }
    // Before the body exists (inactive object) the impulse is kept for it.
    auto* later = Object("Later", {0, 10});
    later->SetActive(false);
    auto* rb = later->AddComponent<Rigidbody2D>();
    rb->AddForce({0, 3}, ForceMode2D::Impulse);
    later->SetActive(true);
    // No step has run since activation, so gravity has not yet taken anything off the 3 units/s.
    EXPECT_NEAR(rb->velocity().y, 3, 1e-6);
}

TEST_F(PhysicsTest, FreezeAllHoldsTheBodyAndFreezeXOnlyStopsSidewaysMotion) {
    auto* all = BoxBody("All", {0, 10});
    all->constraints = RigidbodyConstraints2D::FreezeAll;
    auto* onlyX = BoxBody("OnlyX", {5, 10});
    onlyX->constraints = RigidbodyConstraints2D::FreezePositionX;
    for (auto* rb : {all, onlyX}) {
        // Both bodies get a sideways push and a spin, so the constraints have something to
        // suppress and the zeros below are not just the starting state.
        rb->AddForce({3, 0}, ForceMode2D::Impulse);
        rb->SetAngularVelocity(90);
    }
    Steps(25);
    // Compared exactly: a frozen body may not drift even by a rounding error.
    EXPECT_EQ(all->gameObject()->position(), Vec2(0, 10));
    EXPECT_EQ(all->gameObject()->rotation(), 0);
    EXPECT_EQ(all->velocity(), Vec2(0, 0));
    EXPECT_EQ(onlyX->gameObject()->position().x, 5);
    EXPECT_EQ(onlyX->velocity().x, 0);
    EXPECT_NEAR(onlyX->velocity().y, -9.81f * 0.5f, 1e-3);  // 25 steps of gravity
    EXPECT_NE(onlyX->gameObject()->rotation(), 0);          // rotation stays free
    // Freezing later (the won-level freeze) stops a falling body where it is.
    onlyX->constraints = RigidbodyConstraints2D::FreezeAll;
    Vec2 held = onlyX->gameObject()->position();
    Steps(10);
    EXPECT_EQ(onlyX->gameObject()->position(), held);
}

TEST_F(PhysicsTest, TimeScaleZeroTakesNoStepsAndMovesNothing) {
    auto* rb = BoxBody("Box", {0, 5});
    rb->SetVelocity({1, 0});
    Steps(3);
    Vec2 before = rb->gameObject()->position();
    auto steps = Time::fixedStepCount();
    Time::SetTimeScale(0);
    // 30 frames of 1/60 s are half a second, which would be 25 fixed steps at normal time scale.
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(1 / 60.f);
    EXPECT_EQ(Time::fixedStepCount(), steps);
    EXPECT_EQ(rb->gameObject()->position(), before);
    Time::SetTimeScale(1);
    // The velocity set before the pause is still there, so a single step is enough to move the box
    // again.
    Steps(1);
    EXPECT_NE(rb->gameObject()->position(), before);
}

TEST_F(PhysicsTest, GameCodeMovingAnObjectTeleportsItsBodyAndKeepsTheVelocity) {
    auto* rb = BoxBody("Box", {0, 0});
    rb->gravityScale = 0;
    rb->SetVelocity({5, 0});
    Steps(2);
    // Written to the object and not to the body; the next step has to carry the new place over
    // before it integrates.
    rb->gameObject()->SetPosition({20, 20});
    rb->gameObject()->SetRotation(30);
    Steps(1);
    // The teleport to 20 plus one step at 5 units/s: 20 + 5 x 0.02 = 20.1. The jump itself must
    // not be turned into speed, which the last check confirms.
    EXPECT_NEAR(rb->position().x, 20.1f, 1e-4);
    EXPECT_NEAR(rb->position().y, 20, 1e-4);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3);
    EXPECT_EQ(rb->velocity(), Vec2(5, 0));
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndItsVelocityButNotGravity) {
    auto* platform = Object("Platform", {0, 0});
    auto* rb = platform->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    auto* area = platform->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    auto* log = Log(platform);
    auto* ball = Ball("Ball", {10, 0});
    Steps(5);
    // Five steps without a change of height show that gravity leaves the kinematic body alone.
    EXPECT_EQ(platform->position(), Vec2(0, 0));
    EXPECT_EQ(log->Count("TriggerEnter"), 0);

    platform->SetPosition({10, 0});  // moved by its transform onto the ball
    Steps(1);
    EXPECT_EQ(rb->position(), Vec2(10, 0));
    // The point lies 0.3 to the right of and above the platform's new centre, so the query has to
    // see the collider at its new place.
    EXPECT_EQ(Physics2D::OverlapPoint({10.3f, 0.3f}), area);
    EXPECT_EQ(log->Count("TriggerEnter", "Ball"), 1);

    rb->SetVelocity({0, 2});
    Steps(50);
    // 50 steps are 1 s, so 2 units/s give 2 units, and the body's motion is written back to the
    // object.
    EXPECT_NEAR(platform->position().y, 2, 1e-4);
    EXPECT_EQ(platform->position().x, 10);
    (void)ball;
}

TEST_F(PhysicsTest, MovePositionSweepsAKinematicBodyAndPushesWhatIsInTheWay) {
    auto* door = Object("Door", {0, 0});
    auto* rb = door->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    door->AddComponent<BoxCollider2D>();
    auto* ball = Ball("Ball", {1.0f, 0}, 0.25f);
    for (int i = 1; i <= 10; ++i) {
        // Targets are absolute positions 0.05 apart, and each needs its own step to be reached:
        // 0.05 in 0.02 s is a sweep at 2.5 units/s.
        rb->MovePosition({0.05f * i, 0});
        Steps(1);
    }
    EXPECT_NEAR(door->position().x, 0.5f, 1e-5);
    // The speed of the sweep must not stay on the body, or the door would glide on once the calls
    // stop.
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    EXPECT_GT(ball->gameObject()->position().x, 1.2f);  // pushed, not tunnelled through
}

TEST_F(PhysicsTest, DeactivationTakesTheBodyOutAndReactivationResumesIt) {
    StaticBox("Ground", {0, -0.5f}, {20, 1});
    auto* rb = BoxBody("Box", {0, 5});
    rb->gravityScale = 0;
    rb->SetVelocity({1, 0});
    Steps(10);
    rb->gameObject()->SetActive(false);
    Vec2 at = rb->gameObject()->position();
    // Asked without a step in between: the collider leaves the queries as soon as the object is
    // deactivated, and returns just as directly below.
    EXPECT_EQ(Physics2D::OverlapPoint(at), nullptr);
    Steps(10);
    EXPECT_EQ(rb->gameObject()->position(), at);
    rb->gameObject()->SetActive(true);
    EXPECT_NE(Physics2D::OverlapPoint(at), nullptr);
    Steps(10);
    // The velocity survives the pause: 10 steps at 1 unit/s add 0.2. The 10 steps spent inactive
    // add nothing.
    EXPECT_NEAR(rb->gameObject()->position().x, at.x + 0.2f, 1e-4);
}

TEST_F(PhysicsTest, ARunIsRepeatableBitForBit) {
    auto run = [this] {
        // Resetting at the start gives both runs the same empty world. It also ends the life of
        // the previous run's bodies, which is why the run returns plain numbers and not pointers.
        Engine::Get().Reset();
        StaticBox("Ground", {0, -0.5f}, {20, 1});
        std::vector<Rigidbody2D*> boxes;
        for (int i = 0; i < 12; ++i) {
            // The boxes start 1.1 apart in height, shifted by 0, 0.3 or 0.6 and each turned 7
            // further than the last, so they tumble onto one another. Such a pile magnifies a tiny
            // difference early on into a visible one at the end.
            auto* rb = BoxBody("Box" + std::to_string(i), {0.3f * (i % 3), 1.0f + 1.1f * i}, {0.9f, 0.9f});
            rb->gameObject()->SetRotation(7.0f * i);
            boxes.push_back(rb);
        }
        Steps(200);
        std::vector<float> state;
        for (auto* rb : boxes) {
            auto* o = rb->gameObject();
            state.insert(state.end(), {o->position().x, o->position().y, o->rotation()});
        }
        return state;
    };
    auto first = run();
    EXPECT_EQ(first, run());
}

TEST(SmoothDamp, ConvergesWithoutOvershootAndHonoursTheSpeedCap) {
    // Table: smoothing time, maximum speed.
    struct Case {
        float smooth, maxSpeed;
    } cases[] = {{0.05f, Physics2D::kInfinity}, {0.3f, Physics2D::kInfinity}, {1.0f, 2.0f}};
    for (auto c : cases) {
        float x = 0, v = 0;
        float prev = 0;
        for (int i = 0; i < 2000; ++i) {
            // v is read and updated by the call, so it must be carried from step to step and not
            // shared with another smoothed value.
            x = SmoothDamp(x, 10, v, c.smooth, c.maxSpeed, 0.02f);
            EXPECT_LE(x, 10) << c.smooth;
            EXPECT_GE(x, prev) << c.smooth;
            if (std::isfinite(c.maxSpeed)) {
                // With the cap of 2 a step may cover at most 2 x 0.02 = 0.04; the small extra
                // allows for float rounding.
                EXPECT_LE(x - prev, c.maxSpeed * 0.02f + 1e-4) << c.smooth;
            }
            prev = x;
        }
        EXPECT_NEAR(x, 10, 1e-3) << c.smooth;
    }
    // Halfway in roughly the smoothing time, as a critically damped spring does.
    float x = 0, v = 0;
    // 25 steps of 0.02 s make up exactly the smoothing time of 0.5 s.
    for (int i = 0; i < 25; ++i) x = SmoothDamp(x, 1, v, 0.5f, Physics2D::kInfinity, 0.02f);
    EXPECT_GT(x, 0.4f);
    EXPECT_LT(x, 0.8f);
    // No time, no change.
    v = 3;
    // A time step of zero needs care because a rate worked out by dividing by it would not be
    // finite; value and velocity must both come back unchanged.
    EXPECT_EQ(SmoothDamp(5.0f, 1.0f, v, 0.1f, Physics2D::kInfinity, 0.0f), 5.0f);
    EXPECT_EQ(v, 3);
}

TEST(SmoothDamp, TheVectorFormStopsOnTheTarget) {
    Vec2 p{0, 0}, v{};
    for (int i = 0; i < 500; ++i) {
        p = SmoothDamp(p, Vec2{3, -4}, v, 0.1f, Physics2D::kInfinity, 0.02f);
        // The dot product is the signed distance past the target along the line from the origin,
        // scaled by the target's length. It starts at -25 and reaches 0 on the target; the
        // tolerance covers rounding.
        EXPECT_LE(Vec2::Dot(p - Vec2{3, -4}, Vec2{3, -4}), 1e-4f);  // never beyond the target
    }
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, -4, 1e-4);
    // The player's velocity smoothing: from rest to 16 units/s with 0.05 s, one 0.02 s step.
    Vec2 vel{}, state{};
    // Two vectors are in play: vel is the value being smoothed, itself a velocity, and state is
    // its rate of change kept between calls.
    vel = SmoothDamp(vel, Vec2{16, 0}, state, 0.05f, Physics2D::kInfinity, 0.02f);
    EXPECT_GT(vel.x, 1);
    EXPECT_LT(vel.x, 16);
}
