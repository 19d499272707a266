/*
 * Implements the component base class mostly by forwarding to the engine singleton, passing this
 * component as the owner of its routines and timed calls. Only the enabled flag is changed here;
 * type lookups go to the registry.
 */
#include "platform/core/component.h"

#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace ls {

Component::~Component() = default;

const TypeInfo* FindTypeInfo(std::type_index type) {
    return Registry::Get().Find(type);
}

const std::string& Component::TypeName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string unknown = "Component";
    return typeInfo_ ? typeInfo_->name : unknown;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    // Set before the engine is called, so code run from there reads the new state. On an inactive
    // or missing object only this flag changes.
    enabled_ = e;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (e)
        Engine::Get().ActivateComponent(this);
    else
        Engine::Get().DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

RoutineId Component::StartRoutine(Routine r) {
    return Engine::Get().StartRoutine(this, std::move(r));
}
void Component::StopRoutine(RoutineId id) {
    Engine::Get().StopRoutine(this, id);
}
void Component::StopAllRoutines() {
    Engine::Get().StopRoutines(this);
}

void Component::Invoke(double delay, std::function<void()> f, std::string name) {
    // The rate of -1 marks a single call; InvokeRepeating passes its real rate through the same
    // function.
    Engine::Get().AddInvoke(this, delay, -1, std::move(f), std::move(name));
}
void Component::InvokeRepeating(double delay, double rate, std::function<void()> f, std::string name) {
    Engine::Get().AddInvoke(this, delay, rate, std::move(f), std::move(name));
}
void Component::CancelInvoke(const std::string& name) {
    Engine::Get().CancelInvoke(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Get().IsInvoking(this, name);
}

}  // namespace ls
