// The darkness layer: the world multiplied by an ambient colour, brightened where lights shine.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/renderer_internal.h"

namespace ls {

namespace {

// Intensity falloff of a light at fraction f of its radius: smooth, 1 at the centre, 0 at the rim.
float Falloff(float f) {
    // Expects f from 0 to 1. At half the radius it gives 0.75 * 0.75 = 0.5625; beyond 1 it would
    // rise again.
    float q = 1 - f * f;
    return q * q;
}

}  // namespace

// Only stores the colour. EndWorld does the drawing, so lights and darkness have to be set before
// it runs.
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
    // An angle of zero must not get through, because DrawDarkness divides by it. Larger angles are
    // capped at one full turn.
    if (range <= 0 || intensity <= 0 || angleDeg <= 0) return;
    impl_->lights.push_back(
        {true, origin, range, directionDeg, std::min(angleDeg, 360.0f), color, intensity});
}

// Builds a map the size of the viewport, starting from the ambient colour and adding one fan per
// light, then multiplies the drawn world by it. The map is kept between frames and rebuilt only
// when something it depends on changes.
void Renderer::DrawDarkness() {
    impl_->dirtyAll = true;  // the darkness falls on every pixel
    Impl& m = *impl_;
    int w = static_cast<int>(viewport_.w), h = static_cast<int>(viewport_.h);
    if (w <= 0 || h <= 0) return;
    SDL_Color amb = ToSDL(m.ambient);
    raster::Target lightT;
    // Lights that stand where they stood last frame, seen by the same camera, give the same map.
    const float k = WorldPixelsPerUnit();
    const bool same = m.lightKept && m.keptW == w && m.keptH == h && m.keptK == k &&
                      m.keptCam == camCenter_ && m.keptAmbient == m.ambient && m.keptLights == m.lights &&
                      (ownRaster_ || m.lightmap);
    // Cleared until the map is complete, so the early return on a failed texture does not leave a
    // stale map marked as usable.
    m.lightKept = false;
    if (ownRaster_ && same) {
        lightT = {m.lightPixels.data(), w, w, h};
    } else if (ownRaster_) {
        m.lightPixels.resize(static_cast<size_t>(w) * h);
        lightT = {m.lightPixels.data(), w, w, h};
        const uint32_t fill = 0xFF000000u | (uint32_t(amb.r) << 16) | (uint32_t(amb.g) << 8) | amb.b;
        // Each call gets rows a up to b as a target of its own, starting at row a, so bands
        // handled in parallel write to separate memory.
        m.Pool().ForRows(h, [&](int a, int b) {
            raster::Fill({lightT.pixels + static_cast<ptrdiff_t>(a) * w, w, w, b - a}, fill);
        });
    } else if (!same) {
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
        // Drawing goes to the map until the target is reset at the end. The clip is lifted because
        // it is meant for the screen, not for the map's own coordinates.
        SDL_SetRenderTarget(renderer_, m.lightmap);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, amb.r, amb.g, amb.b, 255);
        SDL_RenderClear(renderer_);
    }

    // Lights add up in the map: fans whose colour fades to black at the rim.
    auto toMap = [&](Vec2 p) {
        // The camera centre sits in the middle of the map and y is turned over. With k = 50 and w
        // = 800, a light 2 units right of the camera lands at x = 500.
        return SDL_FPoint{(p.x - camCenter_.x) * k + w * 0.5f, h * 0.5f - (p.y - camCenter_.y) * k};
    };
    static const float kRings[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const std::vector<Light> none;
    for (const Light& l : same ? none : m.lights) {
        v.clear();
        idx.clear();
        // A cone of 60 degrees gets 15 segments of 4 degrees; one of 10 degrees gets the minimum
        // of 4, each 2.5 wide. A round light has 40 segments of 9 degrees.
        int seg = l.cone ? std::max(4, static_cast<int>(l.angle / 4)) : 40;
        float start = l.cone ? l.dir - l.angle * 0.5f : 0;
        float step = (l.cone ? l.angle : 360.0f) / seg;
        // A cone has two open sides and needs one more column than segments. A round light reuses
        // column 0 to close, through the modulo below.
        int cols = l.cone ? seg + 1 : seg;
        for (float f : kRings) {
            for (int i = 0; i < cols; ++i) {
                float ang = (start + step * i) * kDeg2Rad;
                float e = Falloff(f);
                if (l.cone) {  // soften the sides of the beam
                    // u is 0 on the axis and 1 at either side. Light stays full up to 0.7 and then
                    // fades: at 0.85 the factor is 0.15 / 0.3 = 0.5.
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
                // All vertices of ring 0 lie on the centre, so the second triangle would have no
                // area there. A round light makes 40 + 3 * 80 = 280 triangles.
                if (r == 0)
                    idx.insert(idx.end(), {a0, b0, b1});
                else
                    idx.insert(idx.end(), {a0, b0, b1, a0, b1, a1});
            }
        if (ownRaster_) {
            m.Pool().Draw(lightT, {0, 0, w, h}, v.data(), idx.data(),
                          {{0, static_cast<int>(idx.size()), raster::Blend::Add}});
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
            SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
        }
    }
    // Records what the map was built from, for the comparison in the next call.
    m.lightKept = true;
    m.keptW = w;
    m.keptH = h;
    m.keptK = k;
    m.keptCam = camCenter_;
    m.keptAmbient = m.ambient;
    m.keptLights = m.lights;
    if (ownRaster_) {
        SDL_RenderFlush(renderer_);
        raster::Target t = TargetOf(surface_);
        const int vx = static_cast<int>(viewport_.x), vy = static_cast<int>(viewport_.y);
        m.Pool().ForRows(h, [&](int a, int b) {
            // Bands start at the viewport's first row but keep the full surface width, so vx is
            // passed separately as the column where the map begins.
            raster::Target band{t.pixels + static_cast<ptrdiff_t>(vy + a) * t.pitch, t.pitch, t.width, b - a};
            raster::Multiply(band, vx, 0, {lightT.pixels + static_cast<ptrdiff_t>(a) * w, w, w, b - a});
        });
        return;
    }
    // Back to the screen, with the clip that was lifted for the map restored before the copy.
    SDL_SetRenderTarget(renderer_, nullptr);
    ApplyClip();
    SDL_SetTextureBlendMode(m.lightmap, SDL_BLENDMODE_MOD);
    SDL_Rect dst{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), w, h};
    SDL_RenderCopy(renderer_, m.lightmap, nullptr, &dst);
}

}  // namespace ls
