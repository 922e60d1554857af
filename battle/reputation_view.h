#pragma once
#include "shell/view_base.h"

namespace rr {

class repuBox;

struct ReputationViewData : ViewData {};

// The rating pop-up the battle's photo phase opens at level 3; it carries a repuBox.
class ReputationView : public ViewBase {
  RR_COMPONENT(ReputationView)
 public:
  repuBox* box = nullptr;

  void Bind(Binder& b) override;
  void Open(ViewDataPtr data) override;
};

}  // namespace rr
