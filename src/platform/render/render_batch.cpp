// Batching and the world queue: shapes gathered into few geometry calls, world draws sorted by
// layer and order at EndWorld.
#include <algorithm>
#include <cmath>

#include "platform/render/renderer_internal.h"

namespace ls {

// Gathers triangles and picture copies into runs and draws them in order. Push copies shapes into
// batchV and batchI, which FlushBatch draws; DrawSprite and DrawLine store world shapes in worldV
// and worldI as queue items, which EndWorld sorts and turns into indices over worldV. Both ways
// end in FlushIndexed, which walks the segments, runs holding either triangles of one blend mode
// or picture copies, and then empties the batch. Since batchI indexes whichever vertex array is
// handed over, the two kinds must not be mixed within one flush.
void Renderer::Impl::Push(const SDL_Vertex* v, size_t nv, const int* idx, size_t ni, bool translucent) {
    raster::Blend blend = translucent ? raster::Blend::Alpha : raster::Blend::None;
    if (segments.empty() || segments.back().blend != blend || segments.back().blitCount)
        segments.push_back({static_cast<int>(batchI.size()), 0, blend});
    segments.back().indexCount += static_cast<int>(ni);
    int base = static_cast<int>(batchV.size());
    batchV.insert(batchV.end(), v, v + nv);
    batchI.reserve(batchI.size() + ni);
    for (size_t i = 0; i < ni; ++i) batchI.push_back(base + idx[i]);
}

// A segment holds triangles or blits, not both, so a new one opens after triangles as well as at
// the start. blits and blitPictures grow together: entry i of one belongs to entry i of the other,
// and FlushIndexed relies on that.
void Renderer::Impl::PushBlit(const raster::Blit& b, PartPicture* picture) {
    if (segments.empty() || segments.back().indexCount || !segments.back().blitCount)
        segments.push_back(
            {static_cast<int>(batchI.size()), 0, raster::Blend::Alpha, static_cast<int>(blits.size()), 0});
    segments.back().blitCount++;
    blits.push_back(b);
    blitPictures.push_back(picture);
}

// The texture of a part picture for the SDL path: straight alpha, as SDL blends.
static SDL_Texture* PictureTexture(SDL_Renderer* renderer, PartPicture& pic) {
    // Made once and kept in the picture. When creation fails the field stays null, so the next use
    // tries again and the caller leaves this copy out.
    if (pic.texture) return pic.texture;
    const raster::Bitmap& bm = pic.bitmap;
    std::vector<uint32_t> px(bm.pixels.size());
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t p = bm.pixels[i], a = p >> 24;
        if (a == 0 || a == 255) {
            px[i] = p;
            continue;
        }
        // Undoes the premultiplied alpha, rounding to nearest. With a = 128 and c = 64 it gives
        // (64 * 255 + 64) / 128 = 128. The cap at 255 keeps a channel slightly above its alpha
        // from spilling into the neighbouring channel when the bytes are packed.
        auto un = [&](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
        px[i] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    pic.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bm.width, bm.height);
    if (!pic.texture) return nullptr;
    SDL_UpdateTexture(pic.texture, nullptr, px.data(), bm.width * 4);
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
    return pic.texture;
}

void Renderer::FlushBatch() {
    Impl& m = *impl_;
    FlushIndexed(m.batchV.data(), static_cast<int>(m.batchV.size()));
}

// Draws what batchI, segments and blits hold, taking vertex positions from verts. The caller picks
// the array: batchV for FlushBatch, worldV for EndWorld. The batch lists are empty again on
// return, so a caller needs no clean-up.
void Renderer::FlushIndexed(const SDL_Vertex* verts, int vertexCount) {
    Impl& m = *impl_;
    // The fill request holds for one flush only. It is taken and cleared before the early return
    // below, so a later interface flush cannot paint the clear colour over the finished world.
    const uint32_t* fill = m.fillWorld ? &m.fillArgb : nullptr;
    m.fillWorld = false;
    if (m.batchI.empty() && m.blits.empty()) {
        // A world with nothing in it still has to show its clear colour, since EndWorld left the
        // filling to this call.
        if (fill) {
            SDL_RenderFlush(renderer_);
            m.Pool().Draw(TargetOf(surface_), m.pixelClip, verts, nullptr, {}, nullptr, nullptr, fill);
        }
        m.batchV.clear();
        m.segments.clear();
        return;
    }
    // Pictures, or the parts of them, that later pictures cover are left out; the still scenery's
    // picture, when the surface shows it already, is copied only where last frame drew over it.
    // Looking costs about what copying a third of the rows costs: a world where it finds fewer than
    // half of them hidden (sprites side by side, not piled) is not looked at for a while. The
    // interface is not.
    const bool behind = m.worldFlush && m.cullRest == 0;
    m.occlusion.Find({nullptr, 0, outW_, outH_}, m.pixelClip, m.blits.data(),
                     static_cast<int>(m.blits.size()), m.restoring ? m.dirtyKept.data() : nullptr, behind);
    // With 100 rows looked at and 49 hidden, 98 < 100 starts a rest: the next 15 world flushes
    // that have something to draw count it down without looking, and the one after looks again.
    // Interface flushes leave the counter alone.
    if (behind && m.occlusion.hiddenRows * 2 < m.occlusion.rows)
        m.cullRest = 15;
    else if (m.worldFlush && m.cullRest > 0)
        --m.cullRest;
    stats_.blitsHidden += m.occlusion.hiddenBlits;
    if (ownRaster_) {
        SDL_RenderFlush(renderer_);  // what SDL queued (clears, texts) lies under these shapes
        m.Pool().Draw(TargetOf(surface_), m.pixelClip, verts, m.batchI.data(), m.segments, m.blits.data(),
                      &m.occlusion, fill);
        stats_.geometryCalls++;
        // What this batch drew over the picture under it; with no such picture the frame's
        // pixels are not kept.
        const raster::Clip& c = m.pixelClip;
        // Marking is relative to the kept picture under the world. Without one there is nothing to
        // restore from, so the whole frame counts as changed and the loop below runs zero times.
        if (!m.under.picture) m.dirtyAll = true;
        const size_t marked = m.under.picture ? m.segments.size() : 0;
        for (size_t si = 0; si < marked; ++si) {
            const raster::Segment& seg = m.segments[si];
            for (int i = seg.blitStart, e = i + seg.blitCount; i < e; ++i) {
                const raster::Blit& b = m.blits[i];
                // Blit 0 is the kept picture itself, put there by EndWorld. Copying it restores
                // the background and so must not mark anything dirty; only its copied rows are
                // counted. No Shown entry means the whole picture counts.
                if (i == 0 && m.under.picture && m.blitPictures[0] == m.under.picture) {
                    const raster::Shown* s = m.occlusion.Of(0);
                    if (!s) stats_.layerRows += b.bitmap->height;
                    for (int y = s ? s->y0 : 0; s && y < s->y1; ++y)
                        stats_.layerRows += s->span[2 * (y - s->y0)] < s->span[2 * (y - s->y0) + 1];
                    continue;
                }
                // A Shown entry gives, for each row from y0 up to y1, the span of x that remains
                // visible; an empty span has its start not below its end. Marking row by row keeps
                // the dirty area as narrow as what was really drawn, while a blit without an entry
                // is marked whole, cut to the clip.
                if (const raster::Shown* s = m.occlusion.Of(i)) {
                    for (int y = s->y0; y < s->y1; ++y) {
                        const int16_t* sp = s->span + 2 * (y - s->y0);
                        if (sp[0] < sp[1])
                            m.MarkDirty(std::max<int>(sp[0], b.x), y,
                                        std::min<int>(sp[1], b.x + b.bitmap->width), y + 1);
                    }
                } else {
                    m.MarkDirty(std::max(c.x0, b.x), std::max(c.y0, b.y),
                                std::min(c.x1, b.x + b.bitmap->width),
                                std::min(c.y1, b.y + b.bitmap->height));
                }
            }
            const int* idx = m.batchI.data() + seg.indexStart;
            for (int k = 0; k + 2 < seg.indexCount; k += 3) {
                const SDL_FPoint &p0 = verts[idx[k]].position, &p1 = verts[idx[k + 1]].position,
                                 &p2 = verts[idx[k + 2]].position;
                const float x0 = std::min({p0.x, p1.x, p2.x}), x1 = std::max({p0.x, p1.x, p2.x});
                const float y0 = std::min({p0.y, p1.y, p2.y}), y1 = std::max({p0.y, p1.y, p2.y});
                // Written as a negated test so that a triangle with a NaN corner, for which the
                // comparisons fail, is skipped before its floats are turned into integers.
                if (!(x1 >= static_cast<float>(c.x0) && x0 <= static_cast<float>(c.x1) &&
                      y1 >= static_cast<float>(c.y0) && y0 <= static_cast<float>(c.y1)))
                    continue;
                // The box is rounded outward and widened by one pixel, so edge pixels the filler
                // may touch are covered too. A triangle from x 10.2 to 20.5 marks 9 up to 22,
                // before the clip cuts it.
                m.MarkDirty(std::max(c.x0, static_cast<int>(std::floor(x0)) - 1),
                            std::max(c.y0, static_cast<int>(std::floor(y0)) - 1),
                            std::min(c.x1, static_cast<int>(std::ceil(x1)) + 1),
                            std::min(c.y1, static_cast<int>(std::ceil(y1)) + 1));
            }
        }
    } else {
        for (const raster::Segment& seg : m.segments) {
            if (seg.blitCount) {
                for (int i = seg.blitStart, e = i + seg.blitCount; i < e; ++i) {
                    const raster::Blit& b = m.blits[i];
                    // The rectangle round what shows: a copy of part of a texture at its own size
                    // gives the same pixels as the whole.
                    SDL_Rect src{0, 0, b.bitmap->width, b.bitmap->height};
                    if (const raster::Shown* s = m.occlusion.Of(i)) {
                        if (s->y0 >= s->y1) continue;
                        // Starts as an inverted range, so a picture whose rows are all empty ends
                        // with x0 >= x1 and is skipped. For a picture at x 100, 50 wide, the range
                        // starts as 150 to 100; spans 110 to 120 and 115 to 140 make it 110 to
                        // 140, which gives src.x = 10 and src.w = 30.
                        int x0 = b.x + src.w, x1 = b.x;
                        for (int y = s->y0; y < s->y1; ++y) {
                            const int16_t* sp = s->span + 2 * (y - s->y0);
                            if (sp[0] < sp[1]) x0 = std::min<int>(x0, sp[0]), x1 = std::max<int>(x1, sp[1]);
                        }
                        x0 = std::max(x0, b.x), x1 = std::min(x1, b.x + src.w);
                        if (x0 >= x1) continue;
                        src = {x0 - b.x, s->y0 - b.y, x1 - x0, s->y1 - s->y0};
                    }
                    SDL_Texture* tex = PictureTexture(renderer_, *m.blitPictures[i]);
                    if (!tex) continue;
                    // The texture is shared by all copies of this picture, so its colour is set
                    // before each copy; otherwise the tint of the previous one would stick.
                    SDL_SetTextureColorMod(tex, b.r, b.g, b.b);
                    SDL_Rect dst{b.x + src.x, b.y + src.y, src.w, src.h};
                    SDL_RenderCopy(renderer_, tex, &src, &dst);
                }
                continue;
            }
            SDL_SetRenderDrawBlendMode(
                renderer_, seg.blend == raster::Blend::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, nullptr, verts, vertexCount, m.batchI.data() + seg.indexStart,
                               seg.indexCount);
            stats_.geometryCalls++;
        }
    }
    stats_.triangles += static_cast<int>(m.batchI.size() / 3);
    stats_.blits += static_cast<int>(m.blits.size());
    m.batchV.clear();
    m.batchI.clear();
    m.segments.clear();
    m.blits.clear();
    m.blitPictures.clear();
}

float Renderer::WorldPixelsPerUnit() const {
    // Half the reference height spans camHalfHeight_ world units, then scale_ turns reference
    // pixels into output pixels. Doubling the half height therefore halves the size of everything
    // in the world.
    return (kRefHeight * 0.5f) / camHalfHeight_ * scale_;
}

Matrix2D Renderer::WorldView() const {
    // World y points up and screen y down, hence the -k. The camera centre lands in the middle of
    // the scaled reference area, to within half a pixel: with that middle at 400, k = 50 and a
    // camera x of 2.013, the shift 299.35 becomes 299.
    float k = WorldPixelsPerUnit();
    // The camera moves in whole pixels, so scenery keeps its place inside its pixels and the
    // pictures kept of it stay valid while the camera follows the player.
    return {k,
            0,
            0,
            -k,
            std::round(viewport_.x + scale_ * kRefWidth * 0.5f - camCenter_.x * k),
            std::round(viewport_.y + scale_ * kRefHeight * 0.5f + camCenter_.y * k)};
}

// Queues a sprite for EndWorld; nothing is drawn here. Each part becomes either copies of kept
// pictures or triangles in worldV, already in screen coordinates, so the camera must be set before
// the call.
void Renderer::DrawSprite(const ShapeArt& art, const SpriteDraw& d) {
    Impl& m = *impl_;
    Matrix2D view = WorldView();
    // A flip is a negative scale. It acts before the rotation, since the rightmost matrix is
    // applied first, so a flipped sprite is mirrored about its own origin and then turned.
    Vec2 sc{d.scale.x * (d.flipX ? -1.0f : 1.0f), d.scale.y * (d.flipY ? -1.0f : 1.0f)};
    Matrix2D model =
        view * Matrix2D::Translate(d.position) * Matrix2D::Rotate(d.rotation) * Matrix2D::Scale(sc);

    // Skip sprites wholly off screen (with room for parts animated outside the box).
    Rect box = art.Box();
    // A box of 2 by 4 units gets a margin of 2 on each side and is tested as 6 by 8. All four
    // corners are transformed because rotation can make any of them the outermost on screen.
    float margin = std::max(box.w, box.h) * 0.5f;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : {Vec2{box.x - margin, box.y - margin}, Vec2{box.x + box.w + margin, box.y - margin},
                   Vec2{box.x - margin, box.y + box.h + margin},
                   Vec2{box.x + box.w + margin, box.y + box.h + margin}}) {
        Vec2 p = model.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (x1 < viewport_.x || y1 < viewport_.y || x0 > viewport_.x + viewport_.w ||
        y0 > viewport_.y + viewport_.h)
        return;

    // Sprites drawn small use the coarse tessellation: the same look, far fewer triangles.
    const float ppu = WorldPixelsPerUnit() * std::max(std::fabs(sc.x), std::fabs(sc.y));
    const bool coarse = ppu <= tess::kCoarseDensity * 1.1f;
    const bool posed = m.PreparePose(art, d.pose);
    float ta = Clamp01(d.tint.a * d.alpha);
    bool tinted = !(d.tint.r == 1 && d.tint.g == 1 && d.tint.b == 1 && ta == 1);
    const ByteTint tint(d.tint, ta);
    // Parts of art drawn without fading are copied from pictures kept between frames.
    const bool pictures = art.id != 0 && tint.a == 255;

    // One queue item per run of equal blending, so opaque shapes skip blending.
    WorldItem item{};
    bool open = false;
    // Counts are known only when the run ends, so they are filled in here from the store sizes. A
    // run without indices is dropped, which lets EndWorld take the address of an item's first
    // index.
    auto close = [&] {
        if (!open) return;
        item.vCount = static_cast<uint32_t>(m.worldV.size()) - item.vStart;
        item.iCount = static_cast<uint32_t>(m.worldI.size()) - item.iStart;
        if (item.iCount) m.items.push_back(item);
        open = false;
    };
    size_t before = m.items.size();
    for (int pi : art.drawOrder) {
        // partVis and partT are filled in by PreparePose and are read only when it returned true;
        // otherwise the parts stay at rest and all of them are drawn.
        if (posed && !m.partVis[pi]) continue;
        const Mesh& mesh = coarse ? art.parts[pi].coarseMesh : art.parts[pi].mesh;
        if (mesh.indices.empty()) continue;
        Matrix2D t = posed ? model * m.partT[pi] : model;
        m.placed.clear();
        if (pictures && m.parts.Find(art, pi, coarse, mesh, t, posed, posed ? 1 : 4, posed ? 0.5f : 0.3f,
                                     m.pixelClip, m.placed)) {
            // Ends the open run first. Otherwise triangles of a later part would join that run,
            // whose seq is lower than the picture's, and be drawn under a picture they should
            // cover.
            close();
            for (const PlacedPicture& pp : m.placed) {
                m.items.push_back(
                    {d.layer, d.order, m.seq++, 0, 0, 0, 0, true, static_cast<int>(m.worldBlits.size())});
                m.worldBlits.push_back({&pp.picture->bitmap, pp.x, pp.y, static_cast<uint8_t>(tint.r),
                                        static_cast<uint8_t>(tint.g), static_cast<uint8_t>(tint.b)});
                m.worldPictures.push_back(pp.picture);
            }
            continue;
        }
        uint32_t partBase = static_cast<uint32_t>(m.worldV.size());
        for (const MeshVertex& v : mesh.vertices) {
            Vec2 p = t.Apply(v.pos);
            SDL_Vertex sv{{p.x, p.y}, {v.r, v.g, v.b, v.a}, {0, 0}};
            if (tinted) sv.color = tint.Apply(v);
            m.worldV.push_back(sv);
        }
        Mesh::Span whole{0, static_cast<int>(mesh.indices.size()), mesh.translucent};
        const Mesh::Span* spans = mesh.spans.empty() ? &whole : mesh.spans.data();
        size_t nspans = mesh.spans.empty() ? 1 : mesh.spans.size();
        for (size_t si = 0; si < nspans; ++si) {
            // A faded sprite makes all its spans translucent, so they can share one item.
            // Otherwise the item changes whenever the blending does, and each new item takes the
            // next seq, which preserves the part order through the sort.
            bool translucent = spans[si].translucent || ta < 1;
            if (!open || item.translucent != translucent) {
                close();
                item = {d.layer, d.order,    m.seq++, partBase, 0, static_cast<uint32_t>(m.worldI.size()),
                        0,       translucent};
                open = true;
            }
            // Mesh indices count from the part's first vertex, stored ones from the item's. If the
            // run began at vertex 100 and this part begins at 130, rebase is 30: mesh index 2 is
            // stored as 32, and EndWorld adds vStart to reach 132.
            int rebase = static_cast<int>(partBase - item.vStart);
            for (int i = spans[si].indexStart, e = i + spans[si].indexCount; i < e; ++i)
                m.worldI.push_back(rebase + mesh.indices[i]);
        }
    }
    close();
    if (m.items.size() > before) stats_.sprites++;
}

void Renderer::DrawLine(const std::vector<Vec2>& points, float width, Color color, int layer, int order) {
    Impl& m = *impl_;
    Mesh mesh = tess::Stroke(points, width, false, false, color);
    if (mesh.indices.empty()) return;
    Matrix2D view = WorldView();
    // Built before the vertices and indices are appended, since both starts are read from the
    // current store sizes. The stroke has the item to itself, so its indices go in unchanged and
    // EndWorld adds vStart.
    WorldItem item{layer,
                   order,
                   m.seq++,
                   static_cast<uint32_t>(m.worldV.size()),
                   static_cast<uint32_t>(mesh.vertices.size()),
                   static_cast<uint32_t>(m.worldI.size()),
                   static_cast<uint32_t>(mesh.indices.size()),
                   mesh.translucent};
    for (const MeshVertex& v : mesh.vertices) {
        Vec2 p = view.Apply(v.pos);
        m.worldV.push_back({{p.x, p.y}, {v.r, v.g, v.b, v.a}, {0, 0}});
    }
    m.worldI.insert(m.worldI.end(), mesh.indices.begin(), mesh.indices.end());
    m.items.push_back(item);
}

void Renderer::EndWorld() {
    if (worldEnded_) return;
    worldEnded_ = true;
    Impl& m = *impl_;
    m.sorted.resize(m.items.size());
    for (size_t i = 0; i < m.items.size(); ++i) m.sorted[i] = static_cast<uint32_t>(i);
    // Indices are sorted instead of the items. The seq comparison leaves no ties, so the unstable
    // std::sort still keeps shapes of equal layer and order in the order they were queued.
    std::sort(m.sorted.begin(), m.sorted.end(), [&](uint32_t a, uint32_t b) {
        const WorldItem &x = m.items[a], &y = m.items[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.seq < y.seq;
    });
    ApplyClip();
    // Draws what is already batched while batchI still refers to batchV. From here on the indices
    // refer to worldV.
    FlushBatch();
    // The world is drawn straight from its vertex store: only indices are put in order.
    m.batchI.reserve(m.worldI.size());
    // Still scenery is copied from pictures of whole runs of it.
    m.entries.resize(m.sorted.size());
    // Entries run parallel to sorted, and triangles get null pointers. Plan answers with steps
    // that are either one layer picture or a range of positions in sorted, which the loop below
    // walks.
    for (size_t k = 0; k < m.sorted.size(); ++k) {
        const WorldItem& it = m.items[m.sorted[k]];
        m.entries[k] = {it.blit >= 0 ? &m.worldBlits[it.blit] : nullptr,
                        it.blit >= 0 ? m.worldPictures[it.blit] : nullptr, it.layer, it.order};
    }
    m.layers.Plan(m.entries, m.pixelClip, m.steps);
    const raster::Clip view{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y),
                            static_cast<int>(viewport_.x + viewport_.w),
                            static_cast<int>(viewport_.y + viewport_.h)};
    const LayerCache::Step* first = m.steps.empty() ? nullptr : &m.steps[0];
    // When the bottom step is an opaque picture reaching over the whole viewport, no clear colour
    // can show through, so both ways of filling are skipped.
    const bool covered = first && first->layer && first->opaque && first->blit.x <= view.x0 &&
                         first->blit.y <= view.y0 && first->blit.x + first->blit.bitmap->width >= view.x1 &&
                         first->blit.y + first->blit.bitmap->height >= view.y1;
    // The own filler fills the reference area band by band as it draws the world over it.
    const raster::Clip& pc = m.pixelClip;
    // Draw is given only the clip, so the fill is left to it just when the clip is exactly the
    // viewport. In other uncovered cases FillClear does it before the world is drawn.
    m.fillWorld = ownRaster_ && !covered && m.clearPending && pc.x0 == view.x0 && pc.y0 == view.y0 &&
                  pc.x1 == view.x1 && pc.y1 == view.y1;
    if (m.fillWorld) {
        const SDL_Color c = ToSDL(m.clear);
        m.fillArgb = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        m.dirtyAll = true;
    } else if (!covered) {
        FillClear();
    }
    m.clearPending = false;
    // Blits must be empty so that the layer becomes blit 0, where FlushIndexed expects it. The key
    // includes serial, position, output size and clip; if any differs from what was kept, the old
    // pixels cannot be reused and the picture is copied in full.
    if (ownRaster_ && covered && m.blits.empty()) {
        m.under = {first->layer, first->layer->serial, first->blit.x, first->blit.y, outW_,
                   outH_,        m.pixelClip};
        m.restoring = m.under == m.kept;
    }
    for (const LayerCache::Step& step : m.steps) {
        if (step.layer) {
            m.PushBlit(step.blit, step.layer);
            stats_.layers++;
            continue;
        }
        for (int k = step.first; k < step.last; ++k) {
            const WorldItem& it = m.items[m.sorted[k]];
            if (it.blit >= 0) {
                m.PushBlit(m.worldBlits[it.blit], m.worldPictures[it.blit]);
                continue;
            }
            // Opaque geometry skips blending, which is much cheaper in software.
            raster::Blend blend = it.translucent ? raster::Blend::Alpha : raster::Blend::None;
            if (m.segments.empty() || m.segments.back().blend != blend || m.segments.back().blitCount)
                m.segments.push_back({static_cast<int>(m.batchI.size()), 0, blend});
            m.segments.back().indexCount += static_cast<int>(it.iCount);
            const int base = static_cast<int>(it.vStart);
            for (const int *p = &m.worldI[it.iStart], *e = p + it.iCount; p != e; ++p)
                m.batchI.push_back(base + *p);
        }
    }
    // Set around this flush alone, so that only the world drives the cullRest countdown.
    m.worldFlush = true;
    FlushIndexed(m.worldV.data(), static_cast<int>(m.worldV.size()));
    m.worldFlush = false;
    m.restoring = false;
    // Comes after the world has been flushed and before any interface drawing, so the interface is
    // not darkened.
    if (m.darkness) DrawDarkness();
}

}  // namespace ls
