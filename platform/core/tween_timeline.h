// A tween's timeline: its tweeners by start time, its loops and callbacks, and how its playhead
// plays them (the tween files only; the game uses TweenRef).
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "platform/core/tween.h"
#include "platform/core/tween_path.h"
#include "platform/core/tween_property.h"

namespace rr {

namespace tween_detail {

// Frame times are sums of 1/60 s and durations often come from floats: a playhead this close
// to the end of a loop counts as there.
constexpr double kEpsilon = 1e-6;

enum class Kind : uint8_t { Property, Callback, Nested };

struct PathSpec {
  std::vector<Vec3> points;
  PathType type = PathType::Linear;
  std::unique_ptr<TweenPath> walk;  // made when the tweener starts
};

// Few tweens carry callbacks; they live apart so the stepping loop stays in the cache.
struct Callbacks {
  std::function<void()> onStart, onUpdate, onComplete, onKill;
};

// What a tweener calls: the setter of a value tween (DOFloat, DOInt) or a callback tweener's
// callback, each held as given (no wrapper around it, so a small one needs no heap).
using FloatSetter = std::function<void(float)>;
using IntSetter = std::function<void(int)>;
using Call = std::function<void()>;
using TweenerFn = std::variant<std::monostate, FloatSetter, IntSetter, Call>;

struct Tweener {
  Kind kind = Kind::Property;
  const TweenProperty* prop = &properties::kValue;
  uint8_t mask = 0xF;  // the components this tweener writes
  Ease ease = kDefaultEase;
  RotateMode rotate = RotateMode::FastBeyond360;
  bool relative = false;
  bool startedUp = false;
  ObjectID target;
  double start = 0;
  double length = 0;
  Values from, to;  // to: as asked until the tweener starts, then resolved
  TweenerFn fn;
  std::unique_ptr<PathSpec> path;
  std::unique_ptr<Tween> nested;
};

// Sets the property to its value at progress (0 start, 1 end), reading the start values when the
// playhead first reaches the tweener; false when the target is gone.
bool ApplyProperty(Tweener& it, float progress);

// A time given to a DO... function or a sequence: negative or not a number is an error line and 0.
double CleanTime(double t, const char* what);

// Runs a callback tweener's callback, if it has one; false when there is none.
inline bool RunCall(Tweener& it) {
  Call* call = std::get_if<Call>(&it.fn);
  if (!call || !*call) return false;
  (*call)();
  return true;
}

// The room of a finished tween kept for a new one: its memory (the object itself destroyed, so
// every TweenRef to it answers "gone") and its tweener list's capacity.
struct SpareTween {
  void* memory = nullptr;
  std::vector<Tweener> items;
};
struct Spares {
  // Enough for a busy screen's bursts; beyond it finished tweens are freed.
  static constexpr size_t kMaxEach = 512;
  std::vector<SpareTween> tweens, sequences;
  // Callback slots, emptied, for the next tweens that are given callbacks.
  std::vector<std::unique_ptr<Callbacks>> callbacks;
  Spares() = default;
  Spares(const Spares&) = delete;
  Spares& operator=(const Spares&) = delete;
  ~Spares();
};

}  // namespace tween_detail

// What a TweenRef names: a timeline of tweeners with its delay, loops and callbacks. A tween
// nested in a sequence is played by its sequence (parent) and has no place in the tween list.
class Tween : public Object {
 public:
  explicit Tween(bool sequence) : isSequence(sequence) {}

  bool isSequence;
  Ease ease = Ease::Linear;  // of the whole timeline (sequences)
  ObjectID target;
  std::vector<tween_detail::Tweener> items;  // by start time; equal starts in the order added
  double duration = 0;                       // one loop
  double delay = 0;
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
  Tween* parent = nullptr;
  std::unique_ptr<tween_detail::Callbacks> callbacks;
  uint8_t callbacksSet = 0;  // one bit per Slot, so a step need not look at the callbacks

  enum Slot { kStart, kUpdate, kComplete, kKill };
  std::function<void()>& Cb(Slot slot, bool set) {
    if (!callbacks) {
      Tweens* list = Tweens::Current();
      callbacks = list ? list->MakeCallbacks() : std::make_unique<tween_detail::Callbacks>();
    }
    if (set)
      callbacksSet |= uint8_t(1 << slot);
    else
      callbacksSet &= uint8_t(~(1 << slot));
    tween_detail::Callbacks& c = *callbacks;
    return slot == kStart ? c.onStart : slot == kUpdate ? c.onUpdate : slot == kComplete ? c.onComplete : c.onKill;
  }
  void Fire(Slot slot) {
    if (!(callbacksSet & (1 << slot))) return;
    tween_detail::Callbacks& c = *callbacks;
    Fire(slot == kStart ? c.onStart : slot == kUpdate ? c.onUpdate : slot == kComplete ? c.onComplete : c.onKill);
  }

  Tween* Root() {
    Tween* t = this;
    while (t->parent) t = t->parent;
    return t;
  }
  bool Dead() { return Root()->killed; }
  bool Muted() { return Root()->mute; }
  bool Editable() const { return !parent && !killed && !started && !moved && elapsed == 0; }
  double Total() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + double(loops) * duration;
  }

  void Insert(tween_detail::Tweener item) {
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double s, const tween_detail::Tweener& t) { return s < t.start; });
    duration = std::max(duration, item.start + item.length);
    lastStart = item.start;
    items.insert(at, std::move(item));
  }

  bool AnyTargetGone() const {
    if (!target.IsNull() && !ObjectDB::Get(target)) return true;
    for (const tween_detail::Tweener& it : items) {
      if (it.target != target && !it.target.IsNull() && !ObjectDB::Get(it.target)) return true;
      if (it.nested && it.nested->AnyTargetGone()) return true;
    }
    return false;
  }
  bool HasTarget(ObjectID id) const {
    if (target == id) return true;
    for (const tween_detail::Tweener& it : items)
      if (it.target == id || (it.nested && it.nested->HasTarget(id))) return true;
    return false;
  }

  // A target went away: the tween goes without running anything more.
  void Drop() {
    Tween* root = Root();
    root->killed = true;
  }

  static void Fire(std::function<void()>& fn) {
    if (!fn) return;
    // The callback may replace itself through its TweenRef; keep the running one alive.
    auto running = std::move(fn);
    running();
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
  double MapEase(double p) const {
    if (ease == Ease::Linear || duration <= 0) return p;
    return double(EaseAt(ease, float(p / duration))) * duration;
  }
  void PlayForward(double a, double b, bool fresh);
  void PlayBackward(double a, double b);
  bool PlayItem(tween_detail::Tweener& it, double local, bool forward);
  void RewindContent();
  void Reset();
  void FastForward();
};

}  // namespace rr
