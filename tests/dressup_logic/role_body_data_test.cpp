/*
 * Checks the outfit record: its two slot dictionaries, copying, JSON and the default outfit from
 * the table. A record starts with authored lists, and the first read of a dictionary builds it
 * from its list, while a write before any read leaves the list unused. From then on the dictionary
 * holds the state and later changes to the list have no effect. Most comparisons go through
 * PairsOf, which keeps the dictionary's order, so they check the position of a slot as well as its
 * item.
 */
#include <utility>
#include <vector>

#include "tests/dressup_logic/outfit_fixture.h"

namespace rr::test {
namespace {

using G = GoodsType;
using Pairs = std::vector<std::pair<G, int>>;

Pairs PairsOf(const SlotItems& d) { return Pairs(d.begin(), d.end()); }
SlotItems Dict(const Pairs& pairs) {
  SlotItems d;
  for (auto [slot, id] : pairs) d.Set(slot, id);
  return d;
}

// A second write merges into the first instead of replacing it. A slot already present keeps its
// place and takes the new item, as Top goes from 10 to 12 in the middle; a new slot such as Wing
// goes to the end.
TEST(SlotDictionaryTest, WritesKeepFirstInsertionOrder) {
  struct Case {
    Pairs start, written, want;
  } cases[] = {
      {{{G::Body, 3}, {G::Top, 10}, {G::Hair, 5}}, {{G::Top, 12}}, {{G::Body, 3}, {G::Top, 12}, {G::Hair, 5}}},
      {{{G::Body, 3}, {G::Top, 10}, {G::Hair, 5}},
       {{G::Wing, 7}},
       {{G::Body, 3}, {G::Top, 10}, {G::Hair, 5}, {G::Wing, 7}}},
      {{{G::Body, 3}}, {{G::Hair, 1}, {G::Body, 0}, {G::Top, 2}}, {{G::Body, 0}, {G::Hair, 1}, {G::Top, 2}}},
      {{}, {{G::Sticker, 1}, {G::Light, 2}}, {{G::Sticker, 1}, {G::Light, 2}}},
  };
  for (const Case& c : cases) {
    RoleBodyData data;
    data.SetDicBodyID(Dict(c.start));
    data.SetDicBodyID(Dict(c.written));
    EXPECT_EQ(PairsOf(data.dicBodyID()), c.want);
  }
}

TEST(RoleBodyDataTest, ReadBuildsFromTheAuthoredListOnceAndLaterEntriesWin) {
  RoleBodyData data;
  // Body appears twice: it keeps the place of its first entry and takes the item of the last, so
  // the result starts with Body 4.
  data.defaultdressList = {{G::Body, 3}, {G::Top, 10}, {G::Body, 4}};
  data.defaultmaskList = {{G::Top, true}, {G::Pants, true}};
  EXPECT_EQ(PairsOf(data.dicBodyID()), (Pairs{{G::Body, 4}, {G::Top, 10}}));
  data.dicBodyID().Set(G::Top, 11);
  // Emptying the list after the first read shows that the dictionary is not built again.
  data.defaultdressList.clear();
  EXPECT_EQ(data.dicBodyID().Get(G::Top), 11) << "later reads return the same dictionary";
  // The mask list supplies only the slots; both switches start as false even though the list says
  // true.
  ASSERT_EQ(data.dicMaskSwitch().size(), 2u);
  EXPECT_FALSE(data.dicMaskSwitch().Get(G::Top)) << "authored ismask is not used";
  EXPECT_FALSE(data.dicMaskSwitch().Get(G::Pants));
}

TEST(RoleBodyDataTest, WriteOnAFreshRecordIgnoresTheAuthoredList) {
  RoleBodyData data;
  data.defaultdressList = {{G::Body, 3}, {G::Top, 10}};
  data.SetDicBodyID(Dict({{G::Hair, 5}}));
  EXPECT_EQ(PairsOf(data.dicBodyID()), (Pairs{{G::Hair, 5}}));
  SlotMasks masks;
  masks.Set(G::Top, true);
  // Pants is in the authored mask list but not in the written switches, so it must not appear in
  // the result.
  data.defaultmaskList = {{G::Pants, false}};
  data.SetDicMaskSwitch(masks);
  EXPECT_EQ(data.dicMaskSwitch().Keys(), std::vector<G>{G::Top});
  EXPECT_TRUE(data.dicMaskSwitch().Get(G::Top));
}

TEST(RoleBodyDataTest, AnEmptyRecordReadsEmptyAndMissingSlotsReadZero) {
  RoleBodyData data;
  EXPECT_EQ(data.scale, 1);
  EXPECT_EQ(data.primpType, PrimpType::DressUp);
  EXPECT_TRUE(data.dicBodyID().empty());
  EXPECT_TRUE(data.dicMaskSwitch().empty());
  EXPECT_EQ(data.dicBodyID().Get(G::Pants), 0);
  // Get answers 0 for a missing slot and leaves the dictionary as it was, so a read cannot change
  // the order.
  EXPECT_TRUE(data.dicBodyID().empty()) << "a read does not insert";
}

TEST(RoleBodyDataTest, CloneSharesNothingAndKeepsOrder) {
  RoleBodyData data;
  data.RoleID = 7;
  data.RoleName = "Mia";
  data.scale = 0.6f;
  data.primpType = PrimpType::MakeUp;
  data.defaultdressList = {{G::Hair, 5}, {G::Body, 3}, {G::Top, 10}};
  data.defaultmaskList = {{G::Top, false}};
  // The read builds the switch as false from the list, then it is set to true, so the clone has to
  // take the live value.
  data.dicMaskSwitch().Set(G::Top, true);

  RoleBodyDataPtr clone = CloneRoleBody(data);
  EXPECT_EQ(clone->RoleID, 7);
  EXPECT_EQ(clone->RoleName, "Mia");
  EXPECT_EQ(clone->scale, 0.6f);
  EXPECT_EQ(clone->primpType, PrimpType::MakeUp);
  // The clone carries the dictionaries already built and leaves the authored lists behind.
  EXPECT_TRUE(clone->defaultdressList.empty());
  EXPECT_TRUE(clone->defaultmaskList.empty());
  EXPECT_EQ(PairsOf(clone->dicBodyID()), PairsOf(data.dicBodyID()));
  EXPECT_TRUE(clone->dicMaskSwitch().Get(G::Top));

  clone->dicBodyID().Set(G::Top, 99);
  clone->dicBodyID().Set(G::Wing, 1);
  clone->dicMaskSwitch().Set(G::Top, false);
  // Changing, adding and unmasking slots on the clone must leave the source's items, order and
  // switches alone.
  EXPECT_EQ(PairsOf(data.dicBodyID()), (Pairs{{G::Hair, 5}, {G::Body, 3}, {G::Top, 10}}));
  EXPECT_TRUE(data.dicMaskSwitch().Get(G::Top));
}

TEST(RoleBodyDataTest, JsonKeepsDictionaryOrderAndRejectsWrongTypes) {
  RoleBodyData data;
  data.RoleName = "Lily";
  // The authored list and the dictionary disagree on purpose: after the round trip the
  // dictionary's Sticker and Body are read, not Top.
  data.defaultdressList = {{G::Top, 1}};
  data.SetDicBodyID(Dict({{G::Sticker, 2}, {G::Body, 3}}));
  data.dicMaskSwitch().Set(G::Top, true);
  std::optional<RoleBodyData> back = RoleBodyData::FromJson(data.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), data.ToJson());
  EXPECT_EQ(PairsOf(back->dicBodyID()), (Pairs{{G::Sticker, 2}, {G::Body, 3}}));

  // Each text breaks one thing, such as an entry without a type, a number where a switch must be
  // true or false, or two keys with a single value.
  const char* bad[] = {
      R"([])",
      R"({"RoleID": "one"})",
      R"({"defaultdressList": [{"dressid": 3}]})",
      R"({"defaultdressList": [{"type": 3, "dressid": "x"}]})",
      R"({"defaultmaskList": [{"type": 4, "ismask": 1}]})",
      R"({"dicBodyID": {"keys": [3, 4], "values": [1]}})",
      R"({"dicMaskSwitch": {"keys": [4], "values": [1]}})",
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(RoleBodyData::FromJson(nlohmann::ordered_json::parse(text), &why)) << text;
    // A refusal must also give its reason through the second argument.
    EXPECT_FALSE(why.empty()) << text;
  }
}

using DefaultOutfitTest = OutfitTest;

TEST_F(DefaultOutfitTest, EachDefaultIsAFreshCopyWithItsScale) {
  RoleBodyDataPtr first = GameDataTool::GetDefaultRoleBodyData(0.9f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->scale, 0.9f);
  EXPECT_EQ(first->RoleName, "Lily");
  EXPECT_EQ(first->dicBodyID().size(), 13u);
  EXPECT_EQ(first->dicBodyID().Keys().front(), G::BackGround);
  EXPECT_EQ(first->dicBodyID().Get(G::Hair), 11001);
  EXPECT_FALSE(first->dicMaskSwitch().Get(G::Top));
  // Undressing the hair on this copy must not reach the table, so the next default still has
  // 11001. The clone below takes the changed 0 instead.
  first->dicBodyID().Set(G::Hair, 0);

  RoleBodyDataPtr second = GameDataTool::GetDefaultRoleBodyData(0.6f);
  EXPECT_EQ(second->scale, 0.6f);
  EXPECT_EQ(second->dicBodyID().Get(G::Hair), 11001);
  RoleBodyDataPtr copy = GameDataTool::CloneRoleBodyData(*first);
  EXPECT_EQ(copy->dicBodyID().Get(G::Hair), 0);
}

TEST_F(DefaultOutfitTest, NoOrBrokenTableGivesNothingWithAnError) {
  LogCapture log;
  Global::config_datas.clear();
  EXPECT_EQ(GameDataTool::GetDefaultRoleBodyData(1), nullptr);
  EXPECT_TRUE(log.Has("RoleBodyConfig"));
  // A slot type given as text is refused, and the log names the entry by its position in the list.
  Load("RoleBodyConfig", R"({"default_data": {"defaultdressList": [{"type": "top"}]}})");
  EXPECT_EQ(GameDataTool::GetDefaultRoleBodyData(1), nullptr);
  EXPECT_TRUE(log.Has("defaultdressList[0]"));
}

}  // namespace
}  // namespace rr::test
