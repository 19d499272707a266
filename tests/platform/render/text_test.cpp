// Text: per-glyph font fallback across scripts, the font map and its errors, wrapping, caching.
#include "platform/render/text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace ls {
namespace {

// Checks text on two levels: FontLibrary alone, built from a font map, and the Renderer that draws
// and measures with such a library. A font name leads to a chain of opened faces, each code point
// takes an index into that chain, and the text is split into runs by face before it is measured,
// wrapped or drawn. Map errors are provoked with small files written to a temporary directory, and
// warnings are read by swapping the log sink. The renderer tests then look at pixels and at the
// cache counters of a frame.
const std::string kMap = std::string(LS_SOURCE_ASSET_DIR) + "/fonts.json";

// The directory is named after the process id, so test processes running side by side do not share
// files. It goes away with all its contents at the end of the scope, so a returned path must not
// be used after that.
struct TempDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ls_render_text_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the earlier contents.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
};

TEST(Text, EveryScriptFindsAFaceAndDraws) {
    struct Case {
        const char* font;
        const char* text;
    } cases[] = {
        {"Default", "Ünïcödé"},    {"Default", "Привет"},
        {"Default", "Українська"}, {"Default", "안녕하세요"},
        {"Chain_1", "你好"},       {"Jap_1", "こんにちは"},
        {"Default", "你好"},       {"Default", "こんにちは"},
        {"RU_font", "Русский"},    {"Title", "Español Türkçe PORTUGUÊS"},
    };
    auto r = Renderer::CreateOffscreen(960, 540);
    ASSERT_TRUE(r);
    FontLibrary& fonts = r->Fonts();
    for (const Case& c : cases) {
        for (char32_t cp : DecodeUtf8(c.text)) {
            if (cp == ' ') continue;
            // The result is an index into the font's chain, with -1 for no face, so 0 is a valid
            // answer and the test must be for at least 0.
            EXPECT_GE(fonts.FaceFor(c.font, cp), 0)
                << c.font << " lacks U+" << std::hex << static_cast<int>(cp);
        }
        r->BeginFrame({0, 0, 0, 1});
        // Boxes are in the 1920 x 1080 reference area. At 960 x 540 this one covers x 50 to 650
        // and y 50 to 150 of the picture.
        Rect box{100, 100, 1200, 200};
        r->DrawText(c.text, c.font, 64, box, TextAlign::Center, {1, 1, 1, 1}, false);
        Image img = r->ReadPixels();
        // Pixels are packed with red in the top byte. The text is white on black, so a red value
        // above 128 marks a pixel mostly covered by a glyph.
        int lit = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) lit += (img.At(x, y) >> 24) > 128;
        EXPECT_GT(lit, 200) << c.text;
        Vec2 size = r->MeasureText(c.text, c.font, 64);
        EXPECT_GT(size.x, 64.0f) << c.text;
        EXPECT_GT(size.y, 50.0f) << c.text;
    }
    // Each script lands on the face meant for it: Latin and Cyrillic on the first, Hangul on the
    // CJK face of Default, Han on the simplified-Chinese face of Chain_1.
    EXPECT_EQ(fonts.FaceFor("Default", U'Ü'), 0);
    EXPECT_EQ(fonts.FaceFor("Default", U'П'), 0);
    EXPECT_EQ(fonts.FaceFor("Default", U'안'), 1);
    EXPECT_EQ(fonts.FaceFor("Chain_1", U'你'), 0);
    EXPECT_EQ(fonts.FaceFor("Default", 0x0378), -1);  // unassigned: no face has it
    // The space before the Han characters stays in the Latin run, and the "!" after them returns
    // to the first face, so the text makes three runs.
    std::vector<TextRun> runs = fonts.SplitRuns("Day 1: 你好!", "Default");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Day 1: ");
    EXPECT_EQ(runs[1].text, "你好");
    EXPECT_EQ(runs[2].text, "!");
}

TEST(Text, MissingFilesWarnOnceAndFallBack) {
    TempDir dir;
    std::string map = dir.Write("fonts.json", R"({"version": 1,
        "searchPaths": [".", "/usr/share/fonts/truetype/dejavu"],
        "fonts": {"Default": ["NoSuchFont-Regular.ttf", "Cut.ttf", "DejaVuSans.ttf"],
                  "Gone": ["AlsoMissing.ttf"]}})");
    {
        // A font file cut short (a broken download): read whole, it still does not open.
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        // The copy keeps the first 4096 bytes and loses the font tables stored further on. The
        // file therefore exists and can be read, which takes a different path from a missing one.
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        dir.Write("Cut.ttf", head);
    }
    std::vector<std::string> lines;
    // The sink holds a reference to the local list of lines, so the old sink has to be back in
    // place before this test returns.
    LogSink old = SetLogSink(
        [&](LogLevel, const std::string& t, const std::string& m) { lines.push_back(t + ": " + m); });
    {
        FontLibrary fonts(map);
        // Three files are listed and one opens. The chain holds opened faces, not listed names, so
        // DejaVuSans has index 0 although it stands third in the map.
        EXPECT_EQ(fonts.Chain("Default").size(), 1u);
        // Asking again must not log the missing files a second time; the counts below depend on
        // this repeat.
        EXPECT_EQ(fonts.Chain("Default").size(), 1u);
        EXPECT_EQ(fonts.FaceFor("Gone", U'A'), 0);    // all files missing: the Default chain
        EXPECT_EQ(fonts.FaceFor("Nobody", U'A'), 0);  // unknown font: Default too
        EXPECT_GT(fonts.MeasureLine("Hello", "Nobody", 20).x, 20);
    }
    SetLogSink(old);
    auto count = [&](const std::string& s) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_EQ(count("missing font file 'NoSuchFont-Regular.ttf' (font 'Default')"), 1);
    EXPECT_EQ(count("missing font file 'AlsoMissing.ttf'"), 1);
    // The name was looked up twice, by FaceFor and by MeasureLine, and still gives one warning.
    EXPECT_EQ(count("unknown font 'Nobody'"), 1);
    EXPECT_EQ(count("Cut.ttf' face 0 (font 'Default')"), 1);
}

TEST(Text, BadFontMapNamesTheEntry) {
    TempDir dir;
    // The expected text is a part of the message, not the whole of it. Items are numbered from 1
    // in messages, so the lone 7 in a list is "item 1".
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"{", "fonts.json: not valid JSON"},
        {R"({"version": 1, "fonts": {"Title": ["a.ttf"]}})",
         "fonts.json: field 'fonts': needs a \"Default\" font"},
        {R"({"version": 1, "fonts": {"Default": []}})",
         "fonts.json: font 'Default': expected a non-empty list of font files"},
        {R"({"version": 1, "fonts": {"Default": [{"file": "a.ttc", "index": -1}]}})",
         "font 'Default': item 1: field 'index': expected an integer from 0 to 1000"},
        {R"({"version": 1, "fonts": {"Default": [7]}})", "font 'Default': item 1: expected a file name"},
        {R"({"fonts": {"Default": ["a.ttf"]}})", "missing integer 'version'"},
    };
    for (const Case& c : cases) {
        std::string map = dir.Write("fonts.json", c.text);
        try {
            FontLibrary fonts(map);
            // Reached when the constructor did not throw, which is a failure for each of these
            // maps.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

TEST(Text, WrapsToTheBox) {
    FontLibrary fonts(kMap);
    std::string text = "Collect all stars at all levels, gather supplies to survive the final battle";
    std::vector<std::string> lines = fonts.WrapLines(text, "Default", 32, 400);
    // Stops here if the text hardly wrapped, since the width checks below would then show little.
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(fonts.MeasureLine(l, "Default", 32).x, 400.0f) << l;
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, text);  // breaks only replace spaces
    // Chinese has no spaces: it breaks between characters.
    std::vector<std::string> zh =
        fonts.WrapLines("收集所有关卡的所有星星收集所有关卡的所有星星", "Chain_1", 32, 200);
    // The text has 22 characters of about 32 pixels each, some 704 in all, so it cannot fit one
    // line of 200.
    EXPECT_GT(zh.size(), 1u);
    for (const std::string& l : zh) EXPECT_LE(fonts.MeasureLine(l, "Chain_1", 32).x, 200.0f);
    // Explicit line breaks always break; a word wider than the box is split.
    EXPECT_EQ(fonts.WrapLines("a\nb", "Default", 32, 0).size(), 2u);
    EXPECT_GT(fonts.WrapLines("Supercalifragilistic", "Default", 32, 60).size(), 2u);
}

TEST(Text, CacheIsBounded) {
    auto r = Renderer::CreateOffscreen(480, 270);
    ASSERT_TRUE(r);
    r->SetTextCacheLimit(4);
    r->BeginFrame({0, 0, 0, 1});
    for (int i = 0; i < 12; ++i)
        r->DrawText("Killed: " + std::to_string(i), "Default", 40, {0, 0, 600, 100}, TextAlign::TopLeft,
                    {1, 1, 1, 1}, false);
    EXPECT_LE(r->TextCacheSize(), 4u);
    // Twelve different strings make twelve misses, although no more than four entries are kept.
    EXPECT_EQ(r->FrameStats().textCacheMisses, 12);
    // A wrapped text wider than the limit still draws every line.
    r->DrawText("one two three four five six seven eight nine ten", "Default", 40, {0, 0, 150, 1000},
                TextAlign::TopLeft, {1, 1, 1, 1}, true);
    r->EndFrame();
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("Killed: 11", "Default", 40, {0, 0, 600, 100}, TextAlign::TopLeft, {1, 0, 0, 1}, false);
    // The miss count starts again with the frame, so this is the one miss of the text above. It
    // was the last short text drawn, and the wrapped lines have since pushed it out.
    EXPECT_EQ(r->FrameStats().textCacheMisses, 1);  // evicted by the wrapped text
    r->DrawText("Killed: 11", "Default", 40, {0, 200, 600, 100}, TextAlign::TopLeft, {0, 1, 0, 1}, false);
    EXPECT_EQ(r->FrameStats().textCacheMisses, 1);  // same text in another colour reuses it
}

TEST(Text, TheOffscreenFillerDrawsTextsAsSdlDoes) {
    // Texts in several colours and opacities, wrapped, aligned and clipped, over a clear colour:
    // the off-screen filler's copy of the lines gives the pixels SDL's gives.
    Image shots[2];
    int n = 0;
    for (Renderer::Raster raster : {Renderer::Raster::Own, Renderer::Raster::SdlGeometry}) {
        auto r = Renderer::CreateOffscreen(640, 360, raster);
        ASSERT_TRUE(r);
        // The first frame fills the text cache and the second draws from it. The pixels are read
        // after the second, so the comparison covers the cached path.
        for (int frame = 0; frame < 2; ++frame) {  // the second from the cache
            r->BeginFrame({0.3f, 0.5f, 0.2f, 1});
            r->EndWorld();
            r->DrawText("Coins 1234 / Killed: 56", "Default", 30, {10, 10, 900, 60}, TextAlign::TopLeft,
                        {1, 1, 1, 1}, false);
            r->DrawText("Day 12", "Title", 64, {0, 100, 1920, 100}, TextAlign::Center, {1, 0.8f, 0.1f, 1},
                        false);
            r->DrawText("Collect all stars at all levels, gather supplies", "Default", 40,
                        {1300, 300, 400, 400}, TextAlign::TopRight, {0.2f, 0.6f, 1, 0.6f}, true);
            // The strip cuts through the text box, which spans y 680 to 780. At a third of the
            // reference size its edges fall at y 233.3 and 243.3, so both rasters must also round
            // a clip edge alike.
            const Rect clip{100, 700, 300, 30};
            r->SetClip(&clip);
            r->DrawText("Привет, 你好", "Default", 48, {80, 680, 800, 100}, TextAlign::TopLeft,
                        {1, 1, 1, 0.5f}, false);
            r->SetClip(nullptr);
            r->EndFrame();
        }
        shots[n++] = r->ReadPixels();
    }
    // The loop below indexes both pictures by the size of the first, so unequal sizes must stop
    // the test.
    ASSERT_EQ(shots[0].pixels.size(), shots[1].pixels.size());
    int differ = 0, lit = 0;
    for (size_t i = 0; i < shots[0].pixels.size(); ++i) {
        differ += shots[0].pixels[i] != shots[1].pixels[i];
        // The first pixel lies outside the texts and holds the clear colour. Counting what differs
        // from it rules out two equal but empty pictures.
        lit += shots[0].pixels[i] != shots[0].pixels[0];
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(lit, 2000);
}

}  // namespace
}  // namespace ls
