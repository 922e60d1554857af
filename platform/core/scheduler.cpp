/*
 * Runs callbacks later: tasks live in a map by id, while two heaps (scaled and unscaled time) and
 * two id lists decide when each one runs. Cancelling only takes the task out of the map; the id
 * left behind in a heap or list is skipped when its turn comes. The runners work on entries
 * already taken out of the shared containers, so a callback may add or cancel tasks while they
 * run.
 */
#include "platform/core/scheduler.h"

namespace rr {

namespace {
constexpr size_t kMaxSpareNodes = 256;
}  // namespace

// Copies the kind, clock and due time before `t` is moved from. A spare node is given the new id
// and task, so no map node is allocated then.
TaskId Scheduler::Add(Task t) {
  TaskId id = next_++;
  Kind kind = t.kind;
  bool unscaled = t.unscaled;
  double due = t.due;
  if (spareNodes_.empty()) {
    tasks_.emplace(id, std::move(t));
  } else {
    Tasks::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = id;
    node.mapped() = std::move(t);
    tasks_.insert(std::move(node));
  }
  if (kind == Kind::Delay || kind == Kind::Repeat)
    (unscaled ? unscaled_ : scaled_).push({due, seq_++, id});
  else if (kind == Kind::Routine)
    routines_.push_back(id);
  else
    endOfFrame_.push_back(id);
  return id;
}

TaskId Scheduler::Delay(ObjectID owner, double seconds, std::function<void()> fn, bool unscaled) {
  double now = unscaled ? unscaledNow_ : scaledNow_;
  return Add({Kind::Delay, owner, !owner.IsNull(), unscaled, now + seconds, 0, std::move(fn), nullptr});
}

TaskId Scheduler::Repeat(ObjectID owner, double firstDelay, double interval, std::function<void()> fn, bool unscaled) {
  double now = unscaled ? unscaledNow_ : scaledNow_;
  return Add({Kind::Repeat, owner, !owner.IsNull(), unscaled, now + firstDelay, interval, std::move(fn), nullptr});
}

TaskId Scheduler::EveryFrame(ObjectID owner, std::function<bool()> fn) {
  return Add({Kind::Routine, owner, !owner.IsNull(), false, 0, 0, nullptr, std::move(fn)});
}

TaskId Scheduler::EndOfFrame(ObjectID owner, std::function<void()> fn) {
  return Add({Kind::EndOfFrame, owner, !owner.IsNull(), false, 0, 0, std::move(fn), nullptr});
}

// Clears the callables at once, so a spare node does not keep alive what they captured. `it` is
// invalid afterwards.
void Scheduler::Release(Tasks::iterator it) {
  Tasks::node_type node = tasks_.extract(it);
  node.mapped().fn = nullptr;
  node.mapped().routine = nullptr;
  if (spareNodes_.size() < kMaxSpareNodes) spareNodes_.push_back(std::move(node));
}

void Scheduler::Cancel(TaskId id) {
  if (auto it = tasks_.find(id); it != tasks_.end()) Release(it);
}

void Scheduler::CancelAll(ObjectID owner) {
  // The owned flag keeps a null `owner` from matching the tasks that have none.
  std::erase_if(tasks_, [&](const auto& kv) { return kv.second.owned && kv.second.owner == owner; });
}

void Scheduler::RunRoutines() {
  std::vector<TaskId> ids;
  ids.swap(routines_);
  std::vector<TaskId> keep;
  keep.reserve(ids.size());
  for (TaskId id : ids) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) continue;
    if (!OwnerAlive(it->second)) {
      Release(it);
      continue;
    }
    auto fn = it->second.routine;  // the routine may cancel itself or add others
    bool more = fn && fn();
    // A routine that cancelled itself may still return true; the count check keeps its id off the
    // list.
    if (more && tasks_.count(id))
      keep.push_back(id);
    else
      Cancel(id);
  }
  keep.insert(keep.end(), routines_.begin(), routines_.end());
  routines_.swap(keep);
}

void Scheduler::RunHeap(Heap& heap, double now) {
  // Calls scheduled while this pass runs wait for the next frame, even with no delay, so a
  // call that schedules itself again cannot hold the frame forever.
  const uint64_t passStart = seq_;
  std::vector<Due> later;
  while (!heap.empty() && heap.top().due <= now + 1e-9) {
    // Set aside, so that older entries behind it can still run in this pass.
    if (heap.top().seq >= passStart) {
      later.push_back(heap.top());
      heap.pop();
      continue;
    }
    Due d = heap.top();
    heap.pop();
    auto it = tasks_.find(d.id);
    if (it == tasks_.end() || it->second.due != d.due) continue;
    Task& t = it->second;
    if (!OwnerAlive(t)) {
      Release(it);
      continue;
    }
    std::function<void()> fn;
    if (t.kind == Kind::Repeat) {
      fn = t.fn;  // the repeat stays, and may cancel itself while it runs
      // Next due time from the planned one, so a repeat keeps its rhythm; never twice a frame.
      t.due = std::max(t.due + std::max(t.interval, 1e-6), now + 1e-6);
      heap.push({t.due, seq_++, d.id});
    } else {
      fn = std::move(t.fn);
      Release(it);
    }
    if (fn) fn();
  }
  for (const Due& d : later) heap.push(d);
}

void Scheduler::RunTimers(const Time& t) {
  // Both clocks move before either heap runs, so a callback that schedules on the other clock
  // counts from this frame.
  scaledNow_ = t.time;
  unscaledNow_ = t.unscaledTime;
  RunHeap(scaled_, scaledNow_);
  RunHeap(unscaled_, unscaledNow_);
}

void Scheduler::RunEndOfFrame() {
  std::vector<TaskId> ids;
  ids.swap(endOfFrame_);
  for (TaskId id : ids) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) continue;
    bool alive = OwnerAlive(it->second);
    std::function<void()> fn = std::move(it->second.fn);
    // Released before the call, so the task is no longer pending while its function runs.
    Release(it);
    if (alive && fn) fn();
  }
}

}  // namespace rr
