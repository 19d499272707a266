// Frame cost of the off-screen renderer at the reference size 1920 x 1080: 500 shape sprites at half
// size (50 to 100 pixels: boxes, crates, lamps and walking figures spread over the screen) and 100
// texts, as in a busy fight with its HUD.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"

namespace {

using namespace ls;

// Holds everything a frame needs, so that building the renderer and the strings stays outside the
// timed loops. The sprite pointers are borrowed from SpriteLibrary and looked up anew for each
// Scene.
struct Scene {
    explicit Scene(Renderer::Raster raster = Renderer::Raster::Own)
        : r(Renderer::CreateOffscreen(1920, 1080, raster)) {
        // The number makes each string different: the last one, i = 99, reads "Coins 3663 /
        // Killed: 99".
        for (int i = 0; i < 100; ++i)
            texts.push_back("Coins " + std::to_string(i * 37) + " / Killed: " + std::to_string(i));
    }
    std::unique_ptr<Renderer> r;
    const ShapeArt* box = &SpriteLibrary::Instance().Get("box");
    const ShapeArt* crate = &SpriteLibrary::Instance().Get("crate");
    const ShapeArt* figure = &SpriteLibrary::Instance().Get("figure");
    const ShapeArt* lamp = &SpriteLibrary::Instance().Get("lamp");
    std::vector<Pose> poses;
    std::vector<std::string> texts;
    void Frame(float t, bool darkness, int sprites = 500, int textCount = 100) {
        r->BeginFrame({0.5f, 0.7f, 0.9f, 1});
        r->SetCamera({0, 0}, 5);  // 108 pixels per world unit
        // Sized before the loop because each figure's draw keeps a pointer into this vector, which
        // growth would invalidate. With 500 sprites the last figure is i = 498, slot 124; a larger
        // sprite count needs more slots. From the second frame on, the resize changes nothing.
        poses.resize(125);
        for (int i = 0; i < sprites; ++i) {
            // A grid of 25 columns and 20 rows. Sprite 499 is in column 24, row 19, at about
            // (8.54, 4.43), still inside the view of about 8.9 by 5 units either side of the
            // centre.
            float x = -8.5f + (i % 25) * 0.71f, y = -4.5f + (i / 25) * 0.47f;
            SpriteDraw d{.position = {x, y}, .scale = {0.5f, 0.5f}, .order = i};
            switch (i % 4) {
                case 0:
                    r->DrawSprite(*box, d);
                    break;
                case 1:
                    r->DrawSprite(*crate, d);
                    break;
                case 2:
                    // The time offset puts neighbouring figures 0.4 s apart in the walk, so they
                    // don't all share one pose.
                    poses[i / 4] = EvaluatePose(*figure, "walk", t + i * 0.1f);
                    d.pose = &poses[i / 4];
                    // Only i % 4 == 2 gets here, so this flips every other figure: 2 and 10, but
                    // not 6.
                    d.flipX = i % 8 == 2;
                    r->DrawSprite(*figure, d);
                    break;
                default:
                    r->DrawSprite(*lamp, d);
                    break;
            }
        }
        if (darkness) {
            r->SetDarkness({0.1f, 0.1f, 0.2f, 1});
            r->AddLight({-3, 0}, 3, {1, 0.9f, 0.7f, 1}, 1);
            r->AddConeLight({2, 0}, 20, 40, 6, {1, 1, 1, 1}, 1);
        }
        r->EndWorld();
        // Five columns of 384 pixels and twenty rows of 54 fill 1920 x 1080; text 99 starts at
        // (1536, 1026). The count must not exceed the 100 strings built in the constructor.
        for (int i = 0; i < textCount; ++i)
            r->DrawText(texts[i], "Default", 24, {(i % 5) * 384.0f, (i / 5) * 54.0f, 384, 54},
                        TextAlign::Left, {1, 1, 1, 1}, false);
        r->EndFrame();
    }
};

void BM_Frame500Sprites100Texts(benchmark::State& state) {
    Scene s;
    float t = 0;
    for (auto _ : state) {
        s.Frame(t, false);
        t += 1 / 60.0f;
    }
    state.counters["triangles"] = s.r->FrameStats().triangles;
    state.counters["sprites"] = s.r->FrameStats().sprites;
}
BENCHMARK(BM_Frame500Sprites100Texts)->Unit(benchmark::kMillisecond);

void BM_Frame500Sprites100TextsDark(benchmark::State& state) {
    Scene s;
    float t = 0;
    for (auto _ : state) {
        s.Frame(t, true);
        t += 1 / 60.0f;
    }
}
BENCHMARK(BM_Frame500Sprites100TextsDark)->Unit(benchmark::kMillisecond);

// The same frame through SDL_RenderGeometry in SDL's software renderer, for comparison.
void BM_Frame500Sprites100TextsSdlGeometry(benchmark::State& state) {
    Scene s(Renderer::Raster::SdlGeometry);
    float t = 0;
    for (auto _ : state) s.Frame(t += 1 / 60.0f, false);
}
BENCHMARK(BM_Frame500Sprites100TextsSdlGeometry)->Unit(benchmark::kMillisecond);

// The two halves of the frame on their own.
void BM_Sprites500(benchmark::State& state) {
    Scene s;
    float t = 0;
    for (auto _ : state) s.Frame(t += 1 / 60.0f, false, 500, 0);
}
BENCHMARK(BM_Sprites500)->Unit(benchmark::kMillisecond);

void BM_Texts100(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.Frame(0, false, 0, 100);
}
BENCHMARK(BM_Texts100)->Unit(benchmark::kMillisecond);

// The fixed cost of a frame with nothing drawn. BM_Sprites500 and BM_Texts100 both include it, so
// adding their times counts it twice.
void BM_EmptyFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.Frame(0, false, 0, 0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_TessellateFigure(benchmark::State& state) {
    for (auto _ : state) {
        // Cleared on every pass, and so part of the measured time; otherwise later passes would
        // ask for a figure the library had already handed out. No Scene is alive here to hold
        // pointers into the library.
        SpriteLibrary::Instance().Clear();
        benchmark::DoNotOptimize(&SpriteLibrary::Instance().Get("figure"));
    }
}
BENCHMARK(BM_TessellateFigure)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
