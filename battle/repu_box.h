#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scheduler.h"
#include "platform/core/widgets.h"

namespace rr {

// The rating prompt: five stars; five go to the store page, fewer open the feedback board.
// The box lives on its own node; the rating pop-up and the settings screen each carry one.
class repuBox : public Behaviour {
  RR_COMPONENT(repuBox)
 public:
  Handle<Node> currView;  // the pop-up that hosts the box; empty in the settings screen
  Node* board1 = nullptr;
  Node* board2 = nullptr;
  Button* btnClose = nullptr;
  Button* btnNothx = nullptr;
  Node* starsBox = nullptr;
  InputField* input = nullptr;
  Button* btnEnter = nullptr;
  int currClickindex = -1;

  static constexpr double kStarDelay = 0.5;

  void Start() override;
  // Star board shown, feedback board hidden, the text emptied, every star dark.
  void ResetCurrView();
  void ClickStarBtn(int index);
  void hideTheView();
  void OnClickEnter();
  // The game's page in the store; false (logged) when the address is refused.
  bool Apprais();

 private:
  void BindParts();
  bool bound_ = false;
  TaskId pending_ = 0;
};

}  // namespace rr
