// TweenRef: the weak, fluent handle through which the game sets up, builds and controls tweens.
#include "platform/core/tween_timeline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace rr {

using namespace tween_detail;

// Looks the tween up on every call, so a handle may outlive its tween: setters then do nothing and
// queries give 0 or false.
Tween* TweenRef::Live() const {
  auto* t = static_cast<Tween*>(ObjectDB::Get(id_));
  return t && !t->Dead() ? t : nullptr;
}

// For calls that drive the tween. A nested one is refused because its place in time is set by its
// sequence.
Tween* TweenRef::Control() const {
  Tween* t = Live();
  if (t && t->parent) {
    Log::Warning("Tween: a tween inside a sequence is driven by its sequence");
    return nullptr;
  }
  return t;
}

// For changes that affect timing or start values. It guards plain tweens as well as sequences.
Tween* TweenRef::Editable() const {
  Tween* t = Live();
  if (!t) return nullptr;
  if (!t->Editable()) {
    Log::Error("Tween: a sequence can only be built before it starts playing");
    return nullptr;
  }
  return t;
}

bool TweenRef::IsActive() const { return Live() != nullptr; }

bool TweenRef::IsPlaying() const {
  Tween* t = Live();
  // The outermost sequence decides, as nested tweens are not stepped by the list themselves.
  return t && !t->Root()->paused;
}

double TweenRef::Duration(bool includeLoops) const {
  Tween* t = Live();
  if (!t) return 0;
  return includeLoops ? t->Total() : t->duration;
}

double TweenRef::Elapsed() const {
  Tween* t = Live();
  return t ? t->elapsed : 0;
}

int TweenRef::CompletedLoops() const {
  Tween* t = Live();
  return t ? int(t->completedLoops) : 0;
}

// Allowed while playing. On a sequence the ease belongs to the sequence itself and the nested
// tweens keep their own; on a plain tween it goes to the property tweeners.
TweenRef TweenRef::SetEase(Ease ease) const {
  if (Tween* t = Live()) {
    if (t->isSequence) {
      t->ease = ease;
    } else {
      for (Tweener& it : t->items)
        if (it.kind == Kind::Property) it.ease = ease;
    }
  }
  return *this;
}

TweenRef TweenRef::SetDelay(double seconds) const {
  // Negative, infinite and NaN delays all become 0.
  if (Tween* t = Editable()) t->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0;
  return *this;
}

TweenRef TweenRef::SetLoops(int loops, LoopType type) const {
  if (Tween* t = Editable()) {
    // -1 is the only negative count let through. SetLoops(-3) logs an error and plays once, like
    // SetLoops(0).
    if (loops == 0 || loops < -1) {
      Log::Error("Tween: SetLoops(" + std::to_string(loops) + ") is not a loop count; playing once");
      loops = 1;
    }
    t->loops = loops;
    t->loopType = type;
  }
  return *this;
}

TweenRef TweenRef::SetUpdate(bool unscaledTime) const {
  if (Tween* t = Live()) t->unscaled = unscaledTime;
  return *this;
}

// The flag is read once, when the start values are captured, so it has to be set before that.
// Tweens nested in a sequence are not changed.
TweenRef TweenRef::SetRelative(bool relative) const {
  if (Tween* t = Editable())
    for (Tweener& it : t->items)
      if (it.kind == Kind::Property) it.relative = relative;
  return *this;
}

TweenRef TweenRef::SetTarget(const Object* target) const {
  // Changes only the target recorded on the tween, not the objects its tweeners write to. It gives
  // a DOFloat or DOInt tween, which has none, an object to belong to. Null clears it.
  if (Tween* t = Live()) t->target = target ? target->GetID() : ObjectID{};
  return *this;
}

TweenRef TweenRef::OnStart(std::function<void()> fn) const {
  // There is one function per event, so a second call replaces the first. Reading bool(fn) in the
  // same statement is fine: std::move is only a cast, and fn is emptied later, by the assignment.
  if (Tween* t = Live()) t->Cb(Tween::kStart, bool(fn)) = std::move(fn);
  return *this;
}
TweenRef TweenRef::OnUpdate(std::function<void()> fn) const {
  if (Tween* t = Live()) t->Cb(Tween::kUpdate, bool(fn)) = std::move(fn);
  return *this;
}
TweenRef TweenRef::OnComplete(std::function<void()> fn) const {
  if (Tween* t = Live()) t->Cb(Tween::kComplete, bool(fn)) = std::move(fn);
  return *this;
}
TweenRef TweenRef::OnKill(std::function<void()> fn) const {
  if (Tween* t = Live()) t->Cb(Tween::kKill, bool(fn)) = std::move(fn);
  return *this;
}

namespace {

// Moves `other` into `seq` as a nested tweener starting at `at` (negative: the end).
bool Nest(Tween* seq, TweenRef other, double at, bool join) {
  auto* child = static_cast<Tween*>(ObjectDB::Get(other.ID()));
  if (!child || child->killed) return false;  // a gone tween adds nothing
  if (child == seq || !child->Editable()) {
    Log::Error("Tween: only a tween that has not started can go into a sequence");
    return false;
  }
  Tweens* list = Tweens::Current();
  if (!list) return false;
  Tweener item;
  item.kind = Kind::Nested;
  // Ownership passes from the list to the item, so from here on only the sequence can advance the
  // child.
  item.nested = list->Take(child);
  if (!item.nested) return false;
  // An endless child would have no total length to place in the sequence, so it plays once. This
  // must come before Total is read.
  if (child->loops < 0) child->loops = 1;
  child->parent = seq;
  item.length = child->Total();
  // In a sequence of duration 2 whose last start is 0, Append starts the child at 2, Join at 0 and
  // Insert(0.5) at 0.5.
  item.start = join ? seq->lastStart : (at < 0 ? seq->duration : at);
  seq->Insert(std::move(item));
  return true;
}

}  // namespace

TweenRef TweenRef::Append(TweenRef tween) const {
  if (Tween* t = Editable()) Nest(t, tween, -1, false);
  return *this;
}

TweenRef TweenRef::Join(TweenRef tween) const {
  // The time of 0 is not used: with join set, Nest takes the last start.
  if (Tween* t = Editable()) Nest(t, tween, 0, true);
  return *this;
}

TweenRef TweenRef::Insert(double atTime, TweenRef tween) const {
  if (Tween* t = Editable()) Nest(t, tween, CleanTime(atTime, "Insert"), false);
  return *this;
}

TweenRef TweenRef::AppendInterval(double seconds) const {
  if (Tween* t = Editable()) {
    // The start of the gap is recorded before the duration grows. With a duration of 2 and an
    // interval of 1, the next Join starts at 2 and the next Append at 3.
    t->lastStart = t->duration;
    t->duration += CleanTime(seconds, "AppendInterval");
  }
  return *this;
}

TweenRef TweenRef::PrependInterval(double seconds) const {
  if (Tween* t = Editable()) {
    double d = CleanTime(seconds, "PrependInterval");
    // Everything already placed moves back by the same amount: with 0.5, starts of 0 and 2 become
    // 0.5 and 2.5. A following Join then starts at 0, together with the interval.
    for (Tweener& it : t->items) it.start += d;
    t->duration += d;
    t->lastStart = 0;
  }
  return *this;
}

TweenRef TweenRef::AppendCallback(std::function<void()> fn) const {
  if (Tween* t = Editable()) {
    Tweener item;
    item.kind = Kind::Callback;
    // The callback sits at the current end and has no length set, so a tween appended next starts
    // at the same time.
    item.start = t->duration;
    item.fn.emplace<Call>(std::move(fn));
    t->Insert(std::move(item));
  }
  return *this;
}

TweenRef TweenRef::InsertCallback(double atTime, std::function<void()> fn) const {
  if (Tween* t = Editable()) {
    Tweener item;
    item.kind = Kind::Callback;
    item.start = CleanTime(atTime, "InsertCallback");
    item.fn.emplace<Call>(std::move(fn));
    t->Insert(std::move(item));
  }
  return *this;
}

// With complete set, the tween is completed as by Complete(false); otherwise it ends where it is.
void TweenRef::Kill(bool complete) const {
  Tween* t = Control();
  if (!t) return;
  if (complete)
    t->CompleteNow(false);
  else
    t->Kill();
}

void TweenRef::Complete(bool withCallbacks) const {
  if (Tween* t = Control()) t->CompleteNow(withCallbacks);
}

void TweenRef::Pause() const {
  // Only a flag: Step passes over the tween, which keeps its place until Play clears it.
  if (Tween* t = Control()) t->paused = true;
}

void TweenRef::Play() const {
  if (Tween* t = Control()) t->paused = false;
}

}  // namespace rr
