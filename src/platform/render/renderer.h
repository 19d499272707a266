#pragma once
// Draws one frame over SDL_Renderer, into a window or off-screen (software, for headless runs and
// screenshots). The UI is laid out on a 1920 x 1080 reference screen letterboxed into the real
// one; the world is seen through an orthographic camera (world units, y up).
//
// A frame, all on the game thread:
//   BeginFrame(clear) -> SetCamera -> DrawSprite / DrawLine / SetDarkness / AddLight ...
//   -> EndWorld (sorted world drawn, darkness laid over it) -> UI calls in painter's order
//   -> [ReadPixels / SavePNG] -> EndFrame (presents a window).
// The first UI call ends the world by itself.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pose.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace ls {

struct ShapeArt;
class FontLibrary;

/// How to place one sprite in the world.
struct SpriteDraw {
    Vec2 position;       ///< world units: where the sprite's pivot goes
    float rotation = 0;  ///< degrees, counter-clockwise
    Vec2 scale{1, 1};    ///< negative values mirror too
    bool flipX = false;  ///< mirror left-right about the pivot (a character turning round)
    bool flipY = false;
    Color tint = Color::White();  ///< multiplies every vertex colour
    float alpha = 1;              ///< multiplies the tint's alpha
    const Pose* pose = nullptr;   ///< part transforms (EvaluatePose); null = rest pose
    int layer = 0;                ///< sorting layer: higher draws over lower
    int order = 0;                ///< order within the layer: higher draws over lower
};

/// Where text sits inside its rectangle.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A UI box: solid or vertical gradient fill, optional rounded corners and outline.
struct BoxStyle {
    Color fill = Color::White();
    Color fillBottom = Color::White();  ///< used when gradient is true: top is `fill`
    bool gradient = false;
    float cornerRadius = 0;  ///< reference pixels
    Color outline = Color::Clear();
    float outlineWidth = 0;  ///< reference pixels; 0 = none
};

/// Pixels read back from the screen, top row first, each 0xRRGGBBAA.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    /// The pixel at (x, y), 0xRRGGBBAA; x and y must lie inside the image.
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    /// Colour of a pixel as floats 0..1.
    Color ColorAt(int x, int y) const;
};

/// Sets the assets folder (sprites in <dir>/sprites, font map <dir>/fonts.json) for renderers
/// and sprite loads made after the call. The source tree's assets are the default.
void SetRenderAssetDirectory(const std::string& assetsDir);

class Renderer {
  public:
    static constexpr float kRefWidth = 1920, kRefHeight = 1080;

    /// Opens a resizable window (fullscreen on the desktop's mode when asked) with an
    /// accelerated renderer, or a software one where none exists. Null (and an error logged)
    /// when the window cannot be made.
    static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int width, int height,
                                                  bool fullscreen);
    /// How an off-screen renderer fills shapes: with its own scanline filler (the default,
    /// several times faster) or with SDL_RenderGeometry in SDL's software renderer, the path a
    /// window takes (tests compare the two).
    enum class Raster { Own, SdlGeometry };
    /// Renders into a w x h surface in memory (SDL's software renderer); needs no display.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, Raster raster = Raster::Own);
    /// Frees textures, fonts and the window (the video subsystem with the last window).
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- frame ------------------------------------------------------------------------------
    /// Starts a frame: bars black, the reference area `clear`; darkness and lights reset.
    void BeginFrame(Color clear);
    /// Draws what is still queued and shows the frame (windows); off-screen keeps the pixels.
    void EndFrame();

    // --- world ------------------------------------------------------------------------------
    /// The camera for world draws: centre in world units and half the visible height in world
    /// units (the width follows from 16:9). May change between draws; each draw keeps the camera
    /// it was submitted with.
    void SetCamera(Vec2 center, float orthoHalfHeight);
    /// The camera last set (world units).
    Vec2 CameraCenter() const { return camCenter_; }
    float CameraHalfHeight() const { return camHalfHeight_; }

    /// Queues a sprite; world draws are sorted by (layer, order, submission) at EndWorld.
    void DrawSprite(const ShapeArt& art, const SpriteDraw& draw);
    /// Queues a polyline of `width` world units (laser beams, ropes); round joins are not drawn.
    void DrawLine(const std::vector<Vec2>& points, float width, Color color, int layer = 0, int order = 0);

    /// Turns on the darkness layer for this frame: the world is multiplied by `ambient` except
    /// where lights shine. Call any time before EndWorld.
    void SetDarkness(Color ambient);
    /// A round light (world units); intensity scales its colour (1 = lights up fully at centre).
    void AddLight(Vec2 center, float radius, Color color, float intensity);
    /// A cone light from `origin` pointing at `directionDeg` (0 = +x, counter-clockwise), opening
    /// `angleDeg` in total, reaching `range` world units (flashlights).
    void AddConeLight(Vec2 origin, float directionDeg, float angleDeg, float range, Color color,
                      float intensity);

    /// Draws the queued world in order, then the darkness layer. Later world draws in this frame
    /// go over the UI, so call it once, before the UI.
    void EndWorld();

    // --- UI (reference pixels, origin top-left, y down) -------------------------------------
    /// A solid rectangle.
    void FillRect(const Rect& r, Color color);
    /// Vertical gradient from `top` to `bottom`.
    void FillRectGradient(const Rect& r, Color top, Color bottom);
    /// A panel or button body: fill, rounded corners and an outline drawn inside `r`.
    void DrawBox(const Rect& r, const BoxStyle& style);
    /// Draws a sprite fitted into `r`, centred, keeping its aspect ratio (icons, pictures).
    void DrawSpriteScreen(const ShapeArt& art, const Rect& r, Color tint = Color::White(),
                          const Pose* pose = nullptr);
    /// Draws UTF-8 text of font `fontName` at `pixelSize` reference pixels inside `r`.
    /// With wrap, lines break to fit r.w; without, each "\n" line is one line and may overflow.
    void DrawText(const std::string& text, const std::string& fontName, float pixelSize, const Rect& r,
                  TextAlign align, Color color, bool wrap);
    /// Size in reference pixels the text takes (wrapped to wrapWidth when > 0).
    Vec2 MeasureText(const std::string& text, const std::string& fontName, float pixelSize,
                     float wrapWidth = 0);
    /// Restricts UI drawing to a rectangle (scroll views); null lifts it.
    void SetClip(const Rect* r);

    // --- read back and coordinates ----------------------------------------------------------
    /// What the screen shows now (bars included); call after drawing, before EndFrame.
    Image ReadPixels();
    /// Writes ReadPixels() as PNG; false (and an error logged) when it cannot.
    bool SavePNG(const std::string& path);

    /// Output size in pixels (window drawable or off-screen surface).
    int OutputWidth() const { return outW_; }
    int OutputHeight() const { return outH_; }
    /// The letterboxed reference area in output pixels.
    Rect Viewport() const { return viewport_; }
    /// Window pixel -> reference pixel (may lie outside 0..1920 x 0..1080 on the bars).
    Vec2 ScreenToReference(Vec2 screen) const;
    Vec2 ReferenceToScreen(Vec2 ref) const;
    /// Window pixel -> world point under the current camera.
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// World point -> reference pixel under the current camera.
    Vec2 WorldToReference(Vec2 world) const;

    /// The fonts, for callers that lay text out themselves.
    FontLibrary& Fonts() { return *fonts_; }
    /// Null for off-screen renderers. The window's SDL id lets input match events to it.
    SDL_Window* Window() const { return window_; }
    /// True for renderers made by CreateOffscreen.
    bool IsOffscreen() const { return surface_ != nullptr && !window_; }
    /// Switches a window between fullscreen (desktop mode) and windowed.
    void SetFullscreen(bool on);

    /// Counters of the last EndWorld / frame, for benchmarks and tests.
    struct Stats {
        int sprites = 0, triangles = 0, geometryCalls = 0, texts = 0, textCacheMisses = 0;
        int blits = 0;        ///< sprite parts copied from kept pictures
        int blitsHidden = 0;  ///< of those, the ones wholly behind later opaque pictures
        int layers = 0;       ///< runs of still scenery copied as one kept picture
        /// Rows of the picture of the still scenery under everything that were copied; fewer than
        /// its height when the surface still showed it where nothing was drawn over it.
        int layerRows = 0;
    };
    /// Counters since BeginFrame.
    const Stats& FrameStats() const { return stats_; }
    /// Text textures kept between frames; least recently used ones go first beyond this.
    void SetTextCacheLimit(size_t entries) { textCacheLimit_ = entries; }
    /// Text textures kept now.
    size_t TextCacheSize() const;
    /// Bytes of the sprite-part pictures kept between frames.
    size_t PictureCacheBytes() const;

  private:
    struct Impl;
    Renderer();
    void UpdateViewport();
    float WorldPixelsPerUnit() const;  // output pixels per world unit under the camera
    Matrix2D WorldView() const;        // world -> output pixels under the camera
    void FlushBatch();
    void FlushIndexed(const SDL_Vertex* verts, int vertexCount);
    void EnsureUI();
    void DrawDarkness();
    void FillClear();
    void ApplyClip();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    bool ownRaster_ = false;
    bool cpuWindow_ = false;        // a window drawn by the own raster into its surface (not owned)
    SDL_Surface* spare_ = nullptr;  // stands in while a window has no surface to draw into
    std::chrono::steady_clock::duration framePeriod_{};  // of the display, for a window drawn so
    std::chrono::steady_clock::time_point lastShown_{};
    int outW_ = 0, outH_ = 0;
    Rect viewport_;
    float scale_ = 1;  // output pixels per reference pixel
    Vec2 camCenter_;
    float camHalfHeight_ = 5;
    bool worldEnded_ = false;
    size_t textCacheLimit_ = 512;
    Stats stats_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ls
