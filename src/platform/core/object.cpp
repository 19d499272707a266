/*
 * Hands out table slots, freed ones first, and bumps a slot's generation on removal so that older
 * handles to it stop matching.
 */
#include "platform/core/object.h"

#include <cassert>

namespace ls {

uint32_t ObjectTable::Add(Object* obj) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        // Generation stays as Remove left it, already different from the last occupant's.
        slots_[index].object = obj;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({obj, 1});
    }
    return index;
}

void ObjectTable::Remove(uint32_t index) {
    assert(index < slots_.size() && slots_[index].object);
    Slot& s = slots_[index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // generation 0 is reserved for empty handles
    free_.push_back(index);
}

}  // namespace ls
