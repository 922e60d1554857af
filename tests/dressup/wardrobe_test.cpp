/*
 * Checks how the wardrobe's lists, locks and tabs behave as items are picked, tried on, lent for a
 * time or taken off. The tests tap a list or a slot tab, let the game run, and compare the locks
 * and buttons on screen with what is worn and what Storage calls owned. Those two can differ: a
 * locked item is worn as soon as its list is picked, but picking it does not make it owned. OpenAt
 * sets the tutorial step, and step 0 lifts the locks.
 */
#include "dress_up_fixture.h"

#include <gmock/gmock.h>

#include "dressup/item_ownership.h"

using namespace rr;
using namespace rr::test;

namespace {
// Path of a list's entry in the goods bar, ending in list_37 for id 37. The lock, the trial timer
// and the lock button are looked up beneath it.
std::string ListPath(int id) { return std::string(kDressBar) + "goodBar/content/list_" + std::to_string(id); }
}  // namespace

// At step 0 list 37 goes on with no lock and no offer, where at step 1 the same list shows a price
// of 400.
TEST_F(DressUpTest, AtTheFirstDressUpEveryItemCountsAsOwned) {
  OpenAt(0);
  for (int list : {36, 37, 39, 40, 41}) EXPECT_FALSE(Shown(ListPath(list) + "/goLock")) << list;
  TapList(37);  // a gold hairstyle list
  h->RunFor(0.6);
  EXPECT_EQ(Worn(GoodsType::Hair), 11005);
  EXPECT_FALSE(UnlockRowShown());
}

TEST_F(DressUpTest, LocksShowHowAListIsSoldAndTheOfferMatches) {
  // List 41 has the same two buttons as the gold list, but with a cash price of 0; the diamond
  // list offers its own button alone.
  struct Case {
    int list;
    const char* lockIcon;  // "" = the event mark instead of a price
    const char* price;
    bool cash, video, diamond;  // buttons of the unlock row
  } cases[] = {
      {37, "ui/icon_cash", "400", true, true, false},     // Gold
      {40, "ui/icon_diamond", "12", false, false, true},  // Diamond
      {41, "ui/icon_cash", "0", true, true, false},       // AD
  };
  OpenAt(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    std::string lock = ListPath(c.list) + "/goLock";
    ASSERT_TRUE(Shown(lock));
    auto* icon = h->Find(lock + "/ImgLockIcon")->GetComponent<Image>();
    EXPECT_EQ(icon->sprite, c.lockIcon);
    EXPECT_EQ(h->TextOf(lock + "/ImgLockBg/txtPrice"), c.price);
    TapList(c.list);
    h->RunFor(0.7);
    EXPECT_TRUE(UnlockRowShown());
    EXPECT_EQ(Shown("DressUpView:goUI/BtnBottom/btnBuy"), c.cash);
    EXPECT_EQ(Shown("DressUpView:goUI/BtnBottom/btnAD"), c.video);
    EXPECT_EQ(Shown("DressUpView:goUI/BtnBottom/btnDiamond"), c.diamond);
    EXPECT_EQ(h->TextOf(c.diamond ? "DressUpView:goUI/BtnBottom/btnDiamond/textDiamondPrice"
                                  : "DressUpView:goUI/BtnBottom/btnBuy/textPrice"),
              c.price);
    // Tried on at once, without owning it.
    int first = Global::CTD->GetData(c.list)->ListDressID.front();
    EXPECT_EQ(Worn(GoodsType::Hair), first);
    EXPECT_FALSE(Storage::GetIsItemUnlock(first));
  }
}

TEST_F(DressUpTest, AnEventOnlyListShowsItsMarkAndCannotBePicked) {
  OpenAt(1);
  TapSlot("Dress");
  h->RunFor(0.3);
  std::string entry = ListPath(23);  // its first dress is an event item
  EXPECT_TRUE(Shown(entry + "/goLock/ImgActiveIcon"));
  EXPECT_FALSE(Shown(entry + "/goLock/ImgLockBg"));
  // The worn dress is compared with its value from before the tap, so the check does not depend on
  // what the outfit started with.
  int before = Worn(GoodsType::Dress);
  Tap(entry + "/m_BtnLock");
  h->RunFor(0.3);
  EXPECT_EQ(Worn(GoodsType::Dress), before);
  EXPECT_FALSE(UnlockRowShown());
}

// Leaving the slot keeps only what is owned: 11005 from the gold list gives way to 11001, while
// 11009 from a free list is still worn after the same move.
TEST_F(DressUpTest, MovingToAnotherSlotTakesATriedOnItemOffButKeepsAnOwnedOne) {
  OpenAt(1);
  TapList(37);  // tried on, not owned
  h->RunFor(0.6);
  ASSERT_EQ(Worn(GoodsType::Hair), 11005);
  TapSlot("Shoes");
  h->RunFor(0.3);
  EXPECT_EQ(Worn(GoodsType::Hair), 11001) << "back to the default hairstyle";
  EXPECT_FALSE(UnlockRowShown());
  TapSlot("Hair");
  h->RunFor(0.3);
  TapList(38);  // a free list
  h->RunFor(0.3);
  TapSlot("Shoes");
  h->RunFor(0.3);
  EXPECT_EQ(Worn(GoodsType::Hair), 11009);
}

TEST_F(DressUpTest, TappingTheBackgroundClosesTheOfferAndTakesTheTriedOnItemOff) {
  OpenAt(1);
  TapSlot("Dress");
  h->RunFor(0.3);
  TapList(19);  // a gold dress
  h->RunFor(0.7);
  ASSERT_EQ(Worn(GoodsType::Dress), 7004);
  ASSERT_TRUE(UnlockRowShown());
  Tap("DressUpView:btnBg");
  h->RunFor(0.6);
  EXPECT_FALSE(UnlockRowShown());
  // 0 is an empty slot. Hair falls back to a default style, but a dress taken off leaves nothing
  // in its place.
  EXPECT_EQ(Worn(GoodsType::Dress), 0);
  EXPECT_FALSE(Storage::GetIsItemUnlock(7004));
  EXPECT_TRUE(Shown("DressUpView:goUI/btnHideUI"));
}

TEST_F(DressUpTest, AListOnTrialCountsDownAndLocksAgainWhenTheTrialEnds) {
  Boot();
  OpenAt(1);
  Storage::SetSholistOnTrialTime(37);  // as a watched video does
  // Going to another slot and back makes the hair lists show again with the trial already running.
  TapSlot("Shoes");
  h->RunFor(0.3);
  TapSlot("Hair");
  h->RunFor(1.2);
  std::string entry = ListPath(37);
  EXPECT_FALSE(Shown(entry + "/goLock"));
  ASSERT_TRUE(Shown(entry + "/GoTime"));
  // A trial lasts twelve hours, so a second or two in, the timer has just dropped below that.
  EXPECT_THAT(h->TextOf(entry + "/GoTime/TextTime"), testing::MatchesRegex("11:59:5[0-9]"));
  // The trial covers the whole list: 11006 counts as unlocked although only list 37 was named.
  EXPECT_TRUE(Storage::GetIsItemUnlock(11006));
  std::optional<DateTime> end = DateTime::Parse(Storage::GetSholistOnTrialTime(37));
  ASSERT_TRUE(end);
  // Moving the clock to ten seconds before the end saves running through twelve hours. The next
  // 1.2 seconds stay inside the trial; 10.5 more make 11.7, which passes its end.
  h->SetNow(end->AddSeconds(-10).ToString());
  h->RunFor(1.2);
  EXPECT_FALSE(Shown(entry + "/goLock"));
  EXPECT_THAT(h->TextOf(entry + "/GoTime/TextTime"), testing::MatchesRegex("00:00:(0[0-9]|10)"));
  h->RunFor(10.5);
  EXPECT_TRUE(Shown(entry + "/goLock"));
  EXPECT_FALSE(Shown(entry + "/GoTime"));
  // An ended trial leaves an empty time in storage, not an old date.
  EXPECT_TRUE(Storage::GetSholistOnTrialTime(37).empty());
  for (int id : {11005, 11006, 11007}) EXPECT_FALSE(Storage::GetIsItemUnlock(id)) << id;
}

TEST_F(DressUpTest, TheSlotTabsMarkWornSlotsAndTheListsStayInTheirPoolWhenWarm) {
  OpenAt(2);
  auto marked = [&](const char* slot) {
    return Shown(std::string(kDressBar) + "typeBar/content/type_" + slot + "/ImgDressUp");
  };
  EXPECT_TRUE(marked("Top"));
  EXPECT_FALSE(marked("Dress"));
  TapSlot("Dress");
  h->RunFor(0.3);
  TapList(18);
  h->RunFor(0.3);
  EXPECT_TRUE(marked("Dress"));
  EXPECT_FALSE(marked("Top")) << "the dress takes the top off";
  // Switching tabs reuses the entries it made before.
  GoDressUp* bar = View()->_dressUpBar;
  // Two rounds over the four tabs let the pool grow to what these tabs need before it is measured.
  for (const char* slot : {"Hair", "Top", "Shoes", "Dress", "Hair", "Top", "Shoes", "Dress"}) {
    TapSlot(slot);
    h->RunFor(0.1);
  }
  // Active plus inactive covers the entries in use and those waiting, so an entry newly made in
  // the next round would raise the sum.
  size_t made = bar->shoppool.ActiveCount() + bar->shoppool.InactiveCount();
  for (const char* slot : {"Hair", "Top", "Shoes", "Dress"}) {
    TapSlot(slot);
    h->RunFor(0.1);
  }
  EXPECT_EQ(bar->shoppool.ActiveCount() + bar->shoppool.InactiveCount(), made);
}

// The colour row fades out when a slot without a worn colourful list is picked (and is switched
// off at the end), and fades back in for one with such a list worn.
TEST_F(DressUpTest, TheColourRowFadesOutAndInWithTheSlot) {
  OpenAt(2);
  const std::string row = std::string(kDressBar) + "goColorBar";
  auto alpha = [&] { return h->Find(row)->GetComponent<CanvasGroup>()->alpha; };
  ASSERT_NE(h->Find(row), nullptr);
  ASSERT_NE(h->Find(row)->GetComponent<CanvasGroup>(), nullptr);
  ASSERT_TRUE(Shown(row)) << "the worn hair's colour row shows on opening";
  h->RunFor(0.6);
  EXPECT_FLOAT_EQ(alpha(), 1);
  TapSlot("Skirts");  // nothing worn there
  h->RunFor(0.25);
  EXPECT_TRUE(Shown(row));
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1);
  h->RunFor(0.4);
  EXPECT_FALSE(Shown(row));
  TapSlot("Shoes");  // the worn shoes' list has colours
  EXPECT_TRUE(Shown(row));
  h->RunFor(0.25);
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1);
  h->RunFor(0.4);
  EXPECT_FLOAT_EQ(alpha(), 1);
}
