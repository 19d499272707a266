#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace ls {

const char* UsageText() {
    return "usage: laststorey [options]\n"
           "  --scene N|NAME          start in a scene (build index or name)\n"
           "  --headless              no window, no audio device, virtual clock\n"
           "  --seconds S             stop after S seconds of game time\n"
           "  --seed N                seed of the random generator\n"
           "  --save-dir DIR          folder of the saved settings\n"
           "  --input FILE            scripted input (taps, joystick, keys, by time)\n"
           "  --report FILE|-         JSON summary at exit\n"
           "  --screenshot FILE       write a PNG of the screen ...\n"
           "  --at S                  ... at game time S\n"
           "  --schedule N            print level N's spawn schedule and exit\n"
           "  --fullscreen            start the window in fullscreen\n"
           "  --frame-time S          virtual frame length of headless runs (default 1/60)\n"
           "  --assets DIR            folder of the game's data files\n"
           "  --verbose               log info lines\n";
}

static bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

static bool ParseUInt(const std::string& s, unsigned long long& out) {
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Options of the design that later work adds; refused until they exist.
    static const std::set<std::string> notYet = {"--autoplay"};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) {
                error = "--scene needs a build index or a scene name";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
                error = "--seconds needs a non-negative number of seconds, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseUInt(v, o.seed)) {
                error = "--seed needs a non-negative integer, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.reportFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return std::nullopt;
        } else if (a == "--at") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.screenshotAt) || o.screenshotAt < 0) {
                error = "--at needs a non-negative number of seconds, got '" + v + "'";
                return std::nullopt;
            }
            o.screenshotAtSet = true;
        } else if (a == "--frame-time") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.frameTime) || o.frameTime <= 0 || o.frameTime > 0.25) {
                error = "--frame-time needs seconds in (0, 0.25], got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--schedule") {
            if (!value(v)) return std::nullopt;
            unsigned long long n = 0;
            if (!ParseUInt(v, n) || n < 1 || n > 60) {
                error = "--schedule needs a level from 1 to 60, got '" + v + "'";
                return std::nullopt;
            }
            o.schedule = static_cast<int>(n);
        } else if (notYet.count(a)) {
            error = "option " + a + " is not available in this version of the game";
            return std::nullopt;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    if (o.screenshotAtSet && o.screenshotFile.empty()) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    return o;
}

}  // namespace ls
