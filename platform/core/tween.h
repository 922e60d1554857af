#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ease.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rr {

class CanvasGroup;
class Graphic;
class Image;
class Node;
class Tween;
namespace tween_detail {
struct Callbacks;
struct Spares;
}  // namespace tween_detail

// Restart jumps back to the start at every loop; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };
// Linear: straight segments through the points. CubicBezier: the points come in triples
// (control 1, control 2, end) per segment, and the path is run at constant speed.
enum class PathType { Linear, CubicBezier };
// Fast: each angle turns the short way to the target. FastBeyond360: straight from the
// current angles to the target ones, full turns included. Relative: the target is added.
enum class RotateMode { Fast, FastBeyond360, Relative };

// A weak reference to a tween. Every call on a tween that is gone (finished, killed, or
// dropped with its target) does nothing and returns the same reference, so an animation
// reads as one chain: DOScale(node, 1.2f, 0.2f).SetLoops(4, LoopType::Yoyo).OnComplete(cb).
//
// A tween is a timeline of tweeners: property changes, intervals, callbacks and whole
// tweens nested in it. A tween made by a DO... function holds one property tweener; a
// sequence (NewSequence) starts empty and is built with Append, Join and Insert before it
// starts playing, which is at the first tween step after it was made.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(ObjectID id) : id_(id) {}
  ObjectID ID() const { return id_; }
  bool operator==(const TweenRef&) const = default;

  // Alive and not killed; a tween inside a sequence answers for its sequence.
  bool IsActive() const;
  // Active, started or waiting for its delay, and not paused.
  bool IsPlaying() const;
  // One loop, or (includeLoops) delay and all loops; infinity for endless loops.
  double Duration(bool includeLoops = true) const;
  // Seconds played, delay included.
  double Elapsed() const;
  int CompletedLoops() const;

  // For a sequence the curve of its whole timeline (linear unless set); for any other tween
  // the curve of its own tweeners (out-quad unless set).
  TweenRef SetEase(Ease ease) const;
  TweenRef SetDelay(double seconds) const;
  // loops: how many times the timeline plays; -1 forever (inside a sequence -1 counts as 1).
  TweenRef SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Unscaled time ignores Time::timeScale.
  TweenRef SetUpdate(bool unscaledTime) const;
  // End values are offsets from the values found when the tween starts.
  TweenRef SetRelative(bool relative = true) const;
  // Binds the tween to an object: killed with it, found by Tweens::KillAll(object).
  TweenRef SetTarget(const Object* target) const;

  TweenRef OnStart(std::function<void()> fn) const;
  TweenRef OnUpdate(std::function<void()> fn) const;
  TweenRef OnComplete(std::function<void()> fn) const;
  TweenRef OnKill(std::function<void()> fn) const;

  // Building a timeline (before it starts playing). The tween added moves into this one and
  // is played by it from then on.
  TweenRef Append(TweenRef tween) const;
  TweenRef Join(TweenRef tween) const;  // starts with the item added last
  TweenRef Insert(double atTime, TweenRef tween) const;
  TweenRef AppendInterval(double seconds) const;
  TweenRef PrependInterval(double seconds) const;
  TweenRef AppendCallback(std::function<void()> fn) const;
  TweenRef InsertCallback(double atTime, std::function<void()> fn) const;

  // Kill stops the tween where it is (or, with complete, jumps to the end first) and runs
  // OnKill. Complete jumps to the end (endless loops: the end of the current loop), runs
  // OnComplete and kills; callbacks inserted on the way run only withCallbacks.
  void Kill(bool complete = false) const;
  void Complete(bool withCallbacks = false) const;
  void Pause() const;
  void Play() const;

 private:
  Tween* Live() const;      // top-level or nested, not killed
  Tween* Control() const;   // top-level only (nested tweens are driven by their sequence)
  Tween* Editable() const;  // top-level, not started
  ObjectID id_;
};

// Steps every tween at the tween phase of the frame, in scaled or unscaled time. Tweens
// made during a step (in a callback) start at the next step; killed tweens are removed after
// the step, so killing, completing or making tweens from any callback is safe.
class Tweens : public EngineService {
 public:
  Tweens();
  ~Tweens() override;
  void OnPhase(FramePhase phase, Engine& engine) override;

  // The tweens of the current engine (created on first use); null without an engine.
  static Tweens* Current();

  // One step of every playing tween; the engine calls it with the frame's times.
  void Step(double scaledDt, double unscaledDt);
  // Kills every tween that animates or is bound to target (sequences holding such a tween
  // included); returns how many.
  int KillAll(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  size_t ActiveCount() const;

  // A new tween (a sequence, or a tween of its own tweeners) for Add, made in the room of a
  // finished one of the same kind when there is one: a warm game makes tweens without the heap.
  std::unique_ptr<Tween> Make(bool sequence);
  // A tween's callback slots, when it is first given one, kept from a finished tween if any.
  std::unique_ptr<tween_detail::Callbacks> MakeCallbacks();
  // Takes a new tween; used by the DO... functions.
  TweenRef Add(std::unique_ptr<Tween> tween);
  // Moves a top-level tween out of this list (when it goes into a sequence).
  std::unique_ptr<Tween> Take(Tween* tween);

 private:
  void Sweep();
  // A finished tween (and the tweens nested in it) goes to the spares.
  void Retire(std::unique_ptr<Tween> tween);

  std::vector<std::unique_ptr<Tween>> tweens_;
  std::unique_ptr<tween_detail::Spares> spares_;
  bool sweep_ = false;
  int stepping_ = 0;
};

// Transform tweens. Positions are in the parent's space (Local), the scene's (DOMove) or the
// rect's anchored position; angles in degrees, z about the view axis.
TweenRef DOLocalMove(Node* node, Vec3 to, double duration);
TweenRef DOLocalMoveX(Node* node, float to, double duration);
TweenRef DOLocalMoveY(Node* node, float to, double duration);
TweenRef DOLocalMoveZ(Node* node, float to, double duration);
TweenRef DOMove(Node* node, Vec3 to, double duration);
TweenRef DOMoveX(Node* node, float to, double duration);
TweenRef DOMoveY(Node* node, float to, double duration);
TweenRef DOAnchorPos(Node* node, Vec2 to, double duration);
TweenRef DOAnchorPosX(Node* node, float to, double duration);
TweenRef DOAnchorPosY(Node* node, float to, double duration);
TweenRef DOScale(Node* node, float to, double duration);
TweenRef DOScale(Node* node, Vec3 to, double duration);
TweenRef DOScaleX(Node* node, float to, double duration);
TweenRef DOScaleY(Node* node, float to, double duration);
// The node's own euler angles (a node has no separate world rotation to turn).
TweenRef DORotate(Node* node, Vec3 to, double duration, RotateMode mode = RotateMode::Fast);
TweenRef DORotateBy(Node* node, Vec3 by, double duration);

// Widget tweens.
TweenRef DOFade(Graphic* graphic, float alpha, double duration);
TweenRef DOFade(CanvasGroup* group, float alpha, double duration);
TweenRef DOFillAmount(Image* image, float fill, double duration);
TweenRef DOColor(Graphic* graphic, Color to, double duration);

// Value tweens: the setter gets the value at every step (ints rounded to the nearest).
// Bind them to the object the setter writes to with SetTarget.
TweenRef DOFloat(float from, float to, double duration, std::function<void(float)> setter);
TweenRef DOInt(int from, int to, double duration, std::function<void(int)> setter);

// Moves along a path starting at the node's position when the tween starts: DOPath in scene
// space, DOLocalPath in the parent's space. The whole path takes duration, at constant speed
// along its length (a cubic segment's length is measured with 10 samples).
TweenRef DOPath(Node* node, std::vector<Vec3> points, double duration, PathType type = PathType::Linear);
TweenRef DOLocalPath(Node* node, std::vector<Vec3> points, double duration, PathType type = PathType::Linear);

TweenRef NewSequence();
// Tweens::KillAll on the current engine's tweens.
int DOKill(const Object* target, bool complete = false);

}  // namespace rr
