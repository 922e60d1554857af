/*
 * Gathers the level, theme, task and shop-list rows of one battle theme and answers which lists
 * and items can be used. Build looks the rows up and keeps each with its table, so a lost table
 * can be noticed later. PositionsOf sorts the lists by goods type on first use, and GetCache
 * returns the open ones from that index. The unlock and trial checks read Storage on every call.
 */
#include "battle/theme/custom_theme_data.h"

#include <string>

#include "data/game_data_tool.h"
#include "platform/core/log.h"
#include "state/storage.h"

namespace rr {

const std::vector<GoodsType>& CustomThemeData::GetTypeList() const {
  // A shared empty list lets the method return a reference even without a theme.
  static const std::vector<GoodsType> none;
  return themeData ? themeData->IncludeType : none;
}

const std::vector<uint32_t>& CustomThemeData::PositionsOf(GoodsType type) const {
  static const std::vector<uint32_t> none;
  // The index is rebuilt when the cache size changes. The empty check covers a first call on an
  // empty cache, where the sizes may already match but there are no slots to read.
  if (indexed_ != shoplistCache.size() || bySlot_.empty()) {
    // Slots run from 0 to kGoodsTypeCount inclusive, hence the extra one.
    bySlot_.assign(kGoodsTypeCount + 1, {});
    for (uint32_t i = 0; i < shoplistCache.size(); ++i) {
      const ShopListData* list = shoplistCache[i];
      int slot = list ? static_cast<int>(list->GoodsTy) : -1;
      if (slot >= 0 && slot <= kGoodsTypeCount) bySlot_[slot].push_back(i);
    }
    // A cache whose table is gone indexes nothing; it is indexed again once it changes.
    indexed_ = shoplistCache.size();
  }
  int slot = static_cast<int>(type);
  return slot >= 0 && slot <= kGoodsTypeCount ? bySlot_[slot] : none;
}

std::vector<const ShopListData*> CustomThemeData::GetCache(GoodsType type) const {
  std::vector<const ShopListData*> out;
  // The lists come from one table: its handle is checked once per table met, not once per row.
  ObjectID checked;
  // Starts false, so a row whose table equals the default id is left out without being read.
  bool alive = false;
  for (uint32_t i : PositionsOf(type)) {
    const RowRef<ShopListData>& ref = shoplistCache[i];
    if (!(ref.Table() == checked)) {
      checked = ref.Table();
      alive = ref.TableAlive();
    }
    const ShopListData* list = alive ? ref.UncheckedRow() : nullptr;
    // The type is compared again because the index may be older than the row's present contents.
    if (list && list->GoodsTy == type && list->IsOpen) out.push_back(list);
  }
  return out;
}

const ShopListData* CustomThemeData::GetData(int shopid) const {
  for (const ShopListData* list : shoplistCache)
    if (list && list->ID == shopid) return list;
  return nullptr;
}

bool CustomThemeData::IsShoplistOnTrail(int shoplistid) const {
  return !Storage::GetSholistOnTrialTime(shoplistid).empty();
}

bool CustomThemeData::IsShoplistVaild(int shoplistid) const {
  // The trial check comes first, so a list on trial passes even when it is not in this theme.
  if (IsShoplistOnTrail(shoplistid)) return true;
  const ShopListData* list = GetData(shoplistid);
  if (!list || list->ListDressID.empty()) {
    Log::Error("shop list " + std::to_string(shoplistid) + " is not in the battle theme or has no items");
    return false;
  }
  // The first item stands for the whole list; the others are not checked.
  return Storage::GetIsItemUnlock(list->ListDressID.front());
}

bool CustomThemeData::IsDressUnlock(int dressid) const { return Storage::GetIsItemUnlock(dressid); }

// Returns null for an unknown theme. A theme whose shop-list set is missing still gives an object,
// with an empty cache and a logged error, so callers must expect no lists.
std::shared_ptr<CustomThemeData> CustomThemeData::Build(const LevelData* level, int themeid) {
  const ThemeData* theme = GameDataTool::GetThemeData(themeid);
  if (!theme) {
    Log::Error("battle theme " + std::to_string(themeid) + " does not exist");
    return nullptr;
  }
  auto ctd = std::make_shared<CustomThemeData>();
  GameDataTool& tables = GameDataTool::Instance();
  ctd->levelData = {tables.LevelConfig(), level};
  ctd->themeData = {tables.ThemeConfig(), theme};
  ctd->themeTaskData = {tables.ThemeTaskConfig(),
                        GameDataTool::GetThemeTaskData(GameDataTool::GetThemeTaskID(themeid))};
  if (auto lists = GameDataTool::GetShopList(theme->ShopListName)) {
    for (const ShopListData* list : *lists) ctd->shoplistCache.emplace_back(tables.ShopListConfig(), list);
  } else {
    Log::Error("battle theme " + std::to_string(themeid) + " names no shop-list set '" + theme->ShopListName + "'");
  }
  return ctd;
}

}  // namespace rr
