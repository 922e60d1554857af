#pragma once
#include "platform/core/component.h"

namespace rr {

// Gives a button's label the colour that goes with the button's picture.
class ByBtnColorChangeTextColor : public Behaviour {
  RR_COMPONENT(ByBtnColorChangeTextColor)
 public:
  void Start() override;
  void Apply();
};

}  // namespace rr
