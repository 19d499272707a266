#pragma once
// The renderer's state, shared by its sources (frame and batching, darkness and lights, interface
// drawing). Not for game code.
#include <SDL.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/layer_cache.h"
#include "platform/render/part_cache.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"
#include "platform/render/soft_raster.h"

namespace ls {

inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}
inline SDL_Color ToSDL(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

/// A tint as bytes, multiplied into mesh vertex colours.
struct ByteTint {
    int r = 255, g = 255, b = 255, a = 255;
    ByteTint() = default;
    ByteTint(Color c, float alpha) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(alpha)) {}
    SDL_Color Apply(const MeshVertex& v) const {
        return {static_cast<Uint8>(v.r * r / 255), static_cast<Uint8>(v.g * g / 255),
                static_cast<Uint8>(v.b * b / 255), static_cast<Uint8>(v.a * a / 255)};
    }
};

// A world draw waiting for EndWorld: triangles whose vertices are already in output pixels, or
// one kept part picture (blit >= 0, an index into worldBlits).
struct WorldItem {
    int layer, order;
    uint32_t seq;
    uint32_t vStart, vCount, iStart, iCount;
    bool translucent;
    int blit = -1;
};

struct Light {
    bool cone;
    Vec2 pos;
    float radius;  // range for cones
    float dir, angle;
    Color color;
    float intensity;
    bool operator==(const Light& o) const {
        return cone == o.cone && pos == o.pos && radius == o.radius && dir == o.dir && angle == o.angle &&
               color == o.color && intensity == o.intensity;
    }
};

struct CachedText {
    SDL_Texture* tex = nullptr;
    raster::Mask mask;  // the own filler's copy instead of a texture, when `masked`
    bool masked = false;
    int w = 0, h = 0;
    std::list<std::string>::iterator lru;
};

/// The pixels of an off-screen surface, for the own filler.
inline raster::Target TargetOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
}

struct Renderer::Impl {
    // Geometry waiting for one SDL_RenderGeometry call, all of one blend mode.
    std::vector<SDL_Vertex> batchV;
    std::vector<int> batchI;
    std::vector<raster::Segment> segments;   // runs of one blend mode in batchI, or of blits
    std::vector<raster::Blit> blits;         // part pictures in the batch
    std::vector<PartPicture*> blitPictures;  // their pictures (the SDL path draws their textures)
    std::unique_ptr<raster::BandPool> pool;  // own filler only
    raster::Occlusion occlusion;             // what of the batch's pictures shows

    // Off-screen with the own filler the surface keeps its pixels from frame to frame. Where last
    // frame drew nothing over the picture of the still scenery, the surface still shows that
    // picture, so a frame that lays the same picture at the same place copies it only where
    // something else was drawn: the rows of `dirty` as last frame left them.
    struct Under {
        const PartPicture* picture = nullptr;  // none: the surface's pixels are not known
        uint64_t serial = 0;
        int x = 0, y = 0, outW = 0, outH = 0;
        raster::Clip clip;
        bool operator==(const Under& o) const {
            return picture == o.picture && serial == o.serial && x == o.x && y == o.y && outW == o.outW &&
                   outH == o.outH && clip.x0 == o.clip.x0 && clip.y0 == o.clip.y0 && clip.x1 == o.clip.x1 &&
                   clip.y1 == o.clip.y1;
        }
    };
    Under under, kept;        // this frame's picture under everything, and last frame's
    bool restoring = false;   // the world's flush copies `under` only where dirtyKept says
    bool worldFlush = false;  // the flush under way draws the world
    int cullRest = 0;         // world frames left before looking again for hidden pictures (few were)
    bool dirtyAll = false;    // this frame wrote where it was not noted
    std::vector<int16_t> dirty, dirtyKept;  // per output row x0, x1 of what was drawn over `under`
    /// Notes that pixels x0 <= x < x1, y0 <= y < y1 were drawn (clipped to the output).
    void MarkDirty(int x0, int y0, int x1, int y1) {
        const int rows = static_cast<int>(dirty.size() / 2);
        y0 = std::max(y0, 0), y1 = std::min(y1, rows);
        x0 = std::max(x0, 0), x1 = std::min(x1, 32767);
        if (x0 >= x1) return;
        for (int y = y0; y < y1; ++y) {
            int16_t* d = &dirty[2 * static_cast<size_t>(y)];
            d[0] = std::min(d[0], static_cast<int16_t>(x0));
            d[1] = std::max(d[1], static_cast<int16_t>(x1));
        }
    }

    // World queue for this frame.
    std::vector<WorldItem> items;
    std::vector<SDL_Vertex> worldV;
    std::vector<int> worldI;
    std::vector<uint32_t> sorted;
    uint32_t seq = 0;  // submission order of world items
    std::vector<raster::Blit> worldBlits;
    std::vector<PartPicture*> worldPictures;

    PartCache parts;  // part pictures kept between frames
    std::vector<PlacedPicture> placed;
    LayerCache layers;  // still scenery composed into pictures of the screen
    std::vector<LayerCache::Entry> entries;
    std::vector<LayerCache::Step> steps;

    Color clear;  // of the reference area, filled as the world is drawn
    bool clearPending = false;
    bool fillWorld = false;  // the own filler fills the world's clip with `fillArgb` as it draws the world
    uint32_t fillArgb = 0;
    bool darkness = false;
    Color ambient;
    std::vector<Light> lights;
    SDL_Texture* lightmap = nullptr;
    int lightW = 0, lightH = 0;
    // What the light map was made of, kept while the next frame's lights are the same.
    bool lightKept = false;
    int keptW = 0, keptH = 0;
    float keptK = 0;
    Vec2 keptCam;
    Color keptAmbient;
    std::vector<Light> keptLights;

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

    /// Appends triangles to the batch; a change of blending starts a new run.
    void Push(const SDL_Vertex* v, size_t nv, const int* idx, size_t ni, bool translucent);
    /// Appends a part picture to the batch.
    void PushBlit(const raster::Blit& b, PartPicture* picture);
    /// The band pool of the own filler, made on first use.
    raster::BandPool& Pool() {
        if (!pool) pool = std::make_unique<raster::BandPool>();
        return *pool;
    }
    /// Fills partT and partVis for a posed draw; false (nothing filled) for the rest pose.
    bool PreparePose(const ShapeArt& art, const Pose* pose) {
        if (!pose || pose->parts.empty()) return false;
        ComputePartTransforms(art, *pose, partT);
        ComputePartVisibility(art, *pose, partVis);
        return true;
    }
};

}  // namespace ls
