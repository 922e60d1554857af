// The daily screens played the way a player taps: judging, the task list, the lucky wheel and
// VIP, across restarts and midnights on the harness's wall clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/judge_view.h"
#include "daily/every_task_logic.h"
#include "daily/turn_table_view.h"
#include "daily/vip_store_view.h"
#include "platform/core/game_commands.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/widgets.h"
#include "services/sdk_view.h"
#include "shell/global.h"
#include "shell/utils.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/game_harness.h"
#include "support/menu_map_boot.h"

namespace rr {
namespace {

// Boots the game in a harness, taps nodes by path, and checks both what the screen shows and what
// Storage holds. A test boots to the map, opens a screen through its fixture's helper, then
// alternates taps with RunFor or RunUntil, which let game time pass so that animations, videos and
// payouts can finish. Calling Boot again within a test stands for a restart, and the store carries
// over when KeepInstall named a directory before the first Boot. Each screen has its own fixture
// on top of DailyScreens.
void GameCommandsRun(const std::string& name, const std::vector<std::string>& args) {
  std::string error;
  EXPECT_TRUE(GameCommands::Instance().Run(name, args, &error)) << error;
}

class DailyScreens : public ::testing::Test {
 protected:
  // Null until Boot, which replaces it each time. Look views, nodes and records up again after a
  // restart instead of carrying pointers across it.
  std::unique_ptr<GameHarness> h;
  // Empty unless KeepInstall ran; Boot hands it to the harness as the data directory, and TearDown
  // deletes it only when it is set.
  std::string keepDir;

  // The game booted to the map with the tutorial over. `arrange` runs on the store first (a
  // store an earlier run left); `dataDir` reuses an install (a restart).
  void Boot(const std::function<void()>& arrange = {}, std::string now = "2026-03-02 10:00:00",
            std::vector<std::pair<std::string, std::string>> settings = {}) {
    // The old game has to be gone before the new one is built. Assigning over h would construct
    // the second harness while the first still held the same directory and the shared singletons.
    h.reset();
    GameHarness::Options o;
    o.now = std::move(now);
    o.dataDir = keepDir;
    o.settings = {{"ad_load_latency_seconds", "0.3"},
                  {"ad_fill_rate", "1"},
                  {"ad_rewarded_seconds", "3"},
                  {"ad_force_outcome", "reward"}};
    for (auto& s : settings) o.settings.push_back(s);
    h = std::make_unique<GameHarness>(o);
    // Stored values go in after the harness exists and before BootGame, so the game starts up on
    // them. arrange runs last and can override these two.
    Storage::SetIsGuideOver(true);
    Storage::SetCurrentPlayGameLevel(3);
    if (arrange) arrange();
    h->BootGame();
    // The instance is tested first because the predicate may run before a ViewManager exists. A
    // failed ASSERT here leaves only Boot, not the test that called it.
    ASSERT_TRUE(
        h->RunUntil([] { return ViewManager::Instance() && ViewManager::Instance()->IsViewOpened("MapView"); }, 6));
    h->RunFor(1.2);
  }
  // Call it before the first Boot. The process id keeps parallel runs apart, and the directory is
  // wiped so that a leftover store cannot leak in; the error_code overload keeps a failed removal
  // from throwing.
  void KeepInstall(const std::string& name) {
    keepDir = ::testing::TempDir() + "rr_daily_" + name + "_" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove_all(keepDir, ec);
  }
  void TearDown() override {
    // The harness goes first so that the game is no longer running on the directory when it is
    // deleted.
    h.reset();
    if (!keepDir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(keepDir, ec);
    }
  }
  void Tap(std::string_view path) { ASSERT_TRUE(h->Tap(path)) << h->LastTap().Describe(); }
  bool Open(const char* view) { return ViewManager::Instance()->IsViewOpened(view); }
  bool WaitView(const char* view) {
    return h->RunUntil([view] { return ViewManager::Instance()->IsViewOpened(view); }, 3);
  }
  bool Visible(std::string_view path) { return Shown(*h, path); }
  // True only for a node that exists, carries a Button, has it interactable and is active along
  // with its parents. A path that finds nothing gives false.
  bool Clickable(std::string_view path) {
    Node* n = h->Find(path);
    Button* b = n ? n->GetComponent<Button>() : nullptr;
    return b && b->interactable && n->ActiveInHierarchy();
  }
};

// --- Judging ---

class Judging : public DailyScreens {
 protected:
  void OpenJudging() {
    Tap("MenuView:bottomSwitch/tgJudge");
    ASSERT_TRUE(WaitView("JudgeView"));
    h->RunFor(0.5);
  }
  // The 1.9 seconds let one vote finish before the next tap. Without the pause a second tap is
  // swallowed, as the double-tap check in the first test shows.
  void Vote(bool like) {
    Tap(like ? "JudgeView:content_box/btnLike" : "JudgeView:content_box/btnDontLike");
    h->RunFor(1.9);
  }
  // A missing key reads as 0, the same as a series that was reset. A check that must tell the two
  // apart reads the key itself with -1 as the default.
  int Progress() { return Storage::GetInt("Judge_CurrProgressValue", 0); }
};

TEST_F(Judging, FifthVotePaysCashTenthEndsTheSeriesAndTheEndDialogSurvivesARestart) {
  KeepInstall("judge");
  Boot();
  OpenJudging();
  EXPECT_TRUE(Visible("JudgeView:Dialog1"));
  Tap("JudgeView:Dialog1/btnStart");
  h->RunFor(1.3);
  EXPECT_TRUE(Visible("JudgeView:GuideBox")) << "the how-to box shows on the first series";
  Tap("JudgeView:GuideBox/btnOk");

  int cash = Storage::Cash();
  // Alternates like, dislike, like, dislike, so the count of 4 shows that both kinds advance the
  // series equally.
  for (int i = 0; i < 4; ++i) Vote(i % 2 == 0);
  EXPECT_EQ(Progress(), 4);
  EXPECT_TRUE(Visible("JudgeView:content_box/progressBars/5/num"));
  EXPECT_EQ(h->TextOf("JudgeView:content_box/progressBars/5/num"), "+50");
  EXPECT_EQ(Storage::Cash(), cash) << "likes and dislikes pay nothing by themselves";

  Vote(false);
  // Waits on the stored count instead of a fixed time, because this is the vote that also pays.
  // The 50 matches the \"+50\" label on the fifth bar, which then disappears.
  ASSERT_TRUE(h->RunUntil([&] { return Progress() == 5; }, 6));
  EXPECT_EQ(Storage::Cash(), cash + 50);
  EXPECT_FALSE(Visible("JudgeView:content_box/progressBars/5/num"));

  // A double tap is one vote.
  Tap("JudgeView:content_box/btnLike");
  Tap("JudgeView:content_box/btnLike");
  h->RunFor(2);
  // The count goes from 5 to 6, not 7: the second tap came before the first vote had finished.
  // Four more votes then bring it to 10.
  EXPECT_EQ(Progress(), 6);
  for (int i = 0; i < 4; ++i) Vote(true);
  ASSERT_TRUE(h->RunUntil([&] { return Progress() == 10; }, 3));
  h->RunFor(1.5);
  EXPECT_TRUE(Visible("JudgeView:Dialog2"));
  EXPECT_EQ(h->TextOf("JudgeView:Dialog2/btnHome/textBtn"), "Collect X2");

  // Closing the game before taking the reward: the end dialog comes back.
  int diamonds = Storage::Diamond();
  // Same keepDir, so the finished but unpaid series is still stored and the screen must open on
  // Dialog2 instead of the start dialog.
  Boot();
  OpenJudging();
  EXPECT_TRUE(Visible("JudgeView:Dialog2"));
  EXPECT_FALSE(Visible("JudgeView:Dialog1"));
  h->RunFor(1.5);
  Tap("JudgeView:Dialog2/btnCancle");
  ASSERT_TRUE(h->RunUntil([&] { return Open("MapView") && !Open("JudgeView"); }, 8));
  // Leaving by btnCancle pays the plain 2 diamonds; the doubled reward in the next test pays 4.
  // Taking either one resets the progress to 0.
  EXPECT_EQ(Storage::Diamond(), diamonds + 2);
  EXPECT_EQ(Progress(), 0);
  EXPECT_FALSE(JudgeView::IsStart());

  // The next visit starts a new series, without the how-to box.
  OpenJudging();
  EXPECT_TRUE(Visible("JudgeView:Dialog1"));
  Tap("JudgeView:Dialog1/btnStart");
  h->RunFor(1.3);
  EXPECT_FALSE(Visible("JudgeView:GuideBox"));
}

TEST_F(Judging, TheDoubledRewardPaysFourAndAFailedVideoLeavesTheDialogUsable) {
  // Storing a full, started series opens the screen directly on the end dialog, with no need to
  // play ten votes.
  Boot([] {
    Storage::SetInt("Judge_CurrProgressValue", 10);
    Storage::SetInt("Judge_IsStart", 1);
  });
  OpenJudging();
  h->RunFor(1.5);
  ASSERT_TRUE(Visible("JudgeView:Dialog2"));
  int diamonds = Storage::Diamond();

  // Boot's settings force a rewarded video, so the early close has to be set after booting. It
  // must pay nothing and leave both buttons working, which lets the same dialog be retried below.
  GameCommandsRun("ads.force", {"closeEarly"});
  Tap("JudgeView:Dialog2/btnHome");
  h->RunFor(4);
  EXPECT_EQ(Storage::Diamond(), diamonds);
  EXPECT_TRUE(Clickable("JudgeView:Dialog2/btnHome"));
  EXPECT_TRUE(Clickable("JudgeView:Dialog2/btnCancle"));

  GameCommandsRun("ads.force", {"reward"});
  Tap("JudgeView:Dialog2/btnHome");
  ASSERT_TRUE(h->RunUntil([&] { return Storage::Diamond() == diamonds + 4; }, 15)) << h->Logs().Dump();
  h->RunFor(2);
  // The -1 default makes this fail if the key is missing; the reset has to have written a real 0.
  EXPECT_EQ(Storage::GetInt("Judge_CurrProgressValue", -1), 0);
}

TEST_F(Judging, EachFinishedVoteAdvancesTheJudgingTaskAndADamagedProgressIsClamped) {
  Boot([] {
    // Today's tasks hold the judging task (kind 5).
    Storage::SetEvery_Task_Time("2026-03-03 00:00:00");
    // One task only, so taskcache[0] is the judging task. The record's end time is the midnight
    // after Boot's default clock of 2026-03-02 10:00, so it still counts as today's and is not
    // redrawn.
    Storage::SetString("every_task",
                       R"({"totalreward":{"rewardid":101,"rewarditem":10,"rewardnum":500,"rewardtype":1},)"
                       R"("totalrewardstatu":0,"totalrewardprogress":0,"taskcache":[{"taskid":5,"rewardid":1,)"
                       R"("taskprogress":0,"statu":0}]})");
    // A started series skips the opening dialog, so votes can be tapped at once. Two votes take
    // the series from 2 to 4 and the task from 0 to 2; the two counts are separate.
    Storage::SetInt("Judge_IsStart", 1);
    Storage::SetInt("Judge_CurrProgressValue", 2);
  });
  OpenJudging();
  Vote(true);
  Vote(false);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].taskprogress, 2);
  EXPECT_EQ(Progress(), 4);

  // 42 is beyond the last step, so it is pulled down to 10 and reported once, and the screen
  // treats the series as complete.
  Boot([] { Storage::SetInt("Judge_CurrProgressValue", 42); });
  OpenJudging();
  EXPECT_EQ(Progress(), 10);
  EXPECT_EQ(h->Logs().Count("stored progress 42 is outside 0..10", LogLevel::Error), 1);
  EXPECT_TRUE(Visible("JudgeView:Dialog2")) << "a clamped series is a finished one";
}

// --- Daily tasks ---

class Tasks : public DailyScreens {
 protected:
  void OpenTasks() {
    Tap("MenuView:bottomSwitch/tgTask");
    ASSERT_TRUE(WaitView("TaskView"));
    h->RunFor(0.3);
  }
  // The rows are copies of one template under its name: the i-th shown one.
  Node* RowNode(int i) {
    // Inactive children are skipped, and seen starts at -1 so that the first active one is row 0.
    // With children hidden, A, B, RowNode(1) passes over the hidden one, counts A as 0 and returns
    // B. Missing content or too large an index gives nullptr.
    Node* content = h->Find("TaskView:BG/list/content");
    int seen = -1;
    for (size_t k = 0; content && k < content->ChildCount(); ++k) {
      Node* c = content->Child(k);
      if (c->ActiveSelf() && ++seen == i) return c;
    }
    return nullptr;
  }
  // A missing row or part counts as not shown, the same as a hidden one.
  bool RowShows(int i, const char* part) {
    Node* row = RowNode(i);
    Node* n = row ? row->Find(part) : nullptr;
    return n && n->ActiveInHierarchy();
  }
  // Taps the node itself, because the rows share one name and a path could not single out the
  // i-th.
  bool TapRow(int i, const char* part) {
    Node* row = RowNode(i);
    Node* n = row ? row->Find(part) : nullptr;
    return h->Tap(n);
  }
};

TEST_F(Tasks, RowsFollowTheRecordClaimPaysAndThreeClaimsOpenTheTotalReward) {
  Boot();
  OpenTasks();
  const EveryTaskStorage* record = EveryTaskLogic::GetEveryTask();
  ASSERT_TRUE(record);
  ASSERT_EQ(record->taskcache.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(RowShows(i, "btnVideo")) << i;
    EXPECT_FALSE(RowShows(i, "goCompleted")) << i;
  }
  EXPECT_EQ(h->TextOf("TaskView:BG/total/progress/txtProgress"), "0/3");
  EXPECT_FALSE(Clickable("TaskView:BG/total/btnReward"));

  // Progress reported elsewhere reaches the open screen: clamped at the condition.
  int first = record->taskcache[0].taskid;
  // 1000 is meant to overshoot the task's condition. Reaching it only moves the task to 未领取,
  // finished but unclaimed; the payout waits for the tap on btnClaim.
  EveryTaskLogic::AddTaskProgress(first, 1000);
  h->RunFrames(1);
  EXPECT_FALSE(RowShows(0, "btnVideo"));
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].statu, int(TaskStatu::未领取));

  int cash = Storage::Cash(), diamonds = Storage::Diamond();
  ASSERT_TRUE(TapRow(0, "btnClaim")) << h->LastTap().Describe();
  h->RunFor(4);
  EXPECT_TRUE(RowShows(0, "goCompleted"));
  // Cash and diamonds are added together because the drawn task decides which of them it pays.
  EXPECT_GT(Storage::Cash() + Storage::Diamond(), cash + diamonds) << "the task's reward flew in";

  // The other two finished by video, then claimed.
  for (int i = 1; i < 3; ++i) {
    // Row i is matched with taskcache[i], so this relies on the rows keeping the record's order
    // even after earlier ones are claimed.
    ASSERT_TRUE(TapRow(i, "btnVideo")) << h->LastTap().Describe();
    ASSERT_TRUE(
        h->RunUntil([&] { return EveryTaskLogic::GetEveryTask()->taskcache[i].statu == int(TaskStatu::未领取); }, 15))
        << h->Logs().Dump();
    h->RunFor(1.5);
    ASSERT_TRUE(TapRow(i, "btnClaim")) << h->LastTap().Describe();
    h->RunFor(4);
  }
  EXPECT_EQ(h->TextOf("TaskView:BG/total/progress/txtProgress"), "3/3");
  EXPECT_TRUE(Clickable("TaskView:BG/total/btnReward"));
  Tap("TaskView:BG/total/btnReward");
  h->RunFor(0.5);
  EXPECT_TRUE(Open("RewardItemView"));
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->totalrewardstatu, int(TaskStatu::已领取));
  EXPECT_TRUE(Visible("TaskView:BG/total/goCompleted"));
}

TEST_F(Tasks, TheRecordIsKeptThroughTheDayAndReplacedWhenMidnightPassesWithTheScreenOpen) {
  KeepInstall("tasks");
  // Ten seconds before midnight, so the countdown reads 00:00 and some seconds. Only the first six
  // characters are compared, since the seconds move on while the screen opens.
  Boot({}, "2026-03-02 23:59:50");
  OpenTasks();
  int first = EveryTaskLogic::GetEveryTask()->taskcache[0].taskid;
  EveryTaskLogic::AddTaskProgress(first, 1);
  std::string before = Storage::GetString("every_task", "");
  EXPECT_EQ(h->TextOf("TaskView:BG/txtTime").substr(0, 6), "00:00:") << "seconds to midnight";

  Random::Seed(99);  // a different draw tomorrow
  // The clock jumps past midnight with the screen still open; the 1.1 seconds that follow give the
  // running game time to notice. The end time must then move to the next midnight, 2026-03-04
  // 00:00:00.
  h->SetNow("2026-03-03 00:00:01");
  h->RunFor(1.1);
  EXPECT_EQ(Storage::Every_Task_Time(), "2026-03-04 00:00:00");
  EXPECT_NE(Storage::GetString("every_task", ""), before);
  for (const EveryTask& t : EveryTaskLogic::GetEveryTask()->taskcache) EXPECT_EQ(t.taskprogress, 0);

  // A restart the same day keeps the day's record, progress included.
  int id = EveryTaskLogic::GetEveryTask()->taskcache[1].taskid;
  EveryTaskLogic::AddTaskProgress(id, 1);
  std::string today = Storage::GetString("every_task", "");
  // 18:00 is still before the stored end time, so the restart must leave the record identical,
  // down to the progress just added.
  Boot({}, "2026-03-03 18:00:00");
  EXPECT_EQ(Storage::GetString("every_task", ""), today);
}

// --- Lucky wheel ---

class Wheel : public DailyScreens {
 protected:
  void OpenWheel() {
    Tap("MenuView:btnDailySpin");
    ASSERT_TRUE(WaitView("TurnTableView"));
    h->RunFor(0.3);
  }
  TurnTableView* View() { return ViewManager::Instance()->GetView<TurnTableView>(); }
  // A slot can be empty, with no itemdata, so that is checked before the id.
  bool OnWheel(int productid) {
    for (TurnTableItem* item : View()->itemCache)
      if (item->itemdata && item->itemdata->productid == productid) return true;
    return false;
  }
  // Spins (free or by the forced video) and waits for the payout, then closes its pop-up.
  const TurnTableData* SpinOnce() {
    // Waits up to 12 seconds for the wheel to start, because a video may have to play first, then
    // up to 6 for it to stop. The prize is read before the pop-up closes, since returning from it
    // lays out a new selection. Returns null if the wheel never started or no item won.
    Tap("TurnTableView:BG/btnSpin");
    if (!h->RunUntil([&] { return View()->startRotate; }, 12)) return nullptr;
    EXPECT_TRUE(h->RunUntil([&] { return !View()->startRotate; }, 6));
    const TurnTableData* won = View()->resultItem ? View()->resultItem->itemdata : nullptr;
    h->RunFor(0.5);
    if (Open("RewardItemView")) Tap("RewardItemView:BG/panel/btnOK");
    h->RunFor(3.5);  // the prize's flight lands
    return won;
  }
};

TEST_F(Wheel, FiveSpinsWithoutTheTopPrizeFillTheLuckAndTheSixthPaysIt) {
  Boot();
  OpenWheel();
  ASSERT_FALSE(Visible("TurnTableView:BG/btnSpin/goVideo")) << "a new day starts with a free spin";
  int spins = 0;
  // Each miss adds 1 to the luck and winning product 1 resets it. Four misses, a top prize and
  // five more misses would take ten spins, so the number of spins is not fixed; the limit of 40
  // keeps an unlucky draw from looping forever.
  while (TurnTableView::LuckyCount() < TurnTableView::MAX_Lucky_Percent && spins < 40) {
    const TurnTableData* won = SpinOnce();
    ASSERT_TRUE(won);
    ++spins;
    if (won->productid == 1) {
      EXPECT_EQ(TurnTableView::LuckyCount(), 0);
    }
  }
  ASSERT_EQ(TurnTableView::LuckyCount(), 5);
  EXPECT_EQ(h->TextOf("TurnTableView:BG/lucky/txtLucky"), "5/5");
  EXPECT_TRUE(Visible("TurnTableView:BG/btnSpin/goVideo")) << "the free spin is used";
  // Each opening (and each return from the prize pop-up) lays out a new selection; the forced
  // prize pays only when it is on the wheel, so open it again until it is, as a player could.
  for (int tries = 0; tries < 20 && !OnWheel(1); ++tries) {
    Tap("TurnTableView:btnBack");
    h->RunFor(0.5);
    OpenWheel();
  }
  ASSERT_TRUE(OnWheel(1));
  const TurnTableData* sixth = SpinOnce();
  ASSERT_TRUE(sixth);
  EXPECT_EQ(sixth->productid, 1);
  EXPECT_EQ(h->TextOf("TurnTableView:BG/lucky/txtLucky"), "0/5");
}

TEST_F(Wheel, TapsDuringTheSpinAreIgnoredAndTheFreeSpinComesBackOnlyAtTheNextStart) {
  KeepInstall("wheel");
  Boot({}, "2026-03-02 23:59:00");
  OpenWheel();
  int cash = Storage::Cash(), diamonds = Storage::Diamond();
  Tap("TurnTableView:BG/btnSpin");
  h->RunFor(1);
  ASSERT_TRUE(View()->startRotate);
  // Both taps must land, since Tap asserts that they do; it is the view that has to disregard them
  // while startRotate is set.
  Tap("TurnTableView:BG/btnSpin");
  Tap("TurnTableView:btnBack");
  EXPECT_TRUE(Open("TurnTableView")) << "back is ignored while the wheel turns";
  ASSERT_TRUE(h->RunUntil([&] { return !View()->startRotate; }, 6));
  h->RunFor(4);
  EXPECT_EQ(Storage::GetInt("Table_Free", -1), 0);
  EXPECT_NE(Storage::Cash() + Storage::Diamond(), cash + diamonds) << "one spin, one prize";
  // Exactly one spin counted: the luck is 1 after a miss, or 0 if that spin won the top prize.
  EXPECT_EQ(TurnTableView::LuckyCount(), View()->resultItem->itemdata->productid == 1 ? 0 : 1);

  // Midnight passes while the game runs: no refill.
  h->SetNow("2026-03-03 00:00:30");
  h->RunFor(1);
  EXPECT_EQ(Storage::GetInt("Table_Free", -1), 0);
  // The next start on the new day refills it.
  Boot({}, "2026-03-03 08:00:00");
  EXPECT_EQ(Storage::GetInt("Table_Free", -1), 1);
}

TEST_F(Wheel, ATableWithFewerPrizesThanSlotsShowsWhatItHasAndAForcedMissingPrizePaysNothing) {
  // A full luck count forces the top prize on the next spin, which is what makes the emptied slots
  // below matter.
  Boot([] { Storage::SetInt("Turntable_Lucky_Percent_Count", 5); });
  OpenWheel();
  // Drop the top prize from the wheel as a thinned-out table would.
  TurnTableView* v = View();
  for (TurnTableItem* item : v->itemCache)
    if (item->itemdata && item->itemdata->productid == 1) item->SetData(nullptr);
  int cash = Storage::Cash(), diamonds = Storage::Diamond();
  Tap("TurnTableView:BG/btnSpin");
  h->RunFor(6);
  // The log text says that the wheel did not find the winning item. One error, no payout and
  // startRotate back to false show that the spin ended instead of leaving the screen locked.
  EXPECT_EQ(h->Logs().Count("转盘没有找到获奖物品", LogLevel::Error), 1);
  EXPECT_EQ(Storage::Cash(), cash);
  EXPECT_EQ(Storage::Diamond(), diamonds);
  EXPECT_FALSE(v->startRotate);
}

// --- VIP ---

class Vip : public DailyScreens {
 protected:
  void OpenVip() {
    Tap("MenuView:btnVipStore");
    ASSERT_TRUE(WaitView("VipStoreView"));
    h->RunFor(0.3);
  }
  // Static so that the captureless lambdas given to Boot can call it. It loads the whole record,
  // changes the count and saves it back, which leaves the other VIP fields as they were.
  static void Videos(int n) {
    VipInfoData d = Storage::GetVipInfoData();
    d.vipWatchADs = n;
    Storage::SaveVipInfoData(&d);
  }
};

TEST_F(Vip, NineteenVideosWaitTheTwentiethOffersActivationForThreeDays) {
  Boot([] { Videos(19); });
  OpenVip();
  EXPECT_FALSE(Clickable("VipStoreView:BG/normal/btnNormal"));
  EXPECT_EQ(h->TextOf("VipStoreView:BG/normal/progress/txtProgress"), "19/20");
  EXPECT_FALSE(Visible("VipStoreView:BG/super")) << "no super VIP unless the record says so";
  EXPECT_FALSE(Visible("MapView:")) << "the map under the opaque VIP screen is not drawn";

  // One more rewarded video anywhere counts; the screen offers activation when refreshed.
  Global::SDK->ShowReward([](bool) {}, "test");
  ASSERT_TRUE(h->RunUntil([] { return Storage::GetVipInfoData().vipWatchADs == 20; }, 15));
  ViewManager::Instance()->GetView<VipStoreView>()->Refresh();
  EXPECT_TRUE(Clickable("VipStoreView:BG/normal/btnNormal"));
  EXPECT_EQ(h->TextOf("VipStoreView:BG/normal/btnNormal/text"), "Activate");

  int cash = Storage::Cash();
  Tap("VipStoreView:BG/normal/btnNormal");
  // Read straight after the tap, with no game time in between, so that the current time used below
  // is still the moment of activation. Activating spends the 20 videos and sets the end 3 * 86400
  // = 259200 seconds ahead.
  VipInfoData d = Storage::GetVipInfoData();
  EXPECT_EQ(d.vipWatchADs, 0);
  EXPECT_EQ(d.normalVipOverdueTimeStr, Utils::GetNowTime().AddSeconds(3 * 86400).ToString());
  EXPECT_TRUE(Storage::GetIsAnyVIP());
  // Activation pays the once rows and offers today's reward at once.
  EXPECT_EQ(h->TextOf("VipStoreView:BG/normal/btnNormal/text"), "Claim");
  h->RunFor(8);
  EXPECT_GT(Storage::Cash(), cash);

  Tap("MenuView:topView/rectTop/Back/btnBack");
  h->RunFor(0.5);
  EXPECT_FALSE(Open("VipStoreView"));
  EXPECT_TRUE(Visible("MapView:")) << "the map comes back with the VIP screen gone";
}

TEST_F(Vip, ActivatingWithTwoDaysLeftEndsFiveDaysAheadAndTheDailyClaimComesBackTomorrow) {
  KeepInstall("vip");
  Boot([] {
    // The count is saved before the record is loaded again below. Loading d first would write the
    // old count back over the 20.
    Videos(20);
    VipInfoData d = Storage::GetVipInfoData();
    d.normalVipOverdueTimeStr = "2026-03-04 10:00:00";  // two days left
    // Today's reward is marked as taken, so what the button has left to offer is another
    // activation.
    d.hasGetNormalVipReward = true;
    Storage::SaveVipInfoData(&d);
    Storage::RecordVipLoginDate(VipType::NormalVIP);
  });
  OpenVip();
  EXPECT_EQ(ViewManager::Instance()->GetView<VipStoreView>()->normalStute, VipStute::UnClaimedVip);
  Tap("VipStoreView:BG/normal/btnNormal");
  // The three days are added to the stored end, not to the current time: March 4 becomes March 7,
  // whereas counting from now would give March 5.
  EXPECT_EQ(Storage::GetVipInfoData().normalVipOverdueTimeStr, "2026-03-07 10:00:00");

  // Claimed today: the next calendar day offers it again.
  Boot({}, "2026-03-03 09:00:00");
  OpenVip();
  EXPECT_EQ(ViewManager::Instance()->GetView<VipStoreView>()->normalStute, VipStute::UnClaimedReward);
  int diamonds = Storage::Diamond();
  Tap("VipStoreView:BG/normal/btnNormal");
  h->RunFor(8);
  EXPECT_GT(Storage::Diamond(), diamonds) << "the daily rows pay, three seconds apart";
  EXPECT_TRUE(Storage::GetVipInfoData().hasGetNormalVipReward);

  // Once the end has passed nobody is VIP, even before the screen clears the end.
  h->SetNow("2026-03-07 10:00:01");
  EXPECT_FALSE(Storage::GetIsAnyVIP());
}

}  // namespace
}  // namespace rr
