// The headless runner: scripted input reaches the game, reports repeat for the same arguments,
// and bad arguments or input end the run with one line.
#include "app/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/report.h"
#include "platform/core/ui_control.h"
#include "platform/input/input.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

// Walks randomly, counts key presses and taps; its state goes into the report.
struct RunnerProbe : Component {
    // Static members let the report functions below read the totals without finding the component.
    static inline double walked = 0;
    static inline int escapes = 0, taps = 0;
    // The totals outlive a run, so they are cleared here; otherwise a second RunGame in the same
    // process would add to the first one's counts.
    void Awake() override { walked = 0, escapes = 0, taps = 0; }
    void Update() override {
        // Depends on both the random numbers and the frame times, so the sum shows whether a run
        // repeats and whether the seed matters.
        walked += Random::Range(0.0f, 1.0f) * Time::deltaTime();
        if (Input::Get().GetKeyDown("Escape")) ++escapes;
    }
    void Hit() { ++taps; }
};
LS_COMPONENT(RunnerProbe) {
    t.Op("Hit", &RunnerProbe::Hit);
}

struct ProbeButton : UiControl {
    Handle<RunnerProbe> target;
    void Tap() override {
        if (target) target->Hit();
    }
    // Lets a script reach this button by what it does: `tap Hit` finds it although the object is
    // called HitButton.
    bool CallsOperation(const std::string& op) const override { return op == "Hit"; }
};
LS_COMPONENT(ProbeButton) {
    t.Field("target", &ProbeButton::target);
}

LS_REPORT("walked", [] { return nlohmann::json(RunnerProbe::walked); });
LS_REPORT("escapes", [] { return nlohmann::json(RunnerProbe::escapes); });
LS_REPORT("taps", [] { return nlohmann::json(RunnerProbe::taps); });

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ls_runner_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        Write("scenes/build.json", R"({"version":1,"scenes":[{"index":0,"name":"Menu","file":"menu.json"},
            {"index":1,"name":"Day_1","file":"one.json"}]})");
        Write("scenes/menu.json", R"({"version":1,"objects":[]})");
        // The type names must match the components registered above, and "@GameManager" ties the
        // button's target to the probe object.
        Write("scenes/one.json", R"({"version":1,"objects":[
            {"name":"GameManager","components":[{"type":"RunnerProbe"}]},
            {"name":"HitButton","components":[{"type":"ProbeButton","target":"@GameManager"}]}]})");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
    // Seed and input file stay at their defaults; a test sets them where it needs them.
    Options Base() {
        Options o;
        o.headless = true;
        o.scene = "Day_1";
        o.seconds = 3;
        o.assetDir = dir_.string();
        o.saveDir = (dir_ / "save").string();
        o.reportFile = (dir_ / "report.json").string();
        return o;
    }
    nlohmann::json Run(const Options& o) {
        // The report is read only after RunGame has returned, when the file is complete.
        EXPECT_EQ(RunGame(o), 0);
        std::ifstream in(o.reportFile);
        return nlohmann::json::parse(in);
    }
    fs::path dir_;
};

}  // namespace

TEST_F(RunnerTest, ScriptedInputReachesTheGameAndReportsRepeat) {
    Write("input.txt",
          "# two escapes, a tap by name and one by operation\n"
          "0.5 key Escape down\n0.6 key Escape up\n1.0 key Escape down  # again\n1.1 key Escape up\n"
          "1.5 tap HitButton\n2.0 tap Hit\n");
    Options o = Base();
    o.inputFile = (dir_ / "input.txt").string();
    o.seed = 42;
    auto a = Run(o);
    EXPECT_EQ(a["scene"], "Day_1");
    EXPECT_EQ(a["level"], 1);
    EXPECT_EQ(a["escapes"], 2);
    EXPECT_EQ(a["taps"], 2);
    // Three seconds give 180 frames at 60 a second and 150 fixed steps at 50 a second.
    EXPECT_EQ(a["frames"], 180);
    EXPECT_EQ(a["fixedSteps"], 150);
    EXPECT_EQ(a["outcome"], "running");
    // The key itself must be in the report. On a non-const json, reading a missing key adds it as
    // null, and a would then differ from b in the comparison below.
    EXPECT_TRUE(a["kills"].is_null());
    auto b = Run(o);
    EXPECT_TRUE(a["frameMsP50"].is_number() && a["frameMsP99"].is_number());
    EXPECT_LE(a["frameMsP50"].get<double>(), a["frameMsP99"].get<double>());
    // These values measure real time and differ between any two runs, so they are taken out of
    // both reports before comparing.
    for (const char* timing : {"wallSeconds", "frameMsP50", "frameMsP99"}) {
        a.erase(timing);
        b.erase(timing);
    }
    EXPECT_EQ(a, b);
    // Nothing but the seed changes, so a different walked total can come only from the random
    // numbers.
    o.seed = 43;
    auto c = Run(o);
    EXPECT_NE(a["walked"], c["walked"]);
}

TEST_F(RunnerTest, BadInputAndArgumentsGiveOneLineErrors) {
    struct Case {
        std::string script, expect;
    } cases[] = {
        {"1 tapp X\n", "input.txt:1:"},
        {"0.5 key Escape down\n0.7 stick 3 0\n", "input.txt:2:"},
        {"1 tap NoSuchControl\n", "input.txt:1: no visible control named or bound to 'NoSuchControl'"},
    };
    for (auto& c : cases) {
        Write("input.txt", c.script);
        Options o = Base();
        o.inputFile = (dir_ / "input.txt").string();
        // RunGame lets the ContentError through to its caller, so the message is checked on the
        // exception and not on stderr.
        try {
            RunGame(o);
            // Unlike FAIL, this does not leave the test, so the remaining scripts are still tried.
            ADD_FAILURE() << "ran: " << c.script;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
        // The engine is one shared object, and the exception cut the run short; the reset keeps
        // its state out of the next case.
        Engine::Get().Reset();
    }
    Options o = Base();
    o.scene = "Nowhere";
    EXPECT_THROW(RunGame(o), ContentError);
    // Overwrites the Day_1 scene with an unregistered component type. Any run after this in the
    // same test would fail too, so it has to stay behind the cases that need a working scene.
    Write("scenes/one.json", R"({"version":1,"objects":[{"name":"X","components":[{"type":"Nope"}]}]})");
    EXPECT_THROW(RunGame(Base()), ContentError);

    const char* bad[][3] = {{"laststorey", "--seconds", "-1"},
                            {"laststorey", "--seed", "x"},
                            {"laststorey", "--whatever", ""},
                            {"laststorey", "--scene", nullptr}};
    for (auto& argvIn : bad) {
        std::vector<char*> argv;
        // Empty and null entries are dropped, so the third row is a lone unknown option and the
        // fourth is `--scene` without its value.
        for (const char* a : argvIn)
            if (a && *a) argv.push_back(const_cast<char*>(a));
        std::string error;
        EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), error));
        EXPECT_FALSE(error.empty());
        // The caller prints the error as a single line, so the text must hold no line break.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
