#pragma once
// TriggerStock: the trigger on a ladder end that routes zombies between floors.
//
// Each ladder end of a level carries one, on an object named and tagged after its place:
// "LPoint1".."LPoint11" up the left side of the house, "RPoint1".."RPoint11" up the right (1 on
// the ground, 3, 5, 7, 9 on storeys 2 to 5, the even points on the between-storey spaces, 10 and
// 11 the roof ladder); in the sewer and the forest the points pair up into separate ladders, 1
// with 2 up to 9 with 10 (the even point is the upper end). While a zombie stays in the area the
// trigger looks at the player's height (and in the house at the player's zone and the floor flags
// below) and offers the zombie one ladder segment through EnemyAI::MoveOnLader, or nothing. It
// never moves a zombie itself.
//
// The house rules are written once for the left side; a right-hand trigger reads them mirrored
// (R for L in every point and flag, and the player's zone on the other side). The heights are the
// player's heights at which the offers change, tuned to the scenes; they are designer fields with
// the house, sewer and forest values as defaults.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/floor_flags.h"

namespace ls {

class EnemyAI;
class GameObject;

/// One ladder of the sewer or the forest: offered at its lower end while the player is at least
/// `lowerY` high, at its upper end while the player is below `upperY`.
struct StockLadder {
    float lowerY = 0;
    float upperY = 0;
};

class TriggerStock : public FloorFlags {
  public:
    // The floor flags (canSendStock*, canSendDach, meshetash*) come from FloorFlags.

    // --- withheld offers (set when the component starts, by the level's band) ------------------
    /// ignorN withholds the upward offer at point N: levels 1-5 ignor1, 6-10 ignor2, ... 36-40
    /// ignor8; levels 41 to 60 withhold none.
    bool ignor1 = false, ignor2 = false, ignor3 = false, ignor4 = false, ignor5 = false, ignor6 = false,
         ignor7 = false, ignor8 = false;

    // --- the zombie being handled ---------------------------------------------------------------
    /// Copies of its sixteen zone flags (EnemyAI::Stock*).
    bool NewStock2L = false, NewStock3L = false, NewStock4L = false, NewStock5L = false;
    bool NewStock2R = false, NewStock3R = false, NewStock4R = false, NewStock5R = false;
    bool NewStock2LPlayer = false, NewStock3LPlayer = false, NewStock4LPlayer = false,
         NewStock5LPlayer = false;
    bool NewStock2RPlayer = false, NewStock3RPlayer = false, NewStock4RPlayer = false,
         NewStock5RPlayer = false;
    Handle<EnemyAI> enemyAI;

    // --- found when created -----------------------------------------------------------------------
    int level = 0;              ///< build index of the scene
    Handle<GameObject> player;  ///< the object named "Player"
    /// The ladder ends by number (index 1..11; 0 unused), found by name as the level has them:
    /// days 1-50 all, sewer LPoint1..10, forest LPoint1..10 and RPoint1..10.
    Handle<GameObject> LPoint[12], RPoint[12];

    // --- the current offer (kept between physics steps) -------------------------------------------
    Handle<GameObject> pointUp, pointDown;
    std::string sendToProtivopolosh = "net";  ///< "net": climb towards the player; "estb": drop

    // --- designer-set heights (the player's y) ------------------------------------------------------
    /// House, by point 1..11 (index 0 unused). The right-hand point 10 offers above
    /// `houseRightRoofHeight` instead.
    std::vector<float> houseHeights{0,     -4,     -4.75f, -1.19f, 2.35f, 5.77f,
                                    9.42f, 12.88f, 16.51f, 19.93f, 22,    27.11f};
    float houseRightRoofHeight = 21;
    /// Sewer ladders 1-2 .. 9-10 (left side only).
    std::vector<StockLadder> sewerLadders{{-47, -33}, {-47, -33}, {-27, -19}, {-12, -2.3f}, {-12, -2.3f}};
    /// Forest ladders LPoint1-2 .. LPoint9-10, then RPoint1-2 .. RPoint9-10.
    std::vector<StockLadder> forestLadders{{-2.5f, -2.5f}, {0, 6},   {6, 11},     {7, 11},  {7, 12},
                                           {13, 19},       {11, 19}, {12.5f, 19}, {17, 19}, {7, 15}};

    /// Which ladder end this trigger is, from its tag: side 'L' or 'R' and number 1..11; number 0
    /// when the tag names none.
    char side() const { return side_; }
    int number() const { return number_; }

    /// Offers a segment to one zombie, by the rules of the level range (the trigger's own tag
    /// decides its rule). Called for every zombie that stays in the area, once a physics step.
    void Route(EnemyAI& ai);

    /// The enabled ladder-end triggers of the running scene.
    static const std::vector<TriggerStock*>& All() { return all_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay2D(Collider2D* other) override;

  private:
    void RouteHouse(EnemyAI& ai, float y);
    void RouteLadderPairs(EnemyAI& ai, float y, const std::vector<StockLadder>& ladders, int ladderOffset);
    void Offer(const Handle<GameObject>& up, const Handle<GameObject>& down, const char* mode);
    void Clear();
    void MakeOffer(EnemyAI& ai);
    void CopyZoneFlags(const EnemyAI& ai);
    Handle<GameObject>* Points(char s) { return s == 'L' ? LPoint : RPoint; }
    bool& CanSendStock(char s, int storey);
    bool& Meshetash(int space);
    bool Ignor(int point) const;
    /// The player in zone <s>Stock<storey> (s = 'L' or 'R').
    bool PlayerIn(char s, int storey) const;
    /// The player in zone <s>Stock<storey> while the zombie is in the other half of that storey.
    bool PlayerOppositeZombie(char s, int storey) const;

    char side_ = 0;
    int number_ = 0;
    static inline std::vector<TriggerStock*> all_;
};

}  // namespace ls
