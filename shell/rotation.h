#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rr {

// Turns its object about its own axes by Speed x Direction degrees a second.
class Rotation : public Behaviour {
  RR_COMPONENT(Rotation)
 public:
  float Speed = 0;
  Vec3 Direction;
  void Update() override;
  template <class A>
  void PrefabFields(A& a) {
    a.Field("Speed", Speed);
    a.Field("Direction", Direction);
  }
};

}  // namespace rr
