#include "player/character_controller_2d.h"

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/smooth_damp.h"
#include "shared/floor_flags.h"
#include "shared/level_facts.h"

namespace ls {
namespace {

using C = CharacterController2D;
using T = FloorFlags;

// A ladder-end trigger the controller keeps: the floor ones (storeys 2 to 5 and the roof) carry
// an own flag, and those of storeys 2 to 5 also the other side's flag that the ground floor opens;
// the between-storey ones carry their space's flag.
struct FloorTrigger {
    const char* tag;
    Handle<T> C::*field;
    bool T::*own;
    bool T::*opposite;
    bool T::*mesh;
    int meshSpace;  // 1..4 for the between-storey triggers
};

// In the order the controller looks them up.
const FloorTrigger kTriggers[] = {
    {"LPoint3", &C::LPoint3, &T::canSendStock2L, &T::canSendStock2R, nullptr, 0},
    {"LPoint5", &C::LPoint5, &T::canSendStock3L, &T::canSendStock3R, nullptr, 0},
    {"LPoint7", &C::LPoint7, &T::canSendStock4L, &T::canSendStock4R, nullptr, 0},
    {"LPoint9", &C::LPoint9, &T::canSendStock5L, &T::canSendStock5R, nullptr, 0},
    {"LPoint11", &C::LPoint11, &T::canSendDach, nullptr, nullptr, 0},
    {"RPoint3", &C::RPoint3, &T::canSendStock2R, &T::canSendStock2L, nullptr, 0},
    {"RPoint5", &C::RPoint5, &T::canSendStock3R, &T::canSendStock3L, nullptr, 0},
    {"RPoint7", &C::RPoint7, &T::canSendStock4R, &T::canSendStock4L, nullptr, 0},
    {"RPoint9", &C::RPoint9, &T::canSendStock5R, &T::canSendStock5L, nullptr, 0},
    {"RPoint11", &C::RPoint11, &T::canSendDach, nullptr, nullptr, 0},
    {"RPoint2", &C::RPoint2, nullptr, nullptr, &T::meshetash1Otkluchaem2, 1},
    {"LPoint2", &C::LPoint2, nullptr, nullptr, &T::meshetash1Otkluchaem2, 1},
    {"RPoint4", &C::RPoint4, nullptr, nullptr, &T::meshetash2Otkluchaem4, 2},
    {"LPoint4", &C::LPoint4, nullptr, nullptr, &T::meshetash2Otkluchaem4, 2},
    {"RPoint6", &C::RPoint6, nullptr, nullptr, &T::meshetash3Otkluchaem6, 3},
    {"LPoint6", &C::LPoint6, nullptr, nullptr, &T::meshetash3Otkluchaem6, 3},
    {"RPoint8", &C::RPoint8, nullptr, nullptr, &T::meshetash4Otkluchaem8, 4},
    {"LPoint8", &C::LPoint8, nullptr, nullptr, &T::meshetash4Otkluchaem8, 4},
};

// One row of the floor table: standing on `tag` closes the own flags of `closed` (the player's
// own floor), opens every other floor trigger's own flag, and on the ground floor also opens the
// other side's flags. Standing in a between-storey space closes that space's pair; any other tag
// opens all four pairs again.
struct FloorRow {
    const char* tag;
    const char* closed[2];
    bool openOtherSide;
    int meshSpace;
};

const FloorRow kFloorTable[] = {
    {"Stock1", {}, true, 0},
    {"LStock2", {"LPoint3"}, false, 0},
    {"RStock2", {"RPoint3"}, false, 0},
    {"LStock3", {"LPoint5"}, false, 0},
    {"RStock3", {"RPoint5"}, false, 0},
    {"LStock4", {"LPoint7"}, false, 0},
    {"RStock4", {"RPoint7"}, false, 0},
    {"LStock5", {"LPoint9"}, false, 0},
    {"RStock5", {"RPoint9"}, false, 0},
    {"Dach", {"LPoint11", "RPoint11"}, false, 0},
    {"MeshEtash1", {}, false, 1},
    {"MeshEtash2", {}, false, 2},
    {"MeshEtash3", {}, false, 3},
    {"MeshEtash4", {}, false, 4},
};

bool Closes(const FloorRow& row, const char* tag) {
    for (const char* c : row.closed)
        if (c && std::string_view(c) == tag) return true;
    return false;
}

Vec2 PointOf(const Handle<GameObject>& point, const GameObject* fallback) {
    if (GameObject* p = point.Get()) return p->position();
    return fallback->position();
}

}  // namespace

void CharacterController2D::Awake() {
    m_Rigidbody2D = gameObject()->GetComponent<Rigidbody2D>();
    level = Engine::Get().activeScene().buildIndex;
    if (level <= levels::LastLevel(levels::World::House)) FindFloorTriggers();
}

void CharacterController2D::FindFloorTriggers() {
    // The house needs all eighteen; a scene that lacks one still plays, without that trigger's
    // flags, and says so once.
    missingTriggers_.clear();
    Engine& e = Engine::Get();
    for (const FloorTrigger& t : kTriggers) {
        GameObject* o = e.FindWithTag(t.tag);
        FloorFlags* s = o ? o->GetComponent<FloorFlags>() : nullptr;
        this->*t.field = s;
        if (!s) missingTriggers_.push_back(t.tag);
    }
    if (!missingTriggers_.empty()) {
        std::string list;
        for (auto& m : missingTriggers_) list += (list.empty() ? "'" : ", '") + m + "'";
        LogWarning("PLAYER", e.activeScene().file + ": no floor trigger (TriggerStock) tagged " + list +
                                 "; the player's floor flags for it are not written");
    }
}

void CharacterController2D::ApplyFloorTable(const std::string& tag) {
    const FloorRow* row = nullptr;
    for (const FloorRow& r : kFloorTable)
        if (tag == r.tag) row = &r;
    for (const FloorTrigger& t : kTriggers) {
        FloorFlags* s = (this->*t.field).Get();
        if (!s) continue;
        if (row && t.own) s->*t.own = !Closes(*row, t.tag);
        if (row && row->openOtherSide && t.opposite) s->*t.opposite = true;
        if (t.mesh) s->*t.mesh = !(row && row->meshSpace == t.meshSpace);
    }
}

void CharacterController2D::Landed(bool wasGrounded) {
    m_Grounded = true;
    standing = true;
    if (wasGrounded) return;
    ++landings;
    InvokeAll(OnLandEvent);
}

void CharacterController2D::FixedUpdate() {
    const bool wasGrounded = m_Grounded;
    m_Grounded = false;
    standing = false;
    const bool house = level <= levels::LastLevel(levels::World::House),
               special = levels::IsSurvivalLevel(level), extra = levels::IsSecondSeries(level);
    if (!house && !special && !extra) return;  // no ground here: the player never jumps

    // A body on its way up from a jump is not grounded again by the floor it just left: the probe
    // still reaches it in the first steps, and a held stick would add the jump force twice.
    Rigidbody2D* rb = m_Rigidbody2D.Get();
    if (rising_ && !(rb && rb->velocity().y > 0)) rising_ = false;

    GameObject* self = gameObject();
    for (Collider2D* c :
         Physics2D::OverlapCircleAll(PointOf(m_GroundCheck, self), k_GroundedRadius, m_WhatIsGround)) {
        GameObject* o = c->gameObject();
        if (extra) {
            if (o != self && !rising_) Landed(wasGrounded);
            continue;
        }
        if (o->tag == "Player" || (special && o->tag == "Untagged")) continue;
        playerTag = o->tag;
        if (house) ApplyFloorTable(o->tag);
        if (o != self && !rising_) Landed(wasGrounded);
    }
}

void CharacterController2D::Move(float move, bool crouch, bool jump) {
    // Under a ceiling the character cannot stand up.
    if (!crouch && m_CeilingCheck &&
        Physics2D::OverlapCircle(m_CeilingCheck->position(), k_CeilingRadius, m_WhatIsGround))
        crouch = true;

    Rigidbody2D* rb = m_Rigidbody2D.Get();
    if (m_Grounded || m_AirControl) {
        Collider2D* crouchCollider = m_CrouchDisableCollider.Get();
        if (crouch) {
            if (!m_wasCrouching) {
                m_wasCrouching = true;
                InvokeAll(OnCrouchEvent, true);
            }
            move *= m_CrouchSpeed;
            if (crouchCollider) crouchCollider->SetEnabled(false);
        } else {
            if (crouchCollider) crouchCollider->SetEnabled(true);
            if (m_wasCrouching) {
                m_wasCrouching = false;
                InvokeAll(OnCrouchEvent, false);
            }
        }
        if (rb) {
            Vec2 v = rb->velocity();
            Vec2 target{move * 10.0f, v.y};
            rb->SetVelocity(SmoothDamp(v, target, m_Velocity, m_MovementSmoothing, Physics2D::kInfinity,
                                       Time::deltaTime()));
        }
        if ((move > 0 && !m_FacingRight) || (move < 0 && m_FacingRight)) Flip();
    }
    if (m_Grounded && jump) {
        m_Grounded = false;
        rising_ = true;
        if (rb) rb->AddForce({0, m_JumpForce});
    }
}

void CharacterController2D::Flip() {
    m_FacingRight = !m_FacingRight;
    gameObject()->localScale.x = -gameObject()->localScale.x;
}

namespace {
// A layer mask as a number, one layer name or a list of names; unknown names are mistakes.
void ReadLayerMask(C& c, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        c.m_WhatIsGround = j.get<uint32_t>();
        return;
    }
    std::vector<std::string> names;
    if (j.is_string())
        names.push_back(j.get<std::string>());
    else if (j.is_array())
        for (auto& n : j) {
            if (!n.is_string()) ctx.Fail("a layer mask lists layer names");
            names.push_back(n.get<std::string>());
        }
    else
        ctx.Fail("a layer mask is a number, a layer name or a list of layer names");
    uint32_t mask = 0;
    for (auto& n : names) {
        int l = Layers::NameToLayer(n);
        if (l < 0) ctx.Fail("unknown layer '" + n + "'");
        mask |= 1u << l;
    }
    c.m_WhatIsGround = mask;
}
}  // namespace

LS_COMPONENT(CharacterController2D) {
    t.Field("m_JumpForce", &C::m_JumpForce);
    t.Field("m_CrouchSpeed", &C::m_CrouchSpeed);
    t.Field("m_MovementSmoothing", &C::m_MovementSmoothing);
    t.Field("m_AirControl", &C::m_AirControl);
    t.Field("m_WhatIsGround", std::function<void(C&, const Json&, LoadContext&)>(ReadLayerMask));
    t.Field("m_GroundCheck", &C::m_GroundCheck);
    t.Field("m_CeilingCheck", &C::m_CeilingCheck);
    t.Field("m_CrouchDisableCollider", &C::m_CrouchDisableCollider);
    t.Field("OnLandEvent", &C::OnLandEvent);
    t.Field("OnCrouchEvent", &C::OnCrouchEvent);
    t.Op("Flip", &C::Flip);
}

}  // namespace ls
