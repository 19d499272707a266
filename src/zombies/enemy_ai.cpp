#include "zombies/enemy_ai.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/nav/nav.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "zombies/enemy.h"
#include "zombies/player_zone.h"
#include "zombies/trigger_stock.h"
#include "zombies/zombie_calls.h"

namespace ls {

namespace {

constexpr float kZoneProbeRadius = 0.4f;
constexpr double kPathInterval = 0.5;
constexpr double kIdleInterval = 20;
constexpr double kFlipDelay = 0.5;
constexpr double kAttackCycle = 2;
constexpr double kAttackSoundDelay = 1;
constexpr int kKamikazeSelfDamage = 300;

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float len = d.Length();
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}

const char* OneOf(const char* a, const char* b, const char* c) {
    switch (Random::Range(0, 3)) {
        case 0:
            return a;
        case 1:
            return b;
        default:
            return c;
    }
}

}  // namespace

bool EnemyAI::IsZoneTag(const std::string& tag) {
    // The player's and the zombies' own areas are left out as well: a player pressed against a
    // zombie's feet, or a zombie climbing past another's feet, must not take it out of its zone
    // (it would stop striking the player it touches, or miss a drop at a ladder end).
    return tag != "Enemy" && tag != "zombiePoint" && tag != "Untagged" && tag != "Ladder" &&
           tag != "Player" && tag != "headPoint" && tag != "zombiePointBurned";
}

namespace {
// Zones are areas of the scene: floors and the areas laid over them. Bodies that move (players,
// zombies, thrown things) and the ladder-end triggers are never one, whatever their tags.
bool IsZoneCollider(const Collider2D* c) {
    if (!EnemyAI::IsZoneTag(c->gameObject()->tag)) return false;
    if (const Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->bodyType != RigidbodyType2D::Static)
        return false;
    return c->gameObject()->GetComponent<TriggerStock>() == nullptr;
}
}  // namespace

void EnemyAI::Awake() {
    GameObject* go = gameObject();
    enemy = go;
    GameObject* p = Engine::Get().FindWithTag("Player");
    player = p;
    target = p ? p : go;
    seeker_ = go->GetComponent<SeekerAgent>();
    rb_ = go->GetComponent<Rigidbody2D>();
    anim_ = go->GetComponent<Animator>();
    enemyHealth_ = go->GetComponent<Enemy>();
    if (scaleZombie <= 0) scaleZombie = std::fabs(go->localScale.x);
    if (GameObject* bar = healthBar.Get()) barScale_ = {std::fabs(bar->localScale.x), bar->localScale.y};
    if (Rigidbody2D* rb = rb_.Get()) bodyTypeOffLadder_ = rb->bodyType;
    // A spawn point turned half round faces the zombie left; zombies always stand upright.
    bool turned = std::fabs(std::fmod(std::fabs(go->rotation()), 360.0f) - 180) < 1;
    go->SetRotation(0);
    if (turned) Face(false);
    dead = false;
    ladderOn = false;
    canAttack = canFlip = canSoundAttack = true;
    canSandOfficeBoss = canSandPoliceBoss = canSandHazmatYellowBoss = canSandFiremanBoss = canSandBoxerBoss =
        true;
}

void EnemyAI::OnEnable() {
    all_.push_back(this);
    ++allGeneration_;
}

void EnemyAI::OnDisable() {
    std::erase(all_, this);
    ++allGeneration_;
}

void EnemyAI::Start() {
    InvokeRepeating(
        0, kPathInterval, [this] { UpdatePath(); }, "UpdatePath");
    InvokeRepeating(
        kIdleInterval, kIdleInterval, [this] { SoundIdle(); }, "SoundIdle");
    PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
    auto announce = [health](bool is, bool& can, void (PlayerHealth::*message)()) {
        if (!is || !can) return;
        can = false;
        if (health) (health->*message)();
    };
    announce(isOfficeBoss, canSandOfficeBoss, &PlayerHealth::isOfficeBoss);
    announce(isPoliceBoss, canSandPoliceBoss, &PlayerHealth::PoliceCall);
    announce(isHazmatYellowBoss, canSandHazmatYellowBoss, &PlayerHealth::HazmatYellow);
    announce(isFiremanBoss, canSandFiremanBoss, &PlayerHealth::Fireman);
    announce(isBoxerBoss, canSandBoxerBoss, &PlayerHealth::BoxerBoss);
    zombies::PlaySound(OneOf("zombieIdle1", "zombieIdle2", "zombieIdle3"));
}

Vec2 EnemyAI::Position() const {
    return gameObject()->position();
}

void EnemyAI::UpdatePath() {
    SeekerAgent* s = seeker_.Get();
    GameObject* t = target.Get();
    if (!s || !t || !s->IsDone()) return;
    Vec2 from = rb_ ? rb_->position() : Position();
    Vec2 to = detour ? detour->position() : t->position();
    Handle<EnemyAI> self(this);
    s->StartPath(from, to, [self](const Path& p) {
        if (EnemyAI* ai = self.Get()) ai->OnPathComplete(p);
    });
}

void EnemyAI::OnPathComplete(const Path& p) {
    if (p.error) return;
    path = p;
    hasPath = true;
    currentWaypoint = 0;
}

void EnemyAI::SoundIdle() {
    if (isBear)
        zombies::PlaySound("bearIdle");
    else if (isStump)
        zombies::PlaySound("zombieStumpIdle2");
    else
        zombies::PlaySound(OneOf("zombieIdle1", "zombieIdle2", "zombieIdle3"));
}

void EnemyAI::Dead() {
    dead = true;
}

bool EnemyAI::StepIntoLadderEnd(Vec2 body, Vec2& direction) const {
    // A path runs up or down a ladder shaft wherever its cells are, often along the shaft's far
    // edge; the ladder end that offers the climb may lie beside it. A zombie at the foot or the
    // head of a ladder therefore steps to the ladder end of the shaft its path takes: the one
    // nearest the waypoint, at the zombie's height.
    constexpr float kReach = 2.2f, kHeight = 0.8f, kThere = 0.05f;
    const float shaftX = path.vectorPath[currentWaypoint].x;
    const TriggerStock* best = nullptr;
    float bestDx = kReach;
    for (const TriggerStock* t : TriggerStock::All()) {
        Vec2 p = t->gameObject()->position();
        float dx = std::fabs(p.x - shaftX);
        if (dx < bestDx && std::fabs(p.y - body.y) < kHeight) {
            best = t;
            bestDx = dx;
        }
    }
    if (!best) return false;
    float to = best->gameObject()->position().x - body.x;
    if (std::fabs(to) < kThere) return false;
    direction = {to > 0 ? 1.0f : -1.0f, 0};
    return true;
}

bool EnemyAI::PathHeadsUpOrDown() const {
    if (!hasPath || currentWaypoint >= static_cast<int>(path.vectorPath.size())) return false;
    Vec2 d = path.vectorPath[currentWaypoint] - (rb_ ? rb_->position() : Position());
    return std::fabs(d.y) > 0.5f && std::fabs(d.y) > std::fabs(d.x);
}

void EnemyAI::TurnAway(GameObject* other) {
    if (!other || ladderOn || babahh || detour.Get() == other || !PathHeadsUpOrDown()) return;
    detour = other;
    detourUntil_ = Time::time() + kDetourTime;
    detourPlayerTag_ = playerTag;
    hasPath = false;  // the refused way is no use; the next path leads to the other ladder
    UpdatePath();
}

void EnemyAI::RoutedAt(const GameObject* point) {
    if (detour && detour.Get() == point) detour.Reset();
}

void EnemyAI::Duck(float x, float y) {
    duckPosition = {x, y};
    moveToDuck = true;
}

void EnemyAI::MoveOnLader(float x1, float y1, float x2, float y2, const std::string& protivopolosh) {
    if (ladderOn || babahh) return;
    pointUp = {x1, y1};
    pointDown = {x2, y2};
    if (protivopolosh == "estb") {
        babahh = true;
        FindRails();
        SetLadderBody(true);
        return;
    }
    if (protivopolosh != "net") return;
    GameObject* t = target.Get();
    if (!t) return;
    float py = t->position().y, zy = Position().y;
    if (py > zy) {
        visheNishe = true;
        ladderOn = true;
    } else if (py < zy) {
        visheNishe = false;
        ladderOn = true;
    }
    if (ladderOn) {
        FindRails();
        SetLadderBody(true);
    }
}

void EnemyAI::FindRails() {
    // The ladder ends stand beside the shaft, on the floor; the rails stand in the shaft's middle,
    // the climbing zone of the ladder that spans both ends.
    railX = std::numeric_limits<float>::quiet_NaN();
    constexpr float kBeside = 1.6f, kSlack = 0.05f;
    const float lo = std::min(pointUp.y, pointDown.y), hi = std::max(pointUp.y, pointDown.y);
    float best = kBeside;
    for (GameObject* o : Engine::Get().FindGameObjectsWithTag("Ladder"))
        for (auto& c : o->components()) {
            auto* box = dynamic_cast<Collider2D*>(c.get());
            if (!box || !box->isTrigger || !box->enabled()) continue;
            const Bounds2D b = box->bounds();
            const float dx = std::fabs(b.center().x - pointUp.x);
            if (b.min.y <= lo + kSlack && b.max.y >= hi - kSlack && dx < best &&
                std::fabs(b.center().x - pointDown.x) < kBeside) {
                best = dx;
                railX = b.center().x;
            }
        }
}

Vec2 EnemyAI::AlongRails(Vec2 to) const {
    if (std::isnan(railX)) return to;
    constexpr float kThere = 1e-4f;
    const Vec2 at = Position();
    if (std::fabs(at.y - to.y) <= kThere) return to;             // step off at the end
    if (std::fabs(at.x - railX) > kThere) return {railX, at.y};  // step onto the rails
    return {railX, to.y};                                        // along them
}

// The push follows the zombie's rotation only: a zombie turned to face left is pushed the
// same way as one facing right.
static Vec2 RightOf(const GameObject* go) {
    float r = go->rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

void EnemyAI::MoveLeftToLader() {
    if (ladderOn || babahh || !rb_) return;
    rb_->SetVelocity(RightOf(gameObject()) * (-speed / 1000));
}

void EnemyAI::MoveRightToLader() {
    if (ladderOn || babahh || !rb_) return;
    rb_->SetVelocity(RightOf(gameObject()) * (speed / 1000));
}

void EnemyAI::SetLadderBody(bool onLadder) {
    Rigidbody2D* rb = rb_.Get();
    if (!rb || onLadder == ladderBody_) return;
    ladderBody_ = onLadder;
    if (onLadder) {
        bodyTypeOffLadder_ = rb->bodyType;
        rb->SetVelocity({0, 0});
        rb->bodyType = RigidbodyType2D::Kinematic;
    } else {
        rb->bodyType = bodyTypeOffLadder_;
        rb->SetVelocity({0, 0});
    }
    if (Animator* a = anim_.Get()) a->SetBool("Climb", onLadder);
}

void EnemyAI::ApplyForce(Vec2 force) {
    if (Rigidbody2D* rb = rb_.Get()) rb->AddForce(force);
}

void EnemyAI::Face(bool right) {
    float s = scaleZombie;
    gameObject()->localScale = {right ? s : -s, s};
    if (GameObject* bar = healthBar.Get())
        bar->localScale = {right ? barScale_.x : -barScale_.x, barScale_.y};
}

void EnemyAI::ProbeZone() {
    GameObject* p = player.Get();
    if (p)
        playerTag = zombies::PlayerZoneTag(p);  // copied in place: no new string every step
    else
        playerTag = "null";
    GameObject* gc = m_GroundCheck.Get();
    Vec2 feet = gc ? gc->position() : Position();
    // Zones are fixed scenery (IsZoneCollider): moving bodies are left out of the query itself.
    for (Collider2D* c : Physics2D::OverlapCircleAll(feet, kZoneProbeRadius, Physics2D::kAllLayers,
                                                     Physics2D::Bodies::Static)) {
        if (!IsZoneCollider(c)) continue;
        const std::string& tag = c->gameObject()->tag;
        enemyTag = tag;
        odinakovoSide = tag == playerTag;
    }
    auto in = [](const std::string& tag, char side, int storey) {
        return tag.size() == 7 && tag[0] == side && tag.compare(1, 5, "Stock") == 0 &&
               tag[6] == char('0' + storey);
    };
    bool* left[] = {&Stock2L, &Stock3L, &Stock4L, &Stock5L};
    bool* right[] = {&Stock2R, &Stock3R, &Stock4R, &Stock5R};
    bool* leftPlayer[] = {&Stock2LPlayer, &Stock3LPlayer, &Stock4LPlayer, &Stock5LPlayer};
    bool* rightPlayer[] = {&Stock2RPlayer, &Stock3RPlayer, &Stock4RPlayer, &Stock5RPlayer};
    for (int i = 0; i < 4; ++i) {
        int n = i + 2;
        *left[i] = in(playerTag, 'L', n);
        *right[i] = in(playerTag, 'R', n);
        *leftPlayer[i] = *left[i] && in(enemyTag, 'R', n);
        *rightPlayer[i] = *right[i] && in(enemyTag, 'L', n);
    }
}

void EnemyAI::FixedUpdate() {
    float dt = Time::deltaTime();
    GameObject* go = gameObject();
    GameObject* t = target.Get();
    if (!t) t = go;

    // 1. Zones.
    ProbeZone();
    if (detour && (Time::time() > detourUntil_ || playerTag != detourPlayerTag_)) detour.Reset();

    // 2. Ladder climb: straight towards the end in use, until it is reached or the player's
    // height is met.
    float py = t->position().y;
    if (ladderOn && py != Position().y) {
        Vec2 to = visheNishe ? pointUp : pointDown;
        Vec2 pos = MoveTowards(Position(), AlongRails(to), speed1);
        go->SetPosition(pos);
        NoteMoved();
        if (pos == to) ladderOn = false;
        if (!visheNishe && py == pos.y) ladderOn = false;
    }
    if (!ladderOn || py == Position().y) ladderOn = false;

    // 3. Drop to the lower end, whatever the player does.
    if (babahh) {
        Vec2 pos = MoveTowards(Position(), AlongRails(pointDown), speed1);
        go->SetPosition(pos);
        NoteMoved();
        if (pos.y == pointDown.y) babahh = false;
    }
    SetLadderBody(ladderOn || babahh);

    // 4. Decoy lure: held from the chase, pushed towards the decoy while the lure time lasts.
    if (moveToDuck) {
        timeToDuck -= dt;
        dead = true;
        if (timeToDuck <= 0) {
            moveToDuck = false;
            dead = false;
        }
        Vec2 force = (duckPosition - Position()).Normalized() * (speed * dt);
        ApplyForce(force);
        if (force.x >= 0.01f)
            Face(true);
        else if (force.x <= -0.01f)
            Face(false);
    }

    // 5. Path.
    if (!hasPath || currentWaypoint >= static_cast<int>(path.vectorPath.size())) return;
    Vec2 body = rb_ ? rb_->position() : Position();
    Vec2 waypoint = path.vectorPath[currentWaypoint];
    Vec2 direction = (waypoint - body).Normalized();
    if (!ladderOn && !babahh && PathHeadsUpOrDown()) StepIntoLadderEnd(body, direction);
    Vec2 force = direction * (speed * dt);

    // 6. Chase and strike.
    if (!dead) {
        Vec2 me = Position(), pl = t->position();
        distOld = Vec2::Distance(me, pl);
        dist = std::fabs(me.x - pl.x);
        Animator* a = anim_.Get();
        auto walk = [a](bool on) {
            if (a) a->SetBool("Walk", on);
        };
        bool climbing = ladderOn || babahh;
        // The bear reaches further, and strikes whenever the player is in reach on its floor.
        const float reach = isBear ? bearAttackRange : attackRange;
        // Room between bodies: walking zombies move apart; one that stands to strike only makes
        // room towards the player, so the one behind it gets within reach too.
        const Vec2 room = Spread(dt);
        // Close but on another floor, a zombie walks on; without this it would stand for good under
        // or over the player.
        if (dist < reach && !odinakovoSide) {
            walk(true);
            ApplyForce(force + room);
        }
        if (dist >= reach && !climbing) {
            walk(true);
            if (a) a->SetBool("Climb", false);
            ApplyForce(force + room);
        }
        if (dist < reach && odinakovoSide && (isBear || distOld < 10)) {
            walk(false);
            if (room.x * (pl.x - me.x) > 0) ApplyForce(room);
            if (canAttack && player.Get()) StartRoutine(Attack());
        }
    }

    // 7. Waypoints.
    if (Vec2::Distance(body, waypoint) < nextWaypointDistance) ++currentWaypoint;

    // 8. Facing: at most twice a second, and only when still heading the same way.
    directionProwerka = direction.x;
    if ((direction.x >= 0.1f || direction.x < -0.1f) && canFlip) {
        canFlip = false;
        directionNew = direction.x;
        StartRoutine(Flip());
    }
}

Routine EnemyAI::Flip() {
    co_await Seconds(kFlipDelay);
    if (directionNew >= 0.1f && directionProwerka >= 0.1f)
        Face(true);
    else if (directionNew <= -0.1f && directionProwerka <= -0.1f)
        Face(false);
    canFlip = true;
}

Routine EnemyAI::Attack() {
    canAttack = false;
    zombies::SetShown(zombiePoint.Get(), true);
    StartRoutine(AttackSound());
    if (Animator* a = anim_.Get()) a->SetTrigger("Attack");
    if (isKamikadze)
        if (Enemy* e = enemyHealth_.Get()) e->TakeDamage(kKamikazeSelfDamage);
    co_await Seconds(kAttackCycle);
    canSoundAttack = true;
    canAttack = true;
    zombies::SetShown(zombiePoint.Get(), false);
}

Routine EnemyAI::AttackSound() {
    co_await Seconds(kAttackSoundDelay);
    if (!canSoundAttack) co_return;
    canSoundAttack = false;
    if (isRat)
        zombies::PlaySound("ratAttack");
    else if (isBear)
        zombies::PlaySound("bearAttack");
    else if (isStump)
        zombies::PlaySound("zombieStumpAttack");
    else
        zombies::PlaySound(OneOf("zombieAttack1", "zombieAttack2", "zombieAttack3"));
}

LS_COMPONENT(EnemyAI) {
    LS_FIELDS(EnemyAI, speed, nextWaypointDistance, m_GroundCheck, healthBar, zombiePoint, scaleZombie,
              isKamikadze, isBear, isRat, isStump, isOfficeBoss, isPoliceBoss, isHazmatYellowBoss,
              isFiremanBoss, isBoxerBoss, attackRange, bearAttackRange, speed1);
    LS_OPS(EnemyAI, MoveLeftToLader, MoveRightToLader, Dead, UpdatePath, SoundIdle);
}

}  // namespace ls
