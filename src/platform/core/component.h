#pragma once
// Component: the unit of game logic. The engine calls the lifecycle hooks below in the order
// the engine documents (see engine.h):
//   Awake -> OnEnable -> Start (before the first Update) -> FixedUpdate / Update / LateUpdate
//   -> OnDisable -> OnDestroy
// Trigger and collision hooks are called by the physics module after each physics step.
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace ls {

class GameObject;
class Collider2D;
struct Collision2D;
struct TypeInfo;

/// The registered type of a C++ component type, or nullptr when it was never registered.
const TypeInfo* FindTypeInfo(std::type_index type);

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    /// Registered type name ("LevelController"), or the C++ name for unregistered types.
    const std::string& TypeName() const;
    const TypeInfo* typeInfo() const { return typeInfo_; }

    bool enabled() const { return enabled_; }
    /// Enabling an awake component on an active object runs OnEnable, disabling runs OnDisable.
    void SetEnabled(bool e);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // --- lifecycle hooks ---------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}
    /// False while OnTriggerStay2D(other) would do nothing at all: the physics then leaves the call
    /// out. A crowd pressing on the player brings hundreds of Stays a step.
    virtual bool HearsTriggerStay(const Collider2D* /*other*/) const { return true; }

    /// The per-step hooks a component type gives a body of its own, so the engine and the physics
    /// pass over components that would only run the empty ones above. Types registered with
    /// LS_COMPONENT know theirs; any other type counts as giving all of them.
    enum Hook : uint16_t {
        kFixedUpdate = 1 << 0,
        kUpdate = 1 << 1,
        kLateUpdate = 1 << 2,
        kTriggerEnter = 1 << 3,
        kTriggerStay = 1 << 4,
        kTriggerExit = 1 << 5,
        kCollisionEnter = 1 << 6,
        kCollisionStay = 1 << 7,
        kCollisionExit = 1 << 8,
        kAllHooks = 0x1ff,
    };
    bool Has(Hook h) const { return (hooks_ & h) != 0; }

    // --- timed routines and timed calls -------------------------------------------------------
    /// Starts a routine owned by this component; it runs now until its first wait. Refused
    /// (returns 0) when the component's object is inactive, as the owner could never run it.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// Calls f once after delay scaled seconds. Timed calls end with the component.
    void Invoke(double delay, std::function<void()> f, std::string name = {});
    /// Calls f after delay, then every rate scaled seconds.
    void InvokeRepeating(double delay, double rate, std::function<void()> f, std::string name = {});
    /// Cancels the timed calls of this component (all, or those with the given name).
    void CancelInvoke(const std::string& name = {});
    bool IsInvoking(const std::string& name = {}) const;

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilder;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    uint16_t hooks_ = kAllHooks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;    // OnDestroy ran
    bool removed_ = false;      // out of the engine's lists at the next compaction
    bool toStart_ = false;      // in the engine's list of components waiting for their Start
    bool live_ = false;         // as its update lists note it (Engine::NoteLive)
    uint64_t attachOrder_ = 0;  // rises in the order components are handed to the engine
    uint64_t indexedIn_ = 0;    // the engine's type lists that hold it (Engine::TypeSlotBit)
};

}  // namespace ls
