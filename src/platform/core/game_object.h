#pragma once
// GameObject: a named node of the scene tree with a tag, a layer, an active flag, a transform
// and components. Created by scene loading or Engine::Instantiate; removed by Engine::Destroy at
// the end of the frame.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Component;
class Engine;
class GameObject;
struct TypeInfo;

/// An object's name. It reads as the std::string it is; a new name is given by assigning a whole
/// one, which keeps the engine's lookup by name up to date (changes in place are not offered).
class ObjectName : public std::string {
  public:
    ObjectName(GameObject* owner, std::string s) : std::string(std::move(s)), owner_(owner) {}
    ObjectName(const ObjectName&) = delete;
    ObjectName& operator=(const ObjectName& s) { return *this = static_cast<const std::string&>(s); }
    ObjectName& operator=(std::string s);
    ObjectName& operator=(const char* s) { return *this = std::string(s); }
    const std::string& str() const { return *this; }

    template <class... A>
    void append(A&&...) = delete;
    template <class... A>
    void assign(A&&...) = delete;
    template <class... A>
    void insert(A&&...) = delete;
    template <class... A>
    void erase(A&&...) = delete;
    template <class... A>
    void replace(A&&...) = delete;
    template <class... A>
    void resize(A&&...) = delete;
    template <class A>
    void operator+=(A&&) = delete;
    void push_back(char) = delete;
    void pop_back() = delete;
    void clear() = delete;
    void swap(std::string&) = delete;

  private:
    GameObject* owner_;
};

class GameObject : public Object {
  public:
    /// Use Engine::CreateObject / Instantiate; direct construction is for the engine.
    explicit GameObject(std::string name);
    ~GameObject() override;

    ObjectName name;
    std::string tag = "Untagged";
    int layer = 0;  ///< physics/render layer index (see Layers in the engine)

    // --- activation -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs Awake (first time) and OnEnable; deactivation runs OnDisable and ends the
    /// routines of this object's components and of its children's.
    void SetActive(bool active);
    /// True once Destroy was called; the object still answers lookups until the frame ends.
    bool IsDestroying() const { return destroying_; }

    // --- transform (world units, degrees) ----------------------------------------------------
    Vec2 localPosition;
    float localRotation = 0;  ///< degrees, counter-clockwise
    Vec2 localScale{1, 1};
    /// World position; setting it keeps the parent.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    /// Maps a point from this object's local space to world space.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// Right direction in world space (mirrored when the object is flipped).
    Vec2 right() const;
    /// True when an odd number of x-flips (negative x scale) lie on the way to the root.
    bool IsFlippedX() const { return lossyScale().x < 0; }

    GameObject* parent() const { return parent_; }
    /// Re-parents; keepWorld keeps the world position. nullptr makes it a root of its scene.
    void SetParent(GameObject* newParent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    /// Child (or path "a/b") by exact name, inactive ones included.
    GameObject* Find(const std::string& path) const;
    GameObject* root();

    // --- components ---------------------------------------------------------------------------
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The hooks (Component::Hook) some component of this object gives a body.
    uint16_t hooks() const { return hooks_; }
    /// Rises whenever the hooks of any object change: what was read of them stays true until then.
    static uint64_t HooksEpoch() { return hooksEpoch_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponentByName(const std::string& typeName) const;
    /// Adds a registered or plain component type; Awake and OnEnable run now when active.
    template <class T>
    T* AddComponent();
    Component* AddComponentByName(const std::string& typeName);
    bool CompareTag(const std::string& t) const { return tag == t; }

  private:
    friend class Engine;
    friend class ObjectName;
    friend class SceneLoader;
    friend class SceneBuilder;
    Component* AttachComponent(std::unique_ptr<Component> c, const TypeInfo* info, bool runLifecycle);
    void RecomputeActive(bool notify);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the engine adopts the object
    bool destroying_ = false;
    bool adopted_ = false;     // registered with the engine
    bool dead_ = false;        // destroyed; freed when the engine compacts its lists
    uint64_t sceneOrder_ = 0;  // rises in the order objects are adopted (the order of objects())
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint16_t hooks_ = 0;  // of components_
    static inline uint64_t hooksEpoch_ = 1;
    void RecomputeHooks();
};

/// Calls `visit(o)` for `root` and every object below it, each parent before its children, in scene
/// order. Children are read as the walk reaches them.
template <class F>
void ForEachInTree(GameObject* root, F&& visit) {
    visit(root);
    for (size_t i = 0; i < root->children().size(); ++i) ForEachInTree(root->children()[i], visit);
}

}  // namespace ls

#include "platform/core/component.h"

namespace ls {

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (auto* ch : children_) {
        auto sub = ch->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(), FindTypeInfo(typeid(T)), true));
}

}  // namespace ls
