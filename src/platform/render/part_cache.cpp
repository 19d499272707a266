/*
 * Turns requests to draw a mesh into kept pictures at whole-pixel positions. Find rounds the
 * transform to a key, lets the first request for a key go by, and on the next one measures the
 * part and records its extent in an open-addressed table; Make then fills the pixels, whole or
 * tile by tile, into pictures_. The table holds raw pointers into pictures_, so BeginFrame and
 * Clear, which delete pictures, reset those pointers too. BeginFrame belongs before a frame's Find
 * calls, as pictures handed out earlier may go there.
 */
#include "platform/render/part_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ls {

namespace {

constexpr size_t kLargestPicture = 4u * 1024u * 1024u;  // pixels of a whole picture
constexpr int kLargestPart = 30000;                     // pixels across; beyond, triangles

// std::lround without the library call (a part is looked up thousands of times a frame), for
// |v| <= 1e9: in double, v plus or minus a half is exact.
inline int32_t Round(float v) {
    const double d = v;
    return static_cast<int32_t>(d >= 0 ? d + 0.5 : d - 0.5);
}

int32_t Step(float v, float quantum) {
    return Round(std::clamp(v / quantum, -1e9f, 1e9f));
}

}  // namespace

uint64_t PartPicture::NewSerial() {
    static std::atomic<uint64_t> serials{0};
    return ++serials;
}

bool PartCache::Find(const ShapeArt& art, int part, bool coarse, const Mesh& mesh, const Matrix2D& t,
                     bool posed, int steps, float slack, const raster::Clip& view,
                     std::vector<PlacedPicture>& out) {
    if (art.id == 0 || mesh.indices.empty()) return false;
    const Vec2 centre = posed ? art.parts[part].centre : Vec2{};
    const float reach = posed ? art.parts[part].radius : art.reach;
    const Vec2 at = t.Apply(centre);
    if (std::fabs(at.x) > 1e6f || std::fabs(at.y) > 1e6f) return false;
    // The anchor's pixel and its place inside it.
    int ix = static_cast<int>(std::floor(at.x)), iy = static_cast<int>(std::floor(at.y));
    int fx = Round((at.x - ix) * static_cast<float>(steps)),
        fy = Round((at.y - iy) * static_cast<float>(steps));
    // A fraction that rounds up to a full pixel moves on to the next one: with 4 steps, 10.9 gives
    // 3.6, rounds to 4 and becomes pixel 11 with fx 0.
    if (fx >= steps) ++ix, fx = 0;
    if (fy >= steps) ++iy, fy = 0;
    // Steps of the linear map: a point r from the anchor moves by at most q/2 * (|x| + |y|).
    const float quantum = slack * 1.41f / std::max(reach, 1e-3f);
    // Where reach bounds the distance from the anchor, |x| + |y| is at most about 1.41 times
    // reach, so the rounding stays within slack: slack 0.3 and reach 100 give a quantum of
    // 0.00423, and half of that times 141 is 0.298.
    PartKey key{art.id,
                part,
                coarse,
                Step(t.a, quantum),
                Step(t.b, quantum),
                Step(t.c, quantum),
                Step(t.d, quantum),
                static_cast<int8_t>(steps),
                static_cast<int8_t>(fx),
                static_cast<int8_t>(fy),
                posed};
    // The part under the stepped map, its anchor at its place in the pixel.
    const float la = key.a * quantum, lb = key.b * quantum, lc = key.c * quantum, ld = key.d * quantum;
    // Built from the key's rounded values and not from t, so the picture is the same whichever
    // request made it. The translation sends centre to (fx / steps, fy / steps).
    const Matrix2D l{la,
                     lb,
                     lc,
                     ld,
                     static_cast<float>(fx) / steps - (la * centre.x + lc * centre.y),
                     static_cast<float>(fy) / steps - (lb * centre.x + ld * centre.y)};

    Slot* slot = &Probe(key);
    if (slot->key.art == 0) {
        // The first request leaves a mark and is drawn as triangles; the second takes the mark off
        // and goes on. Emptying an overfull set costs the forgotten keys one more triangle draw.
        if (seen_.insert(key).second) {
            if (seen_.size() > 65536) seen_.clear();
            return false;
        }
        seen_.erase(key);
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const MeshVertex& v : mesh.vertices) {
            Vec2 p = l.Apply(v.pos);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (!(x1 - x0 < kLargestPart && y1 - y0 < kLargestPart)) return false;
        Extent e;
        e.ox = static_cast<int>(std::floor(x0));
        e.oy = static_cast<int>(std::floor(y0));
        e.w = static_cast<int>(std::ceil(x1)) - e.ox + 1;
        e.h = static_cast<int>(std::ceil(y1)) - e.oy + 1;
        // Insert may move or empty the table, so the slot found before is replaced by the one it
        // returns.
        slot = &Insert(key, e);
    }
    Extent& e = slot->e;
    const int px = ix + e.ox, py = iy + e.oy;  // the picture's top-left corner on the screen
    if (e.w <= maxSide && e.h <= maxSide && static_cast<size_t>(e.w) * e.h <= kLargestPicture) {
        if (!e.whole) {
            // The slot can lack its pointer while the picture exists, since the table is emptied
            // on its own when it fills up. Looking here first avoids making the picture twice.
            auto it = pictures_.find(key);
            if (it == pictures_.end() && holdNew) return false;
            e.whole = it != pictures_.end() ? &it->second : &Make(key, mesh, l, e.ox, e.oy, e.w, e.h);
        }
        e.whole->lastFrame = frame_;
        out.push_back({e.whole, px, py});
        return true;
    }
    // A large part: the tiles in view.
    const int tx0 = std::max(0, (view.x0 - px) / kTile), ty0 = std::max(0, (view.y0 - py) / kTile);
    const int tx1 = std::min((e.w - 1) / kTile, (view.x1 - 1 - px) / kTile);
    const int ty1 = std::min((e.h - 1) / kTile, (view.y1 - 1 - py) / kTile);
    // Division rounds towards zero, so a view that ends just left of or above the part would still
    // pick tile 0. Nothing is in view then, which counts as done and needs no triangles.
    if (view.x1 - 1 < px || view.y1 - 1 < py) return true;
    // The tiles in view are checked before the first is added, so a false return doesn't leave
    // half a part in out.
    if (holdNew)
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx) {
                PartKey tk = key;
                tk.tileX = static_cast<int16_t>(tx);
                tk.tileY = static_cast<int16_t>(ty);
                if (!pictures_.count(tk)) return false;
            }
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            PartKey tk = key;
            tk.tileX = static_cast<int16_t>(tx);
            tk.tileY = static_cast<int16_t>(ty);
            auto it = pictures_.find(tk);
            PartPicture& pic = it != pictures_.end() ? it->second
                                                     : Make(tk, mesh, l, e.ox + tx * kTile, e.oy + ty * kTile,
                                                            std::min(kTile, e.w - tx * kTile),
                                                            std::min(kTile, e.h - ty * kTile));
            pic.lastFrame = frame_;
            out.push_back({&pic, px + tx * kTile, py + ty * kTile});
        }
    return true;
}

// Fills the mesh once over black and once over white so that coverage shows in the difference: an
// untouched pixel stays black in one and white in the other, an opaque one ends the same in both.
// The key must not be in pictures_ yet, or bytes_ would count it twice.
PartPicture& PartCache::Make(const PartKey& key, const Mesh& mesh, const Matrix2D& l, int x0, int y0, int w,
                             int h) {
    verts_.clear();
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = l.Apply(v.pos);
        verts_.push_back({{p.x - x0, p.y - y0}, {v.r, v.g, v.b, v.a}, {0, 0}});
    }
    const size_t n = static_cast<size_t>(w) * h;
    black_.assign(n, 0xFF000000u);
    white_.assign(n, 0xFFFFFFFFu);
    const raster::Target tb{black_.data(), w, w, h}, tw{white_.data(), w, w, h};
    const raster::Clip clip{0, 0, w, h};
    Mesh::Span whole{0, static_cast<int>(mesh.indices.size()), mesh.translucent};
    const Mesh::Span* spans = mesh.spans.empty() ? &whole : mesh.spans.data();
    const size_t nspans = mesh.spans.empty() ? 1 : mesh.spans.size();
    for (size_t si = 0; si < nspans; ++si) {
        raster::Blend blend = spans[si].translucent ? raster::Blend::Alpha : raster::Blend::None;
        const int* idx = mesh.indices.data() + spans[si].indexStart;
        raster::DrawTriangles(tb, clip, verts_.data(), idx, spans[si].indexCount, blend);
        raster::DrawTriangles(tw, clip, verts_.data(), idx, spans[si].indexCount, blend);
    }
    PartPicture& pic = pictures_[key];
    pic.serial = PartPicture::NewSerial();
    pic.bitmap.FromBlackAndWhite(w, h, black_, white_);
    bytes_ += pic.bitmap.Bytes();
    if (black_.capacity() > kLargestPicture / 4) {
        std::vector<uint32_t>().swap(black_);
        std::vector<uint32_t>().swap(white_);
    }
    return pic;
}
void PartCache::BeginFrame() {
    ++frame_;
    if (bytes_ <= budget) return;
    // The longest unused go first, down to three quarters of the budget; last frame's stay.
    std::vector<std::pair<uint64_t, const PartKey*>> old;
    for (auto& [k, p] : pictures_)
        if (p.lastFrame + 1 < frame_) old.push_back({p.lastFrame, &k});
    std::sort(old.begin(), old.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<PartKey> drop;
    size_t left = bytes_;
    for (const auto& [f, k] : old) {
        if (left <= budget / 4 * 3) break;
        left -= pictures_[*k].bitmap.Bytes();
        drop.push_back(*k);
    }
    for (const PartKey& k : drop) {
        // A whole picture is also pointed to from its slot; if that pointer stayed, Find would use
        // it after the erase.
        if (k.tileX < 0)
            if (Slot& slot = Probe(k); slot.key.art != 0) slot.e.whole = nullptr;
        auto it = pictures_.find(k);
        bytes_ -= it->second.bitmap.Bytes();
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
    }
}

void PartCache::Clear() {
    for (auto& [k, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pictures_.clear();
    seen_.clear();
    ClearExtents();
    bytes_ = 0;
}

// Walks from the hashed slot to the following ones, wrapping at the end. The mask needs a
// power-of-two size, and the walk ends because Insert keeps at least half the slots free. Keys are
// not removed one by one, so the first free slot proves that the key is absent.
PartCache::Slot& PartCache::Probe(const PartKey& key) {
    if (slots_.empty()) slots_.resize(4096);
    const size_t mask = slots_.size() - 1;
    uint64_t h = PartKeyHash{}(key);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;  // the low bits, which pick the slot, from all of it
    h ^= h >> 33;
    for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.key.art == 0 || s.key == key) return s;
    }
}

PartCache::Slot& PartCache::Insert(const PartKey& key, const Extent& e) {
    // At most half full, so probes stay short; past 65,536 parts the table starts again.
    if (used_ >= 65536) ClearExtents();
    // 2,048 entries bring 4,096 slots to the limit, and the next one doubles the table. Old
    // entries are probed anew because their place depends on the table's size.
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.key.art != 0) Probe(s.key) = s;
    }
    Slot& s = Probe(key);
    s.key = key;
    s.e = e;
    ++used_;
    return s;
}

void PartCache::ClearExtents() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
}

}  // namespace ls
