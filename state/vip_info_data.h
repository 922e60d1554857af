#pragma once
#include <string>

namespace rr {

// The player's VIP record.
struct VipInfoData {
  int vipWatchADs = 0;                  // rewarded videos counted toward the next activation
  std::string normalVipOverdueTimeStr;  // when normal VIP ends ("YYYY-MM-DD HH:MM:SS"); empty: none
  bool hasGetNormalVipReward = false;
  bool isSuperVip = false;
  bool hasGetSuperVipReward = false;
};

}  // namespace rr
