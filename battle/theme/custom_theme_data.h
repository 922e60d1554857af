#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/battle_tables.h"
#include "data/table_store.h"
#include "data/wardrobe_tables.h"
#include "shell/view_base.h"

namespace rr {

// The battle in progress: its level, theme, brief and the theme's shop lists. The rows belong
// to the loaded tables; the context holds them by weak row references (null once their table
// is gone) and never changes them. The battle start builds one and puts it in Global::CTD,
// where it stays until the next battle start or the end of the run.
class CustomThemeData : public ViewData {
 public:
  RowRef<LevelData> levelData;
  RowRef<ThemeData> themeData;
  RowRef<ThemeTaskData> themeTaskData;
  std::vector<RowRef<ShopListData>> shoplistCache;

  // The theme's wanted slots (its IncludeType list itself); empty without a theme.
  const std::vector<GoodsType>& GetTypeList() const;
  // The open shop lists of slot `type`, in cache order.
  std::vector<const ShopListData*> GetCache(GoodsType type) const;
  // The first shop list with that id, or null.
  const ShopListData* GetData(int shopid) const;
  bool IsShoplistOnTrail(int shoplistid) const;
  // On trial, or its first item is owned. A list outside the cache or without items is not
  // valid (with an error line).
  bool IsShoplistVaild(int shoplistid) const;
  bool IsDressUnlock(int dressid) const;

  // Level `level`, theme `themeid` with a freshly drawn brief, and the theme's shop-list set.
  // Null, with an error line, when the theme does not exist.
  static std::shared_ptr<CustomThemeData> Build(const LevelData* level, int themeid);

 private:
  // Positions in shoplistCache by slot, so a lookup reads only its slot's lists. Build fills the
  // cache; the index is made on the first lookup and again after the cache changed size.
  const std::vector<uint32_t>& PositionsOf(GoodsType type) const;
  mutable std::vector<std::vector<uint32_t>> bySlot_;
  mutable size_t indexed_ = 0;
};

}  // namespace rr
