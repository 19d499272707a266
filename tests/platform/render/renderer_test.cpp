// Pixel probes of off-screen frames: shapes, gradients, mirroring, sort order, letterbox bars,
// darkness and lights, UI boxes, PNG output and coordinate mapping.
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "mixed_frame.h"
#include "platform/core/log.h"
#include "platform/render/shape_art.h"

namespace ls {
namespace {

ShapeArt Art(const std::string& shapes, const std::string& extra = "") {
    return ParseShapeArtText(
        R"({"version": 1, "parts": [{"name": "a", "shapes": [)" + shapes + "]}]" + extra + "}", "t",
        "t.json");
}

ShapeArt Square(const char* colour, float size = 2) {
    return Art(R"({"type": "rect", "size": [)" + std::to_string(size) + "," + std::to_string(size) +
               R"(], "fill": ")" + colour + "\"}");
}

constexpr Color kBlue{0, 0, 1, 1};

// Colours match when each channel is within tol (0..1).
::testing::AssertionResult Near(Color got, Color want, float tol = 0.02f) {
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
        std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") wanted ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// Every probe runs on both fillers: the off-screen one and SDL_RenderGeometry, which windows use.
class RendererTest : public ::testing::TestWithParam<Renderer::Raster> {
  protected:
    void SetUp() override {
        r = Renderer::CreateOffscreen(480, 270, GetParam());  // a quarter of the reference size
        ASSERT_TRUE(r);
        r->BeginFrame(kBlue);
        r->SetCamera({0, 0}, 5);
    }
    // The colour the frame shows at a world point.
    Color World(Vec2 w) {
        if (!img.width) img = r->ReadPixels();
        Vec2 s = r->ReferenceToScreen(r->WorldToReference(w));
        return img.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Color Ref(Vec2 ref) {
        if (!img.width) img = r->ReadPixels();
        Vec2 s = r->ReferenceToScreen(ref);
        return img.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    std::unique_ptr<Renderer> r;
    Image img;
};

TEST_P(RendererTest, RedCircleOnClearColour) {
    ShapeArt dot = Art(R"({"type": "circle", "radius": 1, "fill": "#ff0000"})");
    r->DrawSprite(dot, {.position = {1, 1}});
    EXPECT_TRUE(Near(World({1, 1}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(World({1.7f, 1}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(World({2.3f, 1}), kBlue));
    EXPECT_TRUE(Near(World({1.8f, 1.8f}), kBlue));  // outside the circle, inside its box
    EXPECT_TRUE(Near(World({-3, -3}), kBlue));
}

TEST_P(RendererTest, GradientEnds) {
    ShapeArt bar =
        Art(R"({"type": "rect", "size": [6, 2], "fill": {"type": "linear", "from": [-3, 0], "to": [3, 0],
        "stops": [[0, "#ff0000"], [1, "#00ff00"]]}})");
    r->DrawSprite(bar, {});
    EXPECT_TRUE(Near(World({-2.9f, 0}), {1, 0, 0, 1}, 0.05f));
    EXPECT_TRUE(Near(World({2.9f, 0}), {0, 1, 0, 1}, 0.05f));
    EXPECT_TRUE(Near(World({0, 0}), {0.5f, 0.5f, 0, 1}, 0.05f));
}

TEST_P(RendererTest, FlipXMirrorsAboutThePivot) {
    // A red square right of the pivot.
    ShapeArt flag = Art(
        R"({"type": "polygon", "points": [[0.5, -0.5], [1.5, -0.5], [1.5, 0.5], [0.5, 0.5]], "fill": "#ff0000"})");
    r->DrawSprite(flag, {.position = {-2, 0}});
    r->DrawSprite(flag, {.position = {2, 0}, .flipX = true});
    EXPECT_TRUE(Near(World({-1, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(World({-3, 0}), kBlue));
    EXPECT_TRUE(Near(World({1, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(World({3, 0}), kBlue));
}

TEST_P(RendererTest, SortOrderDecidesOverlap) {
    ShapeArt red = Square("#ff0000"), green = Square("#00ff00"), white = Square("#ffffff");
    // Higher order wins though it was submitted first.
    r->DrawSprite(red, {.position = {-4, 0}, .order = 1});
    r->DrawSprite(green, {.position = {-4, 0}, .order = 0});
    // Higher layer beats a higher order.
    r->DrawSprite(red, {.position = {0, 0}, .layer = 1, .order = -5});
    r->DrawSprite(green, {.position = {0, 0}, .layer = 0, .order = 50});
    // Same layer and order: the later draw is on top.
    r->DrawSprite(red, {.position = {4, 0}});
    r->DrawSprite(white, {.position = {4, 0}});
    EXPECT_TRUE(Near(World({-4, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(World({0, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(World({4, 0}), {1, 1, 1, 1}));
}

TEST_P(RendererTest, TintAlphaAndTranslucency) {
    ShapeArt white = Square("#ffffff");
    ShapeArt half = Square("#ffffff80");
    r->DrawSprite(white, {.position = {-3, 0}, .tint = {1, 0, 0, 1}});
    r->DrawSprite(white, {.position = {0, 0}, .alpha = 0.5f});
    r->DrawSprite(half, {.position = {3, 0}});
    EXPECT_TRUE(Near(World({-3, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(World({0, 0}), {0.5f, 0.5f, 1, 1}, 0.03f));
    EXPECT_TRUE(Near(World({3, 0}), {0.5f, 0.5f, 1, 1}, 0.03f));
}

TEST_P(RendererTest, PoseMovesAndHidesParts) {
    ShapeArt art = ParseShapeArtText(R"({"version": 1, "parts": [
        {"name": "base", "shapes": [{"type": "rect", "size": [1, 1], "fill": "#00ff00"}]},
        {"name": "arm", "pivot": [0, 0], "shapes": [{"type": "rect", "center": [2, 0], "size": [1, 1], "fill": "#ff0000"}]}],
      "animations": {"raise": {"loop": false, "duration": 1, "channels": [{"part": "arm", "property": "rotate", "keys": [[0, 90], [1, 90]]}]},
                     "gone": {"hide": ["arm"], "channels": []}}})",
                                     "t", "t.json");
    Pose raise = EvaluatePose(art, "raise", 0.5f), gone = EvaluatePose(art, "gone", 0);
    r->DrawSprite(art, {.position = {-3, -2}});
    r->DrawSprite(art, {.position = {-3, 1}, .pose = &raise});
    r->DrawSprite(art, {.position = {3, 0}, .pose = &gone});
    EXPECT_TRUE(Near(World({-1, -2}), {1, 0, 0, 1}));  // rest: arm to the right
    EXPECT_TRUE(Near(World({-3, 3}), {1, 0, 0, 1}));   // raised: arm above
    EXPECT_TRUE(Near(World({-1, 1}), kBlue));
    EXPECT_TRUE(Near(World({3, 0}), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(World({5, 0}), kBlue));  // hidden
}

TEST_P(RendererTest, CameraAndLines) {
    r->SetCamera({10, 0}, 2.5f);  // zoomed in twice, looking at x = 10
    ShapeArt red = Square("#ff0000", 1);
    r->DrawSprite(red, {.position = {10, 0}});
    r->DrawLine({{8, 1.5f}, {12, 1.5f}}, 0.2f, {1, 1, 0, 1});
    EXPECT_TRUE(Near(Ref({960, 540}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Ref({960 + 0.45f * 216, 540}), {1, 0, 0, 1}));  // 216 reference px per unit
    EXPECT_TRUE(Near(Ref({960 + 0.55f * 216, 540}), kBlue));
    EXPECT_TRUE(Near(World({9, 1.5f}), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(World({9, 1.2f}), kBlue));
}

TEST_P(RendererTest, DarknessDarkensAwayFromLights) {
    r->BeginFrame({1, 1, 1, 1});
    r->SetCamera({0, 0}, 5);
    r->SetDarkness({0.1f, 0.1f, 0.1f, 1});
    r->AddLight({-4, 0}, 2.5f, {1, 1, 1, 1}, 1);
    r->AddConeLight({2, -3}, 90, 40, 5, {1, 0.5f, 0.5f, 1}, 1);  // pointing up
    r->EndWorld();
    r->FillRect({0, 0, 100, 100}, {1, 1, 1, 1});  // UI is not darkened
    EXPECT_TRUE(Near(World({-4, 0}), {1, 1, 1, 1}, 0.05f));
    EXPECT_GT(World({-3, 0}).r, 0.5f);
    EXPECT_TRUE(Near(World({-4, 3}), {0.1f, 0.1f, 0.1f, 1}, 0.02f));
    EXPECT_TRUE(Near(World({6, 3}), {0.1f, 0.1f, 0.1f, 1}, 0.02f));
    Color beam = World({2, -2});
    EXPECT_GT(beam.r, 0.6f);
    EXPECT_LT(beam.g, beam.r);              // the cone's colour
    EXPECT_LT(World({2, -4}).r, 0.15f);     // behind the cone
    EXPECT_LT(World({4.5f, -2}).r, 0.15f);  // beside it
    EXPECT_TRUE(Near(Ref({50, 50}), {1, 1, 1, 1}));
}

TEST_P(RendererTest, UiBoxesAndSprites) {
    r->SetCamera({0, 0}, 5);
    r->DrawSprite(Square("#00ff00", 20), {});  // world under the UI
    r->FillRect({100, 100, 200, 100}, {1, 0, 0, 1});
    r->FillRectGradient({400, 100, 200, 400}, {1, 1, 1, 1}, {0, 0, 0, 1});
    r->DrawBox({700, 100, 300, 300},
               {.fill = {1, 1, 0, 1}, .cornerRadius = 60, .outline = {0, 0, 0, 1}, .outlineWidth = 20});
    ShapeArt dot = Art(R"({"type": "circle", "radius": 1, "fill": "#ff00ff"})", R"(, "size": [2, 2])");
    r->DrawSpriteScreen(dot, {1200, 100, 400, 200});  // fitted: 200 px across, centred
    EXPECT_TRUE(Near(Ref({200, 150}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Ref({500, 110}), {1, 1, 1, 1}, 0.06f));
    EXPECT_TRUE(Near(Ref({500, 490}), {0, 0, 0, 1}, 0.06f));
    EXPECT_TRUE(Near(Ref({850, 250}), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(Ref({850, 108}), {0, 0, 0, 1}));  // outline along the top
    EXPECT_TRUE(Near(Ref({708, 108}), {0, 1, 0, 1}));  // rounded corner lets the world through
    EXPECT_TRUE(Near(Ref({1400, 200}), {1, 0, 1, 1}));
    EXPECT_TRUE(Near(Ref({1250, 200}), {0, 1, 0, 1}));
}

TEST_P(RendererTest, MissingSpriteDrawsMagenta) {
    std::vector<std::string> lines;
    LogSink old = SetLogSink(
        [&](LogLevel, const std::string& t, const std::string& m) { lines.push_back(t + ": " + m); });
    std::string name = std::string("no_such_sprite_") + (GetParam() == Renderer::Raster::Own ? "a" : "b");
    r->DrawSprite(SpriteLibrary::Instance().Get(name), {});
    SetLogSink(old);
    EXPECT_TRUE(Near(World({0, 0}), {1, 0, 1, 1}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "RENDER: missing sprite '" + name + "'");
}

INSTANTIATE_TEST_SUITE_P(Fillers, RendererTest,
                         ::testing::Values(Renderer::Raster::Own, Renderer::Raster::SdlGeometry),
                         [](const auto& p) { return p.param == Renderer::Raster::Own ? "Own" : "Sdl"; });

TEST_P(RendererTest, TranslucentFanHasNoSeams) {
    // A half-transparent circle is many triangles meeting at the centre; a pixel drawn twice
    // (or missed) on a shared edge would show as a line.
    ShapeArt dot = Art(R"({"type": "circle", "radius": 4, "fill": "#ffffff80"})", R"(, "size": [8, 8])");
    r->BeginFrame({0, 0, 0, 1});
    r->DrawSprite(dot, {});
    Image shot = r->ReadPixels();
    Vec2 c = r->ReferenceToScreen(r->WorldToReference({0, 0}));
    int odd = 0;
    for (int y = static_cast<int>(c.y) - 70; y < c.y + 70; ++y)
        for (int x = static_cast<int>(c.x) - 70; x < c.x + 70; ++x)
            odd += shot.At(x, y) != shot.At(static_cast<int>(c.x), static_cast<int>(c.y));
    if (GetParam() == Renderer::Raster::Own) {
        EXPECT_EQ(odd, 0);
    } else {
        EXPECT_LT(odd, 140 * 140 / 50);  // SDL's own edge rule is looser; only a few strays
    }
}

TEST_P(RendererTest, KeptPicturesLookLikeFilledShapes) {
    // The first frame fills every part; later frames copy the pictures kept of them. The two may
    // differ only along edges, by rounding of where a part falls inside its pixels.
    const ShapeArt& figure = SpriteLibrary::Instance().Get("figure");
    const ShapeArt& crate = SpriteLibrary::Instance().Get("crate");
    ShapeArt glass = Art(
        R"({"type": "circle", "radius": 1, "fill": "#40ff4080", "outline": {"color": "#000000", "width": 0.1}})");
    Pose walk = EvaluatePose(figure, "walk", 0.3f);
    auto frame = [&] {
        r->BeginFrame(kBlue);
        r->SetCamera({0.013f, -0.021f}, 3);
        r->DrawSprite(crate, {.position = {-5, 1}, .rotation = 17});
        r->DrawSprite(figure, {.position = {-1, 0}, .pose = &walk});
        r->DrawSprite(figure,
                      {.position = {2.2f, 0}, .flipX = true, .tint = {1, 0.5f, 0.5f, 1}, .pose = &walk});
        r->DrawSprite(glass, {.position = {5, 0}, .scale = {1.3f, 1.3f}});
        return r->ReadPixels();
    };
    Image filled = frame();
    EXPECT_EQ(r->FrameStats().blits, 0);
    frame();
    Image kept = frame();
    EXPECT_GT(r->FrameStats().blits, 4);
    EXPECT_EQ(r->FrameStats().triangles, 0);
    EXPECT_GT(r->PictureCacheBytes(), 0u);
    auto near = [](uint32_t a, uint32_t b) {
        for (int s = 8; s < 32; s += 8)
            if (std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)) > 6)
                return false;
        return true;
    };
    int differ = 0, unexplained = 0;
    for (int y = 1; y + 1 < filled.height; ++y)
        for (int x = 1; x + 1 < filled.width; ++x) {
            if (near(filled.At(x, y), kept.At(x, y))) continue;
            ++differ;
            bool a = false, b = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    a = a || near(filled.At(x, y), kept.At(x + dx, y + dy));
                    b = b || near(kept.At(x, y), filled.At(x + dx, y + dy));
                }
            unexplained += !(a && b);
        }
    EXPECT_LT(differ, filled.width * filled.height / 100);
    // A part put in the wrong place leaves hundreds of pixels no shift explains.
    EXPECT_LT(unexplained, filled.width * filled.height / 2000) << differ << " differ";
}

TEST_P(RendererTest, StillSceneryIsCopiedAsOneLayerAndLooksAsBefore) {
    // The sky and the hills stand still: after half a second they are composed into one picture
    // and copied as one. A cloud drifting in front of the hills, the crates in front of it and a
    // figure walking in front of everything keep their places, and the frame looks as it did when
    // every part was copied by itself.
    ShapeArt sky = Square("#3070c0", 24);
    ShapeArt hills = Art(R"({"type": "rect", "size": [18, 4], "fill": "#40a040"})");
    ShapeArt cloud = Art(R"({"type": "circle", "radius": 1.5, "fill": "#ffffffc0"})");
    const ShapeArt& crate = SpriteLibrary::Instance().Get("crate");
    const ShapeArt& figure = SpriteLibrary::Instance().Get("figure");
    Pose walk = EvaluatePose(figure, "walk", 0.3f);
    auto frame = [&](int f, Vec2 camera = {0, 0}) {
        const float step = static_cast<float>(f % 2) * 0.5f;
        r->BeginFrame(kBlue);
        r->SetCamera(camera, 5);
        r->DrawSprite(sky, {.layer = -10});
        r->DrawSprite(hills, {.position = {0, -3}, .layer = -8});
        r->DrawSprite(cloud, {.position = {1 + step, -1.5f}, .layer = -7});
        r->DrawSprite(crate, {.position = {2, -1.5f}, .layer = -5});
        r->DrawSprite(crate, {.position = {-4, -1}, .rotation = 10, .layer = -5});
        r->DrawSprite(figure, {.position = {1.5f - step, -1}, .pose = &walk, .layer = 5});
        return r->ReadPixels();
    };
    Image before;
    for (int f = 0; f <= 44; ++f) {
        Image shot = frame(f);
        if (f == 2) {
            before = shot;
            EXPECT_EQ(r->FrameStats().layers, 0);
            EXPECT_GT(r->FrameStats().blits, 6);
        }
        if (f < 44) continue;
        EXPECT_EQ(r->FrameStats().layers, 1);
        EXPECT_EQ(r->FrameStats().triangles, 0);
        int off = 0;
        for (size_t i = 0; i < shot.pixels.size(); ++i)
            for (int sh = 8; sh < 32; sh += 8) {
                const int d = std::abs(static_cast<int>((shot.pixels[i] >> sh) & 255) -
                                       static_cast<int>((before.pixels[i] >> sh) & 255));
                // SDL blends each part's texture itself and may round a level apart.
                off += d > (GetParam() == Renderer::Raster::Own ? 0 : 2);
            }
        EXPECT_EQ(off, 0);
    }
    // The camera moves: the kept picture no longer fits and the parts are copied one by one.
    frame(46, {0.5f, 0});
    EXPECT_EQ(r->FrameStats().layers, 0);
    EXPECT_LE(r->PictureCacheBytes(), 16u << 20);
}

TEST(RendererKeptSurface, FramesOverStillSceneryLeaveNothingOfTheLastBehind) {
    // Once the still scenery is one picture, a frame copies it only where the last frame drew
    // something over it. A figure walking across, a crate that comes and goes, a text and a
    // clipped panel that move, and darkness on some frames leave nothing behind: every frame looks
    // as it does drawn by a renderer that has drawn nothing before.
    ShapeArt sky = Square("#3070c0", 24);
    ShapeArt hills = Art(R"({"type": "rect", "size": [18, 4], "fill": "#40a040"})");
    auto draw = [&](Renderer& r, int f) {
        test::DrawMixedFrame(r, f, sky, hills, 1.0f / 27);  // a step of a pixel: 270 rows show 10 units
        return r.ReadPixels();
    };
    auto r = Renderer::CreateOffscreen(480, 270);
    ASSERT_TRUE(r);
    int restored = 0;
    for (int f = 0; f < 60; ++f) {
        Image shot = draw(*r, f);
        if (f < 34) continue;
        EXPECT_EQ(r->FrameStats().layers, 1);
        restored += r->FrameStats().layerRows < 270;
        auto fresh = Renderer::CreateOffscreen(480, 270);
        Image want;
        for (int k = 0; k < 3; ++k) want = draw(*fresh, f);
        EXPECT_EQ(fresh->FrameStats().layers, 0);
        int differ = 0;
        for (size_t i = 0; i < want.pixels.size(); ++i) differ += shot.pixels[i] != want.pixels[i];
        EXPECT_EQ(differ, 0) << "frame " << f;
    }
    // Only the frames after a dark one copy the whole picture.
    EXPECT_GE(restored, 20);
}

TEST(RendererLetterbox, BarsAreBlackForOtherShapes) {
    struct Case {
        int w, h;
        Vec2 bar, inside;
    } cases[] = {
        {400, 400, {200, 20}, {200, 200}},  // taller: bars above and below
        {800, 300, {20, 150}, {400, 150}},  // wider: bars left and right
    };
    for (const Case& c : cases) {
        auto r = Renderer::CreateOffscreen(c.w, c.h);
        ASSERT_TRUE(r);
        r->BeginFrame({1, 1, 1, 1});
        r->SetCamera({0, 0}, 5);
        r->DrawSprite(
            ParseShapeArtText(
                R"({"version": 1, "parts": [{"name": "a", "shapes": [{"type": "rect", "size": [100, 100], "fill": "#ff0000"}]}]})",
                "t", "t"),
            {});
        r->FillRect({-500, -500, 3000, 3000}, {0, 1, 0, 1});  // UI beyond the reference is clipped too
        Image img = r->ReadPixels();
        EXPECT_EQ(img.At(static_cast<int>(c.bar.x), static_cast<int>(c.bar.y)), 0x000000ffu)
            << c.w << "x" << c.h;
        EXPECT_EQ(img.At(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), 0x00ff00ffu);
        // Mapping window pixels to the reference screen accounts for the bars.
        Rect vp = r->Viewport();
        Vec2 topLeft = r->ScreenToReference({vp.x, vp.y});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 0, 1e-3);
        Vec2 br = r->ScreenToReference({vp.x + vp.w, vp.y + vp.h});
        EXPECT_NEAR(br.x, 1920, 2);  // the viewport is rounded to whole pixels
        EXPECT_NEAR(br.y, 1080, 2);
        Vec2 centre = r->ScreenToWorld({vp.x + vp.w / 2, vp.y + vp.h / 2});
        EXPECT_NEAR(centre.x, 0, 0.05);
        EXPECT_NEAR(centre.y, 0, 0.05);
        Vec2 top = r->ScreenToWorld({vp.x + vp.w / 2, vp.y});
        EXPECT_NEAR(top.y, 5, 0.05);
    }
}

TEST(RendererPng, WrittenAndReadable) {
    auto r = Renderer::CreateOffscreen(320, 180);
    ASSERT_TRUE(r);
    r->BeginFrame({0, 0, 1, 1});
    r->FillRect({0, 0, 960, 1080}, {1, 0, 0, 1});
    std::string path =
        (std::filesystem::temp_directory_path() / ("ls_render_" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(r->SavePNG(path));
    r->EndFrame();
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 180);
    auto pixel = [&](int x, int y) {
        Uint8 cr, cg, cb, ca;
        Uint32 v = 0;
        std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        SDL_GetRGBA(v, s->format, &cr, &cg, &cb, &ca);
        return (Uint32(cr) << 24) | (Uint32(cg) << 16) | (Uint32(cb) << 8) | ca;
    };
    EXPECT_EQ(pixel(10, 10), 0xff0000ffu);
    EXPECT_EQ(pixel(300, 10), 0x0000ffffu);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
    EXPECT_FALSE(r->SavePNG("/nonexistent-dir/x.png"));
}

TEST(RendererWindow, OpensOnTheDummyDriver) {
    // Headless machines have no display; SDL's dummy driver still gives a window surface.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto r = Renderer::CreateWindow("Last Storey test", 640, 480, false);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->IsOffscreen());
    r->BeginFrame({0, 1, 0, 1});
    EXPECT_NEAR(r->Viewport().w, 640, 1);
    EXPECT_NEAR(r->Viewport().h, 360, 1);
    Image img = r->ReadPixels();
    EXPECT_EQ(img.At(320, 240), 0x00ff00ffu);
    EXPECT_EQ(img.At(320, 10), 0x000000ffu);
    r->EndFrame();
}

TEST(RendererWindow, FullscreenOpensAtTheDesktopSizeLetterboxed) {
    // Opened at the windowed size and grown later, the picture could stay in the first size's
    // corner; fullscreen opens at the desktop's size and the frame is fitted to that.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto r = Renderer::CreateWindow("Last Storey test", 640, 360, true);
    ASSERT_TRUE(r);
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    r->BeginFrame({0, 1, 0, 1});
    EXPECT_EQ(r->OutputWidth(), desktop.w);
    EXPECT_EQ(r->OutputHeight(), desktop.h);
    Rect vp = r->Viewport();
    EXPECT_NEAR(vp.x + vp.w * 0.5f, desktop.w * 0.5f, 1);  // centred
    EXPECT_NEAR(vp.y + vp.h * 0.5f, desktop.h * 0.5f, 1);
    Image img = r->ReadPixels();
    EXPECT_EQ(img.At(desktop.w / 2, desktop.h / 2), 0x00ff00ffu);
    if (vp.y >= 1) {
        EXPECT_EQ(img.At(desktop.w / 2, 0), 0x000000ffu);  // bar painted black
    }
    if (vp.x >= 1) {
        EXPECT_EQ(img.At(0, desktop.h / 2), 0x000000ffu);
    }
    r->EndFrame();
}

}  // namespace
}  // namespace ls
