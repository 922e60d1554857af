/*
 * Checks when an item counts as owned and how a battle theme exposes its shop lists. The ownership
 * tests write purchases, trials and the dress-up step through Storage and read the answer back
 * with GetIsItemUnlock. The theme tests first call UseTheme, which puts the theme in Global::CTD,
 * and then query that object. Both halves share the stored state, so a trial or purchase written
 * through Storage changes what the theme reports about its lists.
 */
#include <vector>

#include "tests/dressup_logic/outfit_fixture.h"

namespace rr::test {
namespace {

using OwnershipTest = OutfitTest;

// The element type is left open so that vectors of different pointer types work; each element only
// has to convert to const ShopListData*.
template <class List>
std::vector<int> Ids(const std::vector<List>& lists) {
  std::vector<int> ids;
  for (const ShopListData* l : lists) ids.push_back(l->ID);
  return ids;
}

TEST_F(OwnershipTest, WhoOwnsAnItem) {
  Storage::SetItemUnlockForever(4002, true);
  struct Case {
    int step;
    int id;
    bool owned;
  } cases[] = {
      {1, 99999, false},  // no such item
      {1, 4001, true},    // Def
      {1, 5001, true},    // Free
      {1, 4002, true},    // bought
      {1, 4003, false},   // Gold, not bought
      {1, 6002, false},   // Diamond, not bought
      {0, 4003, true},    // during the first outfit every item counts as owned
      {0, 99999, false}, {2, 4003, false},
  };
  for (const Case& c : cases) {
    // The step is stored before the read because it changes the answer: 4003 is owned at step 0
    // but not at step 1 or 2.
    Storage::SetInt(ItemOwnership::kDressUpStepKey, c.step);
    EXPECT_EQ(Storage::GetIsItemUnlock(c.id), c.owned) << "item " << c.id << " at step " << c.step;
  }
  // The last case left the step at 2. Step 0 would not do here, since every existing item counts
  // as owned then and the withdrawn purchase would not show.
  Storage::SetInt(ItemOwnership::kDressUpStepKey, 1);
  Storage::SetItemUnlockForever(4002, false);
  EXPECT_FALSE(Storage::GetIsItemUnlock(4002));
}

TEST_F(OwnershipTest, TrialOwnsTheListForTwelveHoursUntilReset) {
  UseTheme(1);
  Storage::SetItemUnlockForever(4003, true);  // one colour bought on its own
  Storage::SetSholistOnTrialTime(12);         // 4002, 4003 (Gold) and 4001 (Def)
  EXPECT_EQ(Storage::GetSholistOnTrialTime(12), "2026-03-02 22:00:00");
  EXPECT_TRUE(Storage::GetIsItemUnlock(4002));
  EXPECT_TRUE(Global::CTD->IsShoplistOnTrail(12));
  // The fallback of -1 tells a key that was never written from one stored as 0.
  EXPECT_EQ(Storage::GetInt(ItemOwnership::DressItemKey(4001), -1), -1) << "Def items are not written";

  // Eleven hours past the stored end of the trial, so the passing of time alone does not take the
  // item back.
  engine_.Clock().Set(*DateTime::Parse("2026-03-03 09:00:00"));
  EXPECT_TRUE(Storage::GetIsItemUnlock(4002)) << "only the list's countdown ends a trial";

  Storage::ResetSholistOnTrialTime(12);
  EXPECT_EQ(Storage::GetSholistOnTrialTime(12), "");
  EXPECT_FALSE(Global::CTD->IsShoplistOnTrail(12));
  EXPECT_FALSE(Storage::GetIsItemUnlock(4002));
  EXPECT_FALSE(Storage::GetIsItemUnlock(4003)) << "a bought colour of the list goes too";
  EXPECT_TRUE(Storage::GetIsItemUnlock(4001));
}

TEST_F(OwnershipTest, TrialOutsideTheBattleThemeChangesNothing) {
  LogCapture log;
  Storage::SetSholistOnTrialTime(12);  // no battle theme at all
  // With a theme in place the second call fails for another reason, so the two logged errors cover
  // both refusals.
  UseTheme(1);
  Storage::SetSholistOnTrialTime(77);  // not in the theme's set
  EXPECT_EQ(log.Count("no trial", LogLevel::Error), 2);
  EXPECT_EQ(Storage::GetSholistOnTrialTime(12), "");
  EXPECT_EQ(Storage::GetSholistOnTrialTime(77), "");
  EXPECT_FALSE(Storage::GetIsItemUnlock(4002));
}

TEST_F(OwnershipTest, ThemeQueriesOverItsShopLists) {
  UseTheme(1);
  const CustomThemeData& ctd = *Global::CTD;
  EXPECT_EQ(ctd.GetTypeList(), GameDataTool::GetThemeData(1)->IncludeType);
  // Compares addresses: the query hands out the table's own list, not a copy with equal contents.
  EXPECT_EQ(&ctd.GetTypeList(), &GameDataTool::GetThemeData(1)->IncludeType) << "the list itself";
  EXPECT_EQ(Ids(ctd.GetCache(GoodsType::Top)), (std::vector<int>{1, 12, 13})) << "closed list 11 left out";
  EXPECT_TRUE(ctd.GetCache(GoodsType::Wing).empty());
  // A closed list is missing from the cache by type but can still be looked up by its ID.
  ASSERT_NE(ctd.GetData(11), nullptr);
  EXPECT_EQ(ctd.GetData(11)->ListDressID, std::vector<int>{4003});
  EXPECT_EQ(ctd.GetData(404), nullptr);
  EXPECT_TRUE(ctd.IsDressUnlock(4001));
  EXPECT_FALSE(ctd.IsDressUnlock(4003));
}

TEST_F(OwnershipTest, AListIsValidOnTrialOrWhenItsFirstItemIsOwned) {
  UseTheme(1);
  const CustomThemeData& ctd = *Global::CTD;
  struct Case {
    int list;
    bool trial;
    bool bought;  // the first item, 4002 or 4009
    bool valid;
  } cases[] = {
      {12, false, false, false}, {12, false, true, true}, {12, true, false, true},
      {1, false, false, false},  {1, false, true, true},  {1, true, false, true},
  };
  for (const Case& c : cases) {
    int first = ctd.GetData(c.list)->ListDressID.front();
    // Both the purchase and the trial are written for each case, so nothing carries over from the
    // case before.
    Storage::SetItemUnlockForever(first, c.bought);
    Storage::SetString(ItemOwnership::TrialKey(c.list), c.trial ? "2026-03-02 22:00:00" : "");
    EXPECT_EQ(ctd.IsShoplistVaild(c.list), c.valid) << "list " << c.list;
  }
  LogCapture log;
  // List 13 has no items, so there is no first item to test, and 404 does not exist; each logs one
  // error.
  EXPECT_FALSE(ctd.IsShoplistVaild(13));
  EXPECT_FALSE(ctd.IsShoplistVaild(404));
  EXPECT_EQ(log.Count("shop list", LogLevel::Error), 2);
}

TEST_F(OwnershipTest, BattlesOnOneThemeShareItsListsButDrawTheirBriefs) {
  // The scripted draw picks the brief: 0 gives brief 1 and 1 gives brief 2, while the shop lists
  // stay the same.
  Random::ScriptInts({0});
  auto first = CustomThemeData::Build(nullptr, 1);
  Random::ScriptInts({1});
  auto second = CustomThemeData::Build(nullptr, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->themeTaskData->ID, 1);
  EXPECT_EQ(second->themeTaskData->ID, 2);
  EXPECT_EQ(Ids(first->shoplistCache), Ids(second->shoplistCache));
  EXPECT_EQ(first->shoplistCache.size(), 13u);

  LogCapture log;
  EXPECT_EQ(CustomThemeData::Build(nullptr, 42), nullptr);
  // An unknown theme gives null, but a theme whose set is missing still gives an object, with an
  // empty cache and a log line naming the set.
  auto orphan = CustomThemeData::Build(nullptr, 5);
  ASSERT_NE(orphan, nullptr);
  EXPECT_TRUE(orphan->shoplistCache.empty());
  EXPECT_TRUE(log.Has("No_Such_Set"));
}

}  // namespace
}  // namespace rr::test
