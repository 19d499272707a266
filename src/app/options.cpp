#include "app/options.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <set>
#include <sstream>

namespace ls {

const char* UsageText() {
    return "usage: laststorey [options]\n"
           "  --scene N|NAME          start in a scene (build index or name)\n"
           "  --headless              no window, no audio device, virtual clock\n"
           "  --seconds S             stop after S seconds of game time (0 to 3600)\n"
           "  --seed N                seed of the random generator (0 to 2^64-1)\n"
           "  --save-dir DIR          folder of the saved settings\n"
           "  --input FILE            scripted input (taps, joystick, keys, by time)\n"
           "  --report FILE|-         JSON summary at exit\n"
           "  --screenshot FILE       write a PNG of the screen ...\n"
           "  --at S                  ... at game time S (0 to 3600, not after --seconds)\n"
           "  --schedule N            print level N's spawn schedule (1 to 60) and exit\n"
           "  --items                 print the item catalogue (one item a line, tab-separated) and exit\n"
           "  --autoplay              the bot plays (buys, fights, climbs) through a player's input\n"
           "  --fullscreen            start the window in fullscreen\n"
           "  --frame-time S          virtual frame length of headless runs (0.001 to 0.25, default 1/60)\n"
           "  --assets DIR            folder of the game's data files\n"
           "  --verbose               log info lines\n";
}

namespace {

// Whole-text decimal numbers only: no spaces, signs on unsigned values, hex or trailing text.
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseUInt(const std::string& s, unsigned long long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// A value as messages quote it: on one line, and cut short when long.
std::string Quote(const std::string& s) {
    constexpr size_t kMax = 40;
    std::string q = "'";
    for (size_t i = 0; i < s.size() && i < kMax; ++i)
        q += static_cast<unsigned char>(s[i]) < 0x20 || s[i] == 0x7f ? '?' : s[i];
    return q + (s.size() > kMax ? "...'" : "'");
}

std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Options of the design that later work adds; refused until they exist.
    static const std::set<std::string> notYet = {};
    bool secondsSet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A value that must not be empty: a file or folder name.
        auto name = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = a + " needs " + what + ", got an empty name";
                return false;
            }
            return true;
        };
        auto seconds = [&](double& out, double lo, double hi) {
            if (!value(v)) return false;
            if (!ParseDouble(v, out) || out < lo || out > hi) {
                error = a + " needs seconds from " + Num(lo) + " to " + Num(hi) + ", got " + Quote(v);
                return false;
            }
            return true;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--items")
            o.items = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) {
                error = "--scene needs a build index or a scene name";
                return std::nullopt;
            }
            unsigned long long index = 0;
            if (o.scene.find_first_not_of("0123456789") == std::string::npos &&
                (!ParseUInt(o.scene, index) || index > unsigned(INT_MAX))) {
                error = "--scene build index " + Quote(o.scene) + " is out of range (0 to " +
                        std::to_string(INT_MAX) + ")";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!seconds(o.seconds, 0, kMaxRunSeconds)) return std::nullopt;
            secondsSet = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseUInt(v, o.seed)) {
                error =
                    "--seed needs an integer from 0 to " + std::to_string(ULLONG_MAX) + ", got " + Quote(v);
                return std::nullopt;
            }
        } else if (a == "--save-dir") {
            if (!name(o.saveDir, "a folder")) return std::nullopt;
        } else if (a == "--input") {
            if (!name(o.inputFile, "a file")) return std::nullopt;
        } else if (a == "--report") {
            if (!name(o.reportFile, "a file or '-'")) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!name(o.screenshotFile, "a file")) return std::nullopt;
        } else if (a == "--assets") {
            if (!name(o.assetDir, "a folder")) return std::nullopt;
        } else if (a == "--at") {
            if (!seconds(o.screenshotAt, 0, kMaxRunSeconds)) return std::nullopt;
            o.screenshotAtSet = true;
        } else if (a == "--frame-time") {
            if (!seconds(o.frameTime, kMinFrameTime, kMaxFrameTime)) return std::nullopt;
        } else if (a == "--schedule") {
            if (!value(v)) return std::nullopt;
            unsigned long long n = 0;
            if (!ParseUInt(v, n) || n < 1 || n > 60) {
                error = "--schedule needs a level from 1 to 60, got " + Quote(v);
                return std::nullopt;
            }
            o.schedule = static_cast<int>(n);
        } else if (notYet.count(a)) {
            error = "option " + a + " is not available in this version of the game";
            return std::nullopt;
        } else {
            error = "unknown option " + Quote(a) + " (see --help)";
            return std::nullopt;
        }
    }
    if (o.screenshotAtSet && o.screenshotFile.empty()) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    if (o.screenshotAtSet && secondsSet && o.screenshotAt > o.seconds) {
        error =
            "--at " + Num(o.screenshotAt) + " is after the end of the run (--seconds " + Num(o.seconds) + ")";
        return std::nullopt;
    }
    return o;
}

}  // namespace ls
