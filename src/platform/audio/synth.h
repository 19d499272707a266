#pragma once
// The game's own little synthesizer. Every sound is a short recipe in assets/sounds/<Name>.json,
// turned into PCM at start-up, so the game ships no audio files and a sound is tuned by editing
// a few numbers.
//
// Output format: 16-bit signed PCM, mono, 22050 Hz (kSampleRate). That is plenty for effects and
// chiptune-like music and halves the start-up cost against 44100 Hz; the device backend converts
// to whatever the sound card wants.
//
// Recipe file (every field but "version", "duration" and "voices" is optional; times in seconds,
// frequencies in Hz):
//
//   { "version": 1,
//     "duration": 0.4,            clip length
//     "loop": false,              music and other repeating clips
//     "music": false,             recorded as "music" instead of "play" when started
//     "gain": 0.8,                peak level of the finished clip, 0..1 (the mix is normalised to it)
//     "voices": [ {               summed together
//         "wave": "square",       sine | square | saw | triangle | noise
//         "freq": 440,            pitch; for noise the rate of new random values (0 = white noise)
//         "freqEnd": 110,         pitch slide target, reached at the end of the voice; with "notes"
//                                 each note slides by the ratio freqEnd / freq (drum-like drops)
//         "slide": "exp",         exp (even in semitones) | linear
//         "duty": 0.5,            square only: share of the period spent high
//         "start": 0.0,           offset into the clip
//         "length": 0.3,          how long the voice sounds, release included (default: to the end)
//         "volume": 1.0,          relative level in the mix
//         "envelope": { "attack": 0.005, "decay": 0.1, "sustain": 0.5, "release": 0.05 },
//         "vibrato": { "rate": 5, "depth": 0.3 },   depth in semitones
//         "tremolo": { "rate": 12, "depth": 0.8 },  depth as share of the level
//         "lowpass": 3000, "lowpassEnd": 300,       one-pole, optionally sliding
//         "highpass": 200,                          one-pole
//         "notes": "A3 C4 - E4 . x",              a sequence instead of one long note:
//         "step": 0.25,                             one token per step; "-" holds the previous note,
//                                                   "." rests, "x" plays "freq"; the pattern repeats
//                                                   to fill "length"; each note gets the envelope
//         "seed": 1 } ] }                           noise generator seed (default: voice index + 1)
//
// Per sample a voice runs oscillator -> low pass -> high pass -> envelope and tremolo, so every
// voice ends at exactly zero however its filters ring. The recipe's name is its file name.
#include <cstdint>
#include <string>
#include <vector>

namespace ls {

inline constexpr int kSampleRate = 22050;  ///< Hz, every synthesized clip
inline constexpr int kRecipeVersion = 1;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class SlideShape { Exponential, Linear };

/// ADSR; decay and release fall along a quadratic curve, which sounds more natural than a line.
struct Envelope {
    float attack = 0.002f;  ///< s from 0 to full level
    float decay = 0.0f;     ///< s from full level to sustain
    float sustain = 1.0f;   ///< level 0..1 held until the release
    float release = 0.01f;  ///< s to 0; the last part of the voice's (or note's) length
};

/// One note of a sequence, `steps` steps long.
struct Note {
    float freq = 0.0f;  ///< Hz (for noise: the rate of random values)
    int steps = 1;
    bool rest = false;
};

struct Voice {
    Wave wave = Wave::Sine;
    float freq = 440.0f;
    float freqEnd = 0.0f;  ///< 0 = no slide
    SlideShape slide = SlideShape::Exponential;
    float duty = 0.5f;
    float start = 0.0f;
    float length = 0.0f;  ///< resolved by the parser: never 0 in a parsed recipe
    float volume = 1.0f;
    Envelope envelope;
    float vibratoRate = 0.0f, vibratoDepth = 0.0f;  ///< Hz, semitones
    float tremoloRate = 0.0f, tremoloDepth = 0.0f;  ///< Hz, 0..1
    float lowpass = 0.0f, lowpassEnd = 0.0f;        ///< Hz, 0 = off / no slide
    float highpass = 0.0f;                          ///< Hz, 0 = off
    std::vector<Note> notes;                        ///< empty = one note over the whole length
    float step = 0.0f;                              ///< s per note step
    uint32_t seed = 1;
};

struct Recipe {
    std::string name;  ///< the sound's name: the file name without ".json"
    std::string file;  ///< where it came from, for messages
    float duration = 0.0f;
    bool loop = false;
    bool music = false;
    float gain = 0.8f;
    std::vector<Voice> voices;
};

/// Synthesized sound data. Owned by value; AudioSystem keeps one per recipe.
struct Clip {
    std::string name;
    int sampleRate = kSampleRate;  ///< Hz
    std::vector<int16_t> samples;  ///< mono
    bool loop = false;
    bool music = false;
    /// Length in seconds.
    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

/// Parses recipe JSON text. `file` names the source in messages and gives the recipe its name
/// (file name without folder and ".json"). Throws ContentError "<file>: <entry>: <problem>".
Recipe ParseRecipe(const std::string& jsonText, const std::string& file);
/// Reads and parses one recipe file; an unreadable file is a ContentError too.
Recipe LoadRecipeFile(const std::string& path);
/// Renders a recipe to PCM. Deterministic: the same recipe always gives the same samples.
Clip Synthesize(const Recipe& recipe);
/// Samples Synthesize makes of a recipe (its duration in samples, at least one).
size_t SampleCount(const Recipe& recipe);
/// The synthesizer's revision: raise it with every change to what Synthesize makes of a recipe,
/// so clips kept from an older build are made again.
inline constexpr int kSynthRevision = 1;
/// A hash of everything Synthesize reads of the recipe, and of kSynthRevision: two recipes
/// with the same hash give the same samples. The name and file are not part of it.
uint64_t RecipeHash(const Recipe& recipe);
/// The clip played `pitch` times faster (and higher), by linear interpolation; pitch > 0.
Clip Resample(const Clip& clip, float pitch);

}  // namespace ls
