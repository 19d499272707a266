#pragma once
// Engine-internal bookkeeping of one started routine.
#include <coroutine>
#include <exception>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace ls {

struct RoutineRecord {
    RoutineId id = 0;
    Component* owner = nullptr;  // the engine stops routines before their owner goes
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost running nested routine
    WaitKind kind = WaitKind::None;
    double wakeAt = 0;
    unsigned long long waitFrame = 0, waitStep = 0;
    bool finished = false;
    bool stopped = false;
    bool running = false;
    std::exception_ptr error;  // what ended the routine, reported once by the engine
};

}  // namespace ls
