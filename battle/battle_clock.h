/*
 * Books delayed and repeating steps with the current engine's scheduler under the owner's object
 * id, so they can be cancelled one by one or all together. Without an engine or owner nothing is
 * booked and the id returned is 0.
 */
#pragma once
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/scheduler.h"

namespace rr {

// The battle screens' timed steps: owned by a component, dropped with it.
inline TaskId After(const Object* owner, double seconds, std::function<void()> fn, bool unscaled = false) {
  Engine* e = Engine::Current();
  return e && owner ? e->GetScheduler().Delay(owner->GetID(), seconds, std::move(fn), unscaled) : 0;
}
inline TaskId Every(const Object* owner, double firstDelay, double interval, std::function<void()> fn) {
  Engine* e = Engine::Current();
  return e && owner ? e->GetScheduler().Repeat(owner->GetID(), firstDelay, interval, std::move(fn)) : 0;
}
inline void CancelTask(TaskId& id) {
  if (Engine* e = Engine::Current(); e && id) e->GetScheduler().Cancel(id);
  // Zeroed even when nothing was cancelled, so 0 can stand for "no step pending".
  id = 0;
}
inline void CancelAllOf(const Object* owner) {
  if (Engine* e = Engine::Current(); e && owner) e->GetScheduler().CancelAll(owner->GetID());
}

}  // namespace rr
