// Scene switching: the build list, immediate and asynchronous loads, unloading.
#include <algorithm>
#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/engine_records.h"
#include "platform/core/log.h"
#include "platform/core/routine_record.h"
#include "platform/core/scene_loader.h"

namespace ls {

// --- scenes --------------------------------------------------------------------------------------

void Engine::LoadBuildList(const std::string& assetDir) {
    // Kept because later loads build their scene paths from it.
    assetDir_ = assetDir;
    buildList_ = SceneLoader::ReadBuildList(assetDir + "/scenes/build.json");
}

// The pointer leads into buildList_ and holds until LoadBuildList replaces the list; pending loads
// therefore keep a copy of the SceneInfo.
const SceneInfo* Engine::FindScene(int buildIndex) const {
    for (auto& s : buildList_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

// Names win over numbers: a scene named "3" is found before the scene with build index 3.
const SceneInfo* Engine::FindScene(const std::string& nameOrIndex) const {
    for (auto& s : buildList_)
        if (s.name == nameOrIndex) return &s;
    // Alias names: "name|alias" entries are split by the build-list reader into separate rows.
    // A number too large for a build index names no scene.
    int index = 0;
    const char* end = nameOrIndex.data() + nameOrIndex.size();
    auto [ptr, ec] = std::from_chars(nameOrIndex.data(), end, index);
    // The whole text must be a number: "12" gives index 12, "12a" stops before the end and gives
    // nothing, and "99999999999" fails with a range error.
    if (!nameOrIndex.empty() && nameOrIndex[0] != '-' && ec == std::errc() && ptr == end)
        return FindScene(index);
    return nullptr;
}

// Outside a frame the scene is switched before this returns. Within a frame the request is only
// stored, since switching would destroy objects whose code may still be on the call stack. There
// is one slot, so a later request replaces an earlier one.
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

// Queues the load even outside a frame, unlike LoadScene. The handle is shared with the pending
// load, and an unknown scene throws before any handle exists.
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

// Empties the engine of the current scene. Systems are told first, while the objects still exist;
// routines and timed calls go after the objects, so that whatever DestroyNow leaves of them is
// dropped too.
void Engine::UnloadAll() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnload();
    // Roots in scene order; each takes its subtree.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->parent()) roots.push_back(o.get());
    // Marks the whole scene before the first object is destroyed, so code that runs during the
    // teardown sees every object as going; GameObject::Find, for one, skips marked children.
    for (auto* r : roots) ForEachInTree(r, [](GameObject* o) { o->destroying_ = true; });
    for (auto* r : roots) DestroyNow(r);
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroy_.clear();
    for (auto* r : routines_) {
        // The frame goes before its record, because the coroutine's promise holds a pointer to
        // that record.
        if (r->root) r->root.destroy();
        delete r;
    }
    routines_.clear();
    invokes_.clear();
    dirty_ = true;
    listsDirty_ = true;
    Compact();
    DropTypeIndex();
    nameIndex_.clear();
}

void Engine::LoadSceneNow(const SceneInfo& scene) {
    InstallScene(scene, assetDir_ + "/scenes/" + scene.file);
}

// Bypasses the build list and loads at once. A leading '/' means a full path, anything else is
// looked up under the scenes directory.
void Engine::LoadSceneFile(const std::string& file, int buildIndex) {
    InstallScene(SceneInfo{buildIndex, file, file}, file[0] == '/' ? file : assetDir_ + "/scenes/" + file);
}

void Engine::InstallScene(const SceneInfo& scene, const std::string& path) {
    // Parse first: a damaged file leaves the running scene as it was.
    auto built = SceneLoader::BuildScene(path, assetDir_);
    // Called when the new scene has been built but the old one still stands, the last moment to
    // read from it.
    if (onSceneSwitch) onSceneSwitch(scene);
    UnloadAll();
    active_ = scene;
    sceneSettings_ = built.settings;
    for (auto* root : built.roots)
        ForEachInTree(root, [&](GameObject* o) {
            objects_.emplace_back(o);
            o->adopted_ = true;
            // The counter is not reset here, so objects of a later scene rank after those of
            // earlier ones.
            o->sceneOrder_ = ++adoptions_;
            IndexName(o);
            for (auto& c : o->components_) OnComponentAttached(c.get());
        });
    // Every object exists; now Awake and OnEnable object by object in scene order.
    RunCreationLifecycle(built.roots);
    // Systems hear of the scene only after the creation lifecycle of its objects has run.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded();
}

}  // namespace ls
