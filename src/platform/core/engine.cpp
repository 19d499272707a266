#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine_record.h"
#include "platform/core/scene_loader.h"

namespace ls {

struct Engine::InvokeRecord {
    Component* owner;
    double at;
    double rate;  // < 0: once
    std::function<void()> fn;
    std::string name;
    bool cancelled = false;
};

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() = default;
Engine::~Engine() = default;

void Engine::Reset() {
    UnloadAll();
    pendingLoad_.reset();
    delayedDestroy_.clear();
    active_ = {};
    sceneSettings_ = nlohmann::json::object();
    fixedAccumulator_ = 0;
    Time::time_ = Time::unscaledTime_ = Time::fixedTime_ = 0;
    Time::delta_ = Time::unscaledDelta_ = 0;
    Time::timeScale_ = 1;
    Time::frame_ = Time::fixedSteps_ = 0;
    Time::inFixed_ = false;
}

// --- objects -----------------------------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto* obj = new GameObject(name);
    AdoptTree(obj, parent);
    return obj;
}

void Engine::AdoptTree(GameObject* root, GameObject* parent) {
    // Take ownership of the whole tree in pre-order (scene order), then run the lifecycle.
    std::vector<GameObject*> order;
    ForEachInTree(root, [&](GameObject* o) { order.push_back(o); });
    if (parent) root->SetParent(parent, false);
    for (auto* o : order) {
        objects_.emplace_back(o);
        o->adopted_ = true;
        for (auto& c : o->components_) OnComponentAttached(c.get());
    }
    RunCreationLifecycle({root});
}

void Engine::RunCreationLifecycle(const std::vector<GameObject*>& roots) {
    // Mark the whole new tree active first, so lookups from Awake see every new object; then
    // Awake and OnEnable object by object in scene order. A hook that changes activation on the
    // way is honoured: the flags update at once and the walk skips what is now inactive.
    std::vector<GameObject*> order;
    for (auto* r : roots) {
        r->RecomputeActive(false);
        ForEachInTree(r, [&](GameObject* o) { order.push_back(o); });
    }
    for (size_t i = 0; i < order.size(); ++i) {
        GameObject* o = order[i];
        if (!o->activeInHierarchy_ || o->dead_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) ActivateComponent(o->components_[k].get());
    }
}

void Engine::OnComponentAttached(Component* c) {
    components_.push_back(c);
}

void Engine::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go->activeInHierarchy() || c->destroying_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy() && !c->destroying_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // Deactivating the object ends the routines; disabling only the component keeps them.
    if (!c->gameObject_->activeInHierarchy()) StopRoutines(c);
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec2 position, float rotation,
                                GameObject* parent) {
    GameObject* root = SceneLoader::BuildTemplate(templateName, assetDir_);
    root->localPosition = position;
    root->localRotation = rotation;
    // Position and rotation are world values; parenting first means an inactive parent keeps
    // the new objects asleep until it is activated.
    if (parent) root->SetParent(parent, true);
    AdoptTree(root, nullptr);
    return root;
}

GameObject* Engine::Instantiate(const TemplateRef& tmpl, Vec2 position, float rotation, GameObject* parent) {
    if (tmpl.empty()) throw ContentError("Instantiate: empty template reference");
    return Instantiate(tmpl.name, position, rotation, parent);
}

void Engine::Destroy(GameObject* obj, double delay) {
    if (!obj || obj->destroying_) return;
    if (delay > 0) {
        delayedDestroy_.push_back({obj, Time::time() + delay});
        return;
    }
    ForEachInTree(obj, [](GameObject* o) { o->destroying_ = true; });
    destroyQueue_.push_back(obj);
    if (!inFrame_) ProcessDestroyQueue();
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    componentDestroyQueue_.push_back(c);
    if (!inFrame_) ProcessDestroyQueue();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    StopRoutines(c);
    CancelInvoke(c, {});
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    StopRoutines(c);  // OnDestroy may not start new ones that outlive the component
    CancelInvoke(c, {});
    c->removed_ = true;
    dirty_ = true;
}

void Engine::DestroyNow(GameObject* obj) {
    // Children first for OnDisable/OnDestroy order within one destroyed tree is not relied on;
    // parents first keeps it simple: the whole tree goes together.
    std::vector<GameObject*> order;
    ForEachInTree(obj, [&](GameObject* o) { order.push_back(o); });
    for (auto* o : order) {
        bool wasActive = o->activeInHierarchy_;
        o->activeInHierarchy_ = false;
        (void)wasActive;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            o->components_[i]->destroying_ = true;
            DestroyComponentNow(o->components_[i].get());
        }
    }
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
    }
    for (auto* o : order) o->dead_ = true;
    dirty_ = true;
}

void Engine::ProcessDestroyQueue() {
    // Destruction may destroy more (OnDestroy handlers); loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            GameObject* go = c->gameObject_;
            if (go->destroying_) continue;  // goes with its object
            DestroyComponentNow(c);
            auto& list = go->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    graveyard_.push_back(std::move(*it));  // freed after the lists are compacted
                    list.erase(it);
                    break;
                }
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objs) {
            // Skip objects already gone with an ancestor queued earlier in this batch.
            if (!o->dead_) DestroyNow(o);
        }
    }
    Compact();
}

void Engine::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return c == nullptr || c->removed_; }),
                      components_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o || o->dead_; }),
                   objects_.end());
    graveyard_.clear();
}

// --- lookups -------------------------------------------------------------------------------------

static GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& name,
                          bool includeInactive) {
    size_t slash = name.find('/');
    if (slash != std::string::npos) {
        std::string head = name.substr(0, slash), rest = name.substr(slash + 1);
        for (auto& o : objects)
            if (o && !o->parent() && o->name == head && !o->IsDestroying())
                if (auto* r = o->Find(rest); r && (includeInactive || r->activeInHierarchy())) return r;
        return nullptr;
    }
    for (auto& o : objects)
        if (o && o->name == name && !o->IsDestroying() && (includeInactive || o->activeInHierarchy()))
            return o.get();
    return nullptr;
}

GameObject* Engine::Find(const std::string& name) const {
    return FindIn(objects_, name, false);
}
GameObject* Engine::FindIncludingInactive(const std::string& name) const {
    return FindIn(objects_, name, true);
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o && o->tag == tag && o->activeInHierarchy() && !o->IsDestroying()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && o->tag == tag && o->activeInHierarchy() && !o->IsDestroying()) out.push_back(o.get());
    return out;
}

// --- routines ------------------------------------------------------------------------------------

static void ResumeRecord(RoutineRecord* r) {
    r->running = true;
    r->kind = WaitKind::None;
    r->leaf.resume();
    r->running = false;
}

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid() || !owner || owner->destroying_ || !owner->gameObject_ ||
        !owner->gameObject_->activeInHierarchy())
        return 0;
    auto* r = new RoutineRecord();
    r->id = nextRoutineId_++;
    r->owner = owner;
    r->root = routine.Release();
    r->root.promise().record = r;
    r->leaf = r->root;
    routines_.push_back(r);
    ResumeRecord(r);
    RoutineId id = r->id;
    if (r->finished || r->stopped) {
        r->root.destroy();
        r->root = {};
        r->stopped = true;
        dirty_ = true;
    }
    return id;
}

void Engine::StopRoutine(Component* owner, RoutineId id) {
    for (auto* r : routines_)
        if (r && r->id == id && r->owner == owner && !r->stopped) {
            r->stopped = true;
            if (!r->running && r->root) {
                r->root.destroy();
                r->root = {};
            }
            dirty_ = true;
        }
}

void Engine::StopRoutines(Component* owner) {
    for (auto* r : routines_)
        if (r && r->owner == owner && !r->stopped) {
            r->stopped = true;
            if (!r->running && r->root) {
                r->root.destroy();
                r->root = {};
            }
            dirty_ = true;
        }
}

size_t Engine::RoutineCount() const {
    size_t n = 0;
    for (auto* r : routines_)
        if (r && !r->stopped && !r->finished) ++n;
    return n;
}

// phase 0: physics step waits; phase 1: frame and seconds waits
void Engine::RunRoutines(int phase) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord* r = routines_[i];
        if (!r || r->stopped || r->finished) continue;
        bool due = false;
        if (phase == 0) {
            due = r->kind == WaitKind::FixedStep && r->waitStep < Time::fixedStepCount();
        } else {
            switch (r->kind) {
                case WaitKind::Frame:
                    due = r->waitFrame < Time::frameCount();
                    break;
                case WaitKind::Seconds:
                    due = r->waitFrame < Time::frameCount() && Time::time() >= r->wakeAt - 1e-9;
                    break;
                case WaitKind::RealSeconds:
                    due = r->waitFrame < Time::frameCount() && Time::unscaledTime() >= r->wakeAt - 1e-9;
                    break;
                default:
                    break;
            }
        }
        if (!due) continue;
        ResumeRecord(r);
        if (r->finished || r->stopped) {
            if (r->root) r->root.destroy();
            r->root = {};
            r->stopped = true;
            dirty_ = true;
        }
    }
    // Drop finished records (not during a nested run of this loop).
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](RoutineRecord* r) {
        if (r->stopped && !r->running) {
            if (r->root) r->root.destroy();
            delete r;
            return true;
        }
        return false;
    });
    routines_.erase(it, routines_.end());
}

// --- timed calls ---------------------------------------------------------------------------------

void Engine::AddInvoke(Component* owner, double delay, double rate, std::function<void()> f,
                       std::string name) {
    if (!owner || owner->destroying_) return;
    auto rec = std::make_unique<InvokeRecord>();
    rec->owner = owner;
    rec->at = Time::time() + std::max(0.0, delay);
    rec->rate = rate;
    rec->fn = std::move(f);
    rec->name = std::move(name);
    invokes_.push_back(std::move(rec));
}

void Engine::CancelInvoke(Component* owner, const std::string& name) {
    for (auto& r : invokes_)
        if (r->owner == owner && (name.empty() || r->name == name)) r->cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& r : invokes_)
        if (r->owner == owner && !r->cancelled && (name.empty() || r->name == name)) return true;
    return false;
}

void Engine::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeRecord* r = invokes_[i].get();
        int guard = 0;
        while (!r->cancelled && Time::time() >= r->at - 1e-9 && guard++ < 64) {
            if (r->rate > 0)
                r->at += r->rate;
            else
                r->cancelled = true;
            auto fn = r->fn;  // the call may add timed calls (and grow the list)
            fn();
            r = invokes_[i].get();
            if (r->rate <= 0) break;
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& r) { return r->cancelled; }),
                   invokes_.end());
}

// --- frame loop ----------------------------------------------------------------------------------

void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::RemoveSystem(EngineSystem* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Engine::RunStarts() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->enabledCalled_ && !c->destroying_) {
            c->started_ = true;
            c->Start();
        }
    }
}

template <class F>
void Engine::ForEachLive(F f) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabledCalled_ && !c->destroying_) f(c);
    }
}

void Engine::Frame(float unscaledDelta) {
    inFrame_ = true;
    ++Time::frame_;
    Time::unscaledDelta_ = unscaledDelta;
    Time::unscaledTime_ += unscaledDelta;
    Time::delta_ = unscaledDelta * Time::timeScale_;
    Time::time_ += Time::delta_;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();
    RunStarts();

    fixedAccumulator_ += Time::delta_;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime() - 1e-7 && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime();
        ++steps;
        ++Time::fixedSteps_;
        Time::fixedTime_ += Time::fixedDeltaTime();
        Time::inFixed_ = true;
        ForEachLive([](Component* c) { c->FixedUpdate(); });
        RunRoutines(0);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep();
        Time::inFixed_ = false;
    }
    if (steps == kMaxStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, Time::fixedDeltaTime());

    RunStarts();
    ForEachLive([](Component* c) { c->Update(); });
    RunRoutines(1);
    RunInvokes();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnBeforeLateUpdate();
    ForEachLive([](Component* c) { c->LateUpdate(); });

    // Delayed destruction comes due in scaled time.
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (Time::time() >= delayedDestroy_[i].at - 1e-9) {
            GameObject* o = delayedDestroy_[i].obj.Get();
            delayedDestroy_.erase(delayedDestroy_.begin() + i);
            if (o) Destroy(o);
        } else {
            ++i;
        }
    }
    ProcessDestroyQueue();
    inFrame_ = false;

    if (pendingLoad_) {
        auto& p = *pendingLoad_;
        if (p.async) {
            ++p.framesWaited;
            p.async->progress = std::min(0.9f, 0.45f * p.framesWaited);
            if (p.async->progress >= 0.9f && p.async->allowSceneActivation) {
                auto pl = std::move(pendingLoad_);
                LoadSceneNow(pl->scene);
                pl->async->progress = 1;
                pl->async->isDone = true;
            }
        } else {
            auto pl = std::move(pendingLoad_);
            LoadSceneNow(pl->scene);
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnDraw();
}

// --- scenes --------------------------------------------------------------------------------------

void Engine::LoadBuildList(const std::string& assetDir) {
    assetDir_ = assetDir;
    buildList_ = SceneLoader::ReadBuildList(assetDir + "/scenes/build.json");
}

const SceneInfo* Engine::FindScene(int buildIndex) const {
    for (auto& s : buildList_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

const SceneInfo* Engine::FindScene(const std::string& nameOrIndex) const {
    for (auto& s : buildList_)
        if (s.name == nameOrIndex) return &s;
    // Alias names: "name|alias" entries are split by the build-list reader into separate rows.
    // A number too large for a build index names no scene.
    int index = 0;
    const char* end = nameOrIndex.data() + nameOrIndex.size();
    auto [ptr, ec] = std::from_chars(nameOrIndex.data(), end, index);
    if (!nameOrIndex.empty() && nameOrIndex[0] != '-' && ec == std::errc() && ptr == end)
        return FindScene(index);
    return nullptr;
}

void Engine::LoadScene(int buildIndex) {
    const SceneInfo* s = FindScene(buildIndex);
    if (!s)
        throw ContentError("scene build index " + std::to_string(buildIndex) + " is not in the build list");
    if (!inFrame_) return LoadSceneNow(*s);
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{*s, nullptr, 0});
}

void Engine::LoadScene(const std::string& name) {
    const SceneInfo* s = FindScene(name);
    if (!s) throw ContentError("scene '" + name + "' is not in the build list");
    if (!inFrame_) return LoadSceneNow(*s);
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{*s, nullptr, 0});
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int buildIndex) {
    const SceneInfo* s = FindScene(buildIndex);
    if (!s)
        throw ContentError("scene build index " + std::to_string(buildIndex) + " is not in the build list");
    auto a = std::make_shared<AsyncLoad>();
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{*s, a, 0});
    return a;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    const SceneInfo* s = FindScene(name);
    if (!s) throw ContentError("scene '" + name + "' is not in the build list");
    auto a = std::make_shared<AsyncLoad>();
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{*s, a, 0});
    return a;
}

void Engine::UnloadAll() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnload();
    // Roots in scene order; each takes its subtree.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->parent()) roots.push_back(o.get());
    for (auto* r : roots) ForEachInTree(r, [](GameObject* o) { o->destroying_ = true; });
    for (auto* r : roots) DestroyNow(r);
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroy_.clear();
    for (auto* r : routines_) {
        if (r->root) r->root.destroy();
        delete r;
    }
    routines_.clear();
    invokes_.clear();
    dirty_ = true;
    Compact();
}

void Engine::LoadSceneNow(const SceneInfo& scene) {
    InstallScene(scene, assetDir_ + "/scenes/" + scene.file);
}

void Engine::LoadSceneFile(const std::string& file, int buildIndex) {
    InstallScene(SceneInfo{buildIndex, file, file}, file[0] == '/' ? file : assetDir_ + "/scenes/" + file);
}

void Engine::InstallScene(const SceneInfo& scene, const std::string& path) {
    // Parse first: a damaged file leaves the running scene as it was.
    auto built = SceneLoader::BuildScene(path, assetDir_);
    if (onSceneSwitch) onSceneSwitch(scene);
    UnloadAll();
    active_ = scene;
    sceneSettings_ = built.settings;
    for (auto* root : built.roots)
        ForEachInTree(root, [&](GameObject* o) {
            objects_.emplace_back(o);
            o->adopted_ = true;
            for (auto& c : o->components_) OnComponentAttached(c.get());
        });
    // Every object exists; now Awake and OnEnable object by object in scene order.
    RunCreationLifecycle(built.roots);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded();
}

}  // namespace ls
