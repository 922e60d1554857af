// A property tweener at work: its start values, its end values, and masked writes.
#include "platform/core/tween_property.h"

#include <cmath>
#include <memory>

#include "platform/core/tween_timeline.h"

namespace rr::tween_detail {

namespace {

float WrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Reads the property as it is now; false when the target is gone.
bool Read(const Tweener& it, Values& out) {
  if (!it.prop->read) return true;
  Object* obj = ObjectDB::Get(it.target);
  if (!obj) return false;
  it.prop->read(*obj, out);
  return true;
}

// Writes the masked components of v; false when the target is gone.
bool Write(Tweener& it, const Values& v) {
  if (!it.prop->write) {
    if (auto* set = std::get_if<FloatSetter>(&it.fn); set && *set)
      (*set)(v.v[0]);
    else if (auto* setInt = std::get_if<IntSetter>(&it.fn); setInt && *setInt)
      (*setInt)(int(std::lround(v.v[0])));
    return true;
  }
  Values cur = v;
  uint8_t full = it.prop->components;
  if ((it.mask & full) != full && !Read(it, cur)) return false;
  for (int i = 0; i < 4; ++i)
    if (it.mask & (1 << i)) cur.v[i] = v.v[i];
  Object* obj = ObjectDB::Get(it.target);
  if (!obj) return false;
  it.prop->write(*obj, cur);
  return true;
}

// Captures the start values when the playhead first reaches the tweener.
bool StartUp(Tweener& it) {
  if (!Read(it, it.from)) return false;
  it.startedUp = true;
  if (it.path) {
    Vec3 start = ToVec3(it.from);
    if (it.relative)
      for (Vec3& p : it.path->points) p += start;
    it.path->walk = std::make_unique<TweenPath>(start, it.path->points, it.path->type);
    return true;
  }
  const Values end = it.to;
  const bool angles = it.prop->angles;
  for (int i = 0; i < 4; ++i) {
    if (!(it.mask & (1 << i))) {
      it.to.v[i] = it.from.v[i];
      continue;
    }
    bool add = it.relative || (angles && it.rotate == RotateMode::Relative);
    float target = add ? it.from.v[i] + end.v[i] : end.v[i];
    if (angles && it.rotate == RotateMode::Fast && !it.relative)
      target = it.from.v[i] + WrapDegrees(target - it.from.v[i]);
    it.to.v[i] = target;
  }
  return true;
}

}  // namespace

bool ApplyProperty(Tweener& it, float progress) {
  if (!it.startedUp && !StartUp(it)) return false;
  if (it.path) return Write(it, FromVec(it.path->walk->At(progress)));
  Values v;
  for (int i = 0; i < 4; ++i) v.v[i] = Lerp(it.from.v[i], it.to.v[i], progress);
  return Write(it, v);
}

}  // namespace rr::tween_detail
