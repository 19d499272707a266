#pragma once
// Notification: a list of synchronous listeners called in subscription order.
//
//   Notification<int> changed;
//   int id = changed.Subscribe([](int v) { ... });
//   changed.Raise(3);        // every listener, in the order they subscribed
//   changed.Unsubscribe(id);
//
// A listener may subscribe or unsubscribe (itself or another) while Raise runs: one unsubscribed
// during a Raise is not called later in that Raise, one subscribed during it is first called by the
// next Raise.
#include <functional>
#include <memory>
#include <vector>

namespace ls {

template <class... A>
class Notification {
  public:
    /// Adds a listener; returns the id to unsubscribe it with (never 0).
    int Subscribe(std::function<void(A...)> f) {
        auto e = std::make_shared<Entry>();
        e->id = ++lastId_;
        e->f = std::move(f);
        entries_.push_back(std::move(e));
        return lastId_;
    }
    /// Removes the listener with that id; an unknown id is ignored.
    void Unsubscribe(int id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i]->id == id) {
                entries_[i]->live = false;
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    /// Calls every listener with the arguments.
    void Raise(A... a) const {
        auto snapshot = entries_;  // the list may change while listeners run
        for (auto& e : snapshot)
            if (e->live && e->f) e->f(a...);
    }
    bool HasListeners() const { return !entries_.empty(); }

  private:
    struct Entry {
        int id = 0;
        bool live = true;
        std::function<void(A...)> f;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};

}  // namespace ls
