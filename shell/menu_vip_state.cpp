/*
 * Works out from the stored VIP record what the menu should show, without a record returning the
 * defaults: no red dot and border -1.
 */
#include "shell/menu_vip_state.h"

#include "platform/core/datetime.h"
#include "shell/global.h"
#include "shell/utils.h"
#include "state/storage.h"

namespace rr {

namespace {

// A claimed reward counts as unclaimed again once the tier's login date is a first one or an
// earlier day.
bool Taken(bool flag, VipType type) {
  if (!flag) return false;
  if (Storage::GetIsFirstLoginDate(type)) return false;
  // A login date that does not parse counts as not taken, so the red dot shows.
  std::optional<DateTime> login = DateTime::Parse(Storage::GetVipLoginDate(type));
  return login && !Utils::IsNewDayWithDay(*login);
}

}  // namespace

MenuVipState MenuVipState::Read() {
  MenuVipState s;
  s.hasRecord = Storage::HasKey("player_vip_info_data");
  if (!s.hasRecord) return s;
  VipInfoData v = Storage::GetVipInfoData();
  std::optional<DateTime> end =
      v.normalVipOverdueTimeStr.empty() ? std::nullopt : DateTime::Parse(v.normalVipOverdueTimeStr);
  s.normalRunning = end && Utils::GetNowTime() < *end;
  s.isSuper = v.isSuperVip;
  // Enough watched videos light the dot by themselves, even with the reward taken or the normal
  // VIP over.
  bool normal = (s.normalRunning && !Taken(v.hasGetNormalVipReward, VipType::NormalVIP)) ||
                v.vipWatchADs >= Global::NormalVipNeedADs;
  bool super = v.isSuperVip && !Taken(v.hasGetSuperVipReward, VipType::SuperVIP);
  s.redDot = normal || super;
  // Both tiers give 2, normal alone 0, super alone 1, neither -1.
  s.borderSprite = s.normalRunning ? (s.isSuper ? 2 : 0) : (s.isSuper ? 1 : -1);
  return s;
}

}  // namespace rr
