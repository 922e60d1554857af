#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/battle_score.h"
#include "dressup/role_body_data.h"
#include "platform/core/random.h"

using namespace rr;

namespace {

const std::vector<GoodsType> kFive{GoodsType::Hair, GoodsType::Top, GoodsType::Pants, GoodsType::Shoes, GoodsType::Bag};

// An outfit wearing the first `worn` of the wanted slots.
RoleBodyData Wearing(const std::vector<GoodsType>& wanted, int worn) {
  RoleBodyData d;
  for (int i = 0; i < int(wanted.size()); ++i) d.dicBodyID().Set(wanted[i], i < worn ? 100 + i : 0);
  return d;
}

struct Scripted {
  Scripted(std::initializer_list<int> v) { Random::ScriptInts(v); }
  ~Scripted() { Random::ClearScript(); }
};

}  // namespace

TEST(BaseWinRate, BandsByTheFilledShare) {
  const float kNoShare = std::numeric_limits<float>::quiet_NaN();  // a theme that wants nothing
  struct Case {
    float pct, rate;
  } cases[] = {{0, 0.30f},   {0.5f, 0.60f},  {20, 0.60f}, {20.0001f, 0.70f},
               {40, 0.70f},  {40.5f, 0.75f}, {60, 0.75f}, {3.f / 5.f * 100.f, 0.80f},
               {80, 0.80f},  {80.5f, 0.85f}, {99, 0.85f}, {99.5f, 0.f},
               {100, 0.90f}, {kNoShare, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pct);
    EXPECT_EQ(BaseWinRate(c.pct), c.rate);
  }
}

TEST(DecideBattle, ThreeOfFiveIsJustAboveSixtyInSinglePrecision) {
  Scripted s{0, 70, 70, 0};
  RoleBodyData outfit = Wearing(kFive, 3);
  BattleScore r = DecideBattle(kFive, outfit, 10);
  EXPECT_FLOAT_EQ(r.pct, 60.0000038f);
  EXPECT_GT(r.pct, 60.f);
  EXPECT_EQ(r.rate, 0.80f + 10 * -0.005f);
}

// The worked values: rate, who wins for a given u, and where the score comes from.
TEST(DecideBattle, WorkedValues) {
  struct Case {
    const char* what;
    int worn, wanted, level;
    float rate;
    int u;
    bool win;
    int draws;      // score draws: one per band whose threshold is not below the rate
    int scoreHigh;  // the top (exclusive) of the band the last draw comes from
  } cases[] = {
      {"all slots at level 1, u above the rate: the automatic win", 5, 5, 1, 0.895f, 10, true, 1, 100},
      {"all slots at level 1, u = 8", 5, 5, 1, 0.895f, 8, true, 1, 100},
      {"nothing at level 10, u = 2 wins", 0, 5, 10, 0.25f, 2, true, 7, 60},
      {"nothing at level 10, u = 3 loses", 0, 5, 10, 0.25f, 3, false, 7, 60},
      {"a theme that wants nothing at level 3 still wins", 0, 0, 3, -0.015f, 0, true, 7, 60},
      {"a theme that wants nothing at level 4 loses", 0, 0, 4, -0.02f, 0, false, 7, 60},
      {"nothing at level 61 cannot win, not even with u = 0", 0, 5, 61, -0.005f, 0, false, 7, 60},
      {"everything at level 161 wins with u = 0", 5, 5, 161, 0.095f, 0, true, 7, 60},
      {"everything at level 161 loses with u = 1", 5, 5, 161, 0.095f, 1, false, 7, 60},
      {"two of five at level 40 wins with u = 4", 2, 5, 40, 0.5f, 4, true, 6, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GoodsType> wanted(kFive.begin(), kFive.begin() + c.wanted);
    RoleBodyData outfit = Wearing(wanted, c.worn);
    std::vector<int> script{c.u};
    script.insert(script.end(), c.draws, 1000);  // each clamps to the top of its band
    script.push_back(5);                         // E
    for (int v : script) Random::ScriptInts({v});
    BattleScore r = DecideBattle(wanted, outfit, c.level);
    Random::ClearScript();
    EXPECT_NEAR(r.rate, c.rate, 1e-6);
    EXPECT_EQ(r.isPlayerWin, c.win);
    EXPECT_EQ(r.playerScore, c.scoreHigh - 1);
    EXPECT_EQ(r.comptitorScore, std::min(100, c.win ? r.playerScore - 5 : r.playerScore + 5));
  }
}

TEST(DecideBattle, TieBreakWithNoGapGivesTheWinnerOneMorePoint) {
  struct Case {
    int level, u;
    bool win;
  } cases[] = {{10, 0, true}, {10, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win);
    RoleBodyData outfit = Wearing(kFive, 0);
    // rate 0.25: one draw for each of the seven bands, the last (30..59) gives 40; E = 0.
    Scripted s{c.u, 90, 80, 75, 72, 68, 61, 40, 0};
    BattleScore r = DecideBattle(kFive, outfit, c.level);
    EXPECT_EQ(r.isPlayerWin, c.win);
    EXPECT_EQ(r.playerScore, c.win ? 41 : 40);
    EXPECT_EQ(r.comptitorScore, c.win ? 40 : 41);
  }
}

TEST(DecideBattle, TheRivalScoreStopsAtAHundred) {
  RoleBodyData outfit = Wearing(kFive, 5);
  Scripted s{10, 99, 19};  // level 4: u = 10 loses at rate 0.88; one band draw: 99; E = 19
  BattleScore r = DecideBattle(kFive, outfit, 4);
  EXPECT_FALSE(r.isPlayerWin);
  EXPECT_EQ(r.playerScore, 99);
  EXPECT_EQ(r.comptitorScore, 100);
}

// Over many seeds the player wins as often as the share of u in 0..10 with rate x 10 >= u,
// within five standard deviations; the winner always has the strictly higher score.
TEST(DecideBattle, WinFrequencyFollowsTheRate) {
  struct Case {
    int worn, wanted, level;
    double chance;
  } cases[] = {{5, 5, 4, 9 / 11.0},   {0, 5, 10, 3 / 11.0}, {3, 5, 21, 7 / 11.0}, {1, 5, 30, 5 / 11.0},
               {5, 5, 161, 1 / 11.0}, {0, 5, 61, 0.0},      {4, 5, 2, 1.0}};
  const int kRuns = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.worn << "/" << c.wanted << " at level " << c.level);
    std::vector<GoodsType> wanted(kFive.begin(), kFive.begin() + c.wanted);
    RoleBodyData outfit = Wearing(wanted, c.worn);
    int wins = 0;
    for (int seed = 0; seed < kRuns; ++seed) {
      Random::Seed(1000 + seed);
      BattleScore r = DecideBattle(wanted, outfit, c.level);
      wins += r.isPlayerWin;
      ASSERT_EQ(r.isPlayerWin, r.playerScore > r.comptitorScore) << "seed " << seed;
      ASSERT_LE(r.comptitorScore, 100);
    }
    double sigma = std::sqrt(c.chance * (1 - c.chance) / kRuns);
    EXPECT_NEAR(double(wins) / kRuns, c.chance, 5 * sigma + 1e-9);
  }
}

TEST(RevealSteps, ClimbToTheScoreThroughTheThirds) {
  for (int score : {0, 1, 2, 3, 41, 86, 100}) {
    SCOPED_TRACE(score);
    for (int seed = 0; seed < 50; ++seed) {
      Random::Seed(seed);
      std::array<int, 3> s = RevealSteps(score);
      EXPECT_GE(s[0], 0);
      EXPECT_LE(s[0], std::max(0, score / 3 - 1));
      EXPECT_GE(s[1], s[0]);
      EXPECT_LE(s[1], std::max(s[0], score * 2 / 3 - 1));
      EXPECT_EQ(s[2], score);
    }
  }
}
