#pragma once
#include "shell/view_base.h"

namespace rr {

class Animator;
class PoolManager;

struct NumShowAnimData : ViewData {
  PoolManager* pool = nullptr;  // the pool the item goes back to
  int number = 0;               // the change to show (negative when a counter goes down)
};

// A floating number over a counter: plays "addnum", counts up to its number and goes back to
// its pool when the clip ends.
class NumShowAnim : public ViewBase {
  RR_COMPONENT(NumShowAnim)
 public:
  Animator* moveAnim = nullptr;
  Text* textNum = nullptr;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;

 private:
  void BindSelf();
};

}  // namespace rr
