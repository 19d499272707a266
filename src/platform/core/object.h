#pragma once
// Every engine object (game objects and components) lives in one slot table, so references
// between them are generational handles: a handle to a destroyed target reads as empty, never
// as a dangling pointer.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace ls {

class Object;

/// The process-wide slot table. Engine-internal: game code uses Handle<T>.
class ObjectTable {
  public:
    static ObjectTable& Get() {
        // Never destroyed: objects owned by other statics may still leave the table at exit.
        static ObjectTable* table = new ObjectTable;
        return *table;
    }
    /// Assigns a slot to obj; returns the slot index. Generation is bumped on Remove.
    uint32_t Add(Object* obj);
    void Remove(uint32_t index);
    Object* Lookup(uint32_t index, uint32_t generation) const {
        return index < slots_.size() && slots_[index].generation == generation ? slots_[index].object
                                                                               : nullptr;
    }
    uint32_t Generation(uint32_t index) const { return slots_[index].generation; }
    size_t LiveCount() const { return slots_.size() - free_.size(); }

  private:
    // A slot's object and generation side by side: a lookup reads one place in memory.
    struct Slot {
        Object* object;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// Base of GameObject and Component: owns a slot in the table for its whole life.
class Object {
  public:
    Object() : slot_(ObjectTable::Get().Add(this)), generation_(ObjectTable::Get().Generation(slot_)) {}
    virtual ~Object() { ObjectTable::Get().Remove(slot_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return slot_; }
    uint32_t SlotGeneration() const { return generation_; }
    /// A unique, never-reused id (slot and generation together).
    uint64_t InstanceId() const { return (uint64_t(generation_) << 32) | slot_; }

  private:
    uint32_t slot_;
    uint32_t generation_;
};

/// Weak reference to an engine object of type T. Reads as null once the target is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {
        if (target) {
            index_ = target->SlotIndex();
            generation_ = target->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The target, or nullptr when it was destroyed or never set.
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectTable::Get().Lookup(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { index_ = generation_ = 0; }

  private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace ls
