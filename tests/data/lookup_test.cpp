/*
 * Checks what the data tables return for lookups by key, filtered lists and random draws. A test
 * writes its table as JSON, loads it into the global registry through Loaded or Load, and compares
 * the answers with values worked out by hand. Integers queued in Random beforehand make a draw
 * computable; with the queue cleared, the tests check what must hold for whatever comes out.
 * Registry, queue and language are shared state, so a test that needs a second version of a table
 * calls Reset before loading it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/battle_tables.h"
#include "data/daily_tables.h"
#include "data/game_data_tool.h"
#include "data/shell_tables.h"
#include "data/wardrobe_tables.h"
#include "platform/core/log.h"
#include "tests/data/table_fixture.h"

namespace rr::test {
namespace {

using LookupTest = TableTest;

// Queues the values one at a time behind those already waiting, so {2, 1, 0} answers three draws
// in that order.
void Script(const std::vector<int>& draws) {
  for (int v : draws) Random::ScriptInts({v});
}

// Reduces rows to one int field, so that a whole result can be compared in order. A null row
// becomes -1 and keeps its place instead of being dereferenced.
template <class Row, class Field>
std::vector<int> Ids(const std::vector<const Row*>& rows, Field field) {
  std::vector<int> ids;
  for (const Row* row : rows) ids.push_back(row ? row->*field : -1);
  return ids;
}

// --- Language ---

TEST_F(LookupTest, GetTextPicksTheCurrentLanguageColumnOrSaysNA) {
  // Two rows share code 10119 and the expected texts come from the first. The row for 200 has a
  // single text, so language 2 is past its end and gives NA.
  auto& table = Loaded<LanguageConfig>(R"({"data_cache": [
      {"code": "10119", "lang_cache": ["zh", "zht", "en", "ja", "ko"]},
      {"code": "10119", "lang_cache": ["second row", "x", "x", "x", "x"]},
      {"code": "200", "lang_cache": ["only one"]}]})");
  struct Case {
    std::string code;
    int lang;
    std::string want;
  } cases[] = {
      {"10119", 2, "en"}, {"10119", 3, "ja"},  {"10119", 0, "zh"},
      {"", 2, "NA"},      {"99999", 2, "NA"},  {"010119", 2, "NA"},  // ordinal comparison, no number parsing
      {"200", 2, "NA"},   {"10119", 16, "NA"},                       // a row without that language's text
  };
  for (const Case& c : cases) {
    Global::langID = c.lang;
    EXPECT_EQ(table.Get_Text(c.code), c.want) << c.code << " in language " << c.lang;
  }
}

// --- Items ---

TEST_F(LookupTest, ItemsByIdAndByTypeInDisplayOrder) {
  // Id 10 occurs twice: the lookup by id returns the first row, while the list by type keeps both
  // and sorts them by _itemOrder, not by table order.
  auto& table = Loaded<ItemConfig>(R"({"data_cache": [
      {"_itemId": 10, "_itemName": "Cash", "_itemType": 1, "_itemOrder": 3},
      {"_itemId": 19, "_itemName": "Diamond", "_itemType": 1, "_itemOrder": 1},
      {"_itemId": 14, "_itemName": "RedGem", "_itemType": 2, "_itemOrder": 1},
      {"_itemId": 10, "_itemName": "Duplicate", "_itemType": 1, "_itemOrder": 2}]})");
  ASSERT_NE(table.GetItem(ItemID::Cash), nullptr);
  EXPECT_EQ(table.GetItem(ItemID::Cash)->_itemName, "Cash");
  EXPECT_EQ(table.GetItem(ItemID::SonyTV), nullptr);
  std::vector<std::string> resources;
  for (const ItemData* item : table.GetItems(ItemType::resource)) resources.push_back(item->_itemName);
  EXPECT_EQ(resources, (std::vector<std::string>{"Diamond", "Duplicate", "Cash"}));
  EXPECT_TRUE(table.GetItems(ItemType::other).empty());
  EXPECT_EQ(table.GetItems().size(), 4u);
}

// --- Heads ---

TEST_F(LookupTest, HeadSpritesAndTheRivalsRandomHead) {
  auto& table = Loaded<HeadConfig>(R"({"headSpriteAtlas": "", "headIDs": ["head_1000", "head_1001", "head_1002"]})");
  EXPECT_EQ(table.GetHead(1000), "head_1000");
  EXPECT_EQ(table.GetHead("head_1002"), "head_1002");

  // The draw is an index into the heads left after removing the player's own. For own 1001 these
  // are head_1000 and head_1002, so draw 1 gives head_1002.
  struct Case {
    int own;
    int draw;
    std::string want;
  } cases[] = {
      {1001, 0, "head_1000"},
      {1001, 1, "head_1002"},  // the player's own head is taken out first
      {1000, 0, "head_1001"},
      {1500, 2, "head_1002"},  // an unknown own head removes nothing
  };
  for (const Case& c : cases) {
    Random::ScriptInts({c.draw});
    EXPECT_EQ(table.RandHead(c.own), c.want) << "own " << c.own << ", draw " << c.draw;
  }
  Random::ClearScript();
  for (int i = 0; i < 200; ++i) EXPECT_NE(table.RandHead(1001), "head_1001");
}

TEST_F(LookupTest, HeadsInAnAtlasAndTablesWithoutOtherHeads) {
  auto& atlas = Loaded<HeadConfig>(R"({"headSpriteAtlas": "heads", "headIDs": ["head_1000"]})");
  // head_1007 is not among headIDs, yet it gets a path: GetHead by number builds the name without
  // requiring a listed head.
  EXPECT_EQ(atlas.GetHead(1007), "heads/head_1007");
  EXPECT_EQ(atlas.RandHead(1000), "heads/head_1000");  // only the player's own: the rival still gets a face
  HeadConfig empty;
  EXPECT_EQ(empty.RandHead(1000), "");
}

// --- Names ---

TEST_F(LookupTest, RandomNameIsAFirstNameOrAFirstAndSecondName) {
  // The first draw r decides the form: below the number of first names it gives a single name,
  // otherwise a pair. With Amy and Bea, r = 1 is single and index 0 picks Amy; r = 2 is a pair,
  // and indexes 1 and 0 pick Bea Rose.
  struct Case {
    const char* json;
    std::vector<int> draws;  // r, first index, second index
    std::string want;
  } cases[] = {
      {R"({"data_cache": [{"strcache": ["Amy", "Bea"]}, {"strcache": ["Rose"]}]})", {1, 0}, "Amy"},
      {R"({"data_cache": [{"strcache": ["Amy", "Bea"]}, {"strcache": ["Rose"]}]})", {2, 1, 0}, "Bea Rose"},
      {R"({"data_cache": [{"strcache": ["Amy", "Bea"]}, {"strcache": ["Rose", "Mae"]}]})", {5, 0, 1}, "Amy Mae"},
      {R"({"data_cache": [{"strcache": ["Amy", "Bea"]}, {"strcache": []}]})", {99, 1}, "Bea"},  // b = 0: r < a always
      {R"({"data_cache": [{"strcache": ["Amy"]}]})", {0, 0}, "Amy"},                            // no second row
      {R"({"data_cache": [{"strcache": []}, {"strcache": ["Rose"]}]})", {}, ""},                // no first names
  };
  for (const Case& c : cases) {
    Reset();
    auto& table = Loaded<GirlNameConfig>(c.json);
    Script(c.draws);
    EXPECT_EQ(table.GetOneRandomName(), c.want) << c.json;
  }
}

TEST_F(LookupTest, RandomNameWithoutSecondNamesIsAlwaysSingle) {
  auto& table = Loaded<GirlNameConfig>(R"({"data_cache": [{"strcache": ["Amy", "Bea", "Cat"]}, {"strcache": []}]})");
  for (int i = 0; i < 100; ++i) EXPECT_EQ(table.GetOneRandomName().find(' '), std::string::npos);
  EXPECT_EQ(table.GetRandomNameData().size(), 1u);
}

// --- Guide ---

TEST_F(LookupTest, GuideStepsByModuleAndNumberWithRowDefaults) {
  // Two rows match MapView with ID 1. The first has no TextTipID, so finding 10136 rather than 5
  // shows both that the first row wins and that fields absent from the JSON keep their defaults.
  auto& table = Loaded<GuideConfig>(R"({"data_cache": [
      {"ID": 2, "Name": "MapView", "TextTipID": 0},
      {"ID": 1, "Name": "MapView", "DelayNext": 0.5, "HandPosPercent": {"x": 0.2}},
      {"ID": 1, "Name": "DressUpView"},
      {"ID": 1, "Name": "MapView", "TextTipID": 5}]})");
  GuideInfoData* step = table.GetDataByNameNID("MapView", 1);
  ASSERT_NE(step, nullptr);
  EXPECT_FLOAT_EQ(step->DelayNext, 0.5f);
  EXPECT_EQ(step->TextTipID, 10136);  // first match, with the defaults of a new row
  // The JSON gives x alone; y stays at 0.5, so a partial object is laid over the default instead
  // of replacing it.
  EXPECT_EQ(step->HandPosPercent, Vec2(0.2f, 0.5f));
  EXPECT_TRUE(step->IsShowHand && step->IsArea);
  EXPECT_EQ(step->GuideTp, 1);
  EXPECT_FALSE(step->IsGone);
  EXPECT_EQ(table.GetDataByNameNID("MapView", 3), nullptr);
  EXPECT_EQ(table.GetDataByNameNID("mapview", 1), nullptr);
  auto steps = table.GetDataListByName("MapView");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0]->ID, 2);
  EXPECT_EQ(steps[2]->TextTipID, 5);
}

// --- Wardrobe ---

constexpr const char* kTypes = R"({"data_cache": [
    {"ID": 3, "PrimpTy": 0, "IsOpen": false},
    {"ID": 11, "PrimpTy": 0, "IsOpen": true},
    {"ID": 1, "PrimpTy": 2, "IsOpen": true},
    {"ID": 30, "PrimpTy": 1, "IsOpen": true},
    {"ID": 24, "PrimpTy": 1, "IsOpen": false},
    {"ID": 11, "PrimpTy": 1, "IsOpen": true, "Name": "second Hair row"}]})";

TEST_F(LookupTest, SlotQueriesKeepTableOrderAndLeaveClosedSlotsOutOfOpenQueries) {
  auto& table = Loaded<TypeConfig>(kTypes);
  EXPECT_EQ(table.GetDataByID(GoodsType::Hair)->Name, "");
  EXPECT_EQ(table.GetDataByID(GoodsType::Wing), nullptr);
  // The open queries need both the asked PrimpTy and IsOpen, so DressUp drops slot 3 and MakeUp
  // drops slot 24. GetDataListByRole keeps closed slots but leaves out row 1, the Album slot.
  struct Case {
    std::vector<const TypeData*> got;
    std::vector<int> want;
  } cases[] = {
      {table.GetDataListByOpenPrimpType(PrimpType::DressUp), {11}},
      {table.GetDataListByOpenPrimpType(PrimpType::MakeUp), {30, 11}},
      {table.GetDataListByOpenPrimpType(PrimpType::Album), {1}},
      {table.GetDataListByRole(), {3, 11, 30, 24, 11}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.got, &TypeData::ID), c.want);
}

// Rows of slots 3 and 11 alternate, so a position within a slot differs from the row number: 3003
// is at index 4 in the table but at 2 in its slot.
constexpr const char* kDresses = R"({"data_cache": [
    {"ID": 3001, "GoodsTy": 3}, {"ID": 11001, "GoodsTy": 11}, {"ID": 3002, "GoodsTy": 3},
    {"ID": 11002, "GoodsTy": 11}, {"ID": 3003, "GoodsTy": 3, "IconColor": {"r": 10, "a": 128}}]})";

TEST_F(LookupTest, ItemPositionWithinItsSlot) {
  auto& table = Loaded<DressConfig>(kDresses);
  struct Case {
    int id;
    int want;
  } cases[] = {{3003, 2}, {3001, 0}, {11002, 1}, {0, -1}, {-3001, -1}, {4242, -1}};
  for (const Case& c : cases) EXPECT_EQ(table.GetIndexByID(c.id), c.want) << c.id;
  EXPECT_EQ(table.GetDataByID(3003)->IconColor, (Color32{10, 255, 255, 128}));
  EXPECT_EQ(Ids(table.GetDataListByType(GoodsType::Body), &DressData::ID), (std::vector<int>{3001, 3002, 3003}));
  // The predicate decides by item id what is unlocked. A null predicate counts nothing as
  // unlocked, hence the empty list below.
  auto owned = table.GetUnlockDataListByType(GoodsType::Body, [](int id) { return id != 3002; });
  EXPECT_EQ(Ids(owned, &DressData::ID), (std::vector<int>{3001, 3003}));
  EXPECT_TRUE(table.GetUnlockDataListByType(GoodsType::Body, nullptr).empty());
}

TEST_F(LookupTest, ShopListSetsByExactName) {
  // A known set without goods gives an empty list, while an unknown name gives no value, so
  // callers can tell the two apart. Of the two Party sets the first is used.
  auto& table = Loaded<ShopListConfig>(R"({"shoplist_cache": [
      {"name": "Party", "datacache": [{"ID": 1, "GoodsTy": 11}, {"ID": 2, "GoodsTy": 7}]},
      {"name": "Empty", "datacache": []},
      {"name": "Party", "datacache": [{"ID": 9}]}]})");
  auto party = table.GetShopListByName("Party");
  ASSERT_TRUE(party.has_value());
  EXPECT_EQ(Ids(*party, &ShopListData::ID), (std::vector<int>{1, 2}));
  ASSERT_TRUE(table.GetShopListByName("Empty").has_value());
  EXPECT_TRUE(table.GetShopListByName("Empty")->empty());
  EXPECT_FALSE(table.GetShopListByName("party").has_value());
  EXPECT_FALSE(table.GetShopListByName("").has_value());
}

// --- Themes and levels ---

constexpr const char* kThemes = R"({"themeIcons": "theme", "data_cache": [
    {"ID": 1, "ThemeTask": [101, 110, 111], "IncludeType": [11, 7, 22]},
    {"ID": 2, "ThemeTask": [102]},
    {"ID": 3, "ThemeTask": []},
    {"ID": 1, "ThemeTask": [999]}]})";

TEST_F(LookupTest, BriefDrawIsUniformOverTheThemesTaskList) {
  auto& table = Loaded<ThemeConfig>(kThemes);
  // A draw indexes the theme's ThemeTask: for theme 1, draw 1 picks 110. Theme 2 has one brief, so
  // the scripted 5 is brought back into range and picks 102.
  struct Case {
    int theme;
    int draw;
    int want;
  } cases[] = {{1, 0, 101}, {1, 1, 110}, {1, 2, 111}, {2, 0, 102}, {2, 5, 102}};
  for (const Case& c : cases) {
    Random::ScriptInts({c.draw});
    EXPECT_EQ(table.GetRandTask(c.theme), c.want) << "theme " << c.theme << ", draw " << c.draw;
  }
  Random::ClearScript();
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    int task = table.GetRandTask(1);
    seen[task == 101 ? 0 : task == 110 ? 1 : 2]++;
  }
  // An even draw gives about 1000 per brief with a standard deviation near 26, so a floor of 800
  // leaves ample room for chance.
  for (int n : seen) EXPECT_GT(n, 800);  // about a third each
  EXPECT_EQ(table.GetThemeIcon("beach"), "theme/beach");
}

TEST_F(LookupTest, BriefDrawForAMissingThemeOrAThemeWithoutBriefsIsMinusOne) {
  auto& table = Loaded<ThemeConfig>(kThemes);
  // Capturing starts before the calls, because each must log one error: theme 3 exists with an
  // empty list, theme 42 does not exist.
  LogCapture log;
  EXPECT_EQ(table.GetRandTask(3), -1);
  EXPECT_EQ(table.GetRandTask(42), -1);
  EXPECT_EQ(log.Count("ThemeConfig", LogLevel::Error), 2) << log.Dump();
}

TEST_F(LookupTest, FacadeQueriesFollowTheLoadedTables) {
  // Without tables the facade answers -1, null or no value. A facade that remembered these early
  // misses would fail the checks after loading.
  EXPECT_EQ(GameDataTool::GetThemeTaskID(1), -1);  // no theme table yet
  EXPECT_EQ(GameDataTool::GetThemeData(1), nullptr);
  EXPECT_FALSE(GameDataTool::GetTypeCache(1).has_value());
  EXPECT_EQ(GameDataTool::GetIndexByID(3001), -1);

  Load("ThemeConfig", kThemes);
  Load("TypeConfig", kTypes);
  Load("DressConfig", kDresses);
  Load("LevelConfig", R"({"data_cache": [{"ID": 1, "LevelName": "30001"}, {"ID": 2, "LevelName": "30002"}]})");
  Load("ThemeTaskConfig", R"({"data_cache": [{"ID": 110, "ImgPath": "gala"}]})");

  // Theme 1 lists slots 11, 7 and 22, and kTypes has a row for 11 alone. The other two stay as
  // null entries, so positions still match the theme's list.
  auto slots = GameDataTool::GetTypeCache(1);
  ASSERT_TRUE(slots.has_value());
  ASSERT_EQ(slots->size(), 3u);  // the theme's order; Underwear has no slot row
  EXPECT_EQ((*slots)[0]->ID, 11);
  EXPECT_EQ((*slots)[1], nullptr);
  EXPECT_EQ((*slots)[2], nullptr);
  EXPECT_FALSE(GameDataTool::GetTypeCache(42).has_value());
  EXPECT_EQ(GameDataTool::GetIndexByID(3002), 1);
  EXPECT_EQ(GameDataTool::GetLevelData(2)->LevelName, "30002");
  EXPECT_EQ(GameDataTool::GetLevelData(3), nullptr);
  // Index 1 of theme 1's list [101, 110, 111] is 110, the one brief with a row in ThemeTaskConfig.
  Random::ScriptInts({1});
  int task = GameDataTool::GetThemeTaskID(1);
  EXPECT_EQ(task, 110);
  EXPECT_EQ(GameDataTool::GetThemeTaskData(task)->ImgPath, "gala");
  EXPECT_EQ(GameDataTool::GetDataListByOpenPrimpType(PrimpType::MakeUp).size(), 2u);

  // A reload replaces the tables; the facade's references follow the new ones.
  Reset();
  Load("LevelConfig", R"({"data_cache": [{"ID": 2, "LevelName": "reloaded"}]})");
  EXPECT_EQ(GameDataTool::GetLevelData(2)->LevelName, "reloaded");
  EXPECT_EQ(GameDataTool::Instance().ThemeConfig(), nullptr);
}

TEST_F(LookupTest, SelectedStageResetsToTheCurrentPlayLevel) {
  auto& source = GameDataTool::CurrentPlayLevelSource();
  int level = 7;
  // The function holds a reference to the local level, so it must not be called after this test
  // body ends. Setting source to null further down also checks the fallback stage 1.
  source = [&level] { return level; };
  GameDataTool::SetSelect_stage(3);
  EXPECT_EQ(GameDataTool::Select_stage(), 3);
  GameDataTool::ResetSelectStage();
  EXPECT_EQ(GameDataTool::select_stage, 7);
  source = nullptr;
  GameDataTool::ResetSelectStage();
  EXPECT_EQ(GameDataTool::select_stage, 1);
}

// --- Lucky wheel ---

constexpr const char* kWheel = R"({"data_cache": [
    {"productid": 1, "weight": 1}, {"productid": 2, "weight": 1}, {"productid": 3, "weight": 1},
    {"productid": 4, "weight": 5}, {"productid": 5, "weight": 0}]})";

// Points into the table's own rows, so the result is good only while the table stays loaded and
// unchanged. A count past the end gives the rows that exist.
std::vector<const TurnTableData*> FirstRows(const TurnTableConfig& table, size_t n) {
  std::vector<const TurnTableData*> rows;
  for (size_t i = 0; i < n && i < table.data_cache.size(); ++i) rows.push_back(&table.data_cache[i]);
  return rows;
}

TEST_F(LookupTest, WeightedDrawReturnsTheFirstRowWhoseSubtractionReachesZero) {
  auto& table = Loaded<TurnTableConfig>(kWheel);
  auto equal = FirstRows(table, 3);
  auto all = FirstRows(table, 5);
  // Weights are subtracted from the draw row by row, and the first row to bring it to zero or
  // below wins. With weights 1, 1, 1, 5, draw 3 goes 2, 1, 0 and stops at prize 3; draw 4 goes 3,
  // 2, 1, -4 and stops at prize 4.
  struct Case {
    const std::vector<const TurnTableData*>* cache;
    int draw;
    int want;
  } cases[] = {
      {&equal, 0, 1}, {&equal, 1, 1}, {&equal, 2, 2},  // 1, 1, 1: the third prize never wins
      {&all, 0, 1},   {&all, 1, 1},   {&all, 2, 2},   {&all, 3, 3},
      {&all, 4, 4},   {&all, 7, 4},   {&all, 8, 4},  // clamped into the range: the zero-weight last prize never wins
  };
  for (const Case& c : cases) {
    Random::ScriptInts({c.draw});
    const TurnTableData* prize = TurnTableConfig::RandItem(*c.cache);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->productid, c.want) << "draw " << c.draw;
  }
  Random::ClearScript();
  for (int i = 0; i < 300; ++i) EXPECT_NE(TurnTableConfig::RandItem(equal)->productid, 3);
  EXPECT_EQ(TurnTableConfig::RandItem({}), nullptr);
  // A total weight of zero still yields a prize, unlike an empty list: 0 minus 0 already meets the
  // stopping condition.
  auto zero = std::vector<const TurnTableData*>{&table.data_cache[4]};
  EXPECT_EQ(TurnTableConfig::RandItem(zero)->productid, 5);
}

TEST_F(LookupTest, WeightsPastTheIntRangeDrawWithoutOverflowAndSayItOnce) {
  auto& table = Loaded<TurnTableConfig>(R"({"data_cache": [
      {"productid": 1, "weight": 2147483647}, {"productid": 2, "weight": 2147483647}, {"productid": 3, "weight": 5}]})");
  auto all = FirstRows(table, 3);
  // The weights total 4294967299, more than an int holds. Even the draw 2147483646 minus the first
  // weight is -1, so the first prize wins in both cases.
  struct Case {
    int draw;
    int want;
  } cases[] = {{0, 1}, {2147483646, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    // A capture per case keeps the counts apart, so 1 means one message for that draw.
    LogCapture log;
    Random::ScriptInts({c.draw});
    const TurnTableData* prize = TurnTableConfig::RandItem(all);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->productid, c.want);
    EXPECT_EQ(log.Count("the wheel's weights add up past 2147483647", LogLevel::Error), 1);
  }
  Random::ClearScript();
}

TEST_F(LookupTest, RandomThinningRemovesDrawnPositionsAndKeepsTableOrder) {
  auto& table = Loaded<TurnTableConfig>(kWheel);
  // A draw is a position in what is left, not in the original table. For count 1, draw 4 drops
  // prize 5, 0 drops 1, 2 drops 4 out of 2, 3, 4, and 0 drops 2, leaving 3. A count of five or
  // more draws nothing.
  struct Case {
    int count;
    std::vector<int> draws;
    std::vector<int> want;
  } cases[] = {
      {3, {1, 3}, {1, 3, 4}},  // drop position 1 (prize 2), then position 3 of what is left (prize 5)
      {4, {0}, {2, 3, 4, 5}},   {1, {4, 0, 2, 0}, {3}},   {5, {}, {1, 2, 3, 4, 5}},
      {9, {}, {1, 2, 3, 4, 5}}, {0, {0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    Script(c.draws);
    EXPECT_EQ(Ids(table.GetCache(c.count), &TurnTableData::productid), c.want) << "count " << c.count;
    Random::ClearScript();
  }
  EXPECT_EQ(table.GetItemByID(4)->weight, 5);
  EXPECT_EQ(table.GetItemByID(6), nullptr);
}

// --- Daily tasks ---

TEST_F(LookupTest, DailyTasksAndRewardsAreThinnedToTheTaskCount) {
  auto& table = Loaded<EveryTaskConfig>(R"({
      "task_cache": [{"taskdid": 1, "condition": 1}, {"taskdid": 3, "condition": 3}, {"taskdid": 5, "condition": 30},
                     {"taskdid": 7, "condition": 7}],
      "reward_cache": [{"rewardid": 1, "rewardtype": 0}, {"rewardid": 101, "rewardtype": 1},
                       {"rewardid": 2, "rewardtype": 0}, {"rewardid": 3, "rewardtype": 0},
                       {"rewardid": 102, "rewardtype": 1}, {"rewardid": 4, "rewardtype": 0}]})");
  EXPECT_EQ(table.MAX_TASK_NUM, 3);
  // Four tasks for three places mean one draw, and position 2 drops task 5. The rewards are first
  // filtered to rewardtype 0, leaving 1, 2, 3, 4, before position 0 is dropped; the total reward
  // is picked from 101 and 102.
  Random::ScriptInts({2});
  EXPECT_EQ(Ids(table.RandTasks(), &EveryTaskData::taskdid), (std::vector<int>{1, 3, 7}));
  Random::ScriptInts({0});
  EXPECT_EQ(Ids(table.RandRewards(), &EveryTaskRewardData::rewardid), (std::vector<int>{2, 3, 4}));
  Random::ScriptInts({1});
  EXPECT_EQ(table.RandTotalReward()->rewardid, 102);
  EXPECT_EQ(table.GetTaskData(5)->condition, 30);
  EXPECT_EQ(table.GetTaskData(2), nullptr);
  EXPECT_EQ(table.GetRewardData(101)->rewardtype, 1);
  EXPECT_EQ(table.GetRewardData(5), nullptr);
}

TEST_F(LookupTest, DailyTasksWithExactlyTheTaskCountDrawNothing) {
  auto& table = Loaded<EveryTaskConfig>(R"({"MAX_TASK_NUM": 2,
      "task_cache": [{"taskdid": 4}, {"taskdid": 2}],
      "reward_cache": [{"rewardid": 1, "rewardtype": 0}, {"rewardid": 2, "rewardtype": 0}]})");
  // This value is a marker: if one of the three calls below drew, 42 would be gone by the time
  // Range asks for it.
  Random::ScriptInts({42});
  EXPECT_EQ(Ids(table.RandTasks(), &EveryTaskData::taskdid), (std::vector<int>{4, 2}));
  EXPECT_EQ(Ids(table.RandRewards(), &EveryTaskRewardData::rewardid), (std::vector<int>{1, 2}));
  EXPECT_EQ(table.RandTotalReward(), nullptr);  // no total reward row
  EXPECT_EQ(Random::Range(0, 100), 42);         // the scripted draw is still unused
}

// --- Store and VIP ---

TEST_F(LookupTest, StoreRowsByWayAndVipRowsByTierAndMode) {
  auto& store = Loaded<StoreConfig>(R"({"data_cache": [
      {"rewardid": 1, "getway": 1}, {"rewardid": 2, "getway": 2}, {"rewardid": 3, "getway": 0},
      {"rewardid": 4, "getway": 1}, {"rewardid": 5, "getway": 3}]})");
  EXPECT_EQ(Ids(store.GetAdProducts(), &ProductData::rewardid), (std::vector<int>{1, 4}));
  EXPECT_EQ(Ids(store.GetVipProducts(), &ProductData::rewardid), (std::vector<int>{2}));

  auto& vip = Loaded<VipStoreConfig>(R"({"data_cache": [
      {"ID": 1, "VipTp": 0, "RewardMd": 0}, {"ID": 2, "VipTp": 1, "RewardMd": 1}, {"ID": 3, "VipTp": 0, "RewardMd": 1},
      {"ID": 4, "VipTp": 0, "RewardMd": 1}, {"ID": 5, "VipTp": 1, "RewardMd": 2}]})");
  // A query by type and mode needs both to match: NormalVIP has rows 1, 3 and 4, and EveryDay
  // keeps 3 and 4.
  struct Case {
    std::vector<const VipStoreData*> got;
    std::vector<int> want;
  } cases[] = {
      {vip.GetDataListByType(VipType::NormalVIP), {1, 3, 4}},
      {vip.GetDataListByType(VipType::SuperVIP), {2, 5}},
      {vip.GetDataListByTypeAndMode(VipType::NormalVIP, RewardMode::EveryDay), {3, 4}},
      {vip.GetDataListByTypeAndMode(VipType::SuperVIP, RewardMode::Once), {}},
      {vip.GetDataListByTypeAndMode(VipType::SuperVIP, RewardMode::Durative), {5}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.got, &VipStoreData::ID), c.want);
  EXPECT_EQ(vip.GetDataByID(4)->VipTp, 0);
  EXPECT_EQ(vip.GetDataByID(6), nullptr);
}

}  // namespace
}  // namespace rr::test
