#include "app/runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "app/asset_folder.h"
#include "app/autoplay/autoplay.h"
#include "app/campaign/campaign.h"
#include "app/frontend.h"
#include "inventory/catalogue/catalogue.h"
#include "levels/pace_watch.h"
#include "platform/audio/audio.h"
#include "platform/core/data_table.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/report.h"
#include "platform/core/settings.h"
#include "platform/core/ui_control.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/physics_system.h"
#include "platform/services/application.h"
#include "platform/ui/widgets.h"
#include "shared/level_facts.h"
#include "zombies/schedule.h"

namespace ls {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The run's frame costs (the game's logic and its drawing, as the player's machine spends them), kept
// as a histogram so a run of any length holds the same memory: 10 µs steps up to 250 ms, and one
// bucket for the frames beyond.
class FrameTimes {
  public:
    void Add(double ms) {
        size_t i = ms <= 0 ? 0 : static_cast<size_t>(ms / kStepMs);
        ++counts_[std::min(i, counts_.size() - 1)];
        ++total_;
        if (ms > longest_) longest_ = ms;
    }
    /// The frame time at the share `p` (0..1) of the frames, in ms rounded to the bucket; null
    /// before the first frame.
    nlohmann::json Percentile(double p) const {
        if (total_ == 0) return nullptr;
        uint64_t rank = static_cast<uint64_t>(std::ceil(p * static_cast<double>(total_)));
        rank = std::max<uint64_t>(rank, 1);
        uint64_t seen = 0;
        for (size_t i = 0; i < counts_.size(); ++i) {
            seen += counts_[i];
            if (seen >= rank)
                return i + 1 == counts_.size() ? longest_ : std::round((i + 1) * kStepMs * 100) / 100;
        }
        return longest_;
    }

  private:
    static constexpr double kStepMs = 0.01;
    std::vector<uint64_t> counts_ = std::vector<uint64_t>(25001, 0);
    uint64_t total_ = 0;
    double longest_ = 0;
};

struct RunState {
    std::string startScene;
    int startLevel = -1;
    nlohmann::json nextScene = nullptr;
    nlohmann::json snapshot;  // report values taken when the level's scene went away
    bool switched = false;
    FrameTimes frameTimes;
};

nlohmann::json CollectGameValues() {
    static const char* keys[] = {"outcome", "outcomeAt",   "kills", "killTarget",
                                 "spawned", "coinsEarned", "stars", "playerHealth"};
    nlohmann::json j = nlohmann::json::object();
    for (const char* k : keys) j[k] = Report::Value(k);
    for (auto& [k, p] : Report::All())
        if (!j.contains(k)) j[k] = p();
    if (j["outcome"].is_null()) j["outcome"] = "running";
    return j;
}

void WriteReport(const Options& o, const RunState& st, double wallSeconds, const Autoplay* bot) {
    nlohmann::json r;
    r["scene"] = st.startScene;
    r["level"] = st.startLevel;
    nlohmann::json game = st.switched ? st.snapshot : CollectGameValues();
    for (auto& [k, v] : game.items()) r[k] = v;
    r["simSeconds"] = std::round(Time::unscaledTime() * 1e6) / 1e6;  // frame times are floats
    r["wallSeconds"] = wallSeconds;
    r["frameMsP50"] = st.frameTimes.Percentile(0.5);
    r["frameMsP99"] = st.frameTimes.Percentile(0.99);
    r["frames"] = Time::frameCount();
    r["fixedSteps"] = Time::fixedStepCount();
    r["nextScene"] = st.nextScene;
    if (bot) r["autoplay"] = bot->Status();
    std::string text = r.dump(2) + "\n";
    // Every step is checked: a full disk shows only when the buffered text is flushed.
    const bool toStdout = o.reportFile == "-";
    const std::string name = toStdout ? std::string("standard output") : "'" + o.reportFile + "'";
    std::FILE* f = toStdout ? stdout : std::fopen(o.reportFile.c_str(), "wb");
    if (!f) throw ContentError("--report: cannot write " + name + ": " + std::strerror(errno));
    errno = 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    int err = errno;
    if (!toStdout) {
        ok = std::fclose(f) == 0 && ok;
        if (!err) err = errno;
    }
    if (!ok) {
        throw ContentError("--report: cannot write " + name + ": " +
                           (err ? std::strerror(err) : "write failed"));
    }
}

// Refuses a report path that can never be written before the run starts: a folder, or a file in a
// folder that does not exist. Other failures show when the report is written.
void CheckReportPath(const std::string& file) {
    if (file.empty() || file == "-") return;
    std::error_code ec;
    if (fs::is_directory(file, ec))
        throw ContentError("--report: cannot write '" + file + "': it is a folder");
    fs::path parent = fs::path(file).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        throw ContentError("--report: cannot write '" + file + "': no folder '" + parent.string() + "'");
}

// Scripted lines still waiting when the run ends never reached the game; say which.
void WarnNeverRun(const std::string& file, const ScriptPlayer& player, double endedAt) {
    constexpr size_t kListed = 10;
    const auto& events = player.Events();
    size_t first = events.size() - player.Remaining();
    for (size_t i = first; i < events.size() && i < first + kListed; ++i) {
        std::ostringstream m;
        m << file << ":" << events[i].line << ": never run: timed at " << events[i].time
          << " s, the run ended at " << endedAt << " s";
        LogWarning("INPUT", m.str());
    }
    if (player.Remaining() > kListed) {
        LogWarning("INPUT",
                   file + ": " + std::to_string(player.Remaining() - kListed) + " more lines never run");
    }
}

// When the level's outcome first showed, for runs told to end a while after it.
struct OutcomeWatch {
    std::string outcome;
    double at = 0;
};

// True once the run has gone on long enough after a defeat (or a victory it did not leave) to end.
// The outcome is looked up every few frames only: it is a search of the scene.
bool LingeredAfterOutcome(const Options& o, OutcomeWatch& w, double now) {
    if (o.endAfterDefeat < 0 && o.endAfterVictory < 0) return false;
    if (w.outcome.empty() && Time::frameCount() % 10 == 0) {
        nlohmann::json v = Report::Value("outcome");
        if (v == "defeat" || v == "victory") {
            w.outcome = v.get<std::string>();
            w.at = now;
        }
    }
    const double after = w.outcome == "defeat"    ? o.endAfterDefeat
                         : w.outcome == "victory" ? o.endAfterVictory
                                                  : -1;
    return after >= 0 && now - w.at >= after - 1e-9;
}

}  // namespace

UiControl* FindTapTarget(const std::string& name) {
    if (GameObject* o = Engine::Get().Find(name))
        for (auto& c : o->components())
            if (auto* ctl = dynamic_cast<UiControl*>(c.get()); ctl && ctl->AcceptsTap()) return ctl;
    for (auto* ctl : Engine::Get().FindObjectsOfType<UiControl>())
        if (ctl->AcceptsTap() && ctl->CallsOperation(name)) return ctl;
    return nullptr;
}

int RunGame(const Options& o) {
    // Whatever ends the run (a bad data file included), the scene is torn down in order here,
    // not by static destructors at exit.
    struct Teardown {
        ~Teardown() {
            Engine::Get().onSceneSwitch = nullptr;
            Engine::Get().Reset();
            UiSystem::Get().Reset();
            Input::Get().Reset();  // a key held when the run ended is not held in the next one
            AudioSystem::Get().Shutdown();
            Settings::Get().Close();
        }
    } teardown;
    SetLogVerbose(o.verbose);
    std::string assetError;
    const std::optional<std::string> found =
        ResolveAssetFolder(o.assetDir, ExecutablePath(), LS_SOURCE_ASSET_DIR, assetError);
    if (!found) throw ContentError(assetError);
    const std::string& assets = *found;
    LogInfo("ASSETS", "assets from " + assets);
    std::error_code ec;

    if (o.schedule > 0) {
        SetScheduleAssetDir(assets);
        std::printf("%s\n", FormatSchedule(LoadSchedule(o.schedule)).c_str());
        if (std::fflush(stdout) != 0)
            throw ContentError(std::string("--schedule: cannot write the schedule: ") + std::strerror(errno));
        return 0;
    }
    if (o.items) {
        std::fputs(FormatCatalogue(ItemCatalogue::Load(assets + "/data/items.json")).c_str(), stdout);
        if (std::fflush(stdout) != 0)
            throw ContentError(std::string("--items: cannot write the catalogue: ") + std::strerror(errno));
        return 0;
    }

    // Input script first: a bad line fails the run before anything starts.
    std::vector<ScriptEvent> script;
    if (!o.inputFile.empty()) script = LoadInputScript(o.inputFile);
    ScriptPlayer player(std::move(script));
    CheckReportPath(o.reportFile);
    std::optional<Autoplay> bot;
    if (o.autoplay) bot.emplace(o.seed);

    // A problem with the saved settings is logged by the store (one line) and the game goes on.
    Settings::Get().Open(o.saveDir.empty() ? Settings::DefaultDir() : o.saveDir);
    Random::Seed(o.seed);

    Engine& engine = Engine::Get();
    engine.LoadBuildList(assets);
    Layers::Load(assets + "/data/layers.json");
    // An asset folder without tables (a test's scenes only) plays with the game's own tables.
    if (std::filesystem::is_directory(assets + "/data", ec)) SetDataDirectory(assets + "/data");
    if (std::filesystem::is_directory(assets + "/data/schedules", ec)) SetScheduleAssetDir(assets);
    levels::LoadLevelFacts(DataPath("levels.json"));

    const SceneInfo* start = o.scene.empty() ? engine.FindScene(0) : engine.FindScene(o.scene);
    if (!start)
        throw ContentError("--scene: no scene '" + (o.scene.empty() ? std::string("0") : o.scene) +
                           "' in the build list");

    auto frontend = Frontend::Create(o, assets);
    AudioSystem::Get().Init(o.headless);
    // A window keeps its music between starts; headless runs (tests, the bot) make it as before.
    if (const std::string cache = DiskCache::DefaultDir(); !o.headless && !cache.empty())
        AudioSystem::Get().UseClipCache(cache + "/sounds");
    AudioSystem::Get().LoadRecipes(assets + "/sounds");
    PhysicsSystem::Install();

    RunState st;
    st.startScene = start->name;
    st.startLevel = start->buildIndex;
    bool firstLoad = true;
    engine.onSceneSwitch = [&](const SceneInfo& next) {
        if (firstLoad) return;
        if (!st.switched) {
            st.snapshot = CollectGameValues();
            st.nextScene = next.name;
            st.switched = true;
        }
        PaceWatch::Reset();
    };
    PaceWatch::Reset();
    engine.LoadSceneNow(*start);
    firstLoad = false;

    auto wallStart = Clock::now();
    bool screenshotDone = o.screenshotFile.empty();
    std::vector<int> pointsToRelease;
    int nextPointId = 100;
    auto lastFrame = Clock::now();
    OutcomeWatch ended;
    for (;;) {
        double now = Time::unscaledTime();
        if (o.seconds >= 0 && now >= o.seconds - 1e-9) break;
        Input& input = Input::Get();
        input.BeginFrame();
        for (int id : pointsToRelease) {
            auto* t = input.FindTouch(id);
            input.InjectTouch(id, t ? t->position : Vec2{}, TouchPhase::Ended);
        }
        pointsToRelease.clear();
        if (!frontend->PumpEvents()) break;  // window closed
        for (const ScriptEvent& ev : player.Due(now + 1e-9)) {
            std::string where = o.inputFile + ":" + std::to_string(ev.line) + ": ";
            switch (ev.verb) {
                case ScriptVerb::Tap: {
                    UiControl* ctl = FindTapTarget(ev.name);
                    if (!ctl)
                        throw ContentError(where + "no visible control named or bound to '" + ev.name + "'");
                    ctl->Tap();
                    break;
                }
                case ScriptVerb::Point: {
                    int id = nextPointId++;
                    input.InjectTouch(id, {ev.x * 1920.0f, ev.y * 1080.0f}, TouchPhase::Began);
                    pointsToRelease.push_back(id);
                    break;
                }
                case ScriptVerb::Key:
                    input.InjectKey(ev.name, ev.down);
                    break;
                case ScriptVerb::Stick:
                    input.InjectStick(ev.x, ev.y);
                    break;
                case ScriptVerb::Fire:
                    input.InjectFire(ev.down);
                    break;
                case ScriptVerb::Wheel:
                    input.InjectWheel(ev.steps, {ev.x * 1920.0f, ev.y * 1080.0f});
                    break;
            }
        }
        if (bot) bot->Frame(now);
        UiSystem::Get().ProcessInput();
        float dt = static_cast<float>(o.frameTime);
        if (!o.headless) {
            auto t = Clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(t - lastFrame).count());
            lastFrame = t;
        }
        AudioSystem::Get().SetFrame(Time::frameCount());
        const auto frameStart = Clock::now();
        engine.Frame(dt);
        PaceWatch::Frame();
        frontend->AfterFrame();
        st.frameTimes.Add(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        if (!screenshotDone && Time::unscaledTime() >= o.screenshotAt - 1e-9) {
            frontend->SaveScreenshot(o.screenshotFile);
            screenshotDone = true;
        }
        if (frontend->QuitRequested() || Application::QuitRequested()) break;
        if (o.headless && st.switched) break;  // the level's run is over: report it
        if (o.headless && LingeredAfterOutcome(o, ended, Time::unscaledTime())) break;
    }
    if (!player.Finished()) WarnNeverRun(o.inputFile, player, Time::unscaledTime());
    if (!screenshotDone) frontend->SaveScreenshot(o.screenshotFile);
    double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    if (!o.reportFile.empty()) WriteReport(o, st, wall, bot ? &*bot : nullptr);
    return 0;
}

int RunCommandLine(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "laststorey: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        if (std::fflush(stdout) == 0) return 0;
        std::fprintf(stderr, "laststorey: cannot write the usage text: %s\n", std::strerror(errno));
        return 2;
    }
    try {
        if (options->campaignFirst > 0) return RunCampaignCommand(*options);
        return RunGame(*options);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "laststorey: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "laststorey: internal error: %s\n", e.what());
        return 3;
    }
}

}  // namespace ls
