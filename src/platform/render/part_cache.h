#pragma once
// Pictures of sprite parts kept between frames. A part drawn again with the same scale, mirroring
// and rotation (to a step that moves no point by more than a third of a pixel) is not filled
// triangle by triangle each frame but copied from the picture made the first time, so a scene of
// shape art costs about what its pixels cost. Internal to the render module.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/pose.h"
#include "platform/render/shape_art.h"
#include "platform/render/soft_raster.h"

namespace ls {

struct PartKey {
    uint64_t art = 0;
    int part = 0;
    bool coarse = false;
    int32_t a = 0, b = 0, c = 0, d = 0;  // the linear map in steps of the art's quantum
    int8_t steps = 1, fx = 0, fy = 0;    // where the anchor falls inside its pixel, in 1/steps
    bool posed = false;                  // anchored at the part's centre
    bool operator==(const PartKey&) const = default;
};

struct PartKeyHash {
    size_t operator()(const PartKey& k) const {
        uint64_t h = k.art * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(k.part) << 1 | k.coarse);
        for (int32_t v : {k.a, k.b, k.c, k.d, k.steps * 4096 + k.fx * 64 + k.fy + (k.posed << 20)})
            h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

/// One kept picture: its bitmap and where it lies from the pixel the sprite's origin falls on.
struct PartPicture {
    raster::Bitmap bitmap;
    int ox = 0, oy = 0;
    SDL_Texture* texture = nullptr;  // made by the SDL path on first use
    uint64_t lastFrame = 0;
};

class PartCache {
  public:
    PartCache() = default;
    ~PartCache() { Clear(); }
    PartCache(const PartCache&) = delete;
    PartCache& operator=(const PartCache&) = delete;

    /// The picture of a part's mesh drawn with transform t (output pixels), and in `at` where
    /// its top-left corner goes. Parts of a sprite at rest are placed by the sprite's origin, so
    /// they keep their places to each other exactly; parts an animation moves are placed by their
    /// own centres, and their pictures may move a point by up to `slack` pixels. The origin's (or
    /// centre's) place inside its pixel is kept to 1/steps of a pixel, so hairlines show as they
    /// would when filled in place. Null when the part is better drawn as
    /// triangles this time: the first time a transform is asked for (a zoom or a tween never asks twice), art
    /// without an id, or a picture larger than maxSide.
    PartPicture* Find(const ShapeArt& art, int part, bool coarse, const Mesh& mesh, const Matrix2D& t,
                      bool posed, int steps, float slack, int* atX, int* atY);
    /// Starts a frame: pictures unused the longest go while the cache holds more than its budget.
    void BeginFrame();
    /// Drops every picture (and its texture).
    void Clear();
    /// Bytes of the pictures kept.
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return pictures_.size(); }

    int maxSide = 4096;                   ///< longest side of a picture; larger parts stay triangles
    size_t budget = 96u * 1024u * 1024u;  ///< bytes kept beyond the pictures of the current frame

  private:
    std::unordered_map<PartKey, PartPicture, PartKeyHash> pictures_;
    std::unordered_set<PartKey, PartKeyHash> seen_;   // asked for once
    std::unordered_set<PartKey, PartKeyHash> large_;  // too large to keep
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::vector<SDL_Vertex> verts_;
    std::vector<uint32_t> black_, white_;
};

}  // namespace ls
