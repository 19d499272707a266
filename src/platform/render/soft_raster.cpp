/*
 * Rasterises coloured triangles and prepared pictures on the CPU into 32-bit ARGB rows, splitting
 * large batches over threads. BandPool::Draw lists which items reach which slice of rows, then
 * hands bands of rows to its workers; each band calls DrawBitmap or DrawTriangles with the clip
 * narrowed to its own rows, so no two threads write the same pixel. A Bitmap needs its runs found,
 * by FromBlackAndWhite or FindRuns, before it is drawn, since DrawBitmap walks runs and not raw
 * pixels. Vertex colours are straight and get multiplied by alpha while blending, whereas Bitmap
 * pixels are already premultiplied. The slice lists and the job slot belong to the pool, so calls
 * on one pool must not overlap.
 */
#include "platform/render/soft_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __linux__
#include <sched.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ls::raster {
namespace {

// ceil() without a libm call; inputs are clamped to a sane pixel range first.
inline int CeilI(float x) {
    // The cast truncates towards zero, which is already the ceiling for negative values: -2.3
    // gives -2 and stays, while 2.3 gives 2 and the comparison adds 1.
    int i = static_cast<int>(x);
    return i + (x > static_cast<float>(i));
}

// An edge as x(y) = x0 + (y - y0) * slope, its endpoints ordered by y, so an edge shared by two
// triangles yields the same x in both and they neither overlap nor leave a gap.
struct Edge {
    float x0, y0, slope;
    Edge(const SDL_Vertex* a, const SDL_Vertex* b) {
        if (a->position.y > b->position.y) std::swap(a, b);
        float dy = b->position.y - a->position.y;
        x0 = a->position.x;
        y0 = a->position.y;
        // A horizontal edge has no height to divide by. Slope 0 is enough, because the half of the
        // triangle it would bound contains no rows.
        slope = dy > 0 ? (b->position.x - a->position.x) / dy : 0;
    }
    float At(float y) const { return x0 + (y - y0) * slope; }
};

// Gives x * a / 255 rounded to nearest without a division, for x and a in 0..255. For 128 * 128
// the sum is 16512, plus 16512 >> 8 = 64 makes 16576, and >> 8 gives 64 (the true value is 64.25).
// Multiplying by 255 returns x unchanged.
inline uint32_t Mul255(uint32_t x, uint32_t a) {
    return (x * a + 128 + ((x * a + 128) >> 8)) >> 8;
}

// Straight-alpha "over": the source is scaled by a, the destination by 255 - a. The two rounded
// products add up to at most a + (255 - a) = 255, so no channel can carry into its neighbour and
// no clamp is needed.
inline uint32_t BlendPixel(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t dr = (dst >> 16) & 255, dg = (dst >> 8) & 255, db = dst & 255, da = dst >> 24;
    uint32_t orr = Mul255(r, a) + Mul255(dr, ia), og = Mul255(g, a) + Mul255(dg, ia),
             ob = Mul255(b, a) + Mul255(db, ia);
    uint32_t oa = a + Mul255(da, ia);
    return (oa << 24) | (orr << 16) | (og << 8) | ob;
}

// The source is scaled by its alpha and added. Unlike in BlendPixel the sum can pass 255, so each
// channel saturates; the destination's alpha is kept.
inline uint32_t AddPixel(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    uint32_t dr = std::min(255u, ((dst >> 16) & 255) + Mul255(r, a));
    uint32_t dg = std::min(255u, ((dst >> 8) & 255) + Mul255(g, a));
    uint32_t db = std::min(255u, (dst & 255) + Mul255(b, a));
    return (dst & 0xFF000000u) | (dr << 16) | (dg << 8) | db;
}

// Sorts the corners by y, cuts the triangle at the middle one, and fills each half row by row
// between the long edge and one short edge. Pixels are written without further bounds checks, so
// the clip must already lie inside the target, as DrawTriangles ensures.
void Triangle(const Target& t, const Clip& clip, const SDL_Vertex* v0, const SDL_Vertex* v1,
              const SDL_Vertex* v2, Blend blend) {
    {
        // Most triangles lie outside a worker's band: reject them before any setup.
        float lo = std::min(v0->position.y, std::min(v1->position.y, v2->position.y));
        float hi = std::max(v0->position.y, std::max(v1->position.y, v2->position.y));
        if (hi < static_cast<float>(clip.y0) || lo > static_cast<float>(clip.y1)) return;
    }
    // Three compare-and-swaps order the corners as y0 <= y1 <= y2. Only the local pointers move.
    // The winding may flip, which does no harm: it changes the sign of denom and of the gradients'
    // numerators alike.
    if (v1->position.y < v0->position.y) std::swap(v0, v1);
    if (v2->position.y < v1->position.y) std::swap(v1, v2);
    if (v1->position.y < v0->position.y) std::swap(v0, v1);
    const float x0 = v0->position.x, y0 = v0->position.y, x1 = v1->position.x, y1 = v1->position.y;
    const float x2 = v2->position.x, y2 = v2->position.y;
    if (!(y2 > y0)) return;
    // Far off-screen corners would overflow the integer maths; such triangles are culled or clipped.
    const float kFar = 1e6f;
    // y1 needs no test of its own, as the sort has put it between y0 and y2.
    if (std::fabs(x0) > kFar || std::fabs(x1) > kFar || std::fabs(x2) > kFar || std::fabs(y0) > kFar ||
        std::fabs(y2) > kFar)
        return;
    // A row counts when its centre y + 0.5 lies in [y0, y2). With y0 = 10.5 and y2 = 12.5 this
    // gives rows 10 and 11: a centre exactly on the top is drawn, one exactly on the bottom is
    // left to the triangle below.
    int ys = std::max(clip.y0, CeilI(y0 - 0.5f));
    int ye = std::min(clip.y1, CeilI(y2 - 0.5f));
    if (ys >= ye) return;
    float minX = std::min(x0, std::min(x1, x2)), maxX = std::max(x0, std::max(x1, x2));
    if (CeilI(maxX - 0.5f) <= clip.x0 || CeilI(minX - 0.5f) >= clip.x1) return;
    // Twice the signed area, and the divisor of the colour gradients below. A value near zero
    // means the corners are almost in line, so the triangle is dropped before anything is divided
    // by it.
    float denom = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (std::fabs(denom) < 1e-9f) return;

    const SDL_Color c0 = v0->color, c1 = v1->color, c2 = v2->color;
    const bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                         c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    // With alpha 0 both Alpha and Add would write back the pixel they read. None still has to
    // store the transparent colour, so it goes on.
    if (blend != Blend::None && uniform && c0.a == 0) return;
    const Edge longE(v0, v2), topE(v0, v1), botE(v1, v2);

    // Colour plane c(x, y) = base + dcx * x + dcy * y at pixel centres, in 16.16 fixed point:
    // stepped per pixel along a row and per row down the triangle.
    int64_t stepX[4] = {0, 0, 0, 0}, rowBase[4] = {0, 0, 0, 0}, stepY[4] = {0, 0, 0, 0};
    if (!uniform) {
        const float ch0[4] = {float(c0.r), float(c0.g), float(c0.b), float(c0.a)};
        const float ch1[4] = {float(c1.r), float(c1.g), float(c1.b), float(c1.a)};
        const float ch2[4] = {float(c2.r), float(c2.g), float(c2.b), float(c2.a)};
        const float inv = 1.0f / denom;
        for (int k = 0; k < 4; ++k) {
            // Solves the two edge equations for the plane's gradients by Cramer's rule, from the
            // colour differences against corner 0.
            float d1 = ch1[k] - ch0[k], d2 = ch2[k] - ch0[k];
            double dcx = (d1 * (y2 - y0) - d2 * (y1 - y0)) * inv;
            double dcy = (d2 * (x1 - x0) - d1 * (x2 - x0)) * inv;
            // The base is taken at column 0, which may lie far outside the triangle, so it can be
            // well beyond 0..255. Only the values inside a span are meaningful.
            double at = ch0[k] + dcx * (0.5 - x0) + dcy * (ys + 0.5 - y0);  // pixel (0, ys)
            stepX[k] = static_cast<int64_t>(dcx * 65536.0);
            stepY[k] = static_cast<int64_t>(dcy * 65536.0);
            rowBase[k] = static_cast<int64_t>(at * 65536.0);
        }
    }
    const uint32_t solid = (uint32_t(c0.a) << 24) | (uint32_t(c0.r) << 16) | (uint32_t(c0.g) << 8) | c0.b;
    // These cases do not depend on what is already in the target, so whole spans can be filled
    // without reading it.
    const bool opaqueSolid = uniform && (blend == Blend::None || (blend == Blend::Alpha && c0.a == 255));
    const uint32_t fillValue = blend == Blend::None ? solid : (solid | 0xFF000000u);

    // Upper half (y0..y1) and lower half (y1..y2); which edge is on the left is fixed per half.
    const int yMid = std::clamp(CeilI(y1 - 0.5f), ys, ye);
    for (int half = 0; half < 2; ++half) {
        const Edge& other = half == 0 ? topE : botE;
        int hs = half == 0 ? ys : yMid, he = half == 0 ? yMid : ye;
        if (hs >= he) continue;
        // The long edge is left when its x at mid-half is smaller.
        float ym = (static_cast<float>(hs) + static_cast<float>(he)) * 0.5f;
        bool longLeft = longE.At(ym) < other.At(ym);
        const Edge& L = longLeft ? longE : other;
        const Edge& R = longLeft ? other : longE;
        for (int y = hs; y < he; ++y) {
            float yc = static_cast<float>(y) + 0.5f;
            // The same half-open rule across: with edges at 3.5 and 6.5 the pixels are 3, 4 and 5.
            // The neighbour sharing the edge at 6.5 computes the same number as its start and
            // begins at 6.
            int xs = std::max(clip.x0, CeilI(L.At(yc) - 0.5f));
            int xe = std::min(clip.x1, CeilI(R.At(yc) - 0.5f));
            if (xs >= xe) continue;
            uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
            if (opaqueSolid) {
                std::fill(row + xs, row + xe, fillValue);
                continue;
            }
            if (uniform) {
                if (blend == Blend::Add)
                    for (int x = xs; x < xe; ++x) row[x] = AddPixel(row[x], c0.r, c0.g, c0.b, c0.a);
                else
                    for (int x = xs; x < xe; ++x) row[x] = BlendPixel(row[x], c0.r, c0.g, c0.b, c0.a);
                continue;
            }
            // Counted from ys and not from hs, because rowBase belongs to row ys; the lower half
            // thus continues the same colour plane.
            int64_t dy = y - ys;
            int32_t cur[4], step[4];
            for (int k = 0; k < 4; ++k) {
                // The sum is made in 64 bits and then limited to -256..512 in 16.16, so that the
                // narrowing to 32 bits cannot wrap and turn a steep gradient into a wrong colour.
                cur[k] = static_cast<int32_t>(
                    std::clamp<int64_t>(rowBase[k] + stepY[k] * dy + stepX[k] * xs, -(1 << 24), 1 << 25));
                step[k] = static_cast<int32_t>(std::clamp<int64_t>(stepX[k], -(1 << 24), 1 << 24));
            }
            for (int x = xs; x < xe; ++x) {
                // Rounding may step a hair outside 0..255 at the span's ends.
                uint32_t r = static_cast<uint32_t>(std::clamp(cur[0] >> 16, 0, 255));
                uint32_t g = static_cast<uint32_t>(std::clamp(cur[1] >> 16, 0, 255));
                uint32_t b = static_cast<uint32_t>(std::clamp(cur[2] >> 16, 0, 255));
                uint32_t a = static_cast<uint32_t>(std::clamp(cur[3] >> 16, 0, 255));
                // None stores the interpolated alpha as it is. The shortcut for alpha 255 further
                // down gives what BlendPixel would, without reading the target.
                if (blend == Blend::None)
                    row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                else if (blend == Blend::Add)
                    row[x] = AddPixel(row[x], r, g, b, a);
                else
                    row[x] =
                        a == 255 ? (0xFF000000u | (r << 16) | (g << 8) | b) : BlendPixel(row[x], r, g, b, a);
                for (int k = 0; k < 4; ++k) cur[k] += step[k];
            }
        }
    }
}

}  // namespace

// Cuts the clip to the target once for all triangles, which is what lets Triangle write unchecked.
// Indices left over after the last full group of three are ignored.
void DrawTriangles(const Target& t, const Clip& c, const SDL_Vertex* v, const int* idx, int count,
                   Blend blend) {
    Clip clip{std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, t.width), std::min(c.y1, t.height)};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    for (int i = 0; i + 2 < count; i += 3)
        Triangle(t, clip, &v[idx[i]], &v[idx[i + 1]], &v[idx[i + 2]], blend);
}

// Recovers premultiplied colour and alpha by comparing the two renderings. Half-covered red reads
// (128, 0, 0) over black and (255, 127, 127) over white; each channel differs by 127, so alpha is
// 128 and the stored colour is (128, 0, 0). Both inputs must hold w * h pixels.
void Bitmap::FromBlackAndWhite(int w, int h, const std::vector<uint32_t>& overBlack,
                               const std::vector<uint32_t>& overWhite) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    runs.clear();
    // One entry more than there are rows, so that rowRuns[y + 1] ends row y even for the last row.
    rowRuns.assign(static_cast<size_t>(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        rowRuns[y] = static_cast<int>(runs.size());
        const size_t row = static_cast<size_t>(y) * w;
        int kind = 0, start = 0;  // 0 clear, 1 see-through, 2 opaque
        // Goes one step past the row with kind 0, which closes a run that touches the right edge.
        for (int x = 0; x <= w; ++x) {
            int k = 0;
            if (x < w) {
                uint32_t b = overBlack[row + x], wh = overWhite[row + x];
                // Over black a pixel shows its premultiplied colour; what white adds is (1 - alpha).
                uint32_t br = (b >> 16) & 255, bg = (b >> 8) & 255, bb = b & 255;
                // The inner min keeps the unsigned subtraction from wrapping when a channel is
                // brighter over black than over white. The largest difference of the three
                // channels decides the alpha.
                uint32_t seen = std::max({((wh >> 16) & 255) - std::min(br, (wh >> 16) & 255),
                                          ((wh >> 8) & 255) - std::min(bg, (wh >> 8) & 255),
                                          (wh & 255) - std::min(bb, wh & 255)});
                uint32_t a = 255 - seen;
                if (a > 0) {
                    // A premultiplied channel may not exceed its alpha; otherwise drawing it over
                    // a bright pixel would overflow the channel.
                    br = std::min(br, a), bg = std::min(bg, a), bb = std::min(bb, a);
                    pixels[row + x] = (a << 24) | (br << 16) | (bg << 8) | bb;
                    k = a == 255 ? 2 : 1;
                }
            }
            // A run ends where the kind changes. Kinds 0 1 1 2 2 0 give the runs 1..3 see-through
            // and 3..5 opaque; clear stretches are not stored.
            if (k != kind) {
                if (kind) runs.push_back({start, x, kind == 2});
                kind = k;
                start = x;
            }
        }
    }
    rowRuns[h] = static_cast<int>(runs.size());
    FindRowSpans();
}

// Rebuilds the runs from alpha alone and leaves the pixels as they are. Call it again after
// changing pixels, since drawing trusts the runs: a pixel outside them is not drawn, and one in an
// opaque run may be copied without a look at its alpha.
void Bitmap::FindRuns() {
    runs.clear();
    rowRuns.assign(static_cast<size_t>(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        rowRuns[y] = static_cast<int>(runs.size());
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        int kind = 0, start = 0;  // 0 clear, 1 see-through, 2 opaque
        for (int x = 0; x <= width; ++x) {
            const uint32_t a = x < width ? row[x] >> 24 : 0;
            const int k = a == 0 ? 0 : a == 255 ? 2 : 1;
            if (k != kind) {
                if (kind) runs.push_back({start, x, kind == 2});
                kind = k;
                start = x;
            }
        }
    }
    rowRuns[height] = static_cast<int>(runs.size());
    FindRowSpans();
}

// Condenses the finished runs, so runs and rowRuns must be complete, including the closing entry.
// Rows without runs keep a span of zero width.
void Bitmap::FindRowSpans() {
    rowSpans.clear();
    // Columns are stored in 16 bits. A wider picture leaves rowSpans empty, which readers have to
    // check before indexing it.
    if (width > 32767) return;
    rowSpans.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int b = rowRuns[y], e = rowRuns[y + 1];
        if (b == e) continue;
        RowSpan& s = rowSpans[y];
        s.x0 = static_cast<int16_t>(runs[b].x0);
        s.x1 = static_cast<int16_t>(runs[e - 1].x1);
        // Only a strictly longer opaque run replaces the one held, so the first of equals stays.
        // Opaque runs 3..5 and 8..14 leave 8..14.
        for (int i = b; i < e; ++i)
            if (runs[i].opaque && runs[i].x1 - runs[i].x0 > s.o1 - s.o0)
                s.o0 = static_cast<int16_t>(runs[i].x0), s.o1 = static_cast<int16_t>(runs[i].x1);
    }
}

// Walks only the stored runs of each visible row, copying opaque ones and blending the others. The
// limits of the clip, the target, the picture and `shown` are intersected first, which keeps every
// index below in range.
void DrawBitmap(const Target& t, const Clip& c, const Blit& blit, const Shown* shown) {
    const Bitmap& bm = *blit.bitmap;
    const int cx0 = std::max(c.x0, 0), cx1 = std::min(c.x1, t.width);
    int y0 = std::max({c.y0, 0, blit.y}), y1 = std::min({c.y1, t.height, blit.y + bm.height});
    if (shown) y0 = std::max(y0, shown->y0), y1 = std::min(y1, shown->y1);
    if (cx0 >= cx1 || blit.x >= cx1 || blit.x + bm.width <= cx0) return;
    const bool tinted = blit.r != 255 || blit.g != 255 || blit.b != 255;
    for (int y = y0; y < y1; ++y) {
        const int by = y - blit.y;
        int rx0 = cx0, rx1 = cx1;
        if (shown) {
            // The pairs start at row shown->y0, and y0 was raised to at least that, so the index
            // is never negative.
            const int16_t* sp = shown->span + 2 * (y - shown->y0);
            rx0 = std::max(rx0, static_cast<int>(sp[0]));
            rx1 = std::min(rx1, static_cast<int>(sp[1]));
            if (rx0 >= rx1) continue;
        }
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
        // Shifted left by blit.x so that the screen column x indexes source and target alike:
        // src[x] is the picture's column x - blit.x.
        const uint32_t* src = bm.pixels.data() + static_cast<size_t>(by) * bm.width - blit.x;
        for (int ri = bm.rowRuns[by], re = bm.rowRuns[by + 1]; ri < re; ++ri) {
            const Bitmap::Run& run = bm.runs[ri];
            const int xs = std::max(rx0, blit.x + run.x0), xe = std::min(rx1, blit.x + run.x1);
            if (xs >= xe) continue;
            // A tint changes even opaque pixels, so only untinted runs can be copied as they are.
            if (run.opaque && !tinted) {
                std::memcpy(row + xs, src + xs, static_cast<size_t>(xe - xs) * 4);
                continue;
            }
            int x = xs;
#ifdef __SSE2__
            // Four pixels at a time: every channel, alpha included, is s + d * (255 - a) / 255,
            // with the tint multiplied into s first (rounded down, as below).
            {
                const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255),
                              half = _mm_set1_epi16(128), one = _mm_set1_epi16(1);
                // The arguments run from the highest lane down, so in memory order each pixel gets
                // blue, green, red, then 255, matching the byte order of the ARGB words. The 255
                // leaves alpha untouched.
                const __m128i tint = _mm_set_epi16(255, blit.r, blit.g, blit.b, 255, blit.r, blit.g, blit.b);
                auto tinting = [&](__m128i s16) {  // s * tint / 255, rounded down
                    // Adding 1 instead of 128 makes the division by 255 round down, exactly as the
                    // integer division in the scalar loop does. For 200 * 128 = 25600, m is 25601,
                    // plus 100 is 25701, and >> 8 gives 100.
                    __m128i m = _mm_add_epi16(_mm_mullo_epi16(s16, tint), one);
                    return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
                };
                auto over = [&](__m128i s16, __m128i d16, __m128i a16) {
                    // The largest value, 255 * 255 + 128, plus its own high byte still fits 16
                    // unsigned bits, so the low half of the product is enough and the shifts must
                    // be logical ones.
                    __m128i m = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)), half);
                    m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
                    return _mm_add_epi16(s16, m);
                };
                for (; x + 4 <= xe; x += 4) {
                    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
                    __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                    __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
                    // Copies the alpha lane of each pixel over all four of its lanes. This is done
                    // before tinting, though the tint would not change alpha.
                    __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
                    __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
                    if (tinted) slo = tinting(slo), shi = tinting(shi);
                    __m128i lo = over(slo, _mm_unpacklo_epi8(dp, zero), alo);
                    __m128i hi = over(shi, _mm_unpackhi_epi8(dp, zero), ahi);
                    // Packing saturates to 0..255, the counterpart of the min calls in the scalar
                    // loop.
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
                }
            }
#endif
            // Draws the last one to three pixels of a run, or the whole run where SSE2 is absent.
            // Its rounding must match the vector code, or the colour would change with a pixel's
            // position in the run.
            for (; x < xe; ++x) {
                uint32_t s = src[x];
                uint32_t a = s >> 24, r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
                if (tinted) r = r * blit.r / 255, g = g * blit.g / 255, b = b * blit.b / 255;
                if (a == 255) {
                    row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
                    continue;
                }
                uint32_t d = row[x], ia = 255 - a;
                uint32_t orr = r + Mul255((d >> 16) & 255, ia), og = g + Mul255((d >> 8) & 255, ia),
                         ob = b + Mul255(d & 255, ia), oa = a + Mul255(d >> 24, ia);
                // Alpha cannot pass 255, but a colour channel can if the source holds more colour
                // than alpha, and would then spill into the channel above it.
                row[x] =
                    (oa << 24) | (std::min(orr, 255u) << 16) | (std::min(og, 255u) << 8) | std::min(ob, 255u);
            }
        }
    }
}

namespace {

// Cores this program may run on (a process pinned to one core gets one worker).
int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // The standard allows 0 here when the number is unknown; the constructor's clamp turns that
    // into one worker.
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

// The calling thread always takes band 0, so one thread fewer than bands_ is started, and with a
// single band none at all. An explicit count is limited to 8 as well.
BandPool::BandPool(int workers) {
    int n = workers > 0 ? workers : UsableCores();
    bands_ = std::clamp(n, 1, 8);
    for (int i = 1; i < bands_; ++i) threads_.emplace_back([this, i] { Run(i); });
}

BandPool::~BandPool() {
    {
        // Set under the mutex so that a worker which has just tested the condition and is about to
        // sleep cannot miss the wake-up, which would leave join waiting forever.
        std::lock_guard<std::mutex> lock(mu_);
        quit_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
}

// Each worker sleeps until generation_ differs from the one it last ran, so a spurious wake-up
// neither starts nor repeats a job. The job is copied under the lock and run outside it, letting
// the bands work at the same time.
void BandPool::Run(int band) {
    unsigned seen = 0;
    for (;;) {
        std::function<void(int)> job;
        {
            std::unique_lock<std::mutex> lock(mu_);
            start_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            job = job_;
        }
        job(band);
        {
            std::lock_guard<std::mutex> lock(mu_);
            // Only the last worker to finish wakes ForRows, which waits for zero.
            if (--pending_ == 0) done_.notify_one();
        }
    }
}

// Splits the rows evenly: 100 rows in 3 bands become 0..33, 33..66 and 66..100, without gap or
// overlap. Fewer than 64 rows run on the calling thread alone. Otherwise fn runs on several
// threads at once and must only write what belongs to its own rows.
void BandPool::ForRows(int rows, const std::function<void(int y0, int y1)>& fn) {
    const int n = rows < 64 ? 1 : bands_;
    auto band = [&](int b) { fn(rows * b / n, rows * (b + 1) / n); };
    if (n == 1) {
        band(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mu_);
        job_ = band;
        // Every worker takes part whenever more than one band is used, so the count equals the
        // number of threads. It is set together with the job, before the new generation can be
        // seen.
        pending_ = n - 1;
        ++generation_;
    }
    start_.notify_all();
    band(0);
    std::unique_lock<std::mutex> lock(mu_);
    // The job refers to fn, rows and n in this call's frame, so returning before the last worker
    // is done would leave it with dangling references.
    done_.wait(lock, [&] { return pending_ == 0; });
    job_ = nullptr;
}

void BandPool::Draw(const Target& t, const Clip& clip, const SDL_Vertex* v, const int* idx,
                    const std::vector<Segment>& segments, const Blit* blits, const Occlusion* occlusion,
                    const uint32_t* fill) {
    size_t tris = 0, triangles = 0;
    for (const Segment& s : segments) {
        // A picture is weighed as 16 triangles, so 16 pictures alone reach the 256 at which the
        // workers are woken.
        tris += static_cast<size_t>(s.indexCount) / 3 + s.blitCount * 16;
        triangles += static_cast<size_t>(s.indexCount) / 3;
    }
    int y0 = std::max(clip.y0, 0), y1 = std::min(clip.y1, t.height);
    if (y0 >= y1) return;
    // A batch of pictures alone is drawn in slices of rows that stay in the cache from the first
    // picture (or the fill) to the last over them, as a frame does not fit; a slice walks only the
    // pictures that reach it (a list per slice, in drawing order). Triangles are not sliced: each
    // slice would set them up again, and a shaded one would start its colours at another row.
    const int rowsAll = y1 - y0;
    // 100 rows of pictures alone make (100 + 31) / 32 = 4 slices, the last one short. A single
    // triangle in the batch makes it one slice.
    const int slice = triangles == 0 ? kSlice : rowsAll, slices = (rowsAll + slice - 1) / slice;
    sliceAt_.assign(static_cast<size_t>(slices) + 1, 0);
    reach_.clear();
    for (size_t si = 0; si < segments.size(); ++si) {
        const Segment& s = segments[si];
        for (int i = s.blitStart, e = i + s.blitCount; i < e; ++i) {
            const Shown* shown = occlusion ? occlusion->Of(i) : nullptr;
            const int r0 = std::max(y0, shown ? shown->y0 : blits[i].y);
            const int r1 = std::min(y1, shown ? shown->y1 : blits[i].y + blits[i].bitmap->height);
            if (r0 >= r1) continue;
            // r1 is exclusive, hence the - 1: rows 20..70 from y0 = 0 touch slices 0 to 2.
            reach_.push_back({i, (r0 - y0) / slice, (r1 - 1 - y0) / slice});
        }
        // The complement turns segment 0 into -1, so segments are negative and cannot be confused
        // with blit numbers. A segment's triangles come after its own pictures.
        if (s.indexCount) reach_.push_back({~static_cast<int>(si), 0, slices - 1});
    }
    // A counting sort: count the items per slice one place up, then add up to get where each slice
    // starts. Item A in slices 0 to 1 and B in slice 1 give counts 0 1 2 and starts 0 1 3.
    for (const Reach& r : reach_)
        for (int k = r.first; k <= r.last; ++k) ++sliceAt_[k + 1];
    for (int k = 0; k < slices; ++k) sliceAt_[k + 1] += sliceAt_[k];
    sliceItems_.resize(static_cast<size_t>(sliceAt_[slices]));
    {
        // Writing uses a copy of the starts, as the bands still need sliceAt_ unchanged. Going
        // through reach_ in order keeps each slice in drawing order, on which blending depends.
        std::vector<int>& next = sliceNext_;
        next.assign(sliceAt_.begin(), sliceAt_.end() - 1);
        for (const Reach& r : reach_)
            for (int k = r.first; k <= r.last; ++k) sliceItems_[next[k]++] = r.item;
    }
    // Draws rows a..b, counted from y0, of slice k: first the fill, then the slice's items. It
    // only reads the shared lists, so bands may run it side by side. A slice without items is
    // still filled.
    auto rows = [&](int a, int b, int k) {
        Clip c = clip;
        c.y0 = y0 + a;
        c.y1 = y0 + b;
        if (fill) {
            const int fx0 = std::max(c.x0, 0), fx1 = std::min(c.x1, t.width);
            for (int y = c.y0; y < c.y1 && fx0 < fx1; ++y) {
                uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
                std::fill(row + fx0, row + fx1, *fill);
            }
        }
        for (int j = sliceAt_[k], je = sliceAt_[k + 1]; j < je; ++j) {
            const int item = sliceItems_[j];
            if (item >= 0) {
                DrawBitmap(t, c, blits[item], occlusion ? occlusion->Of(item) : nullptr);
            } else {
                const Segment& s = segments[static_cast<size_t>(~item)];
                DrawTriangles(t, c, v, idx + s.indexStart, s.indexCount, s.blend);
            }
        }
    };
    // Bands need not end at slice borders. With 200 rows in 3 bands the first ends at row 66,
    // inside slice 2 (64..96), so it draws 64..66 and the second band 66..96, both from the same
    // list.
    auto band = [&](int a, int b) {
        for (int k = a / slice; k * slice < b; ++k)
            rows(std::max(a, k * slice), std::min(b, (k + 1) * slice), k);
    };
    // Small batches are not worth waking the workers for.
    if (tris < 256)
        band(0, rowsAll);
    else
        ForRows(rowsAll, band);
}

// Only the overlap of the two pictures is touched; target pixels outside the light keep their
// value and are not darkened.
void Multiply(const Target& dst, int dx, int dy, const Target& light) {
    int x0 = std::max(0, dx), y0 = std::max(0, dy);
    int x1 = std::min(dst.width, dx + light.width), y1 = std::min(dst.height, dy + light.height);
    for (int y = y0; y < y1; ++y) {
        uint32_t* d = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch;
        // Shifted by dx so that the target's column x also indexes the light.
        const uint32_t* l = light.pixels + static_cast<ptrdiff_t>(y - dy) * light.pitch - dx;
        int x = x0;
#ifdef __SSE2__
        // Four pixels at a time, rounded as Mul255 rounds; the light's alpha is 255, which keeps
        // the screen's own.
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128),
                      alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        auto mul = [&](__m128i a16, __m128i b16) {
            __m128i m = _mm_add_epi16(_mm_mullo_epi16(a16, b16), half);
            return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
        };
        for (; x + 4 <= x1; x += 4) {
            __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            __m128i lp = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(l + x)), alpha);
            __m128i lo = mul(_mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi8(lp, zero));
            __m128i hi = mul(_mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi8(lp, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
        }
#endif
        // Finishes the one to three pixels left over, or the whole row without SSE2. Alpha is
        // masked through from the target, so the light's own alpha plays no part here either.
        for (; x < x1; ++x) {
            uint32_t p = d[x], q = l[x];
            uint32_t r = Mul255((p >> 16) & 255, (q >> 16) & 255), g = Mul255((p >> 8) & 255, (q >> 8) & 255),
                     b = Mul255(p & 255, q & 255);
            d[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

// Goes row by row because pitch may exceed width; words between the end of a row and the next are
// left alone.
void Fill(const Target& t, uint32_t argb) {
    for (int y = 0; y < t.height; ++y) {
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
        std::fill(row, row + t.width, argb);
    }
}

}  // namespace ls::raster
