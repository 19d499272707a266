// Draws every item icon of the catalogue into a PNG: each in a slot box with its item name under it,
// and a second, small row-by-row copy at the size the inventory slots show them, for looking at the art.
//
//   build/test/icon_sheet OUT.png [--slot PIXELS]
//
// --slot sets the size of the large slots (default 100 reference pixels).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "inventory/catalogue/catalogue.h"
#include "pictures.h"

using namespace ls;

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr, "icon_sheet: %s\nusage: icon_sheet OUT.png [--slot PIXELS]\n", problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    float slot = 100;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--slot") {
            if (i + 1 >= argc) return Usage("--slot needs a value");
            char* end = nullptr;
            slot = std::strtof(argv[++i], &end);
            if (end == argv[i] || *end || !(slot >= 16 && slot <= 200))
                return Usage(std::string("--slot: expected 16 to 200 pixels, got '") + argv[i] + "'");
        } else if (a.rfind("--", 0) == 0) {
            return Usage("unknown option '" + a + "'");
        } else if (!out.empty()) {
            return Usage("more than one output file: '" + a + "'");
        } else {
            out = a;
        }
    }
    if (out.empty()) return Usage("no output file given");

    pictures::StartEngine();
    try {
        const ItemCatalogue& items = ItemCatalogue::Game();
        auto r = Renderer::CreateOffscreen(1920, 1080);
        if (!r) return std::fprintf(stderr, "icon_sheet: cannot make an off-screen renderer\n"), 1;
        r->BeginFrame({0.16f, 0.18f, 0.21f, 1});
        r->EndWorld();
        const int cols = 15;
        const float cellW = 1920.0f / cols, cellH = slot + 34;
        BoxStyle box;
        box.fill = {0.27f, 0.3f, 0.34f, 1};
        box.outline = {0.55f, 0.58f, 0.62f, 1};
        box.outlineWidth = 2;
        box.cornerRadius = 8;
        float smallTop = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const CatalogueItem& it = items.Items()[i];
            const float x = (i % cols) * cellW, y = 8 + (i / cols) * cellH;
            const Rect cell{x + (cellW - slot) / 2, y, slot, slot};
            r->DrawBox(cell, box);
            const float pad = slot * 0.1f;
            r->DrawSpriteScreen(SpriteLibrary::Instance().Get(it.icon),
                                {cell.x + pad, cell.y + pad, cell.w - 2 * pad, cell.h - 2 * pad});
            r->DrawText(it.name, "Default", 15, {x, y + slot + 2, cellW, 24}, TextAlign::Center,
                        Color::White(), false);
            smallTop = y + cellH + 10;
        }
        // The same icons at slot size, as the inventory grid shows them.
        const float small = 44;
        for (size_t i = 0; i < items.size(); ++i) {
            const Rect cell{8 + (i % 40) * (small + 4), smallTop + (i / 40) * (small + 4), small, small};
            r->DrawBox(cell, box);
            r->DrawSpriteScreen(SpriteLibrary::Instance().Get(items.Items()[i].icon),
                                {cell.x + 4, cell.y + 4, cell.w - 8, cell.h - 8});
        }
        const bool ok = r->SavePNG(out);
        r->EndFrame();
        if (!ok) return std::fprintf(stderr, "icon_sheet: cannot write '%s'\n", out.c_str()), 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icon_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
