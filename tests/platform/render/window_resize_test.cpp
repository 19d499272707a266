// A window that changes size while the game runs (dragged, maximised, or switched to fullscreen and
// back) is drawn at its new size, the picture fitted and centred with black bars where the shape
// is not 16:9: never the old size's picture in a corner with the rest unpainted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/renderer.h"

namespace ls {
namespace {

// Draws a frame of the reference area in green and checks that it fills the output as it should.
void ExpectFittedFrame(Renderer& r, int w, int h, const char* when) {
    SCOPED_TRACE(when);
    SDL_PumpEvents();
    r.BeginFrame({0, 1, 0, 1});
    ASSERT_EQ(r.OutputWidth(), w);
    ASSERT_EQ(r.OutputHeight(), h);
    const Rect vp = r.Viewport();
    const float scale = std::min(w / 1920.0f, h / 1080.0f);
    EXPECT_NEAR(vp.w, 1920 * scale, 1);
    EXPECT_NEAR(vp.h, 1080 * scale, 1);
    EXPECT_NEAR(vp.x + vp.w * 0.5f, w * 0.5f, 1);
    EXPECT_NEAR(vp.y + vp.h * 0.5f, h * 0.5f, 1);
    Image img = r.ReadPixels();
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    // The picture's corners and centre are painted; the bars are black.
    const int x0 = int(vp.x) + 1, y0 = int(vp.y) + 1, x1 = int(vp.x + vp.w) - 2, y1 = int(vp.y + vp.h) - 2;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {w / 2, h / 2}})
        EXPECT_EQ(img.At(x, y), 0x00ff00ffu) << x << "," << y;
    if (vp.y >= 1) {
        EXPECT_EQ(img.At(w / 2, 0), 0x000000ffu);
        EXPECT_EQ(img.At(w / 2, h - 1), 0x000000ffu);
    }
    if (vp.x >= 1) {
        EXPECT_EQ(img.At(0, h / 2), 0x000000ffu);
        EXPECT_EQ(img.At(w - 1, h / 2), 0x000000ffu);
    }
    r.EndFrame();
}

TEST(RendererWindow, ANewSizeIsDrawnFittedAtThatSize) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto r = Renderer::CreateWindow("Last Storey test", 1280, 720, false);
    ASSERT_TRUE(r);
    ExpectFittedFrame(*r, 1280, 720, "opened");
    SDL_SetWindowSize(r->Window(), 800, 800);
    ExpectFittedFrame(*r, 800, 800, "made square");
    SDL_SetWindowSize(r->Window(), 1500, 600);
    ExpectFittedFrame(*r, 1500, 600, "made wide");
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    r->SetFullscreen(true);
    ExpectFittedFrame(*r, desktop.w, desktop.h, "switched to fullscreen");
    // (Back in a window the size is the window manager's to restore; the dummy driver keeps the
    // desktop's. Under Xvfb with a window manager, F11 twice gives the window back at 1280 x 720.)
}

}  // namespace
}  // namespace ls
