// Fuzzes scene files: reading, "extends" merging, building the objects with their components and
// references, and a few frames of the loaded scene. The input is the scene file; an input holding
// a separator line ("----") also gives the file it may extend as "fuzz_base.json". Shipped scenes
// lie beside it, so it may extend those as well.
#include "fuzz/fuzz_engine.h"

namespace {
lsfuzz::fs::path g_scenes;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_scenes = lsfuzz::StartEngineOwning("scenes");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lsfuzz::WriteInputFiles(g_scenes, "fuzz.json", "fuzz_base.json", data, size);
    lsfuzz::ResetEngine();
    try {
        ls::Engine::Get().LoadSceneFile("fuzz.json");
        lsfuzz::StepFrames(4);
    } catch (const ls::ContentError&) {
    }
    lsfuzz::ResetEngine();
    return 0;
}
