// Trigger and collision callbacks: enter once, stay every later step, exit once; several bodies,
// bodies destroyed, deactivated or disabled inside an area, objects made inside a callback,
// compound bodies, turning round, and the layer collision matrix.
#include "physics_fixture.h"

using namespace ls;
using lstest::ContactLog;
using lstest::PhysicsTest;

namespace {

// The steps at which `what` came, in order.
std::vector<unsigned long long> StepsOf(const ContactLog* log, const std::string& what) {
    std::vector<unsigned long long> s;
    for (auto& e : log->entries)
        if (e.what == what) s.push_back(e.step);
    return s;
}

// Enter once, then Stay in every following step without a gap, then Exit once.
void ExpectOneVisit(const ContactLog* log, const std::string& prefix, const std::string& other) {
    ASSERT_EQ(log->Count(prefix + "Enter", other), 1);
    ASSERT_EQ(log->Count(prefix + "Exit", other), 1);
    auto enter = StepsOf(log, prefix + "Enter")[0], exit = StepsOf(log, prefix + "Exit")[0];
    auto stays = StepsOf(log, prefix + "Stay");
    ASSERT_EQ(stays.size(), exit - enter - 1);
    for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enter + 1 + i);
}

}  // namespace

TEST_F(PhysicsTest, ABodyCrossingATriggerGetsEnterThenStayEachStepThenExitOnBothSides) {
    auto* zone = StaticBox("Zone", {0, 0}, {2, 2}, true);
    auto* zoneLog = Log(zone->gameObject());
    auto* ball = Ball("Ball", {-3, 0});
    auto* ballLog = Log(ball->gameObject());
    ball->SetVelocity({5, 0});
    Steps(150);
    ExpectOneVisit(zoneLog, "Trigger", "Ball");
    ExpectOneVisit(ballLog, "Trigger", "Zone");
    // About (2 + 0.5) / 0.1 steps inside.
    EXPECT_NEAR(double(zoneLog->Count("TriggerStay")), 24, 2);
    EXPECT_EQ(zoneLog->Count("CollisionEnter"), 0);
}

TEST_F(PhysicsTest, TwoBodiesInOneAreaAreReportedSeparately) {
    auto* zone = StaticBox("Zone", {0, 0}, {4, 4}, true);
    auto* log = Log(zone->gameObject());
    Ball("A", {-0.5f, 0});
    auto* b = Ball("B", {0.5f, 0});
    Steps(5);
    EXPECT_EQ(log->Count("TriggerEnter", "A"), 1);
    EXPECT_EQ(log->Count("TriggerEnter", "B"), 1);
    EXPECT_EQ(log->Count("TriggerStay", "A"), 4);
    EXPECT_EQ(log->Count("TriggerStay", "B"), 4);
    EXPECT_TRUE(zone->IsTouching(b->gameObject()->GetComponent<Collider2D>()));
    b->SetVelocity({50, 0});  // B leaves, A stays
    Steps(5);
    EXPECT_EQ(log->Count("TriggerExit", "B"), 1);
    EXPECT_EQ(log->Count("TriggerExit", "A"), 0);
    EXPECT_FALSE(zone->IsTouching(b->gameObject()->GetComponent<Collider2D>()));
    EXPECT_EQ(log->Count("TriggerStay", "A"), 9);
}

TEST_F(PhysicsTest, ABodyDestroyedInsideAnAreaLeavesWithOneExitAtTheEndOfTheFrame) {
    auto* zone = StaticBox("Zone", {0, 0}, {4, 4}, true);
    auto* log = Log(zone->gameObject());
    auto* victim = Ball("Victim", {0, 0});
    Ball("Other", {1, 0});
    Steps(3);
    // Destroyed from game code during a frame: it still answers until the frame ends.
    struct Killer : Component {
        Handle<GameObject> target;
        void Update() override {
            if (target) Engine::Get().Destroy(target.Get());
        }
    };
    auto* killer = Log<Killer>(Object("Killer", {50, 50}));
    killer->target = victim->gameObject();
    std::string exitedName;
    log->then = [&](const std::string& what, Collider2D* other) {
        if (what == "TriggerExit") exitedName = other->gameObject()->name;  // the pointer is still good
    };
    Steps(1);
    EXPECT_EQ(log->Count("TriggerExit", "Victim"), 1);
    EXPECT_EQ(exitedName, "Victim");
    int staysBefore = log->Count("TriggerStay", "Victim");
    Steps(5);
    EXPECT_EQ(log->Count("TriggerStay", "Victim"), staysBefore);
    EXPECT_EQ(log->Count("TriggerExit", "Victim"), 1);
    EXPECT_EQ(log->Count("TriggerExit", "Other"), 0);
    EXPECT_EQ(log->Count("TriggerStay", "Other"), 8);
}

TEST_F(PhysicsTest, DeactivatingOrDisablingInsideAnAreaSendsExitAndComingBackSendsEnter) {
    auto* zone = StaticBox("Zone", {0, 0}, {4, 4}, true);
    auto* log = Log(zone->gameObject());
    auto* ball = Ball("Ball", {0, 0});
    auto* ballLog = Log(ball->gameObject());
    Steps(3);
    ball->gameObject()->SetActive(false);  // the exit is sent at once
    EXPECT_EQ(log->Count("TriggerExit", "Ball"), 1);
    EXPECT_EQ(ballLog->Count("TriggerExit"), 0);  // the side that left hears nothing
    Steps(3);
    ball->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_EQ(log->Count("TriggerEnter", "Ball"), 2);

    // The area's own collider switched off: the area's components still hear the exit.
    zone->SetEnabled(false);
    EXPECT_EQ(log->Count("TriggerExit", "Ball"), 2);
    EXPECT_EQ(ballLog->Count("TriggerExit", "Zone"), 1);
    Steps(3);
    EXPECT_EQ(log->Count("TriggerEnter", "Ball"), 2);
    zone->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log->Count("TriggerEnter", "Ball"), 3);
}

TEST_F(PhysicsTest, CallbacksMayCreateAndDestroyBodiesSafely) {
    auto* zone = StaticBox("Zone", {0, 0}, {4, 4}, true);
    auto* log = Log(zone->gameObject());
    Ball("First", {0, 0});
    int made = 0;
    log->then = [&](const std::string& what, Collider2D* other) {
        if (what != "TriggerEnter") return;
        if (other->gameObject()->name == "First" && made++ == 0) {
            Ball("Spawned", {0.5f, 0});  // made inside a callback: enters at the next step
            other->gameObject()->SetActive(false);
        }
        if (other->gameObject()->name == "Spawned") Engine::Get().Destroy(other->gameObject());
    };
    Steps(1);
    EXPECT_EQ(log->Count("TriggerEnter", "First"), 1);
    EXPECT_EQ(log->Count("TriggerExit", "First"), 1);
    EXPECT_EQ(log->Count("TriggerEnter", "Spawned"), 0);
    Steps(1);
    EXPECT_EQ(log->Count("TriggerEnter", "Spawned"), 1);
    EXPECT_EQ(log->Count("TriggerExit", "Spawned"), 1);  // destroyed at the end of that frame
    Steps(3);
    EXPECT_EQ(log->Count("TriggerStay", "Spawned"), 0);
}

TEST_F(PhysicsTest, ALandingReportsOneCollisionEnterWithTheGroundsNormalAndPoints) {
    auto* ground = StaticBox("Ground", {0, -0.5f}, {20, 1});
    auto* groundLog = Log(ground->gameObject());
    auto* box = BoxBody("Box", {0, 2});
    auto* log = Log(box->gameObject());
    Steps(120);
    ASSERT_EQ(log->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter", "Box"), 1);
    EXPECT_GT(log->Count("CollisionStay", "Ground"), 50);
    const auto& hit = log->Last("CollisionEnter")->collision;
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.otherRigidbody, box);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts()[0].normal.y, 1, 1e-4);  // from the ground towards the box
    EXPECT_NEAR(hit.contacts()[0].point.y, 0, 0.05);
    EXPECT_GT(hit.relativeVelocity.y, 4);  // the ground rushing up at about 5.3 units/s
    EXPECT_NEAR(groundLog->Last("CollisionEnter")->collision.contacts()[0].normal.y, -1, 1e-4);
    box->SetVelocity({0, 20});
    Steps(5);
    EXPECT_EQ(log->Count("CollisionExit", "Ground"), 1);
    EXPECT_EQ(log->Last("CollisionExit")->collision.contactCount, 0);
}

TEST_F(PhysicsTest, ChildCollidersRideTheParentsBodyAndReportToTheParentToo) {
    auto* zombie = BoxBody("Zombie", {0, 0});
    zombie->gravityScale = 0;
    auto* zombieLog = Log(zombie->gameObject());
    auto* point = Engine::Get().CreateObject("zombiePoint", zombie->gameObject());
    point->localPosition = {1.5f, 0};
    auto* hitArea = point->AddComponent<CircleCollider2D>();
    hitArea->radius = 0.3f;
    hitArea->isTrigger = true;
    auto* pointLog = Log(point);
    EXPECT_EQ(hitArea->attachedRigidbody(), zombie);
    auto* player = Ball("Player", {1.5f, 0}, 0.2f);
    player->bodyType = RigidbodyType2D::Kinematic;
    Steps(2);
    EXPECT_EQ(pointLog->Count("TriggerEnter", "Player"), 1);
    EXPECT_EQ(zombieLog->Count("TriggerEnter", "Player"), 1);

    zombie->SetVelocity({0, 1});
    Steps(10);
    EXPECT_NEAR(point->position().y, 0.2f, 1e-4);
    EXPECT_NEAR(hitArea->bounds().center().y, 0.2f, 1e-3);
    // Hiding the hit area (a zombie between strikes) ends the contact for both.
    point->SetActive(false);
    EXPECT_EQ(zombieLog->Count("TriggerExit", "Player"), 1);
}

TEST_F(PhysicsTest, TurningRoundMirrorsTheShapeWithoutNewEnterOrExit) {
    auto* zone = StaticBox("Zone", {0, 0}, {10, 4}, true);
    auto* log = Log(zone->gameObject());
    auto* rb = Ball("Zombie", {0, 0}, 0.2f);
    auto* box = rb->gameObject()->AddComponent<BoxCollider2D>();
    box->offset = {1, 0};
    box->size = {0.5f, 0.5f};
    Steps(2);
    EXPECT_NEAR(box->bounds().center().x, 1, 1e-3);
    rb->gameObject()->localScale = {-1, 1};
    Steps(2);
    EXPECT_NEAR(box->bounds().center().x, -1, 1e-3);
    rb->gameObject()->localScale = {-2, 2};
    Steps(2);
    EXPECT_NEAR(box->bounds().center().x, -2, 1e-3);
    EXPECT_NEAR(box->bounds().size().x, 1, 0.05);
    EXPECT_EQ(log->Count("TriggerEnter", "Zombie"), 2);  // one per collider, once
    EXPECT_EQ(log->Count("TriggerExit"), 0);
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhatCollides) {
    const int kPlayer = 8, kGhost = 9, kGround = 10;
    Physics2D::IgnoreLayerCollision(kGhost, kGround);
    StaticBox("Ground", {0, -0.5f}, {20, 1}, false, kGround);
    auto* player = BoxBody("Player", {-3, 1}, {1, 1}, kPlayer);
    auto* ghost = BoxBody("Ghost", {3, 1}, {1, 1}, kGhost);
    Steps(60);
    EXPECT_NEAR(player->gameObject()->position().y, 0.5f, 0.02f);
    EXPECT_LT(ghost->gameObject()->position().y, -3);
    // Changed at run time: the contact ends and the player drops through.
    Physics2D::IgnoreLayerCollision(kPlayer, kGround);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGround, kPlayer));
    Steps(60);
    EXPECT_LT(player->gameObject()->position().y, -3);
    Physics2D::IgnoreLayerCollision(kGhost, kGround, false);
    Physics2D::IgnoreLayerCollision(kPlayer, kGround, false);
    // An object moved to another layer by game code is filtered again at the next step.
    auto* late = BoxBody("Late", {8, 1}, {1, 1}, kGhost);
    StaticBox("Floor2", {8, -0.5f}, {4, 1}, false, kGround);
    Physics2D::IgnoreLayerCollision(kGhost, kGround);
    late->gameObject()->layer = kPlayer;
    Steps(60);
    EXPECT_NEAR(late->gameObject()->position().y, 0.5f, 0.02f);
    Physics2D::IgnoreLayerCollision(kGhost, kGround, false);
}

TEST_F(PhysicsTest, ALayerChangedByACallbackAsTheStepBeginsCountsInThatStep) {
    const int kPlayer = 8, kGhost = 9, kGround = 10;
    Physics2D::IgnoreLayerCollision(kGhost, kGround);
    auto* gate = StaticBox("Gate", {0, 0}, {2, 2}, true);
    auto* probe = Ball("Probe", {0, 0});
    auto* probeLog = Log(probe->gameObject());
    StaticBox("Zone", {6, 0}, {2, 2}, true, kGround);
    Steps(3);
    ASSERT_EQ(probeLog->Count("TriggerEnter", "Gate"), 1);
    // The gate turned solid ends the probe's overlap as the next step syncs, before the world
    // steps; the probe's Exit moves a new ball, made after the last step, to a layer that meets
    // the zone. The ball's first pairs are searched in this step, and must see that layer.
    auto* ball = Ball("Ball", {6, 0}, 0.25f, kGhost);
    auto* ballLog = Log(ball->gameObject());
    probeLog->then = [&](const std::string& what, Collider2D*) {
        if (what == "TriggerExit") ball->gameObject()->layer = kPlayer;
    };
    gate->isTrigger = false;
    Steps(1);
    ASSERT_EQ(probeLog->Count("TriggerExit", "Gate"), 1);
    ASSERT_EQ(ballLog->Count("TriggerEnter", "Zone"), 1);
    EXPECT_EQ(ballLog->Last("TriggerEnter")->step, probeLog->Last("TriggerExit")->step);
    Physics2D::IgnoreLayerCollision(kGhost, kGround, false);
}

TEST_F(PhysicsTest, TwoStaticCollidersNeverReportAndStaticTriggersNeedABody) {
    auto* a = StaticBox("A", {0, 0}, {2, 2}, true);
    auto* logA = Log(a->gameObject());
    StaticBox("B", {0.5f, 0}, {2, 2});
    Steps(5);
    EXPECT_TRUE(logA->entries.empty());
}

TEST_F(PhysicsTest, CollidersFollowTheNearestRigidbodyAsBodiesComeGoAndObjectsAreReparented) {
    StaticBox("Ground", {0, -0.5f}, {40, 1});
    // A crate that is static until it gets a body.
    auto* crate = Object("Crate", {0, 3});
    auto* box = crate->AddComponent<BoxCollider2D>();
    Steps(10);
    EXPECT_EQ(crate->position().y, 3);
    auto* rb = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Steps(100);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
    // Its body removed: the collider stays, static, where the crate came to rest.
    Engine::Get().Destroy(rb);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), box);

    // An item picked up: re-parented under the player, it rides the player's body.
    auto* player = BoxBody("Player", {10, 0.5f});
    player->constraints = RigidbodyConstraints2D::FreezeRotation;
    auto* item = Object("Item", {20, 0.2f});
    auto* itemBox = item->AddComponent<BoxCollider2D>();
    itemBox->size = {0.3f, 0.3f};
    itemBox->isTrigger = true;
    item->SetParent(player->gameObject());
    item->localPosition = {0.6f, 0};
    Steps(1);
    EXPECT_EQ(itemBox->attachedRigidbody(), player);
    player->SetVelocity({2, 0});
    Steps(25);
    EXPECT_NEAR(itemBox->bounds().center().x, player->gameObject()->position().x + 0.6f, 1e-3);
}

TEST_F(PhysicsTest, DisabledComponentsStillHearContacts) {
    // As in mainstream engines, so a disabled component can switch itself on when touched.
    auto* zone = StaticBox("Zone", {0, 0}, {4, 4}, true);
    auto* log = Log(zone->gameObject());
    log->SetEnabled(false);
    Ball("Ball", {0, 0});
    Steps(2);
    EXPECT_EQ(log->Count("TriggerEnter", "Ball"), 1);
    EXPECT_EQ(log->Count("TriggerStay", "Ball"), 1);
}

namespace {
// Hears Stays only while open.
struct GatedLog : ContactLog {
    bool open = false;
    bool HearsTriggerStay(const ls::Collider2D*) const override { return open; }
};
}  // namespace

TEST_F(PhysicsTest, StaysComeInTheOrderTheCollidersWereMadeAndOnlyToThoseThatHear) {
    // Made A, B, C; they come into the area C first, then A, then B, and A leaves and comes back.
    GameObject* balls[3];
    for (int i = 0; i < 3; ++i) balls[i] = Ball(std::string(1, char('A' + i)), {-20, 5.0f * i})->gameObject();
    auto* zone = StaticBox("Zone", {0, 0}, {6, 6}, true);
    auto* log = Log(zone->gameObject());
    auto* gated = Log<GatedLog>(zone->gameObject());
    for (int i : {2, 0, 1}) {
        balls[i]->SetPosition({float(i) - 1, 0});
        Steps(2);
    }
    balls[0]->SetPosition({-20, 0});
    Steps(2);
    balls[0]->SetPosition({-1, 0});
    Steps(2);
    log->entries.clear();
    Steps(1);
    std::vector<std::string> order;
    for (auto& e : log->entries) order.push_back(e.what + " " + e.other);
    EXPECT_EQ(order, (std::vector<std::string>{"TriggerStay A", "TriggerStay B", "TriggerStay C"}));
    // The closed one heard every Enter and Exit but no Stay; open, it hears them as the other does.
    EXPECT_EQ(gated->Count("TriggerEnter"), 4);
    EXPECT_EQ(gated->Count("TriggerExit"), 1);
    EXPECT_EQ(gated->Count("TriggerStay"), 0);
    gated->open = true;
    Steps(1);
    EXPECT_EQ(gated->Count("TriggerStay"), 3);
}

TEST_F(PhysicsTest, AComponentAddedByAStayCallbackHearsTheSameStayOnTheOtherSide) {
    auto* ball = Ball("Ball", {0, 0});
    auto* zone = StaticBox("Quiet", {0, 0}, {2, 2}, true);  // made after: the ball hears first
    auto* log = Log(ball->gameObject());
    ContactLog* added = nullptr;
    log->then = [&](const std::string& what, Collider2D*) {
        if (what == "TriggerStay" && !added) added = Log(zone->gameObject());
    };
    Steps(3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(StepsOf(added, "TriggerStay"), (std::vector<unsigned long long>{StepsOf(log, "TriggerStay")}));
}
