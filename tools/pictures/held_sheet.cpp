// Draws the player holding every item of the catalogue into a PNG, for looking at the held art: one
// cell per item, the player facing left and facing right back to back, the item's name underneath.
//
//   build/test/held_sheet OUT.png [--pose idle|run|climb|hurt] [--time SECONDS] [--points]
//                                 [--only ITEM,ITEM,...] [--size PIXELS_PER_UNIT]
//
// The two-handed items stand in the rifle pose (running in it with --pose run). --time says how far
// into the pose (default 0.4 s); --points marks each held object's point (muzzle, tip) with a dot;
// --only draws the items named, four to a row; --size sets the drawing's pixels per world unit
// (default 80; the picture grows with it).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "inventory/catalogue/catalogue.h"
#include "pictures.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody2d.h"
#include "player/character_controller_2d.h"
#include "player/player_movement.h"
#include "weapons/weapon.h"
#include "weapons/weapon_table.h"

using namespace ls;

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr, "held_sheet: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: held_sheet OUT.png [--pose idle|run|climb|hurt] [--time SECONDS] [--points] "
                 "[--only ITEM,...] [--size PIXELS_PER_UNIT]\n");
    return 2;
}

bool ReadFloat(const std::string& v, float lo, float hi, float& out) {
    char* end = nullptr;
    out = std::strtof(v.c_str(), &end);
    return end != v.c_str() && !*end && out >= lo && out <= hi;
}

// The held object of `item` under a player, or null.
GameObject* HeldUnder(GameObject* player, const CatalogueItem& item) {
    for (const char* anchor : {"HandAnchor", "RifleAnchor"})
        if (GameObject* a = player->Find(anchor))
            if (GameObject* h = a->Find(item.held)) return h;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, pose = "idle", only;
    float t = 0.4f, ppu = 80;
    bool points = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            if (!out.empty()) return Usage("more than one output file: '" + a + "'");
            out = a;
            continue;
        }
        if (a == "--points") {
            points = true;
            continue;
        }
        if (i + 1 >= argc) return Usage(a + " needs a value");
        std::string v = argv[++i];
        if (a == "--pose") {
            if (v != "idle" && v != "run" && v != "climb" && v != "hurt")
                return Usage("--pose: unknown pose '" + v + "'");
            pose = v;
        } else if (a == "--time") {
            if (!ReadFloat(v, 0, 1000, t)) return Usage("--time: expected seconds, got '" + v + "'");
        } else if (a == "--size") {
            if (!ReadFloat(v, 20, 400, ppu))
                return Usage("--size: expected 20 to 400 pixels, got '" + v + "'");
        } else if (a == "--only") {
            only = v;
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }
    if (out.empty()) return Usage("no output file given");

    pictures::StartEngine();
    // A player stood on a drawn line misses the level's floors and zones: nothing to report.
    SetLogSink([](LogLevel level, const std::string& tag, const std::string& m) {
        if (level == LogLevel::Error || tag != "PLAYER")
            std::fprintf(stderr, "%s: %s\n", tag.c_str(), m.c_str());
    });
    Engine& e = Engine::Get();
    try {
        std::vector<const CatalogueItem*> items;
        if (only.empty()) {
            for (const CatalogueItem& it : ItemCatalogue::Game().Items())
                if (!it.held.empty()) items.push_back(&it);
        } else {
            std::stringstream names(only);
            for (std::string n; std::getline(names, n, ',');) {
                const CatalogueItem* it = ItemCatalogue::Game().Find(n);
                if (!it || it->held.empty()) return Usage("--only: no item named '" + n + "'");
                items.push_back(it);
            }
        }

        // Cells of 4 x 3.86 world units, twelve to a row (six for a few items).
        const int cols = only.empty() ? 12 : static_cast<int>(std::min<size_t>(4, items.size()));
        const int rows = static_cast<int>((items.size() + cols - 1) / cols);
        const float cellW = 4.0f, cellH = 27.0f / 7;
        const float worldH = rows * cellH, half = std::max(worldH, cols * cellW * 9 / 16) / 2;
        const int height = static_cast<int>(half * 2 * ppu), width = height * 16 / 9;

        GameObject* camObj = e.CreateObject("Camera");
        auto* cam = camObj->AddComponent<Camera2D>();
        cam->orthographicSize = half;
        cam->backgroundColor = {0x3a / 255.0f, 0x4a / 255.0f, 0x5a / 255.0f, 1};
        camObj->localPosition = {cols * cellW / 2, -worldH / 2};

        struct Shown {
            const CatalogueItem* item;
            Vec2 cell;  // centre of the cell's floor
            std::vector<GameObject*> players;
        };
        std::vector<Shown> shown;
        for (size_t i = 0; i < items.size(); ++i) {
            const Vec2 floor{(i % cols) * cellW + cellW / 2,
                             -static_cast<float>(i / cols) * cellH - cellH + 0.62f};
            GameObject* ground = e.CreateObject("ground");
            ground->localPosition = floor;
            auto* line = ground->AddComponent<LineRenderer>();
            line->points = {{-1.9f, -0.03f}, {1.9f, -0.03f}};
            line->width = 0.05f;
            line->color = {0.15f, 0.17f, 0.2f, 1};
            Shown s{items[i], floor, {}};
            for (int side = 0; side < 2; ++side) {
                GameObject* p = e.Instantiate("player", floor + Vec2{side == 0 ? -0.55f : 0.55f, 0});
                if (auto* rb = p->GetComponent<Rigidbody2D>()) rb->simulated = false;  // stand on the line
                if (auto* pm = p->GetComponent<PlayerMovement>()) pm->SetEnabled(false);
                // No inventory here: the held-item controller would put away what has no rounds left.
                if (auto* w = p->GetComponent<Weapon>()) w->SetEnabled(false);
                if (side == 0)
                    if (auto* cc = p->GetComponent<CharacterController2D>()) cc->Flip();
                if (GameObject* h = HeldUnder(p, *items[i]))
                    h->SetActive(true);
                else
                    std::fprintf(stderr, "held_sheet: no held object '%s' under the player\n",
                                 items[i]->held.c_str());
                s.players.push_back(p);
            }
            shown.push_back(s);
        }
        pictures::RunFor(0.05);
        for (Shown& s : shown)
            for (GameObject* p : s.players) {
                Animator* an = p->GetComponent<Animator>();
                if (!an) continue;
                const WeaponRow* row = WeaponTable::Game().Find(s.item->held);
                const bool rifle = row && row->rifle;
                if (pose == "idle" && rifle) an->SetBool("RifleIdle", true);
                if (pose == "run") an->SetBool(rifle ? "RunWeapon" : "Run", true);
                if (pose == "climb") an->SetBool("Climb", true);
                if (pose == "hurt") {
                    if (rifle) an->SetBool("RifleIdle", true);
                    an->SetTrigger("Hurt");
                }
            }
        pictures::RunFor(t);
        if (points)
            for (Shown& s : shown)
                for (GameObject* p : s.players)
                    if (GameObject* h = HeldUnder(p, *s.item))
                        for (GameObject* c : h->children()) {
                            GameObject* dot = e.CreateObject("point");
                            dot->localPosition = c->position();
                            auto* l = dot->AddComponent<LineRenderer>();
                            const Vec2 r = c->right() * 0.12f;
                            l->points = {{0, 0}, r};
                            l->width = 0.03f;
                            l->color = {1, 0.9f, 0.1f, 1};
                            l->sortingLayer = 30;
                        }

        auto r = Renderer::CreateOffscreen(width, height);
        if (!r) return std::fprintf(stderr, "held_sheet: cannot make an off-screen renderer\n"), 1;
        r->BeginFrame(cam->backgroundColor);
        ViewSystem::DrawWorld(*r);
        for (const Shown& s : shown) {
            const Vec2 at = r->WorldToReference(s.cell + Vec2{0, -0.12f});
            const float w = cellW / (half * 2) * Renderer::kRefHeight;
            r->DrawText(s.item->held, "Default", only.empty() ? 14 : 22, {at.x - w / 2, at.y, w, 24},
                        TextAlign::Top, Color::White(), false);
        }
        const bool ok = r->SavePNG(out);
        r->EndFrame();
        e.Reset();
        if (!ok) return std::fprintf(stderr, "held_sheet: cannot write '%s'\n", out.c_str()), 1;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "held_sheet: %s\n", ex.what());
        return 1;
    }
    return 0;
}
