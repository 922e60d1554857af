/*
 * Checks how table files are loaded into Global::config_datas and what is left there when a file
 * is bad. Tables are created by name, parsed, and appended to that shared list, where GetData<T>()
 * later finds them by type. A table file that is missing or malformed still appends an empty table
 * of its type, so lookups have something to search, whereas an unknown name appends nothing. Since
 * the list is shared and the first table of a type wins, tests that go through several cases call
 * Reset() before each one. LogCapture objects are created before the load whose messages they
 * count.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/battle_tables.h"
#include "data/daily_tables.h"
#include "data/shell_tables.h"
#include "data/wardrobe_tables.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"
#include "tests/data/table_fixture.h"

namespace rr::test {
namespace {

using LoadingTest = TableTest;

// The expected order, written out apart from TableTypeNames() so that a change there must be made
// here on purpose. Later tests also use it as the list of all 20 names.
const std::vector<std::string> kLoadOrder = {
    "LanguageConfig", "ItemConfig",         "LevelConfig",     "ThemeConfig", "ThemeTaskConfig",
    "TypeConfig",     "ShopListConfig",     "PieceConfig",     "DressConfig", "RoleBodyConfig",
    "GirlNameConfig", "OnlineRewardConfig", "EveryTaskConfig", "StoreConfig", "TurnTableConfig",
    "HeadConfig",     "CityIconConfig",     "VipStoreConfig",  "GuideConfig", "SignConfig"};

// Whether each table class is loaded, by its asset name.
const std::vector<std::pair<std::string, std::function<bool()>>>& Presence() {
  // IsHasData needs its type at compile time, so each name is paired with a small function that
  // has the type built in. A new table class needs a line here as well as in kLoadOrder.
  static const std::vector<std::pair<std::string, std::function<bool()>>> kPresence = {
      {"LanguageConfig", [] { return Global::IsHasData<LanguageConfig>(); }},
      {"ItemConfig", [] { return Global::IsHasData<ItemConfig>(); }},
      {"LevelConfig", [] { return Global::IsHasData<LevelConfig>(); }},
      {"ThemeConfig", [] { return Global::IsHasData<ThemeConfig>(); }},
      {"ThemeTaskConfig", [] { return Global::IsHasData<ThemeTaskConfig>(); }},
      {"TypeConfig", [] { return Global::IsHasData<TypeConfig>(); }},
      {"ShopListConfig", [] { return Global::IsHasData<ShopListConfig>(); }},
      {"PieceConfig", [] { return Global::IsHasData<PieceConfig>(); }},
      {"DressConfig", [] { return Global::IsHasData<DressConfig>(); }},
      {"RoleBodyConfig", [] { return Global::IsHasData<RoleBodyConfig>(); }},
      {"GirlNameConfig", [] { return Global::IsHasData<GirlNameConfig>(); }},
      {"OnlineRewardConfig", [] { return Global::IsHasData<OnlineRewardConfig>(); }},
      {"EveryTaskConfig", [] { return Global::IsHasData<EveryTaskConfig>(); }},
      {"StoreConfig", [] { return Global::IsHasData<StoreConfig>(); }},
      {"TurnTableConfig", [] { return Global::IsHasData<TurnTableConfig>(); }},
      {"HeadConfig", [] { return Global::IsHasData<HeadConfig>(); }},
      {"CityIconConfig", [] { return Global::IsHasData<CityIconConfig>(); }},
      {"VipStoreConfig", [] { return Global::IsHasData<VipStoreConfig>(); }},
      {"GuideConfig", [] { return Global::IsHasData<GuideConfig>(); }},
      {"SignConfig", [] { return Global::IsHasData<SignConfig>(); }},
  };
  return kPresence;
}

TEST_F(LoadingTest, TheTwentyTablesInTheLoadingScreensOrder) {
  // Copied into a vector so that gtest can compare the two lists directly and print both when they
  // differ.
  std::vector<std::string> names(TableTypeNames().begin(), TableTypeNames().end());
  EXPECT_EQ(names, kLoadOrder);
  for (const std::string& name : kLoadOrder) {
    auto table = CreateTable(name);
    ASSERT_NE(table, nullptr) << name;
    // The created object must report the name it was asked for, which catches two names wired to
    // the wrong classes.
    EXPECT_EQ(table->TypeName(), name);
  }
  // An unknown name gives nullptr, not a default table.
  EXPECT_EQ(CreateTable("Nope"), nullptr);
}

TEST_F(LoadingTest, EveryShippedTableParsesCleanly) {
  // Created before the load so that it sees the messages the load writes.
  LogCapture log;
  EXPECT_EQ(LoadAllTables(ShippedDataDir()), 20);
  EXPECT_EQ(log.Count("", LogLevel::Error), 0) << log.Dump();
  // Warnings count too, so shipped data must load without any remark.
  EXPECT_EQ(log.Count("", LogLevel::Warning), 0) << log.Dump();
  EXPECT_EQ(Global::config_datas.size(), 20u);
  for (const auto& [name, present] : Presence()) EXPECT_TRUE(present()) << name;
}

TEST_F(LoadingTest, TablesArriveInAnyOrderAndAreFoundByExactType) {
  // Loads in reverse, from SignConfig back to LanguageConfig.
  for (auto it = kLoadOrder.rbegin(); it != kLoadOrder.rend(); ++it) {
    // By then 18 tables are in the list, so the lookups of ItemConfig and LanguageConfig must step
    // over the null entry to reach theirs.
    if (*it == "ItemConfig") Global::config_datas.push_back(nullptr);  // an empty slot is skipped
    EXPECT_TRUE(LoadTableFile(*it, ShippedDataDir())) << *it;
  }
  for (const auto& [name, present] : Presence()) EXPECT_TRUE(present()) << name;
  // Tables are appended in the order they arrive, so the first one loaded, the last of kLoadOrder,
  // is at the front.
  EXPECT_EQ(Global::config_datas.front()->TypeName(), "SignConfig");
  // A second table of a type does not replace the first one loaded.
  Load("LevelConfig", R"({"data_cache": [{"ID": 1, "LevelName": "later"}]})");
  // Both tables are now in the list, and the lookup returns the earlier one, whose first level has
  // its shipped name.
  EXPECT_NE(Global::GetData<LevelConfig>()->data_cache[0].LevelName, "later");
}

// A table whose asset is of the wrong shape: one error line naming the file and the field,
// and an empty table of that type, so lookups find nothing.
struct ShapeCase {
  // Asset name of the table, which also gives the file name expected in the error line.
  std::string table;
  std::string json;
  // Text the error line must contain: normally the path to the bad value, such as
  // data_cache[1]._itemId for the second row.
  std::string field;
  // Run after the load; true when the table shows nothing of the bad file.
  std::function<bool()> empty;
};

TEST_F(LoadingTest, WrongShapesGiveOneErrorLineAndAnEmptyTable) {
  // One bad value empties the whole table: in the second case the row with _itemId 10 is well
  // formed, yet it is gone because the row after it holds a string. Values out of range fail like
  // wrong types: 3000000000 is above the largest 32-bit int, 2147483647, and a colour part of 300
  // is above 255. A number is not accepted for a bool or for a string code, and MAX_TASK_NUM keeps
  // its default of 3 when the file gives 2.5.
  const ShapeCase cases[] = {
      {"ItemConfig", R"({"data_cache": {}})",
       "field data_cache:", [] { return Global::GetData<ItemConfig>()->data_cache.empty(); }},
      {"ItemConfig", R"({"data_cache": [{"_itemId": 10}, {"_itemId": "19"}]})",
       "field data_cache[1]._itemId:", [] { return Global::GetData<ItemConfig>()->GetItem(10) == nullptr; }},
      {"ItemConfig", R"({"rows": []})",
       "field data_cache:", [] { return Global::GetData<ItemConfig>()->data_cache.empty(); }},
      {"LanguageConfig", R"({"data_cache": [{"code": "1", "lang_cache": ["a", 2]}]})",
       "field data_cache[0].lang_cache[1]:", [] { return Global::GetData<LanguageConfig>()->Get_Text("1") == "NA"; }},
      {"LanguageConfig", R"({"data_cache": [{"code": 10004, "lang_cache": []}]})",
       "field data_cache[0].code:", [] { return Global::GetData<LanguageConfig>()->data_cache.empty(); }},
      {"TypeConfig", R"({"data_cache": [{"ID": 11, "IsOpen": 1}]})",
       "field data_cache[0].IsOpen:", [] { return Global::GetData<TypeConfig>()->GetDataByID(11) == nullptr; }},
      {"GuideConfig", R"({"data_cache": [{"ID": 1, "HandPosPercent": [0.5, 0.5]}]})",
       "field data_cache[0].HandPosPercent:", [] { return Global::GetData<GuideConfig>()->data_cache.empty(); }},
      {"DressConfig", R"({"data_cache": [{"ID": 1, "IconColor": {"r": 300}}]})",
       "field data_cache[0].IconColor:", [] { return Global::GetData<DressConfig>()->GetDataByID(1) == nullptr; }},
      {"DressConfig", R"({"data_cache": [{"ID": 1, "ListHueVal": [0.5, "x"]}]})",
       "field data_cache[0].ListHueVal[1]:", [] { return Global::GetData<DressConfig>()->data_cache.empty(); }},
      {"EveryTaskConfig", R"({"task_cache": []})",
       "field reward_cache:", [] { return Global::GetData<EveryTaskConfig>()->task_cache.empty(); }},
      {"EveryTaskConfig", R"({"task_cache": [], "reward_cache": [], "MAX_TASK_NUM": 2.5})",
       "field MAX_TASK_NUM:", [] { return Global::GetData<EveryTaskConfig>()->MAX_TASK_NUM == 3; }},
      {"ShopListConfig", R"({"shoplist_cache": [{"name": "A", "datacache": [7]}]})",
       "field shoplist_cache[0].datacache[0]:",
       [] { return !Global::GetData<ShopListConfig>()->GetShopListByName("A"); }},
      {"RoleBodyConfig", R"({"default_data": []})",
       "field default_data:", [] { return Global::GetData<RoleBodyConfig>()->default_data.empty(); }},
      {"RoleBodyConfig", R"({})",
       "field default_data:", [] { return Global::GetData<RoleBodyConfig>()->default_data.empty(); }},
      {"HeadConfig", R"([])", "expected an object holding the table",
       [] { return Global::GetData<HeadConfig>()->headIDs.empty(); }},
      {"ThemeConfig", R"({"data_cache": [{"ID": 3000000000}]})",
       "field data_cache[0].ID:", [] { return Global::GetData<ThemeConfig>()->GetThemeData(0) == nullptr; }},
      {"ThemeConfig", R"({"data_cache": [{"ID": 1, "ThemeTask": [1.5]}]})",
       "field data_cache[0].ThemeTask[0]:", [] { return Global::GetData<ThemeConfig>()->GetThemeData(1) == nullptr; }},
      {"CityIconConfig", R"({"CityIconSpriteAtlas": null})",
       "field CityIconSpriteAtlas:", [] { return Global::GetData<CityIconConfig>()->CityIconSpriteAtlas.empty(); }},
  };
  for (const ShapeCase& c : cases) {
    // Without this a second case for the same class would look at the table of the first, and the
    // size check below would fail.
    Reset();
    LogCapture log;
    // Load reports failure although it appends a table, so the return value and the list are
    // checked separately.
    EXPECT_FALSE(Load(c.table, c.json)) << c.json;
    ASSERT_EQ(log.Count("", LogLevel::Error), 1) << c.json << "\n" << log.Dump();
    // The line starts its message with the file, then the field, so both parts are looked for.
    EXPECT_TRUE(log.Has("Data/" + c.table + ".json: ")) << log.Dump();
    EXPECT_TRUE(log.Has(c.field)) << c.field << "\n" << log.Dump();
    ASSERT_EQ(Global::config_datas.size(), 1u);
    EXPECT_TRUE(c.empty()) << c.json;
  }
}

// A folder of table files for tests that need the loader to read from disk; its path is used in
// place of the shipped data folder.
class TempDataDir {
 public:
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when a load follows. Binary mode keeps the line breaks as written.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  std::string Path() const { return folder_.Path(); }

 private:
  test::TempFolder folder_{"tables"};
};

TEST_F(LoadingTest, MissingAndMalformedFilesGiveOneErrorLineAndAnEmptyTable) {
  TempDataDir dir;
  // The comma after 10 is not allowed in JSON and sits on the second line, which is the line
  // number the message must give.
  dir.Write("ItemConfig.json", "{\"data_cache\": [\n  {\"_itemId\": 10,}\n]}");
  // mention is the expected start of the error. LevelConfig.json is never written, so that case
  // meets a missing file.
  struct Case {
    std::string table;
    std::string mention;
  } cases[] = {{"ItemConfig", "Data/ItemConfig.json: malformed JSON at line 2"},
               {"LevelConfig", "Data/LevelConfig.json: missing"}};
  for (const Case& c : cases) {
    Reset();
    LogCapture log;
    EXPECT_FALSE(LoadTableFile(c.table, dir.Path()));
    EXPECT_EQ(log.Count("", LogLevel::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Has(c.mention)) << log.Dump();
    ASSERT_EQ(Global::config_datas.size(), 1u);
    // The appended table must be of the type that was asked for, even though nothing could be read
    // for it.
    EXPECT_EQ(Global::config_datas[0]->TypeName(), c.table);
  }
  // The list still holds the table of the last case, LevelConfig; a lookup in it returns nullptr.
  EXPECT_EQ(Global::GetData<LevelConfig>()->GetData(1), nullptr);
}

TEST_F(LoadingTest, AFailedAsyncLoadStillAppendsAnEmptyTable) {
  LogCapture log;
  // A null asset stands for a load that failed earlier, so the call returns false but adds no
  // error of its own.
  EXPECT_FALSE(LoadTable("GuideConfig", nullptr));  // the resource loader already reported the file
  EXPECT_EQ(log.Count("", LogLevel::Error), 0) << log.Dump();
  // The empty table counts as present, so code that waits for or reads this table finds one.
  ASSERT_TRUE(Global::IsHasData<GuideConfig>());
  EXPECT_EQ(Global::GetData<GuideConfig>()->GetDataByNameNID("MapView", 1), nullptr);
}

// Both entry points, by asset and by file, turn down a name that matches no table class.
TEST_F(LoadingTest, ANameThatIsNoTableIsRefusedWithoutTouchingFiles) {
  LogCapture log;
  EXPECT_FALSE(LoadTable("../secrets", nullptr));
  EXPECT_FALSE(LoadTableFile("../../etc/passwd", ShippedDataDir()));
  EXPECT_EQ(log.Count("there is no table class named", LogLevel::Error), 2) << log.Dump();
  // Unlike a bad file, an unknown name has no type to create an empty table from, so the list
  // stays empty.
  EXPECT_TRUE(Global::config_datas.empty());
}

}  // namespace
}  // namespace rr::test
