#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_enums.h"
#include "data/table_base.h"

namespace rr {

// One wardrobe slot.
struct TypeData {
  int ID = 0;  // GoodsType
  std::string Name;
  PrimpType PrimpTy = PrimpType::DressUp;
  std::string ImgIcon;
  bool IsOpen = false;
  std::vector<GoodsType> ListExclusion;
  int DefID = 0;
  std::string ImgBookIcon;
  int TextID = 0;
  bool IsColorful = false;
  bool IsOnlySwitch = false;
};

class TypeConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "TypeConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const TypeData* GetDataByID(int type) const;
  const TypeData* GetDataByID(GoodsType type) const { return GetDataByID(static_cast<int>(type)); }
  // Dress-up and make-up slots, open or not.
  std::vector<const TypeData*> GetDataListByRole() const;
  std::vector<const TypeData*> GetDataListByOpenPrimpType(PrimpType ptype) const;

  std::vector<TypeData> data_cache;
};

// One wearable item.
struct DressData {
  int ID = 0;
  PrimpType PrimpTy = PrimpType::DressUp;
  GoodsType GoodsTy = GoodsType::BackGround;
  std::vector<int> ContainPieceID;
  UnlockType SellType = UnlockType::Def;
  int SellPrice = 0;
  std::string ImgIcon;
  std::string ImgMask;
  bool IsLocalRes = false;
  std::vector<float> ListAlpha;
  DressSettingStute SettingStute = DressSettingStute::Skin;
  std::vector<float> ListHueVal;
  bool IsTrck = false;
  std::string ImgExtraIcon;
  Vec2 PartIconPos;
  float PartIconScale = 0;
  Color32 IconColor;
  int EffIndex = 0;
  int FromShoplistID = 0;
};

class DressConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "DressConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const DressData* GetDataByID(int id) const;
  std::vector<const DressData*> GetDataListByType(GoodsType gtype) const;
  // Position of item `id` among the items of its own slot; -1 for a negative or unknown id.
  int GetIndexByID(int id) const;
  // The items of slot `gty` that `isOwned(itemId)` accepts, in table order.
  std::vector<const DressData*> GetUnlockDataListByType(GoodsType gty, const std::function<bool(int)>& isOwned) const;

  std::vector<DressData> data_cache;
};

struct PieceData {
  int ID = 0;
  int Zorder = 0;
  PrimpType PrimpTy = PrimpType::DressUp;
  GoodsType GoodsTy = GoodsType::BackGround;
  std::string ImgName;
};

class PieceConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "PieceConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const PieceData* GetDataByID(int id) const;

  std::vector<PieceData> data_cache;
};

struct ShopListData {
  int ID = 0;
  PrimpType PrimpTy = PrimpType::DressUp;
  GoodsType GoodsTy = GoodsType::BackGround;
  std::string ImgIcon;
  bool IsColorful = false;
  std::vector<int> ListDressID;
  bool IsOpen = false;
  ItemTag ItTag = ItemTag::Normal;
  std::vector<ItemTag> ListExclusionTag;
};

// A named set of shop lists; a theme names its set.
struct ShopList {
  std::string name;
  std::vector<ShopListData> datacache;
};

class ShopListConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "ShopListConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  // The rows of the set named exactly `tablename`; nothing when no set has that name.
  std::optional<std::vector<const ShopListData*>> GetShopListByName(std::string_view tablename) const;

  std::vector<ShopList> shoplist_cache;
};

// The authored default outfit of a fresh model. The outfit record itself belongs to the
// dress-up code, which reads `default_data` (its authored JSON form) into it.
class RoleBodyConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "RoleBodyConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  TableJson default_data = TableJson::object();
};

}  // namespace rr
