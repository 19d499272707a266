/*
 * Turns UTF-8 text into measured, wrapped and drawn lines, taking each character from the first
 * font file in a named chain that has it. The font map gives the wanted files, and Resolve turns
 * them into a usable chain when a name is first asked for. SplitRuns then cuts a line into
 * stretches of one face, which MeasureLine and RenderLine go through alike, and WrapLines builds
 * on MeasureLine. Opened fonts, file bytes and the face found for each character are cached in the
 * library, so the fonts handed out stay its property and are closed by its destructor.
 */
#include "platform/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/data_table.h"
#include "platform/core/log.h"
#include "platform/core/name_check.h"

namespace ls {

namespace fs = std::filesystem;

namespace {
// Glyph coverage does not depend on size; probe at one small size.
constexpr int kProbeSize = 16;
// Font files up to this size are read into memory whole.
constexpr uintmax_t kLargestReadFont = 16u << 20;
// Used when the map file cannot be opened, and when no file of the Default chain is usable.
const char* kBuiltinFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}
// Spaces are included so that a space stays in the run before it instead of starting a run in
// another face.
bool JoinsPrevious(char32_t c) {
    // Combining marks, joiners and variation selectors belong with the glyph before them.
    return (c >= 0x300 && c <= 0x36F) || c == 0x200D || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F) ||
           IsSpace(c);
}
// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    // The first range also holds the ideographic space 0x3000, so callers that treat spaces apart
    // must test IsSpace first.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
}  // namespace

// Never fails: a byte that starts no valid sequence becomes U+FFFD and decoding resumes at the
// very next byte, so a damaged character cannot swallow the good ones after it.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = p[i];
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or a byte
        // from 0xF8 up.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits; the loop below adds six more per byte. For E2 82 AC
        // that is 0x2, then 0x82, then 0x20AC, the euro sign.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code point allowed for each length, which rejects overlong forms: C0 80 decodes
        // to 0, below 0x80, and gives two U+FFFD, one for each byte.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Writes the shortest form and does not check for surrogates or values above 0x10FFFF; DecodeUtf8
// yields neither, so its output can be passed straight in.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

FontLibrary::FontLibrary(const std::string& mapFile) : mapFile_(mapFile) {
    if (TTF_Init() != 0) LogError("RENDER", std::string("font engine failed to start: ") + TTF_GetError());
    std::ifstream in(mapFile, std::ios::binary);
    if (!in) {
        LogWarningOnce("RENDER", "missing font map '" + mapFile + "', using " + kBuiltinFallback);
        // Without a map the library still works, with Default as its one chain; other names fall
        // back to it in Resolve.
        chains_["Default"].wanted.push_back({kBuiltinFallback, 0});
        SetNameCheck(NameKind::Font, [this](const std::string& n) { return HasFont(n); });
        return;
    }
    in.close();
    const DataTable map = DataTable::Load(mapFile, {.rows = "fonts", .noun = "font"});
    map.Head().OnlyFields({"version", "searchPaths", "fonts"});
    // Relative search paths count from the map's own folder, not from the working directory.
    const fs::path base = fs::path(mapFile).parent_path();
    for (const std::string& folder : map.Head().Strings("searchPaths")) {
        const fs::path p = folder;
        searchPaths_.push_back((p.is_absolute() ? p : base / p).string());
    }
    // Resolve calls itself with "Default" for an unknown name, so without this entry it would
    // recurse without end.
    if (!map.Find("Default")) map.Head().FailField("fonts", "needs a \"Default\" font");
    for (const DataRow& font : map) {
        const std::vector<DataRow> files = font.Items();
        if (files.empty()) font.Fail("expected a non-empty list of font files");
        ChainInfo& chain = chains_[font.Name()];
        for (const DataRow& f : files) {
            FontFace face;
            if (f.value().is_string()) {
                face.path = f.Text();
            } else if (f.value().is_object()) {
                f.OnlyFields({"file", "index"});
                face.path = f.String("file");
                face.index = f.IntIn("index", 0, 1000, 0);
            } else {
                f.Fail("expected a file name or {\"file\": ..., \"index\": N}");
            }
            if (face.path.empty()) f.Fail("empty file name");
            chain.wanted.push_back(face);
        }
    }
    // While this library lives, font names in scene files are checked against its map.
    SetNameCheck(NameKind::Font, [this](const std::string& n) { return HasFont(n); });
}

FontLibrary::~FontLibrary() {
    // The check captured this library's address, so it is removed before anything is torn down.
    SetNameCheck(NameKind::Font, {});
    // Fonts must be closed before TTF_Quit, and while files_ still holds the bytes they read from;
    // members are destroyed only after this body.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    open_.clear();
    TTF_Quit();
}

std::vector<std::string> FontLibrary::FontNames() const {
    std::vector<std::string> names;
    for (const auto& [n, c] : chains_) names.push_back(n);
    return names;
}

// Null means "open it by path instead", whether the file is missing, empty, too large or
// unreadable. The bytes must stay in files_ unchanged as long as a font opened from them is in
// use.
const std::vector<unsigned char>* FontLibrary::FileBytes(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second.empty() ? nullptr : &it->second;
    // The entry is made before the checks, so a refused file leaves an empty one and is not
    // examined again.
    std::vector<unsigned char>& bytes = files_[path];
    // Read in one piece, once for all its sizes: opened from the file, each size would read it
    // again in thousands of small seeks and reads. Large collections (the CJK fallbacks) are
    // opened from the file, where only what a text uses is read.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0 || size > kLargestReadFont || !fs::is_regular_file(path, ec)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        bytes.clear();
        return nullptr;
    }
    return &bytes;
}

// Fonts are cached by path, face index and size, so two chains naming the same file share them.
_TTF_Font* FontLibrary::OpenFace(const FontFace& face, int pixelSize) {
    auto key = std::make_pair(face.path + "#" + std::to_string(face.index), pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const std::vector<unsigned char>* bytes = FileBytes(face.path)) {
        // SDL reads these bytes in place without copying them. The 1 below makes the font close
        // the stream when it is closed, which does not free the bytes.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
            f = TTF_OpenFontIndexRW(rw, 1, pixelSize, face.index);
    } else {
        f = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failure is stored as null too, so it is not tried again for each text; the destructor
    // skips such entries.
    open_[key] = f;
    return f;
}

_TTF_Font* FontLibrary::OpenChecked(const FontFace& face, const std::string& name) {
    // Must be looked up before OpenFace, which adds the key even on failure. It also keeps
    // TTF_GetError tied to the attempt just made, not to a cached null.
    const bool tried = open_.count({face.path + "#" + std::to_string(face.index), kProbeSize}) != 0;
    TTF_Font* f = OpenFace(face, kProbeSize);
    if (!f && !tried) {
        LogWarningOnce("RENDER", "cannot open font file '" + face.path + "' face " +
                                     std::to_string(face.index) + " (font '" + name +
                                     "'): " + TTF_GetError());
    }
    return f;
}

// Looks for the chain's files once, at first use. Files not found are dropped, so positions in
// usable may differ from those in wanted.
FontLibrary::ChainInfo& FontLibrary::Resolve(const std::string& name) {
    auto it = chains_.find(name);
    if (it == chains_.end()) {
        LogWarningOnce("RENDER", "unknown font '" + name + "', using Default");
        return Resolve("Default");
    }
    ChainInfo& c = it->second;
    if (c.resolved) return c;
    c.resolved = true;
    for (const FontFace& want : c.wanted) {
        fs::path p = want.path;
        std::string found;
        std::error_code ec;
        if (p.is_absolute()) {
            if (fs::exists(p, ec)) found = p.string();
        } else {
            for (const std::string& dir : searchPaths_)
                if (fs::exists(fs::path(dir) / p, ec)) {
                    found = (fs::path(dir) / p).string();
                    break;
                }
        }
        if (found.empty()) {
            LogWarningOnce("RENDER", "missing font file '" + want.path + "' (font '" + name + "')");
            continue;
        }
        FontFace face{found, want.index};
        // The first face is opened now; the ones after it (large files of scripts a text may never
        // use) when a character first needs them.
        if (c.usable.empty() && !OpenChecked(face, name)) continue;
        // FaceFor caches positions in this list, so it must not be reordered or shortened once
        // resolved. Later faces are known only to exist; FaceFor passes over one that fails to
        // open.
        c.usable.push_back(face);
    }
    if (c.usable.empty()) {
        if (name != "Default") {
            LogWarningOnce("RENDER", "no usable file for font '" + name + "', using Default");
            // A copy of Default's chain, so the name keeps its own faceOf cache with matching
            // positions.
            c.usable = Resolve("Default").usable;
        } else if (OpenFace({kBuiltinFallback, 0}, kProbeSize)) {
            LogWarningOnce("RENDER", std::string("no usable Default font, using ") + kBuiltinFallback);
            c.usable.push_back({kBuiltinFallback, 0});
        } else {
            LogWarningOnce("RENDER", "no usable font at all: texts will not be drawn");
        }
    }
    return c;
}

const std::vector<FontFace>& FontLibrary::Chain(const std::string& name) {
    return Resolve(name).usable;
}

// Tries the faces in chain order and opens each when reached, so a character of the first face
// opens no other file. The answer, -1 for no face included, is remembered for each character and
// chain.
int FontLibrary::FaceFor(const std::string& name, char32_t cp) {
    ChainInfo& c = Resolve(name);
    auto it = c.faceOf.find(cp);
    if (it != c.faceOf.end()) return it->second;
    int found = -1;
    for (size_t i = 0; i < c.usable.size() && found < 0; ++i) {
        TTF_Font* f = OpenChecked(c.usable[i], name);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) found = static_cast<int>(i);
    }
    c.faceOf[cp] = found;
    return found;
}

// With Latin in face 0 and Chinese in face 1, "ab 漢" gives "ab " in face 0 and "漢" in face 1.
std::vector<TextRun> FontLibrary::SplitRuns(const std::string& utf8, const std::string& name) {
    std::vector<TextRun> runs;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == '\n' || cp == '\r') continue;
        int face = FaceFor(name, cp);
        // A mark or space joins the run before it whatever its own face, unless that run has none
        // (-1); then it is placed by its own lookup.
        if (!runs.empty() && (face == runs.back().face || (JoinsPrevious(cp) && runs.back().face >= 0))) {
            AppendUtf8(runs.back().text, cp);
            continue;
        }
        runs.push_back({"", face});
        AppendUtf8(runs.back().text, cp);
    }
    return runs;
}

// A run with no face (-1) is opened with face 0, so its characters still take up room. Null comes
// back when the chain is empty or the file does not open.
_TTF_Font* FontLibrary::Open(const std::string& name, int face, int pixelSize) {
    const std::vector<FontFace>& chain = Chain(name);
    if (chain.empty()) return nullptr;
    if (face < 0 || face >= static_cast<int>(chain.size())) face = 0;
    return OpenFace(chain[face], std::max(pixelSize, 1));
}

int FontLibrary::LineHeight(const std::string& name, int pixelSize) {
    TTF_Font* f = Open(name, 0, pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

Vec2 FontLibrary::MeasureLine(const std::string& utf8, const std::string& name, int pixelSize) {
    float w = 0;
    int asc = 0, desc = 0;
    for (const TextRun& r : SplitRuns(utf8, name)) {
        TTF_Font* f = Open(name, r.face, pixelSize);
        if (!f) continue;
        int rw = 0, rh = 0;
        TTF_SizeUTF8(f, r.text.c_str(), &rw, &rh);
        w += static_cast<float>(rw);
        asc = std::max(asc, TTF_FontAscent(f));
        desc = std::max(desc, -TTF_FontDescent(f));
    }
    // Empty text has no runs; it still gets the height of the first face, so a blank line takes up
    // room.
    if (asc + desc == 0) {
        TTF_Font* f = Open(name, 0, pixelSize);
        return {w, f ? static_cast<float>(TTF_FontHeight(f)) : static_cast<float>(pixelSize)};
    }
    return {w, static_cast<float>(asc + desc)};
}

std::vector<std::string> FontLibrary::WrapLines(const std::string& utf8, const std::string& name,
                                                int pixelSize, float maxWidth) {
    std::vector<std::string> lines;
    std::string para;
    std::vector<std::string> paras;
    for (char ch : utf8) {
        if (ch == '\n') {
            paras.push_back(para);
            para.clear();
        } else if (ch != '\r') {
            para += ch;
        }
    }
    // Pushed even when empty: "" gives one empty line, and "a\n" gives "a" and an empty line.
    paras.push_back(para);
    auto fits = [&](const std::string& s) { return MeasureLine(s, name, pixelSize).x <= maxWidth; };
    for (const std::string& p : paras) {
        // A width of zero or less turns wrapping off; line breaks in the text still count.
        if (maxWidth <= 0 || fits(p)) {
            lines.push_back(p);
            continue;
        }
        // Units that may not be split: words, or single characters of scripts without spaces.
        std::vector<std::pair<std::string, std::string>> units;  // (leading spaces, unit)
        std::string spaces, word;
        auto flush = [&] {
            // Spaces wait until a word follows them, so those at the end of a wrapped paragraph
            // are dropped.
            if (!word.empty()) units.push_back({spaces, word}), spaces.clear(), word.clear();
        };
        for (char32_t cp : DecodeUtf8(p)) {
            // Tested before BreaksAnywhere, whose range contains 0x3000; otherwise that space
            // would become a unit of its own.
            if (IsSpace(cp)) {
                flush();
                AppendUtf8(spaces, cp);
            } else if (BreaksAnywhere(cp)) {
                flush();
                AppendUtf8(word, cp);
                flush();
            } else {
                AppendUtf8(word, cp);
            }
        }
        flush();
        std::string line;
        for (auto& [sp, w] : units) {
            // The spaces before a unit are kept only when it joins a line, so a wrapped line does
            // not begin with them.
            std::string cand = line.empty() ? w : line + sp + w;
            if (line.empty() || fits(cand)) {
                line = cand;
            } else {
                lines.push_back(line);
                line = w;
            }
            if (!fits(line)) {
                // A word wider than the box: break it between characters.
                std::string part;
                for (char32_t cp : DecodeUtf8(line)) {
                    std::string next = part;
                    AppendUtf8(next, cp);
                    // A part takes at least one character even if that alone is too wide, so no
                    // empty lines arise in a very narrow box.
                    if (!part.empty() && !fits(next)) {
                        lines.push_back(part);
                        part.clear();
                        AppendUtf8(part, cp);
                    } else {
                        part = next;
                    }
                }
                // The rest of the broken word stays open, and the next unit may still join it.
                line = part;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Draws each run on its own, then sets them side by side on one baseline. Returns null when
// nothing could be drawn; otherwise the caller owns the surface and must free it.
SDL_Surface* FontLibrary::RenderLine(const std::string& utf8, const std::string& name, int pixelSize) {
    struct Piece {
        SDL_Surface* s;
        int ascent;
    };
    std::vector<Piece> pieces;
    int asc = 0, desc = 0, width = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (const TextRun& r : SplitRuns(utf8, name)) {
        TTF_Font* f = Open(name, r.face, pixelSize);
        if (!f) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
        if (!s) continue;
        pieces.push_back({s, TTF_FontAscent(f)});
        asc = std::max(asc, TTF_FontAscent(f));
        // Taken from the drawn height rather than the font's descent, so that the whole piece fits
        // below the baseline.
        desc = std::max(desc, s->h - TTF_FontAscent(f));
        width += s->w;
    }
    SDL_Surface* out = nullptr;
    if (!pieces.empty() && width > 0 && asc + desc > 0) {
        out = SDL_CreateRGBSurfaceWithFormat(0, width, asc + desc, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) {
            SDL_FillRect(out, nullptr, 0);
            int x = 0;
            for (Piece& p : pieces) {
                // Copies colour and coverage as they are. Blending onto the cleared surface would
                // darken partly covered pixels, and Mask::FromWhite refuses covered pixels that
                // are not pure white.
                SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
                // With ascents 15 and 18 the first piece starts at row 3 and the second at row 0,
                // so both baselines fall on row 18.
                SDL_Rect dst{x, asc - p.ascent, p.s->w, p.s->h};
                SDL_BlitSurface(p.s, nullptr, out, &dst);
                x += p.s->w;
            }
        }
    }
    for (Piece& p : pieces) SDL_FreeSurface(p.s);
    return out;
}

}  // namespace ls
