/*
 * Turns the command line into a checked Options value, or into one line of error text naming the
 * bad argument. ParseOptions walks argv once from left to right, storing values through small
 * lambdas that share the loop index, and stops at the first bad argument. Rules that involve two
 * options wait until the loop is over, because options may come in any order. CheckCampaign runs
 * last and may still switch on the bot and headless mode. Nothing here opens a file or looks up a
 * scene, so a well-formed name can still fail later in the run.
 */
#include "app/options.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <set>
#include <sstream>

namespace ls {

// The limits in this text are typed by hand, not built from the constants in options.h. Changing
// kMaxRunSeconds, the frame time limits, the campaign days, kMaxSeeds or kMaxJobs means editing
// the matching line here too, and the 60 of --schedule is repeated in ParseOptions.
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
           "  --verbose               log info lines\n"
           "  --campaign A-B          the bot plays days A to B (1 to 50) one after another on one save\n"
           "                          folder (--save-dir, else a fresh one), retrying a lost day up to 3\n"
           "                          times; prints a table per day (needs --autoplay); exit code 1 when\n"
           "                          a day stays lost\n"
           "  --balance A-B           the campaign of days A to B over several seeds: a table per day\n"
           "  --seeds N               --balance: campaigns on seeds --seed .. --seed + N - 1 (1 to 1000)\n"
           "  --jobs N                --balance: campaigns run at once, each in its own process (1 to 256,\n"
           "                          default: one per core)\n"
           "  --chart FILE.png        --campaign, --balance: the table drawn as a picture\n"
           "                          (--report FILE|- writes the table as JSON)\n";
}

namespace {

// Whole-text decimal numbers only: no spaces, signs on unsigned values, hex or trailing text.
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // from_chars also reads "inf" and "nan", so the finite check is needed: a NaN would slip
    // through the callers' range tests, as it is neither below the low end nor above the high one.
    // The ptr test refuses "1.5s", where reading stops at the "s".
    return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseUInt(const std::string& s, unsigned long long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // A number above 2^64-1 sets ec, so it is refused instead of wrapping round. With "12x" out
    // already holds 12 when this returns false, so callers must not use out after a failure.
    return !s.empty() && ec == std::errc() && ptr == end;
}

// A value as messages quote it: on one line, and cut short when long.
std::string Quote(const std::string& s) {
    constexpr size_t kMax = 40;
    std::string q = "'";
    // The cast keeps the bytes of UTF-8 text: where char is signed they are negative and would all
    // pass as control characters. The cut counts bytes, so 41 of them give the first 40 and then
    // "...".
    for (size_t i = 0; i < s.size() && i < kMax; ++i)
        q += static_cast<unsigned char>(s[i]) < 0x20 || s[i] == 0x7f ? '?' : s[i];
    return q + (s.size() > kMax ? "...'" : "'");
}

// Stream formatting drops trailing zeros, so limits read as 3600 and 0.25, where std::to_string
// would give 3600.000000 and 0.250000. It keeps six significant digits, which is enough for
// messages only.
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// "A-B": two day numbers of the campaign, A not after B.
bool ParseDays(const std::string& s, int& first, int& last) {
    // Splits at the first dash and leaves the rest to ParseUInt: "-5" fails on its empty first
    // half, and "3-7-9" fails because "7-9" is not a whole number.
    const size_t dash = s.find('-');
    if (dash == std::string::npos) return false;
    unsigned long long a = 0, b = 0;
    if (!ParseUInt(s.substr(0, dash), a) || !ParseUInt(s.substr(dash + 1), b)) return false;
    // With A not after B, testing A against the first day and B against the last one bounds both.
    // "5-5" passes and means a single day. It also makes the casts to int below lossless.
    if (a < kFirstCampaignDay || b > kLastCampaignDay || a > b) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

// The options that go with --campaign and --balance, and those that cannot: the campaign picks
// its scenes and plays them with the bot, headless.
bool CheckCampaign(Options& o, const std::string& campaignArg, bool seedsSet, bool jobsSet,
                   std::string& error) {
    // An empty campaignArg means neither --campaign nor --balance was given. The options that only
    // serve them are then refused rather than silently ignored; when several are present, the
    // message names the first in the order below.
    if (campaignArg.empty()) {
        const char* alone = seedsSet               ? "--seeds"
                            : jobsSet              ? "--jobs"
                            : !o.chartFile.empty() ? "--chart"
                                                   : nullptr;
        if (alone) {
            error = std::string(alone) +
                    (std::string(alone) == "--chart" ? " needs --campaign or --balance" : " needs --balance");
            return false;
        }
        return true;
    }
    if (!o.balance && (seedsSet || jobsSet)) {
        error = std::string(seedsSet ? "--seeds" : "--jobs") + " needs --balance (--campaign plays one seed)";
        return false;
    }
    // Each row pairs "was it given" with the name for the message, and the first true row is the
    // one reported. --save-dir is refused for --balance only, since --campaign may play all its
    // days in that folder.
    const std::pair<bool, const char*> refused[] = {
        {!o.scene.empty(), "--scene"},
        {!o.inputFile.empty(), "--input"},
        {!o.screenshotFile.empty(), "--screenshot"},
        {o.balance && !o.saveDir.empty(), "--save-dir"},
        {o.schedule > 0, "--schedule"},
        {o.items, "--items"},
        {o.fullscreen, "--fullscreen"},
    };
    for (auto& [given, what] : refused)
        if (given) {
            error =
                std::string(what) + " cannot be combined with " + campaignArg +
                (std::string(what) == "--save-dir" ? " (every seed plays on a fresh save folder of its own)"
                                                   : " (the campaign chooses and plays the days itself)");
            return false;
        }
    // --campaign wants the bot asked for explicitly, while --balance implies it. This test has to
    // come before autoplay is set below, or it could never fail.
    if (!o.balance && !o.autoplay) {
        error = "--campaign needs --autoplay (the bot plays the days)";
        return false;
    }
    o.autoplay = true;
    o.headless = true;
    return true;
}

}  // namespace

// Except for --campaign and --balance, a repeated option with a value simply overwrites the
// earlier one, so the last wins. Some helpers write into o before they check the range; that does
// no harm, because a failure returns nullopt and o is dropped.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Options of the design that later work adds; refused until they exist.
    static const std::set<std::string> notYet = {};
    bool secondsSet = false;
    // Flags are needed because the values cannot tell: "--seeds 1" leaves seeds at its default,
    // yet must still be refused without --balance.
    bool seedsSet = false, jobsSet = false;
    std::string campaignArg;  // the option that chose the days, for messages
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. That lets "--report -" work, but it also means "--scene
        // --headless" asks for a scene named "--headless".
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
        // Both ends of the range are allowed. The text is read into the shared v first, so the
        // message can quote what was typed.
        auto seconds = [&](double& out, double lo, double hi) {
            if (!value(v)) return false;
            if (!ParseDouble(v, out) || out < lo || out > hi) {
                error = a + " needs seconds from " + Num(lo) + " to " + Num(hi) + ", got " + Quote(v);
                return false;
            }
            return true;
        };
        // A whole number in [lo, hi].
        auto count = [&](int& out, int lo, int hi, const char* what) {
            if (!value(v)) return false;
            unsigned long long n = 0;
            // The range is tested on the 64-bit value before the cast to int; 4294967297 is
            // refused here instead of turning into 1. The bounds are converted to unsigned, so lo
            // must not be negative.
            if (!ParseUInt(v, n) || n < unsigned(lo) || n > unsigned(hi)) {
                error = a + " needs " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", got " + Quote(v);
                return false;
            }
            out = static_cast<int>(n);
            return true;
        };
        // --help only sets a flag and parsing goes on, so a bad argument after it is still
        // reported as an error.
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
            // Text made of digits alone counts as a build index and must fit an int; anything
            // else, such as "12a", is kept as a name. Whether the scene exists is not checked
            // here.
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
        } else if (a == "--campaign" || a == "--balance") {
            // Giving the same option twice, or one after the other, is refused, since both write
            // the same pair of days and one range would be lost.
            if (!campaignArg.empty()) {
                error =
                    campaignArg == a ? a + " is given twice" : a + " cannot be combined with " + campaignArg;
                return std::nullopt;
            }
            if (!value(v)) return std::nullopt;
            if (!ParseDays(v, o.campaignFirst, o.campaignLast)) {
                error = a + " needs days A-B from " + std::to_string(kFirstCampaignDay) + " to " +
                        std::to_string(kLastCampaignDay) + " with A not after B, got " + Quote(v);
                return std::nullopt;
            }
            // Set only once the days are valid. From here on the text both marks the run as a
            // campaign and supplies the option name for later messages.
            campaignArg = a;
            o.balance = a == "--balance";
        } else if (a == "--seeds") {
            if (!count(o.seeds, 1, kMaxSeeds, "a number of seeds")) return std::nullopt;
            seedsSet = true;
        } else if (a == "--jobs") {
            if (!count(o.jobs, 1, kMaxJobs, "a number of processes")) return std::nullopt;
            jobsSet = true;
        } else if (a == "--chart") {
            if (!name(o.chartFile, "a file")) return std::nullopt;
        } else if (notYet.count(a)) {
            error = "option " + a + " is not available in this version of the game";
            return std::nullopt;
        } else {
            error = "unknown option " + Quote(a) + " (see --help)";
            return std::nullopt;
        }
    }
    // This comes before CheckCampaign, so "--campaign 1-3 --autoplay --at 5" is told about the
    // missing --screenshot.
    if (o.screenshotAtSet && o.screenshotFile.empty()) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    // secondsSet matters: seconds is -1 when not given, and even "--at 0" would then seem to lie
    // after the end. Equal times are accepted.
    if (o.screenshotAtSet && secondsSet && o.screenshotAt > o.seconds) {
        error =
            "--at " + Num(o.screenshotAt) + " is after the end of the run (--seconds " + Num(o.seconds) + ")";
        return std::nullopt;
    }
    if (!CheckCampaign(o, campaignArg, seedsSet, jobsSet, error)) return std::nullopt;
    return o;
}

}  // namespace ls
