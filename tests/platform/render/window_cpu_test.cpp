// A window on a display whose only GL is a software one is drawn by the game's own raster straight
// into the window's surface. It must show what the off-screen renderer draws of the same frames:
// sprites, poses, still scenery kept between frames, darkness, texts and clipped panels, also after
// the window changes size and so gets a new surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"

namespace ls {
namespace {

ShapeArt Rect(float w, float h, const char* colour) {
    return ParseShapeArtText(
        R"({"version": 1, "parts": [{"name": "a", "shapes": [{"type": "rect", "size": [)" +
            std::to_string(w) + "," + std::to_string(h) + R"(], "fill": ")" + colour + "\"}]}]}",
        "t", "t.json");
}

TEST(RendererWindow, DrawnOnTheProcessorShowsWhatOffscreenDraws) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // as on a display with no GL but a software one
    auto win = Renderer::CreateWindow("Last Storey test", 480, 270, false);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->IsOffscreen());
    const ShapeArt sky = Rect(40, 24, "#3070c0"), hills = Rect(18, 4, "#40a040");
    const ShapeArt& crate = SpriteLibrary::Instance().Get("crate");
    const ShapeArt& figure = SpriteLibrary::Instance().Get("figure");
    auto draw = [&](Renderer& r, int f) {
        Pose walk = EvaluatePose(figure, "walk", static_cast<float>(f % 4) * 0.1f);
        r.BeginFrame({0, 0, 1, 1});
        r.SetCamera({0, 0}, 5);
        r.DrawSprite(sky, {.layer = -10});
        r.DrawSprite(hills, {.position = {0, -3}, .layer = -8});
        if (f % 5 != 0)
            r.DrawSprite(crate, {.position = {-3 + static_cast<float>(f % 7) * 0.15f, 2}, .layer = 2});
        r.DrawSprite(figure,
                     {.position = {-6 + static_cast<float>(f) * 0.1f, -1}, .pose = &walk, .layer = 5});
        if (f % 9 == 4) {
            r.SetDarkness({0.2f, 0.2f, 0.3f, 1});
            r.AddLight({0, 0}, 3, {1, 1, 1, 1}, 1);
        }
        r.EndWorld();
        if (f % 3 != 0)
            r.DrawText("Coins " + std::to_string(f), "Default", 60,
                       {40.0f + static_cast<float>(f) * 9, 900, 700, 100}, TextAlign::Left, {1, 1, 0.5f, 1},
                       false);
        if (f % 4 < 2) {
            const ls::Rect clip{300, 100, 500, 300};
            r.SetClip(&clip);
            r.DrawBox({200.0f + static_cast<float>(f) * 5, 150, 400, 200},
                      {.fill = {0.8f, 0.2f, 0.2f, 1}, .cornerRadius = 20});
            r.SetClip(nullptr);
        }
        Image shot = r.ReadPixels();
        r.EndFrame();
        return shot;
    };
    std::unique_ptr<Renderer> off;
    for (int f = 0; f < 40; ++f) {
        if (f == 24) SDL_SetWindowSize(win->Window(), 640, 300);  // letterboxed from here on
        SDL_PumpEvents();
        Image shown = draw(*win, f);
        if (!off || off->OutputWidth() != shown.width || off->OutputHeight() != shown.height)
            off = Renderer::CreateOffscreen(shown.width, shown.height);
        ASSERT_TRUE(off);
        Image want = draw(*off, f);
        ASSERT_EQ(shown.width, f < 24 ? 480 : 640) << "frame " << f;
        ASSERT_EQ(shown.height, f < 24 ? 270 : 300) << "frame " << f;
        int differ = 0;
        for (size_t i = 0; i < want.pixels.size(); ++i) differ += shown.pixels[i] != want.pixels[i];
        // The first frame at a size may round an edge of a sprite part otherwise: the window's
        // first frame draws parts as shapes, and a part's picture keeps the pixel phase of the
        // place it was made at. From then on both keep the same pictures.
        if (f == 0 || f == 24)
            EXPECT_LE(differ, static_cast<int>(want.pixels.size() / 1000)) << "frame " << f;
        else
            EXPECT_EQ(differ, 0) << "frame " << f;
    }
}

}  // namespace
}  // namespace ls
