#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/item_id.h"
#include "data/data_enums.h"
#include "data/table_base.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace rr {

// One text in every language: lang_cache[i] is the text in the language whose LangID is i.
struct LanguageData {
  std::string code;
  std::vector<std::string> lang_cache;
};

class LanguageConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "LanguageConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  // The text of `code` in the current language (the run's langID, Global::langID); "NA" when the id is empty,
  // has no row, or its row has no text for that language.
  std::string Get_Text(std::string_view code) const;

  std::vector<LanguageData> data_cache;
};

struct ItemData {
  int _itemId = 0;
  std::string _itemName;
  std::string _itemLangId;
  int _itemType = 0;  // ItemType
  int _itemOrder = 0;
  int _itemMaxNum = 0;
  std::string _itemSprite;
};

class ItemConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "ItemConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const ItemData* GetItem(int id) const;
  const ItemData* GetItem(ItemID id) const { return GetItem(static_cast<int>(id)); }
  // The rows of one type, by ascending _itemOrder.
  std::vector<const ItemData*> GetItems(int type) const;
  std::vector<const ItemData*> GetItems(ItemType type) const { return GetItems(static_cast<int>(type)); }
  const std::vector<ItemData>& GetItems() const { return data_cache; }

  std::vector<ItemData> data_cache;
};

class HeadConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "HeadConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  // Sprites of the head atlas: by sprite name, or by icon id (1000 is "head_1000").
  std::string GetHead(std::string_view name) const;
  std::string GetHead(int id) const;
  // A random head other than the player's own (`playIconID`, the profile's head id) while
  // another exists; empty when the table has no heads.
  std::string RandHead(int playIconID) const;

  std::string headSpriteAtlas;
  std::vector<std::string> headIDs;
};

struct GirlNameData {
  std::vector<std::string> strcache;
};

class GirlNameConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "GirlNameConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  // A first name alone, or a first and a second name joined by one space; empty when the
  // table holds no first names.
  std::string GetOneRandomName() const;
  std::vector<std::string> GetRandomNameData() const { return {GetOneRandomName()}; }

  std::vector<GirlNameData> data_cache;  // row 0: first names, row 1: second names
};

// One tutorial step. Target and IsGone are set at run time when a screen registers the step.
struct GuideInfoData {
  int ID = 0;
  std::string Name;
  int TextTipID = 10136;
  float DelayNext = 2;
  bool IsShowHand = true;
  bool IsArea = true;
  Vec2 HandPosPercent{0.5f, 0.5f};
  int GuideTp = 1;  // GuideType: 1 Click
  Handle<Node> Target;
  bool IsGone = false;
};

class GuideConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "GuideConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  // The registering screen sets the returned row's Target and IsGone.
  GuideInfoData* GetDataByNameNID(std::string_view name, int id);
  std::vector<GuideInfoData*> GetDataListByName(std::string_view name);

  std::vector<GuideInfoData> data_cache;
};

}  // namespace rr
