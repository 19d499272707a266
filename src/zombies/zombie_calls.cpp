#include "zombies/zombie_calls.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "presentation/audio_manager.h"

namespace ls::zombies {

bool CallOp(GameObject* obj, const std::string& type, const std::string& op, const Json& arg) {
    if (!obj) return false;
    Component* c = obj->GetComponentByName(type);
    if (!c) return false;
    const TypeInfo* info = c->typeInfo();
    if (!info || !info->FindOp(op)) {
        LogWarningOnce("ZOMBIE", type + " has no operation '" + op + "'; the call is skipped");
        return false;
    }
    CallOperation(*c, op, arg);
    return true;
}

bool CallOpInParent(GameObject* obj, const std::string& type, const std::string& op, const Json& arg) {
    for (GameObject* o = obj; o; o = o->parent())
        if (o->GetComponentByName(type)) return CallOp(o, type, op, arg);
    return false;
}

void PlaySound(const std::string& name) {
    AudioManager::PlayNamed(name);
}

GameObject* Spawn(const TemplateRef& t, Vec2 position, GameObject* parent, double lifetime) {
    if (t.empty()) return nullptr;
    try {
        GameObject* copy = Engine::Get().Instantiate(t, position, 0, parent);
        if (lifetime > 0) Engine::Get().Destroy(copy, lifetime);
        return copy;
    } catch (const ContentError& e) {
        LogWarningOnce("ZOMBIE", std::string("effect not created: ") + e.what());
        return nullptr;
    }
}

void ShakeCamera(float intensity, float seconds) {
    // The shake component takes two numbers, which a by-name call cannot carry; it is reached
    // here as soon as the presentation code offers it.
    (void)intensity;
    (void)seconds;
}

void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace ls::zombies
