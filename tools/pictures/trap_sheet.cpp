// Draws every trap and device the player puts down into a PNG, for looking at the floor art: each in
// two cells side by side, live on the floor and sprung (on a zombie standing in it, or as it goes
// off), its template's name underneath.
//
//   build/test/trap_sheet OUT.png [--size PIXELS_PER_UNIT] [--only NAME,NAME,...]
//
// --only draws the devices named (placed_ dropped: "bear_trap,mina"), two to a row; --size sets the drawing's pixels per world unit (default 60; the picture grows with it). Every
// cell has its own floor; the traps' circles do not reach the next cell's zombie (a blast may).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "weapons/traps/devices.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"

using namespace ls;

namespace {

// One device: its template, and for the sprung cell when the zombie comes (seconds before the
// picture; 0: none), where it stands, and what is done to the device, and when.
struct Device {
    const char* tmpl;
    double liveBefore;    // the live cell's device is put down this long before the picture
    double placeBefore;   // the sprung cell's device is put down this long before the picture
    double victimBefore;  // the zombie comes this long before the picture (0: none)
    float victimX;        // where it stands, from the device
    const char* op;       // an operation called on the device's component (or "")
    const char* opType;
    double opBefore;
    int damage;  // taken by the barricade or spikes in the sprung cell
};

const Device kDevices[] = {
    {"placed_bear_trap", 9, 9, 0.4, 0.3f, "", "", 0, 0},
    {"placed_mousetrap", 9, 9, 0.4, 0.3f, "", "", 0, 0},
    {"placed_banana_trap", 9, 9, 0.4, 0.3f, "", "", 0, 0},
    {"placed_electric_trap", 9, 9, 0.25, 0.0f, "", "", 0, 0},
    {"placed_fire_trap", 9, 9, 0.5, 0.0f, "", "", 0, 0},
    {"placed_frost_trap", 9, 9, 0.5, 0.3f, "", "", 0, 0},
    {"placed_poison_trap", 9, 9, 0.6, 0.3f, "", "", 0, 0},
    {"placed_flash_trap", 9, 9, 1.3, 0.0f, "", "", 0, 0},
    {"placed_beehive", 9, 9, 1.2, 0.0f, "", "", 0, 0},
    {"placed_mina", 9, 9, 0.25, 0.4f, "", "", 0, 0},
    {"placed_claymore", 9, 9, 0.25, 0.5f, "", "", 0, 0},
    {"placed_microwave", 4, 8.2, 0, 1.0f, "", "", 0, 0},
    {"placed_projector", 2, 4.2, 0, 1.8f, "", "", 0, 0},
    {"placed_snake", 9, 9, 0, 0.8f, "CanAttack", "Snake", 1.2, 0},
    {"placed_duck", 9, 9, 0, 0, "", "", 0, 0},
    {"placed_dwarf", 1, 2.45, 0, 0.8f, "", "", 0, 0},
    {"placed_firework", 3, 8, 0, 0, "", "", 0, 0},
    {"placed_improv", 9, 9, 0, 1.0f, "CanAttack", "Improv", 0.25, 0},
    {"placed_mineshar", 9, 9, 0.3, 0.3f, "", "", 0, 0},
    {"placed_spikes", 9, 9, 0, 0, "", "", 0, 35},
    {"placed_barrikade", 9, 9, 0, 0, "", "", 0, 60},
};

// The sprung cells' zombies that come from the start (the projector's, snake's, gnome's, remote
// bomb's and microwave's victims stand there already; the others walk in at their time).
bool VictimFromStart(const Device& d) {
    return d.victimBefore == 0 && d.victimX != 0;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "trap_sheet: %s\nusage: trap_sheet OUT.png [--size PIXELS_PER_UNIT] [--only NAME,...]\n",
                 problem.c_str());
    return 2;
}

GameObject* Zombie(Vec2 at) {
    GameObject* z = Engine::Get().Instantiate("zombie_butcher", at);
    if (auto* ai = z->GetComponent<EnemyAI>()) ai->speed = 0;  // stands where it is put
    z->GetComponent<Enemy>()->maxHealth = 1000;                // lives through anything here
    return z;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only;
    float ppu = 60;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--size") {
            if (i + 1 >= argc) return Usage("--size needs a value");
            ppu = std::strtof(argv[++i], nullptr);
            if (!(ppu >= 20 && ppu <= 300)) return Usage("--size: expected 20 to 300 pixels");
        } else if (a == "--only") {
            if (i + 1 >= argc) return Usage("--only needs a value");
            only = "," + std::string(argv[++i]) + ",";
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
    SetLogSink([](LogLevel level, const std::string& tag, const std::string& m) {
        if (level != LogLevel::Info && tag != "AUDIO") std::fprintf(stderr, "%s: %s\n", tag.c_str(), m.c_str());
    });
    Engine& e = Engine::Get();
    try {
        std::vector<const Device*> devices;
        for (const Device& d : kDevices)
            if (only.empty() || only.find("," + std::string(d.tmpl).substr(7) + ",") != std::string::npos)
                devices.push_back(&d);
        if (devices.empty()) return Usage("--only: no device of those names");
        // Two cells a device, four devices a row (two with --only); cells 5.5 units apart, rows 4.5.
        const int perRow = only.empty() ? 4 : 2, count = static_cast<int>(devices.size());
        const float cellW = 5.5f, cellH = 4.5f;
        const int rows = (count + perRow - 1) / perRow;
        const float worldW = perRow * 2 * cellW, worldH = rows * cellH + 0.6f;  // room for the last labels
        const float half = std::max(worldH, worldW * 9 / 16) / 2;
        const int height = static_cast<int>(half * 2 * ppu), width = height * 16 / 9;

        // The frame of the picture is 9 s from the start; each thing is put down, walks in or is
        // pressed at its own time before it.
        constexpr double kPicture = 9.5;
        struct Pending {
            double at;
            int device;
            bool sprung;
            Vec2 floor;
            int what;  // 0 place, 1 zombie, 2 operation, 3 damage
        };
        std::vector<Pending> pending;
        std::vector<Vec2> labels;
        for (int i = 0; i < count; ++i) {
            const Device& d = *devices[static_cast<size_t>(i)];
            for (int sprung = 0; sprung < 2; ++sprung) {
                const Vec2 floor{((i % perRow) * 2 + sprung) * cellW + cellW / 2,
                                 -static_cast<float>(i / perRow) * cellH - cellH + 0.9f};
                GameObject* ground = e.CreateObject("ground");
                ground->layer = Layers::NameToLayer("Ground");
                ground->localPosition = floor + Vec2{0, -0.25f};
                auto* box = ground->AddComponent<BoxCollider2D>();
                box->size = {cellW - 1, 0.5f};
                auto* lineR = ground->AddComponent<LineRenderer>();
                lineR->points = {{-(cellW - 1) / 2, 0.22f}, {(cellW - 1) / 2, 0.22f}};
                lineR->width = 0.06f;
                lineR->color = {0.15f, 0.17f, 0.2f, 1};
                labels.push_back(floor);
                pending.push_back({kPicture - (sprung ? d.placeBefore : d.liveBefore), i, sprung == 1, floor, 0});
                if (!sprung) continue;
                if (d.victimBefore > 0) pending.push_back({kPicture - d.victimBefore, i, true, floor, 1});
                if (VictimFromStart(d)) pending.push_back({0, i, true, floor, 1});
                if (*d.op) pending.push_back({kPicture - d.opBefore, i, true, floor, 2});
                if (d.damage) pending.push_back({kPicture - 0.3, i, true, floor, 3});
            }
        }
        std::vector<Handle<GameObject>> handles(static_cast<size_t>(count) * 2);
        while (Time::time() < kPicture) {
            for (Pending& p : pending) {
                if (p.at < 0 || Time::time() < p.at) continue;
                const Device& d = *devices[static_cast<size_t>(p.device)];
                const size_t slot = static_cast<size_t>(p.device) * 2 + (p.sprung ? 1 : 0);
                if (p.what == 0) {
                    handles[slot] = Handle<GameObject>(e.Instantiate(d.tmpl, p.floor));
                    // The gnome walks 4 s before it may go off: here it goes off at the first zombie.
                    if (auto* g = handles[slot]->GetComponent<dwarf>(); g && p.sprung) g->coldown = 0.2f;
                } else if (p.what == 1) {
                    Zombie(p.floor + Vec2{d.victimX, 0});
                } else if (GameObject* dev = handles[slot].Get()) {
                    if (p.what == 2) CallOperation(*dev->GetComponentByName(d.opType), d.op, nullptr);
                    if (p.what == 3)
                        for (const char* type : {"Barrikade", "Spikes"})
                            for (GameObject* o : {dev, dev->Find("Barricade"), dev->Find("Finished")})
                                if (Component* c = o ? o->GetComponentByName(type) : nullptr) {
                                    CallOperation(*c, "TakeDamage", Json(d.damage));
                                }
                }
                p.at = -1;
            }
            pictures::Step();
        }

        GameObject* camObj = e.CreateObject("Camera");
        auto* cam = camObj->AddComponent<Camera2D>();
        cam->orthographicSize = half;
        cam->backgroundColor = {0x3a / 255.0f, 0x4a / 255.0f, 0x5a / 255.0f, 1};
        camObj->localPosition = {worldW / 2, -worldH / 2};
        pictures::Step();
        auto r = Renderer::CreateOffscreen(width, height);
        if (!r) return std::fprintf(stderr, "trap_sheet: cannot make an off-screen renderer\n"), 1;
        r->BeginFrame(cam->backgroundColor);
        ViewSystem::DrawWorld(*r);
        const float w = cellW / (half * 2) * Renderer::kRefHeight;
        for (size_t k = 0; k < labels.size(); ++k) {
            const Vec2 at = r->WorldToReference(labels[k] + Vec2{0, -0.35f});
            std::string name = std::string(devices[k / 2]->tmpl).substr(7) + (k % 2 ? " - sprung" : " - live");
            r->DrawText(name, "Default", 16, {at.x - w / 2, at.y, w, 22}, TextAlign::Top, Color::White(), false);
        }
        const bool ok = r->SavePNG(out);
        r->EndFrame();
        e.Reset();
        if (!ok) return std::fprintf(stderr, "trap_sheet: cannot write '%s'\n", out.c_str()), 1;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "trap_sheet: %s\n", ex.what());
        return 1;
    }
    return 0;
}
