/*
 * Runs the battle screen from the countdown to the photo phase and checks each change of curstatu
 * together with what is visible at that moment. The fixture supplies the battle context and opens
 * the view; from there time drives the countdown and the reveal, while closing the result pop-up
 * leads on to the photo phase. Random values are either seeded, to get whole battles that can be
 * repeated, or scripted, to force exact scores. The shorter tests look at single parts: tasks, the
 * rival's outfit, a lost context and the rival's name and head.
 */
#include "battle_fixture.h"

#include <set>

#include "dressup/role_body.h"
#include "platform/core/widgets.h"

using namespace rr;
using namespace rr::test;

namespace {

// Gives null while the pop-up is not open, so it can be polled from RunUntil without first asking
// whether the view exists.
FightResultView* Result() {
  return Global::VM->IsViewOpened<FightResultView>() ? Global::VM->GetView<FightResultView>() : nullptr;
}

}  // namespace

// A whole battle the way a player goes through it: the countdown, the reveal into both score
// boards, the winner, the result pop-up, the photo phase, and home to the map.
TEST(FightView, AWholeBattleFromTheCountdownToTheMap) {
  // Collects the outcome of each seed. The final check needs both true and false in it, otherwise
  // half of the branches below were never exercised.
  std::set<bool> outcomes;
  for (uint64_t seed : {5u, 8u, 21u, 34u}) {
    SCOPED_TRACE(seed);
    BattleGame g;
    Random::Seed(seed);
    Storage::SetCurrentPlayGameLevel(12);
    GameDataTool::SetSelect_stage(12);  // the city the battle was started from
    g.Context(12, 2);
    g.Ads("reward");  // the interstitial on the way home closes by itself
    // Read before the battle, so the amount paid can be checked as a difference later on.
    int cash = Storage::Cash();
    FightView* v = g.Fight();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->curstatu, PKStatu::匹配对手);
    EXPECT_EQ(g.h->TextOf("FightView:DesBoard/textTime"), "00:03");
    EXPECT_TRUE(Shown(*g.h, "FightView:Stage/PlayerTrans"));
    EXPECT_FALSE(Shown(*g.h, "FightView:Stage/CompetitorTrans"));
    // The countdown starts at 3 seconds: after 2 it must still be running, and the scoring phase
    // has to follow within 2 more.
    g.h->RunFor(2.0);
    EXPECT_EQ(v->curstatu, PKStatu::匹配对手);
    ASSERT_TRUE(g.h->RunUntil([&] { return v->curstatu == PKStatu::打分; }, 2));
    EXPECT_TRUE(Shown(*g.h, "FightView:Bottom"));
    EXPECT_TRUE(Shown(*g.h, "FightView:Stage/CompetitorTrans"));
    EXPECT_FALSE(Shown(*g.h, "FightView:DesBoard"));
    // The comparison is strict, so equal scores would not make the player the winner on this
    // screen.
    EXPECT_EQ(v->isPlayerWin, v->playerScore > v->comptitorScore);

    ASSERT_TRUE(g.h->RunUntil([&] { return v->RevealDone(); }, 15));
    EXPECT_EQ(g.h->TextOf("FightView:Bottom/textScroeLeft"), std::to_string(v->playerScore));
    EXPECT_EQ(g.h->TextOf("FightView:Bottom/textScoreRight"), std::to_string(v->comptitorScore));
    g.h->RunFor(2.2);  // the winner steps forward
    Node* winner = g.h->Find(v->isPlayerWin ? "FightView:Stage/PlayerTrans" : "FightView:Stage/CompetitorTrans");
    EXPECT_EQ(winner->SiblingIndex(), 3);
    EXPECT_NEAR(winner->LocalScale().x, 1.1f, 1e-3);
    EXPECT_TRUE(Shown(*g.h, v->isPlayerWin ? "FightView:Stage/PlayerTrans/PlayerParent/WinImg"
                                           : "FightView:Stage/CompetitorTrans/CompetitorParent/WinImg"));
    EXPECT_FALSE(Shown(*g.h, "FightView:Bottom"));

    ASSERT_TRUE(g.h->RunUntil([&] { return Result() != nullptr; }, 5));
    EXPECT_EQ(v->curstatu, PKStatu::结算);
    // The same amounts as in the result pop-up's own tests: 100 for a win and 20 for a loss,
    // collected here without the video.
    int reward = v->isPlayerWin ? 100 : 20;
    EXPECT_EQ(g.h->TextOf("FightResultView:BG/panel/row1/score1"),
              std::to_string(std::max(v->playerScore, v->comptitorScore)));
    ASSERT_TRUE(g.h->RunUntil([&] { return Shown(*g.h, "FightResultView:BG/panel/NormalRewardsBox/btnClose"); }, 5));
    ASSERT_TRUE(g.h->Tap("FightResultView:BG/panel/NormalRewardsBox/btnClose")) << g.h->LastTap().Describe();
    ASSERT_TRUE(g.h->RunUntil([&] { return v->curstatu == PKStatu::合影; }, 8));
    EXPECT_EQ(Storage::Cash(), cash + reward);
    EXPECT_TRUE(Shown(*g.h, "FightView:Photo/btnPhoto"));
    EXPECT_TRUE(Shown(*g.h, "FightView:Photo/btnHome"));
    EXPECT_FALSE(Shown(*g.h, "FightView:Photo/btnShare"));

    // Read before going home, because a won battle raises the level only after the map has opened.
    int level = Storage::CurrentPlayGameLevel();
    ASSERT_TRUE(g.h->Tap("FightView:Photo/btnHome")) << g.h->LastTap().Describe();
    EXPECT_FALSE(Global::VM->IsViewOpened<FightView>());
    EXPECT_TRUE(Global::VM->IsViewOpened("MapView"));
    // The two outcomes are tested in opposite ways. After a win the level must change within 30
    // seconds; after a loss the wait must run its full 4 seconds and return false, which shows
    // that the level stays put.
    ASSERT_TRUE(g.h->RunUntil([&] { return Storage::CurrentPlayGameLevel() != level; }, v->isPlayerWin ? 30 : 4) ==
                v->isPlayerWin);
    EXPECT_EQ(Storage::CurrentPlayGameLevel(), v->isPlayerWin ? level + 1 : level);
    outcomes.insert(v->isPlayerWin);
  }
  EXPECT_EQ(outcomes.size(), 2u) << "the seeds should play a win and a loss";
}

// The limit of the score task is exclusive: 86 advances it and 85 does not. Both battles are won
// by one point, so the wins task moves either way.
TEST(FightView, ScoresAboveEightyFiveAdvanceTheScoreTaskAndWinsTheWinsTask) {
  struct Case {
    int score, rivalGap;
    int task4, task7;
  } cases[] = {{86, 1, 1, 1}, {85, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    BattleGame g;
    // Set before the battle starts, so that the progress of tasks 4 and 7 can be read after
    // scoring.
    g.Tasks({3, 4, 7});
    g.Context(1, 2);
    FightView* v = g.Fight();
    // Every wanted slot worn at level 1: rate 0.895, one score draw from 85..99, then E.
    for (GoodsType slot : Global::CTD->GetTypeList()) v->receiveData->playerRoleData->dicBodyID().Set(slot, 1);
    // The values are handed out in the order AssignScore draws them. The third is the distance to
    // the rival, so 86 with a gap of 1 leaves the rival at 85.
    Random::ScriptInts({0, c.score, c.rivalGap});
    v->AssignScore();
    // The script is cleared right after the call, so later draws do not depend on leftover
    // entries.
    Random::ClearScript();
    EXPECT_EQ(v->playerScore, c.score);
    EXPECT_EQ(v->comptitorScore, c.score - c.rivalGap);
    EXPECT_EQ(g.Progress(4), c.task4);
    EXPECT_EQ(g.Progress(7), c.task7);
  }
}

TEST(FightView, TheRivalIsDressedForTheOutcomeAndTheMiddlePartFollowsTheOutfit) {
  BattleGame g;
  g.Context(4, 1);
  FightView* v = g.Fight();
  // Half a second more than the countdown, which puts the battle into its scoring phase with the
  // rival on stage.
  g.h->RunFor(3.5);
  ASSERT_EQ(v->curstatu, PKStatu::打分);
  ASSERT_TRUE(v->Competitor && v->Competitor->Data);
  EXPECT_TRUE(v->Competitor->IsOnlyShow());
  RoleBodyData outfit;
  struct Case {
    int top, dress;
    // A top decides the middle part even when a dress is set as well, as with 4001 and 7001.
    // Without a top the answer is Dress, also when both slots are 0.
    GoodsType middle;
  } cases[] = {
      {0, 0, GoodsType::Dress}, {4001, 0, GoodsType::Top}, {0, 7001, GoodsType::Dress}, {4001, 7001, GoodsType::Top}};
  for (const Case& c : cases) {
    // The same outfit is used for all cases, so both slots are written each time, zeros included;
    // a top left from the case before would change the result.
    outfit.dicBodyID().Set(GoodsType::Top, c.top);
    outfit.dicBodyID().Set(GoodsType::Dress, c.dress);
    EXPECT_EQ(FightView::MiddlePart(outfit, GoodsType::Dress), c.middle);
  }
}

TEST(FightView, WithoutABattleContextNothingIsWantedAndTheBattleStillEnds) {
  BattleGame g;
  g.Context(6, 1);
  FightView* v = g.Fight();
  // The context is dropped after the view has opened but before scoring, so the scoring code has
  // to cope with its absence.
  Global::CTD = nullptr;
  Storage::SetCurrentPlayGameLevel(6);
  ASSERT_TRUE(g.h->RunUntil([&] { return v->RevealDone(); }, 20));
  EXPECT_FALSE(v->isPlayerWin);  // a theme that wants nothing loses from level 4 on
  EXPECT_GE(v->playerScore, 30);
  EXPECT_LT(v->playerScore, 60);
  // The missing theme is reported once for the battle, not on every frame or for every slot.
  EXPECT_EQ(g.h->Logs().Count("FightView: no battle theme", LogLevel::Error), 1);
}

// The battle stage shows the rival the matching show fixed, under the same name the result gives.
TEST(FightView, TheStageShowsTheMatchedRival) {
  BattleGame g;
  // Stored before the fight opens, as the stage takes the rival's name and head from these two
  // keys.
  Storage::SetInt("PK_Rival_AvatarId", 1007);
  Storage::SetString("PK_Rival_AvatarName", "Mia Rose");
  g.Context(3, 2);
  FightView* v = g.Fight();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->competitorName, nullptr);
  ASSERT_NE(v->competitorHead, nullptr);
  EXPECT_EQ(v->competitorName->text, "Mia Rose");
  EXPECT_EQ(v->competitorHead->sprite, Global::GetData<HeadConfig>()->GetHead(1007));
}
