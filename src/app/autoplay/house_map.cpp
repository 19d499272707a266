/*
 * Turns the scene's solid boxes and ladder zones into flat lists of floors, walls and shafts, then
 * answers the bot's geometry questions from those lists alone. Read has to run first, since the
 * queries find nothing in empty lists. The pointers they hand out point into the lists, so another
 * Read leaves them dangling. LadderBetween and Landings share one test, Lands, for whether a shaft
 * serves a floor.
 */
#include "app/autoplay/house_map.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/collider2d.h"
#include "player/ladder.h"

namespace ls::autoplay {
namespace {
constexpr float kLandingReach = 1.8f;   // a floor ending this close beside a shaft is stepped onto from it
constexpr float kBodyHalfWidth = 0.3f;  // the player's body reaches this far either side of its feet
}  // namespace

void HouseMap::Read() {
    floors_.clear();
    walls_.clear();
    shafts_.clear();
    const int ground = Layers::NameToLayer("Ground");
    for (BoxCollider2D* c : Engine::Get().FindObjectsOfType<BoxCollider2D>()) {
        GameObject* o = c->gameObject();
        // Triggers block nobody, and a collider with a rigidbody may move, so neither fits a map
        // that is not refreshed.
        if (c->isTrigger || c->attachedRigidbody() || !c->enabled()) continue;
        if (o->layer != ground) continue;
        const Bounds2D b = c->bounds();
        const Vec2 size = b.size();
        // Shape alone decides, and a square box counts as a floor.
        if (size.x >= size.y)
            floors_.push_back({b.max.y, b.min.x, b.max.x});
        else
            walls_.push_back({b.center().x, size.x / 2, b.min.y, b.max.y});
    }
    for (LadderZone* l : Engine::Get().FindObjectsOfType<LadderZone>()) {
        const Collider2D* c = l->gameObject()->GetComponent<Collider2D>();
        if (!c) continue;
        const Bounds2D b = c->bounds();
        shafts_.push_back({b.center().x, b.size().x / 2, b.min.y, b.max.y});
    }
}

const FloorPiece* HouseMap::FloorUnder(Vec2 p, float above) const {
    const FloorPiece* best = nullptr;
    for (const FloorPiece& f : floors_) {
        // Feet up to 0.25 past an end still count as on the piece. With `above` at 0.35, feet at
        // height 2 accept tops up to 2.35.
        if (p.x < f.x0 - 0.25f || p.x > f.x1 + 0.25f || f.top > p.y + above) continue;
        if (!best || f.top > best->top) best = &f;
    }
    return best;
}

bool HouseMap::WallBetween(Vec2 a, Vec2 b) const {
    const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    // Only the height of `a` matters, so swapping the points can change the answer.
    const float y = a.y + 0.6f;  // at the waist
    for (const Wall& w : walls_)
        if (w.x > lo && w.x < hi && y >= w.y0 && y <= w.y1) return true;
    return false;
}

const Shaft* HouseMap::ShaftAt(Vec2 p) const {
    for (const Shaft& s : shafts_)
        if (std::fabs(p.x - s.x) < s.halfWidth + kBodyHalfWidth && p.y >= s.y0 - 0.1f && p.y <= s.y1)
            return &s;
    return nullptr;
}

bool HouseMap::Lands(const Shaft& s, const FloorPiece& f) const {
    // The slack of 0.1 applies at the foot only; a floor above the shaft's top is refused.
    // Sideways, a shaft at x 5 still reaches a floor starting at 6.5, as 6.5 - 1.8 = 4.7.
    if (f.top < s.y0 - 0.1f || f.top > s.y1) return false;
    return s.x >= f.x0 - kLandingReach && s.x <= f.x1 + kLandingReach;
}

const Shaft* HouseMap::LadderBetween(const FloorPiece& a, const FloorPiece& b, float x) const {
    const Shaft* best = nullptr;
    for (const Shaft& s : shafts_)
        if (Lands(s, a) && Lands(s, b) && (!best || std::fabs(s.x - x) < std::fabs(best->x - x))) best = &s;
    return best;
}

std::vector<const FloorPiece*> HouseMap::Landings(const Shaft& s) const {
    std::vector<const FloorPiece*> out;
    // Pieces 2 units wide or less are left out here, though LadderBetween accepts them.
    for (const FloorPiece& f : floors_)
        if (Lands(s, f) && f.x1 - f.x0 > 2) out.push_back(&f);
    std::sort(out.begin(), out.end(),
              [](const FloorPiece* a, const FloorPiece* b) { return a->top < b->top; });
    return out;
}

}  // namespace ls::autoplay
