// Interface drawing in reference pixels: boxes, screen sprites, text and its texture cache.
#include <algorithm>
#include <cmath>

#include "platform/render/renderer_internal.h"
#include "platform/render/text.h"

namespace ls {

// Draws the interface in reference pixels over the finished world. The drawing calls pass through
// EnsureUI first, which ends the world if that has not happened, so nothing of the interface can
// land underneath it. Boxes and screen sprites are turned into screen triangles and gathered by
// Push, while text is drawn at once and therefore flushes that batch beforehand to keep the order
// of calls. DrawText keeps two caches, one of line breaks and one of rendered lines, the second
// trimmed by least recent use.
void Renderer::EnsureUI() {
    if (!worldEnded_) EndWorld();
}

void Renderer::SetClip(const Rect* r) {
    EnsureUI();
    // Shapes already batched belong under the old clip, so they are drawn before it changes. A
    // null rectangle removes the clip.
    FlushBatch();
    impl_->hasClip = r != nullptr;
    if (r) impl_->clip = *r;
    ApplyClip();
}

void Renderer::FillRect(const Rect& r, Color color) {
    BoxStyle s;
    s.fill = color;
    DrawBox(r, s);
}

void Renderer::FillRectGradient(const Rect& r, Color top, Color bottom) {
    BoxStyle s;
    s.fill = top;
    s.fillBottom = bottom;
    s.gradient = true;
    DrawBox(r, s);
}

void Renderer::DrawBox(const Rect& r, const BoxStyle& st) {
    EnsureUI();
    if (r.w <= 0 || r.h <= 0) return;
    Impl& m = *impl_;
    // Corners are scaled without rounding, so a box may start and end between pixels.
    auto out = [&](Vec2 p) { return SDL_FPoint{viewport_.x + p.x * scale_, viewport_.y + p.y * scale_}; };
    auto colourAt = [&](float y) {
        return st.gradient ? Lerp(st.fill, st.fillBottom, Clamp01((y - r.y) / r.h)) : st.fill;
    };
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    bool translucent = false;
    auto vert = [&](Vec2 p, Color col) {
        // One vertex with alpha below 1 is enough to blend the whole fill, since a gradient may be
        // opaque at one end only.
        translucent = translucent || col.a < 1;
        v.push_back({out(p), ToSDL(col), {0, 0}});
    };
    // A gradient whose top is fully clear still has to be drawn when its bottom is not.
    if (st.fill.a > 0 || (st.gradient && st.fillBottom.a > 0)) {
        if (st.cornerRadius <= 0) {
            vert({r.x, r.y}, colourAt(r.y));
            vert({r.x + r.w, r.y}, colourAt(r.y));
            vert({r.x + r.w, r.y + r.h}, colourAt(r.y + r.h));
            vert({r.x, r.y + r.h}, colourAt(r.y + r.h));
            idx = {0, 1, 2, 0, 2, 3};
        } else {
            std::vector<Vec2> ring = tess::RoundedRectOutline(c, {r.w, r.h}, st.cornerRadius, scale_);
            // A fan round the centre: vertex 0 is the middle and the ring takes 1 to n, with the
            // modulo closing it. For n = 8 the last triangle is 0, 8, 1.
            vert(c, colourAt(c.y));
            for (Vec2 p : ring) vert(p, colourAt(p.y));
            int n = static_cast<int>(ring.size());
            for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
        m.Push(v.data(), v.size(), idx.data(), idx.size(), translucent);
    }
    if (st.outlineWidth > 0 && st.outline.a > 0) {
        // Drawn inside the box, so outlined boxes keep their size.
        float w = std::min(st.outlineWidth, std::min(r.w, r.h) * 0.5f);
        // The stroke lies half on each side of its line, so the line is moved in by w / 2. A 100
        // by 40 box with width 4 uses a 96 by 36 ring, whose outer edge is 100 by 40 again; a
        // corner radius of 10 becomes 8.
        std::vector<Vec2> ring = tess::RoundedRectOutline(c, {r.w - w, r.h - w},
                                                          std::max(0.0f, st.cornerRadius - w * 0.5f), scale_);
        Mesh s = tess::Stroke(ring, w, true, false, st.outline, scale_);
        // Push has copied the fill's vertices, so the array can be reused.
        v.clear();
        for (const MeshVertex& mv : s.vertices) v.push_back({out(mv.pos), {mv.r, mv.g, mv.b, mv.a}, {0, 0}});
        m.Push(v.data(), v.size(), s.indices.data(), s.indices.size(), s.translucent);
    }
}

void Renderer::DrawSpriteScreen(const ShapeArt& art, const Rect& r, Color tint, const Pose* pose) {
    EnsureUI();
    Impl& m = *impl_;
    Rect box = art.Box();
    if (box.w <= 0 || box.h <= 0 || r.w <= 0 || r.h <= 0) return;
    // The smaller ratio keeps the proportions and fits the whole box: 2 by 4 units in a 100 by 100
    // rectangle gives 25 pixels per unit at scale 1, thus 50 by 100.
    float s = std::min(r.w / box.w, r.h / box.h) * scale_;
    Vec2 bc{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    Vec2 rc = ReferenceToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    // Turns y over and places the centre of the art's box on the centre of the rectangle, wherever
    // the art's own origin lies.
    Matrix2D model{s, 0, 0, -s, rc.x - bc.x * s, rc.y + bc.y * s};
    const bool posed = m.PreparePose(art, pose);
    const ByteTint bytes(tint, tint.a);
    std::vector<SDL_Vertex> v;
    for (int pi : art.drawOrder) {
        if (posed && !m.partVis[pi]) continue;
        const Mesh& mesh = s <= tess::kCoarseDensity * 1.1f ? art.parts[pi].coarseMesh : art.parts[pi].mesh;
        Matrix2D t = posed ? model * m.partT[pi] : model;
        v.clear();
        for (const MeshVertex& mv : mesh.vertices) {
            Vec2 p = t.Apply(mv.pos);
            v.push_back({{p.x, p.y}, bytes.Apply(mv), {0, 0}});
        }
        bool translucent = mesh.translucent || bytes.a < 255;
        m.Push(v.data(), v.size(), mesh.indices.data(), mesh.indices.size(), translucent);
    }
}

Vec2 Renderer::MeasureText(const std::string& text, const std::string& fontName, float pixelSize,
                           float wrapWidth) {
    int ps = std::max(1, static_cast<int>(std::lround(pixelSize)));
    std::vector<std::string> lines = fonts_->WrapLines(text, fontName, ps, wrapWidth);
    float w = 0;
    for (const std::string& l : lines) w = std::max(w, fonts_->MeasureLine(l, fontName, ps).x);
    float lh = static_cast<float>(fonts_->LineHeight(fontName, ps));
    // The last line counts with its own measured height instead of a line step: three lines with a
    // step of 20 and a last height of 24 make 64. Everything is in reference pixels, not
    // multiplied by scale_.
    float h = lines.empty() ? 0
                            : lh * static_cast<float>(lines.size() - 1) +
                                  fonts_->MeasureLine(lines.back(), fontName, ps).y;
    return {w, h};
}

size_t Renderer::TextCacheSize() const {
    return impl_->texts.size();
}

void Renderer::DrawText(const std::string& text, const std::string& fontName, float pixelSize, const Rect& r,
                        TextAlign align, Color color, bool wrap) {
    EnsureUI();
    if (text.empty() || pixelSize <= 0 || color.a <= 0) return;
    Impl& m = *impl_;
    stats_.texts++;
    int refSize = std::max(1, static_cast<int>(std::lround(pixelSize)));
    // Layout in reference pixels, so a text breaks the same way at every window size.
    std::string lkey = fontName + '\x1f' + std::to_string(refSize) + '\x1f' +
                       std::to_string(wrap ? static_cast<int>(r.w) : 0) + '\x1f' + text;
    // The separator character keeps the fields of the key apart, so size 1 followed by a 2 cannot
    // be taken for size 12. Unwrapped text uses width 0.
    auto lit = m.layouts.find(lkey);
    if (lit == m.layouts.end()) {
        // Emptied before the new entry goes in, so the reference taken below stays valid for the
        // rest of the call.
        if (m.layouts.size() > 2048) m.layouts.clear();
        lit = m.layouts.emplace(lkey, fonts_->WrapLines(text, fontName, refSize, wrap ? r.w : 0)).first;
    }
    const std::vector<std::string>& lines = lit->second;
    // Glyphs are drawn at the output size, so text stays sharp in a small or large window.
    int outSize = std::max(1, static_cast<int>(std::lround(pixelSize * scale_)));
    float lineH = static_cast<float>(fonts_->LineHeight(fontName, outSize));

    // Boxes batched earlier lie under this text, which is drawn immediately, so they have to go
    // out first.
    FlushBatch();
    std::vector<CachedText*> tex(lines.size(), nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        // A blank line keeps a null pointer. It draws nothing but still takes up its line step
        // below.
        if (lines[i].empty()) continue;
        std::string key = fontName + '\x1f' + std::to_string(outSize) + '\x1f' + lines[i];
        auto it = m.texts.find(key);
        if (it == m.texts.end()) {
            stats_.textCacheMisses++;
            CachedText ct;
            // If rendering fails, the entry is stored with neither texture nor mask. The drawing
            // loop skips it, and the failed rendering is not repeated until the entry is evicted.
            if (SDL_Surface* s = fonts_->RenderLine(lines[i], fontName, outSize)) {
                // The own filler keeps only the line's coverage and skips its clear pixels.
                ct.masked =
                    ownRaster_ && s->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                    ct.mask.FromWhite(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
                if (!ct.masked) ct.tex = SDL_CreateTextureFromSurface(renderer_, s);
                ct.w = s->w;
                ct.h = s->h;
                SDL_FreeSurface(s);
                if (ct.tex) SDL_SetTextureBlendMode(ct.tex, SDL_BLENDMODE_BLEND);
            }
            // The front of the list is the line used last. Each entry keeps its own list position,
            // and splice moves that node without invalidating it, so a hit needs no search through
            // the list.
            m.textLru.push_front(key);
            ct.lru = m.textLru.begin();
            it = m.texts.emplace(key, ct).first;
        } else {
            m.textLru.splice(m.textLru.begin(), m.textLru, it->second.lru);
        }
        tex[i] = &it->second;
    }
    float blockH = lineH * static_cast<float>(lines.size() - 1);
    float lastH = tex.back() ? static_cast<float>(tex.back()->h) : lineH;
    blockH += lastH;
    Vec2 o = ReferenceToScreen({r.x, r.y});
    float rw = r.w * scale_, rh = r.h * scale_;
    // The value counts the nine positions row by row: 5 gives column 2 and row 1, which is
    // right-aligned and vertically centred.
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    // In a height of 100, a block of 40 starts 30 down when centred and 60 down at the bottom. A
    // block taller than the rectangle sticks out above it in these two cases.
    float y = row == 0 ? o.y : row == 1 ? o.y + (rh - blockH) * 0.5f : o.y + rh - blockH;
    SDL_Color c = ToSDL(color);
    bool flushed = false;
    for (size_t i = 0; i < lines.size(); ++i, y += lineH) {
        CachedText* t = tex[i];
        if (!t || !(t->tex || t->masked)) continue;
        float x = col == 0 ? o.x : col == 1 ? o.x + (rw - t->w) * 0.5f : o.x + rw - t->w;
        // Whole pixels and the line's own size, so the glyphs are copied one to one and not
        // blurred.
        SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->w, t->h};
        if (t->masked) {
            if (!flushed) SDL_RenderFlush(renderer_);  // what SDL queued lies under the text
            flushed = true;
            raster::DrawMask(TargetOf(surface_), m.pixelClip, t->mask, dst.x, dst.y, c.r, c.g, c.b, c.a);
        } else {
            // Colour is not part of the cache key: one rendered line serves all colours, so both
            // values are set before each copy.
            SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t->tex, c.a);
            SDL_RenderCopy(renderer_, t->tex, nullptr, &dst);
        }
        // Text changes pixels over the kept world picture, so its rectangle is reported just as
        // FlushIndexed does for shapes.
        m.MarkDirty(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    }
    // Evict only after drawing: the lines above point into the cache.
    while (m.texts.size() > std::max<size_t>(textCacheLimit_, 1)) {
        // The back of the list is the line unused for longest. Its key is needed to find the
        // entry, so the list node goes last. At least one entry is kept even with a limit of 0.
        auto oldest = m.texts.find(m.textLru.back());
        if (oldest->second.tex) SDL_DestroyTexture(oldest->second.tex);
        m.texts.erase(oldest);
        m.textLru.pop_back();
    }
}

}  // namespace ls
