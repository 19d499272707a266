// The scene's path-finder: a grid built from the level's colliders, seekers answered in the
// frame's path phase, ladders as the way between storeys.
#include "platform/nav/nav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/layers.h"

using namespace ls;
namespace fs = std::filesystem;

TEST(Nav, PathFromTheGroundToTheUpperFloorGoesUpTheLadderAndArrivesInAFrame) {
    fs::path dir = fs::temp_directory_path() / ("ls_nav_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "layers.json")
        << R"({"version":1,"layers":["Default","TransparentFX","Ignore Raycast","","Water","UI","","","Ground","Ladder"]})";
    Layers::Load((dir / "layers.json").string());
    // Ground at y=0, an upper floor at y=4 wall to wall with a ladder hole at x=6..7.
    std::ofstream(dir / "s.json") << R"({"version":1,"objects":[
      {"name":"A*","components":[{"type":"AstarPath","origin":[-12,-2],"size":[24,12],"solidLayers":["Ground"],"passageLayers":["Ladder"]}]},
      {"name":"Ground","layer":"Ground","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[24,1]}]},
      {"name":"FloorLeft","layer":"Ground","position":[-3,4],"components":[{"type":"BoxCollider2D","size":[18,0.4]}]},
      {"name":"FloorRight","layer":"Ground","position":[8.5,4],"components":[{"type":"BoxCollider2D","size":[3,0.4]}]},
      {"name":"Ladder","layer":"Ladder","position":[6.5,2.5],"components":[{"type":"BoxCollider2D","size":[1,5],"isTrigger":true}]},
      {"name":"Zombie","position":[-8,0.8],"components":[{"type":"Seeker"}]}]})";
    Engine::Get().Reset();
    Engine::Get().LoadSceneFile((dir / "s.json").string());
    Engine::Get().Frame(1.0f / 60);  // Start scans the grid
    auto* seeker = Engine::Get().Find("Zombie")->GetComponent<SeekerAgent>();
    Path got;
    bool called = false;
    seeker->StartPath({-8, 0.8f}, {-6, 4.8f}, [&](const Path& p) {
        got = p;
        called = true;
    });
    EXPECT_FALSE(seeker->IsDone());
    Engine::Get().Frame(1.0f / 60);
    ASSERT_TRUE(called);
    EXPECT_TRUE(seeker->IsDone());
    ASSERT_FALSE(got.error);
    ASSERT_GE(got.vectorPath.size(), 3u);
    // The path reaches the ladder column before it climbs above the floor.
    bool climbedAtLadder = false;
    for (size_t i = 1; i < got.vectorPath.size(); ++i) {
        Vec2 a = got.vectorPath[i - 1], b = got.vectorPath[i];
        if (a.y < 3.5f && b.y >= 3.5f) climbedAtLadder = b.x > 5.4f && b.x < 7.6f;
    }
    EXPECT_TRUE(climbedAtLadder);
    EXPECT_NEAR(got.vectorPath.back().x, -6, 1e-4);

    // A seeker destroyed with a request waiting never hears back.
    bool late = false;
    seeker->StartPath({-8, 0.8f}, {8, 4.8f}, [&](const Path&) { late = true; });
    Engine::Get().Destroy(seeker->gameObject());
    Engine::Get().Frame(1.0f / 60);
    EXPECT_FALSE(late);
    Engine::Get().Reset();
    fs::remove_all(dir);
}
