// The DO... functions and NewSequence: each makes a tween and hands it to the tween list.
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/tween_timeline.h"

namespace rr {

using namespace tween_detail;

namespace {

// Builds a plain tween holding one property tweener and hands it to the list. The mask says which
// components of end count. A null target is allowed here and means a tween of a bare number, so
// callers with an object must check it first, as Make does.
TweenRef MakeTween(const char* what, const Object* target, const TweenProperty& prop, uint8_t mask, Values end,
                   double duration, Tweener* extra) {
  Tweens* list = Tweens::Current();
  if (!list) {
    Log::Error(std::string("Tween: ") + what + " needs a running engine");
    return {};
  }
  std::unique_ptr<Tween> tween = list->Make(false);
  // Extra carries what only some tweens need, such as a path, a setter, start values or a rotate
  // mode. It is moved from, so the caller's Tweener is spent afterwards. The common fields are set
  // after the move and win over whatever extra held.
  Tweener item = extra ? std::move(*extra) : Tweener{};
  item.kind = Kind::Property;
  item.prop = &prop;
  item.mask = mask;
  item.to = end;
  item.length = CleanTime(duration, what);
  // The target is kept as an ID, not a pointer: each read or write looks it up again, so an object
  // destroyed in the middle of a tween is noticed instead of being touched.
  if (target) {
    item.target = target->GetID();
    tween->target = item.target;
  }
  tween->Insert(std::move(item));
  return list->Add(std::move(tween));
}

// A tween of one property of target (a T, or a type derived from it).
template <class T>
TweenRef Make(const char* what, std::type_identity_t<const T*> target, const PropertyOf<T>& prop, uint8_t mask,
              Values end, double duration, Tweener* extra = nullptr) {
  // T comes from the property alone, so an Image can be given to a Graphic property, while an
  // unrelated type does not compile. The null check has to be here because MakeTween would take
  // null for a number tween.
  if (!target) {
    Log::Error(std::string("Tween: ") + what + " has no target");
    return {};
  }
  return MakeTween(what, target, prop, mask, end, duration, extra);
}

// A tween of a number handed to extra's setter.
TweenRef MakeValue(const char* what, Values end, double duration, Tweener& extra) {
  // kValue has no reader and no writer, so the start values set in extra stay as they are and each
  // step passes component 0 to the setter.
  return MakeTween(what, nullptr, properties::kValue, kX, end, duration, &extra);
}

// A value's place must match its mask bit: a y alone is V(0, to) with kY. The zeros in unmasked
// places are never targets, since the start-up replaces them with the start values.
Values V(float x, float y = 0, float z = 0, float w = 0) { return {{x, y, z, w}}; }

TweenRef MakePath(const char* what, Node* node, std::vector<Vec3> points, double duration, PathType type,
                  const PropertyOf<Node>& prop) {
  // Only reported, not refused: TweenPath drops the same remainder. With 7 points, 7 % 3 = 1 is
  // left out and 6 points make two segments.
  if (type == PathType::CubicBezier && points.size() % 3 != 0) {
    Log::Error(std::string("Tween: ") + what + " cubic path needs points in threes (control, control, end); " +
               std::to_string(points.size() % 3) + " left out");
  }
  if (points.empty()) Log::Error(std::string("Tween: ") + what + " has no points; the node stays");
  Tweener extra;
  extra.path = std::make_unique<PathSpec>();
  extra.path->points = std::move(points);
  extra.path->type = type;
  // The end values stay zero because a tweener with a path never uses them. The path is measured
  // only when the tween starts, as its first point is the node's position at that moment.
  return Make(what, node, prop, kXYZ, {}, duration, &extra);
}

}  // namespace

TweenRef DOLocalMove(Node* node, Vec3 to, double duration) {
  return Make("DOLocalMove", node, properties::kLocalPosition, kXYZ, V(to.x, to.y, to.z), duration);
}
// With one axis masked, each write first reads the node's current position and puts back the other
// two components. Tweens of x and y can therefore run on one node together without undoing each
// other.
TweenRef DOLocalMoveX(Node* node, float to, double duration) {
  return Make("DOLocalMoveX", node, properties::kLocalPosition, kX, V(to), duration);
}
TweenRef DOLocalMoveY(Node* node, float to, double duration) {
  return Make("DOLocalMoveY", node, properties::kLocalPosition, kY, V(0, to), duration);
}
TweenRef DOLocalMoveZ(Node* node, float to, double duration) {
  return Make("DOLocalMoveZ", node, properties::kLocalPosition, kZ, V(0, 0, to), duration);
}
// World position is read and written on each step, so the end point stays put in the world even if
// the parent moves.
TweenRef DOMove(Node* node, Vec3 to, double duration) {
  return Make("DOMove", node, properties::kWorldPosition, kXYZ, V(to.x, to.y, to.z), duration);
}
TweenRef DOMoveX(Node* node, float to, double duration) {
  return Make("DOMoveX", node, properties::kWorldPosition, kX, V(to), duration);
}
TweenRef DOMoveY(Node* node, float to, double duration) {
  return Make("DOMoveY", node, properties::kWorldPosition, kY, V(0, to), duration);
}
TweenRef DOAnchorPos(Node* node, Vec2 to, double duration) {
  return Make("DOAnchorPos", node, properties::kAnchoredPosition, kXY, V(to.x, to.y), duration);
}
TweenRef DOAnchorPosX(Node* node, float to, double duration) {
  return Make("DOAnchorPosX", node, properties::kAnchoredPosition, kX, V(to), duration);
}
TweenRef DOAnchorPosY(Node* node, float to, double duration) {
  return Make("DOAnchorPosY", node, properties::kAnchoredPosition, kY, V(0, to), duration);
}
// The one number is used for all three axes, so an uneven scale ends up even.
TweenRef DOScale(Node* node, float to, double duration) {
  return Make("DOScale", node, properties::kScale, kXYZ, V(to, to, to), duration);
}
TweenRef DOScale(Node* node, Vec3 to, double duration) {
  return Make("DOScale", node, properties::kScale, kXYZ, V(to.x, to.y, to.z), duration);
}
TweenRef DOScaleX(Node* node, float to, double duration) {
  return Make("DOScaleX", node, properties::kScale, kX, V(to), duration);
}
TweenRef DOScaleY(Node* node, float to, double duration) {
  return Make("DOScaleY", node, properties::kScale, kY, V(0, to), duration);
}
// The mode is applied when the tween starts, against the angles found then. In Fast mode, going
// from 350 to 10 gives a difference of -340, which wraps to 20, so the tween runs to 370 and not
// back through 180.
TweenRef DORotate(Node* node, Vec3 to, double duration, RotateMode mode) {
  Tweener extra;
  extra.rotate = mode;
  return Make("DORotate", node, properties::kEulerAngles, kXYZ, V(to.x, to.y, to.z), duration, &extra);
}
// The angles are added to the start angles without wrapping, so 720 makes two full turns.
TweenRef DORotateBy(Node* node, Vec3 by, double duration) { return DORotate(node, by, duration, RotateMode::Relative); }
// Writes only the alpha of the graphic's colour. DOColor writes alpha too, so when both run on one
// graphic the one stepped later wins.
TweenRef DOFade(Graphic* graphic, float alpha, double duration) {
  return Make("DOFade", graphic, properties::kAlpha, kX, V(alpha), duration);
}
TweenRef DOFade(CanvasGroup* group, float alpha, double duration) {
  return Make("DOFade", group, properties::kGroupAlpha, kX, V(alpha), duration);
}
TweenRef DOFillAmount(Image* image, float fill, double duration) {
  return Make("DOFillAmount", image, properties::kFillAmount, kX, V(fill), duration);
}
TweenRef DOColor(Graphic* graphic, Color to, double duration) {
  return Make("DOColor", graphic, properties::kColor, kXYZW, V(to.r, to.g, to.b, to.a), duration);
}
TweenRef DOFloat(float from, float to, double duration, std::function<void(float)> setter) {
  Tweener extra;
  extra.fn.emplace<FloatSetter>(std::move(setter));
  // Nothing can be read for a bare number, so the start value has to be given here.
  extra.from = V(from);
  return MakeValue("DOFloat", V(to), duration, extra);
}
// The number is tweened as a float and rounded to the nearest int for the setter: from 0 to 3, a
// progress of 0.5 gives 1.5 and the setter gets 2.
TweenRef DOInt(int from, int to, double duration, std::function<void(int)> setter) {
  Tweener extra;
  extra.fn.emplace<IntSetter>(std::move(setter));
  extra.from = V(float(from));
  return MakeValue("DOInt", V(float(to)), duration, extra);
}
TweenRef DOPath(Node* node, std::vector<Vec3> points, double duration, PathType type) {
  return MakePath("DOPath", node, std::move(points), duration, type, properties::kWorldPosition);
}
TweenRef DOLocalPath(Node* node, std::vector<Vec3> points, double duration, PathType type) {
  return MakePath("DOLocalPath", node, std::move(points), duration, type, properties::kLocalPosition);
}

TweenRef NewSequence() {
  Tweens* list = Tweens::Current();
  if (!list) {
    Log::Error("Tween: NewSequence needs a running engine");
    return {};
  }
  // The sequence starts out empty and is in the list at once; it must be filled through its
  // TweenRef before it starts playing.
  return list->Add(list->Make(true));
}

// Returns how many tweens were ended, and 0 for a null target or when no engine runs. With
// complete set, each one is completed instead of just killed.
int DOKill(const Object* target, bool complete) {
  Tweens* list = Tweens::Current();
  return list ? list->KillAll(target, complete) : 0;
}

}  // namespace rr
