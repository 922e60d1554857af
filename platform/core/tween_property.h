// The properties tweens animate: one table of readers and writers (the tween files only).
#pragma once
#include <cstdint>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/widgets.h"

namespace rr::tween_detail {

// Up to four components of a tweened value: x y z of a vector, r g b a of a colour, or one number.
struct Values {
  float v[4] = {0, 0, 0, 0};
};

// Component masks: bit i stands for component i.
inline constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXY = 3, kXYZ = 7, kXYZW = 0xF;

inline Values FromVec(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
inline Values FromVec(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
inline Vec3 ToVec3(const Values& v) { return {v.v[0], v.v[1], v.v[2]}; }

// How a tweener reads and writes one property of its target. A property without a reader has
// no target: the tweener hands its value to a setter of its own (DOFloat, DOInt).
struct TweenProperty {
  uint8_t components;  // the mask of every component the property has
  bool angles;         // euler angles in degrees, which a RotateMode turns
  void (*read)(const Object& target, Values& out);
  void (*write)(Object& target, const Values& v);
};

// A property of objects of type T. The DO... functions take a T*, so a row is only ever given
// a target of its own type (the readers and writers cast without checking).
template <class T>
struct PropertyOf : TweenProperty {};

template <class T, class Read, class Write>
constexpr PropertyOf<T> Property(uint8_t components, Read read, Write write, bool angles = false) {
  return {{components, angles, [](const Object& o, Values& out) { out = Read{}(static_cast<const T&>(o)); },
           [](Object& o, const Values& v) { Write{}(static_cast<T&>(o), v); }}};
}

// Every tweened property, one row each: adding a property is adding its row (and the DO...
// function that offers it).
namespace properties {
inline constexpr auto kLocalPosition = Property<Node>(
    kXYZ, [](const Node& n) { return FromVec(n.LocalPosition()); },
    [](Node& n, const Values& v) { n.SetLocalPosition(ToVec3(v)); });
inline constexpr auto kWorldPosition = Property<Node>(
    kXYZ, [](const Node& n) { return FromVec(n.WorldPosition()); },
    [](Node& n, const Values& v) { n.SetWorldPosition(ToVec3(v)); });
inline constexpr auto kAnchoredPosition = Property<Node>(
    kXY, [](const Node& n) { return FromVec(n.AnchoredPosition()); },
    [](Node& n, const Values& v) {
      n.SetAnchoredPosition({v.v[0], v.v[1]});
    });
inline constexpr auto kScale = Property<Node>(
    kXYZ, [](const Node& n) { return FromVec(n.LocalScale()); },
    [](Node& n, const Values& v) { n.SetLocalScale(ToVec3(v)); });
inline constexpr auto kEulerAngles = Property<Node>(
    kXYZ, [](const Node& n) { return FromVec(n.LocalEulerAngles()); },
    [](Node& n, const Values& v) { n.SetLocalEulerAngles(ToVec3(v)); }, true);
inline constexpr auto kAlpha = Property<Graphic>(
    kX, [](const Graphic& g) { return Values{{g.color.a}}; }, [](Graphic& g, const Values& v) { g.color.a = v.v[0]; });
inline constexpr auto kGroupAlpha = Property<CanvasGroup>(
    kX, [](const CanvasGroup& g) { return Values{{g.alpha}}; },
    [](CanvasGroup& g, const Values& v) { g.alpha = v.v[0]; });
inline constexpr auto kFillAmount = Property<Image>(
    kX, [](const Image& i) { return Values{{i.fillAmount}}; },
    [](Image& i, const Values& v) { i.SetFillAmount(v.v[0]); });
inline constexpr auto kColor = Property<Graphic>(
    kXYZW,
    [](const Graphic& g) {
      return Values{{g.color.r, g.color.g, g.color.b, g.color.a}};
    },
    [](Graphic& g, const Values& v) {
      g.color = {v.v[0], v.v[1], v.v[2], v.v[3]};
    });
inline constexpr PropertyOf<void> kValue{{kX, false, nullptr, nullptr}};
}  // namespace properties

}  // namespace rr::tween_detail
