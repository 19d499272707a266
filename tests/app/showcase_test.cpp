// The engine showcase, seen as a player sees it: a headless screenshot, probed pixel by pixel.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/runner.h"
#include "platform/core/math.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

struct Shot {
    SDL_Surface* s = nullptr;
    ~Shot() {
        if (s) SDL_FreeSurface(s);
    }
    Color At(int x, int y) const {
        auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        uint32_t v = 0;
        std::memcpy(&v, p, s->format->BytesPerPixel);
        uint8_t r, g, b, a;
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// World point to screen pixel for the showcase camera (centre 0, 2.5; half height 5; 1920x1080).
std::pair<int, int> Px(Vec2 w) {
    float halfW = 5 * 16.0f / 9.0f;
    return {int(960 + (w.x - 0) / halfW * 960), int(540 - (w.y - 2.5f) / 5 * 540)};
}

Shot TakeShot(double at, const std::string& script) {
    fs::path dir = fs::temp_directory_path() / ("ls_showcase_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << script;
    Options o;
    o.headless = true;
    o.scene = "Showcase";
    o.seconds = at + 0.05;
    o.saveDir = (dir / "save").string();
    o.inputFile = (dir / "in.txt").string();
    o.screenshotFile = (dir / "shot.png").string();
    o.screenshotAt = at;
    EXPECT_EQ(RunGame(o), 0);
    Shot shot;
    shot.s = IMG_Load(o.screenshotFile.c_str());
    fs::remove_all(dir);
    return shot;
}

}  // namespace

TEST(Showcase, ScreenshotShowsPhysicsTriggerUiTextAndLight) {
    // Before anyone reaches it the pad is blue; the walker, steered right, turns it green.
    Shot before = TakeShot(0.2, "");
    ASSERT_NE(before.s, nullptr);
    EXPECT_EQ(before.s->w, 1920);
    auto [px, py] = Px({3.4f, 0.15f});
    Color pad0 = before.At(px, py);
    EXPECT_GT(pad0.b, pad0.g) << "pad idle colour is blue";

    Shot after = TakeShot(2.5, "0.2 stick 1 0\n0.9 stick 0 0\n1.0 tap DropButton\n");
    ASSERT_NE(after.s, nullptr);
    Color pad1 = after.At(px, py);
    EXPECT_GT(pad1.g, pad1.b + 0.05f) << "pad turns green while the walker stands in it";

    // The boxes fell onto the floor: crate wood sits just above the floor at x = -4, not in the air.
    auto [bx, by] = Px({-4.0f, 0.3f});
    Color crate = after.At(bx, by);
    EXPECT_GT(crate.r, crate.b) << "a crate rests on the floor";
    auto [ax, ay] = Px({-4.0f, 4.0f});
    Color air = after.At(ax, ay);
    EXPECT_LT(air.r, 0.35f) << "nothing floats where the first box started";

    // The lamp's light: brighter next to the lamp than in the far corner of the room.
    auto [lx, ly] = Px({-6.0f, 2.2f});
    auto [dx, dy] = Px({0.5f, 6.5f});
    Color lit = after.At(lx, ly), dark = after.At(dx, dy);
    EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 0.1f);

    // Interface: the orange button at the top right, white text in the panel at the top left.
    Color button = after.At(1920 - 60, 60);
    EXPECT_GT(button.r, 0.7f);
    EXPECT_GT(button.r, button.b + 0.4f);
    int bright = 0;
    for (int y = 60; y < 200; ++y)
        for (int x = 60; x < 780; x += 2)
            if (Color c = after.At(x, y); c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++bright;
    EXPECT_GT(bright, 500) << "the five-script text is drawn";
}
