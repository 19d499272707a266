#include "platform/render/renderer.h"

// The renderer's life and its frame: windows and off-screen surfaces, the letterboxed viewport,
// coordinates, the clip, and reading the picture back.
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

#include "platform/core/log.h"
#include "platform/render/renderer_internal.h"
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

// True when the only GL the display offers would be a software one, which draws on the processor
// like the game's own raster, only slower, and costs a tenth of a second more to start (its
// compiler is loaded and relocated, and each kind of drawing compiled). On X that is a server
// without direct rendering (no DRI2 or DRI3) and without a vendor's own GL (NV-GLX): a virtual
// frame buffer, a remote display, most virtual machines. SDL_RENDER_DRIVER, when the player sets
// it, decides instead ("software" draws on the processor, any other name with GL as before).
bool SoftwareGlOnly() {
    if (const char* named = SDL_getenv("SDL_RENDER_DRIVER"); named && *named)
        return SDL_strcasecmp(named, "software") == 0;
#if defined(__unix__) && !defined(__APPLE__)
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0) return false;
    // SDL has loaded Xlib for its video; a connection of our own asks the server.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return false;
    using OpenFn = void* (*)(const char*);
    using QueryFn = int (*)(void*, const char*, int*, int*, int*);
    using CloseFn = int (*)(void*);
    auto open = reinterpret_cast<OpenFn>(dlsym(xlib, "XOpenDisplay"));
    auto query = reinterpret_cast<QueryFn>(dlsym(xlib, "XQueryExtension"));
    auto close = reinterpret_cast<CloseFn>(dlsym(xlib, "XCloseDisplay"));
    bool software = false;
    if (open && query && close) {
        if (void* display = open(nullptr)) {
            software = true;
            for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
                int op = 0, event = 0, error = 0;
                if (query(display, direct, &op, &event, &error)) software = false;
            }
            close(display);
        }
    }
    dlclose(xlib);
    return software;
#else
    return false;
#endif
}

// The own raster writes 0xAARRGGBB words; a window surface of 32-bit pixels with red, green and
// blue in those places takes them (the top byte is padding or alpha).
bool TakesOwnRaster(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000u &&
           s->format->Gmask == 0xFF00u && s->format->Bmask == 0xFFu && s->pitch % 4 == 0;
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

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    if (impl_) {
        impl_->parts.Clear();
        impl_->layers.Clear();
        for (auto& [k, t] : impl_->texts)
            if (t.tex) SDL_DestroyTexture(t.tex);
        if (impl_->lightmap) SDL_DestroyTexture(impl_->lightmap);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_ && !cpuWindow_) SDL_FreeSurface(surface_);
    if (spare_) SDL_FreeSurface(spare_);
    fonts_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int width, int height,
                                                 bool fullscreen) {
    std::unique_ptr<Renderer> r(new Renderer());
#if defined(__unix__) && !defined(__APPLE__)
    // SDL's video start opens the X input method, and Xlib then reads the locale's whole table of
    // compose sequences (about a twentieth of the work before the first frame). The game
    // takes no typed text, so it names an empty table instead, unless the player names his own.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("RENDER", std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    r->ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A fullscreen window opens at the desktop's size: opened at the windowed size and grown by
    // the system afterwards, some GL drivers keep drawing into a buffer of the first size, which
    // shows as the picture cropped into a corner with the rest unpainted.
    SDL_DisplayMode desktop;
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        width = desktop.w;
        height = desktop.h;
    }
    // A window drawn with GL is made for a GL context at once, so SDL does not make it a second
    // time (hide, destroy, create and show again) when the GL renderer starts.
    const bool cpu = SoftwareGlOnly();
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags | (cpu ? 0 : SDL_WINDOW_OPENGL));
    if (!r->window_ && !cpu)
        r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags);
    if (!r->window_) {
        LogError("RENDER", std::string("cannot open window: ") + SDL_GetError());
        return nullptr;
    }
    if (cpu) {
        // The game's own raster draws straight into the window's surface, as it draws off-screen,
        // and SDL sends the surface to the display (not through GL: no texture under it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        SDL_Surface* s = r->renderer_ ? SDL_GetWindowSurface(r->window_) : nullptr;
        r->spare_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (TakesOwnRaster(s) && r->spare_) {
            r->surface_ = s;
            r->cpuWindow_ = r->ownRaster_ = true;
            SDL_DisplayMode mode;
            const int hz = SDL_GetWindowDisplayMode(r->window_, &mode) == 0 && mode.refresh_rate >= 30 &&
                                   mode.refresh_rate <= 500
                               ? mode.refresh_rate
                               : 60;
            r->framePeriod_ = std::chrono::microseconds(1000000 / hz);
        } else if (r->renderer_) {
            SDL_DestroyRenderer(r->renderer_);
            r->renderer_ = nullptr;
        }
    }
    if (!r->renderer_)
        r->renderer_ = SDL_CreateRenderer(
            r->window_, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        LogError("RENDER", std::string("cannot create renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
        LogInfo("RENDER", r->cpuWindow_ ? std::string("drawing on the processor into the window")
                                        : std::string("drawing with SDL's ") + (info.name ? info.name : "?") +
                                              " renderer");
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            r->impl_->parts.maxSide =
                std::min({r->impl_->parts.maxSide, info.max_texture_width, info.max_texture_height});
    }
    SDL_SetWindowMinimumSize(r->window_, 320, 180);
    // The first frame is shown without making part pictures: it comes up sooner, and the next
    // frames make them as they would have.
    r->impl_->parts.holdNew = true;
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
    if (cpuWindow_) {
        // A new size gives the window a new surface, its pixels not yet drawn.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!TakesOwnRaster(s)) s = spare_;
        if (s != surface_ || s->w != outW_ || s->h != outH_) impl_->dirtyAll = true;
        surface_ = s;
    }
    int w = 0, h = 0;
    if (cpuWindow_) {
        w = surface_->w;
        h = surface_->h;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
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
    m.worldBlits.clear();
    m.worldPictures.clear();
    m.blits.clear();
    m.blitPictures.clear();
    m.parts.BeginFrame();
    m.kept = !m.dirtyAll && m.under.picture ? m.under : Impl::Under{};
    std::swap(m.dirty, m.dirtyKept);
    m.dirty.resize(static_cast<size_t>(outH_) * 2);
    for (size_t y = 0; y < m.dirty.size(); y += 2) m.dirty[y] = INT16_MAX, m.dirty[y + 1] = INT16_MIN;
    m.dirtyAll = false;
    m.under = {};
    m.restoring = false;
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
        m.dirtyAll = true;
    }
    // The reference area is filled when the world is drawn, unless the still scenery covers it.
    m.clear = clear;
    m.clearPending = true;
    ApplyClip();
}

void Renderer::FillClear() {
    Impl& m = *impl_;
    if (!m.clearPending) return;
    m.clearPending = false;
    m.dirtyAll = true;
    SDL_Color c = ToSDL(m.clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w),
                static_cast<int>(viewport_.h)};
    SDL_RenderFillRect(renderer_, &vp);
    ApplyClip();
}

void Renderer::SetCamera(Vec2 center, float orthoHalfHeight) {
    camCenter_ = center;
    camHalfHeight_ = orthoHalfHeight > 1e-4f ? orthoHalfHeight : 1e-4f;
}
void Renderer::EndFrame() {
    EnsureUI();
    FlushBatch();
    if (cpuWindow_) {
        // SDL's own drawing into a window surface does not wait for the display: the frames are
        // paced to its refresh as a GL window's are, instead of as many as the processor can make.
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now();
        if (lastShown_ != Clock::time_point{} && now < lastShown_ + framePeriod_)
            std::this_thread::sleep_until(lastShown_ + framePeriod_);
        lastShown_ = std::max(now, lastShown_ + framePeriod_);
    }
    if (window_) SDL_RenderPresent(renderer_);
    impl_->parts.holdNew = false;
}

size_t Renderer::PictureCacheBytes() const {
    return impl_->parts.Bytes() + impl_->layers.Bytes();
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
    // The file is closed here so that a failed final flush (a full disk) counts as a failed write.
    SDL_RWops* out = s ? SDL_RWFromFile(path.c_str(), "wb") : nullptr;
    bool ok = out && IMG_SavePNG_RW(s, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok) LogError("RENDER", "cannot write '" + path + "': " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace ls
