// The pace of a day as a new player feels it: a player who readies and stands where the fight
// starts sees each zombie within ten seconds of its spawn, from every spawn point the days use;
// day 1's opening wait stands, and nothing is in view before its first zombie comes.
#include <string>

#include "campaign_fixture.h"

namespace {

constexpr double kReadyAt = 1.0;
// From the ready control to the wave spawner: the short countdown and the fight countdown.
constexpr double kCountdowns = 0.1 + 2.1;
constexpr double kInViewWithin = 10;

struct PaceCase {
    const char* scene;
    double seconds;
    double firstSpawn;  ///< game seconds from the spawner's start to the first zombie
    int seenAtLeast;    ///< zombies that must have come into view in the run
};

class PaceTest : public lstest::CampaignRunTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, EachZombieComesIntoViewSoonAfterItsSpawn) {
    const PaceCase& c = GetParam();
    const std::string ready = Script("ready.txt", std::to_string(kReadyAt) + " tap ButtonReady\n");
    nlohmann::json r = Run(c.scene, dir_ / "save", ready, c.seconds);

    // The longest quiet stretch is the wait for the first zombie: never shorter than the
    // schedule's own delay, and the walk into view adds at most the bound.
    const double firstSpawnAt = kCountdowns + c.firstSpawn;
    ASSERT_TRUE(r["quietLongestS"].is_number()) << r.dump();
    EXPECT_GE(r["quietLongestS"].get<double>(), firstSpawnAt - 0.1);
    EXPECT_LE(r["quietLongestS"].get<double>(), firstSpawnAt + kInViewWithin);

    int seen = 0;
    for (const auto& d : r["viewDelaysS"]) {
        if (d.is_null()) continue;  // spawned just before the run ended
        ++seen;
        EXPECT_LE(d.get<double>(), kInViewWithin) << r["viewDelaysS"].dump();
    }
    EXPECT_GE(seen, c.seenAtLeast) << r["viewDelaysS"].dump();
}

// Day 1 waits 27 s for its two zombies. Days 41 and 48 open with zombies from nine of the ten
// spawn points (2, 10, 7, 3, 4, 6 and 1, 6, 5, 8) before the idle player falls.
INSTANTIATE_TEST_SUITE_P(Days, PaceTest,
                         ::testing::Values(PaceCase{"Day_1", 45, 27, 2}, PaceCase{"Day_41", 30, 2, 5},
                                           PaceCase{"Day_48", 30, 2, 4}),
                         [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
