#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/shell_tables.h"
#include "platform/core/component_registry.h"
#include "shell/view_base.h"

namespace rr {

struct RewardItemViewData : ViewData {
  int ID = 0;  // an ItemID
  int Count = 0;
  std::function<void()> OkCallBack;
};

// Announces a currency reward ("+120" with the cash or diamond icon) and waits for OK. The
// reward itself is credited by whoever opened it.
class RewardItemView : public ViewBase {
  RR_COMPONENT(RewardItemView)
 public:
  Image* imgIcon = nullptr;
  Text* txtCount = nullptr;
  Button* btnOK = nullptr;
  std::vector<std::string> SprList;  // 0 cash, 1 diamond

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void OnClickedOK();
  const std::shared_ptr<RewardItemViewData>& Data() const { return _data; }

  template <class A>
  void PrefabFields(A& a) {
    using Json = nlohmann::ordered_json;
    a.Custom(
        "SprList",
        [this](const Json& j, PrefabReadContext& ctx) {
          if (!j.is_array()) return ctx.Error("SprList: expected a list of sprite names");
          SprList.clear();
          for (const Json& s : j)
            if (s.is_string()) SprList.push_back(s.get<std::string>());
        },
        [this](const PrefabWriteContext&) -> std::optional<Json> { return Json(SprList); });
  }

 private:
  std::shared_ptr<RewardItemViewData> _data;
  const ItemData* _itemData = nullptr;
};

}  // namespace rr
