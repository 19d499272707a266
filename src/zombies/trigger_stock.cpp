/*
 * Offers a zombie standing at a ladder end the segment that leads towards the player. Awake reads
 * the trigger's place from its tag and finds the ladder ends, and Start then derives the withheld
 * points from the level Awake stored. Each physics step OnTriggerStay2D passes the zombie to
 * Route, which picks the house rules or the paired-ladder rules. Those store an offer in the
 * trigger and MakeOffer hands it on. The stored offer outlives the step and is shared by all
 * zombies in the area.
 */
#include "zombies/trigger_stock.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "shared/level_facts.h"
#include "zombies/enemy_ai.h"

namespace ls {

namespace {

char Other(char s) {
    return s == 'L' ? 'R' : 'L';
}

}  // namespace

void TriggerStock::Awake() {
    const std::string& tag = gameObject()->tag;
    // Six letters and at least one digit are needed, as in LPoint1. A tag that fails here or below
    // leaves number_ at 0, and Route then ignores the zombie.
    if (tag.size() >= 7 && (tag[0] == 'L' || tag[0] == 'R') && tag.compare(1, 5, "Point") == 0) {
        int n = 0;
        bool digits = true;
        for (size_t i = 6; i < tag.size(); ++i) {
            if (tag[i] < '0' || tag[i] > '9')
                digits = false;
            else
                n = n * 10 + (tag[i] - '0');
        }
        // The upper bound matches the point arrays, whose last index is 11.
        if (digits && n >= 1 && n <= 11) {
            side_ = tag[0];
            number_ = n;
        }
    }
    level = Engine::Get().activeScene().buildIndex;
    Engine& e = Engine::Get();
    player = e.Find("Player");
    // On a level of no known world this stays 0 and no ladder ends are looked up.
    int last = 0;
    bool right = false;
    if (levels::IsHouseLevel(level))
        last = 11, right = true;
    else if (levels::IsSewerLevel(level))
        last = 10;
    else if (levels::IsForestLevel(level))
        last = 10, right = true;
    for (int i = 1; i <= last; ++i) {
        LPoint[i] = e.Find("LPoint" + std::to_string(i));
        if (right) RPoint[i] = e.Find("RPoint" + std::to_string(i));
    }
}

void TriggerStock::OnEnable() {
    all_.push_back(this);
}

void TriggerStock::OnDisable() {
    std::erase(all_, this);
}

void TriggerStock::Start() {
    bool* ignor[] = {&ignor1, &ignor2, &ignor3, &ignor4, &ignor5, &ignor6, &ignor7, &ignor8};
    // Level 7 lies in band 1, which covers 6 to 10, so ignor2 alone becomes true. From level 41 on
    // no band matches.
    for (int band = 0; band < 8; ++band) *ignor[band] = level >= band * 5 + 1 && level <= band * 5 + 5;
}

void TriggerStock::OnTriggerStay2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || o->tag != "Enemy") return;
    EnemyAI* ai = o->GetComponentInParent<EnemyAI>();
    if (ai) Route(*ai);
}

void TriggerStock::Route(EnemyAI& ai) {
    GameObject* p = player.Get();
    // The player handle is resolved anew each time, so routing stops when it no longer yields an
    // object.
    if (!p || number_ == 0) return;
    enemyAI = &ai;
    // Reported before any rule runs, so the zombie learns of this trigger even when no offer
    // follows.
    ai.RoutedAt(gameObject());
    float y = p->position().y;
    if (levels::IsHouseLevel(level))
        RouteHouse(ai, y);
    else if (levels::IsSewerLevel(level)) {
        if (side_ == 'L') RouteLadderPairs(ai, y, sewerLadders, 0);
    } else if (levels::IsForestLevel(level))
        RouteLadderPairs(ai, y, forestLadders, side_ == 'L' ? 0 : 5);
}

// --- offers ----------------------------------------------------------------------------------------

void TriggerStock::Offer(const Handle<GameObject>& up, const Handle<GameObject>& down, const char* mode) {
    pointUp = up;
    pointDown = down;
    sendToProtivopolosh = mode;
}

// Empties both ends so that MakeOffer has nothing to pass on; the mode is left as it was.
void TriggerStock::Clear() {
    pointUp.Reset();
    pointDown.Reset();
}

void TriggerStock::MakeOffer(EnemyAI& ai) {
    GameObject* up = pointUp.Get();
    GameObject* down = pointDown.Get();
    // An offer needs both ends. A ladder end that was not found in the scene therefore yields no
    // offer.
    if (!up || !down) return;
    Vec2 u = up->position(), d = down->position();
    ai.MoveOnLader(u.x, u.y, d.x, d.y, sendToProtivopolosh);
}

// --- the house ---------------------------------------------------------------------------------------

bool& TriggerStock::CanSendStock(char s, int storey) {
    bool* left[] = {&canSendStock2L, &canSendStock3L, &canSendStock4L, &canSendStock5L};
    bool* right[] = {&canSendStock2R, &canSendStock3R, &canSendStock4R, &canSendStock5R};
    // Storeys run from 2 to 5 and map to indices 0 to 3. The range is not checked, so callers must
    // keep to it.
    return *(s == 'L' ? left : right)[storey - 2];
}

bool& TriggerStock::Meshetash(int space) {
    bool* m[] = {&meshetash1Otkluchaem2, &meshetash2Otkluchaem4, &meshetash3Otkluchaem6,
                 &meshetash4Otkluchaem8};
    return *m[space - 1];
}

bool TriggerStock::Ignor(int point) const {
    const bool ignor[] = {ignor1, ignor2, ignor3, ignor4, ignor5, ignor6, ignor7, ignor8};
    // Points from 9 up are never withheld, and the range test keeps them from indexing past the
    // array.
    return point >= 1 && point <= 8 && ignor[point - 1];
}

bool TriggerStock::PlayerIn(char s, int storey) const {
    const bool left[] = {NewStock2L, NewStock3L, NewStock4L, NewStock5L};
    const bool right[] = {NewStock2R, NewStock3R, NewStock4R, NewStock5R};
    return (s == 'L' ? left : right)[storey - 2];
}

bool TriggerStock::PlayerOppositeZombie(char s, int storey) const {
    const bool left[] = {NewStock2LPlayer, NewStock3LPlayer, NewStock4LPlayer, NewStock5LPlayer};
    const bool right[] = {NewStock2RPlayer, NewStock3RPlayer, NewStock4RPlayer, NewStock5RPlayer};
    return (s == 'L' ? left : right)[storey - 2];
}

void TriggerStock::CopyZoneFlags(const EnemyAI& ai) {
    NewStock2L = ai.Stock2L, NewStock3L = ai.Stock3L, NewStock4L = ai.Stock4L, NewStock5L = ai.Stock5L;
    NewStock2R = ai.Stock2R, NewStock3R = ai.Stock3R, NewStock4R = ai.Stock4R, NewStock5R = ai.Stock5R;
    NewStock2LPlayer = ai.Stock2LPlayer, NewStock3LPlayer = ai.Stock3LPlayer;
    NewStock4LPlayer = ai.Stock4LPlayer, NewStock5LPlayer = ai.Stock5LPlayer;
    NewStock2RPlayer = ai.Stock2RPlayer, NewStock3RPlayer = ai.Stock3RPlayer;
    NewStock4RPlayer = ai.Stock4RPlayer, NewStock5RPlayer = ai.Stock5RPlayer;
}

// The left-hand rules; a right-hand trigger runs the same code with s = 'R' and o = 'L'.
void TriggerStock::RouteHouse(EnemyAI& ai, float y) {
    // Must come first: PlayerIn and PlayerOppositeZombie read these copies, which otherwise still
    // describe the zombie handled before.
    CopyZoneFlags(ai);
    const char s = side_, o = Other(side_);
    const int n = number_;
    Handle<GameObject>* P = Points(s);
    // The heights are a designer list that may be shorter than 12; a missing one counts as 0.
    auto h = [this](int point) {
        return point < static_cast<int>(houseHeights.size()) ? houseHeights[point] : 0.0f;
    };

    if (n == 1) {
        if (y >= h(1) && !Ignor(1))
            Offer(P[2], P[2], "net");
        else
            return Clear();
    } else if (n == 2 || n == 4 || n == 6 || n == 8) {
        // A between-storey space: closed while the player stands in it or on the far half of
        // the storey above (the zombie walks across the space to the other ladder instead).
        int space = n / 2;
        // At LPoint4 the space is 2 and the storey above is 3, so a player in the right half of
        // storey 3 sends the zombie towards RPoint4.
        if (PlayerIn(o, space + 1)) return ai.TurnAway(Points(o)[n].Get());
        if (!Meshetash(space)) return;
        // With the default height 2.35 at point 4, a player at 5 gets segment 4 to 5 offered and a
        // player at 1 gets 3 to 4. An Ignor flag withholds only the upward one.
        if (y > h(n)) {
            if (Ignor(n)) return Clear();
            Offer(P[n + 1], P[n], "net");
        } else if (y < h(n)) {
            Offer(P[n], P[n - 1], "net");
        } else {
            return Clear();
        }
    } else if (n == 3 || n == 5 || n == 7 || n == 9) {
        // A storey: closed while the player is on its own half; a zombie on this half with the
        // player on the other drops to the space below to cross over.
        int storey = (n + 1) / 2;
        if (!CanSendStock(s, storey)) return;
        // Tested before the heights, so a player across the storey causes a drop whatever their y.
        // At LPoint3 that is the segment from point 3 down to point 2.
        if (PlayerOppositeZombie(o, storey)) {
            Offer(P[n], P[n - 1], "estb");
        } else if (n == 9) {
            if (y < h(9))
                Offer(P[9], P[8], "net");
            else
                return Clear();
        } else if (y > h(n)) {
            if (Ignor(n)) return Clear();
            Offer(P[n + 1], P[n], "net");
        } else if (y < h(n)) {
            Offer(P[n], P[n - 1], "net");
        } else {
            return Clear();
        }
    } else if (n == 10) {
        // The sides differ in height and in the boundary: by default the left needs 22 or more,
        // the right anything above 21. A player at 21.5 gets the roof offer on the right only.
        bool above = s == 'L' ? y >= h(10) : y > houseRightRoofHeight;
        if (above) {
            Offer(P[11], P[10], "net");
        } else {
            // The roof ladder is no way to the other half of storey 5: back to the main ladder.
            ai.TurnAway(P[9].Get());
            return Clear();
        }
    } else if (n == 11) {
        // Returning here keeps the stored offer but does not make it.
        if (!canSendDach) return;
        if (y < h(11))
            Offer(P[11], P[10], "net");
        else if (y == h(11))
            return Clear();
        // Above the roof line the previous offer is made again.
    }
    MakeOffer(ai);
}

// --- sewer and forest: separate ladders -----------------------------------------------------------

void TriggerStock::RouteLadderPairs(EnemyAI& ai, float y, const std::vector<StockLadder>& ladders,
                                    int ladderOffset) {
    if (number_ > 10) return;
    // Points 1 and 2 share ladder 0, 3 and 4 ladder 1, and so on. In the forest the right side
    // starts at 5, so RPoint3 uses entry 6.
    int index = ladderOffset + (number_ - 1) / 2;
    // The ladder lists are designer-set and may be shorter than the points in the scene.
    if (index >= static_cast<int>(ladders.size())) return;
    const StockLadder& l = ladders[index];
    Handle<GameObject>* P = Points(side_);
    int lower = number_ % 2 == 1 ? number_ : number_ - 1;
    bool atLower = number_ == lower;
    // The two ends test different limits and can both offer at once. With the default 11 and 19
    // for RPoint3 and RPoint4, a player at 15 opens the ladder from either end, and one at 20 only
    // from the lower.
    bool offer = atLower ? y >= l.lowerY : y < l.upperY;
    if (!offer) return Clear();
    Offer(P[lower + 1], P[lower], "net");
    MakeOffer(ai);
}

LS_RECORD(StockLadder) {
    LS_FIELDS(StockLadder, lowerY, upperY);
}

// The ignor flags and ladder-end handles are not listed, as Start and Awake set them from the
// level.
LS_COMPONENT(TriggerStock) {
    LS_FIELDS(TriggerStock, houseHeights, houseRightRoofHeight, sewerLadders, forestLadders, canSendStock2L,
              canSendStock3L, canSendStock4L, canSendStock5L, canSendStock2R, canSendStock3R, canSendStock4R,
              canSendStock5R, canSendDach);
}

}  // namespace ls
