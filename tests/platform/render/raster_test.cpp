// The off-screen triangle filler: banding across workers changes nothing, shared edges are exact.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/render/part_cache.h"
#include "platform/render/soft_raster.h"

namespace ls::raster {
namespace {

TEST(SoftRaster, WorkersGiveTheSamePicture) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-50, 450);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i < 3000; ++i) {
        v.push_back({{pos(rng), pos(rng)},
                     {Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng))},
                     {0, 0}});
        idx.push_back(i);
    }
    std::vector<Segment> segs = {{0, 999, Blend::None}, {999, 999, Blend::Alpha}, {1998, 999, Blend::Add}};
    std::vector<uint32_t> a(400 * 300, 0xFF102030u), b = a;
    Target ta{a.data(), 400, 400, 300}, tb{b.data(), 400, 400, 300};
    BandPool one(1), many(5);
    one.Draw(ta, {0, 0, 400, 300}, v.data(), idx.data(), segs);
    many.Draw(tb, {0, 0, 400, 300}, v.data(), idx.data(), segs);
    EXPECT_TRUE(a == b);
    size_t changed = 0;
    for (uint32_t p : a) changed += p != 0xFF102030u;
    EXPECT_GT(changed, a.size() / 2);
}

TEST(SoftRaster, ClipAndBlendModes) {
    std::vector<uint32_t> px(16 * 16, 0xFF000000u);
    Target t{px.data(), 16, 16, 16};
    // A quad over the whole target, clipped to the middle.
    std::vector<SDL_Vertex> v = {{{-5, -5}, {200, 100, 50, 128}, {0, 0}},
                                 {{30, -5}, {200, 100, 50, 128}, {0, 0}},
                                 {{30, 30}, {200, 100, 50, 128}, {0, 0}},
                                 {{-5, 30}, {200, 100, 50, 128}, {0, 0}}};
    std::vector<int> idx = {0, 1, 2, 0, 2, 3};
    DrawTriangles(t, {4, 4, 12, 12}, v.data(), idx.data(), 6, Blend::Alpha);
    EXPECT_EQ(px[0], 0xFF000000u);
    EXPECT_EQ(px[16 * 4 + 3], 0xFF000000u);
    EXPECT_EQ(px[16 * 4 + 4], 0xFF643219u);  // half of (200, 100, 50) over black
    EXPECT_EQ(px[16 * 11 + 11], 0xFF643219u);
    EXPECT_EQ(px[16 * 12 + 12], 0xFF000000u);
    DrawTriangles(t, {0, 0, 16, 16}, v.data(), idx.data(), 6, Blend::Add);
    EXPECT_EQ(px[0], 0xFF643219u);
    EXPECT_EQ(px[16 * 5 + 5], 0xFFC86432u);  // added twice
    DrawTriangles(t, {0, 0, 16, 16}, v.data(), idx.data(), 6, Blend::None);
    EXPECT_EQ(px[0], 0x80C86432u);
    std::vector<uint32_t> light(16 * 16, 0xFF808080u);
    Multiply(t, 0, 0, {light.data(), 16, 16, 16});
    EXPECT_EQ(px[0], 0x80643219u);
}

TEST(SoftRaster, DarknessMultipliesEveryChannelRoundedAndKeepsAlpha) {
    // Rows of any width (four pixels at a time and the rest one by one) give each channel
    // round(screen * light / 255) and keep the screen's alpha.
    std::mt19937 rng(11);
    for (int w : {1, 3, 4, 7, 16, 33}) {
        std::vector<uint32_t> screen(static_cast<size_t>(w) * 2), light(screen.size());
        for (auto& p : screen) p = rng();
        for (auto& p : light) p = rng() | 0xFF000000u;
        const std::vector<uint32_t> before = screen;
        Multiply({screen.data(), w, w, 2}, 0, 0, {light.data(), w, w, 2});
        for (size_t i = 0; i < screen.size(); ++i) {
            EXPECT_EQ(screen[i] >> 24, before[i] >> 24);
            for (int sh = 0; sh < 24; sh += 8) {
                const uint32_t a = (before[i] >> sh) & 255, b = (light[i] >> sh) & 255;
                EXPECT_EQ((screen[i] >> sh) & 255, (a * b * 2 + 255) / 510)
                    << "width " << w << " pixel " << i;
            }
        }
    }
}

TEST(SoftRaster, PictureOverAnyBackgroundMatchesFillingInPlace) {
    // Shapes filled once over black and once over white make a picture that, laid over any
    // background, gives what filling them there gives.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-10, 90);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i < 60; ++i) {
        v.push_back({{pos(rng), pos(rng)},
                     {Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng)), Uint8(i < 30 ? 255 : byte(rng))},
                     {0, 0}});
        idx.push_back(i);
    }
    std::vector<Segment> segs = {{0, 30, Blend::None}, {30, 30, Blend::Alpha}};
    const int n = 80 * 80;
    std::vector<uint32_t> black(n, 0xFF000000u), white(n, 0xFFFFFFFFu), direct(n), viaPicture(n);
    for (int i = 0; i < n; ++i) direct[i] = viaPicture[i] = 0xFF000000u | (i * 2654435761u & 0xFFFFFFu);
    BandPool one(1);
    one.Draw({black.data(), 80, 80, 80}, {0, 0, 80, 80}, v.data(), idx.data(), segs);
    one.Draw({white.data(), 80, 80, 80}, {0, 0, 80, 80}, v.data(), idx.data(), segs);
    one.Draw({direct.data(), 80, 80, 80}, {0, 0, 80, 80}, v.data(), idx.data(), segs);
    Bitmap pic;
    pic.FromBlackAndWhite(80, 80, black, white);
    DrawBitmap({viaPicture.data(), 80, 80, 80}, {0, 0, 80, 80}, {&pic, 0, 0});
    int worst = 0;
    for (int i = 0; i < n; ++i)
        for (int s = 0; s < 24; s += 8)
            worst = std::max(worst, std::abs(static_cast<int>((direct[i] >> s) & 255) -
                                             static_cast<int>((viaPicture[i] >> s) & 255)));
    EXPECT_LE(worst, 3);
    // Clear pixels are skipped, opaque ones copied.
    EXPECT_GT(pic.runs.size(), 0u);
    for (const Bitmap::Run& r : pic.runs) EXPECT_LT(r.x0, r.x1);
}

TEST(SoftRaster, PicturesBehindOpaqueOnesAreLeftOutWithTheSamePixels) {
    // Pictures piled over each other (opaque bodies with see-through edges and holes, some tinted,
    // some partly off the target) give the same pixels when the hidden ones are left out.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> side(3, 70), place(-40, 230), byte(0, 255);
    std::vector<Bitmap> pics(40);
    for (Bitmap& pic : pics) {
        // Now and then one wider than two words of the mask.
        const int w = &pic - pics.data() < 35 ? side(rng) : 100 + side(rng), h = side(rng);
        std::vector<uint32_t> black(static_cast<size_t>(w) * h), white(black.size());
        const uint32_t colour = rng() & 0xFFFFFFu;
        const int cut = byte(rng) % 4;  // 0: a solid block; otherwise edges and a hole see-through
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edge = cut && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
                const bool hole = cut > 1 && std::abs(x - w / 2) < w / 4 && std::abs(y - h / 2) < h / 5;
                const bool clear = cut == 3 && x + y < std::min(w, h) / 2;
                const size_t i = static_cast<size_t>(y) * w + x;
                if (clear) {
                    black[i] = 0xFF000000u, white[i] = 0xFFFFFFFFu;
                } else if (edge || hole) {  // half covered: over white shows half the white
                    black[i] = 0xFF000000u | ((colour >> 1) & 0x7F7F7Fu);
                    white[i] = black[i] + 0x7F7F7Fu;
                } else {
                    black[i] = white[i] = 0xFF000000u | colour;
                }
            }
        pic.FromBlackAndWhite(w, h, black, white);
    }
    std::vector<Blit> blits;
    for (int i = 0; i < 600; ++i) {
        Blit b{&pics[i % pics.size()], place(rng), place(rng)};
        if (i % 7 == 0) b.r = 200, b.g = 90, b.b = 40;
        blits.push_back(b);
    }
    // Two runs of pictures with triangles between them.
    std::vector<SDL_Vertex> v = {{{0, 0}, {10, 200, 30, 160}, {0, 0}},
                                 {{190, 20}, {10, 200, 30, 160}, {0, 0}},
                                 {{60, 190}, {10, 200, 30, 160}, {0, 0}}};
    std::vector<int> idx = {0, 1, 2};
    std::vector<Segment> segs = {
        {0, 0, Blend::Alpha, 0, 300}, {0, 3, Blend::Alpha}, {3, 0, Blend::Alpha, 300, 300}};
    const Clip clip{5, 3, 195, 188};
    std::vector<uint32_t> plain(200 * 200, 0xFF336699u), left = plain, banded = plain;
    const Target tp{plain.data(), 200, 200, 200}, tl{left.data(), 200, 200, 200},
        tb{banded.data(), 200, 200, 200};
    BandPool one(1), many(3);
    one.Draw(tp, clip, v.data(), idx.data(), segs, blits.data());
    Occlusion occ;
    occ.Find(tl, clip, blits.data(), static_cast<int>(blits.size()));
    one.Draw(tl, clip, v.data(), idx.data(), segs, blits.data(), &occ);
    many.Draw(tb, clip, v.data(), idx.data(), segs, blits.data(), &occ);
    EXPECT_TRUE(plain == left);
    EXPECT_TRUE(plain == banded);
    EXPECT_GT(occ.hiddenBlits, 100);
    EXPECT_GT(occ.hiddenRows, 5000);
}

TEST(SoftRaster, TintedPicturesBlendEveryPixelAlike) {
    // A tinted picture, drawn four pixels at a time where it can, gives each pixel the tint
    // multiplied in (rounded down) and then laid over the screen (rounded), whatever the width.
    std::mt19937 rng(13);
    for (int w : {1, 3, 4, 5, 9, 16, 23}) {
        std::vector<uint32_t> black(static_cast<size_t>(w) * 3), white(black.size());
        for (size_t i = 0; i < black.size(); ++i) {
            const uint32_t a = i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : rng() % 256;
            const uint32_t c = rng() & 0xFFFFFFu;
            uint32_t pb = 0xFF000000u, pw = 0xFF000000u;
            for (int sh = 0; sh < 24; sh += 8) {  // over black shows c * a, over white that plus 255 - a
                const uint32_t v = ((c >> sh) & 255) * a / 255;
                pb |= v << sh, pw |= (v + 255 - a) << sh;
            }
            black[i] = pb, white[i] = pw;
        }
        Bitmap pic;
        pic.FromBlackAndWhite(w, 3, black, white);
        const Blit blit{&pic, 2, 1, 200, 37, 255};
        std::vector<uint32_t> screen(static_cast<size_t>(w + 4) * 5);
        for (uint32_t& p : screen) p = rng();
        std::vector<uint32_t> want = screen;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = pic.pixels[static_cast<size_t>(y) * w + x], a = p >> 24;
                if (a == 0) continue;
                uint32_t& d = want[static_cast<size_t>(y + 1) * (w + 4) + x + 2];
                uint32_t out = 0;
                const uint32_t tint[4] = {blit.b, blit.g, blit.r, 255};
                for (int k = 0; k < 4; ++k) {
                    const uint32_t sc = ((p >> (8 * k)) & 255) * tint[k] / 255, dc = (d >> (8 * k)) & 255;
                    const uint32_t m = dc * (255 - a) + 128;
                    out |= std::min(255u, sc + ((m + (m >> 8)) >> 8)) << (8 * k);
                }
                d = out;
            }
        DrawBitmap({screen.data(), w + 4, w + 4, 5}, {0, 0, w + 4, 5}, blit);
        EXPECT_TRUE(screen == want) << "width " << w;
    }
}

TEST(SoftRaster, CoverageDrawnInAColourGivesSdlsPixels) {
    // A white picture of coverage (a line of text: clear gaps short and long, fully covered runs
    // short and long, soft edges) copied by SDL's software renderer as a texture with colour and
    // alpha modulation, and drawn as a mask, gives the same pixels over any screen, clipped or not.
    std::mt19937 rng(9);
    const int w = 157, h = 9;
    std::vector<uint32_t> line(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int band = (x + 3 * y) / 13 % 5;  // clear, soft, solid, mixed, clear
            uint32_t a = band == 1   ? rng() % 256
                         : band == 2 ? 255
                         : band == 3 ? (rng() % 3 ? 255 : rng() % 256)
                                     : 0;
            if (x < 20 && y == 4) a = x % 2 ? 255 : 0;  // runs of one pixel
            line[static_cast<size_t>(y) * w + x] = (a << 24) | 0xFFFFFFu;
        }
    Mask mask;
    ASSERT_TRUE(mask.FromWhite(line.data(), w, h, w));
    SDL_Surface* white =
        SDL_CreateRGBSurfaceWithFormatFrom(line.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 200, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, white);
    ASSERT_TRUE(tex);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const struct {
        uint8_t r, g, b, a;
        int x, y;
        Clip clip;
    } cases[] = {{255, 255, 255, 255, 10, 5, {0, 0, 200, 40}}, {255, 255, 255, 255, -7, 33, {0, 0, 200, 40}},
                 {200, 60, 10, 255, 3, 1, {0, 0, 200, 40}},    {255, 255, 255, 90, 50, 20, {0, 0, 200, 40}},
                 {0, 255, 128, 180, 1, 2, {13, 4, 121, 8}},    {17, 0, 0, 1, 60, 31, {0, 0, 200, 40}}};
    for (const auto& c : cases) {
        std::vector<uint32_t> mine(200 * 40);
        for (uint32_t& p : mine) p = rng();
        std::memcpy(screen->pixels, mine.data(), mine.size() * 4);
        SDL_Rect clip{c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0},
            dst{c.x, c.y, w, h};
        SDL_RenderSetClipRect(sdl, &clip);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopy(sdl, tex, nullptr, &dst);
        SDL_RenderFlush(sdl);
        DrawMask({mine.data(), 200, 200, 40}, c.clip, mask, c.x, c.y, c.r, c.g, c.b, c.a);
        int differ = 0;
        for (size_t i = 0; i < mine.size(); ++i)
            differ += mine[i] != static_cast<uint32_t*>(screen->pixels)[i];
        EXPECT_EQ(differ, 0) << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << " alpha "
                             << int(c.a) << " at " << c.x << "," << c.y;
    }
    // A pixel with coverage that is not white cannot be drawn so.
    line[5] = 0x80FF0000u;
    EXPECT_FALSE(mask.FromWhite(line.data(), w, h, w));
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(white);
}

}  // namespace
}  // namespace ls::raster

namespace ls {
namespace {

TEST(PartCache, StaysWithinItsBudgetWhileTheScaleKeepsChanging) {
    ShapeArt art = ParseShapeArtText(
        R"({"version": 1, "parts": [{"name": "a", "shapes": [{"type": "circle", "radius": 1, "fill": "#ff0000"}]}]})",
        "t", "t.json");
    PartCache cache;
    cache.budget = 256 * 1024;
    std::vector<PlacedPicture> out;
    const raster::Clip view{0, 0, 800, 600};
    size_t most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        cache.BeginFrame();
        float k = 20.0f + static_cast<float>(frame) * 0.5f;  // a zoom going on and on
        Matrix2D t{k, 0, 0, -k, 400, 300};
        const Mesh& mesh = art.parts[0].mesh;
        out.clear();
        EXPECT_FALSE(cache.Find(art, 0, false, mesh, t, false, 4, 0.3f, view, out));  // asked once
        ASSERT_TRUE(cache.Find(art, 0, false, mesh, t, false, 4, 0.3f, view, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NEAR(out[0].x + out[0].picture->bitmap.width * 0.5f, 400, 2);
        EXPECT_NEAR(out[0].y + out[0].picture->bitmap.height * 0.5f, 300, 2);
        most = std::max(most, cache.Bytes());
    }
    // The budget, and the pictures of this frame and the last, which are never dropped.
    EXPECT_LE(most, cache.budget + 2 * (4 * 344 * 344 + 16 * 1024));
    EXPECT_GT(cache.Count(), 1u);
}

TEST(PartCache, LargePartsAreKeptInTilesOfWhatIsInView) {
    ShapeArt art = ParseShapeArtText(
        R"({"version": 1, "parts": [{"name": "a", "shapes": [{"type": "rect", "size": [100, 10], "fill": "#ff0000"}]}]})",
        "t", "t.json");
    PartCache cache;
    std::vector<PlacedPicture> out;
    const Matrix2D t{100, 0, 0, -100, 960, 540};  // 10,000 pixels across, centred on the screen
    const raster::Clip view{0, 0, 1920, 1080};
    cache.Find(art, 0, false, art.parts[0].mesh, t, false, 4, 0.3f, view, out);
    ASSERT_TRUE(cache.Find(art, 0, false, art.parts[0].mesh, t, false, 4, 0.3f, view, out));
    ASSERT_FALSE(out.empty());
    for (const PlacedPicture& p : out) {  // every tile touches the view, and none is larger than a tile
        EXPECT_LT(p.x, 1920);
        EXPECT_GT(p.x + p.picture->bitmap.width, 0);
        EXPECT_LE(p.picture->bitmap.width, PartCache::kTile);
        EXPECT_LE(p.picture->bitmap.height, PartCache::kTile);
    }
    EXPECT_LE(out.size(), 6u * 3u);
    EXPECT_EQ(cache.Count(), out.size());
}

}  // namespace
}  // namespace ls
