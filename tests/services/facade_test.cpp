/*
 * Checks the facade view that the game calls for ads and tracking events: when a request is
 * answered without an ad, and which pairs an event carries. An event line holds the common pairs
 * for coins, diamonds, value and install version, followed by the event's own. Balances are set in
 * Boot's last argument when they must be in place before the services start. The tests run at
 * least a frame after sending before they read the outbox.
 */
#include <gtest/gtest.h>

#include "platform/core/pref_store.h"
#include "services/config_manager.h"
#include "services/services_fixture.h"
#include "shell/view_manager.h"

namespace rr {
namespace {

const std::vector<std::string> kCommonKeys = {"g_total_coin", "g_total_diamond", "value", "install_version"};

TEST_F(ServicesTest, StartOpensTheFacadeAndWritesOpenWithTheFourCommonPairs) {
  // The balances must be stored before the start, because open is sent during it and already
  // reports them.
  Boot({}, true, 3, [] {
    Storage::SetGold(120);
    Storage::SetCash(45);
    Storage::SetAmazon(2.5f);
  });
  EXPECT_NE(Sdk(), nullptr);
  EXPECT_TRUE(ViewManager::Instance()->IsViewOpened("SDKView"));
  EXPECT_FALSE(h->Logs().Has("SDKView界面没有注册")) << h->Logs().Dump();
  EXPECT_FALSE(Sdk()->MASK->ActiveSelf());
  EXPECT_EQ(h->Logs().Count("游戏启动：open", LogLevel::Warning), 1);

  auto open = Events("open");
  ASSERT_EQ(open.size(), 1u) << h->Logs().Dump();
  EXPECT_EQ(open[0].seq, 1u);
  EXPECT_EQ(open[0].time, "2026-03-02 10:00:00");
  EXPECT_EQ(open[0].token, ConfigManager::getInstance().GetEventToken(TrackingEventType::open));
  // Compares the order as well as the content. Whole amounts are written without decimals, and 2.5
  // stays 2.5.
  EXPECT_EQ(
      open[0].params,
      (Pairs{{"g_total_coin", "120"}, {"g_total_diamond", "45"}, {"value", "2.5"}, {"install_version", "1.0.0"}}));
  EXPECT_TRUE(h->Logs().Has("打点成功：")) << h->Logs().Dump();
}

TEST_F(ServicesTest, DuringTheTutorialARewardIsGrantedAtOnceAndNothingIsCounted) {
  // Level 5 is high enough for interstitials, so the answers below come from the unfinished
  // tutorial and not from the level gate.
  Boot({}, /*guideOver=*/false, /*level=*/5);
  WaitForFill();
  std::optional<bool> got;
  Sdk()->ShowReward([&](bool ok) { got = ok; }, "随机装扮");
  // Checked without running a frame: the grant happens inside ShowReward.
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(*got);
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 0);
  EXPECT_FALSE(Net().IsShowing());
  std::optional<IvPlayEvent> iv;
  Sdk()->ShowInterstitial([&](IvPlayEvent e) { iv = e; }, AdDes::换装界面返回主界面, 1);
  EXPECT_EQ(iv, IvPlayEvent::succeed);
  Sdk()->ShowReward(nullptr, "随机装扮");  // a missing callback is allowed
}

// Below level 3 the caller is told succeed at once and no ad is shown, so the game carries on as
// if one had been watched. From level 3 on, the ad opens and the callback waits for its end.
TEST_F(ServicesTest, InterstitialGatesByLevel) {
  struct Case {
    int level;
    bool reachesThePlayer;
  } cases[] = {{1, false}, {2, false}, {3, true}, {9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Boot({}, true, c.level);
    WaitForFill();
    // Keeps the launch cool-down out of the picture, so that the level alone decides.
    PastFirstMinute();
    std::optional<IvPlayEvent> got;
    Sdk()->ShowInterstitial([&](IvPlayEvent e) { got = e; }, AdDes::比赛结束返回主界面, 1);
    EXPECT_EQ(Net().IsShowing(), c.reachesThePlayer);
    // The mask covers the game while an ad is up and must stay off when the request is turned
    // away.
    EXPECT_EQ(Sdk()->MASK->ActiveSelf(), c.reachesThePlayer);
    EXPECT_EQ(got.has_value(), !c.reachesThePlayer);
    if (!c.reachesThePlayer) {
      EXPECT_EQ(got, IvPlayEvent::succeed);
    }
    h.reset();
  }
}

TEST_F(ServicesTest, AWatchedRewardedVideoPaysCountsAndReports) {
  Boot({{"ad_force_outcome", "reward"}});
  WaitForFill();
  std::optional<bool> got;
  Sdk()->ShowReward([&](bool ok) { got = ok; }, "转盘");
  EXPECT_TRUE(Sdk()->MASK->ActiveSelf());
  ASSERT_TRUE(Net().IsShowing());
  EXPECT_EQ(Net().Card()->Name(), "RewardedAdCard");
  ASSERT_TRUE(h->RunUntil([&] { return got.has_value(); }, 10));
  EXPECT_TRUE(*got);
  EXPECT_FALSE(Sdk()->MASK->ActiveSelf());
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 1);
  EXPECT_FLOAT_EQ(AdPlaybackService::TotalVideoPlayCount(), 1.f);
  // The total is also kept in the preference store, so it must be written there as well as in
  // memory.
  EXPECT_FLOAT_EQ(PrefStore::Instance().GetFloat("GameData_TotalVideoPlayCount"), 1.f);
  h->RunFrames(2);
  auto ad = Events("ad");
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(Keys(ad[0].params),
            (std::vector<std::string>{"g_total_coin", "g_total_diamond", "value", "install_version", "id", "type"}));
  EXPECT_EQ(ValueOf(ad[0].params, "id"), "转盘");
  EXPECT_EQ(ValueOf(ad[0].params, "type"), "1");
  auto analysis = Events("ad_analysis");
  ASSERT_EQ(analysis.size(), 1u);
  EXPECT_EQ(ValueOf(analysis[0].params, "name"), "RV");
  // The type differs between the two events of one video: ad says 1, ad_analysis says 0.
  EXPECT_EQ(ValueOf(analysis[0].params, "type"), "0");
}

TEST_F(ServicesTest, StageStartPutsItsOwnPairsLastAndAnArgumentReplacesACommonKey) {
  Boot();
  Sdk()->StageStart(7);
  // Passes value, which is also a common key. The common pair is dropped and the argument stays in
  // its own place at the end, so the key appears once, with 99.
  Sdk()->SendEvent("stage_start", {{"id", "7"}, {"value", "99"}});
  h->RunFrames(1);
  auto starts = Events("stage_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(Keys(starts[0].params),
            (std::vector<std::string>{"g_total_coin", "g_total_diamond", "value", "install_version", "id"}));
  EXPECT_EQ(ValueOf(starts[0].params, "id"), "7");
  // Five keys, as in the first event, but value has moved behind id.
  EXPECT_EQ(Keys(starts[1].params),
            (std::vector<std::string>{"g_total_coin", "g_total_diamond", "install_version", "id", "value"}));
  EXPECT_EQ(ValueOf(starts[1].params, "value"), "99");
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// Each row calls one facade method and compares the complete line it writes. StageEnd(4, true),
// for example, must give the common four, then id 4 and result 1.
TEST_F(ServicesTest, EveryNamedEventSendsItsNameAndPairsAfterTheCommonFour) {
  Boot({}, true, 3, [] { Storage::SetCurrentPlayGameLevel(4); });
  struct Case {
    std::function<void(SDKView&)> send;
    const char* event;
    // The pairs expected after the common ones; an empty list means that the event adds none.
    Pairs own;
  } cases[] = {
      {[](SDKView& s) { s.StageStart(4); }, "stage_start", {{"id", "4"}}},
      {[](SDKView& s) { s.StageEnd(4, true); }, "stage_end", {{"id", "4"}, {"result", "1"}}},
      {[](SDKView& s) { s.StageEnd(4, false); }, "stage_end", {{"id", "4"}, {"result", "0"}}},
      {[](SDKView& s) { s.VIPTheme(12); }, "VIPtheme", {{"id", "选择VIP主题ID=12"}}},
      {[](SDKView& s) { s.SwitchTopic(8); }, "Switchtopic", {{"id", "统计广告切换主题ID=8"}}},
      {[](SDKView& s) { s.TakePhoto(); }, "takePhoto", {{"id", "拍照打点"}}},
      {[](SDKView& s) { s.VoteCount(); }, "Votecount", {{"id", "完成一轮投票后计一次"}}},
      {[](SDKView& s) { s.Dailytask(); }, "Dailytask", {}},
      {[](SDKView& s) { s.DailyReward(); }, "Dailyreward", {}},
      {[](SDKView& s) { s.Turntable(); }, "turntable", {}},
      {[](SDKView& s) { s.UnlockVIP(); }, "UnlockVIP", {}},
      {[](SDKView& s) { s.VIPDaily(); }, "VIPDaily", {}},
      {[](SDKView& s) { s.PremiumVIPDaily(); }, "PremiumVIPDaily", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Boot has already written open, so the test counts from here and not from zero.
    size_t before = Outbox().size();
    c.send(*Sdk());
    h->RunFrames(1);
    auto box = Outbox();
    // Must stop the test on failure, because box.back() below is the new line only if exactly one
    // was added.
    ASSERT_EQ(box.size(), before + 1);
    const OutboxLine& l = box.back();
    EXPECT_EQ(l.event, c.event);
    // The lookup returns an optional; it is read without a check, so the names in the table must
    // match the enum's exactly.
    EXPECT_EQ(l.token, ConfigManager::getInstance().GetEventToken(*TrackingEventTypeFromName(c.event)));
    // This run sets no balances, so they are all written as 0.
    Pairs expected = {{"g_total_coin", "0"}, {"g_total_diamond", "0"}, {"value", "0"}, {"install_version", "1.0.0"}};
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    EXPECT_EQ(l.params, expected);
  }
}

TEST_F(ServicesTest, FacadeEventsKeepLaunchBalancesWhileAdEventsReadThemLive) {
  Boot({{"ad_force_outcome", "closeEarly"}}, true, 3, [] { Storage::SetGold(10); });
  // Changed after the start, so the two kinds of event can be told apart: turntable still reports
  // 10 coins, noads reports 500.
  Storage::SetGold(500);
  Storage::SetCash(7);
  Sdk()->Turntable();
  WaitForFill();
  // The forced early close ends this video unpaid, which is what sends noads. The callback may be
  // null here too.
  Sdk()->ShowReward(nullptr, "转盘");
  h->RunFor(2);
  auto spin = Events("turntable");
  auto noads = Events("noads");
  ASSERT_EQ(spin.size(), 1u);
  ASSERT_EQ(noads.size(), 1u);
  EXPECT_EQ(ValueOf(spin[0].params, "g_total_coin"), "10");
  EXPECT_EQ(ValueOf(spin[0].params, "g_total_diamond"), "0");
  EXPECT_EQ(ValueOf(noads[0].params, "g_total_coin"), "500");
  EXPECT_EQ(ValueOf(noads[0].params, "g_total_diamond"), "7");
}

// Names are compared exactly: Stage_start is not stage_start. An unknown name costs one error line
// and writes nothing to the outbox.
TEST_F(ServicesTest, UnknownNamesAndLetterCaseAreDroppedWithAnErrorLine) {
  Boot();
  size_t before = Outbox().size();
  for (const char* name : {"Stage_start", "STAGE_START", "turnTable", "votecount", "", "nosuchevent"}) {
    SCOPED_TRACE(name);
    // Each name needs a clean log. The message for the empty name is the beginning of the others,
    // so older lines could be counted with it.
    h->Logs().Clear();
    Sdk()->SendEvent(name, {});
    EXPECT_EQ(h->Logs().Count("打点事件不存在：" + std::string(name), LogLevel::Error), 1) << h->Logs().Dump();
  }
  h->RunFrames(1);
  EXPECT_EQ(Outbox().size(), before);
}

TEST_F(ServicesTest, NeverSentEventsHaveTokensButNoSender) {
  Boot();
  for (TrackingEventType t : {TrackingEventType::packb, TrackingEventType::rateCount, TrackingEventType::unlockItem})
    EXPECT_FALSE(ConfigManager::getInstance().GetEventToken(t).empty());
  EXPECT_EQ(TrackingEventTypeFromName("Votecount"), TrackingEventType::Votecount);
  EXPECT_EQ(std::string(AdDesName(AdDes::评审结束返回主界面)), "评审结束返回主界面");
  // Pins the numeric values, so inserting or reordering enum entries ahead of these fails here.
  EXPECT_EQ(int(AdDes::签到获取奖励), 16);
  EXPECT_EQ(int(IvPlayEvent::IvToRv), 3);
}

}  // namespace
}  // namespace rr
