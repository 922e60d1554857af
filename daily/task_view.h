#pragma once
#include <vector>

#include "daily/every_task_logic.h"
#include "platform/core/scheduler.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

class TaskItem;

struct TaskViewData : ViewData {};

// One row of the task screen: a task's text, reward, progress and its claim and video buttons.
class TaskItem : public ViewBase {
  RR_COMPONENT(TaskItem)
 public:
  Text* txtDescribe = nullptr;
  Text* txtReward = nullptr;
  Image* imgBg = nullptr;
  Image* imgIcon = nullptr;
  Text* txtProgress = nullptr;
  Image* imgFill = nullptr;
  Node* btnClaim = nullptr;
  Node* btnVideo = nullptr;
  Node* goCompleted = nullptr;
  Node* imgLight = nullptr;
  // The reward icons of the two currencies; other items keep the row's own icon.
  std::string SprCash = "ui/icon_cash";
  std::string SprDiamond = "ui/icon_diamond";
  // The claim button's face while it can be pressed, and while it waits for the task.
  std::string SprClaim = "按钮绿";
  std::string SprClaimOff = "ui/btn_grey";

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void Close() override;
  void Fresh(const EveryTask& task);
  void OnClickClaim();
  void OnClickVideo();
  const EveryTask& Task() const { return task_; }

  template <class A>
  void PrefabFields(A& a) {
    a.Field("SprCash", SprCash);
    a.Field("SprDiamond", SprDiamond);
    a.Field("SprClaim", SprClaim);
    a.Field("SprClaimOff", SprClaimOff);
  }

 private:
  EveryTask task_;
  float claimY_ = 0;
  bool claimYKnown_ = false;
};

// The daily-task screen: today's three tasks, the reward for finishing all of them, and the
// time left until the tasks are drawn again.
class TaskView : public ViewBase {
  RR_COMPONENT(TaskView)
 public:
  Node* btnClose = nullptr;
  Node* content = nullptr;
  PoolManager itemPool;
  Text* txtTotalProgress = nullptr;
  Image* imgTotalFill = nullptr;
  Text* txtTotalReward = nullptr;
  Node* btnTotalReward = nullptr;
  Node* goTotalCompleted = nullptr;
  Node* imgGiftClose = nullptr;
  Node* imgGiftOpen = nullptr;
  Node* imgGlow = nullptr;
  Text* txtTime = nullptr;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void Close() override;
  void FreshTaskItem();
  void FreshTaskTime();
  void OnClickReward();
  const std::vector<TaskItem*>& Items() const { return items_; }

 private:
  std::vector<TaskItem*> items_;
  TaskId timer_ = 0;
  bool glowing_ = false;
};

}  // namespace rr
