// The campaign's command line: every bad day range, count or combination ends with one line naming
// it, before anything is played; the good ones set what the campaign reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

// Puts the program name in front of `args` itself, then collects pointers into its strings. The
// insert has to come first because it moves the strings, and `args` must outlive the result and
// stay unchanged while the pointers are used. Calling it twice on the same vector would add the
// name twice.
std::vector<char*> Argv(std::vector<std::string>& args) {
    args.insert(args.begin(), "laststorey");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return argv;
}

TEST(CampaignArgs, BadRangesCountsAndCombinationsGiveOneLine) {
    // `message` is a part of the expected error, not all of it, so a row can check just the quoted
    // value.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The rows sit on the edges of what is accepted: day 0 and day 51 around 1 to 50, 0 and 1001
    // around 1 to 1000 seeds. The twenty-digit day is too large for a 64-bit integer, so it must
    // be refused as a bad range and not wrap round to a valid day. Later rows hold values that are
    // good by themselves and fail only through the options they are combined with.
    const Case cases[] = {
        {{"--campaign", "5-3", "--autoplay"},
         "--campaign needs days A-B from 1 to 50 with A not after B, got '5-3'"},
        {{"--campaign", "0-2", "--autoplay"}, "got '0-2'"},
        {{"--campaign", "1-51", "--autoplay"}, "got '1-51'"},
        {{"--campaign", "7", "--autoplay"}, "got '7'"},
        {{"--campaign", "1-", "--autoplay"}, "got '1-'"},
        {{"--campaign", "-3", "--autoplay"}, "got '-3'"},
        {{"--campaign", "1--2", "--autoplay"}, "got '1--2'"},
        {{"--campaign", "99999999999999999999-1", "--autoplay"}, "--campaign needs days A-B"},
        {{"--balance", "2-1"}, "--balance needs days A-B from 1 to 50 with A not after B, got '2-1'"},
        {{"--campaign"}, "option --campaign needs a value"},
        {{"--campaign", "1-2"}, "--campaign needs --autoplay (the bot plays the days)"},
        {{"--balance", "1-2", "--seeds", "0"}, "--seeds needs a number of seeds from 1 to 1000, got '0'"},
        {{"--balance", "1-2", "--seeds", "1001"}, "--seeds needs a number of seeds from 1 to 1000"},
        {{"--balance", "1-2", "--seeds", "x"}, "got 'x'"},
        {{"--balance", "1-2", "--jobs", "0"}, "--jobs needs a number of processes from 1 to 256, got '0'"},
        {{"--balance", "1-2", "--jobs", "-2"}, "got '-2'"},
        {{"--seeds", "3"}, "--seeds needs --balance"},
        {{"--jobs", "3"}, "--jobs needs --balance"},
        {{"--chart", "a.png"}, "--chart needs --campaign or --balance"},
        {{"--campaign", "1-2", "--autoplay", "--seeds", "2"},
         "--seeds needs --balance (--campaign plays one seed)"},
        {{"--campaign", "1-2", "--autoplay", "--jobs", "2"}, "--jobs needs --balance"},
        {{"--campaign", "1-2", "--balance", "1-2"}, "--balance cannot be combined with --campaign"},
        {{"--balance", "1-2", "--balance", "1-2"}, "--balance is given twice"},
        {{"--campaign", "1-2", "--autoplay", "--scene", "Day_1"},
         "--scene cannot be combined with --campaign (the campaign chooses and plays the days itself)"},
        {{"--balance", "1-2", "--input", "x.txt"}, "--input cannot be combined with --balance"},
        {{"--balance", "1-2", "--screenshot", "x.png"}, "--screenshot cannot be combined with --balance"},
        {{"--balance", "1-2", "--save-dir", "x"},
         "--save-dir cannot be combined with --balance (every seed plays on a fresh save folder of its own)"},
        {{"--balance", "1-2", "--chart", ""}, "--chart needs a file, got an empty name"},
    };
    for (const Case& c : cases) {
        // The table is const and Argv changes its argument, so each case works on a copy.
        std::vector<std::string> args = c.args;
        std::vector<char*> argv = Argv(args);
        std::string error;
        EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        // The parser's error carries no line break, not even at its end.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CampaignArgs, GoodOptionsSetTheCampaign) {
    std::vector<std::string> args = {"--balance", "3-40", "--seeds", "5", "--jobs", "4", "--chart", "c.png"};
    std::vector<char*> argv = Argv(args);
    std::string error;
    auto o = ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(o) << error;
    // "3-40" is split into its first and last day, both included.
    EXPECT_EQ(o->campaignFirst, 3);
    EXPECT_EQ(o->campaignLast, 40);
    EXPECT_TRUE(o->balance);
    EXPECT_EQ(o->seeds, 5);
    EXPECT_EQ(o->jobs, 4);
    EXPECT_EQ(o->chartFile, "c.png");
    // Neither --autoplay nor --headless was given here: --balance turns both on, while --campaign
    // is refused without --autoplay.
    EXPECT_TRUE(o->autoplay && o->headless) << "the balance run is the bot's, headless";

    // A range of one day is valid, here at the upper limit: A may equal B.
    args = {"--campaign", "50-50", "--autoplay"};
    // Assigning to `args` replaced the strings the old pointers led to, so argv has to be built
    // again before parsing.
    argv = Argv(args);
    o = ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->campaignFirst, 50);
    EXPECT_FALSE(o->balance);
    // 0 stands for "not given", which is why an explicit --jobs 0 is refused in the table above.
    EXPECT_EQ(o->jobs, 0) << "default: one process per core";
}

// Goes through RunCommandLine instead of ParseOptions, because these options parse well and fail
// only when the output paths are tried.
TEST(CampaignArgs, OutputsThatCannotBeWrittenAreRefusedBeforeThePlay) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("ls_campaign_args_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Two ways a path can be unwritable: the chart's parent folder "none" is never created, and
    // the report's path is itself an existing folder. Each loop turn gets its own copy of the
    // arguments, which Argv may change.
    for (std::vector<std::string> args : {
             std::vector<std::string>{"--balance", "1-50", "--chart", (dir / "none" / "c.png").string()},
             std::vector<std::string>{"--balance", "1-50", "--report", dir.string()},
         }) {
        std::vector<char*> argv = Argv(args);
        ::testing::internal::CaptureStderr();
        // The exit code is 2 for both outputs.
        EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data()), 2);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
        // Exactly one line break means one printed line; unlike the parser's error string, the
        // text on stderr includes its closing line break.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    fs::remove_all(dir);
}

}  // namespace
