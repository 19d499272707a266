// Physics components in scene files: names, fields, gravity from the scene settings, clear errors
// for bad values, and a world that is emptied when the scene goes.
#include "physics_fixture.h"
#include "platform/core/log.h"

using namespace ls;
using lstest::PhysicsTest;

namespace lstest {
// Writes small JSON scenes to disk, loads them through the engine and checks what reaches the
// physics world. One test steps a full scene and reads back fields, motion and body counts.
// Another feeds in bad values and reads the error text, and the last loads a second scene over the
// first to see the world emptied. Engine and PhysicsSystem are reached through global accessors,
// so each scene load acts on the same world the checks read.
LS_COMPONENT(ContactLog) {}
}  // namespace lstest

TEST_F(PhysicsTest, SceneFilesBuildBodiesCollidersAndGravity) {
    // Enum fields are given both ways here: bodyType as a name on Player and as a number on Lift.
    auto path = Write("house.json", R"({"version":1,"settings":{"gravity":[0,-20]},"objects":[
        {"name":"Ground","layer":0,"position":[0,-0.5],"components":[
            {"type":"BoxCollider2D","size":[20,1],"friction":0.8}]},
        {"name":"Stock1","tag":"Stock1","position":[0,2],"components":[
            {"type":"BoxCollider2D","size":[20,4],"isTrigger":true},{"type":"ContactLog"}]},
        {"name":"Player","position":[0,3],"components":[
            {"type":"Rigidbody2D","mass":2,"constraints":4,"bodyType":"Dynamic"},
            {"type":"CircleCollider2D","radius":0.5,"offset":[0,0.5],"material":{"bounciness":0}}]},
        {"name":"Ramp","position":[5,0],"components":[
            {"type":"PolygonCollider2D","points":[[0,0],[2,0],[0,1]]},
            {"type":"EdgeCollider2D","points":[[0,1],[2,0]],"edgeRadius":0.05}]},
        {"name":"Lift","position":[-5,0],"components":[
            {"type":"Rigidbody2D","bodyType":1,"velocity":[0,1]},{"type":"BoxCollider2D"}]}]})");
    Engine::Get().LoadSceneFile(path);
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -20));
    auto* player = Engine::Get().Find("Player")->GetComponent<Rigidbody2D>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mass, 2);
    EXPECT_EQ(player->constraints, RigidbodyConstraints2D::FreezeRotation);
    // Velocity is read after a single step, while Player is still falling freely: 20 * 0.02 = 0.4
    // downwards, whatever its mass.
    Steps(1);
    EXPECT_NEAR(player->velocity().y, -20 * 0.02f, 1e-5);
    Steps(100);
    // Ground's top is at -0.5 + 1/2 = 0, and the circle's lowest point is 0.5 - 0.5 = 0 above
    // Player's position, so Player rests at y = 0. The fall of 3 takes about 0.55 s, well inside
    // the 2 s stepped.
    EXPECT_NEAR(player->gameObject()->position().y, 0, 0.03);
    auto* zone = Engine::Get().Find("Stock1")->GetComponent<lstest::ContactLog>();
    // The zone spans y 0 to 4, so Player starts inside it and stays there; a lasting overlap must
    // report one enter, not one per step.
    EXPECT_EQ(zone->Count("TriggerEnter", "Player"), 1);
    EXPECT_NEAR(Engine::Get().Find("Lift")->position().y, 101 * 0.02f, 1e-4);
    // Ramp counts twice, once for its polygon and once for its edge.
    EXPECT_EQ(PhysicsSystem::Install().bodyCount(), 6);  // 2 bodies + 4 static colliders
}

TEST_F(PhysicsTest, BadPhysicsValuesInASceneNameTheFileAndTheEntry) {
    struct Case {
        const char* component;
        const char* mustMention;
    } cases[] = {
        {R"({"type":"Rigidbody2D","mass":0})", "mass"},
        {R"({"type":"Rigidbody2D","bodyType":"Flying"})", "bodyType"},
        {R"({"type":"Rigidbody2D","constraints":9})", "constraints"},
        {R"({"type":"BoxCollider2D","size":[-1,1]})", "size"},
        {R"({"type":"CircleCollider2D","radius":-0.5})", "radius"},
        {R"({"type":"PolygonCollider2D","points":[[0,0],[1,0]]})", "points"},
        {R"({"type":"EdgeCollider2D","points":[[0,0]]})", "points"},
        {R"({"type":"BoxCollider2D","material":{"grip":1}})", "grip"},
        {R"({"type":"CircleCollider2D","friction":"high"})", "friction"},
    };
    for (auto& c : cases) {
        auto path =
            Write("bad.json", std::string(R"({"version":1,"objects":[{"name":"Thing","components":[)") +
                                  c.component + "]}]}");
        try {
            Engine::Get().LoadSceneFile(path);
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find("Thing"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mustMention), std::string::npos) << what;
        }
    }
    auto path = Write("gravity.json", R"({"version":1,"settings":{"gravity":"down"},"objects":[]})");
    try {
        Engine::Get().LoadSceneFile(path);
        ADD_FAILURE() << "accepted a gravity of \"down\"";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("gravity"), std::string::npos) << e.what();
    }
}

TEST_F(PhysicsTest, UnloadingASceneEmptiesTheWorldAndResetsGravity) {
    auto first = Write("first.json", R"({"version":1,"settings":{"gravity":-3},"objects":[
        {"name":"Crate","components":[{"type":"Rigidbody2D"},{"type":"BoxCollider2D"}]},
        {"name":"Zone","components":[{"type":"BoxCollider2D","size":[5,5],"isTrigger":true}]}]})");
    auto second = Write("second.json", R"({"version":1,"objects":[{"name":"Empty"}]})");
    Engine::Get().LoadSceneFile(first);
    // The pair count is read after some steps; in 0.1 s at gravity -3 the crate drops only about
    // 0.02 and cannot leave the zone.
    Steps(5);
    // A single number for gravity sets y and leaves x at 0.
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -3));
    // A pair must exist here, or the zero after the second load would prove nothing.
    EXPECT_EQ(PhysicsSystem::Install().touchingPairCount(), 1);
    Engine::Get().LoadSceneFile(second);
    EXPECT_EQ(PhysicsSystem::Install().bodyCount(), 0);
    EXPECT_EQ(PhysicsSystem::Install().touchingPairCount(), 0);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 10).empty());
    // The second scene has no settings, so gravity must return to the default instead of keeping
    // -3.
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
    Steps(5);  // and the next steps run on the empty world
}
