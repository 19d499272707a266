// Draws a sheet of all 32 zombie kinds and the status visuals into a PNG, for looking at the art.
//
//   build/test/zombie_sheet OUT.png [--pose walk|climb|attack|death|hurt] [--time SECONDS]
//                           [--status CHILD] [--view X,Y,HALF_HEIGHT] [--scene house_base.json]
//
// --pose poses every kind, --time says how far into the pose (default 0.4 s), --status switches a
// status child on (flameEffect, iceTrap, ...), --view zooms in, and --scene stands the kinds on the
// floors of that scene instead of on drawn lines.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pictures.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/pose.h"

using namespace ls;

namespace {

// The templates of the kinds 1 to 32, in the spawner's order.
const char* const kKinds[] = {
    "zombie_standart",     "zombie_mailman",           "zombie_boxer_boss",
    "zombie_sj",           "zombie_boxer",             "zombie_fireman_boss",
    "zombie_board",        "zombie_fireman",           "zombie_policeman_boss",
    "zombie_policeman",    "zombie_office_boss",       "zombie_office",
    "zombie_hazmat_red",   "zombie_butcher_boss",      "zombie_butcher",
    "zombie_green_soldier_boss", "zombie_green_soldier", "zombie_soldier_mp_boss",
    "zombie_soldier_mp",   "zombie_sof_boss",          "zombie_sof",
    "zombie_hazmat_yellow_boss", "zombie_hazmat_yellow", "zombie_blue",
    "zombie_blue_boss",    "zombie_bear",              "zombie_burned",
    "zombie_rugby",        "zombie_kamikadze",         "zombie_rat",
    "zombie_standart_sewerage", "zombie_stump"};

// Gives back 2 so that a caller can end main with "return Usage(...)"; a scene that fails to load
// or a picture that is not written ends with 1 instead.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "zombie_sheet: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: zombie_sheet OUT.png [--pose walk|climb|attack|death|hurt] [--time SECONDS] "
                 "[--status CHILD] [--view X,Y,HALF_HEIGHT] [--scene FILE]\n");
    return 2;
}

}  // namespace

// Reads the options first, so a bad command line ends before the engine starts. Then it sets up
// the scene and camera, places the kinds and visuals, sets the pose, runs for the asked time and
// shoots.
int main(int argc, char** argv) {
    std::string out, pose, status, scene;
    float t = 0.4f;
    bool zoom = false;
    float viewX = 0, viewY = 1, viewHalf = 12;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            if (!out.empty()) return Usage("more than one output file: '" + a + "'");
            out = a;
            continue;
        }
        // Each option takes a value, so this is checked once, before the name is looked at: an
        // unknown option in last place is reported as needing a value.
        if (i + 1 >= argc) return Usage(a + " needs a value");
        std::string v = argv[++i];
        if (a == "--pose") {
            static const std::set<std::string> poses = {"walk", "climb", "attack", "death", "hurt"};
            if (!poses.count(v)) return Usage("--pose: unknown pose '" + v + "'");
            pose = v;
        } else if (a == "--time") {
            char* end = nullptr;
            t = std::strtof(v.c_str(), &end);
            // An empty value, one with no number and one with text after it ("0.4s") are turned
            // away; !(t >= 0) also catches NaN, which t < 0 would let through.
            if (end == v.c_str() || *end || !(t >= 0)) return Usage("--time: expected seconds, got '" + v + "'");
        } else if (a == "--status") {
            status = v;
        } else if (a == "--view") {
            char c1 = 0, c2 = 0;
            std::istringstream in(v);
            if (!(in >> viewX >> c1 >> viewY >> c2 >> viewHalf) || c1 != ',' || c2 != ',' || !(viewHalf > 0))
                return Usage("--view: expected X,Y,HALF_HEIGHT, got '" + v + "'");
            zoom = true;
        } else if (a == "--scene") {
            scene = v;
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }
    if (out.empty()) return Usage("no output file given");

    pictures::StartEngine();
    Engine& e = Engine::Get();
    if (!scene.empty()) {
        try {
            e.LoadSceneFile(scene);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "zombie_sheet: %s\n", ex.what());
            return 1;
        }
        // The scene's own cameras go off before the sheet's camera is made; done later, this loop
        // would switch that one off too.
        for (Camera2D* c : e.FindObjectsOfType<Camera2D>()) c->gameObject()->SetActive(false);
    }
    GameObject* camObj = e.CreateObject("Camera");
    auto* cam = camObj->AddComponent<Camera2D>();
    // Half the height seen, in world units: the default 12 around y = 1 shows -11 to 13, which
    // takes in the top row at 8 and the visuals at -10.4.
    cam->orthographicSize = viewHalf;
    cam->backgroundColor = {0x3a / 255.0f, 0x4a / 255.0f, 0x5a / 255.0f, 1};
    camObj->localPosition = zoom ? Vec2{viewX, viewY} : Vec2{0, 1.0f};

    // Four rows of eight kinds, statuses underneath.
    std::vector<Animator*> animators;
    for (int i = 0; i < 32; ++i) {
        // Column i % 8, row i / 8: kind 0 stands at (-17.5, 8), kind 31 at (17.5, -6.7).
        float x = -17.5f + (i % 8) * 5.0f, y = 8.0f - (i / 8) * 4.9f;
        if (!scene.empty()) {
            // Lowest floor first, so in a scene the first eight kinds stand at the bottom, while
            // on the plain sheet they are the top row. The columns close up to 2.45 and run from
            // -8.6 to 8.55.
            const float floors[] = {-9.4f, -6.0f, -2.6f, 0.8f};
            x = -8.6f + (i % 8) * 2.45f;
            y = floors[i / 8];
        } else {
            GameObject* ground = e.CreateObject("ground");
            ground->localPosition = {x, y};
            auto* line = ground->AddComponent<LineRenderer>();
            line->points = {{-2.2f, -0.03f}, {2.2f, -0.03f}};
            line->width = 0.06f;
            line->color = {0.15f, 0.17f, 0.2f, 1};
        }
        GameObject* z = e.Instantiate(kKinds[i], {x, y});
        if (auto* rb = z->GetComponent<Rigidbody2D>()) rb->simulated = false;  // stand on the drawn line
        // A kind without a child of this name is left as it is, with no message, so a misspelt
        // name gives a sheet without the status.
        if (!status.empty())
            if (GameObject* s = z->Find(status)) s->SetActive(true);
        // Plain pointers, last used when the pose is set, before the long run in which a dying
        // zombie might go.
        if (auto* an = z->GetComponent<Animator>()) animators.push_back(an);
    }
    const char* visuals[] = {"status_fire",      "status_ice",    "status_ice_broken", "status_beartrap",
                             "status_mousetrap", "status_net",    "status_dizzy",      "status_dizzy_long",
                             "status_sleep",     "status_bubble", "status_poison",     "status_arrow",
                             "status_bolt",      "zombie_hpbar"};
    for (size_t i = 0; i < std::size(visuals); ++i) {
        GameObject* o = e.CreateObject(visuals[i]);
        // Fourteen visuals from x = -19 to 18.7; the bubble sits 2.2 higher than the others.
        o->localPosition = {-19.0f + i * 2.9f, std::string(visuals[i]) == "status_bubble" ? -8.2f : -10.4f};
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = visuals[i];
        auto* an = o->AddComponent<Animator>();
        an->states = {{"idle", "", 1}};
    }
    pictures::RunFor(0.05);
    // The time counts from here, so the default picture comes 0.45 s after the start. Walk and
    // climb are flags that stay set, the others are triggers; with no pose given nothing matches
    // and the animators go on as they were.
    for (Animator* an : animators) {
        if (pose == "walk") an->SetBool("Walk", true);
        if (pose == "climb") an->SetBool("Climb", true);
        if (pose == "attack") an->SetTrigger("Attack");
        if (pose == "death") an->SetTrigger("Death");
        if (pose == "hurt") an->SetTrigger("Hurt");
    }
    pictures::RunFor(t);
    // The picture is taken before Reset, as the camera belongs to an object of the engine; the
    // result is kept for the exit code.
    bool ok = pictures::Shoot(*cam, out);
    e.Reset();
    return ok ? 0 : 1;
}
