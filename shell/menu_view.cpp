/*
 * Keeps the bars around the game's screens in step with the current view, and gives other code one
 * entry for reward flights and one for opening the store. Bind, Init and Open pass the work on to
 * the two bars, which are parts of this same prefab. From then on OnViewActive drives
 * OnFreshMenuUI, where the view's name picks the top bar's mode and the bottom tab, while
 * FreshMenuUI drives OnFresh, which redraws the red dots. The static calls look the menu up
 * through ViewManager, so callers need no pointer to it.
 */
#include "shell/menu_view.h"

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/bottom_switch.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/menu_vip_state.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {

MenuView* TheMenu() {
  ViewManager* vm = ViewManager::Instance();
  return vm && vm->isCreated("MenuView") ? vm->GetView<MenuView>() : nullptr;
}

// Both forms of ShowFlyItem end here. Without a menu the callback runs before this returns: 50
// cash is added at once, then the callback is called. A caller must therefore have its own state
// ready before the call and not count on the callback coming later.
void FlyOrCredit(int id, int count, Node* start, std::function<void()> callback, bool disableButtons) {
  MenuView* menu = TheMenu();
  if (!menu || !menu->topView) {
    // No menu to fly to: a currency is still credited, at once.
    Log::Error("MenuView界面没有创建");
    if (id == int(ItemID::Cash) || id == int(ItemID::Diamond)) Storage::Add_Item<int>(ItemID(id), count);
    if (callback) callback();
    return;
  }
  menu->topView->ShowFlyItem(id, count, start, std::move(callback), disableButtons);
}

// The bottom bar's tab for a current view, or -1 when the bar is hidden.
int TabOf(const std::string& name, bool dressUpOpen) {
  // The store's tab is 0 only while the dress-up view is closed; with it open the result is -1,
  // which hides the bottom bar.
  if (name == "StoreView") return dressUpOpen ? -1 : 0;
  if (name == "LevelView") return 1;
  if (name == "MapView") return 2;
  if (name == "JudgeView") return 3;
  if (name == "TaskView") return 4;
  return -1;
}

CurrencyMode ModeOf(const std::string& name) {
  // Names in this list get no currency mode. A view not named in this function falls through to
  // Mode_1, so a new full-screen view that must not show the bar's usual look has to be added
  // here.
  for (const char* n : {"FightResultView", "FightStartView", "FightView", "ThemeInfoView", "ADUnlockView"})
    if (name == n) return CurrencyMode::None;
  if (name == "DressUpView" || name == "StoreView") return CurrencyMode::Mode_2;
  if (name == "VipStoreView") return CurrencyMode::Mode_4;
  return CurrencyMode::Mode_1;
}

}  // namespace

void MenuView::ShowFlyItem(int id, int count, std::function<void()> callback) {
  FlyOrCredit(id, count, nullptr, std::move(callback), true);
}

void MenuView::ShowFlyItem(int id, int count, Node* start, std::function<void()> callback) {
  FlyOrCredit(id, count, start, std::move(callback), false);
}

void MenuView::OpenStore(ItemID productid) {
  if (StoreOpener) {
    StoreOpener(productid);
    return;
  }
  if (ViewManager* vm = ViewManager::Instance()) vm->OpenView(std::string("StoreView"));
}

void MenuView::Bind(Binder& b) {
  topView = b.Get<MenuTopView>("topView");
  if (topView) topView->BindParts(b, "topView/");
  bottomSwitch = b.Get<BottomSwitch>("bottomSwitch");
  if (bottomSwitch) bottomSwitch->BindParts(b, "bottomSwitch/");
  btnVipStore = b.Get<Button>("btnVipStore");
  imgVipRedPot = b.Node("btnVipStore/imgVipRedPot");
  btnDailySpin = b.Get<Button>("btnDailySpin");
  imgSpinRedPot = b.Node("btnDailySpin/imgSpinRedPot");
}

void MenuView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (topView) topView->Init(nullptr);
  if (bottomSwitch) bottomSwitch->Init(nullptr);
}

void MenuView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnVipStore,
      [] {
        if (ViewManager* vm = ViewManager::Instance()) vm->OpenView(std::string("VipStoreView"));
      },
      true);
  ButtonExtension::AddListener(
      btnDailySpin,
      [] {
        if (ViewManager* vm = ViewManager::Instance()) vm->PushView(std::string("TurnTableView"));
      },
      true);
}

void MenuView::RegisterEvent() {
  ViewBase::RegisterEvent();
  EventHub::OnViewActive.AddListener([this](ViewBase* v) { OnFreshMenuUI(v); }, GetID());
  EventHub::FreshMenuUI.AddListener([this] { OnFresh(); }, GetID());
}

void MenuView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  if (topView) topView->Open(nullptr);
  OnFresh();
  if (bottomSwitch) bottomSwitch->Open(nullptr);
}

void MenuView::FirstFramePictures(std::vector<std::string>& out) const {
  ViewBase::FirstFramePictures(out);
  if (!node()) return;
  for (const char* part : {"bottomSwitch/tgMap/sele", "btnVipStore", "btnDailySpin"})
    AddPictures(node()->Find(part), true, out);
}

void MenuView::SetTopStatu(CurrencyMode mode, std::function<void()> cb) {
  if (topView) topView->SetStatu(mode, std::move(cb));
}

// Works from the name alone. StoreView with the dress-up closed gives Mode_2, tab 0 and a visible
// bottom bar; VipStoreView gives Mode_4, tab -1 and a hidden one. The VIP store and daily spin
// buttons show on MapView and nowhere else.
void MenuView::OnFreshMenuUI(ViewBase* view) {
  if (!view) return;
  const std::string& name = view->ViewName();
  SetTopStatu(ModeOf(name), view->BackCallback());
  ViewManager* vm = ViewManager::Instance();
  bool dressUpOpen = vm && vm->IsViewOpened("DressUpView");
  int tab = TabOf(name, dressUpOpen);
  if (bottomSwitch) {
    bottomSwitch->SetSwitchStute(tab >= 0);
    if (tab >= 0) bottomSwitch->NoticeOnlyToggleShow(tab);
  }
  bool onMap = name == "MapView";
  if (btnVipStore) btnVipStore->node()->SetActive(onMap);
  if (btnDailySpin) btnDailySpin->node()->SetActive(onMap);
  // Leaving the map hides its city card: the map answers the same event itself.
  if (onMap || !(vm && vm->IsViewOpened("MapView"))) OnFresh();
}

void MenuView::OnFresh() {
  // The free spin does not wait for a VIP record: a first-day player has a spin to take.
  if (imgSpinRedPot) imgSpinRedPot->SetActive(Storage::GetInt("Table_Free", 0) == 1);
  MenuVipState vip = MenuVipState::Read();
  // Without a VIP record the dot keeps the state it had, since there is nothing to judge it by.
  if (vip.hasRecord && imgVipRedPot) imgVipRedPot->SetActive(vip.redDot);
}

RR_REGISTER_COMPONENT(MenuView);

}  // namespace rr
