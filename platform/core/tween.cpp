/*
 * Moves properties over time: each tween is a timeline of items (property changes, callbacks,
 * nested tweens), and a plain tween is a timeline with one item. Tweens owns the root tweens and
 * advances each by the frame's time; Advance calls MoveTo, which cuts the step into loops, and
 * PlaySegment turns those into forward or backward passes over the items. A nested tween is owned
 * and driven by its parent, so the killed, paused and mute flags that count are the root's.
 * Callers hold a TweenRef, an id looked up anew on each use. Killing only sets a flag; the object
 * is freed by a later sweep.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/tween_path.h"
#include "platform/core/widgets.h"

namespace rr {

namespace tween_detail {

// Frame times are sums of 1/60 s and durations often come from floats: a playhead this close
// to the end of a loop counts as there.
constexpr double kEpsilon = 1e-6;

// Property items write a value, Callback items are instants that call `fn`, and Nested items drive
// a child tween.
enum class Kind : uint8_t { Property, Callback, Nested };
// Decides which type Read and Write cast the target to: Node for positions, scale, angles and
// paths, Graphic for Alpha and Tint, CanvasGroup for GroupAlpha, Image for Fill. Float and Int
// have no target and go to the setter.
enum class Prop : uint8_t {
  LocalPos,
  WorldPos,
  AnchorPos,
  Scale,
  Euler,
  Alpha,
  GroupAlpha,
  Fill,
  Tint,
  Float,
  Int,
  LocalPath,
  WorldPath
};

// Holds x, y, z or r, g, b, a in order; a single value sits in v[0].
struct Values {
  float v[4] = {0, 0, 0, 0};
};

// The points wait here until the tweener starts, because the path begins at the position the node
// has then.
struct PathSpec {
  std::vector<Vec3> points;
  PathType type = PathType::Linear;
  std::unique_ptr<TweenPath> walk;  // made when the tweener starts
};

// Few tweens carry callbacks; they live apart so the stepping loop stays in the cache.
struct Callbacks {
  std::function<void()> onStart, onUpdate, onComplete, onKill;
};

// The components each property has (a tweener writing all of them needs no read first).
constexpr uint8_t FullMask(Prop p) {
  // Bit i stands for component i, so 3 means x and y, 7 means x, y and z, and 0xF all four.
  switch (p) {
    case Prop::AnchorPos:
      return 3;
    case Prop::Alpha:
    case Prop::GroupAlpha:
    case Prop::Fill:
    case Prop::Float:
    case Prop::Int:
      return 1;
    case Prop::Tint:
      return 0xF;
    default:
      return 7;
  }
}

// `start` and `length` are seconds within one loop of the tween that holds the item, before that
// tween's own delay.
struct Tweener {
  Kind kind = Kind::Property;
  Prop prop = Prop::LocalPos;
  uint8_t mask = 0xF;  // the components this tweener writes
  Ease ease = kDefaultEase;
  RotateMode rotate = RotateMode::FastBeyond360;
  bool relative = false;
  bool startedUp = false;
  ObjectID target;
  double start = 0;
  double length = 0;
  Values from, to;                // to: as asked until the tweener starts, then resolved
  std::function<void(float)> fn;  // value setter, or the callback (argument unused)
  std::unique_ptr<PathSpec> path;
  std::unique_ptr<Tween> nested;
};

}  // namespace tween_detail

using namespace tween_detail;

// Its times nest: an item's start counts from the start of a loop, while `elapsed` counts from the
// start of the delay and runs through all loops.
class Tween : public Object {
 public:
  explicit Tween(bool sequence) : isSequence(sequence) {}

  bool isSequence;
  Ease ease = Ease::Linear;  // of the whole timeline (sequences)
  ObjectID target;
  std::vector<Tweener> items;  // by start time; equal starts in the order added
  double duration = 0;         // one loop
  double delay = 0;
  // Where Join puts the next tween: the start of the item inserted last, or what the interval
  // calls set.
  double lastStart = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool killed = false;
  bool started = false;    // OnStart has run
  bool moved = false;      // the playhead has reached the timeline
  bool completed = false;  // OnComplete has run (nested tweens, per play)
  bool mute = false;       // inserted callbacks are skipped (Complete without callbacks)
  int64_t completedLoops = 0;
  double elapsed = 0;
  // Not owned; the parent owns this tween through the `nested` pointer of one of its items.
  Tween* parent = nullptr;
  std::unique_ptr<Callbacks> callbacks;
  uint8_t callbacksSet = 0;  // one bit per Slot, so a step need not look at the callbacks

  enum Slot { kStart, kUpdate, kComplete, kKill };
  // Hands out the slot for assignment and records in callbacksSet whether it will be filled, so
  // both must be changed together. The Callbacks object is made on first use and then kept.
  std::function<void()>& Cb(Slot slot, bool set) {
    if (!callbacks) callbacks = std::make_unique<Callbacks>();
    if (set)
      callbacksSet |= uint8_t(1 << slot);
    else
      callbacksSet &= uint8_t(~(1 << slot));
    Callbacks& c = *callbacks;
    return slot == kStart ? c.onStart : slot == kUpdate ? c.onUpdate : slot == kComplete ? c.onComplete : c.onKill;
  }
  void Fire(Slot slot) {
    if (!(callbacksSet & (1 << slot))) return;
    Callbacks& c = *callbacks;
    Fire(slot == kStart ? c.onStart : slot == kUpdate ? c.onUpdate : slot == kComplete ? c.onComplete : c.onKill);
  }

  // Tweens steps root tweens only, so a nested tween has to ask its root whether it has been
  // killed or muted.
  Tween* Root() {
    Tween* t = this;
    while (t->parent) t = t->parent;
    return t;
  }
  bool Dead() { return Root()->killed; }
  bool Muted() { return Root()->mute; }
  // Building stops being possible once the tween is nested, killed or has moved at all, even if it
  // is still waiting in its delay.
  bool Editable() const { return !parent && !killed && !started && !moved && elapsed == 0; }
  double Total() const {
    // A delay of 0.5 and 3 loops of 2 seconds give 6.5. The delay comes once, not per loop.
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + double(loops) * duration;
  }

  void Insert(Tweener item) {
    // upper_bound places the item after those with the same start, which keeps the order they were
    // added in. PlayForward relies on the sorting to stop early.
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double s, const Tweener& t) { return s < t.start; });
    duration = std::max(duration, item.start + item.length);
    lastStart = item.start;
    items.insert(at, std::move(item));
  }

  bool AnyTargetGone() const {
    if (!target.IsNull() && !ObjectDB::Get(target)) return true;
    for (const Tweener& it : items) {
      // An item that shares the tween's own target was covered by the lookup above, so it is not
      // looked up twice.
      if (it.target != target && !it.target.IsNull() && !ObjectDB::Get(it.target)) return true;
      if (it.nested && it.nested->AnyTargetGone()) return true;
    }
    return false;
  }
  bool HasTarget(ObjectID id) const {
    if (target == id) return true;
    for (const Tweener& it : items)
      if (it.target == id || (it.nested && it.nested->HasTarget(id))) return true;
    return false;
  }

  // A target went away: the tween goes without running anything more.
  void Drop() {
    // Marks the root, since one missing target ends the whole sequence. Neither OnComplete nor
    // OnKill runs.
    Tween* root = Root();
    root->killed = true;
  }

  static void Fire(std::function<void()>& fn) {
    if (!fn) return;
    // The callback may replace itself through its TweenRef; keep the running one alive.
    auto running = std::move(fn);
    running();
    // Put back only if the callback set no new one. A callback that cleared itself is put back
    // too, but its bit in callbacksSet is off, so it does not fire again.
    if (!fn) fn = std::move(running);
  }

  void Advance(double dt);
  void Finish();
  void Kill();
  void CompleteNow(bool withCallbacks);
  void FireKill();

  void MoveTo(double to);
  void Split(double e, int64_t& loop, double& pos) const;
  void PlaySegment(int64_t loop, double a, double b, bool fresh);
  // Bends the playhead of a whole sequence: at 1 of 2 seconds, an ease that maps 0.5 to 0.75 gives
  // 1.5. The result may leave the loop with an overshooting ease; PlaySegment clamps it.
  double MapEase(double p) const {
    if (ease == Ease::Linear || duration <= 0) return p;
    return double(EaseAt(ease, float(p / duration))) * duration;
  }
  void PlayForward(double a, double b, bool fresh);
  void PlayBackward(double a, double b);
  bool PlayItem(Tweener& it, double local, bool forward);
  void RewindContent();
  void Reset();
  void FastForward();
};

namespace {

template <class T>
T* Get(ObjectID id) {
  return static_cast<T*>(ObjectDB::Get(id));
}

// Brings an angle into -180 to 180 by whole turns: 270 becomes -90 and -350 becomes 10.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

Values FromVec(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
Values FromVec(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
Vec3 ToVec3(const Values& v) { return {v.v[0], v.v[1], v.v[2]}; }

// Reads the property as it is now; false when the target is gone.
bool Read(const Tweener& it, Values& out) {
  // There is nothing to read from, and `out` stays as it was; DOFloat and DOInt fill in the start
  // value themselves.
  if (it.prop == Prop::Float || it.prop == Prop::Int) return true;
  Object* obj = ObjectDB::Get(it.target);
  if (!obj) return false;
  switch (it.prop) {
    case Prop::LocalPos:
    case Prop::LocalPath:
      out = FromVec(static_cast<Node*>(obj)->LocalPosition());
      break;
    case Prop::WorldPos:
    case Prop::WorldPath:
      out = FromVec(static_cast<Node*>(obj)->WorldPosition());
      break;
    case Prop::AnchorPos:
      out = FromVec(static_cast<Node*>(obj)->AnchoredPosition());
      break;
    case Prop::Scale:
      out = FromVec(static_cast<Node*>(obj)->LocalScale());
      break;
    case Prop::Euler:
      out = FromVec(static_cast<Node*>(obj)->LocalEulerAngles());
      break;
    case Prop::Alpha:
      out.v[0] = static_cast<Graphic*>(obj)->color.a;
      break;
    case Prop::GroupAlpha:
      out.v[0] = static_cast<CanvasGroup*>(obj)->alpha;
      break;
    case Prop::Fill:
      out.v[0] = static_cast<Image*>(obj)->fillAmount;
      break;
    case Prop::Tint: {
      Color c = static_cast<Graphic*>(obj)->color;
      out = {{c.r, c.g, c.b, c.a}};
      break;
    }
    case Prop::Float:
    case Prop::Int:
      break;
  }
  return true;
}

// Writes the masked components of v; false when the target is gone.
bool Write(Tweener& it, const Values& v) {
  if (it.prop == Prop::Float || it.prop == Prop::Int) {
    if (it.fn) it.fn(v.v[0]);
    return true;
  }
  Values cur = v;
  uint8_t full = FullMask(it.prop);
  // A partial mask reads the current value first and keeps the components it does not own. This
  // lets a move in x and another in y run on one node without undoing each other.
  if ((it.mask & full) != full && !Read(it, cur)) return false;
  for (int i = 0; i < 4; ++i)
    if (it.mask & (1 << i)) cur.v[i] = v.v[i];
  Object* obj = ObjectDB::Get(it.target);
  if (!obj) return false;
  switch (it.prop) {
    case Prop::LocalPos:
    case Prop::LocalPath:
      static_cast<Node*>(obj)->SetLocalPosition(ToVec3(cur));
      break;
    case Prop::WorldPos:
    case Prop::WorldPath:
      static_cast<Node*>(obj)->SetWorldPosition(ToVec3(cur));
      break;
    case Prop::AnchorPos:
      static_cast<Node*>(obj)->SetAnchoredPosition({cur.v[0], cur.v[1]});
      break;
    case Prop::Scale:
      static_cast<Node*>(obj)->SetLocalScale(ToVec3(cur));
      break;
    case Prop::Euler:
      static_cast<Node*>(obj)->SetLocalEulerAngles(ToVec3(cur));
      break;
    case Prop::Alpha:
      static_cast<Graphic*>(obj)->color.a = cur.v[0];
      break;
    case Prop::GroupAlpha:
      static_cast<CanvasGroup*>(obj)->alpha = cur.v[0];
      break;
    case Prop::Fill:
      static_cast<Image*>(obj)->SetFillAmount(cur.v[0]);
      break;
    case Prop::Tint:
      static_cast<Graphic*>(obj)->color = {cur.v[0], cur.v[1], cur.v[2], cur.v[3]};
      break;
    case Prop::Float:
    case Prop::Int:
      break;
  }
  return true;
}

// Captures the start values when the playhead first reaches the tweener.
bool StartUp(Tweener& it) {
  // For Float and Int `from` already holds the start value. Reading here and not when the tween is
  // made lets a tween in a sequence begin where the ones before it left the target.
  if (it.prop != Prop::Float && it.prop != Prop::Int && !Read(it, it.from)) return false;
  it.startedUp = true;
  if (it.path) {
    Vec3 start = ToVec3(it.from);
    // The points are shifted in place, which is right only once; startedUp keeps it from happening
    // again.
    if (it.relative)
      for (Vec3& p : it.path->points) p += start;
    it.path->walk = std::make_unique<TweenPath>(start, it.path->points, it.path->type);
    return true;
  }
  // Copied because it.to is overwritten component by component below.
  const Values end = it.to;
  for (int i = 0; i < 4; ++i) {
    if (!(it.mask & (1 << i))) {
      // Equal ends make the interpolation constant for the components outside the mask.
      it.to.v[i] = it.from.v[i];
      continue;
    }
    bool add = it.relative || (it.prop == Prop::Euler && it.rotate == RotateMode::Relative);
    float target = add ? it.from.v[i] + end.v[i] : end.v[i];
    // Takes the short way round: from 350 to 10 the difference of -340 wraps to 20, so the target
    // becomes 370 and the node turns 20 degrees forward.
    if (it.prop == Prop::Euler && it.rotate == RotateMode::Fast && !it.relative)
      target = it.from.v[i] + WrapDegrees(target - it.from.v[i]);
    it.to.v[i] = target;
  }
  return true;
}

bool Apply(Tweener& it, float progress) {
  // Start values are captured here, on the first write, and serve all later loops.
  if (!it.startedUp && !StartUp(it)) return false;
  if (it.path) return Write(it, FromVec(it.path->walk->At(progress)));
  Values v;
  for (int i = 0; i < 4; ++i) v.v[i] = Lerp(it.from.v[i], it.to.v[i], progress);
  return Write(it, v);
}

}  // namespace

// --- playing ----------------------------------------------------------------------------------

void Tween::Split(double e, int64_t& loop, double& pos) const {
  // Turns elapsed time into a loop index and a position in it. With delay 1, duration 2 and e = 6,
  // q is 5, which is loop 2 at position 1. The duration must not be 0; MoveTo handles such tweens
  // before it gets here.
  double q = e - delay;
  if (q <= 0) {
    loop = 0;
    pos = 0;
    return;
  }
  double n = std::floor(q / duration);
  double r = q - n * duration;
  // A position within kEpsilon of a loop's end counts as the start of the next loop.
  if (duration - r < kEpsilon) {
    n += 1;
    r = 0;
  }
  // Past the last loop there is no next one, so the playhead rests at its end: in the example
  // above, 2 loops give loop 1 at position 2.
  if (loops >= 0 && n > double(loops - 1)) {
    loop = loops - 1;
    pos = duration;
  } else {
    loop = int64_t(n);
    pos = r;
  }
}

// Moves the playhead to `to`, in seconds including the delay, and plays what lies between.
// Callbacks run in the middle of this, so Dead() is checked after each segment before anything
// else is touched.
void Tween::MoveTo(double to) {
  double total = Total();
  // Snapping to the exact total lets the callers test for the end with a plain elapsed >= Total().
  if (to > total - kEpsilon) to = total;
  if (to < 0) to = 0;
  double from = elapsed;
  bool first = !moved;
  if (duration < kEpsilon) {
    // Nothing but instants: all of it happens when the playhead passes the delay.
    if (to >= delay - kEpsilon && (first || from < delay - kEpsilon)) {
      moved = true;
      PlayForward(0, duration, true);
    } else if (to < delay - kEpsilon && moved && from >= delay - kEpsilon) {
      PlayBackward(duration, 0);
    }
    elapsed = to;
    if (to >= total) completedLoops = std::max(loops, 1);
    return;
  }
  // The second case lets a first move that covers no time still play the items at time 0.
  if (to > from || (first && to >= delay - kEpsilon)) {
    if (to < delay - kEpsilon) {
      elapsed = to;
      return;
    }
    int64_t k0, k1;
    double p0, p1;
    // A fresh start also plays what sits exactly at position 0; otherwise that point belongs to
    // the step before.
    bool fresh = first || from < delay;
    if (fresh) {
      k0 = 0;
      p0 = 0;
    } else {
      Split(from, k0, p0);
    }
    Split(to, k1, p1);
    moved = true;
    // A long step plays each loop it crosses. With duration 1 and no delay, going from 0.8 to 2.3
    // plays 0.8 to 1, then 0 to 1, then 0 to 0.3, so callbacks in the middle loop are not lost.
    for (int64_t k = k0; k <= k1; ++k) {
      double a = k == k0 ? p0 : 0;
      double b = k == k1 ? p1 : duration;
      bool segFresh = k == k0 && fresh;
      if (k > k0) {
        completedLoops = k;
        // Restart puts the start values back and makes position 0 count again, so callbacks there
        // fire once per loop. Other loop types go on from the values they have.
        if (loopType == LoopType::Restart) {
          RewindContent();
          if (Dead()) return;
          segFresh = true;
        }
      }
      // Set before the segment plays, so a callback that asks for the elapsed time gets one from
      // this loop.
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
        // An earlier loop is entered from its end, so the contents have to stand at their end
        // values first.
        if (loopType == LoopType::Restart) FastForward();
      }
      PlaySegment(k, a, b, false);
      if (Dead()) return;
    }
    elapsed = to;
    completedLoops = k1;
  }
}

// Odd Yoyo loops are mirrored: with duration 2, going from 0 to 0.5 in loop 1 becomes 2 to 1.5.
// The direction is chosen after easing, so an ease that dips back plays the items backwards for
// that step.
void Tween::PlaySegment(int64_t loop, double a, double b, bool fresh) {
  bool back = loopType == LoopType::Yoyo && (loop & 1);
  double ea = MapEase(back ? duration - a : a);
  double eb = MapEase(back ? duration - b : b);
  ea = std::clamp(ea, 0.0, duration);
  eb = std::clamp(eb, 0.0, duration);
  // A fresh segment of no length still goes forward, for the sake of items at its very start.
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
      // The range leaves out `a` and includes `b`. A callback at 1.0 fires in the step from 0.5 to
      // 1.0 and not again in the one from 1.0 to 1.5.
      bool crossed = (s > a + kEpsilon || (fresh && s >= a - kEpsilon)) && s <= b + kEpsilon;
      if (crossed && !Muted() && it.fn) {
        it.fn(0);
        if (Dead()) return;
      }
      continue;
    }
    // Items that ended earlier are not written again, which leaves the property to later items or
    // to other code.
    if (a > e || (a == e && !fresh)) continue;
    // Clamping the local time to the length makes an item that ends inside this step land exactly
    // on its end value.
    if (!PlayItem(it, std::clamp(b - s, 0.0, it.length), true)) {
      Drop();
      return;
    }
    if (Dead()) return;
  }
}

void Tween::PlayBackward(double a, double b) {
  // Goes from last to first, so that where items change the same property the earliest one writes
  // last.
  for (size_t i = items.size(); i-- > 0;) {
    Tweener& it = items[i];
    double s = it.start, e = it.start + it.length;
    if (it.kind == Kind::Callback) {
      // Includes `b` and leaves out `a`, the reverse of the forward pass. A callback at the
      // turning point of a Yoyo therefore fires once, on arrival, and not again on leaving.
      if (s >= b - kEpsilon && s < a - kEpsilon && !Muted() && it.fn) {
        it.fn(0);
        if (Dead()) return;
      }
      continue;
    }
    // Skips items that lie wholly before `b` and those not yet begun at `a`. The exception for 0
    // serves timelines without length, which MoveTo plays back from 0 to 0.
    if (b > e || (a <= s && !(a == 0 && s == 0))) continue;
    if (!PlayItem(it, std::max(b - s, 0.0), false)) {
      Drop();
      return;
    }
    if (Dead()) return;
  }
}

// Plays one property or nested item up to `local` seconds after its start. False means a target is
// gone, and the caller then drops the whole tween.
bool Tween::PlayItem(Tweener& it, double local, bool forward) {
  if (it.kind == Kind::Property) {
    // An item without length has no ratio to take: it jumps to its end going forward and to its
    // start going back.
    float progress = it.length > 0 ? EaseAt(it.ease, float(local / it.length)) : (forward ? 1.f : 0.f);
    return Apply(it, progress);
  }
  Tween* c = it.nested.get();
  // A nested tween's OnStart waits for that tween's own delay, not just for the start of its item.
  if (forward && !c->started && local >= c->delay - kEpsilon) {
    c->started = true;
    if (!Muted()) c->Fire(kStart);
    if (Dead()) return true;
  }
  // A tween made only of instants has no stretch to move back through, so it is put back whole.
  if (!forward && c->duration < kEpsilon)
    c->Reset();
  else
    c->MoveTo(local);
  if (Dead()) return true;
  if (c->started && !Muted()) c->Fire(kUpdate);
  if (Dead()) return true;
  // `completed` keeps OnComplete to once per play; later steps find it set until Reset clears it.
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
    // An item that has not started has changed nothing, and applying it now would capture its
    // start values too early.
    if (it.kind == Kind::Property && it.startedUp) {
      if (!Apply(it, 0)) {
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
  // The items keep startedUp and their captured start values, so a replay runs from the same
  // values as the first time and not from where it ended.
  RewindContent();
  elapsed = 0;
  moved = false;
  started = false;
  completed = false;
  completedLoops = 0;
}

void Tween::FastForward() {
  // An even number of Yoyo loops finishes where it began, so the end state is then the start
  // values.
  bool endsAtStart = loopType == LoopType::Yoyo && loops % 2 == 0;
  for (Tweener& it : items) {
    if (it.kind == Kind::Property) {
      if (!Apply(it, endsAtStart ? 0.f : 1.f)) {
        Drop();
        return;
      }
    } else if (it.kind == Kind::Nested) {
      it.nested->FastForward();
    }
  }
  // Finite for nested tweens, since Nest turns an endless child into one loop.
  elapsed = Total();
  moved = true;
  completedLoops = loops;
}

void Tween::Advance(double dt) {
  // Checked before anything runs, so the tween's callbacks do not fire on behalf of an object that
  // is gone.
  if (AnyTargetGone()) {
    Drop();
    return;
  }
  double to = elapsed + dt;
  if (!started && to >= delay - kEpsilon) {
    started = true;
    Fire(kStart);
    // Each callback may kill this tween, hence the same test after each of them. The object itself
    // outlives the call, as only a sweep frees it.
    if (killed) return;
  }
  MoveTo(to);
  if (killed) return;
  if (started) Fire(kUpdate);
  if (killed) return;
  if (elapsed >= Total()) Finish();
}

// OnComplete comes first and OnKill after it. If OnComplete killed the tween, OnKill has already
// run.
void Tween::Finish() {
  completedLoops = loops;
  completed = true;
  Fire(kComplete);
  if (!killed) Kill();
}

// Tells the nested tweens as well, the outer one first; their own `killed` flags are not used for
// this.
void Tween::FireKill() {
  Fire(kKill);
  for (Tweener& it : items)
    if (it.nested) it.nested->FireKill();
}

void Tween::Kill() {
  if (killed) return;
  // Set before the callbacks, so a Kill from inside OnKill returns at once instead of recursing.
  killed = true;
  FireKill();
}

// Jumps to the end and finishes. `withCallbacks` governs the inserted callbacks and those of
// nested tweens; this tween's own OnStart, OnComplete and OnKill run either way.
void Tween::CompleteNow(bool withCallbacks) {
  if (killed) return;
  if (loops < 0) {
    // Endless: the end of the loop now playing.
    int64_t k = 0;
    double p = 0;
    if (duration > 0) Split(elapsed, k, p);
    // Makes the loop count finite, so Total() is too: a playhead in loop 3 gives 4 loops, and the
    // move below ends with the current one.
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
  mute = !withCallbacks;
  MoveTo(Total());
  mute = false;
  if (killed) return;
  Finish();
}

// --- the tween list ---------------------------------------------------------------------------

namespace {
// The service lookup hashes a type name; tweens are made often enough to remember it.
struct CurrentTweens {
  Engine* engine = nullptr;
  Tweens* tweens = nullptr;
};
CurrentTweens& Remembered() {
  static CurrentTweens current;
  return current;
}
}  // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() {
  // Forgets the remembered pointer, which would otherwise dangle and could match a new engine at
  // the same address.
  if (Remembered().tweens == this) Remembered() = {};
}

Tweens* Tweens::Current() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  CurrentTweens& r = Remembered();
  // Looked up again when the engine has changed or nothing is remembered.
  if (r.engine != e || !r.tweens) r = {e, &e->Get<Tweens>()};
  return r.tweens;
}

void Tweens::OnPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Tweens) return;
  const Time& t = engine.GetTime();
  Step(t.deltaTime, t.unscaledDeltaTime);
}

// Killed tweens are freed only here, never while tween code may be on the stack.
void Tweens::Step(double scaledDt, double unscaledDt) {
  // Clears what was killed between steps. The depth counter matters because a callback may call
  // Step again, and a sweep then would free tweens the outer call is still using.
  if (sweep_ && stepping_ == 0) Sweep();
  ++stepping_;
  // Tweens made during the step are appended and wait for the next one.
  size_t n = tweens_.size();
  // Indexed, because a callback may add tweens and make the vector move its storage. The Tween
  // objects stay where they are, so `t` remains valid.
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (!t || t->killed) {
      sweep_ = true;
      continue;
    }
    if (t->paused) continue;
    double dt = t->unscaled ? unscaledDt : scaledDt;
    // With a time scale of 0, scaled tweens stand still here without any callback, while unscaled
    // ones go on.
    if (dt <= 0) continue;
    t->Advance(dt);
    if (t->killed) sweep_ = true;
  }
  --stepping_;
  if (sweep_ && stepping_ == 0) Sweep();
}

void Tweens::Sweep() {
  sweep_ = false;
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || t->killed; });
}

TweenRef Tweens::Add(std::unique_ptr<Tween> tween) {
  TweenRef ref(tween->GetID());
  tweens_.push_back(std::move(tween));
  return ref;
}

// Gives up ownership and leaves an empty slot instead of erasing it, so the indexes of a running
// loop stay right. The search starts at the back, where the newest tweens are.
std::unique_ptr<Tween> Tweens::Take(Tween* tween) {
  for (size_t i = tweens_.size(); i-- > 0;) {
    if (tweens_[i].get() == tween) {
      sweep_ = true;
      return std::move(tweens_[i]);  // the empty slot goes at the next sweep
    }
  }
  return nullptr;
}

// A match anywhere inside a sequence ends the whole sequence. The size is read again on each turn,
// so tweens that the callbacks make for the same target are ended too.
int Tweens::KillAll(const Object* target, bool complete) {
  if (!target) return 0;
  ObjectID id = target->GetID();
  int count = 0;
  // Index loop: OnKill and OnComplete callbacks may make new tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (!t || t->killed || !t->HasTarget(id)) continue;
    ++count;
    if (complete)
      t->CompleteNow(false);
    else
      t->Kill();
    sweep_ = true;
  }
  return count;
}

int Tweens::KillAll(bool complete) {
  int count = 0;
  size_t n = tweens_.size();  // tweens made by the callbacks of these stay
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (!t || t->killed) continue;
    ++count;
    if (complete)
      t->CompleteNow(false);
    else
      t->Kill();
    sweep_ = true;
  }
  return count;
}

bool Tweens::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const auto& t : tweens_)
    if (t && !t->killed && t->HasTarget(target->GetID())) return true;
  return false;
}

// Paused tweens count; nested ones do not, as they have left the list for their parent.
size_t Tweens::ActiveCount() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->killed; }));
}

// --- TweenRef ---------------------------------------------------------------------------------

Tween* TweenRef::Live() const {
  // The lookup by id gives null once the tween has been freed. One that is killed but not yet
  // swept is treated the same way, and a nested tween ends with its root.
  auto* t = static_cast<Tween*>(ObjectDB::Get(id_));
  return t && !t->Dead() ? t : nullptr;
}

// For calls that act on the playhead: a nested tween gets a warning and null, because its parent
// would overrule the change.
Tween* TweenRef::Control() const {
  Tween* t = Live();
  if (t && t->parent) {
    Log::Warning("Tween: a tween inside a sequence is driven by its sequence");
    return nullptr;
  }
  return t;
}

// A tween that is gone gives null silently; one that has already moved is an error.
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
  // Pausing is asked of the root, and a tween still waiting in its delay counts as playing.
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

// On a sequence the ease bends the whole timeline and leaves the eases of the tweens inside alone.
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
  if (Tween* t = Editable()) t->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0;
  return *this;
}

TweenRef TweenRef::SetLoops(int loops, LoopType type) const {
  if (Tween* t = Editable()) {
    // The valid counts are -1 for endless and 1 or more.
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
  // Step reads this flag from root tweens only, so on a nested tween it changes nothing.
  if (Tween* t = Live()) t->unscaled = unscaledTime;
  return *this;
}

// Has to come before the start, because StartUp reads the flag once when it works out the end
// value. Tweens nested inside are not reached.
TweenRef TweenRef::SetRelative(bool relative) const {
  if (Tween* t = Editable())
    for (Tweener& it : t->items)
      if (it.kind == Kind::Property) it.relative = relative;
  return *this;
}

// Changes what KillAll and the lifetime check look at. The items go on writing to the targets they
// were made with.
TweenRef TweenRef::SetTarget(const Object* target) const {
  if (Tween* t = Live()) t->target = target ? target->GetID() : ObjectID{};
  return *this;
}

// Replaces the earlier callback of this slot, and an empty function clears it; the other three
// setters work alike.
TweenRef TweenRef::OnStart(std::function<void()> fn) const {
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
  // Editable also refuses a tween that already sits in a sequence.
  if (child == seq || !child->Editable()) {
    Log::Error("Tween: only a tween that has not started can go into a sequence");
    return false;
  }
  Tweens* list = Tweens::Current();
  if (!list) return false;
  Tweener item;
  item.kind = Kind::Nested;
  // From here the sequence owns the child, and Step no longer sees it on its own.
  item.nested = list->Take(child);
  if (!item.nested) return false;
  if (child->loops < 0) child->loops = 1;
  child->parent = seq;
  // Includes the child's delay and loops: a delay of 0.5 and 2 loops of 1 second take 2.5 seconds
  // of the sequence.
  item.length = child->Total();
  item.start = join ? seq->lastStart : (at < 0 ? seq->duration : at);
  seq->Insert(std::move(item));
  return true;
}

// Also catches NaN and infinity, which would spoil the sorting and the durations.
double CleanTime(double t, const char* what) {
  if (std::isfinite(t) && t >= 0) return t;
  Log::Error(std::string("Tween: ") + what + " needs a time of 0 or more; using 0");
  return 0;
}

}  // namespace

TweenRef TweenRef::Append(TweenRef tween) const {
  if (Tween* t = Editable()) Nest(t, tween, -1, false);
  return *this;
}

// After appending a 1 second and then a 2 second tween, lastStart is 1, so the joined one runs
// beside the second.
TweenRef TweenRef::Join(TweenRef tween) const {
  if (Tween* t = Editable()) Nest(t, tween, 0, true);
  return *this;
}

TweenRef TweenRef::Insert(double atTime, TweenRef tween) const {
  if (Tween* t = Editable()) Nest(t, tween, CleanTime(atTime, "Insert"), false);
  return *this;
}

TweenRef TweenRef::AppendInterval(double seconds) const {
  if (Tween* t = Editable()) {
    // A Join after the interval starts where the gap begins: at duration 2, an interval of 1
    // leaves lastStart at 2 and duration at 3.
    t->lastStart = t->duration;
    t->duration += CleanTime(seconds, "AppendInterval");
  }
  return *this;
}

TweenRef TweenRef::PrependInterval(double seconds) const {
  if (Tween* t = Editable()) {
    double d = CleanTime(seconds, "PrependInterval");
    // All items shift by the same amount, so they stay sorted.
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
    // The item has no length, so it marks the present end without extending it, and whatever is
    // appended next starts at the same time.
    item.start = t->duration;
    item.fn = [fn = std::move(fn)](float) {
      if (fn) fn();
    };
    t->Insert(std::move(item));
  }
  return *this;
}

// A time beyond the present end lengthens the sequence up to the callback.
TweenRef TweenRef::InsertCallback(double atTime, std::function<void()> fn) const {
  if (Tween* t = Editable()) {
    Tweener item;
    item.kind = Kind::Callback;
    item.start = CleanTime(atTime, "InsertCallback");
    item.fn = [fn = std::move(fn)](float) {
      if (fn) fn();
    };
    t->Insert(std::move(item));
  }
  return *this;
}

void TweenRef::Kill(bool complete) const {
  Tween* t = Control();
  if (!t) return;
  // Completing this way writes the end values but skips the callbacks inserted in a sequence.
  if (complete)
    t->CompleteNow(false);
  else
    t->Kill();
}

void TweenRef::Complete(bool withCallbacks) const {
  if (Tween* t = Control()) t->CompleteNow(withCallbacks);
}

void TweenRef::Pause() const {
  if (Tween* t = Control()) t->paused = true;
}

void TweenRef::Play() const {
  if (Tween* t = Control()) t->paused = false;
}

// --- making tweens ----------------------------------------------------------------------------

namespace {

// Builds the one-item tween behind the DO functions. `extra` brings what the parameters lack
// (rotate mode, setter, start value, path); its kind, property, mask, end value and length are
// overwritten here.
TweenRef Make(const char* what, const Object* target, Prop prop, uint8_t mask, Values end, double duration,
              Tweener* extra = nullptr) {
  if (!target && prop != Prop::Float && prop != Prop::Int) {
    Log::Error(std::string("Tween: ") + what + " has no target");
    return {};
  }
  Tweens* list = Tweens::Current();
  if (!list) {
    Log::Error(std::string("Tween: ") + what + " needs a running engine");
    return {};
  }
  auto tween = std::make_unique<Tween>(false);
  Tweener item = extra ? std::move(*extra) : Tweener{};
  item.kind = Kind::Property;
  item.prop = prop;
  item.mask = mask;
  item.to = end;
  item.length = CleanTime(duration, what);
  // The tween takes the same target, so it is dropped when that object goes. A DOFloat or DOInt
  // has none until SetTarget gives it one.
  if (target) {
    item.target = target->GetID();
    tween->target = item.target;
  }
  tween->Insert(std::move(item));
  return list->Add(std::move(tween));
}

// The same bits as in FullMask. V has to put a value at the index of its bit, which is why the
// functions for Y pass V(0, to).
constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXY = 3, kXYZ = 7, kXYZW = 0xF;

Values V(float x, float y = 0, float z = 0, float w = 0) { return {{x, y, z, w}}; }

TweenRef MakePath(const char* what, Node* node, std::vector<Vec3> points, double duration, PathType type, Prop prop) {
  if (type == PathType::CubicBezier && points.size() % 3 != 0) {
    Log::Error(std::string("Tween: ") + what + " cubic path needs points in threes (control, control, end); " +
               std::to_string(points.size() % 3) + " left out");
  }
  // Only reported: the tween is still made, so its duration and callbacks keep their place in a
  // sequence.
  if (points.empty()) Log::Error(std::string("Tween: ") + what + " has no points; the node stays");
  Tweener extra;
  extra.path = std::make_unique<PathSpec>();
  extra.path->points = std::move(points);
  extra.path->type = type;
  return Make(what, node, prop, kXYZ, {}, duration, &extra);
}

}  // namespace

TweenRef DOLocalMove(Node* node, Vec3 to, double duration) {
  return Make("DOLocalMove", node, Prop::LocalPos, kXYZ, V(to.x, to.y, to.z), duration);
}
TweenRef DOLocalMoveX(Node* node, float to, double duration) {
  return Make("DOLocalMoveX", node, Prop::LocalPos, kX, V(to), duration);
}
TweenRef DOLocalMoveY(Node* node, float to, double duration) {
  return Make("DOLocalMoveY", node, Prop::LocalPos, kY, V(0, to), duration);
}
TweenRef DOLocalMoveZ(Node* node, float to, double duration) {
  return Make("DOLocalMoveZ", node, Prop::LocalPos, kZ, V(0, 0, to), duration);
}
TweenRef DOMove(Node* node, Vec3 to, double duration) {
  return Make("DOMove", node, Prop::WorldPos, kXYZ, V(to.x, to.y, to.z), duration);
}
TweenRef DOMoveX(Node* node, float to, double duration) {
  return Make("DOMoveX", node, Prop::WorldPos, kX, V(to), duration);
}
TweenRef DOMoveY(Node* node, float to, double duration) {
  return Make("DOMoveY", node, Prop::WorldPos, kY, V(0, to), duration);
}
TweenRef DOAnchorPos(Node* node, Vec2 to, double duration) {
  return Make("DOAnchorPos", node, Prop::AnchorPos, kXY, V(to.x, to.y), duration);
}
TweenRef DOAnchorPosX(Node* node, float to, double duration) {
  return Make("DOAnchorPosX", node, Prop::AnchorPos, kX, V(to), duration);
}
TweenRef DOAnchorPosY(Node* node, float to, double duration) {
  return Make("DOAnchorPosY", node, Prop::AnchorPos, kY, V(0, to), duration);
}
TweenRef DOScale(Node* node, float to, double duration) {
  return Make("DOScale", node, Prop::Scale, kXYZ, V(to, to, to), duration);
}
TweenRef DOScale(Node* node, Vec3 to, double duration) {
  return Make("DOScale", node, Prop::Scale, kXYZ, V(to.x, to.y, to.z), duration);
}
TweenRef DOScaleX(Node* node, float to, double duration) {
  return Make("DOScaleX", node, Prop::Scale, kX, V(to), duration);
}
TweenRef DOScaleY(Node* node, float to, double duration) {
  return Make("DOScaleY", node, Prop::Scale, kY, V(0, to), duration);
}
// Fast turns the short way and Relative adds to the present angles. Otherwise the angles are taken
// as given, so going from 0 to 720 makes two full turns.
TweenRef DORotate(Node* node, Vec3 to, double duration, RotateMode mode) {
  Tweener extra;
  extra.rotate = mode;
  return Make("DORotate", node, Prop::Euler, kXYZ, V(to.x, to.y, to.z), duration, &extra);
}
TweenRef DORotateBy(Node* node, Vec3 by, double duration) { return DORotate(node, by, duration, RotateMode::Relative); }
TweenRef DOFade(Graphic* graphic, float alpha, double duration) {
  return Make("DOFade", graphic, Prop::Alpha, kX, V(alpha), duration);
}
TweenRef DOFade(CanvasGroup* group, float alpha, double duration) {
  return Make("DOFade", group, Prop::GroupAlpha, kX, V(alpha), duration);
}
TweenRef DOFillAmount(Image* image, float fill, double duration) {
  return Make("DOFillAmount", image, Prop::Fill, kX, V(fill), duration);
}
TweenRef DOColor(Graphic* graphic, Color to, double duration) {
  return Make("DOColor", graphic, Prop::Tint, kXYZW, V(to.r, to.g, to.b, to.a), duration);
}
// The start value is set here because there is no object to read it from.
TweenRef DOFloat(float from, float to, double duration, std::function<void(float)> setter) {
  Tweener extra;
  extra.fn = std::move(setter);
  extra.from = V(from);
  return Make("DOFloat", nullptr, Prop::Float, kX, V(to), duration, &extra);
}
TweenRef DOInt(int from, int to, double duration, std::function<void(int)> setter) {
  Tweener extra;
  // The tween runs on floats and rounds to the nearest: halfway from 0 to 3 is 1.5, which gives 2.
  // The setter may get the same number on several steps in a row.
  if (setter) extra.fn = [setter = std::move(setter)](float v) { setter(int(std::lround(v))); };
  extra.from = V(float(from));
  return Make("DOInt", nullptr, Prop::Int, kX, V(float(to)), duration, &extra);
}
TweenRef DOPath(Node* node, std::vector<Vec3> points, double duration, PathType type) {
  return MakePath("DOPath", node, std::move(points), duration, type, Prop::WorldPath);
}
TweenRef DOLocalPath(Node* node, std::vector<Vec3> points, double duration, PathType type) {
  return MakePath("DOLocalPath", node, std::move(points), duration, type, Prop::LocalPath);
}

// Listed at once, so it has to be built before the next step that moves it. A sequence still empty
// by then has a length of 0 and finishes on that step.
TweenRef NewSequence() {
  Tweens* list = Tweens::Current();
  if (!list) {
    Log::Error("Tween: NewSequence needs a running engine");
    return {};
  }
  return list->Add(std::make_unique<Tween>(true));
}

// Returns how many tweens were ended, and 0 without an engine or a target.
int DOKill(const Object* target, bool complete) {
  Tweens* list = Tweens::Current();
  return list ? list->KillAll(target, complete) : 0;
}

}  // namespace rr
