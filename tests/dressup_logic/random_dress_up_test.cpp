/*
 * Checks the random outfits: the one over the theme's slots, the judging outfit over every slot,
 * and the rival's outfit, which copies one slot from the player. Random is scripted, so each test
 * lists the draws in the order the code consumes them and compares the slots that result. A Model
 * stands in for the character view and lends its fields to the code through Target. Because the
 * draws are positional, a change in how many draws a slot takes shifts the meaning of all later
 * values. Two tests use a fixed seed instead, to look at many outfits at once.
 */
#include <map>
#include <set>
#include <vector>

#include "dressup/random_dress_up.h"
#include "tests/dressup_logic/outfit_fixture.h"

namespace rr::test {
namespace {

using G = GoodsType;
using Slots = std::map<G, int>;

// A model as a character view holds it: an outfit, the make-up effect switch, the only-show
// flag and a redraw that notes what the switch said while it ran.
struct Model {
  RoleBodyDataPtr data = GameDataTool::GetDefaultRoleBodyData(0.9f);
  bool makeUpEffects = true;
  bool onlyShow = false;
  int redraws = 0;
  // Starts as true so that the checks for false fail if no redraw ran, as well as if one ran with
  // the effects on.
  bool effectsDuringRedraw = true;
  // The target points into this Model and its callback captures this, so the Model has to stay in
  // place and outlive the call.
  RandomDressTarget Target() {
    return {data.get(), &makeUpEffects, &onlyShow, [this] {
              ++redraws;
              effectsDuringRedraw = makeUpEffects;
            }};
  }
  // Only the listed slots are compared; a slot left out of the map may hold anything.
  void ExpectSlots(const Slots& want) {
    for (auto [slot, id] : want) EXPECT_EQ(data->dicBodyID().Get(slot), id) << GoodsTypeName(slot);
  }
};

void Script(const std::vector<int>& values) {
  // Values left over from an earlier case would otherwise be drawn first and shift the new ones.
  Random::ClearScript();
  for (int v : values) Random::ScriptInts({v});
}

class RandomDressUpTest : public OutfitTest {
 protected:
  void SetUp() override {
    OutfitTest::SetUp();
    // Gives the Top slot two owned items, so a draw of 0 or 1 tells 4001 from 4002.
    Storage::SetItemUnlockForever(4002, true);  // Top: 4001 and 4002 owned, 4003 and 4009 locked
  }
};

TEST_F(RandomDressUpTest, CoinsChooseTheSilhouetteOverTheThemeSlots) {
  UseTheme(1);  // BackGround Body Top Pants Skirts Dress Shoes Hair Hat Bag
  struct Case {
    const char* name;
    // Hat and bag take a coin first and an item draw only when the coin is 1, so the lists differ
    // in length. In the first case top 1 gives 4002, hat 1 then 0 gives 18001, and bag 0 leaves
    // the slot bare with no further draw. BackGround and Body are in the theme but take no draws.
    std::vector<int> draws;  // coins a, b, then each slot's item draw or coin in theme order
    Slots want;
  } cases[] = {
      {"top and skirt",
       {0, 0, /*top*/ 1, /*skirt*/ 0, /*shoes*/ 0, /*hair*/ 0, /*hat*/ 1, 0, /*bag*/ 0},
       {{G::Top, 4002},
        {G::Pants, 0},
        {G::Skirts, 6001},
        {G::Dress, 0},
        {G::Shoes, 10001},
        {G::Hair, 11001},
        {G::Hat, 18001},
        {G::Bag, 0}}},
      {"top and trousers",
       {0, 1, /*top*/ 0, /*pants*/ 0, 0, 0, /*hat*/ 0, /*bag*/ 1, 0},
       {{G::Top, 4001}, {G::Pants, 5001}, {G::Skirts, 0}, {G::Dress, 0}, {G::Hat, 0}, {G::Bag, 16001}}},
      {"dress",
       {1, 0, /*dress*/ 0, 0, 0, 0, 0},
       {{G::Top, 0}, {G::Pants, 0}, {G::Skirts, 0}, {G::Dress, 7001}, {G::Hat, 0}, {G::Bag, 0}}},
      {"dress whatever b says",
       {1, 1, /*dress*/ 0, 0, 0, /*hat*/ 1, 0, /*bag*/ 1, 0},
       {{G::Top, 0}, {G::Pants, 0}, {G::Skirts, 0}, {G::Dress, 7001}, {G::Hat, 18001}, {G::Bag, 16001}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    // A body other than the default 3001 shows that the themed outfit keeps the body the model
    // came with.
    model.data->dicBodyID().Set(G::Body, 3002);
    Script(c.draws);
    RandomDressUp::OnRandomDressUp(model.Target(), false);
    model.ExpectSlots(c.want);
    model.ExpectSlots({{G::Body, 3002}, {G::BackGround, 1001}});
    EXPECT_EQ(model.redraws, 1);
    // The make-up effects are switched off while the redraw runs and are back on afterwards.
    EXPECT_FALSE(model.effectsDuringRedraw);
    EXPECT_TRUE(model.makeUpEffects);
    EXPECT_FALSE(model.onlyShow);
  }
}

TEST_F(RandomDressUpTest, ThemeWithoutSkirtsOrDressesWearsTrousersInsteadOfGoingBare) {
  UseTheme(4);  // Top Pants Shoes Socks Lipstick
  // Coins a (dress) and b (trousers): whatever they say, the theme offers only a top and
  // trousers, so those are what the outfit wears.
  for (std::vector<int> coins : {std::vector<int>{0, 0}, {1, 0}, {1, 1}}) {
    SCOPED_TRACE(testing::Message() << coins[0] << coins[1]);
    Model model;
    std::vector<int> draws = coins;
    // The same item draws follow all three pairs of coins, so the coins are consumed even though
    // they cannot change the silhouette. Socks 0 stays bare; lipstick 1 then 0 takes the first
    // item.
    draws.insert(draws.end(), {/*top*/ 0, /*pants*/ 0, /*shoes*/ 0, /*socks*/ 0, /*lipstick*/ 1, 0});
    Script(draws);
    RandomDressUp::OnRandomDressUp(model.Target(), false);
    // Hair and gloves are not in theme 4, so they keep the default outfit's items.
    model.ExpectSlots({{G::Top, 4001},
                       {G::Pants, 5001},
                       {G::Skirts, 0},
                       {G::Dress, 0},
                       {G::Shoes, 10001},
                       {G::Socks, 0},
                       {G::Lipstick, 30001},
                       {G::Hair, 11001},
                       {G::Gloves, 9001}});
  }
}

TEST_F(RandomDressUpTest, JudgingOutfitCoversEveryDressUpAndMakeUpSlot) {
  Model model;
  // No theme is set: this outfit goes through its own slot order, with the bag before the hat. The
  // body is drawn as well, and 1 gives 3002.
  Script({0, 1, /*body*/ 1, /*top*/ 0, /*pants*/ 0, /*socks*/ 1, 0, /*shoes*/ 0, /*hair*/ 0, /*bag*/ 0,
          /*hat*/ 1, 0, /*lipstick*/ 1, 0});
  RandomDressUp::OnRandom2DressUp(model.Target(), false);
  model.ExpectSlots({{G::BackGround, 1001},
                     {G::Body, 3002},
                     {G::Top, 4001},
                     {G::Pants, 5001},
                     {G::Skirts, 0},
                     {G::Dress, 0},
                     {G::Socks, 8001},
                     {G::Gloves, 9001},
                     {G::Shoes, 10001},
                     {G::Hair, 11001},
                     {G::Bag, 0},
                     {G::Hat, 18001},
                     {G::Lipstick, 30001}});
  EXPECT_EQ(model.redraws, 1);
  EXPECT_FALSE(model.effectsDuringRedraw);
}

TEST_F(RandomDressUpTest, RandomOutfitsNeverWearAnUnownedItem) {
  UseTheme(1);
  // Scripted values would be used ahead of the generator, so they are cleared before seeding. The
  // fixed seed makes the 300 outfits the same on each run.
  Random::ClearScript();
  Random::Seed(7);
  std::set<int> worn;
  for (int i = 0; i < 300; ++i) {
    Model model;
    if (i % 2) {
      RandomDressUp::OnRandomDressUp(model.Target(), false);
    } else {
      RandomDressUp::OnRandom2DressUp(model.Target(), false);
    }
    for (auto [slot, id] : model.data->dicBodyID()) {
      // A bare slot holds 0, which is no item and has no ownership to check.
      if (id <= 0) continue;
      worn.insert(id);
      EXPECT_TRUE(Storage::GetIsItemUnlock(id)) << id << " in " << GoodsTypeName(slot);
    }
  }
  // Without this the loop would also pass if only default items were ever drawn.
  EXPECT_TRUE(worn.count(4002) && worn.count(3002)) << "owned non-default items are drawn too";
}

TEST_F(RandomDressUpTest, DrawsFromOwnedOrAnyItemsAndNamesAnEmptySlot) {
  // The draw is an index into the candidates. Among the owned tops 1 is 4002; among all tops,
  // 4001, 4002, 4003 and 4009, 3 is 4009.
  Script({1});
  EXPECT_EQ(RandomDressUp::GetRandomDressByType(G::Top, false)->ID, 4002);
  Script({3});
  EXPECT_EQ(RandomDressUp::GetRandomDressByType(G::Top, true)->ID, 4009);
  LogCapture log;
  EXPECT_EQ(RandomDressUp::GetRandomDressByType(G::Wing, false), nullptr);
  EXPECT_EQ(log.Count("Wing", LogLevel::Error), 1);
  EXPECT_EQ(RandomDressUp::GetRandomDressOnTheme(G::Top), nullptr) << "no battle theme";
  UseTheme(1);
  // Gloves are not a slot of theme 1, so there is no list to draw from.
  EXPECT_EQ(RandomDressUp::GetRandomDressOnTheme(G::Gloves), nullptr);
  Script({2});  // list 13 is open but empty
  EXPECT_EQ(RandomDressUp::GetRandomDressOnTheme(G::Top), nullptr);
  // One error for each way the theme draw fails: no theme, no list for the slot, and a drawn list
  // without items.
  EXPECT_EQ(log.Count("rival outfit", LogLevel::Error), 3);
  // The first draw picks the list and the second the item: 1 is list 12 among the open lists 1, 12
  // and 13, and 2 is its third item, 4001.
  Script({1, 2});
  EXPECT_EQ(RandomDressUp::GetRandomDressOnTheme(G::Top)->ID, 4001);
}

class RivalTest : public RandomDressUpTest {
 protected:
  RoleBodyDataPtr Player() {
    RoleBodyDataPtr p = GameDataTool::GetDefaultRoleBodyData(0.9f);
    // None of these IDs is the first item of a theme list, which ends in 9, so a copied slot can
    // be told from a drawn one. Separates and a dress are worn together so that every slot has
    // something to copy.
    Slots items = {{G::Top, 4002},    {G::Pants, 5001}, {G::Skirts, 6001}, {G::Dress, 7001},
                   {G::Shoes, 10001}, {G::Hat, 18001},  {G::Bag, 16001}};
    for (auto [slot, id] : items) p->dicBodyID().Set(slot, id);
    return p;
  }
  // k first, then zeros: every theme draw takes the first open list and its first item.
  static void ScriptCopy(int k) {
    // Forty values are more than one rival outfit needs, so the tail does not have to match the
    // exact number of draws.
    std::vector<int> draws(40, 0);
    draws[0] = k;
    Script(draws);
  }
};

TEST_F(RivalTest, CopiesThePlayerInTheSlotNamedByTheDraw) {
  UseTheme(3);  // Top Pants Skirts Dress Shoes Hat Bag
  const G order[] = {G::Top, G::Pants, G::Skirts, G::Dress, G::Shoes, G::Hat, G::Bag};
  for (bool playerWins : {false, true}) {
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(testing::Message() << "k " << k << (playerWins ? ", player wins" : ", rival wins"));
      Model rival;
      RoleBodyDataPtr player = Player();
      ScriptCopy(k);
      RandomDressUp::ByIsWinRandomCompetitorDressUp(rival.Target(), playerWins, *player);
      for (G slot : order) {
        // The first theme item of a slot is its number times 1000 plus 9, so Top, 4, gives 4009.
        // The slot at position k holds the player's item instead.
        int want = slot == order[k] ? player->dicBodyID().Get(slot) : static_cast<int>(slot) * 1000 + 9;
        // Comes after the copy rule because it overrides it: when the player wins, the zero draws
        // are coins that leave hat and bag bare. With k 5 the hat is then 0 and not the player's
        // 18001.
        if (playerWins && (slot == G::Hat || slot == G::Bag)) want = 0;
        EXPECT_EQ(rival.data->dicBodyID().Get(slot), want) << GoodsTypeName(slot);
      }
      rival.ExpectSlots({{G::Hair, 11001}, {G::Gloves, 9001}, {G::Body, 3001}});
      // Unlike the plain random outfit, dressing a rival turns the only-show flag on.
      EXPECT_TRUE(rival.onlyShow);
      EXPECT_TRUE(rival.makeUpEffects);
      EXPECT_FALSE(rival.effectsDuringRedraw);
      EXPECT_EQ(player->dicBodyID().Get(G::Top), 4002) << "the player's outfit is only read";
    }
  }
}

TEST_F(RivalTest, ThreeSlotThemeCopiesOnlyTopTrousersOrSkirt) {
  UseTheme(2);    // Top Pants Skirts
  ScriptCopy(5);  // clamped into 0..2
  Model scripted;
  RandomDressUp::ByIsWinRandomCompetitorDressUp(scripted.Target(), false, *Player());
  // The draw of 5 becomes 2, the third slot, so the skirt is the player's 6001 while top and
  // trousers come from the theme.
  scripted.ExpectSlots({{G::Top, 4009}, {G::Pants, 5009}, {G::Skirts, 6001}, {G::Dress, 0}, {G::Shoes, 0}});

  Random::ClearScript();
  Random::Seed(11);
  std::map<G, int> copied;
  for (int i = 0; i < 200; ++i) {
    Model rival;
    RoleBodyDataPtr player = Player();
    RandomDressUp::ByIsWinRandomCompetitorDressUp(rival.Target(), false, *player);
    for (G slot : {G::Top, G::Pants, G::Skirts, G::Dress, G::Shoes, G::Hat, G::Bag})
      if (rival.data->dicBodyID().Get(slot) == player->dicBodyID().Get(slot)) ++copied[slot];
  }
  EXPECT_GT(copied[G::Top], 0);
  EXPECT_GT(copied[G::Pants], 0);
  EXPECT_GT(copied[G::Skirts], 0);
  // The three lookups above insert their keys if they are absent, so a size of 3 says that no
  // other slot ever matched the player.
  EXPECT_EQ(copied.size(), 3u);
}

TEST_F(RivalTest, CoinSlotsTakeATheme_ItemOrStayBare) {
  UseTheme(4);  // Top Pants Shoes Socks Lipstick: k 3 (Dress) copies nothing
  struct Case {
    // After k, top, trousers and shoes take two draws each, a list and an item, which makes six
    // zeros. Socks and lipstick start with a coin: 1 is followed by a list and an item draw, 0 by
    // nothing.
    std::vector<int> draws;
    Slots want;
  } cases[] = {
      {{3, 0, 0, 0, 0, 0, 0, /*socks*/ 1, 0, 0, /*lipstick*/ 0},
       {{G::Top, 4009}, {G::Pants, 5009}, {G::Shoes, 10009}, {G::Socks, 8009}, {G::Lipstick, 0}}},
      {{3, 0, 0, 0, 0, 0, 0, /*socks*/ 0, /*lipstick*/ 1, 0, 0},
       {{G::Top, 4009}, {G::Pants, 5009}, {G::Shoes, 10009}, {G::Socks, 0}, {G::Lipstick, 30009}}},
  };
  for (const Case& c : cases) {
    Model rival;
    Script(c.draws);
    RandomDressUp::ByIsWinRandomCompetitorDressUp(rival.Target(), true, *Player());
    rival.ExpectSlots(c.want);
  }
}

TEST_F(RivalTest, OversleevesAreLeftAsTheRivalWoreThem) {
  UseTheme(6);  // Top Oversleeve Lipstick: k 0 copies the top
  // Both coin values are tried, so the oversleeve stays whether a coin would have said wear or
  // bare.
  for (int coin : {0, 1}) {
    SCOPED_TRACE(coin);
    Model rival;
    rival.data->dicBodyID().Set(G::Oversleeve, 23001);
    std::vector<int> draws(40, coin);
    // The first value is the copy position and must stay 0 in both runs, or the top would not be
    // the one copied.
    draws[0] = 0;
    Script(draws);
    RandomDressUp::ByIsWinRandomCompetitorDressUp(rival.Target(), false, *Player());
    rival.ExpectSlots({{G::Top, 4002}, {G::Oversleeve, 23001}});
  }
}

TEST_F(RivalTest, WithoutABattleThemeTheRivalKeepsItsOutfit) {
  LogCapture log;
  Model rival;
  RandomDressUp::ByIsWinRandomCompetitorDressUp(rival.Target(), false, *Player());
  EXPECT_TRUE(log.Has("no battle theme"));
  rival.ExpectSlots({{G::Top, 4001}, {G::Hair, 11001}});
  // The redraw still runs once although no item changed.
  EXPECT_EQ(rival.redraws, 1);
}

}  // namespace
}  // namespace rr::test
