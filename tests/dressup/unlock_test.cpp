/*
 * Checks what paying for a locked item does to currency, ownership, daily tasks and the daily
 * count of video unlocks. The fixture tests pick a list or colour so that the unlock row appears,
 * press one of its buttons, and read the outcome from Storage and the open views. The RunFor after
 * a tap gives views and animations time to finish. The two Purchase tests leave the fixture aside:
 * they kill child processes in the middle of a payment, then reopen the same data folder to see
 * what was kept.
 */
#include <gmock/gmock.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "daily/every_task_logic.h"
#include "dress_up_fixture.h"
#include "dressup/item_ownership.h"
#include "platform/core/pref_store.h"
#include "support/game_harness.h"
#include "support/temp_folder.h"

using namespace rr;
using namespace rr::test;

namespace {

// Progress of a daily task, or -1 when there is no day record or the task is not among today's. A
// caller that expects a step up first checks for a value of at least 0: with -1 both before and
// after, "before + 1" would be 0 and the comparison would fail.
int TaskProgress(int taskid) {
  const EveryTaskStorage* day = EveryTaskLogic::GetEveryTask();
  if (!day) return -1;
  for (const EveryTask& t : day->taskcache)
    if (t.taskid == taskid) return t.taskprogress;
  return -1;  // not one of today's tasks
}

}  // namespace

// The data folder is named explicitly so that the second Boot reads what the first game stored:
// 1000 - 400 = 600 cash, and item 11005 owned.
TEST_F(DressUpTest, BuyingWithCashChargesOnceAndTheItemStaysOwnedAfterARestart) {
  test::TempFolder folder("dressup-buy");
  const std::string& dir = folder.Path();
  Boot(dir);
  Storage::SetCash(1000);
  OpenAt(1);
  int tasksBefore = TaskProgress(2);
  TapList(37);  // hairstyles for 400
  h->RunFor(0.7);
  Tap("DressUpView:goUI/BtnBottom/btnBuy");
  h->RunFor(0.6);
  EXPECT_EQ(Storage::Cash(), 600);
  EXPECT_TRUE(Storage::GetIsItemUnlock(11005));
  EXPECT_FALSE(UnlockRowShown());
  EXPECT_FALSE(Shown(std::string(kDressBar) + "goodBar/content/list_37/goLock"));
  if (tasksBefore >= 0) {
    EXPECT_EQ(TaskProgress(2), tasksBefore + 1);
  }
  // Picking the bought list again offers nothing and charges nothing.
  TapList(36);
  h->RunFor(0.3);
  TapList(37);
  h->RunFor(0.7);
  EXPECT_FALSE(UnlockRowShown());
  EXPECT_EQ(Storage::Cash(), 600);
  // Ending the first game before the second Boot makes the values below come from the folder, not
  // from the running game.
  h.reset();
  Boot(dir);
  EXPECT_EQ(Storage::Cash(), 600);
  EXPECT_TRUE(Storage::GetIsItemUnlock(11005));
  // The fixture's game would outlive the local folder object, which goes at the end of this body,
  // so the game is ended first.
  h.reset();
}

// With 50 cash neither the 400 hairstyle nor the 200 colour can be paid. A list leads to the video
// offer while unlocks are left and to the store at 0; a colour leads to the store even with 5
// left.
TEST_F(DressUpTest, ShortOfCurrencyOpensTheDailyVideoUnlockOrTheStoreAndChangesNothing) {
  struct Case {
    const char* name;
    int unlocksLeft;
    bool colour;  // the offer comes from a colour of a list the player has
    const char* opens;
  } cases[] = {
      {"video unlocks left", 5, false, "ADUnlockView"},
      {"none left today", 0, false, "StoreView"},
      {"a colour", 5, true, "StoreView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.reset();
    Boot();
    Storage::SetCash(50);
    Storage::SetLeftUnlockTimesEveryDay(c.unlocksLeft);
    OpenAt(1);
    int tried = 11005;
    if (c.colour) {
      TapSlot("Top");  // the worn top's list shows its colours
      h->RunFor(0.7);
      TapColor(4002);  // 200, not owned
      tried = 4002;
    } else {
      TapList(37);
    }
    h->RunFor(0.7);
    ASSERT_TRUE(UnlockRowShown());
    // No guard for -1 is needed here: the value must stay equal, and -1 equals -1 when the task is
    // not among today's.
    int tasks = TaskProgress(2);
    Tap("DressUpView:goUI/BtnBottom/btnBuy");
    h->RunFor(0.8);
    EXPECT_TRUE(Global::VM->IsViewOpened(c.opens)) << c.opens;
    EXPECT_EQ(Storage::Cash(), 50);
    EXPECT_FALSE(Storage::GetIsItemUnlock(tried));
    EXPECT_EQ(TaskProgress(2), tasks);
  }
}

// The video path grants the item at 0 cash and takes one of the day's five unlocks, leaving 4.
TEST_F(DressUpTest, TheDailyVideoUnlockGrantsTheItemAsBoughtAndCountsTheDay) {
  OpenAt(1);
  Storage::SetCash(0);
  TapList(37);
  h->RunFor(0.7);
  Tap("DressUpView:goUI/BtnBottom/btnBuy");
  h->RunFor(0.8);
  ASSERT_TRUE(Global::VM->IsViewOpened("ADUnlockView"));
  EXPECT_EQ(h->TextOf("ADUnlockView:BG/ribbon/txtTitle"), Text(10173));
  Tap("ADUnlockView:BG/btnVideo");  // the tutorial's videos pay at once
  h->RunFor(1.0);
  EXPECT_FALSE(Global::VM->IsViewOpened("ADUnlockView"));
  EXPECT_TRUE(Storage::GetIsItemUnlock(11005));
  EXPECT_EQ(Storage::LeftUnlockTimesEveryDay(), 4);
  EXPECT_EQ(Storage::Cash(), 0);
  EXPECT_FALSE(UnlockRowShown());
}

// The refill goes by the calendar date, not by hours passed. From 23:50 to 00:00:30 is under
// eleven minutes and brings the count back to 5, while the nearly 18 hours after that fall within
// one date and leave the 2 that was set.
TEST_F(DressUpTest, FiveVideoUnlocksADayThenTheStoreAndTheNextDayFiveAgain) {
  Boot("", "2026-03-02 23:50:00");
  EXPECT_EQ(Storage::LeftUnlockTimesEveryDay(), 5);
  Storage::SetLeftUnlockTimesEveryDay(0);
  // An offer opened anyway (no unlocks left) says so and shows nothing.
  auto d = std::make_shared<ADUnlockViewData>();
  d->ID = int(ItemID::Cash);
  Global::VM->PushView<ADUnlockView>(d);
  h->RunFor(0.3);
  EXPECT_TRUE(h->Logs().Has("每日广告解锁物品次数为0."));
  EXPECT_FALSE(Global::VM->IsViewOpened("ADUnlockView"));
  // Just after midnight the day's five come back, though the last refill was minutes ago.
  h->SetNow("2026-03-03 00:00:30");
  EXPECT_EQ(Storage::LeftUnlockTimesEveryDay(), 5);
  Storage::SetLeftUnlockTimesEveryDay(2);
  h->SetNow("2026-03-03 18:00:00");
  EXPECT_EQ(Storage::LeftUnlockTimesEveryDay(), 2);
}

TEST_F(DressUpTest, AnUnreadableDayRecordCountsAsNone) {
  Boot();
  Storage::SetLeftUnlockTimesEveryDay(3);
  Storage::SetString("Reset_Unlock_TimeRecord_EveryDay", "yesterday-ish");
  // Reading the count is what replaces the bad record, so this call has to come before the parse
  // check below.
  EXPECT_EQ(Storage::LeftUnlockTimesEveryDay(), 3) << "a fresh record of today, the count kept";
  EXPECT_TRUE(DateTime::Parse(Storage::GetString("Reset_Unlock_TimeRecord_EveryDay")).has_value());
  Global::VM->PushView<ADUnlockView>(nullptr);
  h->RunFor(0.3);
  EXPECT_TRUE(h->Logs().Has("ADUnlockView传入数据为空."));
}

// Diamonds have their own button and count for daily task 1, where cash counts for task 2. Cash is
// set to 1000 so that a charge to the wrong currency would show; 20 - 12 leaves 8 diamonds.
TEST_F(DressUpTest, ADiamondPurchaseUsesDiamondsAndItsOwnDailyTask) {
  OpenAt(1);
  Storage::SetDiamond(20);
  Storage::SetCash(1000);
  int tasks = TaskProgress(1);
  TapList(40);  // 12 diamonds
  h->RunFor(0.7);
  Tap("DressUpView:goUI/BtnBottom/btnDiamond");
  h->RunFor(0.6);
  EXPECT_EQ(Storage::Diamond(), 8);
  EXPECT_EQ(Storage::Cash(), 1000);
  EXPECT_TRUE(Storage::GetIsItemUnlock(11017));
  if (tasks >= 0) {
    EXPECT_EQ(TaskProgress(1), tasks + 1);
  }
}

// The spend and the item it buys are one write: a game killed between them keeps neither.
TEST(Purchase, AKillBetweenTheSpendAndTheGrantKeepsNeither) {
  test::TempFolder folder("purchase");
  const std::string& dir = folder.Path();
  const std::string cash = Storage::Key("Cash"), owned = Storage::Key(ItemOwnership::DressItemKey(11005));
  {
    // This store's scope ends before the child processes start, so the object is gone by the time
    // they open the same folder.
    PrefStore store;
    ASSERT_TRUE(store.Open(dir));
    store.SetInt(cash, 500);
  }
  // EXPECT_EXIT runs the block in a child process, so SIGKILL ends the child and the test itself
  // goes on. No destructor runs in the child, and its transaction is left without a commit.
  EXPECT_EXIT(
      {
        PrefStore store;
        store.Open(dir);
        store.BeginTransaction();
        store.SetInt(cash, 100);  // spent...
        std::raise(SIGKILL);      // ...and gone before the item was granted
      },
      testing::KilledBySignal(SIGKILL), "");
  // This child commits both values before it dies, so the parent must find 100 and 1 together.
  EXPECT_EXIT(
      {
        PrefStore store;
        store.Open(dir);
        store.BeginTransaction();
        store.SetInt(cash, 100);
        store.SetInt(owned, 1);
        store.CommitTransaction();
        std::raise(SIGKILL);  // killed after the purchase landed
      },
      testing::KilledBySignal(SIGKILL), "");
  PrefStore store;
  ASSERT_TRUE(store.Open(dir));
  EXPECT_EQ(store.GetInt(cash), 100);
  EXPECT_EQ(store.GetInt(owned), 1);
  // A rolled-back group leaves the values it touched as they were, in memory and on disk.
  store.BeginTransaction();
  store.SetInt(cash, 7);
  // A key that did not exist before the group has to be absent again after the rollback, which is
  // why HasKey is asked and not the value.
  store.SetInt(Storage::Key("fresh_key"), 1);
  store.RollbackTransaction();
  EXPECT_EQ(store.GetInt(cash), 100);
  EXPECT_FALSE(store.HasKey(Storage::Key("fresh_key")));
  // Closing and opening again makes the next read come from disk, so a rollback that only restored
  // memory would be caught.
  store.Close();
  ASSERT_TRUE(store.Open(dir));
  EXPECT_EQ(store.GetInt(cash), 100);
}

// The first game stores 1000 cash and ends. The child then fills the unlock row itself, with a
// price of 400 and a callback that kills the process, and presses buy. If the tap fails, the child
// leaves with code 3, which the signal check rejects, so a missed tap cannot pass for a kill. A
// last game on the same folder must show the full 1000 again.
TEST(Purchase, AKillBeforeTheGrantUndoesTheSpendOfTheUnlockRow) {
  test::TempFolder folder("purchase-row");
  const std::string& dir = folder.Path();
  {
    GameHarness::Options o;
    o.bootGame = true;
    o.dataDir = dir;
    GameHarness h(o);
    h.RunFor(4);
    Storage::SetCash(1000);
  }
  // The unlock row's payment, killed inside its callback before the item is granted.
  EXPECT_EXIT(
      {
        GameHarness::Options o;
        o.bootGame = true;
        o.dataDir = dir;
        GameHarness h(o);
        h.RunFor(4);
        Storage::SetDressUpStep(1);
        std::string error;
        GameCommands::Instance().Run("dressup.open", {"4", "4"}, &error);
        h.RunFor(1);
        if (Global::VM->IsViewOpened("GuideView")) Global::VM->CloseView("GuideView");
        if (Global::VM->IsViewOpened("ThemeInfoView")) Global::VM->CloseView("ThemeInfoView");
        auto* view = dynamic_cast<DressUpView*>(Global::VM->GetView("DressUpView"));
        view->FreshBtnBottom<GoShopList>(
            BarShowStute::Show, ItemID::Cash, 400, [](GetWay) { std::raise(SIGKILL); }, 11005);
        h.RunFor(1);
        if (!h.Tap("DressUpView:goUI/BtnBottom/btnBuy")) std::_Exit(3);
        h.RunFrames(2);
      },
      testing::KilledBySignal(SIGKILL), "");
  GameHarness::Options o;
  o.bootGame = true;
  o.dataDir = dir;
  GameHarness h(o);
  h.RunFor(4);
  EXPECT_EQ(Storage::Cash(), 1000);
  // Read with a default of 0, so a key that was never written and a stored 0 both count as not
  // owned.
  EXPECT_EQ(Storage::GetInt(ItemOwnership::DressItemKey(11005), 0), 0);
}

TEST_F(DressUpTest, TheStoreOpensAtTheAskedCurrencyAndScrollsWhenAskedForAnother) {
  OpenAt(1);
  // From the top bar's diamond counter while dressing: the bottom bar stays hidden.
  Tap("MenuView:topView/rectTop/btnDiamond");
  h->RunFor(0.6);
  ASSERT_TRUE(Global::VM->IsViewOpened("StoreView"));
  auto* store = Global::VM->GetView<StoreView>();
  // For diamonds the content rests at half its height. That half must be above 0, or the position
  // could not be told from the top, where the cash counter scrolls to.
  float half = store->content->SizeDelta().y / 2;
  EXPECT_GT(half, 0);
  EXPECT_NEAR(store->content->AnchoredPosition().y, half, 1);
  EXPECT_FALSE(Shown("MenuView:bottomSwitch")) << "the bottom bar is hidden while dressing";
  EXPECT_TRUE(Shown("StoreView:panel/scroll/content/BunkItem/title"));
  // The cash counter while the store is current scrolls it to the top after half a second.
  Tap("MenuView:topView/rectTop/btnCash");
  h->RunFor(0.4);
  // At 0.4 seconds after the tap the scroll is still waiting, so the position is unchanged; the
  // next 0.8 seconds cover the rest of the wait and the scroll itself.
  EXPECT_NEAR(store->content->AnchoredPosition().y, half, 1);
  h->RunFor(0.8);
  EXPECT_NEAR(store->content->AnchoredPosition().y, 0, 1);
  EXPECT_EQ(store->CurrentProduct(), int(ItemID::Cash));
}

TEST_F(DressUpTest, AStoreVideoPaysItsCashThroughTheRewardFlight) {
  OpenAt(1);
  Storage::SetCash(10);
  Tap("MenuView:topView/rectTop/btnCash");
  h->RunFor(0.6);
  ASSERT_TRUE(Global::VM->IsViewOpened("StoreView"));
  Tap("StoreView:panel/scroll/content/BunkItem/content/AdItem/btnWatch");
  h->RunFor(4.0);
  // The expected sum uses the first ad product's amount from the table, so it follows the table
  // and not a fixed number.
  const StoreConfig* table = Global::GetData<StoreConfig>();
  EXPECT_EQ(Storage::Cash(), 10 + table->GetAdProducts().front()->rewardbase);
}
