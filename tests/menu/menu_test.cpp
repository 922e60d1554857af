/*
 * Starts every test from BootToMap and checks the menu's top bar, bottom tabs, counters and flying
 * rewards. Input goes in as taps on node paths, calls to MenuView or the top bar, and writes to
 * Storage. The harness then runs frames by hand, because slides, flights and count-ups need game
 * time to pass. Results are read back as visible nodes, label texts, pool counts and balances.
 * Rewards are compared with balances read after the boot, so the amounts the boot leaves do not
 * matter.
 */
#include <gtest/gtest.h>

#include "data/item_id.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/bottom_switch.h"
#include "shell/effect_view.h"
#include "shell/event_hub.h"
#include "shell/menu_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "state/vip_info_data.h"
#include "support/menu_map_boot.h"

using namespace rr;

namespace {

// A screen the menu reacts to by its name alone.
class StandInView : public ViewBase {
  RR_COMPONENT(StandInView)
};

MenuView* Menu() { return ViewManager::Instance()->GetView<MenuView>(); }

// Which tabs show their selected look.
std::string SelectedTabs(GameHarness& h) {
  // The names are joined without a separator: no selected tab gives "", and two give something
  // like "tgMaptgTask". Comparing the result with one name therefore also proves that no other tab
  // looks selected.
  std::string out;
  for (const char* tab : {"tgShop", "tgLevel", "tgMap", "tgJudge", "tgTask"}) {
    bool sele = Shown(h, std::string("MenuView:bottomSwitch/") + tab + "/sele");
    bool icon = Shown(h, std::string("MenuView:bottomSwitch/") + tab + "/icon");
    // A tab has two looks, and exactly one may show. Both at once, or neither, fails here with the
    // tab's name, whatever the caller compares.
    EXPECT_NE(sele, icon) << tab;
    if (sele) out += tab;
  }
  return out;
}

}  // namespace

TEST(MenuView, LoadingHandsOverToTheMenuOnTheMapTab) {
  auto h = BootToMap();
  // The text says that the view is not registered. ViewManager logs it after the view's name when
  // a screen is asked for too early, so a count of zero covers the whole boot.
  EXPECT_EQ(h->Logs().Count("MenuView界面没有注册"), 0);
  EXPECT_EQ(h->Logs().Count("EffectView界面没有注册"), 0);
  EXPECT_EQ(SelectedTabs(*h), "tgMap");
  EXPECT_EQ(Menu()->topView->curStatu, CurrencyMode::Mode_1);
  EXPECT_TRUE(Shown(*h, "MenuView:topView/rectTop/Head"));
  EXPECT_FALSE(Shown(*h, "MenuView:topView/rectTop/Back"));
  EXPECT_TRUE(Shown(*h, "MenuView:btnVipStore"));
  EXPECT_TRUE(Shown(*h, "MenuView:btnDailySpin"));
  EXPECT_EQ(h->TextOf("MenuView:topView/rectTop/Head/textLv"), "Lv.1");
  EXPECT_EQ(h->TextOf("MenuView:topView/rectTop/btnCash/textCash"), std::to_string(Storage::Cash()));
}

TEST(MenuView, ATabWhoseScreenIsNotBuiltLogsAndTheBarStaysAsItWas) {
  auto h = BootToMap();
  // Whichever tab's screen is not registered yet (none, once every tab's screen is built).
  const char* tabs[][2] = {
      {"tgShop", "StoreView"}, {"tgLevel", "LevelView"}, {"tgJudge", "JudgeView"}, {"tgTask", "TaskView"}};
  // Points at a row of tabs, so missing[0] is the tab and missing[1] its screen. The loop does not
  // stop at a match, so the last unregistered row wins.
  const char* const* missing = nullptr;
  for (const auto& t : tabs)
    if (!ViewManager::Instance()->IsRegister(t[1])) missing = t;
  // The skip leaves the test here, which keeps the null pointer from being read below.
  if (!missing) GTEST_SKIP() << "every tab's screen is built";
  // Asserted because the checks below expect almost nothing to change, and a tap that hit nothing
  // would let most of them pass.
  ASSERT_TRUE(h->Tap(std::string("MenuView:bottomSwitch/") + missing[0])) << h->LastTap().Describe();
  h->RunFrames(2);
  EXPECT_EQ(h->Logs().Count(std::string(missing[1]) + "界面没有注册", LogLevel::Error), 1);
  EXPECT_EQ(SelectedTabs(*h), "tgMap");
  EXPECT_TRUE(ViewManager::Instance()->IsViewOpened("MapView"));
  // The toggle's own state is checked besides its look, since the tap could have switched one
  // without the other.
  EXPECT_TRUE(Menu()->bottomSwitch->tgMap->IsOn());
}

TEST(MenuView, TheJudgingAndTaskTabsOpenTheirScreensAndMarkTheirTab) {
  auto h = BootToMap();
  struct Case {
    // The order matters: the boot ends on the map, so tgMap comes last to show that the way back
    // from another tab works too.
    const char* tab;
    const char* view;
  } cases[] = {{"tgJudge", "JudgeView"}, {"tgTask", "TaskView"}, {"tgMap", "MapView"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    ASSERT_TRUE(h->Tap(std::string("MenuView:bottomSwitch/") + c.tab)) << h->LastTap().Describe();
    h->RunFor(0.5);
    EXPECT_TRUE(ViewManager::Instance()->IsViewOpened(c.view));
    EXPECT_EQ(SelectedTabs(*h), c.tab);
    EXPECT_TRUE(Shown(*h, "MenuView:bottomSwitch"));
  }
}

// Follows one reward through its stages: the top bar's buttons lock in the call itself, the
// balance changes on landing, and the callback comes later, with the buttons free again.
TEST(MenuView, ARewardIsCreditedWhenItsCoinsLandNotBefore) {
  auto h = BootToMap();
  int cash = Storage::Cash();
  bool called = false;
  MenuView::ShowFlyItem(int(ItemID::Cash), 120, [&] { called = true; });
  EXPECT_FALSE(Menu()->topView->m_IsBtnEnable);
  h->RunFor(0.5);
  EXPECT_EQ(Storage::Cash(), cash);
  EXPECT_FALSE(called);
  // RunUntil stops as soon as the balance moves, so the next two checks see the moment of landing,
  // before the callback.
  ASSERT_TRUE(h->RunUntil([&] { return Storage::Cash() != cash; }, 3.0));
  EXPECT_EQ(Storage::Cash(), cash + 120);
  EXPECT_FALSE(called);  // the counter icon pulses first
  ASSERT_TRUE(h->RunUntil([&] { return called; }, 3.0));
  EXPECT_TRUE(Menu()->topView->m_IsBtnEnable);
  // The label counts up over 0.4 s after the balance has changed, so it is read after 0.5 s.
  h->RunFor(0.5);
  EXPECT_EQ(h->TextOf("MenuView:topView/rectTop/btnCash/textCash"), std::to_string(cash + 120));
}

TEST(MenuView, RewardsInQuickSuccessionAreAllCreditedAndTheHiddenBarLeavesAfterTheLast) {
  auto h = BootToMap();
  MenuTopView* top = Menu()->topView;
  // Mode None parks the bar at y 960, out of view, and y 0 is its place when shown. A reward has
  // to bring it in for the flight and send it out again.
  Menu()->SetTopStatu(CurrencyMode::None, nullptr);  // as on the battle result
  h->RunFor(0.3);
  Node* bar = top->rectTop;
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 960);
  int cash = Storage::Cash(), diamonds = Storage::Diamond();
  int done = 0;
  // The second comes while the bar is still sliding in for the first; the third while the
  // first two fly.
  MenuView::ShowFlyItem(int(ItemID::Cash), 100, [&] { ++done; });
  h->RunFor(0.1);
  MenuView::ShowFlyItem(int(ItemID::Diamond), 5, h->Find("MenuView:btnVipStore"), [&] { ++done; });
  h->RunFor(1.9);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 0);
  MenuView::ShowFlyItem(int(ItemID::Cash), 25, [&] { ++done; });
  // The first two rewards, started at 0 s and 0.1 s, are still counted when the third starts at
  // 2.0 s. The bar may leave when this count is back to zero, not when a single reward ends.
  EXPECT_EQ(top->m_count_flyitemshowing, 3);
  ASSERT_TRUE(h->RunUntil([&] { return done == 2; }, 4.0));
  // The third reward's 25 is still in the air, so cash is up by 100 and not by 125.
  EXPECT_EQ(Storage::Cash(), cash + 100);
  EXPECT_EQ(Storage::Diamond(), diamonds + 5);
  // 0.3 s was enough for the bar to slide out above, so a bar wrongly sent away by the second
  // reward would have moved by now.
  h->RunFor(0.3);
  EXPECT_EQ(done, 2);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 0);  // in while the last one flies
  ASSERT_TRUE(h->RunUntil([&] { return done == 3; }, 4.0));
  EXPECT_EQ(Storage::Cash(), cash + 125);
  h->RunFor(0.3);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, 960);
  EXPECT_EQ(top->m_count_flyitemshowing, 0);
  EXPECT_EQ(h->TextOf("MenuView:topView/rectTop/btnCash/textCash"), std::to_string(cash + 125));
}

// A reward paid from the callback of the one before (a task list paying one after the other),
// and a later one after two overlapping: each is credited once and calls back once, and every
// icon goes back to its pool.
TEST(MenuView, RewardsChainedFromCallbacksAndAfterOverlapsEachCreditAndCallBackOnce) {
  auto h = BootToMap();
  EffectView* effect = ViewManager::Instance()->GetView<EffectView>();
  int cash = Storage::Cash(), diamonds = Storage::Diamond();
  int first = 0, chained = 0, overlapA = 0, overlapB = 0, later = 0;
  MenuView::ShowFlyItem(int(ItemID::Cash), 30, [&] {
    ++first;
    // Starts the next reward while the first is still inside its callback, so the bookkeeping of
    // the first must allow a new one to begin there.
    MenuView::ShowFlyItem(int(ItemID::Diamond), 4, [&] { ++chained; });
  });
  ASSERT_TRUE(h->RunUntil([&] { return chained > 0; }, 8.0));
  EXPECT_EQ(Storage::Cash(), cash + 30);
  EXPECT_EQ(Storage::Diamond(), diamonds + 4);
  MenuView::ShowFlyItem(int(ItemID::Cash), 5, [&] { ++overlapA; });
  h->RunFor(0.3);
  MenuView::ShowFlyItem(int(ItemID::Diamond), 1, h->Find("MenuView:btnDailySpin"), [&] { ++overlapB; });
  // Waits for "more than zero" instead of "exactly one", so a callback that runs twice is reported
  // by the counts below and not as a timeout.
  ASSERT_TRUE(h->RunUntil([&] { return overlapA > 0 && overlapB > 0; }, 8.0));
  MenuView::ShowFlyItem(int(ItemID::Cash), 7, [&] { ++later; });
  ASSERT_TRUE(h->RunUntil([&] { return later > 0; }, 8.0));
  // One more second gives a late second credit or callback time to show up before the totals are
  // read.
  h->RunFor(1.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(overlapA, 1);
  EXPECT_EQ(overlapB, 1);
  EXPECT_EQ(later, 1);
  // Cash is 30 + 5 + 7 = 42 and diamonds are 4 + 1 = 5. A reward credited twice or lost would
  // change a sum.
  EXPECT_EQ(Storage::Cash(), cash + 42);
  EXPECT_EQ(Storage::Diamond(), diamonds + 5);
  EXPECT_EQ(effect->Item_pool.ActiveCount(), 0u);
  EXPECT_EQ(Menu()->topView->m_count_flyitemshowing, 0);
  EXPECT_TRUE(Menu()->topView->m_IsBtnEnable);
}

TEST(MenuView, ARewardOfAnotherItemOnlyRunsItsCallback) {
  auto h = BootToMap();
  int cash = Storage::Cash(), diamonds = Storage::Diamond(), gold = Storage::Gold();
  bool called = false;
  MenuView::ShowFlyItem(int(ItemID::Gold), 50, [&] { called = true; });
  // No frame has run yet, so the callback must come from inside ShowFlyItem itself. Nothing flies,
  // and gold is not credited here either.
  EXPECT_TRUE(called);
  h->RunFor(3);
  EXPECT_EQ(Storage::Cash(), cash);
  EXPECT_EQ(Storage::Diamond(), diamonds);
  EXPECT_EQ(Storage::Gold(), gold);
  EXPECT_EQ(ViewManager::Instance()->GetView<EffectView>()->Item_pool.ActiveCount(), 0u);
  EXPECT_EQ(Menu()->topView->m_count_flyitemshowing, 0);
  EXPECT_TRUE(Menu()->topView->m_IsBtnEnable);
}

TEST(MenuView, ACounterGoingDownJumpsAndFloatsTheDifferenceOneGoingUpCountsUp) {
  auto h = BootToMap();
  MenuTopView* top = Menu()->topView;
  Storage::SetCash(500);
  h->RunFor(0.2);
  // At 0.2 s the count-up is about halfway. The label has to hold plain digits for stoi to read
  // it.
  int shown = std::stoi(top->textCash->text);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 500);  // counting up over 0.4 s
  h->RunFor(0.3);
  EXPECT_EQ(top->textCash->text, "500");
  Storage::SetCash(300);
  // No frame runs between the write and this check, so a falling counter must change its label at
  // once.
  EXPECT_EQ(top->textCash->text, "300");
  // Asserted because front() is taken next, which needs a non-empty pool.
  ASSERT_EQ(top->cashAnimPool.ActiveCount(), 1u);
  Node* floating = top->cashAnimPool.Active().front().Get();
  float length = floating->GetComponent<Animator>()->ClipLength("addnum");
  // Stops 0.4 s before the clip ends, while the node is still in use, to read 300 - 500 = -200.
  // The 0.5 s that follow end 0.1 s after the clip, when the node must be back in its pool.
  h->RunFor(length - 0.4);
  EXPECT_EQ(floating->Find("textNum")->GetComponent<Text>()->text, "-200");
  h->RunFor(0.5);
  EXPECT_EQ(top->cashAnimPool.ActiveCount(), 0u);
  EXPECT_EQ(top->diamondAnimPool.ActiveCount(), 0u);
}

TEST(MenuView, EachCurrentViewSetsTheTopBarModeAndTheBottomBar) {
  auto h = BootToMap();
  // One row for each current view: the top bar's mode, the index of the selected tab, and whether
  // the Back button or the Head shows.
  struct Case {
    const char* view;
    CurrencyMode mode;
    int tab;  // -1: the bar is hidden
    bool back, head;
  } cases[] = {
      {"FightStartView", CurrencyMode::None, -1, false, true},  {"FightView", CurrencyMode::None, -1, false, true},
      {"FightResultView", CurrencyMode::None, -1, false, true}, {"ThemeInfoView", CurrencyMode::None, -1, false, true},
      {"ADUnlockView", CurrencyMode::None, -1, false, true},    {"DressUpView", CurrencyMode::Mode_2, -1, true, false},
      {"StoreView", CurrencyMode::Mode_2, 0, true, false},      {"VipStoreView", CurrencyMode::Mode_4, -1, true, false},
      {"LevelView", CurrencyMode::Mode_1, 1, false, true},      {"JudgeView", CurrencyMode::Mode_1, 3, false, true},
      {"TaskView", CurrencyMode::Mode_1, 4, false, true},       {"SettingView", CurrencyMode::Mode_1, -1, false, true},
      {"MapView", CurrencyMode::Mode_1, 2, false, true},
  };
  Node* stage = h->Root()->CreateChild("stage");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    Node* n = stage->CreateChild(c.view);
    auto* v = n->AddComponent<StandInView>();
    bool backed = false;
    // Set before OnFreshMenuUI, so the callback is already there when the menu takes up the view.
    // The press of backClick below must then reach it.
    v->SetBackCallback([&] { backed = true; });
    Menu()->OnFreshMenuUI(v);
    h->RunFor(0.3);
    MenuTopView* top = Menu()->topView;
    EXPECT_EQ(top->curStatu, c.mode);
    EXPECT_FLOAT_EQ(top->rectTop->AnchoredPosition().y, c.mode == CurrencyMode::None ? 960.f : 0.f);
    EXPECT_EQ(Shown(*h, "MenuView:bottomSwitch"), c.tab >= 0);
    if (c.tab >= 0) {
      // Indexed by the row's tab number, so the order must match the table: 3 is tgJudge for
      // JudgeView.
      static const char* tabs[] = {"tgShop", "tgLevel", "tgMap", "tgJudge", "tgTask"};
      EXPECT_EQ(SelectedTabs(*h), tabs[c.tab]);
    }
    EXPECT_EQ(Shown(*h, "MenuView:btnVipStore"), std::string(c.view) == "MapView");
    // In mode None the bar is out of view, so the rows' back and head values are not checked
    // there.
    if (c.mode != CurrencyMode::None) {
      EXPECT_EQ(Shown(*h, "MenuView:topView/rectTop/Back"), c.back);
      EXPECT_EQ(Shown(*h, "MenuView:topView/rectTop/Head"), c.head);
      // An empty backClick is skipped, and the case then fails on backed.
      if (top->backClick) top->backClick();
      EXPECT_TRUE(backed);
    }
    Node::DestroyImmediate(n);
  }
}

// Takes the record through three states: enough videos watched but not yet active (dot, no
// border), active and claimed today (border, no dot), and active on the next day (dot again).
TEST(MenuView, TheVipRedDotAndBorderFollowTheVipRecord) {
  auto h = BootToMap();
  EXPECT_FALSE(Shown(*h, "MenuView:btnVipStore/imgVipRedPot"));
  EXPECT_FALSE(Shown(*h, "MenuView:topView/rectTop/Head/btnHead/imgVipBorder"));
  VipInfoData v;
  v.vipWatchADs = 20;  // enough videos for an activation
  Storage::SaveVipInfoData(&v);
  // The menu is told to refresh after the record is saved, because the test does not count on the
  // save alone to update it.
  EventHub::FreshMenuUI.Invoke();
  EXPECT_TRUE(Shown(*h, "MenuView:btnVipStore/imgVipRedPot"));
  EXPECT_FALSE(Shown(*h, "MenuView:topView/rectTop/Head/btnHead/imgVipBorder"));
  v.vipWatchADs = 0;
  v.isSuperVip = true;
  v.hasGetSuperVipReward = true;
  Storage::SaveVipInfoData(&v);
  // The claim needs both parts: the flag in the record and today's login date. Without the date
  // the dot could not be expected to go out.
  Storage::RecordVipLoginDate(VipType::SuperVIP);  // claimed today
  EventHub::FreshMenuUI.Invoke();
  EXPECT_FALSE(Shown(*h, "MenuView:btnVipStore/imgVipRedPot"));
  EXPECT_TRUE(Shown(*h, "MenuView:topView/rectTop/Head/btnHead/imgVipBorder"));
  EXPECT_EQ(Menu()->topView->imgVipBorder->sprite, "ui/vip_border_super");
  // Moves the game's clock without touching the record, so the dot's return comes from the date
  // alone.
  h->SetNow("2026-03-03 09:00:00");  // the next day the reward is there to claim again
  EventHub::FreshMenuUI.Invoke();
  EXPECT_TRUE(Shown(*h, "MenuView:btnVipStore/imgVipRedPot"));
}
