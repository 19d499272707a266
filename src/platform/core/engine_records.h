#pragma once
// Engine-internal bookkeeping of one timed call (Invoke / InvokeRepeating).
#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace ls {

struct Engine::InvokeRecord {
    Component* owner;
    double at;
    double rate;  // < 0: once
    std::function<void()> fn;
    std::string name;
    bool cancelled = false;
};

}  // namespace ls
