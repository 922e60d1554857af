/*
 * Sets up a small, fixed world for testing outfit logic: a preference store in a temporary folder,
 * a set clock, and configuration tables parsed from the JSON texts below. SetUp loads the tables
 * before each test; UseTheme then builds Global::CTD for the theme a test wants. The tables refer
 * to each other by number, so their ids must agree: a theme names a shop set and slots, a shop
 * list names dresses, and a dress names its slot. The store and the random script outlive a single
 * test, so TearDown closes the one and clears the other.
 */
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include <gtest/gtest.h>

#include "battle/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "data/table_loader.h"
#include "dressup/item_ownership.h"
#include "dressup/role_body_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/core/random.h"
#include "shell/global.h"
#include "state/storage.h"
#include "support/temp_folder.h"

namespace rr::test {

// A small wardrobe: every slot a theme below asks for has owned and locked items, one open
// shop list per slot (theme items carry ids ending in 9) and a default outfit.
inline constexpr std::string_view kTypes = R"({"data_cache": [
  {"ID": 1, "PrimpTy": 2, "DefID": 1001}, {"ID": 2, "PrimpTy": 2}, {"ID": 3, "PrimpTy": 0, "DefID": 3001},
  {"ID": 4, "PrimpTy": 0}, {"ID": 5, "PrimpTy": 0}, {"ID": 6, "PrimpTy": 0}, {"ID": 7, "PrimpTy": 0},
  {"ID": 8, "PrimpTy": 0}, {"ID": 9, "PrimpTy": 0}, {"ID": 10, "PrimpTy": 0}, {"ID": 11, "PrimpTy": 0},
  {"ID": 16, "PrimpTy": 0}, {"ID": 18, "PrimpTy": 0}, {"ID": 30, "PrimpTy": 1}]})";

// An id is the slot number times 1000 plus a small number, so 4002 belongs to slot 4 and 30009 to
// slot 30. GoodsTy repeats the slot and has to match an ID in kTypes.
inline constexpr std::string_view kDresses = R"({"data_cache": [
  {"ID": 1001, "GoodsTy": 1, "SellType": 0},
  {"ID": 3001, "GoodsTy": 3, "SellType": 0}, {"ID": 3002, "GoodsTy": 3, "SellType": 1},
  {"ID": 4001, "GoodsTy": 4, "SellType": 0}, {"ID": 4002, "GoodsTy": 4, "SellType": 2},
  {"ID": 4003, "GoodsTy": 4, "SellType": 2}, {"ID": 4009, "GoodsTy": 4, "SellType": 2},
  {"ID": 5001, "GoodsTy": 5, "SellType": 1}, {"ID": 5009, "GoodsTy": 5, "SellType": 3},
  {"ID": 6001, "GoodsTy": 6, "SellType": 1}, {"ID": 6002, "GoodsTy": 6, "SellType": 5},
  {"ID": 6009, "GoodsTy": 6, "SellType": 2},
  {"ID": 7001, "GoodsTy": 7, "SellType": 1}, {"ID": 7009, "GoodsTy": 7, "SellType": 2},
  {"ID": 8001, "GoodsTy": 8, "SellType": 1}, {"ID": 8009, "GoodsTy": 8, "SellType": 2},
  {"ID": 9001, "GoodsTy": 9, "SellType": 1},
  {"ID": 10001, "GoodsTy": 10, "SellType": 1}, {"ID": 10009, "GoodsTy": 10, "SellType": 2},
  {"ID": 11001, "GoodsTy": 11, "SellType": 0}, {"ID": 11009, "GoodsTy": 11, "SellType": 2},
  {"ID": 16001, "GoodsTy": 16, "SellType": 1}, {"ID": 16009, "GoodsTy": 16, "SellType": 2},
  {"ID": 18001, "GoodsTy": 18, "SellType": 1}, {"ID": 18009, "GoodsTy": 18, "SellType": 2},
  {"ID": 30001, "GoodsTy": 30, "PrimpTy": 1, "SellType": 1}, {"ID": 30009, "GoodsTy": 30, "PrimpTy": 1, "SellType": 2}]})";

// Lists 1 to 10 each sell a single theme item. The last three are edge cases for slot 4: list 11
// is closed, list 12 is open and also holds the closed list's 4003, and list 13 is open but empty.
inline constexpr std::string_view kShopLists = R"({"shoplist_cache": [{"name": "Set_A", "datacache": [
  {"ID": 1, "GoodsTy": 4, "ListDressID": [4009], "IsOpen": true},
  {"ID": 2, "GoodsTy": 5, "ListDressID": [5009], "IsOpen": true},
  {"ID": 3, "GoodsTy": 6, "ListDressID": [6009], "IsOpen": true},
  {"ID": 4, "GoodsTy": 7, "ListDressID": [7009], "IsOpen": true},
  {"ID": 5, "GoodsTy": 10, "ListDressID": [10009], "IsOpen": true},
  {"ID": 6, "GoodsTy": 11, "ListDressID": [11009], "IsOpen": true},
  {"ID": 7, "GoodsTy": 18, "ListDressID": [18009], "IsOpen": true},
  {"ID": 8, "GoodsTy": 16, "ListDressID": [16009], "IsOpen": true},
  {"ID": 9, "GoodsTy": 8, "ListDressID": [8009], "IsOpen": true},
  {"ID": 10, "GoodsTy": 30, "ListDressID": [30009], "IsOpen": true},
  {"ID": 11, "GoodsTy": 4, "ListDressID": [4003], "IsOpen": false},
  {"ID": 12, "GoodsTy": 4, "ListDressID": [4002, 4003, 4001], "IsOpen": true},
  {"ID": 13, "GoodsTy": 4, "ListDressID": [], "IsOpen": true}]}]})";

// A dressid of 0 leaves the slot empty; slots 1, 3, 4, 9 and 11 start with an item on.
inline constexpr std::string_view kDefaultOutfit = R"({"default_data": {"RoleID": 1, "RoleName": "Lily",
  "defaultdressList": [{"type": 1, "dressid": 1001}, {"type": 3, "dressid": 3001}, {"type": 4, "dressid": 4001},
    {"type": 5, "dressid": 0}, {"type": 6, "dressid": 0}, {"type": 7, "dressid": 0}, {"type": 8, "dressid": 0},
    {"type": 9, "dressid": 9001}, {"type": 10, "dressid": 0}, {"type": 11, "dressid": 11001},
    {"type": 16, "dressid": 0}, {"type": 18, "dressid": 0}, {"type": 30, "dressid": 0}],
  "defaultmaskList": [{"type": 4, "ismask": true}], "scale": 1, "primpType": 0}})";

// A fresh preference store, the wall clock at a set time, the tables above and no battle theme
// (a fresh engine: its run holds nothing yet).
class OutfitTest : public ::testing::Test {
 protected:
  // The store has to be open before the last line, which writes the tutorial step into it. The
  // clock is set to a fixed moment so that results do not depend on the day of the run.
  void SetUp() override {
    ASSERT_TRUE(PrefStore::Instance().Open(dir_.Path()));
    engine_.Clock().Set(*DateTime::Parse("2026-03-02 10:00:00"));
    // Drops scripted numbers that an earlier test may have left unused, which would otherwise
    // decide this test's draws.
    Random::ClearScript();
    Load("TypeConfig", kTypes);
    Load("DressConfig", kDresses);
    Load("ShopListConfig", kShopLists);
    Load("RoleBodyConfig", kDefaultOutfit);
    Load("ThemeTaskConfig", R"({"data_cache": [{"ID": 1}, {"ID": 2}]})");
    // Themes 5 and 6 are edge cases: theme 5 names a shop set that kShopLists does not have, and
    // theme 6 asks for slot 23, which has no type, dress or list.
    Load("ThemeConfig", R"({"data_cache": [
      {"ID": 1, "ThemeTask": [1, 2], "ShopListName": "Set_A", "IncludeType": [1, 3, 4, 5, 6, 7, 10, 11, 18, 16]},
      {"ID": 2, "ThemeTask": [1], "ShopListName": "Set_A", "IncludeType": [4, 5, 6]},
      {"ID": 3, "ThemeTask": [1], "ShopListName": "Set_A", "IncludeType": [4, 5, 6, 7, 10, 18, 16]},
      {"ID": 4, "ThemeTask": [1], "ShopListName": "Set_A", "IncludeType": [4, 5, 10, 8, 30]},
      {"ID": 5, "ThemeTask": [1], "ShopListName": "No_Such_Set", "IncludeType": [4]},
      {"ID": 6, "ThemeTask": [1], "ShopListName": "Set_A", "IncludeType": [4, 23, 30]}]})");
    Storage::SetInt(ItemOwnership::kDressUpStepKey, 1);  // past the tutorial: ownership counts
  }
  // Runs before the members are destroyed, so the store is closed while its folder object still
  // exists. The next test can then open the shared store on a new folder.
  void TearDown() override {
    Random::ClearScript();
    PrefStore::Instance().Close();
  }

  // An ASSERT in a helper leaves only the helper: a table that fails to load marks the test as
  // failed, but SetUp goes on to the next one.
  static void Load(std::string_view typeName, std::string_view json) {
    TableJson parsed = TableJson::parse(json);
    ASSERT_TRUE(LoadTable(typeName, &parsed)) << typeName;
  }
  // Theme 1 has two tasks, so the draw is scripted to give the same brief on each run. Call this
  // after the tables are loaded; a failed build is reported here, but the calling test goes on
  // with a null Global::CTD.
  static void UseTheme(int themeid) {
    Random::ScriptInts({0});  // the brief
    Global::CTD = CustomThemeData::Build(nullptr, themeid);
    ASSERT_NE(Global::CTD, nullptr);
  }

  Engine engine_;
  rr::test::TempFolder dir_{"outfits"};
};

}  // namespace rr::test
