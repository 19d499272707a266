// Ladder zones: climbing, sinking and holding by the stick's vertical axis; and the whole house
// climbed from the ground to the roof on the left ladders and back down on the right ones, with
// the floor table followed on every floor.
#include "player/ladder.h"

#include <functional>
#include <set>

#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/player_fixture.h"
#include "zombies/trigger_stock.h"

using namespace ls;

using LadderTest = lstest::PlayerTest;

TEST_F(LadderTest, TheStickClimbsSinksOrHolds) {
    EXPECT_EQ(Ladder().speed, 0.1f);
    EXPECT_EQ(Ladder1().speed, 0.5f);
    Load(FlatScene(-10, "Stock1", R"(,
      {"name":"Rungs","layer":"Ladder","position":[-10,0],"components":[
        {"type":"BoxCollider2D","isTrigger":true,"size":[1.2,20],"offset":[0,10]},{"type":"Ladder","speed":2}]},
      {"name":"Rope","layer":"Ladder","position":[10,0],"components":[
        {"type":"BoxCollider2D","isTrigger":true,"size":[1.2,20],"offset":[0,10]},{"type":"Ladder1","speed":2}]})"));
    Run(0.3);
    EXPECT_FALSE(Controller()->m_Grounded);  // standing at the foot of a Ladder: no jumping off it
    EXPECT_EQ(Body()->velocity(), Vec2(0, -2));

    Stick(0, 1);
    Run(1);
    EXPECT_NEAR(Player()->position().y, 1.8, 0.25);  // 2 units/s less one step of gravity
    EXPECT_EQ(Body()->velocity(), Vec2(0, 2));
    EXPECT_TRUE(Player()->GetComponent<Animator>()->GetBool("Climb"));

    Stick(0, -1);  // pulled down: holds (only gravity's one step creeps in)
    float y = Player()->position().y;
    Run(1);
    EXPECT_NEAR(Player()->position().y, y, 0.25);
    EXPECT_EQ(Body()->velocity(), Vec2(0, 0));

    Stick(0, 0.19f);  // released: sinks at the ladder's speed
    y = Player()->position().y;
    Run(0.5);
    EXPECT_NEAR(Player()->position().y, y - 1.1, 0.15);
    EXPECT_EQ(Body()->velocity(), Vec2(0, -2));

    // On the lighter kind a pulled-down stick leaves the body to gravity, and jumps stay allowed.
    Player()->SetPosition({10, 3});
    Stick(0, -1);
    Run(0.5);
    EXPECT_LT(Body()->velocity().y, -3);
    Run(1.5);
    EXPECT_TRUE(Controller()->m_Grounded);
    EXPECT_FALSE(Player()->GetComponent<Animator>()->GetBool("Climb"));  // standing at its foot
}

namespace {

// The house of the days, as the game ships it.
// Shafts are 2.5 wide with the climbing zone in their middle; 1.7 from the middle stands on the floor.
constexpr float kLeftShaft = -10.25f, kRightShaft = 10.25f, kLeftRoofLadder = -4.5f, kRightRoofLadder = 4.5f;
constexpr float kStepOut = 1.7f;

struct Floor {
    const char* tag;
    float y;
};
const Floor kLeftFloors[] = {{"MeshEtash1", -3.9f}, {"LStock2", -1.35f},  {"MeshEtash2", 1.25f},
                             {"LStock3", 4.2f},     {"MeshEtash3", 7.7f}, {"LStock4", 11.2f},
                             {"MeshEtash4", 14.7f}, {"LStock5", 18.2f}};
const Floor kRightFloors[] = {{"MeshEtash4", 14.7f}, {"RStock4", 11.2f},    {"MeshEtash3", 7.7f},
                              {"RStock3", 4.2f},     {"MeshEtash2", 1.25f}, {"RStock2", -1.35f},
                              {"MeshEtash1", -3.9f}};

// The flags a floor closes (the rest of the own and between-storey flags are open).
std::set<std::pair<std::string, std::string>> Closed(const std::string& tag) {
    if (tag == "Dach") return {{"LPoint11", "canSendDach"}, {"RPoint11", "canSendDach"}};
    if (tag.rfind("MeshEtash", 0) == 0) {
        int k = tag.back() - '0';
        std::string flag = "meshetash" + std::to_string(k) + "Otkluchaem" + std::to_string(2 * k);
        return {{"LPoint" + std::to_string(2 * k), flag}, {"RPoint" + std::to_string(2 * k), flag}};
    }
    if (tag.size() == 7 && tag.find("Stock") == 1) {  // LStockN / RStockN
        std::string side = tag.substr(0, 1);
        int n = tag.back() - '0';
        return {{side + "Point" + std::to_string(2 * n - 1), "canSendStock" + std::to_string(n) + side}};
    }
    return {};
}

class HouseClimbTest : public lstest::PlayerTest {
  protected:
    void LoadDay1() {
        Engine::Get().LoadBuildList(GameAssets().string());
        Layers::Load((GameAssets() / "data/layers.json").string());
        Engine::Get().LoadSceneNow(*Engine::Get().FindScene("Day_1"));
        Step();
        // Skip the shop: show the player without starting the waves.
        Player()->SetActive(true);
        Run(0.5);
    }
    float X() const { return Player()->position().x; }
    float Y() const { return Player()->position().y; }
    bool Until(const std::function<bool()>& done, double seconds, float h, float v) {
        Stick(h, v);
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Settle() {
        Stick(0, 0);
        Run(0.6);
    }
    /// Walks along the floor into a shaft (holding the ladder once on it) and centres there.
    void IntoShaft(float shaftX) {
        const float dir = shaftX > X() ? 1.0f : -1.0f;
        ASSERT_TRUE(Until([&] { return dir * (X() - shaftX) >= -0.05f; }, 8, dir, -0.3f)) << "to " << shaftX;
    }
    /// In a shaft: climbs or sinks to floor y, steps off towards dir and settles on the floor.
    void StepOff(float floorY, float shaftX, float dir) {
        const float lo = floorY + 0.3f, hi = floorY + 0.6f;
        if (Y() < lo) {
            ASSERT_TRUE(Until([&] { return Y() >= lo; }, 15, 0, 1)) << "climbing to " << floorY;
        }
        if (Y() > hi) {
            ASSERT_TRUE(Until([&] { return Y() <= hi; }, 15, 0, 0)) << "sinking to " << floorY;
        }
        const float out = shaftX + dir * kStepOut;
        ASSERT_TRUE(Until([&] { return dir * (X() - out) >= 0; }, 4, dir, -0.3f))
            << "stepping off at " << floorY;
        Settle();
        EXPECT_NEAR(Y(), floorY, 0.05) << "on " << floorY;
    }
    void ExpectFloor(const std::string& tag) {
        EXPECT_EQ(Controller()->playerTag, tag);
        EXPECT_TRUE(Controller()->standing) << tag;  // (a ladder's foot clears m_Grounded)
        const auto closed = Closed(tag);
        auto check = [&](const std::string& point, const std::string& flag, bool TriggerStock::*member) {
            TriggerStock* t = Engine::Get().FindWithTag(point)->GetComponent<TriggerStock>();
            EXPECT_EQ(t->*member, !closed.count({point, flag}))
                << "on " << tag << ": " << point << "." << flag;
        };
        for (const char* side : {"L", "R"}) {
            for (int n = 2; n <= 5; ++n) {
                const std::string flag = "canSendStock" + std::to_string(n) + side;
                check(std::string(side) + "Point" + std::to_string(2 * n - 1), flag,
                      lstest::RouteFlags().at(flag));
            }
            check(std::string(side) + "Point11", "canSendDach", &TriggerStock::canSendDach);
            for (int k = 1; k <= 4; ++k) {
                const std::string flag =
                    "meshetash" + std::to_string(k) + "Otkluchaem" + std::to_string(2 * k);
                check(std::string(side) + "Point" + std::to_string(2 * k), flag,
                      lstest::RouteFlags().at(flag));
            }
        }
    }
};

}  // namespace

TEST_F(HouseClimbTest, UpTheLeftLaddersToTheRoofAndDownTheRightOnes) {
    LoadDay1();
    ASSERT_TRUE(Controller()->MissingFloorTriggers().empty());
    ExpectFloor("Stock1");

    // Up the left shaft, getting off on every floor on the way.
    IntoShaft(kLeftShaft);
    for (const Floor& f : kLeftFloors) {
        StepOff(f.y, kLeftShaft, +1);
        ExpectFloor(f.tag);
        if (std::string(f.tag) != "LStock5") IntoShaft(kLeftShaft);
    }
    // Along storey 5 to the roof ladder and up through the roof hatch.
    IntoShaft(kLeftRoofLadder);
    StepOff(23.4f, kLeftRoofLadder, +1);
    ExpectFloor("Dach");
    EXPECT_GT(Y(), 23.3f);

    // Across the roof and down the right roof ladder to storey 5.
    IntoShaft(kRightRoofLadder);
    ASSERT_TRUE(Until([&] { return Y() < 18.3f; }, 5, 0, 0));
    Settle();
    ExpectFloor("RStock5");
    EXPECT_NEAR(X(), kRightRoofLadder, 0.3);

    // Down the right shaft, getting off on every floor.
    for (const Floor& f : kRightFloors) {
        IntoShaft(kRightShaft);
        StepOff(f.y, kRightShaft, -1);
        ExpectFloor(f.tag);
    }
    IntoShaft(kRightShaft);
    ASSERT_TRUE(Until([&] { return Controller()->playerTag == "Stock1"; }, 5, 0, 0));
    Settle();
    ExpectFloor("Stock1");
    EXPECT_NEAR(Y(), -9.4, 0.05);
    EXPECT_EQ(Health()->currentHealth, 100);
}
