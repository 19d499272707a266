// A flare on a dark day, seen as a player sees it: a headless screenshot of day 8 with a flare
// burning on the ground floor away from the player, against the same moment without it.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/runner.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

// The mean of red, green and blue over a box of the screenshot (0..1 each).
struct Mean {
    double r = 0, g = 0, b = 0;
};

Mean TakeShot(bool withFlare) {
    const fs::path dir = fs::temp_directory_path() / ("ls_flare_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(LS_SOURCE_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    // A day 8 of our own: the game's dark day with the flare dropped 6 units right of the player.
    nlohmann::json build = nlohmann::json::parse(std::ifstream(dir / "assets/scenes/build.json"));
    build["scenes"].push_back({{"index", 990}, {"name", "FlareNight"}, {"file", "flare_night.json"}});
    std::ofstream(dir / "assets/scenes/build.json") << build.dump();
    nlohmann::json objects = nlohmann::json::array();
    if (withFlare)
        objects.push_back(
            {{"name", "FlareDrop"},
             {"position", {8.0, -9.0}},
             {"components", {{{"type", "ShowcaseSpawn"}, {"what", "thrown_flare"}, {"still", true}}}}});
    std::ofstream(dir / "assets/scenes/flare_night.json")
        << nlohmann::json{{"version", 1}, {"extends", "day_08.json"}, {"objects", objects}}.dump();
    std::ofstream(dir / "in.txt") << "0.3 tap ButtonReady\n";
    Options o;
    o.headless = true;
    o.assetDir = (dir / "assets").string();
    o.scene = "FlareNight";
    o.seconds = 3.05;
    o.saveDir = (dir / "save").string();
    o.inputFile = (dir / "in.txt").string();
    o.screenshotFile = (dir / "shot.png").string();
    o.screenshotAt = 3;
    EXPECT_EQ(RunGame(o), 0);
    Mean m;
    if (SDL_Surface* s = IMG_Load(o.screenshotFile.c_str())) {
        // The wall and floor round the flare: right of the player, where his flashlight (not yet
        // on) would not reach anyway.
        int n = 0;
        for (int y = 560; y < 820; y += 4)
            for (int x = 1330; x < 1610; x += 4) {
                auto* p =
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
                uint32_t v = 0;
                std::memcpy(&v, p, s->format->BytesPerPixel);
                uint8_t r, g, b, a;
                SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
                m.r += r / 255.0;
                m.g += g / 255.0;
                m.b += b / 255.0;
                ++n;
            }
        m.r /= n;
        m.g /= n;
        m.b /= n;
        SDL_FreeSurface(s);
    } else {
        ADD_FAILURE() << "no screenshot";
    }
    fs::remove_all(dir);
    return m;
}

}  // namespace

TEST(ThrownFlare, AFlareLightsTheDarkAroundItRed) {
    Mean dark = TakeShot(false), lit = TakeShot(true);
    EXPECT_GT(lit.r, dark.r + 0.08) << "the flare's red light falls on the wall and floor round it";
    EXPECT_GT(lit.r - lit.b, dark.r - dark.b + 0.05) << "and it is red";
}
