#include "platform/render/layer_cache.h"

#include <SDL.h>

#include <algorithm>

namespace ls {

namespace {

// A picture drawn at a place with a tint; the same value frame after frame while it stands still.
uint64_t Signature(const LayerCache::Entry& e) {
    const raster::Blit& b = *e.blit;
    uint64_t h = e.picture->serial * 0x9E3779B97F4A7C15ull;
    for (uint64_t v : {static_cast<uint64_t>(static_cast<uint32_t>(b.x)),
                       static_cast<uint64_t>(static_cast<uint32_t>(b.y)),
                       static_cast<uint64_t>(b.r) << 16 | static_cast<uint64_t>(b.g) << 8 | b.b})
        h = (h ^ v) * 0x100000001B3ull;
    return (h ^ (h >> 31)) | 1;  // never 0, which marks what cannot be kept
}

// The part of a blit's picture inside the clip.
raster::Clip Covered(const raster::Blit& b, const raster::Clip& clip) {
    return {std::max(clip.x0, b.x), std::max(clip.y0, b.y), std::min(clip.x1, b.x + b.bitmap->width),
            std::min(clip.y1, b.y + b.bitmap->height)};
}

bool SameClip(const raster::Clip& a, const raster::Clip& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

void LayerCache::Plan(const std::vector<Entry>& entries, const raster::Clip& clip, std::vector<Step>& out) {
    ++frame_;
    out.clear();
    const int n = static_cast<int>(entries.size());
    sigs_.assign(entries.size(), 0);
    settled_.assign(entries.size(), 0);
    // Groups of one layer and order come in sorted order, as they did last frame: a group that
    // draws the same pictures at the same places as before has stood still since it began to.
    groups_.clear();
    size_t prev = 0;
    for (int g = 0; g < n;) {
        Group grp{entries[g].layer, entries[g].order, 0x84222325CBF29CE4ull, frame_};
        int ge = g;
        bool keepable = true;
        for (; ge < n && entries[ge].layer == grp.layer && entries[ge].order == grp.order; ++ge) {
            if (!entries[ge].blit || !entries[ge].picture) {
                keepable = false;
                continue;
            }
            sigs_[ge] = Signature(entries[ge]);
            grp.hash = (grp.hash ^ sigs_[ge]) * 0x100000001B3ull;
        }
        while (prev < lastGroups_.size() &&
               std::pair(lastGroups_[prev].layer, lastGroups_[prev].order) < std::pair(grp.layer, grp.order))
            ++prev;
        if (prev < lastGroups_.size() && lastGroups_[prev].layer == grp.layer &&
            lastGroups_[prev].order == grp.order && lastGroups_[prev].hash == grp.hash)
            grp.since = lastGroups_[prev].since;
        if (!keepable) grp.since = frame_;
        if (frame_ - grp.since >= static_cast<uint64_t>(settleFrames))
            std::fill(settled_.begin() + g, settled_.begin() + ge, 1);
        groups_.push_back(grp);
        g = ge;
    }
    std::swap(groups_, lastGroups_);

    const int64_t clipArea = static_cast<int64_t>(clip.x1 - clip.x0) * (clip.y1 - clip.y0);
    int plain = 0;  // start of the entries waiting to be drawn as they are
    auto flushPlain = [&](int upTo) {
        if (upTo > plain) out.push_back({plain, upTo, nullptr, {}});
        plain = upTo;
    };
    auto emit = [&](Layer& l, int first, int last) {
        flushPlain(first);
        l.lastFrame = frame_;
        out.push_back({first, last, &l.picture, {&l.picture.bitmap, l.x, l.y, 255, 255, 255}, l.opaque});
        plain = last;
    };
    int k = 0;
    while (k < n) {
        if (!sigs_[k]) {
            ++k;
            continue;
        }
        // A kept layer that starts here.
        Layer* match = nullptr;
        for (auto& l : layers_) {
            const size_t len = l->sigs.size();
            if (l->sigs[0] == sigs_[k] && len <= static_cast<size_t>(n - k) && SameClip(l->clip, clip) &&
                std::equal(l->sigs.begin(), l->sigs.end(), sigs_.begin() + k)) {
                match = l.get();
                break;
            }
        }
        if (match) {
            const int last = k + static_cast<int>(match->sigs.size());
            emit(*match, k, last);
            k = last;
            continue;
        }
        // A run of whole groups (same layer and order) that stood still: a group with anything
        // moving in it stays out, so a zombie never joins the scenery behind it.
        const bool groupStart =
            k == 0 || entries[k - 1].layer != entries[k].layer || entries[k - 1].order != entries[k].order;
        if (!groupStart || !settled_[k]) {
            ++k;
            continue;
        }
        int end = k;
        while (end < n && settled_[end]) ++end;
        if (end - k < 2) {
            ++k;
            continue;
        }
        raster::Clip box{clip.x1, clip.y1, clip.x0, clip.y0};
        int64_t area = 0;
        for (int i = k; i < end; ++i) {
            const raster::Clip c = Covered(*entries[i].blit, clip);
            if (c.x0 >= c.x1 || c.y0 >= c.y1) continue;
            area += static_cast<int64_t>(c.x1 - c.x0) * (c.y1 - c.y0);
            box = {std::min(box.x0, c.x0), std::min(box.y0, c.y0), std::max(box.x1, c.x1),
                   std::max(box.y1, c.y1)};
        }
        // Worth a picture of its own only when it saves copying a good part of a screen.
        const int64_t boxArea = static_cast<int64_t>(box.x1 - box.x0) * (box.y1 - box.y0);
        if (box.x0 >= box.x1 || box.y0 >= box.y1 || area - boxArea < clipArea / 4 || !Room()) {
            k = end;
            continue;
        }
        emit(Compose(entries, k, end, box, clip), k, end);
        k = end;
    }
    flushPlain(n);
    for (size_t i = layers_.size(); i-- > 0;)
        if (layers_[i]->lastFrame + static_cast<uint64_t>(dropAfter) < frame_) Drop(i);
}

LayerCache::Layer& LayerCache::Compose(const std::vector<Entry>& entries, int first, int last,
                                       const raster::Clip& box, const raster::Clip& clip) {
    if (layers_.size() >= maxLayers) {
        size_t oldest = 0;
        for (size_t i = 1; i < layers_.size(); ++i)
            if (layers_[i]->lastFrame < layers_[oldest]->lastFrame) oldest = i;
        Drop(oldest);
    }
    auto l = std::make_unique<Layer>();
    l->sigs.assign(sigs_.begin() + first, sigs_.begin() + last);
    l->clip = clip;
    l->x = box.x0;
    l->y = box.y0;
    l->picture.serial = PartPicture::NewSerial();
    raster::Bitmap& bm = l->picture.bitmap;
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    bm.width = w;
    bm.height = h;
    bm.pixels.assign(static_cast<size_t>(w) * h, 0);
    // The parts over a clear picture, as they would go over the screen ("over" is associative
    // for premultiplied colours, so the layer drawn over the screen gives the same pixels).
    const raster::Target t{bm.pixels.data(), w, w, h};
    const raster::Clip all{0, 0, w, h};
    for (int i = first; i < last; ++i) {
        raster::Blit b = *entries[i].blit;
        b.x -= box.x0;
        b.y -= box.y0;
        raster::DrawBitmap(t, all, b);
    }
    bm.FindRuns();
    l->opaque = bm.runs.size() == static_cast<size_t>(h);
    for (const raster::Bitmap::Run& r : bm.runs) l->opaque = l->opaque && r.opaque && r.x0 == 0 && r.x1 == w;
    layers_.push_back(std::move(l));
    return *layers_.back();
}

bool LayerCache::Room() const {
    // A layer drawn this frame stays: its picture is in the frame's steps.
    if (layers_.size() < maxLayers) return true;
    for (const auto& l : layers_)
        if (l->lastFrame != frame_) return true;
    return false;
}

void LayerCache::Drop(size_t i) {
    if (layers_[i]->picture.texture) SDL_DestroyTexture(layers_[i]->picture.texture);
    layers_.erase(layers_.begin() + static_cast<ptrdiff_t>(i));
}

void LayerCache::Clear() {
    while (!layers_.empty()) Drop(layers_.size() - 1);
    lastGroups_.clear();
}

size_t LayerCache::Bytes() const {
    size_t b = 0;
    for (const auto& l : layers_) b += l->picture.bitmap.Bytes() + l->sigs.size() * sizeof(uint64_t);
    return b;
}

}  // namespace ls
