/*
 * Implements the node of the scene tree: renaming, conversion between local and world space,
 * re-parenting, activation and attaching components. World values are not stored; each query
 * climbs the parents up to the root. Activity in the hierarchy is cached instead, and
 * RecomputeActive pushes it down the tree after SetActive or SetParent. The adopted_ flag decides
 * whether the engine hears of a change: before adoption changes stay local, afterwards the engine
 * updates its lookups and runs lifecycle code.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace ls {

GameObject::GameObject(std::string n) : name(this, std::move(n)) {}

// The casts reach the base string's assignment; a plain assignment to *this would call this
// operator again. The old name is saved first because the engine's lookup needs both, the new one
// being read from the owner.
ObjectName& ObjectName::operator=(std::string s) {
    if (s == str()) return *this;
    std::string old = std::move(static_cast<std::string&>(*this));
    static_cast<std::string&>(*this) = std::move(s);
    if (owner_->adopted_) Engine::Get().OnRenamed(owner_, old);
    return *this;
}

GameObject::~GameObject() = default;

static Vec2 Rotate(Vec2 v, float deg) {
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scale, then rotation, then offset, then the parent's turn. With scale (2,1), rotation 90 and
// position (5,0), the point (1,0) becomes (2,0), (0,2) and finally (5,2).
Vec2 GameObject::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    p = Rotate(p, localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. An axis with scale 0 has no
// inverse and yields 0 instead of a division by zero.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec2 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// A mirror above an object turns its own rotation the other way (a bat raised forward stays raised
// forward when the player turns round), so each local angle counts with the sign of the mirrors
// between it and the root.
static float OwnMirror(const GameObject* o) {
    // One negative axis mirrors; two negative axes amount to a half turn, so their product is
    // positive and counts as no mirror.
    return o->localScale.x * o->localScale.y < 0 ? -1.0f : 1.0f;
}

// Includes the object itself. Null gives 1, which SetRotation relies on for a root.
static float MirrorSign(const GameObject* o) {
    float s = 1;
    for (; o; o = o->parent()) s *= OwnMirror(o);
    return s;
}

float GameObject::rotation() const {
    // Multiplying by the object's own sign a second time cancels it, as the sign is 1 or -1.
    float above = MirrorSign(this) * OwnMirror(this);  // the mirrors of the ancestors
    float r = 0;
    // Example: local rotation 30 under a root with scale (-1,1) and rotation 10 gives -30 + 10 =
    // -20.
    for (const GameObject* o = this; o; o = o->parent_) {
        r += above * o->localRotation;
        if (o->parent_) above *= OwnMirror(o->parent_);
    }
    return r;
}

void GameObject::SetRotation(float worldDegrees) {
    // Solves rotation() for the local angle. In the example there, -20 gives -1 * (-20 - 10) = 30
    // again.
    localRotation = MirrorSign(parent_) * (worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

Vec2 GameObject::lossyScale() const {
    Vec2 s = localScale;
    for (GameObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y};
    return s;
}

Vec2 GameObject::right() const {
    Vec2 r = Rotate({1, 0}, rotation());
    return IsFlippedX() ? -r : r;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        assert(p != this && "an object cannot become its own descendant");
    // Read before the links change, since both depend on the current parent. Scale is not carried
    // over: localScale stays, so the world scale follows the new parent.
    Vec2 world = position();
    float worldRot = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(world);
        SetRotation(worldRot);
    }
    if (adopted_) RecomputeActive(true);
}

GameObject* GameObject::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        // Siblings may share a name: for "a/b" the search goes on to the next "a" when the first
        // has no "b".
        if (c->name != head || c->destroying_) continue;
        if (slash == std::string::npos) return c;
        if (auto* r = c->Find(path.substr(slash + 1))) return r;
    }
    return nullptr;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (adopted_) RecomputeActive(true);
}

// Children read the parent's cached flag, so this object's flag must be set before they are
// visited. The loops use indices and re-read the size because lifecycle code may attach components
// or children. Without notify only the flags change.
void GameObject::RecomputeActive(bool notify) {
    bool now = activeSelf_ && !destroying_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        // Children may still differ (e.g. after re-parenting); keep going down.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->RecomputeActive(notify);
        return;
    }
    activeInHierarchy_ = now;
    Engine& e = Engine::Get();
    if (now) {
        // Awake and OnEnable of this object's components before its children's.
        for (size_t i = 0; i < components_.size(); ++i)
            if (notify) e.ActivateComponent(components_[i].get());
    } else {
        for (size_t i = 0; i < components_.size(); ++i)
            if (notify) e.DeactivateComponent(components_[i].get());
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RecomputeActive(notify);
}

Component* GameObject::GetComponentByName(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->IsDestroying() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

// AttachComponent can only add bits to the mask; dropping those of a component that is gone takes
// this full rebuild. The epoch rises only when the mask differs.
void GameObject::RecomputeHooks() {
    uint16_t hooks = 0;
    for (auto& c : components_) hooks |= c->hooks_;
    if (hooks != hooks_) ++hooksEpoch_;
    hooks_ = hooks;
}

// A component without type info counts as having all hooks. On an object not yet adopted nothing
// is reported here; Engine::InstallScene announces its components when it adopts the object.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo* info,
                                       bool runLifecycle) {
    c->gameObject_ = this;
    c->typeInfo_ = info;
    c->hooks_ = info ? info->hooks : uint16_t(Component::kAllHooks);
    Component* raw = c.get();
    if ((hooks_ | raw->hooks_) != hooks_) ++hooksEpoch_;
    hooks_ |= raw->hooks_;
    components_.push_back(std::move(c));
    if (adopted_) {
        Engine::Get().OnComponentAttached(raw);
        if (runLifecycle) Engine::Get().ActivateComponent(raw);
    }
    return raw;
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    const TypeInfo* info = Registry::Get().Find(typeName);
    if (!info) return nullptr;
    return AttachComponent(info->create(), info, true);
}

}  // namespace ls
