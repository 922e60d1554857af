#pragma once
#include <vector>

#include "data/data_enums.h"
#include "platform/core/scheduler.h"
#include "shell/view_base.h"

namespace rr {

struct VipStoreData;

enum class VipStute { AccumulateADs = 0, UnClaimedVip = 1, UnClaimedReward = 2, ClaimedReward = 3 };

struct VipStoreViewData : ViewData {};

// The VIP screen: the normal tier earned by twenty rewarded videos (three days a time) and the
// super tier, each with its benefit list and its daily claim.
class VipStoreView : public ViewBase {
  RR_COMPONENT(VipStoreView)
 public:
  static constexpr int kActivationDays = 3;

  // Normal panel.
  Node* normalPanel = nullptr;
  Node* btnNormal = nullptr;
  Text* txtNormalBtn = nullptr;
  Node* normalProgress = nullptr;
  Image* imgNormalFill = nullptr;
  Text* txtNormalProgress = nullptr;
  Text* txtNormalTime = nullptr;
  Node* normalRedDot = nullptr;
  Node* normalRows = nullptr;
  Text* txtDescribe = nullptr;
  // Super panel.
  Node* superPanel = nullptr;
  Node* btnSuper = nullptr;
  Image* imgSuperBtn = nullptr;
  Text* txtSuperBtn = nullptr;
  Node* superRedDot = nullptr;
  Node* superRows = nullptr;
  Node* txtSuperDescribe = nullptr;
  Image* imgSuperName = nullptr;

  std::string SprOffer = "按钮绿";         // the normal button while it can be pressed
  std::string SprWaiting = "ui/btn_grey";  // while videos are still being counted
  std::string SprSuperClaimed = "按钮蓝1";
  std::string SprSuperClaim = "ui/btn_purple";

  VipStute normalStute = VipStute::AccumulateADs;
  VipStute superStute = VipStute::ClaimedReward;

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void Close() override;
  void Refresh();
  void OnClickNormal();
  void OnClickSuper();

  template <class A>
  void PrefabFields(A& a) {
    a.Field("SprOffer", SprOffer);
    a.Field("SprWaiting", SprWaiting);
    a.Field("SprSuperClaimed", SprSuperClaimed);
    a.Field("SprSuperClaim", SprSuperClaim);
  }

 private:
  void BuildRows(VipType tier, Node* parent);
  void PayRows(VipType tier, RewardMode mode);
  void Countdown();
  void SetClickable(Node* button, bool on);
  std::vector<Node*> rows_;
  TaskId countdown_ = 0;
};

}  // namespace rr
