#pragma once
// EnemyAI: moves a zombie towards the player through the house and makes it strike.
//
// A zombie asks the scene's path-finder for a way to the player every 0.5 s and is pushed along
// the waypoints by forces on its body. Storeys change only on ladders: the floor-routing triggers
// at the ladder ends (TriggerStock) offer a segment through MoveOnLader, and the zombie then slides
// straight between the two ends, 0.1 units per physics step, its body taken out of the contact
// solver meanwhile (kinematic) so floors and other bodies cannot knock it off the ladder. In the
// player's house zone and close enough it stops and strikes every 2 s; the strike area hurts the
// player on contact. The edge shields push it towards the ladders, a decoy lures it for 14 s.
//
// Each physics step: zones -> ladder climb -> drop -> lure -> path force, chase and attack ->
// waypoints -> facing. Holds (stun, traps, net, ice, lure) and death set `dead`: no path force and
// no attack, while path requests go on.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/pathfinding/path_search.h"

namespace ls {

class Animator;
class Enemy;
class Rigidbody2D;
class SeekerAgent;

class EnemyAI : public Component {
  public:
    // --- designer-set ---------------------------------------------------------------------------
    float speed = 200;                 ///< push along the path: force = direction x speed x step
    float nextWaypointDistance = 3;    ///< a waypoint closer than this counts as reached, units
    Handle<GameObject> m_GroundCheck;  ///< at the feet: where the zone is probed
    Handle<GameObject> healthBar;      ///< turned with the zombie so it still reads left to right
    Handle<GameObject> zombiePoint;    ///< the strike area ("zombiePoint", "zombiePointBurned")
    /// The zombie's size: facing right sets the scale (s, s), left (-s, s). 0 takes the size the
    /// template gives the object.
    float scaleZombie = 0;
    bool isKamikadze = false, isBear = false, isRat = false, isStump = false;
    bool isOfficeBoss = false, isPoliceBoss = false, isHazmatYellowBoss = false, isFiremanBoss = false,
         isBoxerBoss = false;
    /// Strike distances along x: ordinary zombies stop and strike closer than attackRange, the
    /// bear closer than bearAttackRange.
    float attackRange = 2, bearAttackRange = 4;

    // --- code-set -------------------------------------------------------------------------------
    Handle<GameObject> target, player;  ///< the object tagged "Player" (own object when none)
    Handle<GameObject> enemy;           ///< the zombie's own object
    Path path;
    bool hasPath = false;
    int currentWaypoint = 0;
    std::string playerTag = "null";  ///< the player's house zone, or "null" without a player
    std::string enemyTag;            ///< the zombie's house zone
    bool odinakovoSide = false;      ///< zombie and player in the same zone
    /// The player in zone "LStock2".."LStock5" / "RStock2".."RStock5".
    bool Stock2L = false, Stock3L = false, Stock4L = false, Stock5L = false;
    bool Stock2R = false, Stock3R = false, Stock4R = false, Stock5R = false;
    /// The player in the left zone of storey N while this zombie is in the right zone of it.
    bool Stock2LPlayer = false, Stock3LPlayer = false, Stock4LPlayer = false, Stock5LPlayer = false;
    /// The player in the right zone of storey N while this zombie is in the left zone of it.
    bool Stock2RPlayer = false, Stock3RPlayer = false, Stock4RPlayer = false, Stock5RPlayer = false;
    float dist = 0;           ///< horizontal distance to the player
    float distOld = 0;        ///< full distance to the player
    Vec2 pointUp, pointDown;  ///< ends of the ladder in use
    /// Where the rails of the ladder in use stand: a climb or drop steps onto them, goes straight
    /// along them and steps off to the end it was offered. NaN when no ladder stands there.
    float railX = std::numeric_limits<float>::quiet_NaN();
    bool ladderOn = false;    ///< climbing
    bool visheNishe = false;  ///< climbing up (true) or down
    bool babahh = false;      ///< dropping to pointDown whatever the player does
    float speed1 = 0.1f;      ///< ladder step per physics step, units
    bool canAttack = true, canFlip = true, canSoundAttack = true;
    float directionNew = 0, directionProwerka = 0;  ///< x of the heading at a flip request; latest
    Vec2 duckPosition;
    bool moveToDuck = false;
    float timeToDuck = 14;  ///< lure time left, never refilled
    bool dead = false;      ///< no path force and no attack (death and holds)
    bool canSandOfficeBoss = true, canSandPoliceBoss = true, canSandHazmatYellowBoss = true,
         canSandFiremanBoss = true, canSandBoxerBoss = true;

    /// Where the zombie walks instead of to the player after a floor trigger turned it away from
    /// a ladder its path wanted (empty: to the player).
    Handle<GameObject> detour;

    /// Tags under the feet that are never taken as a zone.
    static bool IsZoneTag(const std::string& tag);

    // --- operations -----------------------------------------------------------------------------
    /// A ladder offer from a floor trigger: upper end (x1, y1), lower end (x2, y2). Mode "estb"
    /// drops to the lower end; "net" climbs towards the player's height (nothing at equal height).
    /// Ignored while climbing or dropping. Physics-step callbacks.
    void MoveOnLader(float transform1_x, float transform1_y, float transform2_x, float transform2_y,
                     const std::string& protivopolosh);
    /// Pushes the zombie left / right at speed / 1000 units per second (edge shields); nothing
    /// while climbing or dropping.
    void MoveLeftToLader();
    void MoveRightToLader();
    /// A floor trigger withheld the ladder the zombie's path wants and names `other`, the ladder
    /// end of this floor the routing sends it to: while the path heads up or down the refused
    /// ladder, the zombie walks to `other` instead, until a trigger there routes it, the player
    /// changes zone or kDetourTime passes. Physics-step callbacks.
    void TurnAway(GameObject* other);
    /// A floor trigger at `point` is routing the zombie: a detour to it is over.
    void RoutedAt(const GameObject* point);
    /// True while the current waypoint lies mostly above or below the zombie (a ladder ahead).
    bool PathHeadsUpOrDown() const;
    static constexpr double kDetourTime = 20;

    /// Starts the decoy lure towards a world point.
    void Duck(float duckPositionReal_x, float duckPositionReal_y);
    /// Sets `dead`.
    void Dead();
    /// Asks for a new path to the target when the last request is done (every 0.5 s).
    void UpdatePath();
    /// Receives a path; one with an error is ignored and the previous path stays in use.
    void OnPathComplete(const Path& p);
    /// The idle growl (every 20 s).
    void SoundIdle();

    /// Faces right (true) or left: scale (±s, s), the bar turned back so it reads the same way.
    void Face(bool right);

    /// The zombies of the scene that are enabled, for the spread between bodies.
    static const std::vector<EnemyAI*>& All() { return all_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    void ProbeZone();
    Vec2 Spread(float dt) const;
    void NoteMoved() const;
    void FindRails();
    Vec2 AlongRails(Vec2 to) const;
    bool StepIntoLadderEnd(Vec2 body, Vec2& direction) const;
    void SetLadderBody(bool onLadder);
    void ApplyForce(Vec2 force);
    Vec2 Position() const;
    Routine Attack();
    Routine AttackSound();
    Routine Flip();

    Handle<SeekerAgent> seeker_;
    Handle<Rigidbody2D> rb_;
    Handle<Animator> anim_;
    Handle<Enemy> enemyHealth_;
    Vec2 barScale_{1, 1};
    double detourUntil_ = 0;
    std::string detourPlayerTag_;
    int bodyTypeOffLadder_ = 0;
    bool ladderBody_ = false;
    static inline std::vector<EnemyAI*> all_;
    static inline uint64_t allGeneration_ = 0;  // changes whenever all_ does
    mutable int spreadSlot_ = -1;               // place in all_ when the spread index was made
};

}  // namespace ls
