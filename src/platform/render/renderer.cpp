#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/shape_art.h"
#include "platform/render/soft_raster.h"
#include "platform/render/text.h"

namespace ls {

namespace {

std::string& FontMapPath() {
#ifdef LS_SOURCE_ASSET_DIR
    static std::string path = std::string(LS_SOURCE_ASSET_DIR) + "/fonts.json";
#else
    static std::string path = "assets/fonts.json";
#endif
    return path;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}
SDL_Color ToSDL(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// A world draw waiting for EndWorld: its vertices are already in output pixels.
struct WorldItem {
    int layer, order;
    uint32_t seq;
    uint32_t vStart, vCount, iStart, iCount;
    bool translucent;
};

struct Light {
    bool cone;
    Vec2 pos;
    float radius;  // range for cones
    float dir, angle;
    Color color;
    float intensity;
};

struct CachedText {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::list<std::string>::iterator lru;
};

// Intensity falloff of a light at fraction f of its radius: smooth, 1 at the centre, 0 at the rim.
float Falloff(float f) {
    float q = 1 - f * f;
    return q * q;
}

}  // namespace

void SetRenderAssetDirectory(const std::string& assetsDir) {
    FontMapPath() = assetsDir + "/fonts.json";
    SpriteLibrary::Instance().SetDirectory(assetsDir + "/sprites");
}

Color Image::ColorAt(int x, int y) const {
    uint32_t p = At(x, y);
    return {((p >> 24) & 255) / 255.0f, ((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f,
            (p & 255) / 255.0f};
}

struct Renderer::Impl {
    // Geometry waiting for one SDL_RenderGeometry call, all of one blend mode.
    std::vector<SDL_Vertex> batchV;
    std::vector<int> batchI;
    std::vector<raster::Segment> segments;   // runs of one blend mode in batchI
    std::unique_ptr<raster::BandPool> pool;  // own filler only

    // World queue for this frame.
    std::vector<WorldItem> items;
    std::vector<SDL_Vertex> worldV;
    std::vector<int> worldI;
    std::vector<uint32_t> sorted;
    uint32_t seq = 0;  // submission order of world items

    bool darkness = false;
    Color ambient;
    std::vector<Light> lights;
    SDL_Texture* lightmap = nullptr;
    int lightW = 0, lightH = 0;

    bool hasClip = false;
    Rect clip;
    raster::Clip pixelClip;  // the clip in output pixels, for the own filler
    std::vector<uint32_t> lightPixels;

    std::unordered_map<std::string, CachedText> texts;
    std::list<std::string> textLru;  // front = most recently used
    std::unordered_map<std::string, std::vector<std::string>> layouts;

    // Scratch for sprite transforms, kept to avoid allocating per draw.
    std::vector<Matrix2D> partT;
    std::vector<bool> partVis;

    void Push(const SDL_Vertex* v, size_t nv, const int* idx, size_t ni, SDL_BlendMode mode, Renderer&) {
        raster::Blend blend = mode == SDL_BLENDMODE_NONE ? raster::Blend::None : raster::Blend::Alpha;
        if (segments.empty() || segments.back().blend != blend)
            segments.push_back({static_cast<int>(batchI.size()), 0, blend});
        segments.back().indexCount += static_cast<int>(ni);
        int base = static_cast<int>(batchV.size());
        batchV.insert(batchV.end(), v, v + nv);
        batchI.reserve(batchI.size() + ni);
        for (size_t i = 0; i < ni; ++i) batchI.push_back(base + idx[i]);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    if (impl_) {
        for (auto& [k, t] : impl_->texts)
            if (t.tex) SDL_DestroyTexture(t.tex);
        if (impl_->lightmap) SDL_DestroyTexture(impl_->lightmap);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    fonts_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int width, int height,
                                                 bool fullscreen) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("RENDER", std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    r->ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    r->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!r->window_) {
        LogError("RENDER", std::string("cannot open window: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(
        r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        LogError("RENDER", std::string("cannot create renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(r->window_, 320, 180);
    r->fonts_ = std::make_unique<FontLibrary>(FontMapPath());
    r->UpdateViewport();
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, Raster raster) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->ownRaster_ = raster == Raster::Own;
    if (width <= 0 || height <= 0) {
        LogError("RENDER", "off-screen size must be positive");
        return nullptr;
    }
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        LogError("RENDER", std::string("cannot create off-screen renderer: ") + SDL_GetError());
        return nullptr;
    }
    r->fonts_ = std::make_unique<FontLibrary>(FontMapPath());
    r->UpdateViewport();
    return r;
}

void Renderer::SetFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Renderer::UpdateViewport() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = surface_ ? surface_->w : 1;
        h = surface_ ? surface_->h : 1;
    }
    outW_ = w;
    outH_ = h;
    scale_ = std::min(w / kRefWidth, h / kRefHeight);
    // Whole pixels, so the bars and the picture meet on a pixel edge.
    float vw = std::round(kRefWidth * scale_), vh = std::round(kRefHeight * scale_);
    viewport_ = {std::floor((w - vw) * 0.5f), std::floor((h - vh) * 0.5f), vw, vh};
}

Vec2 Renderer::ScreenToReference(Vec2 s) const {
    return {(s.x - viewport_.x) / scale_, (s.y - viewport_.y) / scale_};
}

Vec2 Renderer::ReferenceToScreen(Vec2 r) const {
    return {viewport_.x + r.x * scale_, viewport_.y + r.y * scale_};
}

Vec2 Renderer::WorldToReference(Vec2 w) const {
    float k = (kRefHeight * 0.5f) / camHalfHeight_;
    return {kRefWidth * 0.5f + (w.x - camCenter_.x) * k, kRefHeight * 0.5f - (w.y - camCenter_.y) * k};
}

Vec2 Renderer::ScreenToWorld(Vec2 s) const {
    Vec2 r = ScreenToReference(s);
    float k = camHalfHeight_ / (kRefHeight * 0.5f);
    return {camCenter_.x + (r.x - kRefWidth * 0.5f) * k, camCenter_.y - (r.y - kRefHeight * 0.5f) * k};
}

void Renderer::ApplyClip() {
    Rect c = viewport_;
    if (impl_->hasClip) {
        Rect u = impl_->clip;
        float x0 = std::max(c.x, viewport_.x + u.x * scale_), y0 = std::max(c.y, viewport_.y + u.y * scale_);
        float x1 = std::min(c.x + c.w, viewport_.x + (u.x + u.w) * scale_);
        float y1 = std::min(c.y + c.h, viewport_.y + (u.y + u.h) * scale_);
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    SDL_Rect r{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
               static_cast<int>(std::lround(c.w)), static_cast<int>(std::lround(c.h))};
    SDL_RenderSetClipRect(renderer_, &r);
    impl_->pixelClip = {r.x, r.y, r.x + r.w, r.y + r.h};
}

void Renderer::BeginFrame(Color clear) {
    UpdateViewport();
    Impl& m = *impl_;
    m.items.clear();
    m.seq = 0;
    m.worldV.clear();
    m.worldI.clear();
    m.batchV.clear();
    m.batchI.clear();
    m.segments.clear();
    m.lights.clear();
    m.darkness = false;
    m.hasClip = false;
    worldEnded_ = false;
    stats_ = {};
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Black bars only where the output is not 16:9; the reference area gets the clear colour.
    if (viewport_.x > 0 || viewport_.y > 0 || viewport_.w < outW_ || viewport_.h < outH_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_Color c = ToSDL(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w),
                static_cast<int>(viewport_.h)};
    SDL_RenderFillRect(renderer_, &vp);
    ApplyClip();
}

void Renderer::SetCamera(Vec2 center, float orthoHalfHeight) {
    camCenter_ = center;
    camHalfHeight_ = orthoHalfHeight > 1e-4f ? orthoHalfHeight : 1e-4f;
}

void Renderer::FlushBatch() {
    Impl& m = *impl_;
    FlushIndexed(m.batchV.data(), static_cast<int>(m.batchV.size()));
}

void Renderer::FlushIndexed(const SDL_Vertex* verts, int vertexCount) {
    Impl& m = *impl_;
    if (m.batchI.empty()) {
        m.batchV.clear();
        m.segments.clear();
        return;
    }
    if (ownRaster_) {
        SDL_RenderFlush(renderer_);  // what SDL queued (clears, texts) lies under these shapes
        if (!m.pool) m.pool = std::make_unique<raster::BandPool>();
        raster::Target t{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w,
                         surface_->h};
        m.pool->Draw(t, m.pixelClip, verts, m.batchI.data(), m.segments);
        stats_.geometryCalls++;
    } else {
        for (const raster::Segment& seg : m.segments) {
            SDL_SetRenderDrawBlendMode(
                renderer_, seg.blend == raster::Blend::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, nullptr, verts, vertexCount, m.batchI.data() + seg.indexStart,
                               seg.indexCount);
            stats_.geometryCalls++;
        }
    }
    stats_.triangles += static_cast<int>(m.batchI.size() / 3);
    m.batchV.clear();
    m.batchI.clear();
    m.segments.clear();
}

void Renderer::DrawSprite(const ShapeArt& art, const SpriteDraw& d) {
    Impl& m = *impl_;
    // World -> output pixels under the current camera.
    float k = (kRefHeight * 0.5f) / camHalfHeight_ * scale_;
    Matrix2D view{k,
                  0,
                  0,
                  -k,
                  viewport_.x + scale_ * kRefWidth * 0.5f - camCenter_.x * k,
                  viewport_.y + scale_ * kRefHeight * 0.5f + camCenter_.y * k};
    Vec2 sc{d.scale.x * (d.flipX ? -1.0f : 1.0f), d.scale.y * (d.flipY ? -1.0f : 1.0f)};
    Matrix2D model =
        view * Matrix2D::Translate(d.position) * Matrix2D::Rotate(d.rotation) * Matrix2D::Scale(sc);

    // Skip sprites wholly off screen (with room for parts animated outside the box).
    Rect box = art.Box();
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
    const float ppu = k * std::max(std::fabs(sc.x), std::fabs(sc.y));
    const bool coarse = ppu <= tess::kCoarseDensity * 1.1f;
    bool posed = d.pose && !d.pose->parts.empty();
    if (posed) {
        m.partT = ComputePartTransforms(art, *d.pose);
        m.partVis = ComputePartVisibility(art, *d.pose);
    }
    float ta = Clamp01(d.tint.a * d.alpha);
    bool tinted = !(d.tint.r == 1 && d.tint.g == 1 && d.tint.b == 1 && ta == 1);
    int tr = ToByte(d.tint.r), tg = ToByte(d.tint.g), tb = ToByte(d.tint.b), tal = ToByte(ta);

    // One queue item per run of equal blending, so opaque shapes skip blending.
    WorldItem item{};
    bool open = false;
    auto close = [&] {
        if (!open) return;
        item.vCount = static_cast<uint32_t>(m.worldV.size()) - item.vStart;
        item.iCount = static_cast<uint32_t>(m.worldI.size()) - item.iStart;
        if (item.iCount) m.items.push_back(item);
        open = false;
    };
    size_t before = m.items.size();
    for (int pi : art.drawOrder) {
        if (posed && !m.partVis[pi]) continue;
        const Mesh& mesh = coarse ? art.parts[pi].coarseMesh : art.parts[pi].mesh;
        if (mesh.indices.empty()) continue;
        Matrix2D t = posed ? model * m.partT[pi] : model;
        uint32_t partBase = static_cast<uint32_t>(m.worldV.size());
        for (const MeshVertex& v : mesh.vertices) {
            Vec2 p = t.Apply(v.pos);
            SDL_Vertex sv{{p.x, p.y}, {v.r, v.g, v.b, v.a}, {0, 0}};
            if (tinted) {
                sv.color = {static_cast<Uint8>(v.r * tr / 255), static_cast<Uint8>(v.g * tg / 255),
                            static_cast<Uint8>(v.b * tb / 255), static_cast<Uint8>(v.a * tal / 255)};
            }
            m.worldV.push_back(sv);
        }
        Mesh::Span whole{0, static_cast<int>(mesh.indices.size()), mesh.translucent};
        const Mesh::Span* spans = mesh.spans.empty() ? &whole : mesh.spans.data();
        size_t nspans = mesh.spans.empty() ? 1 : mesh.spans.size();
        for (size_t k = 0; k < nspans; ++k) {
            bool translucent = spans[k].translucent || ta < 1;
            if (!open || item.translucent != translucent) {
                close();
                item = {d.layer, d.order,    m.seq++, partBase, 0, static_cast<uint32_t>(m.worldI.size()),
                        0,       translucent};
                open = true;
            }
            int rebase = static_cast<int>(partBase - item.vStart);
            for (int i = spans[k].indexStart, e = i + spans[k].indexCount; i < e; ++i)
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
    float k = (kRefHeight * 0.5f) / camHalfHeight_ * scale_;
    Matrix2D view{k,
                  0,
                  0,
                  -k,
                  viewport_.x + scale_ * kRefWidth * 0.5f - camCenter_.x * k,
                  viewport_.y + scale_ * kRefHeight * 0.5f + camCenter_.y * k};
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

void Renderer::SetDarkness(Color ambient) {
    impl_->darkness = true;
    impl_->ambient = ambient;
}

void Renderer::AddLight(Vec2 center, float radius, Color color, float intensity) {
    if (radius <= 0 || intensity <= 0) return;
    impl_->lights.push_back({false, center, radius, 0, 360, color, intensity});
}

void Renderer::AddConeLight(Vec2 origin, float directionDeg, float angleDeg, float range, Color color,
                            float intensity) {
    if (range <= 0 || intensity <= 0 || angleDeg <= 0) return;
    impl_->lights.push_back(
        {true, origin, range, directionDeg, std::min(angleDeg, 360.0f), color, intensity});
}

void Renderer::EndWorld() {
    if (worldEnded_) return;
    worldEnded_ = true;
    Impl& m = *impl_;
    m.sorted.resize(m.items.size());
    for (size_t i = 0; i < m.items.size(); ++i) m.sorted[i] = static_cast<uint32_t>(i);
    std::sort(m.sorted.begin(), m.sorted.end(), [&](uint32_t a, uint32_t b) {
        const WorldItem &x = m.items[a], &y = m.items[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.seq < y.seq;
    });
    ApplyClip();
    FlushBatch();
    // The world is drawn straight from its vertex store: only indices are put in order.
    m.batchI.reserve(m.worldI.size());
    for (uint32_t i : m.sorted) {
        const WorldItem& it = m.items[i];
        // Opaque geometry skips blending, which is much cheaper in software.
        raster::Blend blend = it.translucent ? raster::Blend::Alpha : raster::Blend::None;
        if (m.segments.empty() || m.segments.back().blend != blend)
            m.segments.push_back({static_cast<int>(m.batchI.size()), 0, blend});
        m.segments.back().indexCount += static_cast<int>(it.iCount);
        const int base = static_cast<int>(it.vStart);
        for (const int *p = &m.worldI[it.iStart], *e = p + it.iCount; p != e; ++p)
            m.batchI.push_back(base + *p);
    }
    FlushIndexed(m.worldV.data(), static_cast<int>(m.worldV.size()));
    if (m.darkness) DrawDarkness();
}

void Renderer::DrawDarkness() {
    Impl& m = *impl_;
    int w = static_cast<int>(viewport_.w), h = static_cast<int>(viewport_.h);
    if (w <= 0 || h <= 0) return;
    SDL_Color amb = ToSDL(m.ambient);
    raster::Target lightT;
    if (ownRaster_) {
        m.lightPixels.resize(static_cast<size_t>(w) * h);
        lightT = {m.lightPixels.data(), w, w, h};
        if (!m.pool) m.pool = std::make_unique<raster::BandPool>();
        const uint32_t fill = 0xFF000000u | (uint32_t(amb.r) << 16) | (uint32_t(amb.g) << 8) | amb.b;
        m.pool->ForRows(h, [&](int a, int b) {
            raster::Fill({lightT.pixels + static_cast<ptrdiff_t>(a) * w, w, w, b - a}, fill);
        });
    } else {
        if (!m.lightmap || m.lightW != w || m.lightH != h) {
            if (m.lightmap) SDL_DestroyTexture(m.lightmap);
            m.lightmap =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            m.lightW = w;
            m.lightH = h;
            if (!m.lightmap) {
                LogWarningOnce("RENDER", std::string("no light map: ") + SDL_GetError());
                return;
            }
        }
        SDL_SetRenderTarget(renderer_, m.lightmap);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, amb.r, amb.g, amb.b, 255);
        SDL_RenderClear(renderer_);
    }

    // Lights add up in the map: fans whose colour fades to black at the rim.
    float k = (kRefHeight * 0.5f) / camHalfHeight_ * scale_;
    auto toMap = [&](Vec2 p) {
        return SDL_FPoint{(p.x - camCenter_.x) * k + w * 0.5f, h * 0.5f - (p.y - camCenter_.y) * k};
    };
    static const float kRings[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (const Light& l : m.lights) {
        v.clear();
        idx.clear();
        int seg = l.cone ? std::max(4, static_cast<int>(l.angle / 4)) : 40;
        float start = l.cone ? l.dir - l.angle * 0.5f : 0;
        float step = (l.cone ? l.angle : 360.0f) / seg;
        int cols = l.cone ? seg + 1 : seg;
        for (float f : kRings) {
            for (int i = 0; i < cols; ++i) {
                float ang = (start + step * i) * kDeg2Rad;
                float e = Falloff(f);
                if (l.cone) {  // soften the sides of the beam
                    float u = std::fabs((step * i) / l.angle * 2 - 1);
                    e *= u > 0.7f ? Clamp01((1 - u) / 0.3f) : 1.0f;
                }
                Color c{l.color.r * l.intensity * e, l.color.g * l.intensity * e, l.color.b * l.intensity * e,
                        1};
                Vec2 p = l.pos + Vec2{std::cos(ang), std::sin(ang)} * (l.radius * f);
                v.push_back({toMap(p), ToSDL(c), {0, 0}});
            }
        }
        const int rings = static_cast<int>(std::size(kRings));
        for (int r = 0; r + 1 < rings; ++r)
            for (int i = 0; i < seg; ++i) {
                int j = (i + 1) % cols;
                int a0 = r * cols + i, a1 = r * cols + j, b0 = (r + 1) * cols + i, b1 = (r + 1) * cols + j;
                if (r == 0)
                    idx.insert(idx.end(), {a0, b0, b1});
                else
                    idx.insert(idx.end(), {a0, b0, b1, a0, b1, a1});
            }
        if (ownRaster_) {
            if (!m.pool) m.pool = std::make_unique<raster::BandPool>();
            m.pool->Draw(lightT, {0, 0, w, h}, v.data(), idx.data(),
                         {{0, static_cast<int>(idx.size()), raster::Blend::Add}});
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
            SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
        }
    }
    if (ownRaster_) {
        SDL_RenderFlush(renderer_);
        raster::Target t{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w,
                         surface_->h};
        const int vx = static_cast<int>(viewport_.x), vy = static_cast<int>(viewport_.y);
        m.pool->ForRows(h, [&](int a, int b) {
            raster::Target band{t.pixels + static_cast<ptrdiff_t>(vy + a) * t.pitch, t.pitch, t.width, b - a};
            raster::Multiply(band, vx, 0, {lightT.pixels + static_cast<ptrdiff_t>(a) * w, w, w, b - a});
        });
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    ApplyClip();
    SDL_SetTextureBlendMode(m.lightmap, SDL_BLENDMODE_MOD);
    SDL_Rect dst{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), w, h};
    SDL_RenderCopy(renderer_, m.lightmap, nullptr, &dst);
}

void Renderer::EnsureUI() {
    if (!worldEnded_) EndWorld();
}

void Renderer::SetClip(const Rect* r) {
    EnsureUI();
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
    auto out = [&](Vec2 p) { return SDL_FPoint{viewport_.x + p.x * scale_, viewport_.y + p.y * scale_}; };
    auto colourAt = [&](float y) {
        return st.gradient ? Lerp(st.fill, st.fillBottom, Clamp01((y - r.y) / r.h)) : st.fill;
    };
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    bool translucent = false;
    auto vert = [&](Vec2 p, Color col) {
        translucent = translucent || col.a < 1;
        v.push_back({out(p), ToSDL(col), {0, 0}});
    };
    if (st.fill.a > 0 || (st.gradient && st.fillBottom.a > 0)) {
        if (st.cornerRadius <= 0) {
            vert({r.x, r.y}, colourAt(r.y));
            vert({r.x + r.w, r.y}, colourAt(r.y));
            vert({r.x + r.w, r.y + r.h}, colourAt(r.y + r.h));
            vert({r.x, r.y + r.h}, colourAt(r.y + r.h));
            idx = {0, 1, 2, 0, 2, 3};
        } else {
            std::vector<Vec2> ring = tess::RoundedRectOutline(c, {r.w, r.h}, st.cornerRadius, scale_);
            vert(c, colourAt(c.y));
            for (Vec2 p : ring) vert(p, colourAt(p.y));
            int n = static_cast<int>(ring.size());
            for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
        m.Push(v.data(), v.size(), idx.data(), idx.size(),
               translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, *this);
    }
    if (st.outlineWidth > 0 && st.outline.a > 0) {
        // Drawn inside the box, so outlined boxes keep their size.
        float w = std::min(st.outlineWidth, std::min(r.w, r.h) * 0.5f);
        std::vector<Vec2> ring = tess::RoundedRectOutline(c, {r.w - w, r.h - w},
                                                          std::max(0.0f, st.cornerRadius - w * 0.5f), scale_);
        Mesh s = tess::Stroke(ring, w, true, false, st.outline, scale_);
        v.clear();
        for (const MeshVertex& mv : s.vertices) v.push_back({out(mv.pos), {mv.r, mv.g, mv.b, mv.a}, {0, 0}});
        m.Push(v.data(), v.size(), s.indices.data(), s.indices.size(),
               s.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, *this);
    }
}

void Renderer::DrawSpriteScreen(const ShapeArt& art, const Rect& r, Color tint, const Pose* pose) {
    EnsureUI();
    Impl& m = *impl_;
    Rect box = art.Box();
    if (box.w <= 0 || box.h <= 0 || r.w <= 0 || r.h <= 0) return;
    float s = std::min(r.w / box.w, r.h / box.h) * scale_;
    Vec2 bc{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    Vec2 rc = ReferenceToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    Matrix2D model{s, 0, 0, -s, rc.x - bc.x * s, rc.y + bc.y * s};
    bool posed = pose && !pose->parts.empty();
    if (posed) {
        m.partT = ComputePartTransforms(art, *pose);
        m.partVis = ComputePartVisibility(art, *pose);
    }
    int tr = ToByte(tint.r), tg = ToByte(tint.g), tb = ToByte(tint.b), ta = ToByte(tint.a);
    std::vector<SDL_Vertex> v;
    for (int pi : art.drawOrder) {
        if (posed && !m.partVis[pi]) continue;
        const Mesh& mesh = s <= tess::kCoarseDensity * 1.1f ? art.parts[pi].coarseMesh : art.parts[pi].mesh;
        Matrix2D t = posed ? model * m.partT[pi] : model;
        v.clear();
        for (const MeshVertex& mv : mesh.vertices) {
            Vec2 p = t.Apply(mv.pos);
            v.push_back({{p.x, p.y},
                         {static_cast<Uint8>(mv.r * tr / 255), static_cast<Uint8>(mv.g * tg / 255),
                          static_cast<Uint8>(mv.b * tb / 255), static_cast<Uint8>(mv.a * ta / 255)},
                         {0, 0}});
        }
        bool translucent = mesh.translucent || ta < 255;
        m.Push(v.data(), v.size(), mesh.indices.data(), mesh.indices.size(),
               translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, *this);
    }
}

Vec2 Renderer::MeasureText(const std::string& text, const std::string& fontName, float pixelSize,
                           float wrapWidth) {
    int ps = std::max(1, static_cast<int>(std::lround(pixelSize)));
    std::vector<std::string> lines = fonts_->WrapLines(text, fontName, ps, wrapWidth);
    float w = 0;
    for (const std::string& l : lines) w = std::max(w, fonts_->MeasureLine(l, fontName, ps).x);
    float lh = static_cast<float>(fonts_->LineHeight(fontName, ps));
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
    auto lit = m.layouts.find(lkey);
    if (lit == m.layouts.end()) {
        if (m.layouts.size() > 2048) m.layouts.clear();
        lit = m.layouts.emplace(lkey, fonts_->WrapLines(text, fontName, refSize, wrap ? r.w : 0)).first;
    }
    const std::vector<std::string>& lines = lit->second;
    // Glyphs are drawn at the output size, so text stays sharp in a small or large window.
    int outSize = std::max(1, static_cast<int>(std::lround(pixelSize * scale_)));
    float lineH = static_cast<float>(fonts_->LineHeight(fontName, outSize));

    FlushBatch();
    std::vector<CachedText*> tex(lines.size(), nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::string key = fontName + '\x1f' + std::to_string(outSize) + '\x1f' + lines[i];
        auto it = m.texts.find(key);
        if (it == m.texts.end()) {
            stats_.textCacheMisses++;
            CachedText ct;
            if (SDL_Surface* s = fonts_->RenderLine(lines[i], fontName, outSize)) {
                ct.tex = SDL_CreateTextureFromSurface(renderer_, s);
                ct.w = s->w;
                ct.h = s->h;
                SDL_FreeSurface(s);
                if (ct.tex) SDL_SetTextureBlendMode(ct.tex, SDL_BLENDMODE_BLEND);
            }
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
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    float y = row == 0 ? o.y : row == 1 ? o.y + (rh - blockH) * 0.5f : o.y + rh - blockH;
    SDL_Color c = ToSDL(color);
    for (size_t i = 0; i < lines.size(); ++i, y += lineH) {
        CachedText* t = tex[i];
        if (!t || !t->tex) continue;
        float x = col == 0 ? o.x : col == 1 ? o.x + (rw - t->w) * 0.5f : o.x + rw - t->w;
        SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->tex, c.a);
        SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->w, t->h};
        SDL_RenderCopy(renderer_, t->tex, nullptr, &dst);
    }
    // Evict only after drawing: the lines above point into the cache.
    while (m.texts.size() > std::max<size_t>(textCacheLimit_, 1)) {
        auto o = m.texts.find(m.textLru.back());
        if (o->second.tex) SDL_DestroyTexture(o->second.tex);
        m.texts.erase(o);
        m.textLru.pop_back();
    }
}

void Renderer::EndFrame() {
    EnsureUI();
    FlushBatch();
    if (window_) SDL_RenderPresent(renderer_);
}

Image Renderer::ReadPixels() {
    EnsureUI();
    FlushBatch();
    Image img;
    img.width = outW_;
    img.height = outH_;
    img.pixels.assign(static_cast<size_t>(outW_) * outH_, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, img.pixels.data(), outW_ * 4) != 0)
        LogError("RENDER", std::string("cannot read pixels: ") + SDL_GetError());
    ApplyClip();
    return img;
}

bool Renderer::SavePNG(const std::string& path) {
    Image img = ReadPixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA8888);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) LogError("RENDER", "cannot write '" + path + "': " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace ls
