// The off-screen triangle filler: banding across workers changes nothing, shared edges are exact.
#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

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

}  // namespace
}  // namespace ls::raster
