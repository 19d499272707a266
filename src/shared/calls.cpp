/*
 * Finds a component by its registered name and runs one named operation on it, answering false
 * when a link in that chain is missing, so callers need no tests of their own.
 */
#include "shared/calls.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace ls {

bool CallOp(GameObject* obj, const std::string& type, const std::string& op, const Json& arg,
            const char* tag) {
    if (!obj) return false;
    Component* c = obj->GetComponentByName(type);
    if (!c) return false;
    const TypeInfo* info = c->typeInfo();
    if (!info || !info->FindOp(op)) {
        LogWarningOnce(tag, type + " has no operation '" + op + "'; the call is skipped");
        return false;
    }
    CallOperation(*c, op, arg);
    return true;
}

bool CallOpInParent(GameObject* obj, const std::string& type, const std::string& op, const Json& arg,
                    const char* tag) {
    // The nearest carrier decides: if its component lacks the operation, higher ancestors are not
    // tried.
    for (GameObject* o = obj; o; o = o->parent())
        if (o->GetComponentByName(type)) return CallOp(o, type, op, arg, tag);
    return false;
}

}  // namespace ls
