// Pictures of coverage drawn in one colour (lines of text), blended as SDL's software renderer
// blends a white texture, so a text looks the same whichever of the two draws it.
#include <algorithm>
#include <cstring>

#include "platform/render/soft_raster.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ls::raster {

namespace {

// Clear pixels a span runs across rather than end (each span costs a little to start), and the
// fully covered run long enough to be filled on its own.
constexpr int kGap = 8, kSolid = 8;
constexpr int kAhead = 3;  // rows

// x / 255 rounded down, for x <= 255 * 255.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + ((x + 1) >> 8)) >> 8;
}

// SDL's blend of a white pixel of coverage s, unmodulated: 0 leaves the screen, 255 is copied,
// and between, each channel (alpha too) is 255 * s / 256 + c * (255 - s) / 256, both rounded down.
inline uint32_t PlainPixel(uint32_t d, uint32_t s) {
    if (s == 0) return d;
    if (s == 255) return 0xFFFFFFFFu;
    const uint32_t k = (255 * s) >> 8, ik = 255 - s;
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= (k + ((((d >> sh) & 255) * ik) >> 8)) << sh;
    return out;
}

// SDL's blend with colour or alpha modulation, for the coverage a already modulated: the colour
// premultiplied, then over the screen, every step rounded down (alpha's colour is 255).
inline uint32_t ModPixel(uint32_t d, uint32_t a, const uint32_t m[4]) {
    const uint32_t ia = 255 - a;
    uint32_t out = 0;
    for (int k = 0, sh = 0; k < 4; ++k, sh += 8)
        out |= (Div255(m[k] * a) + Div255(((d >> sh) & 255) * ia)) << sh;
    return out;
}

#ifdef __SSE2__
inline __m128i Div255x8(__m128i x) {
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

}  // namespace

bool Mask::FromWhite(const uint32_t* pixels, int w, int h, int pitch) {
    width = height = 0;
    alpha.clear();
    spans.clear();
    rowSpans.clear();
    if (w <= 0 || h <= 0 || w > 32767) return false;
    alpha.resize(static_cast<size_t>(w) * h);
    rowSpans.assign(static_cast<size_t>(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        rowSpans[y] = static_cast<int>(spans.size());
        const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        uint8_t* out = alpha.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            if (a && (row[x] & 0xFFFFFFu) != 0xFFFFFFu) {
                alpha.clear();
                spans.clear();
                rowSpans.clear();
                return false;
            }
            out[x] = static_cast<uint8_t>(a);
        }
        // Stretches of coverage, across short gaps; long fully covered runs on their own.
        int open = -1, last = -1;  // the span being gathered, and its last covered pixel
        auto close = [&] {
            if (open >= 0)
                spans.push_back({static_cast<int16_t>(open), static_cast<int16_t>(last + 1), false});
            open = -1;
        };
        for (int x = 0; x < w;) {
            if (out[x] == 0) {
                ++x;
                continue;
            }
            int e = x;
            while (e < w && out[e] == 255) ++e;
            if (e - x >= kSolid) {
                close();
                spans.push_back({static_cast<int16_t>(x), static_cast<int16_t>(e), true});
                x = e;
                continue;
            }
            if (open >= 0 && x - last - 1 >= kGap) close();
            if (open < 0) open = x;
            last = std::max(x, e - 1);
            x = std::max(x + 1, e);
        }
        close();
    }
    rowSpans[h] = static_cast<int>(spans.size());
    width = w;
    height = h;
    return true;
}

void DrawMask(const Target& t, const Clip& c, const Mask& mask, int x, int y, uint8_t r, uint8_t g, uint8_t b,
              uint8_t a) {
    const int cx0 = std::max(c.x0, 0), cx1 = std::min(c.x1, t.width);
    const int y0 = std::max({c.y0, 0, y}), y1 = std::min({c.y1, t.height, y + mask.height});
    if (cx0 >= cx1 || x >= cx1 || x + mask.width <= cx0 || a == 0) return;
    const bool plain = r == 255 && g == 255 && b == 255 && a == 255;
    const uint32_t m[4] = {b, g, r, 255};
    const uint32_t solid = plain ? 0xFFFFFFFFu : 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), a32full = _mm_set1_epi32(255);
    const __m128i mod16 = _mm_set_epi16(255, r, g, b, 255, r, g, b), alphaMod = _mm_set1_epi16(a);
#endif
    for (int py = y0; py < y1; ++py) {
        const int my = py - y;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(py) * t.pitch;
        const uint8_t* src = mask.alpha.data() + static_cast<size_t>(my) * mask.width - x;
        // The screen's rows are far apart and mostly out of the cache: ask for a later one early.
        if (py + kAhead < y1) {
            const uint32_t* ahead = row + static_cast<ptrdiff_t>(kAhead) * t.pitch;
            for (int px = std::max(cx0, x), pe = std::min(cx1, x + mask.width); px < pe; px += 16)
                __builtin_prefetch(ahead + px, 1);
        }
        for (int si = mask.rowSpans[my], se = mask.rowSpans[my + 1]; si < se; ++si) {
            const Mask::Span& sp = mask.spans[si];
            const int xs = std::max(cx0, x + sp.x0), xe = std::min(cx1, x + sp.x1);
            if (xs >= xe) continue;
            if (sp.opaque && a == 255) {
                std::fill(row + xs, row + xe, solid);
                continue;
            }
            int px = xs;
#ifdef __SSE2__
            for (; px + 4 <= xe; px += 4) {
                uint32_t s4;
                std::memcpy(&s4, src + px, 4);
                if (s4 == 0) continue;
                __m128i s16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(s4)), zero);
                if (a != 255) s16 = Div255x8(_mm_mullo_epi16(s16, alphaMod));
                const __m128i s32 = _mm_unpacklo_epi16(s16, s16);
                const __m128i slo = _mm_unpacklo_epi32(s32, s32), shi = _mm_unpackhi_epi32(s32, s32);
                const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + px));
                const __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
                __m128i out;
                if (plain) {
                    auto blend = [&](__m128i s, __m128i d) {
                        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, c255), 8),
                                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(c255, s)), 8));
                    };
                    out = _mm_packus_epi16(blend(slo, dlo), blend(shi, dhi));
                    // Clear pixels keep the screen, full ones are white.
                    const __m128i sw = _mm_unpacklo_epi16(s16, zero);
                    const __m128i none = _mm_cmpeq_epi32(sw, zero), full = _mm_cmpeq_epi32(sw, a32full);
                    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, full), out),
                                       _mm_or_si128(_mm_and_si128(none, dp), full));
                } else {
                    auto blend = [&](__m128i s, __m128i d) {
                        return _mm_add_epi16(Div255x8(_mm_mullo_epi16(mod16, s)),
                                             Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(c255, s))));
                    };
                    out = _mm_packus_epi16(blend(slo, dlo), blend(shi, dhi));
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + px), out);
            }
#endif
            for (; px < xe; ++px) {
                const uint32_t s = src[px];
                if (s == 0) continue;
                row[px] = plain ? PlainPixel(row[px], s) : ModPixel(row[px], Div255(s * a), m);
            }
        }
    }
}

}  // namespace ls::raster
