#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace rr {

// A multicast event. A listener may name an owner; once the owner is gone the listener is
// dropped, never called. Copying an event gives an empty one (listeners belong to an instance).
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  int AddListener(Fn fn, ObjectID owner = {}) {
    int id = next_++;
    listeners_.push_back({id, std::move(fn), owner, !owner.IsNull()});
    return id;
  }
  int AddListener(Fn fn, const Object* owner) {
    return AddListener(std::move(fn), owner ? owner->GetID() : ObjectID{});
  }
  void RemoveListener(int id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
    Compact();
  }
  // Replaces every listener with this one (a single slot).
  void Set(Fn fn, ObjectID owner = {}) {
    RemoveAllListeners();
    if (fn) AddListener(std::move(fn), owner);
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& l : listeners_)
      if (l.fn && (!l.owned || ObjectDB::Get(l.owner))) ++n;
    return n;
  }
  void Invoke(Args... args) {
    // Listeners added while invoking wait for the next call; removed ones are skipped.
    size_t n = listeners_.size();
    ++depth_;
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (!listeners_[i].fn) continue;
      if (listeners_[i].owned && !ObjectDB::Get(listeners_[i].owner)) {
        listeners_[i].fn = nullptr;
        continue;
      }
      Fn fn = listeners_[i].fn;  // the listener may remove itself
      fn(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Listener {
    int id;
    Fn fn;
    ObjectID owner;
    bool owned;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
  }
  std::vector<Listener> listeners_;
  int next_ = 1;
  int depth_ = 0;
};

}  // namespace rr
