#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/item_id.h"
#include "platform/core/component_registry.h"
#include "platform/core/tween.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

class HeadConfig;

// The top bar's looks: what the back group, head group and counters show, and whether the
// bar slides in or out (see MenuTopView::SetStatu).
enum class CurrencyMode { None = 0, Mode_1 = 1, Mode_2 = 2, Mode_3 = 3, Mode_4 = 4 };
enum class BarShowStute { Show = 1, Hide = 2 };

// The menu's top bar: head with level and VIP border, the cash and diamond counters, the back
// button, and the reward flight that credits a currency when its coins land on a counter.
class MenuTopView : public ViewBase {
  RR_COMPONENT(MenuTopView)
 public:
  PoolManager cashAnimPool;
  PoolManager diamondAnimPool;
  Image* m_ImgNormalBg = nullptr;
  Button* btnCash = nullptr;
  Image* imgCashIcon = nullptr;
  Text* textCash = nullptr;
  Button* btnDiamond = nullptr;
  Image* imgDiamondIcon = nullptr;
  Text* textDiamond = nullptr;
  Button* btnBack = nullptr;
  Node* Back = nullptr;
  Button* btnHead = nullptr;
  Node* Head = nullptr;
  Image* headIcon = nullptr;
  Text* textLv = nullptr;
  Image* imgVipBorder = nullptr;
  Node* rectTop = nullptr;
  CurrencyMode curStatu = CurrencyMode::None;
  std::function<void()> backClick;
  const HeadConfig* headConfig = nullptr;
  bool m_IsBtnEnable = true;
  int m_count_flyitemshowing = 0;
  std::vector<std::string> SprVipList;  // 0 normal VIP, 1 super VIP, 2 both

  // Binds its parts below `prefix` of the menu's binder (the bar sits inside the menu's prefab).
  void BindParts(Binder& b, const std::string& prefix);
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void RegisterButtons() override;
  void RegisterEvent() override;

  void SetStatu(CurrencyMode mode, std::function<void()> cb);
  void PlayTopAnim(BarShowStute stute, std::function<void()> cb);
  void NumAnim(Text* text, int num, ItemID itemid);
  // start null: from the bar's parent, with the buttons disabled until the flight ends.
  void ShowFlyItem(int id, int count, Node* start, std::function<void()> callback, bool disableButtons);
  void FreshVipBorder();
  void FreshLevel();
  void FreshHead();

  template <class A>
  void PrefabFields(A& a) {
    using Json = nlohmann::ordered_json;
    a.Custom(
        "SprVipList",
        [this](const Json& j, PrefabReadContext& ctx) {
          if (!j.is_array()) return ctx.Error("SprVipList: expected a list of sprite names");
          SprVipList.clear();
          for (const Json& s : j)
            if (s.is_string()) SprVipList.push_back(s.get<std::string>());
        },
        [this](const PrefabWriteContext&) -> std::optional<Json> { return Json(SprVipList); });
  }

 private:
  // A reward flight in progress. The flights live in a list that keeps its room and each step
  // of a flight carries only its place in it, so a warm flight needs no heap.
  struct Flight {
    int id = 0;
    int count = 0;
    Handle<Node> from;
    Handle<Image> target;
    std::function<void()> callback;
    bool busy = false;
  };
  void OnClickCurrency(ItemID id);
  void FlyWhenTheBarIsIn(size_t flight);
  void LandFlight(size_t flight);
  void EndFlight(size_t flight);
  void FinishFlight();
  std::vector<Flight> flights_;
  std::vector<std::function<void()>> slideWaiting_;
  std::vector<std::function<void()>> slideRunning_;  // the waiting ones while they run
};

}  // namespace rr
