// The floor table: which route flags of the house's ladder-end triggers the player's controller
// opens and closes for each floor it stands on, and a scene that lacks one of the triggers.
#include <map>
#include <set>

#include "player/player_fixture.h"
#include "zombies/trigger_stock.h"

using namespace ls;

namespace {

// The ten floor triggers with their own flag, and the opposite-side flag the ground floor opens.
struct FloorTrigger {
    const char* tag;
    const char* own;
    const char* opposite;
};
const FloorTrigger kFloorTriggers[] = {
    {"LPoint3", "canSendStock2L", "canSendStock2R"},
    {"LPoint5", "canSendStock3L", "canSendStock3R"},
    {"LPoint7", "canSendStock4L", "canSendStock4R"},
    {"LPoint9", "canSendStock5L", "canSendStock5R"},
    {"LPoint11", "canSendDach", nullptr},
    {"RPoint3", "canSendStock2R", "canSendStock2L"},
    {"RPoint5", "canSendStock3R", "canSendStock3L"},
    {"RPoint7", "canSendStock4R", "canSendStock4L"},
    {"RPoint9", "canSendStock5R", "canSendStock5L"},
    {"RPoint11", "canSendDach", nullptr},
};
const std::pair<const char*, const char*> kMeshTriggers[] = {
    {"LPoint2", "meshetash1Otkluchaem2"}, {"RPoint2", "meshetash1Otkluchaem2"},
    {"LPoint4", "meshetash2Otkluchaem4"}, {"RPoint4", "meshetash2Otkluchaem4"},
    {"LPoint6", "meshetash3Otkluchaem6"}, {"RPoint6", "meshetash3Otkluchaem6"},
    {"LPoint8", "meshetash4Otkluchaem8"}, {"RPoint8", "meshetash4Otkluchaem8"},
};

// One row of the table: the flags that standing on `tag` closes. Every other own flag of the ten
// floor triggers opens; the ground floor also opens the opposite-side flags; a between-storey
// space closes its pair and opens the other pairs; any other tag only opens the four pairs.
struct Row {
    const char* tag;
    std::set<std::pair<std::string, std::string>> closed;
};
const Row kTable[] = {
    {"Stock1", {}},
    {"LStock2", {{"LPoint3", "canSendStock2L"}}},
    {"RStock2", {{"RPoint3", "canSendStock2R"}}},
    {"LStock3", {{"LPoint5", "canSendStock3L"}}},
    {"RStock3", {{"RPoint5", "canSendStock3R"}}},
    {"LStock4", {{"LPoint7", "canSendStock4L"}}},
    {"RStock4", {{"RPoint7", "canSendStock4R"}}},
    {"LStock5", {{"LPoint9", "canSendStock5L"}}},
    {"RStock5", {{"RPoint9", "canSendStock5R"}}},
    {"Dach", {{"LPoint11", "canSendDach"}, {"RPoint11", "canSendDach"}}},
    {"MeshEtash1", {{"LPoint2", "meshetash1Otkluchaem2"}, {"RPoint2", "meshetash1Otkluchaem2"}}},
    {"MeshEtash2", {{"LPoint4", "meshetash2Otkluchaem4"}, {"RPoint4", "meshetash2Otkluchaem4"}}},
    {"MeshEtash3", {{"LPoint6", "meshetash3Otkluchaem6"}, {"RPoint6", "meshetash3Otkluchaem6"}}},
    {"MeshEtash4", {{"LPoint8", "meshetash4Otkluchaem8"}, {"RPoint8", "meshetash4Otkluchaem8"}}},
    {"Enemy", {}},
};

// What the row writes: (trigger, flag) -> value. Flags not in the map are left alone.
std::map<std::pair<std::string, std::string>, bool> Writes(const Row& row) {
    std::map<std::pair<std::string, std::string>, bool> w;
    const std::string tag = row.tag;
    const bool inTable = tag != "Enemy";
    for (const FloorTrigger& t : kFloorTriggers) {
        if (inTable) w[{t.tag, t.own}] = !row.closed.count({t.tag, t.own});
        if (tag == "Stock1" && t.opposite) w[{t.tag, t.opposite}] = true;
    }
    for (auto& [t, flag] : kMeshTriggers) w[{t, flag}] = !row.closed.count({t, flag});
    return w;
}

std::string HouseTriggers(const std::string& leaveOut = "") {
    std::string s;
    for (const char* side : {"L", "R"})
        for (int i = 1; i <= 11; ++i) {
            std::string name = std::string(side) + "Point" + std::to_string(i);
            if (name == leaveOut) continue;
            s += R"(,{"name":")" + name + R"(","tag":")" + name + R"(","layer":"Ladder","position":[)" +
                 std::to_string(i * 3 - 40) +
                 R"(,40],"components":[{"type":"BoxCollider2D","isTrigger":true},{"type":"TriggerStock"}]})";
        }
    return s;
}

TriggerStock* Trigger(const std::string& tag) {
    GameObject* o = Engine::Get().FindWithTag(tag);
    return o ? o->GetComponent<TriggerStock>() : nullptr;
}

void SetAll(bool v) {
    for (const char* side : {"L", "R"})
        for (int i = 1; i <= 11; ++i)
            if (TriggerStock* t = Trigger(std::string(side) + "Point" + std::to_string(i)))
                for (auto& [n, f] : lstest::RouteFlags()) t->*f = v;
}

}  // namespace

using FloorTableTest = lstest::PlayerTest;

TEST_F(FloorTableTest, EveryFloorWritesItsRowAndLeavesTheRestAlone) {
    Load(FlatScene(0, "Stock1", HouseTriggers()), 20);
    Step();
    ASSERT_TRUE(Controller()->MissingFloorTriggers().empty());
    for (const Row& row : kTable) {
        const auto writes = Writes(row);
        for (bool before : {false, true}) {  // a flag left alone keeps either value
            SetAll(before);
            Controller()->ApplyFloorTable(row.tag);
            for (const char* side : {"L", "R"})
                for (int i = 1; i <= 11; ++i) {
                    std::string t = std::string(side) + "Point" + std::to_string(i);
                    for (auto& [flag, member] : lstest::RouteFlags()) {
                        auto it = writes.find({t, flag});
                        bool expected = it == writes.end() ? before : it->second;
                        EXPECT_EQ(Trigger(t)->*member, expected) << row.tag << ": " << t << "." << flag;
                    }
                }
        }
    }
}

TEST_F(FloorTableTest, StandingOnAFloorRecordsItsTagAndClosesItsRoute) {
    // Two floors side by side: the left half of storey 3, then the roof.
    Load(FlatScene(-5, "LStock3",
                   HouseTriggers() + R"(,{"name":"Roof","tag":"Dach","layer":"Ground","position":[25,-0.5],
                     "components":[{"type":"BoxCollider2D","size":[10,1]}]})"),
         20);
    Run(0.3);
    EXPECT_EQ(Controller()->playerTag, "LStock3");
    EXPECT_FALSE(Trigger("LPoint5")->canSendStock3L);
    EXPECT_TRUE(Trigger("RPoint5")->canSendStock3R);
    EXPECT_TRUE(Trigger("LPoint11")->canSendDach);
    Player()->SetPosition({24, 0});
    Run(0.3);
    EXPECT_EQ(Controller()->playerTag, "Dach");
    EXPECT_TRUE(Trigger("LPoint5")->canSendStock3L);
    EXPECT_FALSE(Trigger("LPoint11")->canSendDach);
    EXPECT_FALSE(Trigger("RPoint11")->canSendDach);
}

TEST_F(FloorTableTest, AMissingTriggerIsNamedOnceAndItsWritesAreSkipped) {
    Load(FlatScene(0, "LStock4", HouseTriggers("LPoint7")), 20);
    EXPECT_EQ(Controller()->MissingFloorTriggers(), std::vector<std::string>{"LPoint7"});
    EXPECT_EQ(LogLinesWith("'LPoint7'"), 1);
    EXPECT_EQ(LogLinesWith("test.json"), 1);
    Step();
    SetAll(false);
    Run(1);  // many physics steps on the floor whose own trigger is missing
    EXPECT_EQ(Controller()->playerTag, "LStock4");
    EXPECT_TRUE(Controller()->m_Grounded);
    EXPECT_TRUE(Trigger("LPoint9")->canSendStock5L);  // the others are still written
    EXPECT_TRUE(Trigger("RPoint7")->canSendStock4R);
    EXPECT_EQ(LogLinesWith("'LPoint7'"), 1);
    // The player still plays there: runs and jumps.
    Stick(1, 1);
    Run(0.3);
    EXPECT_GT(Player()->position().x, 1);
    EXPECT_GT(Player()->position().y, 0.3f);
}

TEST_F(FloorTableTest, OtherLevelsLookNoTriggersUp) {
    Load(FlatScene(0, "Stock1", HouseTriggers()), 53);
    EXPECT_TRUE(Controller()->MissingFloorTriggers().empty());
    EXPECT_EQ(Controller()->LPoint3, nullptr);
    Step();
    SetAll(false);
    Run(0.3);
    EXPECT_EQ(Controller()->playerTag, "Stock1");
    EXPECT_FALSE(Trigger("LPoint3")->canSendStock2L);  // nothing written outside the house
    EXPECT_EQ(LogLinesWith("floor trigger"), 0);
}
