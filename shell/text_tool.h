#pragma once
#include <string>

#include "platform/core/component.h"

namespace rr {

// A fixed text of the scene, shown in the player's language from its text id.
class TextTool : public Behaviour {
  RR_COMPONENT(TextTool)
 public:
  std::string strCode;
  void Start() override { Refresh(); }
  void OnEnable() override { Refresh(); }
  void Refresh();
  template <class A>
  void PrefabFields(A& a) {
    a.Field("strCode", strCode);
  }
};

}  // namespace rr
