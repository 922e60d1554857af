// Playing a timeline: the playhead's moves through delay and loops, forwards and (inside a
// sequence playing back and forth) backwards, and what each tweener does on the way.
#include "platform/core/tween_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/log.h"

namespace rr {

namespace tween_detail {

// Infinity is replaced as well, because isfinite rejects it along with NaN.
double CleanTime(double t, const char* what) {
  if (std::isfinite(t) && t >= 0) return t;
  Log::Error(std::string("Tween: ") + what + " needs a time of 0 or more; using 0");
  return 0;
}

}  // namespace tween_detail

using namespace tween_detail;

// Turns elapsed time into a loop index and a position in that loop. With delay 1, duration 2 and 3
// loops, e = 4 gives loop 1 at 1, and e = 3 gives loop 1 at 0, not loop 0 at 2. The end, e = 7, is
// the exception: it stays in loop 2 at 2. The duration must be above 0, since it divides.
void Tween::Split(double e, int64_t& loop, double& pos) const {
  double q = e - delay;
  if (q <= 0) {
    loop = 0;
    pos = 0;
    return;
  }
  double n = std::floor(q / duration);
  double r = q - n * duration;
  if (duration - r < kEpsilon) {
    n += 1;
    r = 0;
  }
  if (loops >= 0 && n > double(loops - 1)) {
    loop = loops - 1;
    pos = duration;
  } else {
    loop = int64_t(n);
    pos = r;
  }
}

void Tween::MoveTo(double to) {
  double total = Total();
  // Snapping to the exact total lets the elapsed >= Total() tests elsewhere work without a
  // tolerance. An endless tween has an infinite total, so it isn't snapped.
  if (to > total - kEpsilon) to = total;
  if (to < 0) to = 0;
  double from = elapsed;
  bool first = !moved;
  if (duration < kEpsilon) {
    // Nothing but instants: all of it happens when the playhead passes the delay.
    if (to >= delay - kEpsilon && (first || from < delay - kEpsilon)) {
      moved = true;
      // Without length there are no loops to walk, so the content plays once whatever the loop
      // count.
      PlayForward(0, duration, true);
    } else if (to < delay - kEpsilon && moved && from >= delay - kEpsilon) {
      PlayBackward(duration, 0);
    }
    elapsed = to;
    if (to >= total) completedLoops = std::max(loops, 1);
    return;
  }
  // The second condition lets a first move of zero length play the content at time 0.
  if (to > from || (first && to >= delay - kEpsilon)) {
    if (to < delay - kEpsilon) {
      elapsed = to;
      return;
    }
    int64_t k0, k1;
    double p0, p1;
    // Fresh means the playhead is entering the timeline, so whatever sits exactly at its start
    // still has to play.
    bool fresh = first || from < delay;
    if (fresh) {
      k0 = 0;
      p0 = 0;
    } else {
      Split(from, k0, p0);
    }
    Split(to, k1, p1);
    moved = true;
    // One segment per loop touched. With no delay, duration 2 and a move from 1.5 to 4.5, the
    // segments are 1.5 to 2, 0 to 2 and 0 to 0.5.
    for (int64_t k = k0; k <= k1; ++k) {
      double a = k == k0 ? p0 : 0;
      double b = k == k1 ? p1 : duration;
      bool segFresh = k == k0 && fresh;
      if (k > k0) {
        completedLoops = k;
        if (loopType == LoopType::Restart) {
          RewindContent();
          if (Dead()) return;
          segFresh = true;
        }
      }
      // Set before the content plays, so a callback that reads it finds the end of this segment
      // and not the position before the whole move.
      elapsed = delay + double(k) * duration + b;
      PlaySegment(k, a, b, segFresh);
      if (Dead()) return;
    }
    elapsed = to;
    if (to >= total) completedLoops = loops;
    return;
  }
  if (to < from && moved) {
    // Only a tween inside a sequence that plays backwards comes this way.
    int64_t k0, k1;
    double p0, p1;
    Split(from, k0, p0);
    Split(to, k1, p1);
    for (int64_t k = k0; k >= k1; --k) {
      double a = k == k0 ? p0 : duration;
      double b = k == k1 ? p1 : 0;
      if (k < k0) {
        completedLoops = k;
        // Entering the previous loop from its end needs the content in its end state first. A Yoyo
        // loop is already there, because neighbouring loops meet at the same values.
        if (loopType == LoopType::Restart) FastForward();
      }
      PlaySegment(k, a, b, false);
      if (Dead()) return;
    }
    elapsed = to;
    completedLoops = k1;
  }
}

// Odd Yoyo loops are mirrored: with duration 2, a move from 0 to 0.5 becomes 2 to 1.5. The eased
// times then choose the direction, so an ease that dips plays content backwards even while the
// playhead advances. The clamp keeps both times inside the loop.
void Tween::PlaySegment(int64_t loop, double a, double b, bool fresh) {
  bool back = loopType == LoopType::Yoyo && (loop & 1);
  double ea = MapEase(back ? duration - a : a);
  double eb = MapEase(back ? duration - b : b);
  ea = std::clamp(ea, 0.0, duration);
  eb = std::clamp(eb, 0.0, duration);
  if (eb > ea || (eb == ea && fresh))
    PlayForward(ea, eb, fresh);
  else if (eb < ea)
    PlayBackward(ea, eb);
}

void Tween::PlayForward(double a, double b, bool fresh) {
  for (size_t i = 0; i < items.size(); ++i) {
    Tweener& it = items[i];
    double s = it.start, e = it.start + it.length;
    if (s > b + kEpsilon) break;
    if (it.kind == Kind::Callback) {
      // The start of the step is excluded unless fresh and its end is included, so adjoining steps
      // run a callback once: one at 1.0 runs in 0.5 to 1.0 and not again in 1.0 to 1.5.
      bool crossed = (s > a + kEpsilon || (fresh && s >= a - kEpsilon)) && s <= b + kEpsilon;
      if (crossed && !Muted() && RunCall(it) && Dead()) return;
      continue;
    }
    // A tweener that ended by a already has its final value; writing it again could override later
    // changes to the property.
    if (a > e || (a == e && !fresh)) continue;
    if (!PlayItem(it, std::clamp(b - s, 0.0, it.length), true)) {
      Drop();
      return;
    }
    if (Dead()) return;
  }
}

void Tween::PlayBackward(double a, double b) {
  for (size_t i = items.size(); i-- > 0;) {
    Tweener& it = items[i];
    double s = it.start, e = it.start + it.length;
    if (it.kind == Kind::Callback) {
      if (s >= b - kEpsilon && s < a - kEpsilon && !Muted() && RunCall(it) && Dead()) return;
      continue;
    }
    // The exception for 0 serves a timeline of zero length, where MoveTo plays back from 0 to 0
    // and tweeners at 0 must still return to their start.
    if (b > e || (a <= s && !(a == 0 && s == 0))) continue;
    if (!PlayItem(it, std::max(b - s, 0.0), false)) {
      Drop();
      return;
    }
    if (Dead()) return;
  }
}

// False means only that a target is gone. A kill from a callback returns true, so callers test
// Dead() as well.
bool Tween::PlayItem(Tweener& it, double local, bool forward) {
  if (it.kind == Kind::Property) {
    // A tweener without length jumps to its end or its start, which also avoids dividing by zero.
    float progress = it.length > 0 ? EaseAt(it.ease, float(local / it.length)) : (forward ? 1.f : 0.f);
    return ApplyProperty(it, progress);
  }
  Tween* c = it.nested.get();
  if (forward && !c->started && local >= c->delay - kEpsilon) {
    c->started = true;
    if (!Muted()) c->Fire(kStart);
    if (Dead()) return true;
  }
  if (!forward && c->duration < kEpsilon)
    c->Reset();
  else
    c->MoveTo(local);
  if (Dead()) return true;
  if (c->started && !Muted()) c->Fire(kUpdate);
  if (Dead()) return true;
  // Only Reset clears completed, so the callback runs once per play of the nested tween.
  if (forward && !c->completed && c->elapsed >= c->Total()) {
    c->completed = true;
    if (!Muted()) c->Fire(kComplete);
  }
  return true;
}

// Back to the start values for the next loop, latest tweener first so the earliest wins.
void Tween::RewindContent() {
  for (size_t i = items.size(); i-- > 0;) {
    Tweener& it = items[i];
    // A tweener the playhead hasn't reached is left alone: applying it would read its start values
    // too early.
    if (it.kind == Kind::Property && it.startedUp) {
      if (!ApplyProperty(it, 0)) {
        Drop();
        return;
      }
    } else if (it.kind == Kind::Nested) {
      it.nested->Reset();
    }
  }
}

// A nested tween about to be played again from its start.
void Tween::Reset() {
  RewindContent();
  elapsed = 0;
  moved = false;
  started = false;
  completed = false;
  completedLoops = 0;
}

void Tween::FastForward() {
  // An even number of Yoyo loops ends where it began: 2 loops go there and back, so progress is 0.
  bool endsAtStart = loopType == LoopType::Yoyo && loops % 2 == 0;
  for (Tweener& it : items) {
    if (it.kind == Kind::Property) {
      if (!ApplyProperty(it, endsAtStart ? 0.f : 1.f)) {
        Drop();
        return;
      }
    } else if (it.kind == Kind::Nested) {
      it.nested->FastForward();
    }
  }
  elapsed = Total();
  moved = true;
  completedLoops = loops;
}

void Tween::Advance(double dt) {
  // Checked before any callback, so a tween whose target is gone ends without running one.
  if (AnyTargetGone()) {
    Drop();
    return;
  }
  double to = elapsed + dt;
  if (!started && to >= delay - kEpsilon) {
    started = true;
    Fire(kStart);
    if (killed) return;
  }
  MoveTo(to);
  if (killed) return;
  if (started) Fire(kUpdate);
  if (killed) return;
  if (elapsed >= Total()) Finish();
}

void Tween::Finish() {
  completedLoops = loops;
  completed = true;
  Fire(kComplete);
  if (!killed) Kill();
}

void Tween::FireKill() {
  Fire(kKill);
  for (Tweener& it : items)
    if (it.nested) it.nested->FireKill();
}

void Tween::Kill() {
  if (killed) return;
  // Set before the callbacks run, so a kill callback that calls Kill again returns at once.
  killed = true;
  FireKill();
}

void Tween::CompleteNow(bool withCallbacks) {
  if (killed) return;
  if (loops < 0) {
    // Endless: the end of the loop now playing.
    int64_t k = 0;
    double p = 0;
    if (duration > 0) Split(elapsed, k, p);
    // A finite count gives MoveTo a finite end. With no delay, duration 2 and elapsed 5, k is 2,
    // so loops becomes 3 and the total 6.
    loops = int(std::min<int64_t>(k + 1, std::numeric_limits<int>::max()));
  }
  if (AnyTargetGone()) {
    Drop();
    return;
  }
  if (!started) {
    started = true;
    Fire(kStart);
    if (killed) return;
  }
  // Covers only the move: this tween's own start, complete and kill callbacks still run.
  mute = !withCallbacks;
  MoveTo(Total());
  mute = false;
  if (killed) return;
  Finish();
}

}  // namespace rr
