// Fuzzes the sound recipe reader and renders an accepted recipe to samples.
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/audio/synth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lsfuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ls::Recipe recipe;
    try {
        recipe = ls::ParseRecipe(text, "sounds/Fuzz.json");
    } catch (const ls::ContentError&) {
        return 0;
    }
    // A long clip of many voices is valid and simply slow to render; the fuzzer's hang limit is
    // meant for loops that never end, so such recipes are read but not rendered.
    if (recipe.duration * static_cast<float>(recipe.voices.size()) > 8.0f) return 0;
    ls::Clip clip = ls::Synthesize(recipe);
    (void)ls::Resample(clip, 1.5f);
    return 0;
}
