/*
 * Swaps the posted items out under the lock and runs them after releasing it, so a callback can
 * itself call Post; an item whose owner is gone is dropped without running.
 */
#include "platform/core/main_thread_queue.h"

namespace rr {

void MainThreadQueue::Post(std::function<void()> fn, ObjectID owner) {
  std::lock_guard<std::mutex> lock(mu_);
  items_.push_back({std::move(fn), owner});
}

void MainThreadQueue::RunPending() {
  std::vector<Item> now;
  {
    std::lock_guard<std::mutex> lock(mu_);
    now.swap(items_);
  }
  for (auto& item : now) {
    if (!item.owner.IsNull() && !ObjectDB::Get(item.owner)) continue;  // its target is gone
    if (item.fn) item.fn();
  }
}

size_t MainThreadQueue::Size() const {
  std::lock_guard<std::mutex> lock(mu_);
  return items_.size();
}

}  // namespace rr
