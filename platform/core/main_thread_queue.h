#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/object.h"

namespace rr {

// Completions of background work re-enter the game here, on the main thread, at the start of
// the next frame. Post may be called from any thread.
class MainThreadQueue {
 public:
  void Post(std::function<void()> fn, ObjectID owner = {});
  // Runs what was posted before this call; work posted meanwhile waits for the next frame.
  void RunPending();
  size_t Size() const;

 private:
  struct Item {
    std::function<void()> fn;
    ObjectID owner;
  };
  mutable std::mutex mu_;
  std::vector<Item> items_;
};

}  // namespace rr
