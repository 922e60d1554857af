/*
 * Fills the wardrobe tables from their JSON and answers lookups on them by scanning the rows in
 * table order. Lookups hand out pointers into the tables' own vectors, so those vectors must not
 * grow, shrink or be read again while a caller holds a result. Where an id or set name occurs
 * twice, the first row wins. A failed lookup gives null, -1, an empty list or no value, depending
 * on the method.
 */
#include "data/wardrobe_tables.h"

namespace rr {

// A key missing from a row keeps the default in TypeData, but the row list itself is required.
// Enum values are cast from integers with no check that they match a named enumerator.
void TypeConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, TypeData& row) {
        r.Int("ID", row.ID);
        r.String("Name", row.Name);
        r.Enum("PrimpTy", row.PrimpTy);
        r.String("ImgIcon", row.ImgIcon);
        r.Bool("IsOpen", row.IsOpen);
        r.EnumList("ListExclusion", row.ListExclusion);
        r.Int("DefID", row.DefID);
        r.String("ImgBookIcon", row.ImgBookIcon);
        r.Int("TextID", row.TextID);
        r.Bool("IsColorful", row.IsColorful);
        r.Bool("IsOnlySwitch", row.IsOnlySwitch);
      },
      true);
}

const TypeData* TypeConfig::GetDataByID(int type) const {
  for (const TypeData& row : data_cache)
    if (row.ID == type) return &row;
  return nullptr;
}

std::vector<const TypeData*> TypeConfig::GetDataListByRole() const {
  std::vector<const TypeData*> out;
  for (const TypeData& row : data_cache)
    if (row.PrimpTy == PrimpType::DressUp || row.PrimpTy == PrimpType::MakeUp) out.push_back(&row);
  return out;
}

std::vector<const TypeData*> TypeConfig::GetDataListByOpenPrimpType(PrimpType ptype) const {
  std::vector<const TypeData*> out;
  for (const TypeData& row : data_cache)
    if (row.IsOpen && row.PrimpTy == ptype) out.push_back(&row);
  return out;
}

void DressConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, DressData& row) {
        r.Int("ID", row.ID);
        r.Enum("PrimpTy", row.PrimpTy);
        r.Enum("GoodsTy", row.GoodsTy);
        r.IntList("ContainPieceID", row.ContainPieceID);
        r.Enum("SellType", row.SellType);
        r.Int("SellPrice", row.SellPrice);
        r.String("ImgIcon", row.ImgIcon);
        r.String("ImgMask", row.ImgMask);
        r.Bool("IsLocalRes", row.IsLocalRes);
        r.FloatList("ListAlpha", row.ListAlpha);
        r.Enum("SettingStute", row.SettingStute);
        r.FloatList("ListHueVal", row.ListHueVal);
        r.Bool("IsTrck", row.IsTrck);
        r.String("ImgExtraIcon", row.ImgExtraIcon);
        r.Vector2("PartIconPos", row.PartIconPos);
        r.Float("PartIconScale", row.PartIconScale);
        // Channels left out stay at 255, so {"r": 10} gives (10, 255, 255, 255).
        r.Colour("IconColor", row.IconColor);
        r.Int("EffIndex", row.EffIndex);
        r.Int("FromShoplistID", row.FromShoplistID);
      },
      true);
}

const DressData* DressConfig::GetDataByID(int id) const {
  for (const DressData& row : data_cache)
    if (row.ID == id) return &row;
  return nullptr;
}

std::vector<const DressData*> DressConfig::GetDataListByType(GoodsType gtype) const {
  std::vector<const DressData*> out;
  for (const DressData& row : data_cache)
    if (row.GoodsTy == gtype) out.push_back(&row);
  return out;
}

// Counts the rows of the item's slot that come before it. If the rows' slots run A, B, A, A, the
// last row has index 2, as the B row is skipped.
int DressConfig::GetIndexByID(int id) const {
  if (id < 0) return -1;
  const DressData* item = GetDataByID(id);
  if (!item) return -1;
  int index = 0;
  for (const DressData& row : data_cache) {
    if (row.GoodsTy != item->GoodsTy) continue;
    // Compared by address, so with a repeated id the index is that of the row GetDataByID found.
    if (&row == item) return index;
    ++index;
  }
  return -1;
}

std::vector<const DressData*> DressConfig::GetUnlockDataListByType(GoodsType gty,
                                                                   const std::function<bool(int)>& isOwned) const {
  std::vector<const DressData*> out;
  for (const DressData& row : data_cache)
    if (row.GoodsTy == gty && isOwned && isOwned(row.ID)) out.push_back(&row);
  return out;
}

void PieceConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, PieceData& row) {
        r.Int("ID", row.ID);
        r.Int("Zorder", row.Zorder);
        r.Enum("PrimpTy", row.PrimpTy);
        r.Enum("GoodsTy", row.GoodsTy);
        r.String("ImgName", row.ImgName);
      },
      true);
}

const PieceData* PieceConfig::GetDataByID(int id) const {
  for (const PieceData& row : data_cache)
    if (row.ID == id) return &row;
  return nullptr;
}

void ShopListConfig::Read(TableFields& f) {
  f.Rows(
      "shoplist_cache", shoplist_cache,
      [](TableFields& s, ShopList& set) {
        s.String("name", set.name);
        // Not required, unlike the outer list: a set without "datacache" is valid and has no rows.
        // Paths nest, so a fault here reads like "shoplist_cache[1].datacache[4].ID".
        s.Rows("datacache", set.datacache, [](TableFields& r, ShopListData& row) {
          r.Int("ID", row.ID);
          r.Enum("PrimpTy", row.PrimpTy);
          r.Enum("GoodsTy", row.GoodsTy);
          r.String("ImgIcon", row.ImgIcon);
          r.Bool("IsColorful", row.IsColorful);
          r.IntList("ListDressID", row.ListDressID);
          r.Bool("IsOpen", row.IsOpen);
          r.Enum("ItTag", row.ItTag);
          r.EnumList("ListExclusionTag", row.ListExclusionTag);
        });
      },
      true);
}

// The optional separates an unknown name from a known set with no rows, which returns an empty
// list.
std::optional<std::vector<const ShopListData*>> ShopListConfig::GetShopListByName(std::string_view tablename) const {
  for (const ShopList& set : shoplist_cache) {
    if (set.name != tablename) continue;
    std::vector<const ShopListData*> out;
    out.reserve(set.datacache.size());
    for (const ShopListData& row : set.datacache) out.push_back(&row);
    return out;
  }
  return std::nullopt;
}

// Only the presence of an object is checked here; its contents are copied unexamined. If it is
// missing, the loader swaps in a fresh table whose default_data is an empty object.
void RoleBodyConfig::Read(TableFields& f) { f.Object("default_data", default_data, true); }

}  // namespace rr
