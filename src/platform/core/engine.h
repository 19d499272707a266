#pragma once
// The engine: owns every object of the running scene, runs the frame loop and the routines,
// and switches scenes.
//
// One frame (Engine::Frame):
//   input -> pending Starts -> zero or more physics steps, each:
//            FixedUpdate of all, routines waiting for a physics step, the physics step and its
//            trigger and collision callbacks (EngineSystem::OnPhysicsStep)
//         -> pending Starts -> Update of all -> routines waiting for a frame or for seconds
//         -> timed calls -> EngineSystem::OnBeforeLateUpdate -> LateUpdate of all -> end-of-frame destruction
//         and scene switch
//         -> drawing (EngineSystem::OnDraw)
// Physics steps are taken from scaled time, 0.02 s each, at most kMaxStepsPerFrame a frame; at
// time scale 0 there are none.
#include <algorithm>
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"

namespace ls {

struct TemplateRef;
struct RoutineRecord;

/// A facility that hooks into the frame loop (physics, path-finding, rendering, audio).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// Once per frame before the pending Starts (input is read here).
    virtual void OnFrameBegin() {}
    /// Once per physics step, after FixedUpdate and the physics-step routines.
    virtual void OnPhysicsStep() {}
    /// Once per frame after the timed calls, before LateUpdate (path requests are answered here).
    virtual void OnBeforeLateUpdate() {}
    /// Once per frame after LateUpdate and the end-of-frame destruction.
    virtual void OnFrameEnd() {}
    /// Drawing, after the frame's logic.
    virtual void OnDraw() {}
    /// Before the objects of the old scene are destroyed on a scene switch.
    virtual void OnSceneUnload() {}
    /// After a new scene's objects were created and awakened.
    virtual void OnSceneLoaded() {}
};

/// A scene of the build list.
struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    std::string file;  ///< relative to assets/scenes
};

/// Progress of an asynchronous scene load.
class AsyncLoad {
  public:
    /// 0..0.9 while loading, held at 0.9 until activation is allowed, then 1.
    float progress = 0;
    /// While false, a finished load waits; set true to switch at the end of that frame.
    bool allowSceneActivation = true;
    bool isDone = false;
};

class Engine {
  public:
    static constexpr int kMaxStepsPerFrame = 5;

    /// The one engine of the program.
    static Engine& Get();

    /// Destroys every object at once (no lifecycle hooks beyond OnDisable/OnDestroy) and resets
    /// time, routines and the scene. Tests call it between cases.
    void Reset();

    // --- objects -----------------------------------------------------------------------------
    /// A new empty, active object of the running scene; Awake/OnEnable of components added
    /// later run as they are added.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Creates the template's object tree at a world position and rotation (degrees), under
    /// parent if given. Awake and OnEnable of the new objects run before it returns. Throws
    /// ContentError for a missing or damaged template.
    GameObject* Instantiate(const TemplateRef& tmpl, Vec2 position, float rotation = 0,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, Vec2 position, float rotation = 0,
                            GameObject* parent = nullptr);
    /// Instantiate for game code at run time: a missing or damaged template is logged as one
    /// warning tagged `tag` (once per template and problem) and gives nullptr; the game goes on.
    /// An empty reference gives nullptr without a word (it means "none").
    GameObject* TryInstantiate(const TemplateRef& tmpl, Vec2 position, float rotation = 0,
                               GameObject* parent = nullptr, const char* tag = "SPAWN");
    /// Destroys obj (and its children) at the end of this frame, or after delay scaled seconds.
    void Destroy(GameObject* obj, double delay = 0);
    void Destroy(Component* c);

    // --- lookups (names and tags are exact) ----------------------------------------------------
    /// First active object with this name (or path "a/b"), in scene order.
    GameObject* Find(const std::string& name) const;
    /// Any object with this name, inactive ones included.
    GameObject* FindIncludingInactive(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- frame loop --------------------------------------------------------------------------
    /// Runs one frame of unscaledDelta real seconds.
    void Frame(float unscaledDelta);
    void AddSystem(EngineSystem* s);
    void RemoveSystem(EngineSystem* s);
    bool InFrame() const { return inFrame_; }

    // --- scenes ------------------------------------------------------------------------------
    /// Reads assets/scenes/build.json (indices 0..60 with names and files).
    void LoadBuildList(const std::string& assetDir);
    const std::string& assetDir() const { return assetDir_; }
    const std::vector<SceneInfo>& buildList() const { return buildList_; }
    const SceneInfo* FindScene(const std::string& nameOrIndex) const;
    const SceneInfo* FindScene(int buildIndex) const;
    /// The running scene ({-1, ""} before the first load).
    const SceneInfo& activeScene() const { return active_; }
    /// Switches at the end of this frame (or now, outside a frame). Throws ContentError when
    /// the scene is not in the build list; a damaged file fails when it is read.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    /// Loads now: unloads the running scene and builds the new one before returning.
    void LoadSceneNow(const SceneInfo& scene);
    /// Loads a scene file that is not in the build list (tests, showcases) as build index -1.
    void LoadSceneFile(const std::string& file, int buildIndex = -1);
    /// Starts an asynchronous load; the caller keeps the shared progress object.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    /// Called before a scene switch replaces the running scene (the runner ends a level run here).
    std::function<void(const SceneInfo& next)> onSceneSwitch;
    /// The "settings" block of the running scene file (camera, darkness, gravity ...).
    const nlohmann::json& sceneSettings() const { return sceneSettings_; }

    // --- internals used by GameObject/Component ------------------------------------------------
    void AdoptTree(GameObject* root, GameObject* parent);  // engine takes ownership
    void OnComponentAttached(Component* c);
    void OnRenamed(GameObject* o, const std::string& oldName);
    void ActivateComponent(Component* c);  // Awake/OnEnable when the object is active
    void DeactivateComponent(Component* c);
    void Awaken(GameObject* obj);
    RoutineId StartRoutine(Component* owner, Routine r);
    void StopRoutine(Component* owner, RoutineId id);
    void StopRoutines(Component* owner);
    void AddInvoke(Component* owner, double delay, double rate, std::function<void()> f, std::string name);
    void CancelInvoke(Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    size_t RoutineCount() const;

  private:
    // A component of a looked-up type, with its pointer as that type.
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    // Per component type looked up: its components in scene order (objects in the order they were
    // adopted, then each object's components in order), inactive and destroying ones included.
    // Built on the first lookup of the type and kept up as components are attached and removed.
    struct TypeIndex {
        void* (*cast)(Component*) = nullptr;  // the component as the type, or nullptr
        bool built = false;
        std::vector<TypedComponent> items;
    };
    static size_t NewTypeSlot();
    // The bit of a type list in Component::indexedIn_ (the lists past 63 share the last bit).
    static uint64_t TypeSlotBit(size_t slot) { return uint64_t(1) << (slot < 63 ? slot : 63); }
    template <class T>
    const std::vector<TypedComponent>& ComponentsOfType() const;
    const std::vector<TypedComponent>& TypeList(size_t slot, void* (*cast)(Component*)) const;
    template <class T>
    T* WalkForObjectOfType(bool includeInactive) const;
    template <class T>
    std::vector<T*> WalkForObjectsOfType(bool includeInactive) const;
    void IndexAttached(Component* c);
    void IndexName(GameObject* o);
    void UnindexName(GameObject* o, const std::string& name);
    GameObject* FindIn(const std::string& name, bool includeInactive) const;
    void UnindexRemoved();
    void DropTypeIndex();

    Engine();
    ~Engine();
    void RunStarts();
    void RunRoutines(int phase);
    void RunInvokes();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void UnloadAll();
    void InstallScene(const SceneInfo& scene, const std::string& path);
    void Compact();
    void RunCreationLifecycle(const std::vector<GameObject*>& roots);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The components of one update hook in the order they were attached, each with whether it runs
    // now (started, enabled and not being destroyed), kept beside them: a pass reads the flags in
    // a row and visits only the components that run. Most are the inactive pieces of zombies.
    class UpdateList {
      public:
        void Add(Component* c, bool live) {
            order_.push_back(c->attachOrder_);
            items_.push_back(c);
            state_.push_back(live ? kLive : kIdle);
        }
        // c is in the list; kRemoved entries go at the next EraseRemoved.
        void Set(const Component* c, uint8_t state) {
            auto at = std::lower_bound(order_.begin(), order_.end(), c->attachOrder_);
            assert(at != order_.end() && *at == c->attachOrder_);
            state_[size_t(at - order_.begin())] = state;
        }
        // Components added by a call wait for the next pass.
        template <class F>
        void ForEachLive(F f) {
            const size_t n = items_.size();
            for (size_t i = 0; i < n; ++i) {
                if (state_[i] != kLive) continue;
                // The next ones to run are fetched while this one runs (most are far apart).
                for (size_t k = i + 1, seen = 0; k < n && seen < 4; ++k)
                    if (state_[k] == kLive && ++seen == 4) {
                        const char* c = reinterpret_cast<const char*>(items_[k]);
                        for (int line = 0; line < 4; ++line) __builtin_prefetch(c + 64 * line);
                    }
                f(items_[i]);
            }
        }
        void EraseRemoved();
        void Clear() {
            order_.clear();
            items_.clear();
            state_.clear();
        }
        static constexpr uint8_t kIdle = 0, kLive = 1, kRemoved = 2;

      private:
        std::vector<uint64_t> order_;  // attachOrder_, rising
        std::vector<Component*> items_;
        std::vector<uint8_t> state_;
    };
    UpdateList fixedUpdaters_, updaters_, lateUpdaters_;
    // After a change to c's started, enabled or destroying flag: notes in its update lists whether
    // it runs now.
    void NoteLive(Component* c);
    void NoteRemoved(Component* c);
    // Whether c runs in its update passes now: started, enabled and not being destroyed.
    static bool Runs(const Component* c) { return c->started_ && c->enabledCalled_ && !c->destroying_; }
    void SetInUpdateLists(Component* c, uint8_t state);
    // The components enabled since they were made and not started yet, by attachOrder_ (a heap,
    // smallest first, while RunStarts works through it). A component waiting for its enable is
    // not in it: an enable puts it there.
    using ToStart = std::pair<uint64_t, Component*>;
    std::vector<ToStart> toStart_, startLater_;
    bool startsRunning_ = false;
    uint64_t attaches_ = 0;
    void QueueStart(Component* c);
    std::vector<EngineSystem*> systems_;
    std::vector<RoutineRecord*> routines_;
    struct InvokeRecord;
    std::vector<std::unique_ptr<InvokeRecord>> invokes_;
    struct DelayedDestroy {
        Handle<GameObject> obj;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<GameObject*> destroyQueue_;
    mutable std::vector<TypeIndex> typeIndex_;
    // The objects of each name, in scene order.
    std::unordered_map<std::string, std::vector<GameObject*>> nameIndex_;
    uint64_t adoptions_ = 0;  // objects adopted so far: each object's place in scene order
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<SceneInfo> buildList_;
    std::string assetDir_;
    SceneInfo active_;
    nlohmann::json sceneSettings_ = nlohmann::json::object();
    struct PendingLoad {
        SceneInfo scene;
        std::shared_ptr<AsyncLoad> async;
        int framesWaited = 0;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    double fixedAccumulator_ = 0;
    uint64_t nextRoutineId_ = 1;
    bool inFrame_ = false;
    bool dirty_ = false;
    bool listsDirty_ = false;  // a component or object was destroyed since the last compaction
    // What the destructions since the last compaction touched: the hooks of the components
    // removed, whether one had not started, the type lists they were in, and whether an object died.
    uint16_t removedHooks_ = 0;
    bool removedUnstarted_ = false;
    uint64_t removedIndexes_ = 0;
    bool objectsDied_ = false;
    // Components enabled so far, and when the last pass of RunStarts began: only an enable makes
    // a component ready to start.
    uint64_t enables_ = 0, enablesAtStarts_ = ~uint64_t(0);
};

template <class T>
const std::vector<Engine::TypedComponent>& Engine::ComponentsOfType() const {
    static const size_t slot = NewTypeSlot();
    return TypeList(slot, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
}

// Both lookups read the per-type list, which holds every component of the type in the order of the
// walk over objects() and each object's components(); the rules of that walk are applied here.
template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    const GameObject* seen = nullptr;
    for (const TypedComponent& tc : ComponentsOfType<T>()) {
        const GameObject* o = tc.component->gameObject_;
        if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (tc.component->IsDestroying() || o == seen) continue;
        // Only the object's first component of the type counts (GetComponent's answer).
        seen = o;
        if (includeInactive || tc.component->enabled()) {
            assert(static_cast<T*>(tc.typed) == WalkForObjectOfType<T>(includeInactive));
            return static_cast<T*>(tc.typed);
        }
    }
    assert(WalkForObjectOfType<T>(includeInactive) == nullptr);
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const TypedComponent& tc : ComponentsOfType<T>()) {
        const GameObject* o = tc.component->gameObject_;
        if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (!tc.component->IsDestroying() && (includeInactive || tc.component->enabled()))
            out.push_back(static_cast<T*>(tc.typed));
    }
    assert(out == WalkForObjectsOfType<T>(includeInactive));
    return out;
}

// The walk the index stands for, kept to check it against in debug builds.
template <class T>
T* Engine::WalkForObjectOfType(bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->GetComponent<T>(); t && (includeInactive || t->enabled())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::WalkForObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get());
                t && !c->IsDestroying() && (includeInactive || c->enabled()))
                out.push_back(t);
    }
    return out;
}

}  // namespace ls
