/*
 * Decides whether the player owns a wardrobe item and lends out whole shop lists for a limited
 * time. Ownership is one stored flag per item id, read by IsOwned and written by
 * SetItemUnlockForever. A trial sets that flag for the items of a list and stores its end time
 * under the list's key; the reset clears both. Without the list in the battle theme neither
 * changes anything.
 */
#include "dressup/item_ownership.h"

#include <vector>

#include "battle/theme/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "platform/core/log.h"
#include "shell/global.h"
#include "shell/utils.h"
#include "state/storage.h"

namespace rr {
namespace {

bool OwnedFromTheStart(const DressData& item) {
  return item.SellType == UnlockType::Def || item.SellType == UnlockType::Free;
}

// The items of the battle theme's list `shoplistid` that are not owned from the start; null
// (with an error line) when there is no battle theme or the list is not in it.
const ShopListData* TrialList(int shoplistid) {
  const ShopListData* list = Global::CTD ? Global::CTD->GetData(shoplistid) : nullptr;
  if (!list) Log::Error("shop list " + std::to_string(shoplistid) + " is not in the current battle theme; no trial");
  return list;
}

void SetListOwnership(const ShopListData& list, bool owned) {
  for (int id : list.ListDressID) {
    const DressData* item = GameDataTool::GetDressData(id);
    // Items owned from the start get no flag, since IsOwned answers for them before reading one.
    if (item && !OwnedFromTheStart(*item)) Storage::SetItemUnlockForever(id, owned);
  }
}

}  // namespace

bool ItemOwnership::IsOwned(const DressData& item) {
  if (OwnedFromTheStart(item)) return true;
  // A missing step counter reads as 0, so a new player owns everything until it reaches 1.
  if (Storage::GetInt(kDressUpStepKey, 0) < 1) return true;
  return Storage::GetInt(kDressItemKey, item.ID, 0) == 1;
}

bool Storage::GetIsItemUnlock(int id) {
  const DressData* item = GameDataTool::GetDressData(id);
  return item && ItemOwnership::IsOwned(*item);
}

void Storage::SetItemUnlockForever(int id, bool isunlock) { SetInt(ItemOwnership::DressItemKey(id), isunlock ? 1 : 0); }

void Storage::SetSholistOnTrialTime(int shoplistid) {
  const ShopListData* list = TrialList(shoplistid);
  if (!list) return;
  // The end of the trial is stored, not its start: 12 * 3600 = 43200 seconds from now.
  DateTime end = Utils::GetNowTime().AddSeconds(int64_t(ItemOwnership::kTrialHours) * 3600);
  SetString(ItemOwnership::TrialKey(shoplistid), end.ToString());
  SetListOwnership(*list, true);
}

void Storage::ResetSholistOnTrialTime(int shoplistid) {
  const ShopListData* list = TrialList(shoplistid);
  if (!list) return;
  SetString(ItemOwnership::TrialKey(shoplistid), "");
  SetListOwnership(*list, false);
}

std::string Storage::GetSholistOnTrialTime(int shoplistid) {
  return GetString(ItemOwnership::kShopListTrialKey, shoplistid);
}

}  // namespace rr
