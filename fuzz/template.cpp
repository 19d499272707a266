// Fuzzes template files: reading, "extends" chains, and instances of the template living a few
// frames. The input is the template "fuzz"; an input holding a separator line ("----") also gives
// the template "fuzz_base" it may extend. Shipped templates lie beside them.
#include "fuzz/fuzz_engine.h"

namespace {
lsfuzz::fs::path g_templates;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_templates = lsfuzz::StartEngineOwning("templates");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lsfuzz::WriteInputFiles(g_templates, "fuzz.json", "fuzz_base.json", data, size);
    ls::SceneLoader::ClearCache();
    lsfuzz::ResetEngine();
    try {
        // Two instances, as a spawner makes them: the second comes from the cached file.
        ls::Engine::Get().Instantiate("fuzz", {1, 2});
        ls::Engine::Get().Instantiate("fuzz", {-3, 0.5f}, 180);
        lsfuzz::StepFrames(4);
    } catch (const ls::ContentError&) {
    }
    lsfuzz::ResetEngine();
    return 0;
}
