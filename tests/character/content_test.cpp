// Walks every wardrobe, theme and level table against the drawn art and the model's layers.
#include <filesystem>
#include <map>
#include <set>

#include "character_fixture.h"
#include "data/battle_tables.h"
#include "data/shell_tables.h"

namespace rr::test {
namespace {

// The number of entries each checked text row must have, one per language.
constexpr int kLanguages = 17;

// Adds lookups that only ask whether a picture file exists, so the whole wardrobe can be checked
// without loading images.
class CharacterContent : public CharacterTest {
 protected:
  bool LocalPicture(const std::string& name) {
    return engine_->Get<Resources>().FindFile("Sprites/" + name, {".png"}).has_value();
  }
  // What the default resource server (the build's generated/remote/) answers for a picture.
  bool RemotePicture(const std::string& name) {
    return engine_->Get<Resources>().FindFile("remote/" + name, {".png"}).has_value();
  }
  // Returns null for an unknown code, so a test can tell a missing row from a row with an empty
  // translation.
  const LanguageData* Text(const std::string& code) {
    for (const LanguageData& row : Global::GetData<LanguageConfig>()->data_cache)
      if (row.code == code) return &row;
    return nullptr;
  }
};

// Icons and masks must be shipped even for items whose pieces come from the resource server; only
// the pieces follow IsLocalRes.
TEST_F(CharacterContent, EveryPieceIconAndMaskIsDrawnWhereItsItemLoadsIt) {
  const auto& items = Global::GetData<DressConfig>()->data_cache;
  JsonPtr places = engine_->Get<Resources>().LoadJson("Prefabs/RoleBodyPlacement");
  ASSERT_TRUE(places);
  for (const DressData& item : items) {
    EXPECT_TRUE(LocalPicture(item.ImgIcon)) << "icon of " << item.ID;
    if (!item.ImgMask.empty()) {
      EXPECT_TRUE(LocalPicture(item.ImgMask)) << "mask of " << item.ID;
    }
    for (int id : item.ContainPieceID) {
      // An ID of 0 or less stands for no piece. It still holds its position in the list, which is
      // why the layer count test compares the full list size.
      if (id <= 0) continue;
      const PieceData* piece = GameDataTool::GetPieceData(id);
      // Stops the test here, because the piece is dereferenced right below.
      ASSERT_TRUE(piece) << "piece " << id << " of item " << item.ID;
      EXPECT_EQ(piece->GoodsTy, item.GoodsTy) << "piece " << id;
      // The item's flag picks the source for all its pieces: a shipped item's piece found only
      // under remote/ fails, and so does the reverse.
      bool found = item.IsLocalRes ? LocalPicture(piece->ImgName) : RemotePicture(piece->ImgName);
      // Backgrounds need no entry in the placement file; every other piece is looked up there by
      // its picture name.
      if (item.GoodsTy != GoodsType::BackGround) {
        EXPECT_TRUE(places->contains(piece->ImgName)) << "no place for the trimmed piece " << piece->ImgName;
      }
      EXPECT_TRUE(found) << piece->ImgName << " of item " << item.ID << (item.IsLocalRes ? " (shipped)" : " (remote)");
    }
  }
}

// The piece list and the slot's layers must have equal length, empty positions included: a slot
// with two layers takes {12, 0} but not {12}.
TEST_F(CharacterContent, EveryItemsPiecesFitItsSlotsLayers) {
  for (const DressData& item : Global::GetData<DressConfig>()->data_cache) {
    // A background must have exactly one piece; the themes test relies on this when it reads
    // ContainPieceID[0].
    if (item.GoodsTy == GoodsType::BackGround) {
      EXPECT_EQ(item.ContainPieceID.size(), 1u) << item.ID;
      continue;
    }
    size_t layers = body_->Layers(item.GoodsTy).size();
    EXPECT_GT(layers, 0u) << GoodsTypeName(item.GoodsTy);
    EXPECT_EQ(item.ContainPieceID.size(), layers) << "item " << item.ID << " in " << GoodsTypeName(item.GoodsTy);
  }
  // The masks the view drives are all there.
  EXPECT_GE(body_->MaskLayers(GoodsType::Top).size(), 3u);
  EXPECT_GE(body_->MaskLayers(GoodsType::Pants).size(), 2u);
  // Hair and underwear need as many masks as layers, while tops and trousers only need a minimum
  // number.
  EXPECT_EQ(body_->MaskLayers(GoodsType::Hair).size(), body_->Layers(GoodsType::Hair).size());
  EXPECT_EQ(body_->MaskLayers(GoodsType::Underwear).size(), body_->Layers(GoodsType::Underwear).size());
  EXPECT_GE(body_->Layers(GoodsType::Body).size(), 4u);
}

TEST_F(CharacterContent, TheWardrobeIsBroadEnoughToPlay) {
  const auto& items = Global::GetData<DressConfig>()->data_cache;
  std::map<GoodsType, int> perSlot;
  std::set<UnlockType> sellTypes;
  int remote = 0, wearable = 0;
  for (const DressData& d : items) {
    ++perSlot[d.GoodsTy];
    sellTypes.insert(d.SellType);
    // The comma joins both updates under the one `if`, so backgrounds count neither as wearable
    // nor as remote.
    if (d.GoodsTy != GoodsType::BackGround) ++wearable, remote += !d.IsLocalRes;
    // Only items sold for gold or diamonds must have a price; the other sell types may leave it at
    // 0.
    if (d.SellType == UnlockType::Gold || d.SellType == UnlockType::Diamond) {
      EXPECT_GT(d.SellPrice, 0) << d.ID;
    }
    for (float a : d.ListAlpha) EXPECT_TRUE(a > 0 && a <= 1) << d.ID;
  }
  EXPECT_GE(wearable, 150);
  EXPECT_EQ(sellTypes.size(), 6u) << "every way of obtaining an item is represented";
  // Whole-number bounds that keep the remote share strictly between a quarter and a half: of 200
  // wearable items, 51 to 99 may be remote, while 50 and 100 both fail.
  EXPECT_GT(remote * 4, wearable) << "about a third comes from the resource server";
  EXPECT_LT(remote * 2, wearable);
  EXPECT_GE(perSlot[GoodsType::Body], 3);
  // Slot numbers start at 1. Reading perSlot for a slot without items inserts a 0, so the check
  // fails with the slot's name.
  for (int s = 1; s <= kGoodsTypeCount; ++s) {
    GoodsType slot = static_cast<GoodsType>(s);
    if (slot == GoodsType::ForeGround) continue;
    EXPECT_GT(perSlot[slot], 0) << GoodsTypeName(slot);
  }
  // Colour variants: every colourful list holds more than one item of one slot.
  int colourful = 0;
  for (const ShopList& set : Global::GetData<ShopListConfig>()->shoplist_cache)
    for (const ShopListData& list : set.datacache)
      if (list.IsColorful) {
        ++colourful;
        EXPECT_GT(list.ListDressID.size(), 1u) << set.name << " " << list.ID;
      }
  EXPECT_GT(colourful, 20);
}

TEST_F(CharacterContent, ExclusionsAndDefaultsKeepTheModelDressable) {
  // Dereferences the type row unchecked, so the slot must have one. Going through a set makes the
  // order of the exclusion list irrelevant.
  auto excl = [](GoodsType s) {
    const TypeData* t = GameDataTool::GetTypeData(static_cast<int>(s));
    return std::set<GoodsType>(t->ListExclusion.begin(), t->ListExclusion.end());
  };
  // The dress's exclusions must match exactly. The checks after it only ask that the listed slot
  // is among the others' exclusions, so those lists may hold more.
  EXPECT_EQ(excl(GoodsType::Dress), (std::set<GoodsType>{GoodsType::Top, GoodsType::Pants, GoodsType::Skirts}));
  EXPECT_TRUE(excl(GoodsType::Top).count(GoodsType::Dress));
  EXPECT_TRUE(excl(GoodsType::Pants).count(GoodsType::Skirts));
  EXPECT_TRUE(excl(GoodsType::Skirts).count(GoodsType::Pants));
  for (GoodsType s : {GoodsType::Body, GoodsType::Hair, GoodsType::Eyes}) {
    const TypeData* t = GameDataTool::GetTypeData(static_cast<int>(s));
    EXPECT_TRUE(t->IsOnlySwitch) << GoodsTypeName(s);
    EXPECT_GT(t->DefID, 0) << GoodsTypeName(s);
  }
  EXPECT_GT(GameDataTool::GetTypeData(static_cast<int>(GoodsType::BackGround))->DefID, 0);
}

TEST_F(CharacterContent, ThemesOfferEverySlotTheyAskFor) {
  const auto& themes = Global::GetData<ThemeConfig>()->data_cache;
  ASSERT_GE(themes.size(), 9u);
  // Gathered over all themes: at least one must be for VIPs and at least one must have an unlock
  // level other than 0.
  bool vip = false, locked = false;
  for (const ThemeData& theme : themes) {
    vip |= theme.IsVip;
    locked |= theme.UnlockLevel != 0;
    EXPECT_GE(theme.ThemeTask.size(), 2u) << "theme " << theme.ID;
    EXPECT_LE(theme.ThemeTask.size(), 3u) << "theme " << theme.ID;
    for (int task : theme.ThemeTask) {
      const ThemeTaskData* brief = GameDataTool::GetThemeTaskData(task);
      ASSERT_TRUE(brief);
      const DressData* bg = GameDataTool::GetDressData(brief->BgDressid);
      ASSERT_TRUE(bg && bg->GoodsTy == GoodsType::BackGround) << "brief " << task;
      // A brief's background has to be a shipped picture, whatever the item's own IsLocalRes says.
      EXPECT_TRUE(LocalPicture(GameDataTool::GetPieceData(bg->ContainPieceID[0])->ImgName));
    }
    auto lists = GameDataTool::GetShopList(theme.ShopListName);
    ASSERT_TRUE(lists) << theme.ShopListName;
    for (GoodsType slot : theme.IncludeType) {
      int offered = 0;
      // Each list that is open, of this slot and not empty adds 1. With one closed, one empty and
      // one usable list the sum is 1, which is enough.
      for (const ShopListData* l : *lists) offered += l->IsOpen && l->GoodsTy == slot && !l->ListDressID.empty();
      EXPECT_GT(offered, 0) << "theme " << theme.ID << " " << GoodsTypeName(slot);
      const TypeData* type = GameDataTool::GetTypeData(static_cast<int>(slot));
      ASSERT_TRUE(type);
      EXPECT_TRUE(type->IsOpen) << "theme " << theme.ID << " asks for the closed slot " << type->Name;
    }
  }
  EXPECT_TRUE(vip);
  EXPECT_TRUE(locked);
}

TEST_F(CharacterContent, EveryLevelHasACityPictureAndANameInEveryLanguage) {
  const auto& levels = Global::GetData<LevelConfig>()->data_cache;
  ASSERT_GE(levels.size(), 24u);
  EXPECT_EQ(levels.size() % 2, 0u);
  const auto& cities = *Global::GetData<CityIconConfig>();
  std::set<std::string> seen;
  for (const LevelData& level : levels) {
    EXPECT_TRUE(LocalPicture(cities.GetCityIcon(level.ImgPath))) << "level " << level.ID;
    // insert reports false in `second` when the picture name was already there, which is how a
    // repeated city is caught.
    EXPECT_TRUE(seen.insert(level.ImgPath).second) << "level " << level.ID << " repeats a city";
    // Two texts per level: the one LevelName refers to, and the one whose code is 30000 plus the
    // level's ID, so level 7 needs "30007".
    for (const std::string& code : {level.LevelName, std::to_string(30000 + level.ID)}) {
      const LanguageData* text = Text(code);
      ASSERT_TRUE(text) << code;
      // Has to stop the test on a wrong size, since the loop below indexes all kLanguages entries.
      ASSERT_EQ(int(text->lang_cache.size()), kLanguages) << code;
      for (int lang = 0; lang < kLanguages; ++lang) EXPECT_FALSE(text->lang_cache[lang].empty()) << code << " " << lang;
    }
  }
}

}  // namespace
}  // namespace rr::test
