// Days 1 to 5 played one after the other on one save folder by scripted players: each buys in the
// shop, readies, fights through the real input, wins with stars, walks on to the next day, and the
// next day's shop opens with the items the previous day left.
#include <filesystem>
#include <string>

#include "campaign_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDays = 5;

using CampaignTest = lstest::CampaignRunTest;

TEST_F(CampaignTest, DaysWonOneAfterTheOtherOnOneSave) {
    const fs::path save = dir_ / "save";
    const std::string idle = Script("idle.txt", "# nothing tapped\n");
    nlohmann::json left;
    for (int day = 1; day <= kDays; ++day) {
        const std::string scene = "Day_" + std::to_string(day);
        if (day > 1) {
            // The shop as it opens, on a copy so the look leaves the save alone.
            const fs::path peek = dir_ / "peek";
            fs::remove_all(peek);
            fs::copy(save, peek, fs::copy_options::recursive);
            EXPECT_EQ(Run(scene, peek, idle, 1)["inventory"], left) << scene;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/day_%02d.txt", day);
        nlohmann::json r = Run(scene, save, lstest::CampaignScripts() + name, 120);
        EXPECT_EQ(r["outcome"], "victory") << scene;
        EXPECT_GE(r["stars"].get<int>(), 1) << scene;
        EXPECT_EQ(r["nextScene"], "Day_" + std::to_string(day + 1)) << scene;
        left = r["inventory"];
    }
}

}  // namespace
