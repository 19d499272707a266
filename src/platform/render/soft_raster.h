#pragma once
// The off-screen renderer's own triangle filler. SDL's software renderer sets up and clips every
// triangle through a generic path (and blends through a temporary surface per triangle), which
// is far too slow for a full scene of shape art; this fills scanlines straight into the ARGB8888
// surface. Internal to the render module.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Vertex;

namespace ls::raster {

/// 32-bit ARGB pixels; pitch in pixels.
struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
};

/// Pixels drawn: x0 <= x < x1, y0 <= y < y1.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

enum class Blend { None, Alpha, Add };

/// Fills indexed triangles with per-vertex colours (Gouraud). A pixel is drawn when its centre
/// lies inside, with a left-closed rule, so triangles sharing an edge neither overlap nor gap.
void DrawTriangles(const Target& t, const Clip& clip, const SDL_Vertex* v, const int* idx, int count,
                   Blend blend);

/// A picture drawn many times (a sprite's part rasterised once): premultiplied ARGB pixels and,
/// per row, the runs that are wholly opaque or partly see-through; clear pixels are skipped.
struct Bitmap {
    struct Run {
        int x0 = 0, x1 = 0;
        bool opaque = false;
    };
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<Run> runs;
    std::vector<int> rowRuns;  ///< runs of row y are runs[rowRuns[y] .. rowRuns[y + 1])
    /// A row in brief, for the test of what later pictures hide: the span from its first to its
    /// last drawn pixel and its longest opaque run (empty when it has none).
    struct RowSpan {
        int16_t x0 = 0, x1 = 0, o0 = 0, o1 = 0;
    };
    std::vector<RowSpan> rowSpans;  ///< one per row; empty for pictures too wide for 16 bits
    /// Fills width, height, pixels and the runs from two renderings of the same shapes, one over
    /// black and one over white (ARGB, alpha ignored): what differs between them is see-through.
    void FromBlackAndWhite(int w, int h, const std::vector<uint32_t>& overBlack,
                           const std::vector<uint32_t>& overWhite);
    /// Fills the runs from the pixels' alpha (width, height and pixels set).
    void FindRuns();
    /// Bytes held.
    size_t Bytes() const {
        return pixels.size() * 4 + runs.size() * sizeof(Run) + rowRuns.size() * 4 +
               rowSpans.size() * sizeof(RowSpan);
    }

  private:
    void FindRowSpans();
};

/// One bitmap placed with its top-left corner at (x, y), its colours multiplied by a tint.
struct Blit {
    const Bitmap* bitmap = nullptr;
    int x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255;
};

/// What of a blit shows: rows y0 <= y < y1, each row drawn only within span[y - y0] (screen
/// pixels, x0 <= x < x1; empty when the row is hidden). The pixels left out are the ones a later
/// blit of the same batch covers with opaque pixels, so leaving them out changes nothing.
struct Shown {
    int y0 = 0, y1 = 0;
    int16_t* span = nullptr;  ///< pairs x0, x1 per row
};

/// Draws a bitmap over the target (premultiplied "over"); `shown` (may be null) limits it.
void DrawBitmap(const Target& t, const Clip& clip, const Blit& blit, const Shown* shown = nullptr);

/// Finds, for the blits of a batch drawn in order, what each shows: walking them front to back, a
/// mask of the clip's pixels already covered by opaque rows tells which rows (and which ends of
/// rows) of the pictures behind are hidden. Exact: a hidden pixel would be drawn over anyway.
class Occlusion {
  public:
    /// Blits [0, count) in drawing order; afterwards Of(i) is what blit i shows. `firstOnly` (may
    /// be null) limits blit 0 further to a span per row of the target (pairs x0, x1 by y): the
    /// rows of a picture the target already shows elsewhere. Without `behind` only that is done
    /// and every other blit is drawn whole.
    void Find(const Target& t, const Clip& clip, const Blit* blits, int count,
              const int16_t* firstOnly = nullptr, bool behind = true);
    /// Null when the blit is drawn whole (Find not run, or the blit too wide to test).
    const Shown* Of(int i) const { return static_cast<size_t>(i) < shown_.size() ? &shown_[i] : nullptr; }
    /// Blits wholly left out, rows left out, and rows looked at by the last Find.
    int hiddenRows = 0, hiddenBlits = 0, rows = 0;

  private:
    static constexpr int kBlock = 8;  // rows of a block of the coarse mask (a word wide)
    std::vector<uint64_t> mask_;      // a bit per pixel of the clip, rows of words_ words
    std::vector<uint8_t> full_;       // per kBlock rows and word: its 16-pixel quarters wholly covered
    int words_ = 0;
    std::vector<Shown> shown_;
    std::vector<int16_t> spans_;
    std::vector<size_t> spanAt_;
};

/// A run of triangles of one blend mode within a batch, or a run of bitmaps (blitCount > 0).
struct Segment {
    int indexStart = 0, indexCount = 0;
    Blend blend = Blend::None;
    int blitStart = 0, blitCount = 0;
};

/// Fills a batch split into horizontal bands, one per worker, so a frame of shape art uses
/// several cores. Every pixel still sees the triangles in submission order, so the picture is
/// the same for any number of workers.
class BandPool {
  public:
    /// workers = 0 picks from the cores the program may run on (up to 8); 1 draws on the calling
    /// thread only.
    explicit BandPool(int workers = 0);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    /// Draws the batch; `occlusion` (may be null) is what Find made of its blits, in order. With
    /// `fill` the clip is first filled with that ARGB value, band by band, so the rows are still
    /// in the cache when the batch is drawn over them.
    void Draw(const Target& t, const Clip& clip, const SDL_Vertex* v, const int* idx,
              const std::vector<Segment>& segments, const Blit* blits = nullptr,
              const Occlusion* occlusion = nullptr, const uint32_t* fill = nullptr);
    /// Runs fn(y0, y1) over rows [0, rows) split into bands, one per worker, and waits.
    void ForRows(int rows, const std::function<void(int y0, int y1)>& fn);

  private:
    static constexpr int kSlice = 32;  // rows drawn together, in the cache
    void Run(int band);
    // What of a batch each slice of rows draws: blits (>= 0) and runs of triangles (~segment).
    struct Reach {
        int item, first, last;  // slices first..last
    };
    std::vector<Reach> reach_;
    std::vector<int> sliceAt_, sliceItems_, sliceNext_;
    std::vector<std::thread> threads_;
    std::mutex mu_;
    std::condition_variable start_, done_;
    std::function<void(int)> job_;
    int bands_ = 1;
    unsigned generation_ = 0;
    int pending_ = 0;
    bool quit_ = false;
};

/// dst *= light, channel by channel (the darkness layer); light is placed at (dx, dy) in dst.
void Multiply(const Target& dst, int dx, int dy, const Target& light);

/// A picture of coverage alone, drawn in one colour: a line of text. One byte per pixel, and per
/// row the stretches worth drawing (pixels with coverage, across gaps too short to skip).
struct Mask {
    struct Span {
        int16_t x0 = 0, x1 = 0;
        bool opaque = false;  ///< every pixel of it fully covered
    };
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    std::vector<Span> spans;
    std::vector<int> rowSpans;  ///< spans of row y are spans[rowSpans[y] .. rowSpans[y + 1])
    /// Takes the coverage of white ARGB pixels (pitch in pixels); false, and nothing kept, when a
    /// pixel with coverage is not white or the picture is too wide.
    bool FromWhite(const uint32_t* pixels, int w, int h, int pitch);
    size_t Bytes() const { return alpha.size() + spans.size() * sizeof(Span) + rowSpans.size() * 4; }
};

/// Draws a mask with its top-left corner at (x, y) in colour (r, g, b) at opacity a, giving the
/// very pixels SDL's software renderer gives when it copies the same white picture as a texture
/// with that colour and alpha modulation (texts drawn the one way or the other look the same).
void DrawMask(const Target& t, const Clip& clip, const Mask& mask, int x, int y, uint8_t r, uint8_t g,
              uint8_t b, uint8_t a);

/// Fills the whole target with one ARGB value.
void Fill(const Target& t, uint32_t argb);

}  // namespace ls::raster
