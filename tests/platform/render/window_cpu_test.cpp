// A window on a display whose only GL is a software one is drawn by the game's own raster straight
// into the window's surface. It must show what the off-screen renderer draws of the same frames:
// sprites, poses, still scenery kept between frames, darkness, texts and clipped panels, also after
// the window changes size and so gets a new surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "mixed_frame.h"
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
    auto draw = [&](Renderer& r, int f) {
        test::DrawMixedFrame(r, f, sky, hills, 1.0f / 27);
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
