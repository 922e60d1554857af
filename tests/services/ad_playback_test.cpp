/*
 * Plays rewarded videos and interstitials through the facade that Sdk() returns, and checks what
 * the caller, the log, the stored counters and the outbox get to see. A test boots a game with
 * settings that fix load latency, fill rate or outcome, moves time on with RunFor or RunUntil, and
 * compares results at chosen moments. Net() tells what is on screen and forces outcomes, while
 * Service() exposes the retry counter. Tests that need a ready ad call WaitForFill first; a
 * rewarded request without one goes through a wait of up to six seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_commands.h"
#include "services/services_fixture.h"

namespace rr {
namespace {

// Engine time in seconds. The tests use differences between two readings, so the time spent in
// Boot and WaitForFill does not matter.
double Now(GameHarness& h) { return h.GetEngine().GetTime().realtimeSinceStartup; }

TEST_F(ServicesTest, InterstitialCoolDownCountsFromLaunchAndFromAPaidRewardedVideo) {
  Boot({{"ad_force_outcome", "reward"}});
  WaitForFill();
  std::vector<IvPlayEvent> got;
  // Collects the events in a vector, not a single value, so that a second answer to one request
  // would show.
  auto ask = [&] { Sdk()->ShowInterstitial([&](IvPlayEvent e) { got.push_back(e); }, AdDes::转盘界面返回主菜单时, 1); };
  ask();  // the first minute
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], IvPlayEvent::InTheClearance);
  EXPECT_TRUE(h->Logs().Has("广告弹出时间不够"));
  EXPECT_FALSE(Sdk()->MASK->ActiveSelf());

  std::optional<bool> paid;
  Sdk()->ShowReward([&](bool ok) { paid = ok; }, "转盘");
  ASSERT_TRUE(h->RunUntil([&] { return paid.has_value(); }, 10));
  ASSERT_TRUE(*paid);
  // Read right after the reward is paid, because the cool-down is measured again from that moment
  // and no longer from the launch.
  double paidAt = Now(*h);

  struct Case {
    double after;
    // The offsets must rise, since time cannot run backwards. The loop runs on to paidAt + after:
    // about 30 s, then 29.5 s more, then 0.7 s more, which crosses the 60 s limit between the last
    // two rows.
    bool shown;
  } cases[] = {{30, false}, {59.5, false}, {60.2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    h->RunFor(paidAt + c.after - Now(*h));
    got.clear();
    ask();
    EXPECT_EQ(Net().IsShowing(), c.shown);
    if (!c.shown) {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0], IvPlayEvent::InTheClearance);
    }
  }
  // The last request was shown, so got is still empty after the loop. The forced outcome ends the
  // interstitial without a tap.
  ASSERT_TRUE(h->RunUntil([&] { return !got.empty(); }, 5));
  EXPECT_EQ(got.back(), IvPlayEvent::succeed);
  h->RunFrames(1);
  auto analysis = Events("ad_analysis");
  ASSERT_GE(analysis.size(), 2u);
  // The first entry stems from the refusal in the first minute and the last from the interstitial
  // that was shown; they differ in name.
  EXPECT_EQ(ValueOf(analysis.front().params, "name"), "Ivincd");
  EXPECT_EQ(ValueOf(analysis.front().params, "type"), "1");
  EXPECT_EQ(ValueOf(analysis.back().params, "name"), "Iv");
}

TEST_F(ServicesTest, ARewardedVideoReadyThreeSecondsAfterTheRequestIsShownThenWithoutAReplacement) {
  Boot({{"ad_load_latency_seconds", "3.5"}});
  // Waits for the load to start, so that the 3.5 s of latency run almost in step with the request
  // below.
  h->RunUntil([&] { return Net().LoadsStarted() >= 1; }, 2);
  std::optional<bool> got;
  double asked = Now(*h);
  Sdk()->ShowReward([&](bool ok) { got = ok; }, "随机装扮");
  EXPECT_TRUE(Service()->IsWaitingForRv());
  ASSERT_TRUE(h->RunUntil([&] { return Net().IsShowing(); }, 7));
  double shownAfter = Now(*h) - asked;
  EXPECT_GE(shownAfter, 3.0);
  // The fill comes about 3.5 s after the request, and the check that notices it falls on second 4;
  // the extra 0.05 s allows for frame length.
  EXPECT_LE(shownAfter, 4.05);  // the next whole-second check
  EXPECT_EQ(Net().ShowingFormat(), AdFormat::Rewarded);
  // Neither the flag nor the log line of the replacement path may appear, as the rewarded video
  // came within the wait.
  EXPECT_FALSE(Service()->IsRvToIv);
  EXPECT_FALSE(h->Logs().Has("Iv读取成功"));
  EXPECT_FALSE(got.has_value());
}

TEST_F(ServicesTest, ClosingARewardedVideoEarlyForfeitsTheReward) {
  Boot();
  WaitForFill();
  std::optional<bool> got;
  Sdk()->ShowReward([&](bool ok) { got = ok; }, "看广告完成任务");
  h->RunFor(2);
  EXPECT_TRUE(Sdk()->MASK->ActiveSelf());
  // The video runs five seconds, so two seconds in, three are left and closing now pays nothing.
  EXPECT_EQ(Net().SecondsLeft(), 3);
  ASSERT_TRUE(h->Tap("RewardedAdCard/cta"));
  EXPECT_TRUE(h->Logs().Has("adType:Rewarded, adEvent:AdClick")) << "a click is only reported";
  EXPECT_FALSE(got.has_value());
  ASSERT_TRUE(h->Tap("RewardedAdCard/btnClose")) << h->LastTap().Describe();
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(*got);
  EXPECT_FALSE(Sdk()->MASK->ActiveSelf());
  // An unpaid video must leave both counters alone and send noads in place of ad.
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 0);
  EXPECT_FLOAT_EQ(AdPlaybackService::TotalVideoPlayCount(), 0.f);
  h->RunFrames(1);
  auto noads = Events("noads");
  ASSERT_EQ(noads.size(), 1u);
  EXPECT_EQ(ValueOf(noads[0].params, "type"), "1");
  EXPECT_EQ(ValueOf(noads[0].params, "id"), "看广告完成任务");
  EXPECT_TRUE(Events("ad").empty());
}

TEST_F(ServicesTest, WatchingToTheEndThenClosingPays) {
  Boot();
  WaitForFill();
  std::optional<bool> got;
  Sdk()->ShowReward([&](bool ok) { got = ok; }, "商城看广告获取物品");
  // Just past the five seconds: the countdown is at 0, yet the callback still waits for the close
  // button.
  h->RunFor(5.1);
  EXPECT_EQ(Net().SecondsLeft(), 0);
  EXPECT_FALSE(got.has_value()) << "paid only when the player closes it";
  ASSERT_TRUE(h->Tap("RewardedAdCard/btnClose"));
  EXPECT_EQ(got, true);
  EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, 1);
}

TEST_F(ServicesTest, LoadFailuresBackOffTwoToTheAttemptCappedAtSixtyFourSeconds) {
  Boot({{"ad_force_outcome", "noFill"}});
  std::vector<double> starts;
  int seen = 0;
  h->RunUntil(
      [&] {
        // A loop and not an if, because two loads can start in the same frame and each needs its
        // own entry.
        for (; seen < Net().LoadsStarted(); ++seen) starts.push_back(Now(*h));
        return starts.size() >= 10;
      },
      400);
  ASSERT_EQ(starts.size(), 10u);
  // Both units start together and fail together, so every other start is the other unit's.
  std::vector<double> gaps;
  // Compares a start with the one two places before it, which belongs to the same unit. Ten starts
  // give i = 2, 4, 6, 8 and so the four gaps checked below.
  for (size_t i = 2; i < starts.size(); i += 2) gaps.push_back(starts[i] - starts[i - 2]);
  const double latency = 0.5;
  const double expected[] = {2, 4, 8, 16};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // A gap is the load's own latency plus the back-off, because the delay starts when the load
    // fails: 0.5 + 2 = 2.5 s first, 0.5 + 16 = 16.5 s last.
    EXPECT_NEAR(gaps[i], latency + expected[i], 0.05);
  }
  // The fifth load has only just started when the loop stops, so four failures are counted.
  EXPECT_EQ(Service()->RVListener->retryAttempt, 4);
  EXPECT_EQ(AdPlaybackService::RetryDelay(5), 32);
  EXPECT_EQ(AdPlaybackService::RetryDelay(6), 64);
  EXPECT_EQ(AdPlaybackService::RetryDelay(7), 64);
  EXPECT_EQ(AdPlaybackService::RetryDelay(12), 64);
  EXPECT_GE(h->Logs().Count("当奖励广告加载失败时被解雇", LogLevel::Error), 4);
  EXPECT_GE(h->Logs().Count("当插播广告无法加载时触发", LogLevel::Error), 4);
}

TEST_F(ServicesTest, TheLongBackOffWaitsSixtyFourSecondsAndASuccessResetsIt) {
  Boot({{"ad_force_outcome", "noFill"}, {"ad_load_latency_seconds", "0"}});
  // With no latency the failures fall at about 0, 2, 6, 14, 30 and 62 s, so after 63 s the sixth
  // is about a second old.
  h->RunFor(2 + 4 + 8 + 16 + 32 + 1);
  EXPECT_EQ(Service()->RVListener->retryAttempt, 6);
  int before = Net().LoadsStarted();
  h->RunFor(63);
  EXPECT_EQ(Net().LoadsStarted(), before) << "the sixth failure waits 64 s";
  h->RunFor(1.1);
  EXPECT_GT(Net().LoadsStarted(), before);
  Net().SetForcedOutcome(AdForcedOutcome::None);
  // Longer than one more capped wait of 64 s, in case the load that just started has failed as
  // well.
  h->RunFor(65);
  EXPECT_EQ(Service()->RVListener->retryAttempt, 0);
  EXPECT_TRUE(Service()->RVIsRead());
}

struct NoRewardedCase {
  const char* name;
  AdForcedOutcome interstitial;
  bool replacementShown;
  bool paid;
  // Name expected in ad_analysis; null skips that check.
  const char* analysis;
};

TEST_F(ServicesTest, WithoutARewardedVideoAnInterstitialStandsInAndPaysWhateverBecomesOfIt) {
  const NoRewardedCase cases[] = {
      {"replacement closed", AdForcedOutcome::Reward, true, true, "replaceRv"},
      {"replacement fails to display", AdForcedOutcome::DisplayFail, false, true, nullptr},
      {"no interstitial either", AdForcedOutcome::NoFill, false, false, "NoRv"},
  };
  for (const NoRewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    WaitForFill();
    // Set after the fill on purpose: NoFill also makes an ad that was already loaded count as not
    // ready, so the request has to wait.
    Net().SetForcedOutcome(AdFormat::Rewarded, AdForcedOutcome::NoFill);
    Net().SetForcedOutcome(AdFormat::Interstitial, c.interstitial);
    std::optional<bool> got;
    double asked = Now(*h);
    Sdk()->ShowReward([&](bool ok) { got = ok; }, "FightResult_翻倍按钮");
    h->RunFor(5.9);
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(Net().IsShowing());
    // Moves from 5.9 s to 6.1 s and so crosses the six-second limit at which the wait gives up and
    // the interstitial is tried.
    h->RunFor(0.2);
    EXPECT_EQ(Net().IsShowing(), c.replacementShown);
    if (c.replacementShown) {
      EXPECT_EQ(Net().ShowingFormat(), AdFormat::Interstitial);
    }
    ASSERT_TRUE(h->RunUntil([&] { return got.has_value(); }, 5));
    EXPECT_EQ(*got, c.paid);
    EXPECT_GE(Now(*h) - asked, 6.0);
    // A display failure pays too, so the VIP counter rises although nothing was shown. The
    // expected value is 1 and not a running sum, as each round starts from fresh storage.
    EXPECT_EQ(Storage::GetVipInfoData().vipWatchADs, c.paid ? 1 : 0);
    EXPECT_FLOAT_EQ(AdPlaybackService::TotalVideoPlayCount(), 0.f) << "only rewarded videos count";
    EXPECT_EQ(h->Logs().Has("Iv读取成功"), c.interstitial != AdForcedOutcome::NoFill);
    EXPECT_EQ(h->Logs().Has("替代IV播放失败"), c.interstitial == AdForcedOutcome::NoFill);
    h->RunFrames(1);
    if (c.analysis) {
      bool found = false;
      for (auto& l : Events("ad_analysis")) found |= ValueOf(l.params, "name") == c.analysis;
      EXPECT_TRUE(found) << c.analysis;
    }
    if (!c.paid) {
      auto noads = Events("noads");
      ASSERT_EQ(noads.size(), 1u);
      EXPECT_EQ(ValueOf(noads[0].params, "type"), "1");
    }
    h.reset();
  }
}

TEST_F(ServicesTest, AnInterstitialWithNothingReadyFailsAtOnceAndADisplayFailureReportsFailedLoading) {
  struct Case {
    AdForcedOutcome forced;
    IvPlayEvent outcome;
    // True when the callback must run inside ShowInterstitial itself, before another frame.
    bool atOnce;
  } cases[] = {{AdForcedOutcome::NoFill, IvPlayEvent::FailedLoading, true},
               {AdForcedOutcome::DisplayFail, IvPlayEvent::FailedLoading, false},
               {AdForcedOutcome::CloseEarly, IvPlayEvent::succeed, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(AdForcedOutcomeName(c.forced));
    Boot();
    WaitForFill();
    // Otherwise the cool-down would answer InTheClearance before the forced outcome came into
    // play.
    PastFirstMinute();
    Net().SetForcedOutcome(c.forced);
    std::vector<IvPlayEvent> got;
    Sdk()->ShowInterstitial([&](IvPlayEvent e) { got.push_back(e); }, AdDes::评审结束返回主界面, 1);
    EXPECT_EQ(got.size(), c.atOnce ? 1u : 0u);
    // Leaves time for a late answer and for a wrong second one. Closing an interstitial early
    // still counts as succeed, unlike a rewarded video.
    h->RunFor(3);
    ASSERT_EQ(got.size(), 1u) << "exactly once";
    EXPECT_EQ(got[0], c.outcome);
    EXPECT_FALSE(Sdk()->MASK->ActiveSelf());
    h.reset();
  }
}

TEST_F(ServicesTest, TheInterstitialCloseButtonShowsAfterTwoSeconds) {
  Boot();
  WaitForFill();
  PastFirstMinute();
  std::optional<IvPlayEvent> got;
  Sdk()->ShowInterstitial([&](IvPlayEvent e) { got = e; }, AdDes::比赛结束返回主界面, 1);
  ASSERT_TRUE(Net().IsShowing());
  h->RunFor(1.9);
  EXPECT_FALSE(h->Find("InterstitialAdCard/btnClose")->ActiveSelf());
  // The tap must fail while the button is hidden; 0.2 s later, at 2.1 s, the same tap works.
  EXPECT_FALSE(h->Tap("InterstitialAdCard/btnClose"));
  h->RunFor(0.2);
  ASSERT_TRUE(h->Tap("InterstitialAdCard/btnClose")) << h->LastTap().Describe();
  EXPECT_EQ(got, IvPlayEvent::succeed);
  EXPECT_FALSE(Net().IsShowing());
}

TEST_F(ServicesTest, AForcedOutcomeFillsEveryLoadEvenAfterANoFill) {
  Boot({{"ad_fill_rate", "0"}});
  h->RunFor(2.5);  // the first loads failed; the retries wait out their 2 s
  EXPECT_FALSE(Service()->RVIsRead()) << "nothing fills at rate 0";
  EXPECT_EQ(Service()->RVListener->retryAttempt, 1);
  std::string error;
  ASSERT_TRUE(GameCommands::Instance().Run("ads.force", {"reward"}, &error)) << error;
  // One frame is enough because forcing an outcome starts the load again at once, and the success
  // sets the retry counter back to 0.
  h->RunFrames(1);
  EXPECT_TRUE(Service()->RVIsRead()) << "no wait for the retry back-off";
  EXPECT_EQ(Service()->RVListener->retryAttempt, 0);
  std::optional<bool> got;
  Sdk()->ShowReward([&](bool ok) { got = ok; }, "随机装扮");
  ASSERT_TRUE(h->RunUntil([&] { return got.has_value(); }, 8));
  EXPECT_TRUE(*got);
  h->RunFor(1);
  EXPECT_TRUE(Service()->RVIsRead()) << "the next load fills too";
}

TEST_F(ServicesTest, TheAdsForceCommandChecksItsWords) {
  Boot();
  std::string error;
  auto& commands = GameCommands::Instance();
  EXPECT_TRUE(commands.Run("ads.force", {"closeEarly"}, &error)) << error;
  // Without a format the outcome applies to the rewarded format too; naming a format, as below,
  // changes that one and leaves the other.
  EXPECT_EQ(Net().ForcedOutcome(AdFormat::Rewarded), AdForcedOutcome::CloseEarly);
  EXPECT_TRUE(commands.Run("ads.force", {"displayFail", "interstitial"}, &error)) << error;
  EXPECT_EQ(Net().ForcedOutcome(AdFormat::Interstitial), AdForcedOutcome::DisplayFail);
  EXPECT_EQ(Net().ForcedOutcome(AdFormat::Rewarded), AdForcedOutcome::CloseEarly);
  // No word at all, an unknown outcome, an unknown format and an empty word must each be refused
  // with the usage text.
  for (std::vector<std::string> bad : {std::vector<std::string>{}, {"win"}, {"reward", "banner"}, {""}}) {
    EXPECT_FALSE(commands.Run("ads.force", bad, &error));
    EXPECT_NE(error.find("usage"), std::string::npos);
  }
  EXPECT_TRUE(commands.Run("ads.cooldown", {"reset"}, &error)) << error;
  WaitForFill();
  // Clears the displayFail set above, which would keep the interstitial from showing.
  Net().SetForcedOutcome(AdForcedOutcome::None);
  std::optional<IvPlayEvent> got;
  Sdk()->ShowInterstitial([&](IvPlayEvent e) { got = e; }, AdDes::比赛结束返回主界面, 1);
  EXPECT_TRUE(Net().IsShowing()) << "the first minute skipped";
}

}  // namespace
}  // namespace rr
