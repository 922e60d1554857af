#pragma once

namespace rr {

// The outcome of an interstitial request.
enum class IvPlayEvent {
  InTheClearance = 0,  // refused: the cool-down has not run out
  FailedLoading = 1,   // nothing ready, or it failed to display
  succeed = 2,         // shown and closed, or skipped by the facade's gates
  IvToRv = 3,          // a stand-in for a missing rewarded video was closed
};
const char* IvPlayEventName(IvPlayEvent e);

// Placements of interstitials; the member's name is the text sent as the placement.
enum class AdDes {
  Test = 0,
  Game1结算多倍奖励 = 1,
  Game1复活 = 2,
  Game1获取金币 = 3,
  换装界面返回主界面 = 4,
  拍立得返回主界面 = 5,
  活动界面领取奖励 = 6,
  三十秒无任何操作 = 7,
  化妆界面点返回 = 8,
  相册界面点返回 = 9,
  在线奖励界面点返回 = 10,
  角色总数量大于等于三时新建角色 = 11,
  贴纸界面点返回 = 12,
  转盘界面返回主菜单时 = 13,
  比赛结束返回主界面 = 14,
  评审结束返回主界面 = 15,
  签到获取奖励 = 16,
};
inline constexpr int kAdDesCount = 17;
// The member's name ("换装界面返回主界面"); "" outside the list.
const char* AdDesName(AdDes d);

}  // namespace rr
