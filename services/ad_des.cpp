/*
 * Turns interstitial outcomes and placements into their text names, with an empty string for
 * values outside the enums.
 */
#include "services/ad_des.h"

#include <array>
#include <cstddef>

namespace rr {

const char* IvPlayEventName(IvPlayEvent e) {
  switch (e) {
    case IvPlayEvent::InTheClearance:
      return "InTheClearance";
    case IvPlayEvent::FailedLoading:
      return "FailedLoading";
    case IvPlayEvent::succeed:
      return "succeed";
    case IvPlayEvent::IvToRv:
      return "IvToRv";
  }
  return "";
}

const char* AdDesName(AdDes d) {
  // Indexed by the enum value, so the order must follow AdDes; too few entries would leave null
  // pointers.
  static constexpr std::array<const char*, kAdDesCount> kNames = {
      "Test",
      "Game1结算多倍奖励",
      "Game1复活",
      "Game1获取金币",
      "换装界面返回主界面",
      "拍立得返回主界面",
      "活动界面领取奖励",
      "三十秒无任何操作",
      "化妆界面点返回",
      "相册界面点返回",
      "在线奖励界面点返回",
      "角色总数量大于等于三时新建角色",
      "贴纸界面点返回",
      "转盘界面返回主菜单时",
      "比赛结束返回主界面",
      "评审结束返回主界面",
      "签到获取奖励",
  };
  size_t i = static_cast<size_t>(d);
  // A negative value converts to a huge size_t, so this one test covers both ends.
  return i < kNames.size() ? kNames[i] : "";
}

}  // namespace rr
