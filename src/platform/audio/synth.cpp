/*
 * Turns JSON sound recipes into clips of 16-bit samples. ParseRecipe stops at the first fault with
 * a ContentError, so the rendering code relies on ranges already checked there. Synthesize has
 * RenderVoice add each voice into one buffer of doubles: VoiceSlots cuts the voice into notes, and
 * each sample passes through oscillator, lowpass, highpass, envelope and tremolo in that order.
 * The finished mix is then scaled to the recipe's gain. RecipeHash gives the key under which a
 * rendered clip can be kept, and Resample makes copies at another pitch.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/disk_cache.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"

namespace ls {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kNyquist = kSampleRate / 2.0f;
constexpr float kMaxDuration = 60.0f;
// Rounding of times to samples may make "start + length" overshoot "duration" by a hair.
constexpr float kTimeSlack = 1e-4f;

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Reads one recipe file and throws a ContentError naming the file and the entry at the first fault.
class RecipeReader {
  public:
    explicit RecipeReader(const std::string& file) : file_(file) {}

    // Does not return, so code after a failed check can assume the check held.
    [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const {
        throw ContentError(file_ + ": " + entry + ": " + problem);
    }

    // Refuses unknown keys, since a misspelt field would otherwise quietly take its default.
    void OnlyKeys(const json& obj, const std::string& path,
                  std::initializer_list<const char*> allowed) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known =
                std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
            if (!known) Fail(Join(path, it.key()), "unknown field");
        }
    }

    const json& Object(const json& parent, const char* key, const std::string& path) const {
        auto it = parent.find(key);
        if (it == parent.end()) Fail(Join(path, key), "missing");
        const json& v = *it;
        if (!v.is_object()) Fail(Join(path, key), "expected an object");
        return v;
    }

    // The fallback is returned without a range check. That lets 0 mean "not given" for fields such
    // as freqEnd, whose written values must be at least 1.
    float Number(const json& obj, const char* key, const std::string& path, float fallback, float lo,
                 float hi) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_number()) Fail(Join(path, key), "expected a number");
        double v = it->get<double>();
        if (!std::isfinite(v) || v < lo || v > hi)
            Fail(Join(path, key), "must be between " + Num(lo) + " and " + Num(hi) + " (got " + Num(v) + ")");
        return float(v);
    }

    bool Bool(const json& obj, const char* key, const std::string& path, bool fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_boolean()) Fail(Join(path, key), "expected true or false");
        return it->get<bool>();
    }

    std::string String(const json& obj, const char* key, const std::string& path,
                       const std::string& fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_string()) Fail(Join(path, key), "expected a string");
        return it->get<std::string>();
    }

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

  private:
    // Only a reference, so the file name must outlive the reader.
    const std::string& file_;
};

std::string NameFromFile(const std::string& file) {
    // With no slash in the path, find_last_of gives npos, and adding 1 wraps to 0, which keeps the
    // whole string. "sounds/shot.json" ends up as "shot".
    std::string name = file.substr(file.find_last_of("/\\") + 1);
    const std::string ext = ".json";
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.resize(name.size() - ext.size());
    return name;
}

// "A4" = 440 Hz, equal temperament; '#' sharpens and 'b' flattens. Returns 0 for a bad token.
float NoteFrequency(const std::string& tok) {
    // Semitones above C, not above A, because octave numbers change at C.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (tok.size() < 2 || tok[0] < 'A' || tok[0] > 'G') return 0.0f;
    int semi = kSemitone[tok[0] - 'A'];
    size_t i = 1;
    if (tok[i] == '#' || tok[i] == 'b') semi += tok[i++] == '#' ? 1 : -1;
    // Exactly one octave digit must be left. For "C#" the index is already past the end, so the
    // size test fails before tok[i] is read.
    if (i + 1 != tok.size() || tok[i] < '0' || tok[i] > '8') return 0.0f;
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the reference for 440 Hz. Bb3 gives 12 * 4 + 11 -
    // 1 = 58.
    int midi = 12 * (tok[i] - '0' + 1) + semi;
    return float(440.0 * std::exp2((midi - 69) / 12.0));
}

// Each token takes one step. "C4 - . x" becomes C4 held for two steps, a rest of one step, and one
// step at the voice's own frequency. A '-' after a rest lengthens the rest.
std::vector<Note> ParseNotes(const RecipeReader& r, const std::string& text, float baseFreq,
                             const std::string& path) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string tok;
    for (int index = 0; in >> tok; ++index) {
        const std::string entry = path + "[" + std::to_string(index) + "]";
        if (tok == "-") {
            if (notes.empty()) r.Fail(entry, "'-' has no note before it to hold");
            notes.back().steps++;
        } else if (tok == ".") {
            notes.push_back({0.0f, 1, true});
        } else if (tok == "x") {
            notes.push_back({baseFreq, 1, false});
        } else {
            float f = NoteFrequency(tok);
            if (f <= 0.0f) r.Fail(entry, "unknown note '" + tok + "' (use e.g. C4, F#3, Bb2, x, . or -)");
            notes.push_back({f, 1, false});
        }
    }
    if (notes.empty()) r.Fail(path, "no notes");
    return notes;
}

// Fields are read in an order that later checks need: duration and start bound the length, and
// freq must be known before freqEnd and the notes.
Voice ParseVoice(const RecipeReader& r, const json& v, const std::string& path, size_t index,
                 float duration) {
    if (!v.is_object()) r.Fail(path, "expected an object");
    r.OnlyKeys(v, path,
               {"wave", "freq", "freqEnd", "slide", "duty", "start", "length", "volume", "envelope",
                "vibrato", "tremolo", "lowpass", "lowpassEnd", "highpass", "notes", "step", "seed"});
    Voice voice;
    if (!v.contains("wave")) r.Fail(path + ".wave", "missing");
    const std::string wave = r.String(v, "wave", path, "");
    if (wave == "sine")
        voice.wave = Wave::Sine;
    else if (wave == "square")
        voice.wave = Wave::Square;
    else if (wave == "saw")
        voice.wave = Wave::Saw;
    else if (wave == "triangle")
        voice.wave = Wave::Triangle;
    else if (wave == "noise")
        voice.wave = Wave::Noise;
    else
        r.Fail(path + ".wave", "unknown wave '" + wave + "' (sine, square, saw, triangle or noise)");

    const bool noise = voice.wave == Wave::Noise;
    // Noise "freq" is the rate of fresh random values and may reach the sample rate; 0 = white.
    const float freqLo = noise ? 0.0f : 1.0f, freqHi = noise ? float(kSampleRate) : kNyquist;
    voice.freq = r.Number(v, "freq", path, noise ? 0.0f : 440.0f, freqLo, freqHi);
    voice.freqEnd = r.Number(v, "freqEnd", path, 0.0f, 1.0f, freqHi);
    // A slide needs a starting frequency above 0: noise without "freq" has 0, and neither a ratio
    // nor an exponential curve can start there.
    if (voice.freqEnd > 0.0f && voice.freq <= 0.0f)
        r.Fail(path + ".freqEnd", "needs a \"freq\" to slide from");
    const std::string slide = r.String(v, "slide", path, "exp");
    if (slide == "exp")
        voice.slide = SlideShape::Exponential;
    else if (slide == "linear")
        voice.slide = SlideShape::Linear;
    else
        r.Fail(path + ".slide", "unknown slide '" + slide + "' (exp or linear)");
    voice.duty = r.Number(v, "duty", path, 0.5f, 0.01f, 0.99f);
    voice.start = r.Number(v, "start", path, 0.0f, 0.0f, kMaxDuration);
    if (voice.start >= duration)
        r.Fail(path + ".start", "starts at " + Num(voice.start) + " s, at or after the end of the clip (" +
                                    Num(duration) + " s)");
    // Without a "length" the voice lasts to the end of the clip: in a 2 s clip, a start of 0.5
    // gives 1.5.
    voice.length = r.Number(v, "length", path, duration - voice.start, 0.001f, kMaxDuration);
    if (voice.start + voice.length > duration + kTimeSlack)
        r.Fail(path + ".length", "ends at " + Num(voice.start + voice.length) +
                                     " s, after the end of the clip (" + Num(duration) + " s)");
    voice.volume = r.Number(v, "volume", path, 1.0f, 0.0f, 4.0f);

    // A field left out of the envelope keeps the value the Voice was constructed with.
    if (v.contains("envelope")) {
        const std::string ep = path + ".envelope";
        const json& e = r.Object(v, "envelope", path);
        r.OnlyKeys(e, ep, {"attack", "decay", "sustain", "release"});
        voice.envelope.attack = r.Number(e, "attack", ep, voice.envelope.attack, 0.0f, kMaxDuration);
        voice.envelope.decay = r.Number(e, "decay", ep, voice.envelope.decay, 0.0f, kMaxDuration);
        voice.envelope.sustain = r.Number(e, "sustain", ep, voice.envelope.sustain, 0.0f, 1.0f);
        voice.envelope.release = r.Number(e, "release", ep, voice.envelope.release, 0.0f, kMaxDuration);
    }
    // An empty vibrato object still sets one up, at 5 Hz and half a semitone; tremolo below works
    // the same way with its own defaults.
    if (v.contains("vibrato")) {
        const std::string vp = path + ".vibrato";
        const json& m = r.Object(v, "vibrato", path);
        r.OnlyKeys(m, vp, {"rate", "depth"});
        voice.vibratoRate = r.Number(m, "rate", vp, 5.0f, 0.0f, 100.0f);
        voice.vibratoDepth = r.Number(m, "depth", vp, 0.5f, 0.0f, 24.0f);
    }
    if (v.contains("tremolo")) {
        const std::string tp = path + ".tremolo";
        const json& m = r.Object(v, "tremolo", path);
        r.OnlyKeys(m, tp, {"rate", "depth"});
        voice.tremoloRate = r.Number(m, "rate", tp, 8.0f, 0.0f, 200.0f);
        voice.tremoloDepth = r.Number(m, "depth", tp, 0.5f, 0.0f, 1.0f);
    }
    voice.lowpass = r.Number(v, "lowpass", path, 0.0f, 1.0f, 20000.0f);
    voice.lowpassEnd = r.Number(v, "lowpassEnd", path, 0.0f, 1.0f, 20000.0f);
    if (voice.lowpassEnd > 0.0f && voice.lowpass <= 0.0f)
        r.Fail(path + ".lowpassEnd", "needs a \"lowpass\" to slide from");
    voice.highpass = r.Number(v, "highpass", path, 0.0f, 1.0f, 20000.0f);

    if (v.contains("notes")) {
        if (!v.at("notes").is_string()) r.Fail(path + ".notes", "expected a string of notes");
        // An 'x' in the notes stands for voice.freq, so for noise without a "freq" it means white
        // noise.
        voice.notes = ParseNotes(r, v.at("notes").get<std::string>(), voice.freq, path + ".notes");
        if (!v.contains("step")) r.Fail(path + ".step", "missing (seconds per note step)");
        voice.step = r.Number(v, "step", path, 0.0f, 0.005f, kMaxDuration);
    } else if (v.contains("step")) {
        r.Fail(path + ".step", "only used with \"notes\"");
    }
    // The default seed is the voice's place in the list plus one, so two noise voices in one
    // recipe do not play the same values. A fraction in a written seed is cut off.
    const float seed = r.Number(v, "seed", path, float(index + 1), 0.0f, 1e6f);
    voice.seed = uint32_t(seed);
    return voice;
}

// A deterministic generator of our own, so a sound never depends on the library or on the game's
// seeded random stream.
struct NoiseSource {
    uint32_t state;
    explicit NoiseSource(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
        // Shifts and xors turn zero into zero, so a zero state would give silence for good.
        if (state == 0) state = 1;
    }
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(int32_t(state)) * (1.0f / 2147483648.0f);
    }
};

// Rounds off the corners of square and saw edges so high notes do not alias into a hiss.
double PolyBlep(double t, double dt) {
    // Here t is the phase since the edge and dt the phase moved per sample, so only samples within
    // one step of the edge change. The result is -1 right at the edge, fades to 0, and nears +1
    // just before the next. A saw at phase 0 thus gives 2 * 0 - 1 + 1 = 0, halfway through its
    // jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Rises in a straight line to 1, then falls to the sustain level along a square curve, fast at
// first. With sustain 0.5, halfway through the decay the level is 0.5 + 0.5 * 0.25 = 0.625. The
// tests for zero attack and decay also prevent a division by zero.
double EnvelopeBeforeRelease(const Envelope& e, double t) {
    if (e.attack > 0.0f && t < e.attack) return t / e.attack;
    t -= e.attack;
    if (e.decay > 0.0f && t < e.decay) {
        double x = 1.0 - t / e.decay;
        return e.sustain + (1.0 - e.sustain) * x * x;
    }
    return e.sustain;
}

// Level at time t of a note that sounds for len seconds; 0 at both ends unless attack is 0.
double EnvelopeAt(const Envelope& e, double t, double len) {
    double relStart = std::max(0.0, len - e.release);
    if (t < relStart) return EnvelopeBeforeRelease(e, t);
    // The release starts from the level reached by then, even in mid-attack, so there is no jump.
    // With attack 0.2, length 0.15 and release 0.1, it starts at 0.05 s from level 0.25.
    double level = EnvelopeBeforeRelease(e, relStart);
    double span = len - relStart;
    // With no release the span is 0 and may not be divided by.
    if (span <= 0.0) return 0.0;
    double x = 1.0 - std::min(1.0, (t - relStart) / span);
    return level * x * x;
}

// A stretch played at one base frequency; end is one past its last sample. Rests get no slot.
struct Slot {
    int64_t begin, end;  // samples from the voice's start
    float freq;
};

std::vector<Slot> VoiceSlots(const Voice& v, int64_t length) {
    if (v.notes.empty()) return {{0, length, v.freq}};
    std::vector<Slot> slots;
    int64_t step = 0;
    // The pattern repeats until a note would begin at or past the voice's end. This terminates
    // because the list is not empty, a note has at least one step, and ParseVoice demands a step
    // of 0.005 s or more.
    for (;;) {
        for (const Note& n : v.notes) {
            // Boundaries from the running step count keep long loops from drifting off the beat.
            int64_t b = std::llround(double(step) * v.step * kSampleRate);
            step += n.steps;
            // The last note is cut at the voice's end, and its envelope then fits the shorter
            // length.
            int64_t e = std::min<int64_t>(length, std::llround(double(step) * v.step * kSampleRate));
            if (b >= length) return slots;
            if (!n.rest && e > b) slots.push_back({b, e, n.freq});
        }
    }
}

double LowpassCoefficient(double cutoff) {
    // The share of the gap to its input that a one-pole filter closes in one sample. At the cap of
    // kNyquist it is 1 - exp(-pi), about 0.957, so the filter follows its input almost at once.
    return 1.0 - std::exp(-kTwoPi * std::min(cutoff, double(kNyquist)) / kSampleRate);
}

// Adds to what is already in mix, so voices may overlap and their order does not decide who is
// heard.
void RenderVoice(const Voice& v, std::vector<double>& mix) {
    const int64_t total = int64_t(mix.size());
    const int64_t first = std::llround(double(v.start) * kSampleRate);
    // Start and length are rounded separately and the parser allows a little slack, so the length
    // is cut to what the buffer still holds.
    const int64_t length = std::min<int64_t>(std::llround(double(v.length) * kSampleRate), total - first);
    if (length <= 0) return;
    NoiseSource rng(v.seed);
    // Filter state lives outside the slot loop and carries over from note to note, which avoids a
    // click from a sudden reset.
    double lpState = 0.0, hpState = 0.0;
    const double hpA = v.highpass > 0.0f ? LowpassCoefficient(v.highpass) : 0.0;
    const double lpRatio = v.lowpassEnd > 0.0f ? double(v.lowpassEnd) / v.lowpass : 1.0;
    double lpA = v.lowpass > 0.0f ? LowpassCoefficient(v.lowpass) : 0.0;

    for (const Slot& s : VoiceSlots(v, length)) {
        const int64_t n = s.end - s.begin;
        const double len = double(n) / kSampleRate;
        const double f0 = s.freq;
        // With notes, freqEnd acts as a ratio to freq: 440 sliding to 220 makes each note fall by
        // an octave from its own pitch.
        const double f1 = v.freqEnd > 0.0f ? (v.notes.empty() ? v.freqEnd : f0 * v.freqEnd / v.freq) : f0;
        // The factor per sample that leads from f0 to f1 in n samples. VoiceSlots gives no empty
        // slots, so n is not 0. White noise has frequency 0 and keeps a factor of 1.
        const double expStep = f0 > 0.0 && f1 > 0.0 ? std::pow(f1 / f0, 1.0 / double(n)) : 1.0;
        double phase = 0.0, expFreq = f0;
        // The two ends of the current noise line. They are drawn for other waves too; adding or
        // dropping a draw shifts the values that follow and so changes the sound of noise voices.
        float noiseA = rng.Next(), noiseB = rng.Next();
        for (int64_t i = 0; i < n; ++i) {
            const int64_t at = s.begin + i;  // from the voice's start
            const double t = double(at) / kSampleRate;
            double f = v.slide == SlideShape::Exponential ? expFreq : f0 + (f1 - f0) * double(i) / double(n);
            // Multiplied after f is taken, so the first sample plays f0 exactly.
            expFreq *= expStep;
            // Depth is in semitones: 12 swings the pitch between half and double. The time runs
            // from the voice's start, so the wobble does not begin afresh at each note.
            if (v.vibratoDepth > 0.0f)
                f *= std::exp2(v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * t));
            // Capped so that the two zones PolyBlep smooths, before and after an edge, cannot
            // overlap. The phase itself advances by the uncapped step.
            const double dt = std::min(0.5, f / kSampleRate);

            double x = 0.0;
            switch (v.wave) {
                case Wave::Sine:
                    x = std::sin(kTwoPi * phase);
                    break;
                case Wave::Square: {
                    x = phase < v.duty ? 1.0 : -1.0;
                    // The rising edge is at phase 0 and the falling one at duty. The second call
                    // shifts the phase so that duty lands on 0, and subtracts because that edge
                    // goes down.
                    x += PolyBlep(phase, dt);
                    x -= PolyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
                    break;
                }
                case Wave::Saw:
                    x = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                    break;
                case Wave::Triangle:
                    // Runs from 1 at phase 0 to -1 at 0.5 and back. It has corners but no jumps,
                    // so it goes without PolyBlep.
                    x = 4.0 * std::abs(phase - 0.5) - 1.0;
                    break;
                case Wave::Noise:
                    // Value noise: fresh values at the voice's rate, joined by straight lines; white at 0.
                    x = f <= 0.0 ? rng.Next() : noiseA + (noiseB - noiseA) * phase;
                    break;
            }
            phase += f / kSampleRate;
            // At each wrap the old end of the noise line becomes the new start, which keeps the
            // line unbroken. Noise at the full sample rate wraps on each sample; white noise never
            // moves the phase and draws above instead. Floor also handles a step of more than one
            // cycle.
            if (phase >= 1.0) {
                phase -= std::floor(phase);
                noiseA = noiseB;
                noiseB = rng.Next();
            }

            if (v.lowpass > 0.0f) {
                // The cutoff slides by equal ratios: from 8000 to 500 Hz it is 8000 * (1/16)^0.5 =
                // 2000 halfway. It is updated on every 16th sample to save the costly pow and exp,
                // counted from the voice's start and not the note's.
                if (lpRatio != 1.0 && (at & 15) == 0)
                    lpA = LowpassCoefficient(v.lowpass * std::pow(lpRatio, double(at) / double(length)));
                lpState += lpA * (x - lpState);
                x = lpState;
            }
            // The highpass follows the slow part of the signal with a lowpass and subtracts it.
            if (v.highpass > 0.0f) {
                hpState += hpA * (x - hpState);
                x -= hpState;
            }
            // The envelope uses the time within the note, so each note has its own attack and
            // release, while tremolo runs on the voice's time.
            double level = v.volume * EnvelopeAt(v.envelope, double(i) / kSampleRate, len);
            // The factor swings between 1 and 1 - depth, so tremolo only lowers the level: depth
            // 0.5 moves between 1 and 0.5.
            if (v.tremoloDepth > 0.0f)
                level *= 1.0 - v.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * v.tremoloRate * t));
            // In range because at stays below length, which was cut to total - first.
            mix[size_t(first + at)] += x * level;
        }
    }
}

}  // namespace

Recipe ParseRecipe(const std::string& jsonText, const std::string& file) {
    RecipeReader r(file);
    json doc = ParseJson(jsonText, file);
    if (!doc.is_object()) throw ContentError(file + ": expected a JSON object");
    r.OnlyKeys(doc, "", {"version", "duration", "loop", "music", "gain", "voices"});
    if (!doc.contains("version")) r.Fail("version", "missing");
    // The type is tested first, so 1.5 or a string is refused before it is read as an integer.
    if (!doc.at("version").is_number_integer() || doc.at("version").get<int64_t>() != kRecipeVersion)
        r.Fail("version", "expected " + std::to_string(kRecipeVersion) + " (got " +
                              JsonExcerpt(doc.at("version")) + ")");

    Recipe recipe;
    recipe.file = file;
    recipe.name = NameFromFile(file);
    if (!doc.contains("duration")) r.Fail("duration", "missing");
    // Read before the voices, which are checked against it.
    recipe.duration = r.Number(doc, "duration", "", 0.0f, 0.001f, kMaxDuration);
    recipe.loop = r.Bool(doc, "loop", "", false);
    recipe.music = r.Bool(doc, "music", "", false);
    recipe.gain = r.Number(doc, "gain", "", 0.8f, 0.0f, 1.0f);
    if (!doc.contains("voices")) r.Fail("voices", "missing");
    const json& voices = doc.at("voices");
    if (!voices.is_array() || voices.empty()) r.Fail("voices", "expected a non-empty array of voices");
    for (size_t i = 0; i < voices.size(); ++i)
        recipe.voices.push_back(
            ParseVoice(r, voices[i], "voices[" + std::to_string(i) + "]", i, recipe.duration));
    return recipe;
}

// The path also labels errors and supplies the recipe's name.
Recipe LoadRecipeFile(const std::string& path) {
    return ParseRecipe(ReadTextFile(path), path);
}

// At least one sample, so no clip is empty. ReadClipImage checks a kept clip against this same
// count, so Synthesize must size its buffer from it too.
size_t SampleCount(const Recipe& recipe) {
    return size_t(std::max<int64_t>(1, std::llround(double(recipe.duration) * kSampleRate)));
}

// Any new field that alters the sound must be added here, or a kept clip made with its old value
// would still be found. The name and file are left out: recipes with equal contents share one kept
// clip, and MakeClip puts the right name on it.
uint64_t RecipeHash(const Recipe& recipe) {
    std::string b;
    // Fields go in one at a time because whole structs could bring padding bytes of no fixed value
    // into the hash. The key depends on the machine's byte order and type sizes.
    auto put = [&b](const auto& v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
    // A change to the rendering code needs a new revision, or clips kept from before would still
    // match.
    put(kSynthRevision);
    put(kSampleRate);
    put(recipe.duration);
    put(recipe.loop);
    put(recipe.music);
    put(recipe.gain);
    // Counts come before the lists, so voices and notes cannot run together into the same bytes as
    // a different recipe.
    put(recipe.voices.size());
    for (const Voice& v : recipe.voices) {
        put(v.wave);
        put(v.freq);
        put(v.freqEnd);
        put(v.slide);
        put(v.duty);
        put(v.start);
        put(v.length);
        put(v.volume);
        put(v.envelope.attack);
        put(v.envelope.decay);
        put(v.envelope.sustain);
        put(v.envelope.release);
        put(v.vibratoRate);
        put(v.vibratoDepth);
        put(v.tremoloRate);
        put(v.tremoloDepth);
        put(v.lowpass);
        put(v.lowpassEnd);
        put(v.highpass);
        put(v.step);
        put(v.seed);
        put(v.notes.size());
        for (const Note& n : v.notes) {
            put(n.freq);
            put(n.steps);
            put(n.rest);
        }
    }
    return Hash64(b);
}

Clip Synthesize(const Recipe& recipe) {
    Clip clip;
    clip.name = recipe.name;
    clip.loop = recipe.loop;
    clip.music = recipe.music;
    std::vector<double> mix(SampleCount(recipe), 0.0);
    for (const Voice& v : recipe.voices) RenderVoice(v, mix);

    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // The loudest sample lands on gain * 32767: at gain 0.8 that is 26214. Voice volumes therefore
    // matter only relative to each other, and a lone voice sounds the same at volume 1 or 4. A
    // silent mix gets scale 0 instead of a division by zero.
    const double scale = peak > 0.0 ? recipe.gain * 32767.0 / peak : 0.0;
    clip.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        clip.samples[i] = int16_t(std::clamp<long>(std::lround(mix[i] * scale), -32767, 32767));
    return clip;
}

// Changes pitch by changing the number of samples while the sample rate stays: pitch 2 leaves half
// as many, which play an octave higher in half the time.
Clip Resample(const Clip& clip, float pitch) {
    Clip out;
    out.name = clip.name;
    out.sampleRate = clip.sampleRate;
    out.loop = clip.loop;
    out.music = clip.music;
    const size_t n = clip.samples.size();
    // One sample has no neighbour to blend with. The negated test also catches a NaN pitch, which
    // would pass "pitch <= 0".
    if (n < 2 || !(pitch > 0.0f)) {
        out.samples = clip.samples;
        return out;
    }
    // n / pitch, rounded down, so the played length never overshoots the exact one.
    const size_t m = std::max<size_t>(1, size_t(double(n) / pitch));
    out.samples.resize(m);
    for (size_t i = 0; i < m; ++i) {
        // Computed afresh from i, so rounding errors do not add up over a long clip.
        double pos = double(i) * pitch;
        // Both indexes are held to the last sample, so the blend cannot read past the end.
        size_t i0 = std::min(n - 1, size_t(pos));
        size_t i1 = std::min(n - 1, i0 + 1);
        double frac = pos - double(i0);
        // A straight-line blend of the two neighbours: at pitch 1.5, output sample 1 sits at 1.5,
        // halfway between samples 1 and 2. The subtraction is done in int, so opposite extremes do
        // not overflow.
        out.samples[i] =
            int16_t(std::lround(clip.samples[i0] + (clip.samples[i1] - clip.samples[i0]) * frac));
    }
    return out;
}

}  // namespace ls
