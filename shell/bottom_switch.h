#pragma once
#include <array>

#include "shell/view_base.h"

namespace rr {

// The menu's bottom bar: five tabs (shop, levels, map, judging, tasks) in one toggle group.
// Each tab has a "sele" child (selected look) and an "icon" child (normal look).
class BottomSwitch : public ViewBase {
  RR_COMPONENT(BottomSwitch)
 public:
  static constexpr int kTabCount = 5;
  Toggle* tgShop = nullptr;
  Toggle* tgLevel = nullptr;
  Toggle* tgMap = nullptr;
  Toggle* tgJudge = nullptr;
  Toggle* tgTask = nullptr;

  void BindParts(Binder& b, const std::string& prefix);
  void RegisterToggle() override;
  void Open(ViewDataPtr data) override;

  // Shows or hides the bar.
  void SetSwitchStute(bool show);
  // Marks tab `index` as the current one without opening its screen.
  void NoticeOnlyToggleShow(int index);
  void OnClickSwitchBtn(int index, bool ison);
  Toggle* Tab(int index) const;

 private:
  void ShowLooks(int index, bool ison);
  int current_ = 2;  // the tab marked last
  std::array<Node*, kTabCount> sele_{};
  std::array<Node*, kTabCount> icon_{};
};

}  // namespace rr
