// Which part of each picture of a batch shows: the pictures walked front to back over a mask of
// the pixels already covered by opaque ones (see Occlusion in soft_raster.h).
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/render/soft_raster.h"

namespace ls::raster {

namespace {

// Bits [s, e) of a row of the mask.
inline uint64_t WordBits(int w, int s, int e) {
    const int lo = std::max(s - w * 64, 0), hi = std::min(e - w * 64, 64);
    if (lo >= hi) return 0;
    const uint64_t upTo = hi == 64 ? ~0ull : (1ull << hi) - 1;
    return upTo & ~((1ull << lo) - 1);
}

// The first clear bit in [s, e), or -1.
inline int FirstClear(const uint64_t* row, int s, int e) {
    for (int w = s >> 6, we = (e - 1) >> 6; w <= we; ++w) {
        const uint64_t open = ~row[w] & WordBits(w, s, e);
        if (open) return w * 64 + __builtin_ctzll(open);
    }
    return -1;
}

// The last clear bit in [s, e); there is one.
inline int LastClear(const uint64_t* row, int s, int e) {
    for (int w = (e - 1) >> 6, ws = s >> 6; w >= ws; --w) {
        const uint64_t open = ~row[w] & WordBits(w, s, e);
        if (open) return w * 64 + 63 - __builtin_clzll(open);
    }
    return s;
}

// The quarters (16 pixels each) of word w that pixels [s, e) touch, as bits 0..3.
inline uint8_t QuarterBits(int w, int s, int e) {
    const int lo = std::max(s - w * 64, 0) >> 4, hi = (std::min(e - w * 64, 64) - 1) >> 4;
    return static_cast<uint8_t>(((2 << hi) - 1) & ~((1 << lo) - 1));
}

inline void SetBits(uint64_t* row, int s, int e) {
    for (int w = s >> 6, we = (e - 1) >> 6; w <= we; ++w) row[w] |= WordBits(w, s, e);
}

// Two neighbouring words of a row of the mask (most pictures lie within two) as one value.
struct Bits2 {
    uint64_t lo = 0, hi = 0;
    /// Bits [s, e), 0 <= s < e <= 128.
    static Bits2 Range(int s, int e) {
        static constexpr auto kBelow = [] {  // bits below n, for n = 0 .. 128
            std::array<Bits2, 129> t{};
            for (int n = 1; n <= 128; ++n)
                t[n] = {n >= 64 ? ~0ull : (1ull << n) - 1, n >= 128 ? ~0ull
                                                           : n > 64 ? (1ull << (n - 64)) - 1
                                                                    : 0};
            return t;
        }();
        return {kBelow[e].lo & ~kBelow[s].lo, kBelow[e].hi & ~kBelow[s].hi};
    }
    bool Empty() const { return (lo | hi) == 0; }
    int First() const { return lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(hi); }
    int Last() const { return hi ? 127 - __builtin_clzll(hi) : 63 - __builtin_clzll(lo); }
};

}  // namespace

void Occlusion::Find(const Target& t, const Clip& c, const Blit* blits, int count, const int16_t* firstOnly,
                     bool behind) {
    shown_.clear();
    hiddenRows = hiddenBlits = rows = 0;
    if (!behind) count = firstOnly ? std::min(count, 1) : 0;
    const Clip clip{std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, t.width), std::min(c.y1, t.height)};
    if (count < (firstOnly ? 1 : 2) || clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || clip.x1 > 32767) return;
    const int height = clip.y1 - clip.y0, width = clip.x1 - clip.x0;
    words_ = (width + 63) / 64;
    mask_.assign(static_cast<size_t>(words_) * height, 0);
    // The bits past the clip's right edge count as covered, so a block there can fill.
    if (width % 64)
        for (int y = 0; y < height; ++y)
            mask_[static_cast<size_t>(y) * words_ + words_ - 1] = ~0ull << (width % 64);
    const int blockRows = (height + kBlock - 1) / kBlock;
    full_.assign(static_cast<size_t>(words_) * blockRows, 0);
    // Locals, so stores to the flags (bytes, which may alias anything) do not make every row
    // load these again.
    uint64_t* const mask = mask_.data();
    uint8_t* const full = full_.data();
    const int words = words_;
    int hidden = 0;
    shown_.resize(static_cast<size_t>(count));
    spans_.clear();
    std::vector<size_t>& at = spanAt_;
    at.assign(static_cast<size_t>(count), 0);
    for (int i = count; i-- > 0;) {
        // The pictures are scattered in memory: ask for the next ones' rows early, all of the
        // rows that will be looked at (those inside the clip).
        if (i >= 8) __builtin_prefetch(blits[i - 8].bitmap);
        if (i >= 4) {
            const Blit& n = blits[i - 4];
            const int ry0 = std::max(clip.y0, n.y), ry1 = std::min(clip.y1, n.y + n.bitmap->height);
            const char* rs = reinterpret_cast<const char*>(n.bitmap->rowSpans.data());
            if (rs && ry0 < ry1)
                for (int o = (ry0 - n.y) * 8, e = std::min((ry1 - n.y) * 8, (ry0 - n.y) * 8 + 2048); o < e;
                     o += 64)
                    __builtin_prefetch(rs + o);
        }
        const Blit& b = blits[i];
        const Bitmap& bm = *b.bitmap;
        Shown& s = shown_[i];
        s.y0 = std::max(clip.y0, b.y);
        s.y1 = std::min(clip.y1, b.y + bm.height);
        const int bx0 = std::max(clip.x0, b.x) - clip.x0, bx1 = std::min(clip.x1, b.x + bm.width) - clip.x0;
        if (s.y1 <= s.y0 || bx0 >= bx1) {
            s.y1 = s.y0;
            continue;
        }
        rows += s.y1 - s.y0;
        // Wholly inside blocks already covered: hidden, with nothing to look at row by row.
        const int w0 = bx0 >> 6, w1 = (bx1 - 1) >> 6;
        const int r0 = (s.y0 - clip.y0) / kBlock, r1 = (s.y1 - 1 - clip.y0) / kBlock;
        // Whether the blocks of block row r under the blit are all covered.
        const bool narrow = w1 - w0 <= 1;  // it lies within two words of the mask
        const uint8_t need0 = QuarterBits(w0, bx0, bx1), need1 = QuarterBits(w1, bx0, bx1);
        auto rowCovered = [&](int r) {
            const uint8_t* f = &full[static_cast<size_t>(r) * words];
            if (narrow) return (f[w0] & need0) == need0 && (f[w1] & need1) == need1;
            for (int w = w0; w <= w1; ++w) {
                const uint8_t need = QuarterBits(w, bx0, bx1);
                if ((f[w] & need) != need) return false;
            }
            return true;
        };
        bool covered = true;
        for (int r = r0; r <= r1 && covered; ++r) covered = rowCovered(r);
        if (covered) {
            ++hiddenBlits;
            hidden += s.y1 - s.y0;
            s.y1 = s.y0;
            continue;
        }
        at[i] = spans_.size();
        spans_.resize(spans_.size() + static_cast<size_t>(s.y1 - s.y0) * 2);
        int16_t* span = spans_.data() + at[i];
        if (bm.rowSpans.size() != static_cast<size_t>(bm.height)) {
            // Too wide to test: drawn whole, and hides nothing.
            for (int y = s.y0; y < s.y1; ++y) {
                int16_t* sp = span + 2 * (y - s.y0);
                sp[0] = static_cast<int16_t>(clip.x0), sp[1] = static_cast<int16_t>(clip.x1);
                if (i == 0 && firstOnly) {
                    sp[0] = std::max(sp[0], firstOnly[2 * y]), sp[1] = std::min(sp[1], firstOnly[2 * y + 1]);
                    if (sp[0] >= sp[1]) sp[0] = sp[1] = 0;
                }
            }
            continue;
        }
        int first = s.y1, last = s.y0;                  // rows that show
        int marked0 = s.y1, marked1 = s.y0;             // rows whose mask it marked
        const int base = w0 * 64, bxo = b.x - clip.x0;  // the picture's column 0 in the mask
        const bool pair = w0 + 1 < words;               // the second word is in the mask
        for (int y = s.y0; y < s.y1;) {
            // A block row already covered is passed over whole.
            const int r = (y - clip.y0) / kBlock, ye = std::min(s.y1, clip.y0 + (r + 1) * kBlock);
            if (rowCovered(r)) {
                std::fill(span + 2 * (y - s.y0), span + 2 * (ye - s.y0), int16_t{0});
                hidden += ye - y;
                y = ye;
                continue;
            }
            for (; y < ye; ++y) {
                const Bitmap::RowSpan& rs = bm.rowSpans[y - b.y];
                int16_t* sp = span + 2 * (y - s.y0);
                uint64_t* row = mask + static_cast<size_t>(y - clip.y0) * words;
                const int xs = std::max(bx0, bxo + rs.x0), xe = std::min(bx1, bxo + rs.x1);
                int a = -1, z = 0;  // its first and last pixel not covered yet
                if (xs < xe && narrow) {
                    const Bits2 m = Bits2::Range(xs - base, xe - base);
                    const Bits2 open{m.lo & ~row[w0], m.hi & ~(pair ? row[w0 + 1] : ~0ull)};
                    if (!open.Empty()) a = base + open.First(), z = base + open.Last();
                } else if (xs < xe && (a = FirstClear(row, xs, xe)) >= 0) {
                    z = LastClear(row, a, xe);
                }
                if (a < 0) {
                    sp[0] = sp[1] = 0;
                    ++hidden;
                    continue;
                }
                sp[0] = static_cast<int16_t>(a + clip.x0);
                sp[1] = static_cast<int16_t>(z + 1 + clip.x0);
                if (i == 0 && firstOnly) {  // nothing lies under it: no need to mark what it covers
                    sp[0] = std::max(sp[0], firstOnly[2 * y]), sp[1] = std::min(sp[1], firstOnly[2 * y + 1]);
                    if (sp[0] >= sp[1]) {
                        sp[0] = sp[1] = 0;
                        ++hidden;
                    } else
                        first = std::min(first, y), last = y + 1;
                    continue;
                }
                first = std::min(first, y), last = y + 1;
                const int os = std::max(bx0, bxo + rs.o0), oe = std::min(bx1, bxo + rs.o1);
                if (os >= oe) continue;
                marked0 = std::min(marked0, y), marked1 = y + 1;
                if (narrow) {
                    const Bits2 set = Bits2::Range(os - base, oe - base);
                    row[w0] |= set.lo;
                    if (pair) row[w0 + 1] |= set.hi;
                } else {
                    SetBits(row, os, oe);
                }
            }
        }
        // The blocks it may have filled: only where it marked the mask.
        const int m0 = (marked0 - clip.y0) / kBlock,
                  m1 = marked0 < marked1 ? (marked1 - 1 - clip.y0) / kBlock : -1;
        for (int r = m0; r <= m1; ++r)
            for (int w = w0; w <= w1; ++w) {
                uint8_t& f = full[static_cast<size_t>(r) * words + w];
                if (f == 15) continue;
                uint64_t all = ~0ull;
                for (int y = r * kBlock, ye = std::min(height, y + kBlock); y < ye; ++y)
                    all &= mask[static_cast<size_t>(y) * words + w];
                for (int q = 0; q < 4; ++q)
                    if (((all >> (16 * q)) & 0xFFFF) == 0xFFFF) f |= static_cast<uint8_t>(1 << q);
            }
        if (first >= last) {
            ++hiddenBlits;
            s.y1 = s.y0;
            continue;
        }
        at[i] += static_cast<size_t>(2 * (first - s.y0));
        s.y0 = first;
        s.y1 = last;
    }
    hiddenRows = hidden;
    for (int i = 0; i < count; ++i) shown_[i].span = spans_.data() + at[i];
}

}  // namespace ls::raster
