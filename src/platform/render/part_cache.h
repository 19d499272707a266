#pragma once
// Pictures of sprite parts kept between frames. A part drawn again with the same scale, mirroring
// and rotation (to a step that moves no point by more than a third of a pixel) is not filled
// triangle by triangle each frame but copied from the picture made the first time, so a scene of
// shape art costs about what its pixels cost. Parts larger than a tile (the sky, the town, the
// ground of a level) are kept in tiles, made as they come into view. Internal to the render module.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    int16_t tileX = -1, tileY = -1;      // a tile of a large part; -1 for a whole picture
    bool operator==(const PartKey&) const = default;
};

struct PartKeyHash {
    size_t operator()(const PartKey& k) const {
        uint64_t h = k.art * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(k.part) << 1 | k.coarse);
        for (int32_t v : {k.a, k.b, k.c, k.d, k.steps * 4096 + k.fx * 64 + k.fy + (k.posed << 20),
                          k.tileX * 65536 + k.tileY})
            h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

/// One kept picture (or tile of one).
struct PartPicture {
    raster::Bitmap bitmap;
    SDL_Texture* texture = nullptr;  // made by the SDL path on first use
    uint64_t lastFrame = 0;
    uint64_t serial = 0;  // never the same for two pictures made in one run of the program
    /// A serial not given before.
    static uint64_t NewSerial();
};

/// A picture to draw with its top-left corner at (x, y) in output pixels.
struct PlacedPicture {
    PartPicture* picture = nullptr;
    int x = 0, y = 0;
};

class PartCache {
  public:
    static constexpr int kTile = 512;  ///< side of the tiles of large parts, pixels

    PartCache() = default;
    ~PartCache() { Clear(); }
    PartCache(const PartCache&) = delete;
    PartCache& operator=(const PartCache&) = delete;

    /// Appends to `out` the pictures of a part's mesh drawn with transform t (output pixels) that
    /// cross `view`, and returns true; false when the part is better drawn as triangles this time:
    /// the first time a transform is asked for (a zoom or a tween never asks twice), or art
    /// without an id. Parts of a sprite at rest are placed by the sprite's origin, so they keep
    /// their places to each other exactly; parts an animation moves are placed by their own
    /// centres, and their pictures may move a point by up to `slack` pixels. The origin's (or
    /// centre's) place inside its pixel is kept to 1/steps of a pixel, so hairlines show as they
    /// would when filled in place.
    bool Find(const ShapeArt& art, int part, bool coarse, const Mesh& mesh, const Matrix2D& t, bool posed,
              int steps, float slack, const raster::Clip& view, std::vector<PlacedPicture>& out);
    /// Starts a frame: pictures unused the longest go while the cache holds more than its budget.
    void BeginFrame();
    /// Drops every picture (and its texture).
    void Clear();
    /// Bytes of the pictures kept.
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return pictures_.size(); }

    int maxSide = 4096;  ///< longest side of a whole picture; larger parts are tiled
    /// While set, no picture is made: parts not kept yet are drawn as triangles (a window's first
    /// frame, shown sooner; the pictures are made from the next frame on).
    bool holdNew = false;
    size_t budget = 96u * 1024u * 1024u;  ///< bytes kept beyond the pictures of the last two frames

  private:
    // Where a part's picture lies from its anchor's pixel, and its size.
    struct Extent {
        int ox = 0, oy = 0, w = 0, h = 0;
        PartPicture* whole = nullptr;  // the picture of a part kept whole, once made
    };
    PartPicture& Make(const PartKey& key, const Mesh& mesh, const Matrix2D& l, int x0, int y0, int w, int h);

    // The extents of every part kept whole or tiled, in a table probed in place: a crowd asks for
    // thousands of parts a frame among tens of thousands of transforms, and a slot is one cache
    // line where a node of a map costs several misses. A slot whose key has art 0 is free.
    struct alignas(64) Slot {
        PartKey key;
        Extent e;
    };
    /// The slot of `key`, or the free slot where it would go.
    Slot& Probe(const PartKey& key);
    /// Adds `key` (not in the table) and returns its slot.
    Slot& Insert(const PartKey& key, const Extent& e);
    void ClearExtents();

    std::unordered_map<PartKey, PartPicture, PartKeyHash> pictures_;
    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::unordered_set<PartKey, PartKeyHash> seen_;  // asked for once
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::vector<SDL_Vertex> verts_;
    std::vector<uint32_t> black_, white_;
};

}  // namespace ls
