// Recipes: the file format, its errors, and the shape of what the synthesizer makes of them.
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace ls {
namespace {

// Largest absolute sample in [from, to). The default end is cut to the length of the clip, and an
// empty range gives 0, so a check for silence must name a range that really holds samples.
int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

// Counts sign changes between neighbours, with 0 taken as positive. A sine crosses twice a cycle,
// so 440 Hz gives about 88 in 0.1 s. Unlike Peak it does not cut the range, so to must not exceed
// the size.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// The path is never opened; it only supplies the clip's name and the beginning of error messages.
Clip Make(const std::string& json) {
    return Synthesize(ParseRecipe(json, "test/Sound.json"));
}

TEST(Synth, HelloWorld) {
    // A short ping: one sine voice with a fast attack and a decay to silence.
    Recipe r = ParseRecipe(R"({"version": 1, "duration": 0.5, "gain": 0.5,
        "voices": [{"wave": "sine", "freq": 880,
                    "envelope": {"attack": 0.002, "decay": 0.3, "sustain": 0, "release": 0.1}}]})",
                           "assets/sounds/Ping.json");
    // The name is the file name without folder and extension, which is how the game's sound names
    // find their recipes.
    EXPECT_EQ(r.name, "Ping");
    ASSERT_EQ(r.voices.size(), 1u);
    EXPECT_FLOAT_EQ(r.voices[0].length, 0.5f);  // a voice lasts to the end of the clip by default
    Clip c = Synthesize(r);
    EXPECT_EQ(c.name, "Ping");
    EXPECT_EQ(c.sampleRate, kSampleRate);
    EXPECT_EQ(c.samples.size(), size_t(kSampleRate / 2));
    // 0.5 * 32767 is 16383.5, and the tolerance of 2 leaves room for rounding and for a peak that
    // falls between two samples.
    EXPECT_NEAR(Peak(c.samples), 0.5 * 32767, 2);  // normalised to the gain
    EXPECT_FALSE(c.loop);
}

struct BadRecipe {
    const char* json;
    const char* message;  // what follows "assets/sounds/Shot.json: "
};

// GoogleTest finds this by its name and uses it to print a failing parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const BadRecipe& b, std::ostream* os) {
    *os << b.json;
}

class SynthBadRecipe : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SynthBadRecipe, IsAContentErrorNamingFileAndEntry) {
    // Only ContentError is caught, so any other exception from the parser fails the test. FAIL
    // returns from the test without throwing, so it does not end up in the handler.
    try {
        ParseRecipe(GetParam().json, "assets/sounds/Shot.json");
        FAIL() << "accepted: " << GetParam().json;
    } catch (const ContentError& e) {
        std::string want = std::string("assets/sounds/Shot.json: ") + GetParam().message;
        // Compares only as many characters as the row gives, so a row can stop at "must be
        // between" and leave the limits open, or at "not valid JSON: " and leave the parser's own
        // words open.
        EXPECT_EQ(std::string(e.what()).substr(0, want.size()), want) << e.what();
    }
}

// A valid beginning for most rows, so that the entry under test is what the parser stumbles on. It
// ends in a comma and joins with the literals around it: "{" V1 R"(...)" is one string.
#define V1 R"("version": 1, "duration": 1, )"
// Each row gives a recipe and the error it must cause. Indexes count from 0, so voices[1] is the
// second voice. The "durration" row also has an empty voices array and so fixes an order: the
// unknown field is reported first. In the length row 0.5 + 0.6 = 1.1 s runs past the 1 s clip.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthBadRecipe,
    ::testing::Values(
        BadRecipe{"{", "not valid JSON: "}, BadRecipe{"[1, 2]", "expected a JSON object"},
        BadRecipe{R"({"duration": 1, "voices": [{"wave": "sine"}]})", "version: missing"},
        BadRecipe{R"({"version": 2, "duration": 1, "voices": [{"wave": "sine"}]})",
                  "version: expected 1 (got 2)"},
        BadRecipe{R"({"version": "1", "duration": 1, "voices": [{"wave": "sine"}]})", "version: expected 1"},
        BadRecipe{R"({"version": 1, "voices": [{"wave": "sine"}]})", "duration: missing"},
        BadRecipe{R"({"version": 1, "duration": 0, "voices": [{"wave": "sine"}]})",
                  "duration: must be between"},
        BadRecipe{R"({"version": 1, "duration": 500, "voices": [{"wave": "sine"}]})",
                  "duration: must be between"},
        BadRecipe{R"({"version": 1, "durration": 1, "duration": 1, "voices": []})",
                  "durration: unknown field"},
        BadRecipe{"{" V1 R"("loop": "yes", "voices": [{"wave": "sine"}]})", "loop: expected true or false"},
        BadRecipe{"{" V1 R"("gain": 2, "voices": [{"wave": "sine"}]})",
                  "gain: must be between 0 and 1 (got 2)"},
        BadRecipe{R"({"version": 1, "duration": 1})", "voices: missing"},
        BadRecipe{"{" V1 R"("voices": []})", "voices: expected a non-empty array"},
        BadRecipe{"{" V1 R"("voices": {"wave": "sine"}})", "voices: expected a non-empty array"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine"}, {"wave": "sqr"}]})",
                  "voices[1].wave: unknown wave 'sqr'"},
        BadRecipe{"{" V1 R"("voices": [3]})", "voices[0]: expected an object"},
        BadRecipe{"{" V1 R"("voices": [{"freq": 440}]})", "voices[0].wave: missing"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "frq": 440}]})", "voices[0].frq: unknown field"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "freq": "440"}]})",
                  "voices[0].freq: expected a number"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "saw", "freq": 20000}]})", "voices[0].freq: must be between"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "noise", "freqEnd": 100}]})",
                  "voices[0].freqEnd: needs a \"freq\""},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "slide": "log"}]})",
                  "voices[0].slide: unknown slide 'log'"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "square", "duty": 1}]})", "voices[0].duty: must be between"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "start": 1}]})", "voices[0].start: starts at 1 s"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "start": 0.5, "length": 0.6}]})",
                  "voices[0].length: ends at 1.1 s, after the end of the clip (1 s)"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "envelope": 1}]})",
                  "voices[0].envelope: expected an object"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "envelope": {"sustain": 2}}]})",
                  "voices[0].envelope.sustain: must be between 0 and 1 (got 2)"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "envelope": {"atack": 0.1}}]})",
                  "voices[0].envelope.atack: unknown field"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "vibrato": {"rate": -1}}]})",
                  "voices[0].vibrato.rate: must be between"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "lowpassEnd": 100}]})",
                  "voices[0].lowpassEnd: needs a \"lowpass\""},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "notes": "C4 E4 H4", "step": 0.1}]})",
                  "voices[0].notes[2]: unknown note 'H4'"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "notes": "- C4", "step": 0.1}]})",
                  "voices[0].notes[0]: '-' has no note before it"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "notes": "  ", "step": 0.1}]})",
                  "voices[0].notes: no notes"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "notes": ["C4"], "step": 0.1}]})",
                  "voices[0].notes: expected a string"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "notes": "C4"}]})", "voices[0].step: missing"},
        BadRecipe{"{" V1 R"("voices": [{"wave": "sine", "step": 0.1}]})", "voices[0].step: only used with"}));
#undef V1

TEST(Synth, UnreadableFileIsAContentError) {
    try {
        LoadRecipeFile("no/such/folder/Missing.json");
        FAIL();
    } catch (const ContentError& e) {
        // Compared whole, unlike the table above: the path exactly as given, then the reason.
        EXPECT_EQ(std::string(e.what()), "no/such/folder/Missing.json: cannot open file");
    }
}

// The recipe mixes noise with sliding filters, vibrato, tremolo and a note pattern, so hidden
// state in any of these would make the second clip differ from the first.
TEST(Synth, SameRecipeSameSamples) {
    const char* json = R"({"version": 1, "duration": 0.6, "voices": [
        {"wave": "noise", "lowpass": 3000, "lowpassEnd": 200, "envelope": {"decay": 0.4, "sustain": 0}},
        {"wave": "noise", "freq": 800, "start": 0.1, "length": 0.3},
        {"wave": "saw", "freq": 90, "vibrato": {"rate": 6, "depth": 0.5}, "tremolo": {"rate": 9, "depth": 0.3}},
        {"wave": "square", "notes": "C5 E5 - . G5", "step": 0.1, "highpass": 300}]})";
    Clip a = Make(json), b = Make(json);
    EXPECT_EQ(a.samples, b.samples);
    // The seed is part of the recipe: another seed, other noise.
    std::string reseeded = json;
    // Replacing zero characters inserts the text. The first "lowpass" stands in the first noise
    // voice, so only that voice gets the new seed.
    reseeded.replace(reseeded.find("\"lowpass\""), 0, "\"seed\": 7, ");
    EXPECT_NE(Make(reseeded).samples, a.samples);
}

TEST(Synth, EnvelopeEndsAtSilence) {
    // Every wave, long sustain, short release: the last milliseconds are (almost) silent.
    for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
        Clip c = Make(std::string(R"({"version": 1, "duration": 0.3, "voices": [{"wave": ")") + wave +
                      R"(", "freq": 300, "envelope": {"attack": 0.01, "sustain": 0.8, "release": 0.05}}]})");
        size_t n = c.samples.size();
        int full = Peak(c.samples);
        // Makes sure that the clip is loud at all; the two relative checks below would mean little
        // for a clip that is nearly silent.
        ASSERT_GT(full, 10000) << wave;
        EXPECT_LT(Peak(c.samples, n - kSampleRate / 1000), full / 100) << wave;  // last 1 ms
        EXPECT_LT(Peak(c.samples, 0, 5), full / 20) << wave;                     // attack starts at 0
    }
}

TEST(Synth, VoicesStartAtTheirOffset) {
    Clip c = Make(R"({"version": 1, "duration": 1, "voices": [
        {"wave": "sine", "freq": 500, "start": 0.5, "length": 0.25}]})");
    // Exactly 0, not just quiet: a voice writes nothing outside its own span, here 0.5 s to 0.75
    // s, and its release has to fit inside that span.
    EXPECT_EQ(Peak(c.samples, 0, kSampleRate / 2), 0);
    EXPECT_GT(Peak(c.samples, kSampleRate / 2, kSampleRate * 3 / 4), 10000);
    EXPECT_EQ(Peak(c.samples, kSampleRate * 3 / 4), 0);
}

TEST(Synth, PitchSlideRaisesZeroCrossingRate) {
    Clip c =
        Make(R"({"version": 1, "duration": 1, "voices": [{"wave": "sine", "freq": 200, "freqEnd": 2000}]})");
    size_t q = c.samples.size() / 4;
    // Compares the first quarter with the last. The default slide multiplies evenly, so it runs
    // from 200 to about 356 Hz in the first and from about 1125 to 2000 Hz in the last, over five
    // times the rate; the test asks for three.
    int early = ZeroCrossings(c.samples, 0, q), late = ZeroCrossings(c.samples, 3 * q, 4 * q);
    EXPECT_GT(late, early * 3);
    // Linear slide: the crossing rate climbs too, but spends more time high than the even-in-pitch one.
    Clip lin = Make(R"({"version": 1, "duration": 1, "voices": [
        {"wave": "sine", "freq": 200, "freqEnd": 2000, "slide": "linear"}]})");
    // Half way through, the linear slide has reached 1100 Hz and the default one only about 632
    // Hz, so the linear one crosses zero more often in the first half.
    EXPECT_GT(ZeroCrossings(lin.samples, 0, 2 * q), ZeroCrossings(c.samples, 0, 2 * q));
}

TEST(Synth, NotesRestAndHold) {
    // Steps of 0.1 s: A4, held one more step, a rest, then a tie-free A4.
    Clip c = Make(R"({"version": 1, "duration": 0.4, "voices": [
        {"wave": "triangle", "notes": "A4 - . A4", "step": 0.1, "envelope": {"release": 0.01}}]})");
    const size_t step = kSampleRate / 10;
    // "-" prolongs the note before it, so the release must wait until the end of the second step.
    EXPECT_GT(Peak(c.samples, step, step + step / 2), 10000);   // still held in step 2
    // The 5 samples left out at each end allow for rounding where a step meets the next; between
    // them the "." must be exactly silent.
    EXPECT_EQ(Peak(c.samples, 2 * step + 5, 3 * step - 5), 0);  // the rest
    EXPECT_GT(Peak(c.samples, 3 * step), 10000);
    // 440 Hz: about 88 crossings in 0.1 s.
    EXPECT_NEAR(ZeroCrossings(c.samples, 0, step), 88, 3);
}

TEST(Synth, PatternRepeatsToFillTheVoice) {
    Clip c = Make(R"({"version": 1, "duration": 0.8, "voices": [
        {"wave": "square", "notes": "C5 .", "step": 0.1}]})");
    // The pattern is two steps long and the voice eight, so it runs four times: even steps sound
    // and odd ones rest. A pattern played only once would fail at step 2.
    const size_t step = kSampleRate / 10;
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(Peak(c.samples, k * step + 5, (k + 1) * step - 5) > 0, k % 2 == 0) << "step " << k;
}

TEST(Synth, ResampleChangesLengthAndPitch) {
    Clip c = Make(R"({"version": 1, "duration": 1, "voices": [{"wave": "sine", "freq": 300}]})");
    Clip up = Resample(c, 2.0f), down = Resample(c, 0.5f);
    // Pitch 2 reads the clip twice as fast and leaves half the samples; pitch 0.5 leaves twice as
    // many. The tolerances allow for rounding at the end.
    EXPECT_NEAR(double(up.samples.size()), c.samples.size() / 2.0, 1);
    EXPECT_NEAR(double(down.samples.size()), c.samples.size() * 2.0, 2);
    EXPECT_EQ(up.name, c.name);
    // Whole clips: 600 crossings at 300 Hz either way, since time and pitch scale together.
    int base = ZeroCrossings(c.samples, 0, c.samples.size());
    EXPECT_NEAR(ZeroCrossings(up.samples, 0, up.samples.size()), base, 4);
    // Over the same number of samples the raised clip sounds at 600 Hz against 300, so it crosses
    // about twice as often. The factor 1.9, written as * 19 / 10 to stay in integers, allows for
    // crossings cut off at the edge.
    EXPECT_GT(ZeroCrossings(up.samples, 0, 2000), ZeroCrossings(c.samples, 0, 2000) * 19 / 10);
}

}  // namespace
}  // namespace ls
