#include "platform/core/object.h"

#include <cassert>

namespace ls {

ObjectTable& ObjectTable::Get() {
    // Never destroyed: objects owned by other statics may still leave the table at exit.
    static ObjectTable* table = new ObjectTable;
    return *table;
}

uint32_t ObjectTable::Add(Object* obj) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        ptrs_[index] = obj;
    } else {
        index = static_cast<uint32_t>(ptrs_.size());
        ptrs_.push_back(obj);
        gens_.push_back(1);
    }
    return index;
}

void ObjectTable::Remove(uint32_t index) {
    assert(index < ptrs_.size() && ptrs_[index]);
    ptrs_[index] = nullptr;
    if (++gens_[index] == 0) gens_[index] = 1;  // generation 0 is reserved for empty handles
    free_.push_back(index);
}

}  // namespace ls
