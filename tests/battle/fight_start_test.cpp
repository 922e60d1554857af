/*
 * Walks the screen before a battle through its stages: the matching show picks a rival and stores
 * it, a highlight runs over the theme cells, the drawn theme is marked as rewardID, and the start
 * button hands level and theme over to the dress-up screen. The tests open it through the battle
 * fixture and use ThroughTheDraw to reach the point where a theme is chosen. Some change the theme
 * table first, which must happen before OpenStart because the cells are built from it. The last
 * test checks how a stored rival is read back when the data is damaged.
 */
#include "battle_fixture.h"

#include <set>

#include "battle/match_opponent.h"
#include "dressup/dress_up_view.h"
#include "platform/core/binder.h"
#include "platform/core/widgets.h"

using namespace rr;
using namespace rr::test;

namespace {

// Returns the first cell whose select image is active, or null when none is. Null therefore covers
// both the time before the lap and the time after it.
ThemeGrid* Highlighted(FightStartView* v) {
  for (ThemeGrid* c : v->themeList)
    if (c->selectImage->ActiveSelf()) return c;
  return nullptr;
}

}  // namespace

// Binds a cell against its prefab without opening the screen, so a renamed or missing part is
// reported by name here and does not surface later as a failure in some other test.
TEST(FightStartView, TheCellPrefabFindsItsParts) {
  Engine engine;
  auto missing = CheckBindings("Prefabs/ThemeGrid", "ThemeGrid", [](Binder& b) {
    ThemeGrid g;
    g.Bind(b);
  });
  for (const MissingPart& m : missing) ADD_FAILURE() << m.Describe();
}

TEST(FightStartView, TheRivalShownAfterMatchingIsTheOneStored) {
  for (uint64_t seed : {3u, 11u}) {
    SCOPED_TRACE(seed);
    BattleGame g;
    // The seed is set after the game is built and before the screen opens, so the match depends on
    // the seed and not on draws made while the fixture starts.
    Random::Seed(seed);
    FightStartView* v = g.OpenStart(3);
    EXPECT_EQ(g.h->TextOf("FightStartView:currLevelText"), "LEVEL-3");
    EXPECT_FALSE(Shown(*g.h, "FightStartView:NewMatchView/topBox/name2"));
    ASSERT_TRUE(g.h->RunUntil([&] { return Shown(*g.h, "FightStartView:NewMatchView/topBox/VS"); }, 5));
    EXPECT_EQ(v->NewMatchView->count, 20);
    // The default of -1 lies below the valid range, so a rival that was never stored fails the
    // next check.
    int head = Storage::GetInt("PK_Rival_AvatarId", -1);
    EXPECT_GE(head, 1000);
    EXPECT_LE(head, 1017);  // the last local head is never drawn
    // The picture and name on screen are compared with the stored values, since the battle and the
    // result pop-up read the rival from there later.
    EXPECT_EQ(v->NewMatchView->touxiang2->sprite, "head_" + std::to_string(head));
    EXPECT_EQ(g.h->TextOf("FightStartView:NewMatchView/topBox/name2"), Storage::GetString("PK_Rival_AvatarName"));
    EXPECT_EQ(v->NewMatchView->touxiang1->sprite, "head_" + std::to_string(Storage::GetPlayerInfoData().playIconID));
  }
}

TEST(FightStartView, TheDrawLeavesOutVipThemesAndTheTutorialAlwaysGetsTheme4) {
  BattleGame g(false);
  FightStartView* v = g.OpenStart(1);
  ASSERT_TRUE(g.ThroughTheDraw(v));
  EXPECT_EQ(v->rewardID, 4);
  EXPECT_TRUE(v->Cell(4)->isOpen);
  EXPECT_TRUE(v->Cell(4)->selectEffect->ActiveSelf());
  // A single draw of theme 4 could be luck. Twenty more calls without another result show that the
  // choice is fixed while the tutorial is unfinished.
  for (int i = 0; i < 20; ++i) {
    v->StartSeleAnim();
    ASSERT_EQ(v->rewardID, 4);
  }
  Storage::SetIsGuideOver(true);
  std::set<int> drawn;
  // Each call draws again without waiting for the animation. With 300 draws, it is very unlikely
  // that a plain theme never comes up.
  for (int i = 0; i < 300; ++i) {
    v->StartSeleAnim();
    drawn.insert(v->rewardID);
  }
  // The expected set is taken from the theme table itself, so adding a theme to the table does not
  // break the test.
  std::set<int> nonVip;
  for (const ThemeData& t : Global::GetData<ThemeConfig>()->data_cache)
    if (!t.IsVip) nonVip.insert(t.ID);
  EXPECT_EQ(drawn, nonVip);  // every plain theme comes up, no VIP one
}

// The highlight makes one full lap and then goes on to the cell before the choice. With 6 cells
// and the choice at position 2 that is 6 + 2 = 8 steps, lighting 0 to 5 and then 0 and 1; the
// chosen cell gets its own mark instead of the highlight.
TEST(FightStartView, SixCellsWithTheChoiceAtTwoLapEightStepsThenMarkIt) {
  BattleGame g(false);
  auto& rows = Global::GetData<ThemeConfig>()->data_cache;
  rows.erase(rows.begin());  // theme 4 now sits at position 2
  rows.resize(6);
  FightStartView* v = g.OpenStart(1);
  ASSERT_EQ(v->themeList.size(), 6u);
  std::vector<int> visited;
  ASSERT_TRUE(g.h->RunUntil(
      [&] {
        // The condition is evaluated again and again while time runs, so a cell is noted only when
        // it differs from the last one. Otherwise a cell lit for several frames would appear
        // several times.
        if (ThemeGrid* c = Highlighted(v); c && (visited.empty() || visited.back() != c->Data->Index))
          visited.push_back(c->Data->Index);
        return !v->isPlayingSeleAnim && v->btnStart->node()->ActiveSelf();
      },
      10));
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
  EXPECT_EQ(v->currRandomStep, 8);
  EXPECT_EQ(v->rewardID, 4);
  EXPECT_EQ(v->Cell(4)->Data->Index, 2);
  // Once the lap is over no cell keeps the highlight; the choice is shown by its animation state
  // instead.
  EXPECT_EQ(Highlighted(v), nullptr);
  EXPECT_EQ(v->Cell(4)->themeAnim->CurrentState(), "themeGrid02");
}

TEST(FightStartView, AClosedCellDoesNothingDuringTheLapAndOffersAChangeAfterIt) {
  BattleGame g;
  FightStartView* v = g.OpenStart(2);
  // The tap has to fall inside the lap, so the test waits until some cell is lit.
  ASSERT_TRUE(g.h->RunUntil([&] { return Highlighted(v) != nullptr; }, 6));
  ASSERT_TRUE(g.h->Tap("FightStartView:NewMatchView/themeScrollView/cells/ThemeGrid/btnClick"))
      << g.h->LastTap().Describe();
  EXPECT_FALSE(Shown(*g.h, "FightStartView:Dialog"));
  ASSERT_TRUE(g.ThroughTheDraw(v));
  int chosen = v->rewardID;
  ThemeGrid* closed = nullptr;
  // Any cell that is closed and not VIP will do, and the loop ends up with the last one. VIP cells
  // are left out because their dialog has other texts and another button action.
  for (ThemeGrid* c : v->themeList)
    if (!c->isOpen && !c->IsVip()) closed = c;
  ASSERT_NE(closed, nullptr);
  closed->btnClick->Click();
  EXPECT_TRUE(Shown(*g.h, "FightStartView:Dialog"));
  EXPECT_EQ(v->currentDialogThemeID, closed->GetID());
  EXPECT_EQ(g.h->TextOf("FightStartView:Dialog/panel/Dialog_Title"), "Change theme");
  EXPECT_EQ(g.h->TextOf("FightStartView:Dialog/panel/Dialog_tips"), "Watch a video to switch to this theme?");
  EXPECT_TRUE(Shown(*g.h, "FightStartView:Dialog/panel/Dialog_btnYes/ad"));
  EXPECT_FALSE(Shown(*g.h, "FightStartView:Dialog/panel/Dialog_themeVipImg"));
  EXPECT_EQ(v->Dialog_themeIcon->sprite, closed->ImgTheme->sprite);

  // A video that fails: the dialog stays and the choice does not change.
  g.Ads("displayFail");
  ASSERT_TRUE(g.h->Tap("FightStartView:Dialog/panel/Dialog_btnYes")) << g.h->LastTap().Describe();
  g.h->RunFor(1);
  EXPECT_TRUE(Shown(*g.h, "FightStartView:Dialog"));
  // The choice must change only after a finished video, so both rewardID and the closed state of
  // the cell are checked.
  EXPECT_EQ(v->rewardID, chosen);
  EXPECT_FALSE(closed->isOpen);
  ASSERT_TRUE(g.h->Tap("FightStartView:Dialog/panel/Dialog_btnClose"));
  EXPECT_FALSE(Shown(*g.h, "FightStartView:Dialog"));

  // Watched to the end: the theme opens and becomes the choice; the drawn one stays open.
  g.Ads("reward");
  closed->btnClick->Click();
  ASSERT_TRUE(g.h->Tap("FightStartView:Dialog/panel/Dialog_btnYes")) << g.h->LastTap().Describe();
  // The long limit leaves room for the video to run to its end before the dialog closes.
  ASSERT_TRUE(g.h->RunUntil([&] { return !Shown(*g.h, "FightStartView:Dialog"); }, 40));
  EXPECT_TRUE(closed->isOpen);
  EXPECT_EQ(v->rewardID, closed->GetID());
  EXPECT_TRUE(closed->selectEffect->ActiveSelf());
  g.h->RunFor(0.2);
  EXPECT_TRUE(g.h->Logs().Has("Switchtopic stored"));
  v->Cell(chosen)->btnClick->Click();  // open: chosen again without a dialog
  EXPECT_EQ(v->rewardID, chosen);
  EXPECT_FALSE(Shown(*g.h, "FightStartView:Dialog"));

  // The VIP theme: its own tip and button, and the VIP store for a player without VIP.
  v->Cell(8)->btnClick->Click();
  EXPECT_EQ(g.h->TextOf("FightStartView:Dialog/panel/Dialog_tips"),
            "This is a VIP theme. Become a VIP to switch to it!");
  EXPECT_EQ(g.h->TextOf("FightStartView:Dialog/panel/Dialog_btnYes/text"), "Become VIP");
  EXPECT_TRUE(Shown(*g.h, "FightStartView:Dialog/panel/Dialog_themeVipImg"));
  ASSERT_TRUE(g.h->Tap("FightStartView:Dialog/panel/Dialog_btnYes"));
  // The way to the VIP store is recognised by its log line, which has to appear exactly once for
  // one tap.
  EXPECT_EQ(g.h->Logs().Count("点击跳转到开通vip的界面"), 1);
  EXPECT_FALSE(Shown(*g.h, "FightStartView:Dialog"));
  // Asking for VIP is not yet having it, so the earlier choice stands.
  EXPECT_EQ(v->rewardID, chosen);
}

TEST(FightStartView, StartBuildsTheBattleContextAndAsksForTheDressUpScreen) {
  BattleGame g;
  FightStartView* v = g.OpenStart(5);
  g.h->RunFor(1);
  EXPECT_FALSE(Shown(*g.h, "FightStartView:btnStart"));  // hidden during the show
  ASSERT_TRUE(g.ThroughTheDraw(v));
  int chosen = v->rewardID;
  ASSERT_TRUE(g.h->Tap("FightStartView:btnStart")) << g.h->LastTap().Describe();
  // The context must exist before the dress-up screen opens, as that screen takes over for the
  // level and theme held in it.
  ASSERT_TRUE(Global::CTD);
  EXPECT_EQ(Global::CTD->levelData->ID, 5);
  EXPECT_EQ(Global::CTD->themeData->ID, chosen);
  EXPECT_NE(Global::CTD->themeTaskData, nullptr);
  EXPECT_FALSE(Global::VM->IsViewOpened<FightStartView>());
  // Closing the screen empties the cell list, so a ThemeGrid pointer from before the tap must not
  // be used after it.
  EXPECT_TRUE(v->themeList.empty());
  // The dress-up screen takes over for the battle it was started for, in battle mode.
  EXPECT_EQ(g.h->Logs().Count("DressUpView界面没有注册", LogLevel::Error), 0);
  ASSERT_TRUE(Global::VM->IsViewOpened("DressUpView"));
  auto* dress = dynamic_cast<DressUpView*>(Global::VM->GetView("DressUpView"));
  ASSERT_NE(dress, nullptr);
  EXPECT_EQ(dress->Data()->DressMode, DressUpMode::Fight);
  EXPECT_EQ(dress->Data()->ThemeID, chosen);
}

TEST(FightStartView, ATableWithMoreThemesThanCellsShowsWhatFitsWithOneErrorLine) {
  BattleGame g;
  auto& rows = Global::GetData<ThemeConfig>()->data_cache;
  // The rows are copied out first, because inserting a vector's own range into itself is not
  // allowed: growth would invalidate the iterators. Adding 100 to each ID keeps the copies apart
  // from the originals.
  std::vector<ThemeData> extra(rows.begin(), rows.begin() + 3);
  for (ThemeData& t : extra) t.ID += 100;
  rows.insert(rows.end(), extra.begin(), extra.end());
  FightStartView* v = g.OpenStart(1);
  EXPECT_EQ(v->themeList.size(), v->gridCoords.size());
  EXPECT_EQ(g.h->Logs().Count("the rest are left out", LogLevel::Error), 1);
  ASSERT_TRUE(g.ThroughTheDraw(v));
  // The draw has to pick from the themes that got a cell. A choice among those left out would have
  // nothing to mark.
  EXPECT_NE(v->Cell(v->rewardID), nullptr);
}

TEST(FightStartView, AThemeWithoutPictureOrNameShowsTheFallback) {
  BattleGame g;
  auto& rows = Global::GetData<ThemeConfig>()->data_cache;
  rows[0].ThemeImage = "";
  rows[1].ThemeName = "99999";
  FightStartView* v = g.OpenStart(1);
  EXPECT_EQ(v->themeList[0]->ImgTheme->sprite, "ui/theme_none");
  EXPECT_EQ(v->themeList[1]->themeName->text, "NA");
  // One row lacks a picture, so one error line is expected; the name fallback on the other row
  // adds none with this text.
  EXPECT_EQ(g.h->Logs().Count("has no picture", LogLevel::Error), 1);
}

TEST(MatchOpponent, AMissingOrDamagedStoredRivalReadsAsTheDefaults) {
  BattleGame g;
  struct Case {
    const char* what;
    std::function<void()> store;
    int head;
    std::string name;
  } cases[] = {
      {"nothing stored", [] {}, 1000, "default name"},
      {"a fixed rival",
       [] { Storage::SetInt("PK_Rival_AvatarId", 1007), Storage::SetString("PK_Rival_AvatarName", "Mia Rose"); }, 1007,
       "Mia Rose"},
      {"a head outside the heads", [] { Storage::SetInt("PK_Rival_AvatarId", 4242); }, 1000, "default name"},
      {"the head stored as text", [] { Storage::SetString("PK_Rival_AvatarId", "1003"); }, 1000, "default name"},
      {"an empty name", [] { Storage::SetString("PK_Rival_AvatarName", ""); }, 1000, "default name"},
      {"a name that is not UTF-8", [] { Storage::SetString("PK_Rival_AvatarName", std::string("Mi\xff\xfe")); }, 1000,
       "default name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one game, so both keys are written anew each time. Without this, the 1007
    // and Mia Rose of the second case would still be there for the later ones.
    Storage::SetInt("PK_Rival_AvatarId", 1000);
    Storage::SetString("PK_Rival_AvatarName", "default name");
    c.store();
    EXPECT_EQ(MatchOpponent::StoredRivalHead(), c.head);
    EXPECT_EQ(MatchOpponent::StoredRivalName(), c.name);
  }
}
