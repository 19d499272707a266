#pragma once
// Pictures of the scenery that stands still. Behind everything that moves lie the sky, the clouds,
// the town, the hills and the rooms of the house, about five screens of part pictures over each
// other. When a run of them has been drawn the same way (the same pictures at the same pixels) for
// a while, it is composed once into one picture of the screen and copied as one. A picture that
// moves (a drifting cloud, a zombie, the camera following the player) ends its run; the runs
// before and after it are kept apart, so whatever is drawn in front of or between them keeps its
// place. Internal to the render module.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/part_cache.h"
#include "platform/render/soft_raster.h"

namespace ls {

class LayerCache {
  public:
    /// A world draw in drawing order: a part picture (blit and picture set) or anything else.
    struct Entry {
        const raster::Blit* blit = nullptr;
        const PartPicture* picture = nullptr;
        int layer = 0, order = 0;
    };
    /// Entries [first, last) drawn as they are (layer null) or as the kept picture `layer`.
    struct Step {
        int first = 0, last = 0;
        PartPicture* layer = nullptr;
        raster::Blit blit;    ///< where the kept picture goes
        bool opaque = false;  ///< the kept picture hides everything under it
    };

    LayerCache() = default;
    ~LayerCache() { Clear(); }
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    /// Splits a frame's world (sorted) into steps, composing runs that have stood still for
    /// `settleFrames` frames into pictures. Clip is where the world is drawn, in output pixels.
    void Plan(const std::vector<Entry>& entries, const raster::Clip& clip, std::vector<Step>& out);
    /// Drops every kept picture (and its texture).
    void Clear();
    /// Bytes of the pictures kept.
    size_t Bytes() const;

    int settleFrames = 30;  ///< frames a picture stays in place before it joins a layer
    size_t maxLayers = 3;   ///< pictures kept; the longest unused goes first
    int dropAfter = 120;    ///< frames after which an unused picture goes

  private:
    struct Layer {
        std::vector<uint64_t> sigs;  // the entries it stands for, in order
        raster::Clip clip;
        PartPicture picture;
        int x = 0, y = 0;
        bool opaque = false;
        uint64_t lastFrame = 0;
    };
    Layer& Compose(const std::vector<Entry>& entries, int first, int last, const raster::Clip& box,
                   const raster::Clip& clip);
    bool Room() const;
    void Drop(size_t i);

    std::vector<std::unique_ptr<Layer>> layers_;
    struct Group {
        int layer, order;
        uint64_t hash;   // of what it draws where
        uint64_t since;  // the first frame it drew that
    };
    std::vector<Group> groups_, lastGroups_;
    std::vector<uint64_t> sigs_;
    std::vector<uint8_t> settled_;
    uint64_t frame_ = 0;
};

}  // namespace ls
