#pragma once
// A short list of plain values kept inside its owner up to N of them, and on the heap beyond: the
// physics reads a few of these per collider every step, and a list on the heap is one more place
// in memory to wait for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

namespace ls {

template <class T, size_t N>
class SmallVec {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    SmallVec() = default;
    SmallVec(const SmallVec& o) { *this = o; }
    SmallVec& operator=(const SmallVec& o) {
        if (this == &o) return *this;
        clear();
        for (T v : o) push_back(v);
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return size_ <= N ? inline_ : heap_->data(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    const T& operator[](size_t i) const { return data()[i]; }

    void push_back(T v) {
        if (size_ < N) {
            inline_[size_++] = v;
            return;
        }
        if (!heap_) heap_ = std::make_unique<std::vector<T>>();
        if (size_ == N) heap_->assign(inline_, inline_ + N);
        heap_->push_back(v);
        ++size_;
    }
    void Append(std::initializer_list<T> values) {
        for (T v : values) push_back(v);
    }
    void clear() {
        size_ = 0;
        if (heap_) heap_->clear();
    }
    bool operator==(const SmallVec& o) const {
        return size_ == o.size_ && std::equal(begin(), end(), o.begin());
    }

  private:
    uint32_t size_ = 0;
    T inline_[N] = {};
    std::unique_ptr<std::vector<T>> heap_;  // all of them, once there are more than N
};

}  // namespace ls
