// Draws the game's desktop icon from its shape art: the house under a night sky with a zombie at
// the door, written as a square PNG.
//
//   build/test/app_icon OUT.png [--size PIXELS]
//
// --size sets the side of the picture (default 256). The installed icon, cmake/laststorey.png, was
// written with it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pictures.h"

using namespace ls;

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr, "app_icon: %s\nusage: app_icon OUT.png [--size PIXELS]\n", problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no output file");
    const std::string out = argv[1];
    int size = 256;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            size = std::atoi(argv[++i]);
            if (size < 16 || size > 1024) return Usage("--size must be 16 to 1024");
        } else {
            return Usage("unknown argument '" + a + "'");
        }
    }
    pictures::StartEngine();
    auto r = Renderer::CreateOffscreen(1920, 1080);
    if (!r) return Usage("cannot make an off-screen renderer");

    // The icon is the middle square of the reference screen.
    const float x0 = 420, side = 1080;
    r->BeginFrame(Color::Clear());
    BoxStyle sky;
    sky.fill = Color{0.10f, 0.13f, 0.30f, 1};
    sky.fillBottom = Color{0.32f, 0.18f, 0.30f, 1};
    sky.gradient = true;
    sky.cornerRadius = 190;
    sky.outline = Color{0.05f, 0.05f, 0.10f, 1};
    sky.outlineWidth = 24;
    r->DrawBox({x0, 0, side, side}, sky);
    SpriteLibrary& lib = SpriteLibrary::Instance();
    r->DrawSpriteScreen(lib.Get("house_moon"), {x0 + 690, 90, 260, 260});
    r->DrawSpriteScreen(lib.Get("ui_house"), {x0 + 110, 150, 700, 760});
    r->DrawSpriteScreen(lib.Get("zombie_standart"), {x0 + 600, 420, 400, 600});
    Image img = r->ReadPixels();
    r->EndFrame();
    if (img.width < 1920 || img.height < 1080) return Usage("the off-screen picture is too small");

    // Box-filter the 1080 x 1080 square down to size x size.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Usage("cannot make the picture");
    auto* dst = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx0 = 420 + x * 1080 / size, sx1 = 420 + (x + 1) * 1080 / size;
            const int sy0 = y * 1080 / size, sy1 = (y + 1) * 1080 / size;
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const uint32_t p = img.pixels[static_cast<size_t>(sy) * img.width + sx];
                    for (int c = 0; c < 4; ++c) acc[c] += (p >> (24 - 8 * c)) & 0xFF;
                }
            Uint8* d = dst + y * s->pitch + x * 4;
            for (int c = 0; c < 4; ++c) d[c] = static_cast<Uint8>(n ? acc[c] / n + 0.5 : 0);
        }
    }
    const bool ok = IMG_SavePNG(s, out.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        std::fprintf(stderr, "app_icon: cannot write '%s'\n", out.c_str());
        return 1;
    }
    return 0;
}
