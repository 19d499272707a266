#include "levels/pace_watch.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "levels/count_enemy.h"
#include "levels/timer_fight.h"
#include "levels/timer_for_zombie.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/view/view.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"
#include "zombies/respown_object.h"

namespace ls {
namespace {

struct Seen {
    double spawnAt = 0;
    double inViewAt = -1;          ///< game time of the first frame in view; -1: not yet
    bool killed = false;           ///< died (or was removed) before it was ever in view
    unsigned long long frame = 0;  ///< last frame it was found
};

struct State {
    bool ready = false;
    bool over = false;
    double quietSince = 0;  ///< start of the running stretch with no zombie in view; -1: one is in view
    double quietLongest = 0;
    double now = 0;
    std::unordered_map<uint64_t, size_t> index;  ///< zombie object -> its row in `zombies`
    std::vector<Seen> zombies;                   ///< in spawn order
};

State& S() {
    static State s;
    return s;
}

// The ready control was pressed: its countdown runs, the fight countdown shows or the spawner runs.
bool ReadyPressed() {
    Engine& e = Engine::Get();
    for (TimerForZombie* t : e.FindObjectsOfType<TimerForZombie>(true))
        if (t->time > 0) return true;
    return e.FindObjectOfType<TimerFight>() || e.FindObjectOfType<RespownObject>();
}

bool InView(const Camera2D& cam, Vec2 p) {
    const Vec2 c = cam.ViewCenter();
    const float halfH = cam.orthographicSize, halfW = halfH * 16.0f / 9.0f;
    return std::abs(p.x - c.x) <= halfW && std::abs(p.y - c.y) <= halfH;
}

double Round2(double v) {
    return std::round(v * 100) / 100;
}

double QuietLongest() {
    const State& s = S();
    double longest = s.quietLongest;
    if (s.ready && s.quietSince >= 0) longest = std::max(longest, s.now - s.quietSince);
    return longest;
}

LS_REPORT("quietLongestS", [] { return S().ready ? nlohmann::json(Round2(QuietLongest())) : nullptr; });
// The worst wait from a spawn to the view; a zombie still out of view counts with its wait so far,
// one killed before it was seen does not count.
LS_REPORT("viewDelayMaxS", [] {
    const State& s = S();
    if (s.zombies.empty()) return nlohmann::json(nullptr);
    double worst = 0;
    for (const Seen& z : s.zombies)
        if (!z.killed) worst = std::max(worst, (z.inViewAt >= 0 ? z.inViewAt : s.now) - z.spawnAt);
    return nlohmann::json(Round2(worst));
});
// Per zombie in spawn order: seconds from its spawn to the view; null: never in view.
LS_REPORT("viewDelaysS", [] {
    nlohmann::json out = nlohmann::json::array();
    for (const Seen& z : S().zombies)
        out.push_back(z.inViewAt >= 0 ? nlohmann::json(Round2(z.inViewAt - z.spawnAt)) : nullptr);
    return out;
});

}  // namespace

void PaceWatch::Reset() {
    S() = State{};
}

void PaceWatch::Frame() {
    State& s = S();
    if (s.over) return;
    const double now = Time::time();
    if (!s.ready) {
        if (!ReadyPressed()) return;
        s.ready = true;
        s.quietSince = now;
    }
    s.now = now;
    const Camera2D* cam = Camera2D::Main();
    bool anyInView = false;
    for (EnemyAI* ai : EnemyAI::All()) {
        GameObject* o = ai->gameObject();
        const Enemy* e = o->GetComponent<Enemy>();
        if (!e || !o->activeInHierarchy()) continue;
        auto [it, added] = s.index.try_emplace(o->InstanceId(), s.zombies.size());
        if (added) s.zombies.push_back({now, -1, false, 0});
        Seen& z = s.zombies[it->second];
        z.frame = Time::frameCount();
        if (e->death) {
            if (z.inViewAt < 0) z.killed = true;
            continue;
        }
        if (cam && InView(*cam, o->position())) {
            anyInView = true;
            if (z.inViewAt < 0) z.inViewAt = now;
        }
    }
    for (Seen& z : s.zombies)
        if (z.frame != Time::frameCount() && z.inViewAt < 0) z.killed = true;
    if (anyInView && s.quietSince >= 0) {
        s.quietLongest = std::max(s.quietLongest, now - s.quietSince);
        s.quietSince = -1;
    } else if (!anyInView && s.quietSince < 0) {
        s.quietSince = now;
    }
    if (CountEnemy::outcome != "running") {
        if (s.quietSince >= 0) s.quietLongest = std::max(s.quietLongest, now - s.quietSince);
        s.quietSince = -1;
        s.over = true;
    }
}

}  // namespace ls
