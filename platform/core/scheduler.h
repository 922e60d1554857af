#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace rr {

using TaskId = uint64_t;

// Delayed calls, repeating invokes, per-frame routines and end-of-frame calls. Each has an
// owner (or none); a task whose owner is gone is dropped, never run.
class Scheduler {
 public:
  TaskId Delay(ObjectID owner, double seconds, std::function<void()> fn, bool unscaled = false);
  TaskId Repeat(ObjectID owner, double firstDelay, double interval, std::function<void()> fn, bool unscaled = false);
  // Runs every frame (after the behaviours' updates) until it returns false.
  TaskId EveryFrame(ObjectID owner, std::function<bool()> fn);
  TaskId EndOfFrame(ObjectID owner, std::function<void()> fn);
  void Cancel(TaskId id);
  void CancelAll(ObjectID owner);
  bool IsPending(TaskId id) const { return tasks_.count(id) > 0; }
  size_t PendingCount() const { return tasks_.size(); }

  // Called by the engine, in frame order.
  void RunRoutines();
  void RunTimers(const Time& t);
  void RunEndOfFrame();

 private:
  enum class Kind { Delay, Repeat, Routine, EndOfFrame };
  struct Task {
    Kind kind;
    ObjectID owner;
    bool owned;
    bool unscaled;
    double due;
    double interval;
    std::function<void()> fn;
    std::function<bool()> routine;
  };
  struct Due {
    double due;
    uint64_t seq;
    TaskId id;
    bool operator>(const Due& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  using Heap = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;
  using Tasks = std::unordered_map<TaskId, Task>;
  TaskId Add(Task t);
  // Removes a task, keeping its node for the next one (a warm scheduler adds without the heap).
  void Release(Tasks::iterator it);
  bool OwnerAlive(const Task& t) const { return !t.owned || ObjectDB::Get(t.owner) != nullptr; }
  void RunHeap(Heap& heap, double now);

  Tasks tasks_;
  std::vector<Tasks::node_type> spareNodes_;
  Heap scaled_, unscaled_;
  std::vector<TaskId> routines_, endOfFrame_;
  TaskId next_ = 1;
  uint64_t seq_ = 0;
  double scaledNow_ = 0, unscaledNow_ = 0;
};

}  // namespace rr
