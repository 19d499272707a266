// Object lifecycle: creation and adoption, Awake/OnEnable, instantiation of templates,
// destruction at the end of the frame, and lookups by name and tag.
#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"

namespace ls {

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
        o->sceneOrder_ = ++adoptions_;
        IndexName(o);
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
    c->attachOrder_ = ++attaches_;
    if (c->enabledCalled_) QueueStart(c);
    c->live_ = Runs(c);
    if (c->Has(Component::kFixedUpdate)) fixedUpdaters_.Add(c, c->live_);
    if (c->Has(Component::kUpdate)) updaters_.Add(c, c->live_);
    if (c->Has(Component::kLateUpdate)) lateUpdaters_.Add(c, c->live_);
    IndexAttached(c);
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
        NoteLive(c);
        ++enables_;
        if (c->attachOrder_ != 0) QueueStart(c);
        c->OnEnable();
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        NoteLive(c);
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

GameObject* Engine::TryInstantiate(const TemplateRef& tmpl, Vec2 position, float rotation, GameObject* parent,
                                   const char* tag) {
    if (tmpl.empty()) return nullptr;
    try {
        return Instantiate(tmpl.name, position, rotation, parent);
    } catch (const ContentError& e) {
        LogWarningOnce(tag, "'" + tmpl.name + "' is not created: " + e.what());
        return nullptr;
    }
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
    NoteLive(c);
    componentDestroyQueue_.push_back(c);
    if (!inFrame_) ProcessDestroyQueue();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        NoteLive(c);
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
    NoteRemoved(c);
    removedHooks_ |= c->hooks_;
    removedUnstarted_ = removedUnstarted_ || !c->started_;
    removedIndexes_ |= c->indexedIn_;
    dirty_ = true;
    listsDirty_ = true;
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
            NoteLive(o->components_[i].get());
            DestroyComponentNow(o->components_[i].get());
        }
    }
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
    }
    for (auto* o : order) o->dead_ = true;
    objectsDied_ = true;
    dirty_ = true;
    listsDirty_ = true;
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
                    go->RecomputeHooks();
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
    // Only a destruction leaves anything to take out of the lists.
    if (!listsDirty_) return;
    listsDirty_ = false;
    // Only the lists a removed component was in are walked.
    UnindexRemoved();
    if (removedUnstarted_) {
        std::erase_if(toStart_, [](const ToStart& t) { return t.second->removed_; });
        std::erase_if(startLater_, [](const ToStart& t) { return t.second->removed_; });
    }
    if (removedHooks_ & Component::kFixedUpdate) fixedUpdaters_.EraseRemoved();
    if (removedHooks_ & Component::kUpdate) updaters_.EraseRemoved();
    if (removedHooks_ & Component::kLateUpdate) lateUpdaters_.EraseRemoved();
    if (objectsDied_)
        std::erase_if(objects_, [&](std::unique_ptr<GameObject>& o) {
            if (o && !o->dead_) return false;
            if (o) UnindexName(o.get(), o->name);
            return true;
        });
    removedHooks_ = 0;
    removedUnstarted_ = false;
    removedIndexes_ = 0;
    objectsDied_ = false;
    graveyard_.clear();
}

// --- lookups -------------------------------------------------------------------------------------

size_t Engine::NewTypeSlot() {
    static size_t next = 0;
    return next++;
}

const std::vector<Engine::TypedComponent>& Engine::TypeList(size_t slot, void* (*cast)(Component*)) const {
    if (slot >= typeIndex_.size()) typeIndex_.resize(slot + 1);
    TypeIndex& ti = typeIndex_[slot];
    if (!ti.built) {
        ti.cast = cast;
        ti.items.clear();
        for (auto& o : objects_)
            if (o)
                for (auto& c : o->components_)
                    if (void* typed = cast(c.get())) {
                        ti.items.push_back({c.get(), typed});
                        c->indexedIn_ |= TypeSlotBit(slot);
                    }
        ti.built = true;
    }
    return ti.items;
}

void Engine::IndexAttached(Component* c) {
    // The new component is the last of its object, so it goes after every component of the
    // objects adopted up to its own.
    const uint64_t order = c->gameObject_->sceneOrder_;
    for (size_t slot = 0; slot < typeIndex_.size(); ++slot) {
        TypeIndex& ti = typeIndex_[slot];
        if (!ti.built) continue;
        void* typed = ti.cast(c);
        if (!typed) continue;
        c->indexedIn_ |= TypeSlotBit(slot);
        if (ti.items.empty() || ti.items.back().component->gameObject_->sceneOrder_ <= order) {
            ti.items.push_back({c, typed});
            continue;
        }
        auto at = std::upper_bound(
            ti.items.begin(), ti.items.end(), order,
            [](uint64_t k, const TypedComponent& tc) { return k < tc.component->gameObject_->sceneOrder_; });
        ti.items.insert(at, {c, typed});
    }
}

void Engine::UnindexRemoved() {
    // Before anything is freed: a removed component, or any component of a destroyed object (one
    // attached to it as it was destroyed is not marked removed, so every list is walked then).
    for (size_t slot = 0; slot < typeIndex_.size(); ++slot) {
        TypeIndex& ti = typeIndex_[slot];
        if (!objectsDied_ && !(removedIndexes_ & TypeSlotBit(slot))) continue;
        std::erase_if(ti.items, [](const TypedComponent& tc) {
            return tc.component->removed_ || tc.component->gameObject_->dead_;
        });
    }
}

void Engine::DropTypeIndex() {
    for (TypeIndex& ti : typeIndex_) {
        ti.built = false;
        ti.items.clear();
        ti.items.shrink_to_fit();
    }
}

// The walk the name index stands for, kept to check it against in debug builds.
[[maybe_unused]] static GameObject* WalkForName(const std::vector<std::unique_ptr<GameObject>>& objects,
                                                const std::string& name, bool includeInactive) {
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

void Engine::IndexName(GameObject* o) {
    auto& list = nameIndex_[o->name];
    if (list.empty() || list.back()->sceneOrder_ < o->sceneOrder_) {
        list.push_back(o);
        return;
    }
    auto at = std::upper_bound(list.begin(), list.end(), o->sceneOrder_,
                               [](uint64_t k, const GameObject* g) { return k < g->sceneOrder_; });
    list.insert(at, o);
}

void Engine::UnindexName(GameObject* o, const std::string& name) {
    if (auto it = nameIndex_.find(name); it != nameIndex_.end()) {
        std::erase(it->second, o);
        if (it->second.empty()) nameIndex_.erase(it);
    }
}

void Engine::OnRenamed(GameObject* o, const std::string& oldName) {
    UnindexName(o, oldName);
    IndexName(o);
}

GameObject* Engine::FindIn(const std::string& name, bool includeInactive) const {
    size_t slash = name.find('/');
    const std::string head = slash == std::string::npos ? std::string() : name.substr(0, slash);
    auto it = nameIndex_.find(slash == std::string::npos ? name : head);
    GameObject* found = nullptr;
    if (it != nameIndex_.end()) {
        if (slash != std::string::npos) {
            const std::string rest = name.substr(slash + 1);
            for (GameObject* o : it->second)
                if (!o->parent() && !o->IsDestroying())
                    if (auto* r = o->Find(rest); r && (includeInactive || r->activeInHierarchy())) {
                        found = r;
                        break;
                    }
        } else {
            for (GameObject* o : it->second)
                if (!o->IsDestroying() && (includeInactive || o->activeInHierarchy())) {
                    found = o;
                    break;
                }
        }
    }
    assert(found == WalkForName(objects_, name, includeInactive));
    return found;
}

GameObject* Engine::Find(const std::string& name) const {
    return FindIn(name, false);
}
GameObject* Engine::FindIncludingInactive(const std::string& name) const {
    return FindIn(name, true);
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

}  // namespace ls
