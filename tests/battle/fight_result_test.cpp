/*
 * Opens the result pop-up with a pair of scores through the battle fixture, then moves game time
 * forward by hand and checks both what the player sees and what ends up in Storage. A battle
 * result passes through fixed stages: the title and rows are right at once, the wheel and the
 * no-thanks button come later, and the money is paid when a collect button is tapped, before the
 * view closes. The closed counter handed to OpenResult tells a test that the view is done.
 * Balances are read before the view opens, so the checks compare differences and not absolute
 * amounts.
 */
#include "battle_fixture.h"

#include "platform/core/widgets.h"

using namespace rr;
using namespace rr::test;

namespace {

const char* kNoThanks = "FightResultView:BG/panel/NormalRewardsBox/btnClose";
const char* kDouble = "FightResultView:BG/panel/NormalRewardsBox/jsBox/btnDouble";

// The no-thanks button is hidden when the pop-up opens and appears within three seconds, so its
// visibility serves as the sign that collecting is possible.
bool WheelRunning(GameHarness& h) { return Shown(h, kNoThanks); }

}  // namespace

// Covers a win, a loss and a tie. The tie at 70 to 70 counts as a win for the player and pays 100,
// the same as 80 to 61, while a loss pays 20.
TEST(FightResultView, RowsRewardAndTitleFollowTheScores) {
  struct Case {
    int mine, hers;
    bool win;
    int reward;
  } cases[] = {{80, 61, true, 100}, {50, 66, false, 20}, {70, 70, true, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mine << " vs " << c.hers);
    BattleGame g;
    g.Tasks({3, 4, 7});
    Storage::SetInt("PK_Rival_AvatarId", 1009);
    Storage::SetString("PK_Rival_AvatarName", "Mia Rose");
    // Starts from 4 rather than from nothing, so the 5 expected below shows that opening the view
    // adds one to the stored value instead of setting it.
    Storage::SetInt("LevelResult_Times", 4);
    int cash = Storage::Cash(), closed = 0;
    FightResultView* v = g.OpenResult(c.mine, c.hers, &closed);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->isWin, c.win);
    EXPECT_EQ(Storage::GetInt("LevelResult_Times"), 5);
    EXPECT_EQ(Shown(*g.h, "FightResultView:BG/panel/WinAndLoseTitle/win"), c.win);
    EXPECT_EQ(Shown(*g.h, "FightResultView:BG/panel/WinAndLoseTitle/lose"), !c.win);
    EXPECT_EQ(Shown(*g.h, "FightResultView:BG/Eff_PK_Win"), c.win);
    std::string me = Storage::GetPlayerInfoData().playerName;
    // Row 1 belongs to the winner, not to the player. With 50 against 66 it holds Mia Rose and 66,
    // and her head 1009 sits in avatar 0; with 80 against 61 she moves to row 2 and avatar 1.
    EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/row1/name1"), c.win ? me : "Mia Rose");
    EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/row2/name2"), c.win ? "Mia Rose" : me);
    EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/row1/score1"), std::to_string(c.win ? c.mine : c.hers));
    EXPECT_EQ(v->avatar[c.win ? 1 : 0]->sprite, "head_1009");
    EXPECT_EQ(g.Progress(3), c.win ? 1 : 0);  // the win streak: a loss clears it
    EXPECT_FALSE(WheelRunning(*g.h));
    g.h->RunFor(1.0);
    EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/NormalRewardsBox/cashNumText"), "+" + std::to_string(c.reward));
    ASSERT_TRUE(g.h->RunUntil([&] { return WheelRunning(*g.h); }, 3));

    // Two quick taps on no-thanks pay once.
    ASSERT_TRUE(g.h->Tap(kNoThanks)) << g.h->LastTap().Describe();
    // The result of this tap is not asserted, because it does not matter whether it lands. What
    // counts is that the payment and the close callback both happen once.
    g.h->Tap(kNoThanks);
    ASSERT_TRUE(g.h->RunUntil([&] { return closed > 0; }, 6));
    // One more second gives a late second payment or a second close time to show up before the
    // totals are checked.
    g.h->RunFor(1);
    EXPECT_EQ(Storage::Cash(), cash + c.reward);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Global::VM->IsViewOpened<FightResultView>());
  }
}

TEST(FightResultView, TheWheelSwingsWithItsDwellTimesAndPricesTheDouble) {
  BattleGame g;
  FightResultView* v = g.OpenResult(90, 70);
  // Recording must not start before the wheel moves, or the first run would also count the frames
  // spent waiting.
  ASSERT_TRUE(g.h->RunUntil([&] { return v->fanbeiList->IsPlaying(); }, 3));
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/NormalRewardsBox/jsBox/fanbeiList/" + std::to_string(i) + "/Text"),
              "X" + std::to_string(MultipleWheel::multiplyingPowerList[i]));
  // Record which card is lit each frame over two swings.
  std::vector<std::pair<int, int>> runs;  // card, frames
  for (int f = 0; f < 2 * 70 + 10; ++f) {
    // Here -1 means no card is lit and 99 means more than one is: with cards 2 and 5 lit, 2 is
    // stored first and then replaced by 99.
    int lit = -1;
    for (int i = 0; i < 7; ++i)
      if (Shown(*g.h, "FightResultView:BG/panel/NormalRewardsBox/jsBox/fanbeiList/" + std::to_string(i) + "/sele"))
        lit = (lit == -1 ? i : 99);
    ASSERT_NE(lit, 99) << "one card at a time";
    // Frames on the same card are added to one run, so the frame sequence 0, 0, 0, 1 becomes {0,
    // 3} and {1, 1}.
    if (runs.empty() || runs.back().first != lit) runs.push_back({lit, 0});
    ++runs.back().second;
    EXPECT_EQ(v->theBeiLv, MultipleWheel::multiplyingPowerList[v->fanbeiList->currSelectIndex]);
    // The price on the button must follow the wheel on every frame. A win is worth 100, so a
    // multiplier of 5 reads 500.
    EXPECT_EQ(g.h->TextOf(std::string(kDouble) + "/CashNum"), std::to_string(100 * v->theBeiLv));
    g.h->RunFrames(1);
  }
  ASSERT_GE(runs.size(), 14u);
  // The first and last runs are cut off by the edges of the recording, so their lengths say
  // nothing about the dwell time.
  for (size_t k = 1; k + 1 < runs.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "run " << k << " on card " << runs[k].first);
    int prev = runs[k - 1].first, card = runs[k].first;
    EXPECT_EQ(std::abs(card - prev), 1);  // 0 -> 6 -> 0 one card at a time
    // Frames become seconds at 60 per second, and the tolerance is one and a half frames because a
    // change can only be seen on a frame boundary.
    EXPECT_NEAR(runs[k].second / 60.0, MultipleWheel::Dwell(card), 1.5 / 60);
  }
  EXPECT_EQ(g.h->TextOf(std::string(kDouble) + "/GetBeilv"), "Collect");
}

TEST(FightResultView, DoublingByVideoPaysTheCardUnderTheHighlightAndAFailedVideoLeavesTheChoice) {
  BattleGame g;
  int cash = Storage::Cash(), closed = 0;
  FightResultView* v = g.OpenResult(90, 70, &closed);
  // Waiting for card 3 makes the amount predictable: its multiplier is 5, so doubling the reward
  // of 100 pays 500.
  ASSERT_TRUE(g.h->RunUntil([&] { return v->fanbeiList->currSelectIndex == 3; }, 5));
  g.Ads("displayFail");
  ASSERT_TRUE(g.h->Tap(kDouble)) << g.h->LastTap().Describe();
  EXPECT_FALSE(v->fanbeiList->IsPlaying());
  // A failed video must clear isClickBtn again. If it stayed set, the player could not retry or
  // leave with the plain reward.
  ASSERT_TRUE(g.h->RunUntil([&] { return !v->isClickBtn; }, 5));
  EXPECT_EQ(Storage::Cash(), cash);
  EXPECT_TRUE(Global::VM->IsViewOpened<FightResultView>());
  EXPECT_EQ(v->fanbeiList->currSelectIndex, 3);  // stopped on the same card
  EXPECT_EQ(v->theBeiLv, 5);

  g.Ads("reward");
  ASSERT_TRUE(g.h->Tap(kDouble)) << g.h->LastTap().Describe();
  g.h->Tap(kNoThanks);  // too late: the first collect action counts
  ASSERT_TRUE(g.h->RunUntil([&] { return closed > 0; }, 40));
  g.h->RunFor(1);
  EXPECT_EQ(Storage::Cash(), cash + 500);
  EXPECT_EQ(closed, 1);
}

TEST(FightResultView, TheTutorialPaysItsFirstRewardOnceAndEndsTheTutorial) {
  // Passing false leaves the tutorial unfinished, which brings up the first-reward box in place of
  // the normal one.
  BattleGame g(false);
  int cash = Storage::Cash(), diamonds = Storage::Diamond(), closed = 0;
  g.OpenResult(88, 60, &closed);
  EXPECT_TRUE(Shown(*g.h, "FightResultView:BG/panel/FirstRewardsBox"));
  EXPECT_FALSE(Shown(*g.h, "FightResultView:BG/panel/NormalRewardsBox"));
  EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/FirstRewardsBox/firstCashNum"), "2000");
  EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/FirstRewardsBox/firstDiamondNum"), "20");
  EXPECT_EQ(Global::GuideList["FightResultView"][1].Target.Get(),
            g.h->Find("FightResultView:BG/panel/FirstRewardsBox/btnGet"));
  ASSERT_TRUE(g.h->Tap("FightResultView:BG/panel/FirstRewardsBox/btnGet")) << g.h->LastTap().Describe();
  g.h->Tap("FightResultView:BG/panel/FirstRewardsBox/btnGet");
  // The tutorial is marked as over by the tap itself, before any of the reward has arrived.
  EXPECT_TRUE(Storage::IsGuideOver());
  // Stops on the first frame that shows the cash, which is early enough to see that the diamonds
  // are still unpaid.
  ASSERT_TRUE(g.h->RunUntil([&] { return Storage::Cash() == cash + 2000; }, 3));
  EXPECT_EQ(Storage::Diamond(), diamonds);  // the diamonds come 1.7 s later
  ASSERT_TRUE(g.h->RunUntil([&] { return closed > 0; }, 8));
  g.h->RunFor(1);
  EXPECT_EQ(Storage::Cash(), cash + 2000);
  EXPECT_EQ(Storage::Diamond(), diamonds + 20);
  EXPECT_EQ(closed, 1);
}

TEST(FightResultView, CountsBattlesWinsAndTheBestScore) {
  BattleGame g;
  struct Battle {
    int mine, hers;
  } battles[] = {{81, 60}, {72, 90}, {77, 50}};
  for (const Battle& b : battles) {
    // The counter starts again for each battle; a value left over from the previous one would end
    // the wait below at once.
    int closed = 0;
    g.OpenResult(b.mine, b.hers, &closed);
    ASSERT_TRUE(g.h->RunUntil([&] { return WheelRunning(*g.h); }, 4));
    ASSERT_TRUE(g.h->Tap(kNoThanks));
    ASSERT_TRUE(g.h->RunUntil([&] { return closed > 0; }, 6));
  }
  EXPECT_EQ(Storage::MyMatchCount(), 3);
  // Wins are 81 to 60 and 77 to 50; the loss at 72 to 90 adds to the battle count only.
  EXPECT_EQ(Storage::MyWinMatchCount(), 2);
  EXPECT_EQ(Storage::MyMatchHistoryHighScore(), 81);  // a lower score later does not lower it
}
