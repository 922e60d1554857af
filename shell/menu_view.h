#pragma once
#include <functional>

#include "data/game_run.h"
#include "data/item_id.h"
#include "shell/menu_top_view.h"
#include "shell/view_base.h"

namespace rr {

// How this run's store screen is opened at a currency's section and scrolled there.
struct StoreHooks {
  std::function<void(ItemID)> opener, scroller;
};
inline std::function<void(ItemID)>& RunStoreOpener() { return RunPart<StoreHooks>().opener; }
inline std::function<void(ItemID)>& RunStoreScroller() { return RunPart<StoreHooks>().scroller; }

class BottomSwitch;

// The frame around the game's screens: the top bar, the bottom bar, the VIP store and daily
// spin buttons. Opened once after loading, never closed; every change of the current view
// (EventHub::OnViewActive) sets the top bar's mode and the bottom bar.
class MenuView : public ViewBase {
  RR_COMPONENT(MenuView)
 public:
  MenuTopView* topView = nullptr;
  BottomSwitch* bottomSwitch = nullptr;
  Button* btnVipStore = nullptr;
  Node* imgVipRedPot = nullptr;
  Button* btnDailySpin = nullptr;
  Node* imgSpinRedPot = nullptr;

  // Flies `count` of item `id` to its counter and credits it when the icons land; `callback`
  // runs when the flight is over. Only cash and diamonds fly and are credited: any other id
  // just runs the callback. This form starts from the middle of the screen and keeps the
  // counter and head buttons disabled during the flight.
  static void ShowFlyItem(int id, int count, std::function<void()> callback);
  // The same from where `start` is drawn, buttons left enabled.
  static void ShowFlyItem(int id, int count, Node* start, std::function<void()> callback);

  // The store's screen sits above the menu and tells it how to be opened at a currency's
  // section and how to scroll there while it is current (each run's start-up says so). Unset,
  // the store is opened by name.
  static inline RunValue<std::function<void(ItemID)>, &RunStoreOpener> StoreOpener;
  static inline RunValue<std::function<void(ItemID)>, &RunStoreScroller> StoreScroller;
  static void OpenStore(ItemID productid);

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  // The shown pictures, and what the menu switches on as it opens on the map: the map tab's
  // selected look, the VIP store and daily spin buttons with their red dots.
  void FirstFramePictures(std::vector<std::string>& out) const override;
  void RegisterButtons() override;
  void RegisterEvent() override;

  void SetTopStatu(CurrencyMode mode, std::function<void()> cb);
  void OnFreshMenuUI(ViewBase* view);
  void OnFresh();
};

}  // namespace rr
