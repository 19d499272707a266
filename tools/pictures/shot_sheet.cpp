// Draws what the player's attacks look like into a PNG, for looking at the art: one cell per melee
// weapon, the player swinging it with its own trail, then one cell per firearm, the player holding
// it with its muzzle flash and its shot in flight just ahead of the muzzle, then one per sprayer and
// tool with what it puts out at its muzzle, the item's name under each.
//
//   build/test/shot_sheet OUT.png [--only melee|guns|tools] [--time SECONDS] [--size PIXELS_PER_UNIT]
//
// --only draws just the swings, the firearms or the tools, larger; --time says how far into the swing the trails are drawn (default 0.12 s; they sweep for about
// 0.3 s); --size sets the drawing's pixels per world unit (default 90).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "inventory/catalogue/catalogue.h"
#include "pictures.h"
#include "platform/core/game_object.h"
#include "platform/core/data_table.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_movement.h"
#include "weapons/consumables/hand_actions.h"
#include "weapons/weapon.h"
#include "weapons/weapon_table.h"

using namespace ls;

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr, "shot_sheet: %s\nusage: shot_sheet OUT.png [--only melee|guns|tools] [--time SECONDS] [--size PIXELS_PER_UNIT]\n",
                 problem.c_str());
    return 2;
}

bool ReadFloat(const std::string& v, float lo, float hi, float& out) {
    char* end = nullptr;
    out = std::strtof(v.c_str(), &end);
    return end != v.c_str() && !*end && out >= lo && out <= hi;
}

GameObject* HeldUnder(GameObject* player, const std::string& held) {
    for (const char* anchor : {"HandAnchor", "RifleAnchor"})
        if (GameObject* a = player->Find(anchor))
            if (GameObject* h = a->Find(held)) return h;
    return nullptr;
}

// Holds a made object still where it was put (a shot would fly off the sheet).
void Still(GameObject* o) {
    if (auto* rb = o->GetComponent<Rigidbody2D>()) rb->simulated = false;
}

// What a sprayer or tool puts out at its muzzle: its shot (held still just ahead) or what hangs on
// the muzzle, and its effect; the glass's light.
void Tool(GameObject* player, const WeaponRow& row) {
    const DataRow* mine = hand::Table().Find(row.routine);
    if (!mine) return;
    if (mine->Has("light"))
        if (GameObject* l = player->Find(mine->String("light"))) l->SetActive(true);
    if (!mine->Has("template")) return;
    GameObject* h = HeldUnder(player, row.held);
    GameObject* point = nullptr;
    const std::string name = mine->String("point", "firePoint");
    if (h) point = h->Find(name);
    if (!point) point = player->Find(name);
    if (!point) return;
    const bool attached = mine->Bool("attached", false);
    for (const char* field : {"template", "effect"}) {
        if (!mine->Has(field)) continue;
        const Vec2 at = attached ? point->position() : point->position() + point->right() * 1.1f;
        if (GameObject* o = Engine::Get().TryInstantiate(TemplateRef{mine->String(field)}, at, point->rotation(),
                                                         attached ? point : nullptr, "SHEET"))
            Still(o);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only;
    float t = 0.12f, ppu = 90;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            if (!out.empty()) return Usage("more than one output file: '" + a + "'");
            out = a;
            continue;
        }
        if (i + 1 >= argc) return Usage(a + " needs a value");
        std::string v = argv[++i];
        if (a == "--time") {
            if (!ReadFloat(v, 0, 10, t)) return Usage("--time: expected seconds, got '" + v + "'");
        } else if (a == "--only") {
            if (v != "melee" && v != "guns" && v != "tools")
                return Usage("--only: expected melee, guns or tools, got '" + v + "'");
            only = v;
        } else if (a == "--size") {
            if (!ReadFloat(v, 20, 400, ppu)) return Usage("--size: expected 20 to 400 pixels, got '" + v + "'");
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }
    if (out.empty()) return Usage("no output file given");

    pictures::StartEngine();
    SetLogSink([](LogLevel level, const std::string& tag, const std::string& m) {
        if (level == LogLevel::Error || tag != "PLAYER") std::fprintf(stderr, "%s: %s\n", tag.c_str(), m.c_str());
    });
    Engine& e = Engine::Get();
    try {
        std::vector<const WeaponRow*> swings, guns, tools;
        for (const WeaponRow& r : WeaponTable::Game().Rows()) {
            if (!r.trail.empty() && (only.empty() || only == "melee")) swings.push_back(&r);
            if ((!r.bullets.empty() || !r.beamLine.empty()) && (only.empty() || only == "guns")) guns.push_back(&r);
            if (r.action == "spray" && (only.empty() || only == "tools")) tools.push_back(&r);
        }
        std::vector<const WeaponRow*> cells = swings;
        cells.insert(cells.end(), guns.begin(), guns.end());
        cells.insert(cells.end(), tools.begin(), tools.end());

        const int cols = only.empty() ? 6 : 5;
        const int rows = static_cast<int>((cells.size() + cols - 1) / cols);
        const float cellW = 3.6f, cellH = 3.0f;
        const float worldH = rows * cellH, half = std::max(worldH, cols * cellW * 9 / 16) / 2;
        const int height = static_cast<int>(half * 2 * ppu), width = height * 16 / 9;

        GameObject* camObj = e.CreateObject("Camera");
        auto* cam = camObj->AddComponent<Camera2D>();
        cam->orthographicSize = half;
        cam->backgroundColor = {0x3a / 255.0f, 0x4a / 255.0f, 0x5a / 255.0f, 1};
        camObj->localPosition = {cols * cellW / 2, -worldH / 2};

        struct Cell {
            const WeaponRow* row;
            Vec2 floor;
            GameObject* player;
        };
        std::vector<Cell> made;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Vec2 floor{(i % cols) * cellW + cellW * 0.3f, -static_cast<float>(i / cols) * cellH - cellH + 0.5f};
            GameObject* p = e.Instantiate("player", floor);
            if (auto* rb = p->GetComponent<Rigidbody2D>()) rb->simulated = false;
            if (auto* pm = p->GetComponent<PlayerMovement>()) pm->SetEnabled(false);
            if (auto* w = p->GetComponent<Weapon>()) w->SetEnabled(false);
            if (GameObject* h = HeldUnder(p, cells[i]->held))
                h->SetActive(true);
            else
                std::fprintf(stderr, "shot_sheet: no held object '%s' under the player\n", cells[i]->held.c_str());
            made.push_back({cells[i], floor, p});
        }
        pictures::RunFor(0.05);
        for (Cell& c : made) {
            Animator* an = c.player->GetComponent<Animator>();
            if (c.row->rifle && an) an->SetBool("RifleIdle", true);
            if (!c.row->trail.empty()) {
                if (an) an->SetTrigger("MeleAttack");
                if (GameObject* tr = c.player->Find(c.row->trail)) tr->SetActive(true);
                continue;
            }
        }
        pictures::RunFor(0.3);
        // The trails are drawn `t` into their sweep: start them again and run that long.
        for (Cell& c : made)
            if (!c.row->trail.empty())
                if (GameObject* tr = c.player->Find(c.row->trail)) {
                    tr->SetActive(false);
                    tr->SetActive(true);
                }
        pictures::RunFor(t);
        // The shots a frame after the press: the muzzle flash at its brightest, the shot just out.
        for (Cell& c : made) {
            if (!c.row->trail.empty()) continue;
            if (c.row->action == "spray") {
                Tool(c.player, *c.row);
                continue;
            }
            GameObject* h = HeldUnder(c.player, c.row->held);
            GameObject* point = h ? h->Find(c.row->firePoint) : nullptr;
            if (!point && h && !h->children().empty()) point = h->children().front();
            if (!point) continue;
            const Vec2 at = point->position();
            for (const std::string& fx : c.row->effects)
                if (GameObject* f = e.TryInstantiate(TemplateRef{fx}, at, point->rotation(), nullptr, "SHEET")) Still(f);
            if (c.row->bullets.empty()) {
                if (GameObject* beam = c.player->Find(c.row->beamLine)) {
                    beam->SetActive(true);
                    if (auto* l = beam->GetComponent<LineRenderer>()) l->points = {at, at + point->right() * 2.2f};
                }
                continue;
            }
            const std::vector<float> spread = c.row->spread.empty() ? std::vector<float>{0} : c.row->spread;
            for (float a : spread) {
                const float rot = point->rotation() + a, rad = rot * 0.017453292f;
                const Vec2 dir{std::cos(rad), std::sin(rad)};
                if (GameObject* b = e.TryInstantiate(TemplateRef{c.row->bullets.front()}, at + dir * 1.1f, rot, nullptr,
                                                     "SHEET"))
                    Still(b);
            }
        }
        pictures::Step();

        auto r = Renderer::CreateOffscreen(width, height);
        if (!r) return std::fprintf(stderr, "shot_sheet: cannot make an off-screen renderer\n"), 1;
        r->BeginFrame(cam->backgroundColor);
        ViewSystem::DrawWorld(*r);
        for (const Cell& c : made) {
            const Vec2 at = r->WorldToReference(c.floor + Vec2{cellW * 0.2f, -0.1f});
            const float w = cellW / (half * 2) * Renderer::kRefHeight;
            r->DrawText(c.row->Item(), "Default", 20, {at.x - w / 2, at.y, w, 24}, TextAlign::Top, Color::White(),
                        false);
        }
        const bool ok = r->SavePNG(out);
        r->EndFrame();
        e.Reset();
        if (!ok) return std::fprintf(stderr, "shot_sheet: cannot write '%s'\n", out.c_str()), 1;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "shot_sheet: %s\n", ex.what());
        return 1;
    }
    return 0;
}
