/*
 * Drives a row of five toggles that open the main screens. A toggle change reaches
 * OnClickSwitchBtn, which opens the screen for that index and lets ShowLooks redraw the tabs;
 * NoticeOnlyToggleShow marks a tab silently. BindParts has to run before RegisterToggle, since an
 * unbound tab gets no listener.
 */
#include "shell/bottom_switch.h"

#include "data/game_data_tool.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/global.h"
#include "shell/menu_view.h"
#include "shell/view_manager.h"

namespace rr {

namespace {
// The position in these tables is the tab index. It must match the order in BindParts and Tab, and
// the literal 0 (shop) and 2 (map) used further down.
constexpr const char* kTabNames[BottomSwitch::kTabCount] = {"tgShop", "tgLevel", "tgMap", "tgJudge", "tgTask"};
constexpr const char* kTabViews[BottomSwitch::kTabCount] = {"StoreView", "LevelView", "MapView", "JudgeView",
                                                            "TaskView"};
}  // namespace

void BottomSwitch::BindParts(Binder& b, const std::string& p) {
  Toggle** tabs[kTabCount] = {&tgShop, &tgLevel, &tgMap, &tgJudge, &tgTask};
  for (int i = 0; i < kTabCount; ++i) {
    std::string path = p + kTabNames[i];
    *tabs[i] = b.Get<Toggle>(path);
    sele_[i] = b.Node(path + "/sele");
    icon_[i] = b.Node(path + "/icon");
  }
}

Toggle* BottomSwitch::Tab(int index) const {
  switch (index) {
    case 0:
      return tgShop;
    case 1:
      return tgLevel;
    case 2:
      return tgMap;
    case 3:
      return tgJudge;
    case 4:
      return tgTask;
    default:
      return nullptr;
  }
}

void BottomSwitch::RegisterToggle() {
  ViewBase::RegisterToggle();
  for (int i = 0; i < kTabCount; ++i)
    if (Toggle* t = Tab(i)) t->onValueChanged.AddListener([this, i](bool on) { OnClickSwitchBtn(i, on); }, this);
}

void BottomSwitch::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (tgMap) {
    // Switching the map tab on opens the map; if it is on already, open it all the same.
    if (tgMap->IsOn())
      OnClickSwitchBtn(2, true);
    else
      tgMap->SetIsOn(true);
  }
}

void BottomSwitch::SetSwitchStute(bool show) { node()->SetActive(show); }

void BottomSwitch::NoticeOnlyToggleShow(int index) {
  if (index < 0 || index >= kTabCount) return;
  current_ = index;
  // Without notification the listener does not run and no screen opens, so the looks have to be
  // set by hand afterwards.
  if (Toggle* t = Tab(index)) t->SetIsOnWithoutNotify(true);
  ShowLooks(index, true);
}

// With ison false no tab is selected and every icon shows, whatever the index.
void BottomSwitch::ShowLooks(int index, bool ison) {
  for (int i = 0; i < kTabCount; ++i) {
    bool selected = ison && i == index;
    if (sele_[i]) sele_[i]->SetActive(selected);
    if (icon_[i]) icon_[i]->SetActive(!selected);
  }
}

void BottomSwitch::OnClickSwitchBtn(int index, bool ison) {
  if (ison) {
    if (Global::A) Global::A->PlaySound(Audio::通用点击按钮);
    ViewManager* vm = ViewManager::Instance();
    const char* view = index >= 0 && index < kTabCount ? kTabViews[index] : nullptr;
    // When StoreOpener is set, the shop tab works without a registered StoreView, so it skips the
    // check below.
    bool storeHook = index == 0 && MenuView::StoreOpener;
    if (view && vm && !storeHook && !vm->IsRegister(view)) {
      // A screen not built yet: the view manager says so and the bar stays as it was.
      vm->OpenView(std::string(view));
      // The tapped toggle is already on, so the last marked tab is put back: with current_ at 2
      // the map tab lights up again.
      NoticeOnlyToggleShow(current_);
      return;
    }
    // Done before the map view opens, so that the view meets the reset selection.
    if (index == 2) GameDataTool::ResetSelectStage();
    if (index == 0)
      MenuView::OpenStore(ItemID::Cash);
    else if (view && vm)
      vm->OpenView(std::string(view));
  }
  ShowLooks(index, ison);
}

RR_REGISTER_COMPONENT(BottomSwitch);

}  // namespace rr
