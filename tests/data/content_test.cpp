/*
 * Checks the shipped data tables against each other, against the text source and against the art
 * list. The ShippedTables fixture loads the tables before each test body, and the tests then read
 * them through Table<T>() and Text(). Several tests first gather (value, where it is named) pairs
 * and check them in one loop, so a failure says which row to mend. Language columns are addressed
 * by position, and that position means the same in kLocaleKeys, kLatinColumns, the exemption lists
 * and lang_cache. Missing rows are caught with ASSERT before they are dereferenced, while
 * independent mismatches use EXPECT so that one run reports many.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/battle_tables.h"
#include "data/daily_tables.h"
#include "data/goods_type_list.h"
#include "data/shell_tables.h"
#include "data/wardrobe_tables.h"
#include "tests/data/table_fixture.h"
#include "tools/art/sprite_list.h"

namespace rr::test {
namespace {

// Number of text columns a language row must have; it also sizes kLocaleKeys, so the two change
// together.
constexpr int kLanguages = 17;
// Position of "en" in kLocaleKeys, the column the translations are compared with.
constexpr int kEnglish = 2;
// The order is the column order of lang_cache: entry i is the key under which the text source
// holds column i. Moving an entry shifts the meaning of each column number used below.
const char* const kLocaleKeys[kLanguages] = {"zh-Hans", "zh-Hant", "en", "ja", "ko", "hi", "ru", "pt", "de",
                                             "fr",      "es",      "id", "ms", "th", "vi", "ta", "fil"};
// Columns written in Latin script, where a place name may be spelt as in English.
const std::set<int> kLatinColumns = {7, 8, 9, 10, 11, 12, 14, 16};

// Texts the screens ask for by number.
const int kScreenTextIds[] = {10004, 10037, 10038, 10043, 10046, 10048, 10052, 10053, 10054, 10058,
                              10079, 10086, 10089, 10099, 10116, 10119, 10124, 10125, 10126, 10129,
                              10132, 10133, 10134, 10136, 10141, 10142, 10143, 10172, 10173, 10175};

// Translations that are rightly the same as the English text.
bool SameAsEnglishAllowed(const std::string& code, int column) {
  // These codes are exempt in all columns, since a brand name is not translated.
  static const std::set<std::string> kBrandNames = {"10201", "10204", "10206"};  // MacBook, iPad, Nintendo Switch
  // Text code to the columns where the translation happens to equal the English word. The numbers
  // index kLocaleKeys, so {3, 7, 8, 9, 12} means ja, pt, de, fr and ms.
  static const std::map<std::string, std::set<int>> kSameWord = {
      {"10038", {10}},              // "No" in Spanish
      {"10058", {3, 7, 8, 9, 12}},  // "OK"
      {"10415", {9}},               // "Bracelets" in French
      {"10537", {8}},               // "Name" in German
  };
  if (kBrandNames.count(code)) return true;
  // Five-character codes starting with 3 are the map's city names, which NamedTextIds builds as
  // 30000 + level ID; level 7 gives "30007".
  bool placeName = code.size() == 5 && code[0] == '3';
  if ((placeName || code == "10528") && kLatinColumns.count(column)) return true;  // cities, "Super VIP"
  auto it = kSameWord.find(code);
  return it != kSameWord.end() && it->second.count(column) > 0;
}

// The arguments a text takes, "{0}" for both {0} and {0, plural, ...}.
std::set<std::string> Placeholders(const std::string& text) {
  // Takes digits after an opening brace, followed by optional spaces and then "}" or ",". So "{0}"
  // and "{0, plural, ...}" both give 0, while the inner branches of a plural, whose braces do not
  // open on a number, add nothing by themselves.
  static const std::regex kPlaceholder(R"(\{(\d+)\s*[},])");
  std::set<std::string> found;
  // A default-constructed iterator marks the end of the matches. The set drops repeats and order,
  // so a translation may move or repeat an argument and still compare equal.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
    found.insert("{" + (*it)[1].str() + "}");
  return found;
}

// Fixture for tests that read the real tables. The helpers are static and go through Global, so
// they are only usable once SetUp has filled it.
class ShippedTables : public TableTest {
 protected:
  // The base SetUp runs first, then the load. A failed ASSERT here keeps gtest from running the
  // test body, so no test works on a partial set of tables.
  void SetUp() override {
    TableTest::SetUp();
    ASSERT_EQ(LoadAllTables(ShippedDataDir()), 20);
  }
  template <class T>
  static const T& Table() {
    // Dereferences without a null check; it relies on SetUp having confirmed that all 20 tables
    // loaded.
    return *Global::GetData<T>();
  }
  // Linear search that returns the first row with this code, or nullptr. The pointer refers into
  // the loaded table and must not outlive it.
  static const LanguageData* Text(const std::string& code) {
    for (const LanguageData& row : Table<LanguageConfig>().data_cache)
      if (row.code == code) return &row;
    return nullptr;
  }
  // Every text id a table names, with where it is named.
  static std::vector<std::pair<std::string, std::string>> NamedTextIds() {
    // Each pair is (text id, where it is named). Ids are strings because language rows are keyed
    // by string, so numeric ids are converted on the way in.
    std::vector<std::pair<std::string, std::string>> ids;
    for (int id : kScreenTextIds) ids.push_back({std::to_string(id), "a screen"});
    for (const ItemData& row : Table<ItemConfig>().data_cache)
      ids.push_back({row._itemLangId, "item " + row._itemName});
    // A step with TextTipID of 0 or less shows no text; without this test "0" would be looked up
    // and reported as missing.
    for (const GuideInfoData& row : Table<GuideConfig>().data_cache)
      if (row.TextTipID > 0) ids.push_back({std::to_string(row.TextTipID), "guide " + row.Name});
    for (const EveryTaskData& row : Table<EveryTaskConfig>().task_cache) {
      ids.push_back({row.taskname, "task " + std::to_string(row.taskdid)});
      ids.push_back({row.taskdescrib, "task " + std::to_string(row.taskdid)});
    }
    for (const VipStoreData& row : Table<VipStoreConfig>().data_cache)
      ids.push_back({row.TxtContent, "VIP row " + std::to_string(row.ID)});
    for (const ThemeData& row : Table<ThemeConfig>().data_cache)
      ids.push_back({row.ThemeName, "theme " + std::to_string(row.ID)});
    for (const ThemeTaskData& row : Table<ThemeTaskConfig>().data_cache) {
      ids.push_back({row.TitleTextID, "brief " + std::to_string(row.ID)});
      ids.push_back({row.IntroTextID, "brief " + std::to_string(row.ID)});
    }
    // A level names two texts: the one in its row, and a city name that no column holds but that
    // follows from its ID.
    for (const LevelData& row : Table<LevelConfig>().data_cache) {
      ids.push_back({row.LevelName, "level " + std::to_string(row.ID)});
      ids.push_back({std::to_string(30000 + row.ID), "map city " + std::to_string(row.ID)});
    }
    for (const TypeData& row : Table<TypeConfig>().data_cache)
      ids.push_back({std::to_string(row.TextID), "slot " + row.Name});
    return ids;
  }
};

// Looks up each gathered id and requires a non-empty text in all columns. The null and size checks
// are ASSERTs because the lines after them dereference the row and index its columns.
TEST_F(ShippedTables, EveryNamedTextExistsInAllSeventeenLanguages) {
  for (const auto& [code, where] : NamedTextIds()) {
    const LanguageData* row = Text(code);
    ASSERT_NE(row, nullptr) << "text " << code << " named by " << where;
    ASSERT_EQ(row->lang_cache.size(), size_t(kLanguages)) << code;
    for (int i = 0; i < kLanguages; ++i) EXPECT_FALSE(row->lang_cache[i].empty()) << code << " " << kLocaleKeys[i];
  }
  // A floor on the level count, so that a table cut short cannot pass merely by naming fewer
  // texts.
  EXPECT_GE(Table<LevelConfig>().data_cache.size(), 24u);
}

// Goes over all language rows, including those no table names, and compares each column with the
// English one.
TEST_F(ShippedTables, TranslationsAreWrittenOutAndKeepTheirPlaceholders) {
  std::set<std::string> codes;
  for (const LanguageData& row : Table<LanguageConfig>().data_cache) {
    // insert().second is false when the code was seen before. A repeated code would hide its later
    // row, as Text() stops at the first match.
    EXPECT_TRUE(codes.insert(row.code).second) << "text " << row.code << " twice";
    ASSERT_EQ(row.lang_cache.size(), size_t(kLanguages)) << row.code;
    const std::string& english = row.lang_cache[kEnglish];
    for (int i = 0; i < kLanguages; ++i) {
      if (i == kEnglish) continue;
      // A translation equal to the English text is taken as left untranslated unless the exemption
      // lists allow it.
      if (!SameAsEnglishAllowed(row.code, i)) {
        EXPECT_NE(row.lang_cache[i], english) << row.code << " " << kLocaleKeys[i] << " is the English text";
      }
      // Compared in both directions: a translation that loses "{0}" fails, and so does one that
      // adds an argument the English text lacks.
      EXPECT_EQ(Placeholders(row.lang_cache[i]), Placeholders(english)) << row.code << " " << kLocaleKeys[i];
    }
  }
}

// The table is generated from tools/tables/languages.txt; an edit there must be regenerated.
TEST_F(ShippedTables, LanguageTableMatchesItsSource) {
  // RR_TESTS_DIR is the tests folder set by the build, so the path does not depend on where the
  // test is started.
  std::ifstream in(std::string(RR_TESTS_DIR) + "/../tools/tables/languages.txt");
  ASSERT_TRUE(in) << "tools/tables/languages.txt";
  // Text code to language key to text. The map sorts its codes, so the order in the file is kept
  // apart in order.
  std::map<std::string, std::map<std::string, std::string>> source;
  std::vector<std::string> order;
  std::string line, code;
  // An entry opens with its number in brackets at the start of the line; what follows the bracket
  // is ignored here.
  static const std::regex kHeader(R"(^\[(\d+)\])");
  // Small parser for the source format: a header sets the current code, and the lines after it
  // belong to that code until the next header.
  while (std::getline(in, line)) {
    std::smatch m;
    if (line.empty() || line[0] == '#') continue;
    if (std::regex_search(line, m, kHeader)) {
      code = m[1];
      order.push_back(code);
      continue;
    }
    // The first space splits key from text, so "en Good day" gives key "en" and text "Good day",
    // with later spaces kept.
    auto space = line.find(' ');
    std::string text = line.substr(space + 1);
    // Turns the two characters backslash and n into a real line break, as the table holds it. Each
    // replacement shortens the text by one, so the loop ends. Trailing spaces and carriage returns
    // are dropped afterwards, which lets a source with Windows line ends compare equal.
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    source[code][line.substr(0, space)] = text;
  }
  const auto& rows = Table<LanguageConfig>().data_cache;
  // Must hold before the loop, which uses the row number as an index into order as well.
  ASSERT_EQ(rows.size(), order.size()) << "run python3 tools/tables/make_language_table.py";
  for (size_t r = 0; r < rows.size(); ++r) {
    // Rows must follow the order of the source too, not merely hold the same codes.
    ASSERT_EQ(rows[r].code, order[r]);
    // A language absent from the source entry reads as an empty string through operator[], so it
    // shows up as a mismatch with a filled column.
    for (int i = 0; i < kLanguages; ++i)
      EXPECT_EQ(rows[r].lang_cache[i], source[order[r]][kLocaleKeys[i]])
          << order[r] << " " << kLocaleKeys[i] << ": regenerate the language table";
  }
}

// Every picture the art generator draws, read from its sprite list by the generator's own rules.
std::set<std::string> ArtList() {
  // Reads the whole list into one string for the parser. A file that cannot be read gives an empty
  // text here, and callers that need names must check the result for emptiness.
  std::ifstream in(std::string(RR_TESTS_DIR) + "/../tools/art/sprites.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<art::SpriteEntry> entries;
  std::string error;
  // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(art::ParseSpriteList(text.str(), entries, error)) << error;
  std::set<std::string> names;
  for (const art::SpriteEntry& e : entries) names.insert(e.name);
  return names;
}

// Wardrobe item pictures are drawn by the wardrobe generator and found by the image loader.
bool IsWardrobePicture(const std::string& name) {
  // regex_match needs the whole name to fit: "icon_12" passes, "icon_12b" and "slot/icon_12" do
  // not.
  static const std::regex kWardrobe(R"(^(icon|piece|mask)_\d+$)");
  return std::regex_match(name, kWardrobe);
}

// Collects picture names and item ids from the tables first, then checks them in two loops at the
// end.
TEST_F(ShippedTables, EverySpriteATableNamesIsInTheArtList) {
  std::set<std::string> art = ArtList();
  // Stops here when the list is empty, instead of reporting nearly each sprite as missing.
  ASSERT_FALSE(art.empty());
  auto exists = [&art](const std::string& sprite) { return art.count(sprite) || IsWardrobePicture(sprite); };
  // Pairs of (picture name, where it is named); the second part only serves the failure message.
  std::vector<std::pair<std::string, std::string>> sprites;
  const auto& items = Table<ItemConfig>();
  for (const ItemData& row : items.data_cache) sprites.push_back({row._itemSprite, "item " + row._itemName});
  // Items a screen pays or shows take their icon from the item table.
  std::vector<std::pair<int, std::string>> shown;
  // A wheel prize has an icon of its own and also pays an item, so it goes into both lists.
  for (const TurnTableData& row : Table<TurnTableConfig>().data_cache) {
    sprites.push_back({row.producticon, "wheel prize " + std::to_string(row.productid)});
    shown.push_back({row.productitem, "wheel prize " + std::to_string(row.productid)});
  }
  for (const EveryTaskData& row : Table<EveryTaskConfig>().task_cache)
    sprites.push_back({row.useBg, "task " + std::to_string(row.taskdid)});
  for (const EveryTaskRewardData& row : Table<EveryTaskConfig>().reward_cache)
    shown.push_back({row.rewarditem, "task reward " + std::to_string(row.rewardid)});
  for (const ProductData& row : Table<StoreConfig>().data_cache)
    sprites.push_back({row.iconsprite, "store row " + std::to_string(row.rewardid)});
  for (const VipStoreData& row : Table<VipStoreConfig>().data_cache)
    shown.push_back({row.RewardID, "VIP row " + std::to_string(row.ID)});
  for (const SignData& row : Table<SignConfig>().data_cache)
    sprites.push_back({row.rewardicon, "sign-in day " + std::to_string(row.day)});
  for (const OnlineRewardData& row : Table<OnlineRewardConfig>().data_cache)
    sprites.push_back({row.rewardicon, "online reward " + std::to_string(row.rewardid)});
  for (const TypeData& row : Table<TypeConfig>().data_cache) {
    sprites.push_back({row.ImgIcon, "slot " + row.Name});
    EXPECT_EQ(row.ImgIcon, "slot/" + row.Name) << "each wardrobe tab shows its own slot's picture";
  }
  // Heads, themes and levels do not store the final picture name. The table's own lookup turns the
  // stored value into one, and that result is what must be in the art list.
  const auto& heads = Table<HeadConfig>();
  for (const std::string& head : heads.headIDs) sprites.push_back({heads.GetHead(head), "head list"});
  const auto& themes = Table<ThemeConfig>();
  for (const ThemeData& row : themes.data_cache)
    sprites.push_back({themes.GetThemeIcon(row.ThemeImage), "theme " + std::to_string(row.ID)});
  for (const ThemeTaskData& row : Table<ThemeTaskConfig>().data_cache)
    sprites.push_back({themes.GetThemeIcon(row.ImgPath), "brief " + std::to_string(row.ID)});
  for (const LevelData& row : Table<LevelConfig>().data_cache)
    sprites.push_back({Table<CityIconConfig>().GetCityIcon(row.ImgPath), "level " + std::to_string(row.ID)});

  // It is enough that a shown item exists: the pictures of all item rows are already among the
  // sprites checked below.
  for (const auto& [item, where] : shown) EXPECT_NE(items.GetItem(item), nullptr) << "item " << item << " of " << where;
  for (const auto& [sprite, where] : sprites) EXPECT_TRUE(exists(sprite)) << "sprite '" << sprite << "' of " << where;
}

TEST_F(ShippedTables, ItemsHeadsNamesAndGuideSteps) {
  const auto& items = Table<ItemConfig>();
  EXPECT_EQ(items.GetItems().size(), size_t(kItemIDCount));  // one row per ItemID, named as it is
  // ItemIDs run from 0 to kItemIDCount - 1, and a row's name must equal the name of the enum value
  // with its id.
  for (int id = 0; id < kItemIDCount; ++id) {
    const ItemData* row = items.GetItem(id);
    ASSERT_NE(row, nullptr) << "ItemID " << id;
    EXPECT_EQ(row->_itemName, ItemIDName(static_cast<ItemID>(id)));
  }
  const auto& heads = Table<HeadConfig>();
  // The list must have exactly this many heads, since the next loop indexes it up to that number.
  // Position i holds "head_" and 1000 + i, so the first is head_1000.
  ASSERT_EQ(heads.headIDs.size(), size_t(Global::local_head_icon_num));
  for (int i = 0; i < Global::local_head_icon_num; ++i) EXPECT_EQ(heads.headIDs[i], "head_" + std::to_string(1000 + i));

  // Exactly two name lists are expected, each with at least 40 names.
  const auto& names = Table<GirlNameConfig>().data_cache;
  ASSERT_EQ(names.size(), 2u);
  EXPECT_GE(names[0].strcache.size(), 40u);
  EXPECT_GE(names[1].strcache.size(), 40u);

  // Each module's steps are numbered 1..n without gaps, as the guide runs them in order.
  auto& guide = *Global::GetData<GuideConfig>();
  // Module name to its number of steps. They add up to 11 + 6 * 1 = 17, the table size checked
  // below, so a step under an unlisted module name makes the count fail.
  const std::map<std::string, int> kModules = {{"DressUpView", 11},   {"MakeUpView", 1},      {"MakeUpViewIni", 1},
                                               {"FightStartView", 1}, {"FightResultView", 1}, {"JudgeView", 1},
                                               {"MapView", 1}};
  EXPECT_EQ(guide.data_cache.size(), 17u);
  for (const auto& [module, steps] : kModules) {
    // The count and the lookups of 1..n together rule out both gaps and repeated numbers.
    ASSERT_EQ(guide.GetDataListByName(module).size(), size_t(steps)) << module;
    for (int step = 1; step <= steps; ++step)
      EXPECT_NE(guide.GetDataByNameNID(module, step), nullptr) << module << step;
  }
  EXPECT_FALSE(guide.GetDataByNameNID("MakeUpViewIni", 1)->IsArea);  // registered without a target
}

// Follows the ids between slots, items, pieces, shop lists and the default outfit, and requires
// each to lead to a row of the right slot.
TEST_F(ShippedTables, WardrobeTablesAgreeWithEachOther) {
  const auto& types = Table<TypeConfig>();
  const auto& dresses = Table<DressConfig>();
  ASSERT_EQ(types.data_cache.size(), size_t(kGoodsTypeCount));
  // Slots count from 1. As the table has kGoodsTypeCount rows and each slot is found, no row is
  // left over for another ID.
  for (int slot = 1; slot <= kGoodsTypeCount; ++slot) {
    const TypeData* row = types.GetDataByID(slot);
    ASSERT_NE(row, nullptr) << "slot " << slot;
    // A DefID of 0 or less means the slot has no default item. Otherwise the item must exist and
    // belong to this same slot.
    if (row->DefID > 0) {
      ASSERT_NE(dresses.GetDataByID(row->DefID), nullptr) << row->Name;
      EXPECT_EQ(static_cast<int>(dresses.GetDataByID(row->DefID)->GoodsTy), slot) << row->Name;
    }
    for (GoodsType other : row->ListExclusion) EXPECT_NE(types.GetDataByID(other), nullptr) << row->Name;
  }
  for (const DressData& item : dresses.data_cache) {
    EXPECT_GT(item.ID, 0);
    // Compares addresses, not contents: when two rows share an ID, the lookup can return only one
    // of them, and the other fails here.
    EXPECT_EQ(dresses.GetDataByID(item.ID), &item) << "item " << item.ID << " twice";
    for (int piece : item.ContainPieceID) {
      // Entries of 0 or less name no piece and are skipped.
      if (piece > 0) {
        EXPECT_NE(Table<PieceConfig>().GetDataByID(piece), nullptr) << "item " << item.ID;
      }
    }
  }
  for (const ShopList& set : Table<ShopListConfig>().shoplist_cache)
    for (const ShopListData& list : set.datacache) {
      // An empty list would pass the item loop below without a single check.
      ASSERT_FALSE(list.ListDressID.empty()) << set.name << " list " << list.ID;
      for (int id : list.ListDressID) {
        const DressData* item = dresses.GetDataByID(id);
        ASSERT_NE(item, nullptr) << set.name << " list " << list.ID << " item " << id;
        // An item may only be listed under its own slot.
        EXPECT_EQ(item->GoodsTy, list.GoodsTy) << set.name << " list " << list.ID << " item " << id;
      }
    }
  // Every slot of the default outfit is listed once, so every outfit holds every slot.
  const TableJson& outfit = Table<RoleBodyConfig>().default_data;
  // Must hold before the loop, which reads this key from a const object that cannot add it.
  ASSERT_TRUE(outfit.contains("defaultdressList"));
  std::set<int> listed;
  for (const TableJson& entry : outfit["defaultdressList"]) {
    // A missing dressid counts as 0, which stands for a slot worn empty and needs no item.
    int dressid = entry.value("dressid", 0);
    EXPECT_TRUE(listed.insert(entry.value("type", 0)).second);
    if (dressid > 0) {
      EXPECT_NE(dresses.GetDataByID(dressid), nullptr);
    }
  }
  // Distinct types only, so a repeated slot cannot make up for one that is left out.
  EXPECT_EQ(listed.size(), size_t(kGoodsTypeCount));
}

// Slot names come from one list (data/goods_type_list.h). The slot table, the slot icons of the
// art list and the translators' source spell them too, and must spell them as the list does.
TEST_F(ShippedTables, TablesArtAndTextSourceSpellSlotsAsTheirList) {
  const std::set<std::string> art = ArtList();
  // Filled from lines of the form "[number] label"; lines of other shapes do not match and are
  // passed over.
  std::map<int, std::string> labels;  // text id -> the label of its entry in the text source
  std::ifstream in(std::string(RR_TESTS_DIR) + "/../tools/tables/languages.txt");
  ASSERT_TRUE(in) << "tools/tables/languages.txt";
  static const std::regex kHeader(R"(^\[(\d+)\] (.*)$)");
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, m, kHeader)) labels[std::stoi(m[1])] = m[2];

  ASSERT_EQ(Table<TypeConfig>().data_cache.size(), size_t(goods_type_list::kCount));
  for (int slot = 1; slot <= goods_type_list::kCount; ++slot) {
    // Slots count from 1 and the name array from 0, so slot 1 is at index 0.
    const std::string name = goods_type_list::kNames[slot - 1];
    const TypeData* row = Table<TypeConfig>().GetDataByID(slot);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->Name, name);
    EXPECT_EQ(row->ImgIcon, "slot/" + name);
    EXPECT_TRUE(art.count("slot/" + name)) << name;
    // Slot labels sit at 10400 + slot, so slot 11 is text 10411 and its label starts "slot 11 ".
    // An id missing from the source reads as an empty label and fails.
    EXPECT_EQ(labels[10400 + slot], "slot " + std::to_string(slot) + " " + name);
  }
}

// Follows level to body item, brief to background item, and theme to its briefs and shop lists.
TEST_F(ShippedTables, ThemesBriefsAndLevelsAgreeWithEachOther) {
  const auto& levels = Table<LevelConfig>().data_cache;
  const auto& dresses = Table<DressConfig>();
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].ID, int(i) + 1);  // the map reads level n at position n - 1
    const DressData* body = dresses.GetDataByID(levels[i].bodyDressid);
    ASSERT_NE(body, nullptr) << "level " << levels[i].ID;
    EXPECT_EQ(body->GoodsTy, GoodsType::Body);
  }
  const auto& briefs = Table<ThemeTaskConfig>();
  for (const ThemeTaskData& brief : briefs.data_cache) {
    const DressData* bg = dresses.GetDataByID(brief.BgDressid);
    ASSERT_NE(bg, nullptr) << "brief " << brief.ID;
    EXPECT_EQ(bg->GoodsTy, GoodsType::BackGround);
  }
  const auto& shop = Table<ShopListConfig>();
  const auto& themes = Table<ThemeConfig>().data_cache;
  ASSERT_NE(Table<ThemeConfig>().GetThemeData(4), nullptr);  // the tutorial's battle is fought on theme 4
  for (const ThemeData& theme : themes) {
    // A theme without briefs would skip the loop below and pass unnoticed.
    ASSERT_FALSE(theme.ThemeTask.empty()) << "theme " << theme.ID;
    for (int task : theme.ThemeTask) EXPECT_NE(briefs.GetData(task), nullptr) << "theme " << theme.ID;
    // The result is optional; an unknown list name gives no value, so it is checked before being
    // dereferenced.
    auto lists = shop.GetShopListByName(theme.ShopListName);
    ASSERT_TRUE(lists.has_value()) << "theme " << theme.ID;
    // The wardrobe opens on Hair and Blusher, and each slot the theme asks for needs a list.
    std::set<GoodsType> wanted(theme.IncludeType.begin(), theme.IncludeType.end());
    EXPECT_TRUE(wanted.count(GoodsType::Hair) && wanted.count(GoodsType::Blusher)) << "theme " << theme.ID;
    for (GoodsType slot : theme.IncludeType) {
      bool offered = false;
      // One open list for the slot is enough. A closed list does not count, even when its slot
      // matches.
      for (const ShopListData* list : *lists) offered |= list->IsOpen && list->GoodsTy == slot;
      EXPECT_TRUE(offered) << "theme " << theme.ID << " slot " << static_cast<int>(slot);
    }
    // Music numbers run from 1 to 12, both ends included.
    EXPECT_GE(theme.BgMusic, 1);
    EXPECT_LE(theme.BgMusic, 12);
  }
}

TEST_F(ShippedTables, DailyTablesCoverEveryTaskTierAndMode) {
  const auto& tasks = Table<EveryTaskConfig>();
  EXPECT_EQ(tasks.MAX_TASK_NUM, 3);
  // Seven ids found and a table size of seven mean the table holds exactly the tasks 1 to 7.
  for (int id = 1; id <= 7; ++id) {
    const EveryTaskData* task = tasks.GetTaskData(id);
    ASSERT_NE(task, nullptr) << EveryTaskIDName(static_cast<EveryTaskID>(id));
    EXPECT_GT(task->condition, 0);
  }
  EXPECT_EQ(tasks.task_cache.size(), 7u);
  // The random pick must offer at least as many rewards as there are tasks in a day's set, here 3.
  EXPECT_GE(tasks.RandRewards().size(), size_t(tasks.MAX_TASK_NUM));
  EXPECT_NE(tasks.RandTotalReward(), nullptr);

  const auto& wheel = Table<TurnTableConfig>();
  EXPECT_GE(wheel.data_cache.size(), 12u);
  // Prize 1 is the jackpot; the loop compares the other prizes, and the jackpot itself, with it.
  const TurnTableData* jackpot = wheel.GetItemByID(1);
  ASSERT_NE(jackpot, nullptr);
  for (const TurnTableData& prize : wheel.data_cache) {
    EXPECT_GT(prize.weight, 0) << prize.productid;
    // Amounts are only comparable between prizes that pay the same item. Equal amounts and equal
    // weights are allowed.
    if (prize.productitem == jackpot->productitem) {
      EXPECT_LE(prize.productnum, jackpot->productnum);
    }
    EXPECT_LE(jackpot->weight, prize.weight) << "the jackpot is the rarest prize";
  }

  const auto& store = Table<StoreConfig>();
  EXPECT_FALSE(store.GetAdProducts().empty());
  EXPECT_FALSE(store.GetVipProducts().empty());
  // Products in the ad list must pay cash, and a positive base amount of it.
  for (const ProductData* row : store.GetAdProducts()) {
    EXPECT_EQ(row->rewarditem, static_cast<int>(ItemID::Cash));
    EXPECT_GT(row->rewardbase, 0);
  }

  const auto& vip = Table<VipStoreConfig>();
  // Two tiers by three modes: all six combinations need at least one row.
  for (VipType tier : {VipType::NormalVIP, VipType::SuperVIP})
    for (RewardMode mode : {RewardMode::Once, RewardMode::EveryDay, RewardMode::Durative})
      EXPECT_FALSE(vip.GetDataListByTypeAndMode(tier, mode).empty())
          << "tier " << static_cast<int>(tier) << " mode " << static_cast<int>(mode);
  for (const VipStoreData& row : vip.data_cache) {
    EXPECT_GT(row.Count, 0) << row.ID;
    // A caption for a count above 1 is a format that receives the count.
    const LanguageData* caption = Text(row.TxtContent);
    ASSERT_NE(caption, nullptr);
    // Compares two booleans, so it fails both ways: a Count of 5 whose caption lacks "{0}", and a
    // Count of 1 whose caption has it.
    EXPECT_EQ(Placeholders(caption->lang_cache[kEnglish]).count("{0}") > 0, row.Count > 1) << "VIP row " << row.ID;
  }
}

}  // namespace
}  // namespace rr::test
