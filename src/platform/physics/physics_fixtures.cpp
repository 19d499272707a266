// Colliders: attached to the body above them (or a static body of their own), their shapes
// mapped into fixtures, and fields, layers and re-parenting followed.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/physics/physics2d.h"
#include "platform/physics/physics_internal.h"

namespace ls {

// Turns each collider's shape into Box2D fixtures and keeps them matching its object. Attach picks
// the body (the nearest rigidbody above, or a static body made for the collider), BuildFixtures
// maps the local pieces into that body's frame, and Detach undoes both. SyncCollider compares the
// live fields and transforms with the applied values left by the last build, and does the least
// work that closes the gap: move the static body, reshape, refilter, or detach and attach again.
// Attach and Detach create or destroy Box2D objects, so they must run while the world is unlocked.
std::vector<ShapePiece2D> MapPieces(const std::vector<ShapePiece2D>& local, const Affine2& a) {
    std::vector<ShapePiece2D> out;
    // Circles and segment radii can't stretch unevenly, so they take the larger axis: scale (2, 3)
    // turns radius 0.5 into 1.5.
    float scale = std::max(a.col0.Length(), a.col1.Length());
    for (const auto& p : local) {
        ShapePiece2D m;
        m.kind = p.kind;
        switch (p.kind) {
            case ShapePiece2D::Kind::Polygon: {
                std::vector<Vec2> pts;
                for (Vec2 v : p.points) pts.push_back(a.Apply(v));
                m.points = ConvexHull(std::move(pts), b2_linearSlop);
                // Points flattened onto a line, for instance by a zero scale on one axis, leave no
                // polygon to build. This continue belongs to the for loop, so the piece is skipped
                // and never reaches push_back.
                if (m.points.size() < 3) continue;
                break;
            }
            case ShapePiece2D::Kind::Circle:
                m.center = a.Apply(p.center);
                m.radius = p.radius * scale;
                // Written as a negation so that a NaN radius is dropped along with zero and
                // negative ones.
                if (!(m.radius > 0)) continue;
                break;
            case ShapePiece2D::Kind::Segment:
                m.points = {a.Apply(p.points[0]), a.Apply(p.points[1])};
                m.radius = p.radius * scale;
                if ((m.points[1] - m.points[0]).Length() < b2_linearSlop) continue;
                break;
        }
        out.push_back(std::move(m));
    }
    return out;
}

namespace {

b2Shape::Type B2TypeOf(ShapePiece2D::Kind k) {
    switch (k) {
        case ShapePiece2D::Kind::Polygon:
            return b2Shape::e_polygon;
        case ShapePiece2D::Kind::Circle:
            return b2Shape::e_circle;
        case ShapePiece2D::Kind::Segment:
            return b2Shape::e_edge;
    }
    return b2Shape::e_polygon;
}

// Writes a mapped piece into a Box2D shape of the matching type.
void WriteShape(b2Shape* shape, const ShapePiece2D& m) {
    // The casts are unchecked: the shape passed in must already be of the type B2TypeOf gives for
    // this kind. BuildFixtures ensures it, by comparing types before reshaping in place and by
    // choosing the matching local shape otherwise.
    switch (m.kind) {
        case ShapePiece2D::Kind::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            int n = int(std::min<size_t>(m.points.size(), b2_maxPolygonVertices));
            for (int i = 0; i < n; ++i) v[i] = ToB2(m.points[i]);
            static_cast<b2PolygonShape*>(shape)->Set(v, n);
            break;
        }
        case ShapePiece2D::Kind::Circle: {
            auto* c = static_cast<b2CircleShape*>(shape);
            c->m_p = ToB2(m.center);
            c->m_radius = m.radius;
            break;
        }
        case ShapePiece2D::Kind::Segment: {
            auto* e = static_cast<b2EdgeShape*>(shape);
            e->SetTwoSided(ToB2(m.points[0]), ToB2(m.points[1]));
            // The piece's own radius is added to Box2D's usual skin, so a segment of radius 0
            // still has the standard thickness.
            e->m_radius = b2_polygonRadius + m.radius;
            break;
        }
    }
}

// The local transform of every object along a collider's chain, as the numbers they are.
template <class Chain>
void PoseOf(const Chain& chain, std::vector<float>& out) {
    out.clear();
    for (const GameObject* o : chain)
        out.insert(out.end(), {o->localPosition.x, o->localPosition.y, o->localRotation, o->localScale.x,
                               o->localScale.y});
}

// True when every object along the chain has the transform noted, bit for bit (a pose worked out
// from the same numbers is the same).
template <class Chain>
bool SamePose(const Chain& chain, const std::vector<float>& noted) {
    // Five floats are noted per object, so a chain of 3 needs 15; an empty or outdated note fails
    // here before anything is indexed.
    if (noted.size() != chain.size() * 5) return false;
    // From the root down: a moved parent moves everything below it.
    for (size_t i = chain.size(); i-- > 0;) {
        const GameObject* o = chain[i];
        const float now[5] = {o->localPosition.x, o->localPosition.y, o->localRotation, o->localScale.x,
                              o->localScale.y};
        if (std::memcmp(now, &noted[i * 5], sizeof now) != 0) return false;
    }
    return true;
}

// Maps the object's space into its body's frame. The inverse takes out the owner's position and
// rotation but not its scale, since Box2D bodies have none; scale therefore ends up in the fixture
// shapes. For a collider with its own body, position and rotation cancel out.
Affine2 RelativeAffine(const Collider2D* c) {
    const GameObject* go = c->gameObject();
    const GameObject* owner = c->attachedRigidbody() ? c->attachedRigidbody()->gameObject() : go;
    return Affine2::InversePose(owner->position(), owner->rotation()) * WorldAffine(go);
}

}  // namespace

// --- colliders ----------------------------------------------------------------------------------

void PhysicsSystem::ColliderEnabled(Collider2D* c) {
    State& s = *s_;
    if (c->index_ < 0) {
        c->index_ = int(s.colliders.size());
        s.colliders.push_back(c);
    }
    if (!c->body_) Attach(c);
}

// Ends the collider's contacts, then sends what that queued. The guard must be in place before
// ForgetCollider, because pairs end while the fixtures are being destroyed.
void PhysicsSystem::ColliderDisabled(Collider2D* c) {
    QuietExits quiet(*s_, !Physics2D::callbacksOnDisable);
    ForgetCollider(c);
    FlushEvents();
}

// Detaches and unlists without sending events; those queued by the detach wait for a later
// FlushEvents. Unlisting moves the last collider into the gap, so the list's order is not stable.
void PhysicsSystem::ForgetCollider(Collider2D* c) {
    State& s = *s_;
    if (c->body_) Detach(c);
    RemoveIndexed(s.colliders, c, &Collider2D::index_);
}

void PhysicsSystem::Attach(Collider2D* c) {
    State& s = *s_;
    assert(!s.world->IsLocked());
    GameObject* go = c->gameObject();
    if (Rigidbody2D* rb = FindAttached(go)) {
        // The rigidbody may not have its Box2D body yet, and body_ is copied just below.
        EnsureBody(rb);
        c->attached_ = rb;
        c->body_ = rb->body_;
        rb->colliders_.push_back(c);
    } else {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(go->position());
        bd.angle = go->rotation() * kDeg2Rad;
        c->ownBody_ = c->body_ = s.world->CreateBody(&bd);
        s.staticsDirty = true;
        c->lastPos_ = go->position();
        c->lastRot_ = go->rotation();
    }
    c->chain_.clear();
    // Noted from the object up to the root, the order in which SyncCollider walks it to spot
    // re-parenting.
    for (const GameObject* o = go; o; o = o->parent()) c->chain_.push_back(o);
    c->appliedTrigger_ = c->isTrigger;
    c->appliedLayer_ = go->layer;
    // Must be set before BuildFixtures, which writes the fixtures' filter bits from stepLayer_.
    c->stepLayer_ = go->layer;
    c->appliedFriction_ = c->friction;
    c->appliedBounciness_ = c->bounciness;
    BuildFixtures(c, false);
    s.freshColliders.push_back(c);
}

void PhysicsSystem::Detach(Collider2D* c) {
    State& s = *s_;
    assert(!s.world->IsLocked());
    // Fixtures keep their collider while they go, so the contacts they end report an Exit.
    s.TouchStatic(c->body_);
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
    if (Rigidbody2D* rb = c->attached_) {
        c->attached_ = nullptr;
        auto& list = rb->colliders_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        // Comes after the fixtures are gone and the collider has left the list, so the body's mass
        // no longer counts it.
        ApplyMass(rb);
    }
    if (c->ownBody_) {
        s.staticsDirty = true;
        // The body is switched off at once but destroyed later, from the retired list. The applied
        // key and local pieces are kept, so a later Attach with unchanged geometry needn't rebuild
        // them.
        c->ownBody_->SetEnabled(false);
        Silence(c->ownBody_);
        s.retired.push_back(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    c->body_ = nullptr;
    c->chain_.clear();
    c->poseKnown_ = false;
}

// Brings the fixtures in line with the collider's geometry and its place relative to the body.
// With allowInPlace, existing fixtures are reshaped if the pieces still match them in number and
// type; otherwise they are destroyed and made anew, which ends their contacts.
void PhysicsSystem::BuildFixtures(Collider2D* c, bool allowInPlace) {
    State& s = *s_;
    s.keyScratch.clear();
    c->GeometryKey(s.keyScratch);
    // Local pieces depend on the geometry key alone, so moving or scaling the object reuses them.
    // An empty list is always built again, even when the key matches.
    if (s.keyScratch != c->appliedKey_ || c->localPieces_.empty()) {
        c->appliedKey_ = s.keyScratch;
        c->localPieces_.clear();
        c->BuildLocal(c->localPieces_);
    }
    s.TouchStatic(c->body_);  // new, reshaped or moved pieces
    // Makes the next SyncCollider check the transform in full before it trusts a noted pose again.
    c->poseKnown_ = false;
    Affine2 rel = RelativeAffine(c);
    auto mapped = MapPieces(c->localPieces_, rel);
    c->appliedAffine_ = rel;

    bool same = allowInPlace && mapped.size() == c->fixtures_.size();
    for (size_t i = 0; same && i < mapped.size(); ++i)
        same = c->fixtures_[i]->GetType() == B2TypeOf(mapped[i].kind);
    if (same) {
        // Reshaping in place keeps the contacts, so a turn or a resize sends no Exit/Enter.
        for (size_t i = 0; i < mapped.size(); ++i) WriteShape(c->fixtures_[i]->GetShape(), mapped[i]);
        // Setting the pose the body already has looks idle, but it makes Box2D recompute the
        // fixtures' boxes in the broad phase and look for new contacts. Without it, a grown shape
        // would keep its old box.
        c->body_->SetTransform(c->body_->GetPosition(), c->body_->GetAngle());
    } else {
        for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
        c->fixtures_.clear();
        for (const auto& m : mapped) {
            // CreateFixture clones the shape, so these locals may go out of scope afterwards.
            b2PolygonShape poly;
            b2CircleShape circle;
            b2EdgeShape edge;
            b2Shape* shape = m.kind == ShapePiece2D::Kind::Polygon  ? static_cast<b2Shape*>(&poly)
                             : m.kind == ShapePiece2D::Kind::Circle ? static_cast<b2Shape*>(&circle)
                                                                    : static_cast<b2Shape*>(&edge);
            WriteShape(shape, m);
            b2FixtureDef fd;
            fd.shape = shape;
            fd.friction = std::max(0.0f, c->friction);
            fd.restitution = std::max(0.0f, c->bounciness);
            fd.density = c->isTrigger ? 0.0f : 1.0f;  // triggers do not move the centre of mass
            fd.isSensor = c->isTrigger;
            fd.filter.categoryBits = FilterLayer(c->stepLayer_);
            // ColliderOf reads this back, and the contact filter rejects fixtures where it is 0.
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            c->fixtures_.push_back(c->body_->CreateFixture(&fd));
        }
    }
    if (c->attached_) ApplyMass(c->attached_);
}

// Asks Box2D to test existing contacts against the filter again in the next step. The layer bits
// themselves are written by NoteStepLayer, not here.
void PhysicsSystem::Refilter(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    c->appliedLayer_ = c->gameObject()->layer;
}

void PhysicsSystem::RefilterAll() {
    for (Collider2D* c : s_->colliders) Refilter(c);
}

// Applies whatever changed since the last sync. Changes of body or trigger state come first,
// because they rebuild everything and return; pose, shape, material and layer follow on the
// surviving fixtures.
void PhysicsSystem::SyncCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    if (!c->body_) {
        if (c->isActiveAndEnabled()) Attach(c);
        return;
    }
    // Re-parented (itself or an ancestor): it may belong to another body now.
    bool chainSame = true;
    size_t i = 0;
    for (const GameObject* o = go; o && chainSame; o = o->parent(), ++i)
        chainSame = i < c->chain_.size() && c->chain_[i] == o;
    // The count catches a chain that got shorter: with {crate, room} noted and crate now a root,
    // the walk matches crate and stops at i = 1, not 2.
    if (!chainSame || i != c->chain_.size()) {
        if (FindAttached(go) != c->attached_ || c->isTrigger != c->appliedTrigger_) {
            Detach(c);
            Attach(c);
            return;
        }
        // Same body under different parents: the fixtures stay, and the affine check below
        // reshapes them if their offset changed.
        c->chain_.clear();
        for (const GameObject* o = go; o; o = o->parent()) c->chain_.push_back(o);
        c->poseKnown_ = false;
    }
    // A trigger that becomes solid (or back) is a different collider to the ones it touches.
    if (c->isTrigger != c->appliedTrigger_) {
        Detach(c);
        Attach(c);
        return;
    }
    // Fixed scenery mostly stays put: when nothing along its chain has moved, turned or scaled
    // since its pose and shape were last found in place, neither is worked out again.
    const bool still = c->ownBody_ && c->poseKnown_ && SamePose(c->chain_, c->chainPose_);
    if (c->ownBody_ && !still) {
        Vec2 p = go->position();
        float r = go->rotation();
        // Tested first so that an unmoved collider doesn't mark the static pieces for rebuilding.
        if (p != c->lastPos_ || r != c->lastRot_) {
            s_->staticsDirty = true;
            c->ownBody_->SetTransform(ToB2(p), r * kDeg2Rad);
            c->lastPos_ = p;
            c->lastRot_ = r;
        }
    }
    State& s = *s_;
    s.keyScratch.clear();
    c->GeometryKey(s.keyScratch);
    // The key catches edited shape fields, the affine a changed scale or offset from the body.
    // Turning an object with its own static body changes neither: the body has already been turned
    // above.
    if (s.keyScratch != c->appliedKey_ || (!still && !RelativeAffine(c).Near(c->appliedAffine_))) {
        BuildFixtures(c, true);
    } else if (c->ownBody_ && !still) {
        // The pose is noted on a sync that found nothing to rebuild, so after a reshape it takes
        // one more sync before the shortcut applies.
        PoseOf(c->chain_, c->chainPose_);
        c->poseKnown_ = true;
    }
    if (c->friction != c->appliedFriction_ || c->bounciness != c->appliedBounciness_) {
        c->appliedFriction_ = c->friction;
        c->appliedBounciness_ = c->bounciness;
        for (b2Fixture* f : c->fixtures_) {
            f->SetFriction(std::max(0.0f, c->friction));
            f->SetRestitution(std::max(0.0f, c->bounciness));
        }
        // Box2D contacts store their mixed friction and restitution when created, so those already
        // touching must be told to mix them again.
        for (b2ContactEdge* e = c->body_->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
    if (go->layer != c->appliedLayer_) Refilter(c);
    // Runs after Refilter, yet still in time: the flagged contacts are tested during the next
    // step, when the new bits are in place.
    NoteStepLayer(c->fixtures_, c->stepLayer_, go->layer);
}

}  // namespace ls
