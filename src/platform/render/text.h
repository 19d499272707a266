#pragma once
// Fonts by name, with per-glyph fallback. assets/fonts.json maps a font name ("Default", "Title",
// "RU_font", ...) to a chain of font files; each code point of a string is drawn with the first
// face of the chain that has a glyph for it, so one text can mix Latin, Cyrillic and CJK.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

struct _TTF_Font;
struct SDL_Surface;

namespace ls {

/// One font file of a chain (index selects a face inside a .ttc collection).
struct FontFace {
    std::string path;
    int index = 0;
};

/// A stretch of text drawn with one face of a chain.
struct TextRun {
    std::string text;  ///< UTF-8
    int face = -1;     ///< position in the chain; -1 when no face has these glyphs
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
/// Encodes one code point as UTF-8 and appends it.
void AppendUtf8(std::string& out, char32_t cp);

/// Owns the open fonts. Game thread only; one per renderer (tests may make their own).
class FontLibrary {
  public:
    /// Reads the font map. A missing map file logs a warning and leaves only a built-in DejaVu
    /// chain as "Default"; a malformed one throws ContentError naming the file and entry.
    explicit FontLibrary(const std::string& mapFile);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// True when the map names this font.
    bool HasFont(const std::string& name) const { return chains_.count(name) != 0; }
    /// Names of all fonts in the map.
    std::vector<std::string> FontNames() const;

    /// The usable faces of a font: files that exist, in map order, the first of them one that opens
    /// (the later ones open when a character first needs them; one that does not open then draws
    /// nothing). An unknown name logs one warning and gives the "Default" chain; a font whose files
    /// are all missing does too.
    const std::vector<FontFace>& Chain(const std::string& name);

    /// Position in Chain(name) of the face that draws `cp`, or -1 when none has a glyph.
    int FaceFor(const std::string& name, char32_t cp);

    /// Splits a string into runs of the same face (spaces and marks join the run before them).
    std::vector<TextRun> SplitRuns(const std::string& utf8, const std::string& name);

    /// Width and height in pixels of one line at `pixelSize`.
    Vec2 MeasureLine(const std::string& utf8, const std::string& name, int pixelSize);
    /// Distance between baselines of consecutive lines, pixels.
    int LineHeight(const std::string& name, int pixelSize);

    /// Breaks text into lines no wider than maxWidth pixels (at word boundaries, or between CJK
    /// characters); "\n" always breaks. maxWidth <= 0 only breaks at "\n".
    std::vector<std::string> WrapLines(const std::string& utf8, const std::string& name, int pixelSize,
                                       float maxWidth);

    /// Renders one line, white on transparent (ARGB8888), for the renderer to tint.
    /// Caller owns the surface (SDL_FreeSurface); null for an empty line or no usable font.
    SDL_Surface* RenderLine(const std::string& utf8, const std::string& name, int pixelSize);

    /// The open font for a face of a chain at a size (kept open for reuse); null if it fails.
    _TTF_Font* Open(const std::string& name, int face, int pixelSize);

  private:
    struct ChainInfo {
        std::vector<FontFace> wanted;
        std::vector<FontFace> usable;
        bool resolved = false;
        std::unordered_map<char32_t, int> faceOf;
    };
    ChainInfo& Resolve(const std::string& name);
    _TTF_Font* OpenFace(const FontFace& face, int pixelSize);
    // The bytes of a font file, read once; null when it is opened from the file instead.
    const std::vector<unsigned char>* FileBytes(const std::string& path);
    // The face at the probe size, or null (with a warning the first time) when it does not open.
    _TTF_Font* OpenChecked(const FontFace& face, const std::string& name);

    std::string mapFile_;
    std::vector<std::string> searchPaths_;
    std::map<std::string, ChainInfo> chains_;
    std::map<std::string, std::vector<unsigned char>> files_;  // read by the open fonts while they live
    std::map<std::pair<std::string, int>, _TTF_Font*> open_;   // key: "path#index", size
};

}  // namespace ls
