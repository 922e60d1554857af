#pragma once
#include <functional>

#include "platform/core/component.h"

namespace rr {

// Counts its text widget from startNumber to endNumber.
class NumberScroller : public Behaviour {
  RR_COMPONENT(NumberScroller)
 public:
  int startNumber = 0;
  int endNumber = 100;
  float duration = 0.8f;
  void StartAnim(std::function<void()> callback = nullptr);
  template <class A>
  void PrefabFields(A& a) {
    a.Field("startNumber", startNumber);
    a.Field("endNumber", endNumber);
    a.Field("duration", duration);
  }
};

}  // namespace rr
