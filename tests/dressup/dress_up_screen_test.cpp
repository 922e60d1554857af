/*
 * Plays the dress-up screen in a booted game by tapping nodes by path, then checks the worn ids,
 * the prompts, the stored tutorial step and the log. OpenAt boots a game if there is none, stores
 * the step and opens the screen; after a tap, game time has to run before the result is read. The
 * step decides what the finish button does: at 0 it goes straight to the battle, at 1 it offers
 * make-up, and from 2 it checks the outfit first. Loops over cases drop the harness so that the
 * next case starts from a fresh game.
 */
#include "dress_up_fixture.h"

#include "shell/guide_view.h"

using namespace rr;
using namespace rr::test;

namespace {

// A tap on the tab of `slot`, then on the entry of list `list`.
struct Wear {
  const char* slot;
  int list;
};

}  // namespace

TEST_F(DressUpTest, OpensOnTheLevelsBodyAndTheBriefsBackdropWithTheThemesSlots) {
  OpenAt(1, /*level=*/4, /*theme=*/4);
  const CustomThemeData& ctd = *Global::CTD;
  EXPECT_EQ(Worn(GoodsType::Body), ctd.levelData->bodyDressid);
  EXPECT_EQ(Worn(GoodsType::BackGround), ctd.themeTaskData->BgDressid);
  EXPECT_FALSE(View()->imgDressBg->sprite.empty());
  // Every dress-up slot of the theme has a tab in the clothes bar, every face slot in the face bar.
  for (GoodsType slot : ctd.GetTypeList()) {
    const TypeData* t = GameDataTool::GetTypeData(int(slot));
    const char* bar = t->PrimpTy == PrimpType::MakeUp ? kFaceBar : kDressBar;
    // Find is used instead of Shown, because the face bar is hidden at this point and its tabs
    // would not count as shown.
    EXPECT_NE(h->Find(std::string(bar) + "typeBar/content/type_" + t->Name), nullptr) << t->Name;
  }
  EXPECT_TRUE(Shown(std::string(kDressBar) + "goodBar/content/list_36"));  // hair is shown first
  EXPECT_FALSE(Shown("DressUpView:goUI/GoMakeUp/goBar"));
  EXPECT_EQ(View()->CurPrimpType(), PrimpType::DressUp);
}

TEST_F(DressUpTest, TheFirstFinishGoesStraightToTheBattleEvenBareAndCountsStepOne) {
  OpenAt(0);
  Global::VM->CloseView("GuideView");
  HideInterface();
  ASSERT_TRUE(Shown("DressUpView:goUI/btnFinish"));
  // Emptied just before the tap, so that a FightView entry can come only from finishing.
  h->Logs().Clear();
  Tap("DressUpView:goUI/btnFinish");
  h->RunFrames(2);
  EXPECT_EQ(Storage::DressUpStep(), 1);
  EXPECT_FALSE(Global::VM->IsViewOpened("PromptBoxView")) << "no outfit check on the first finish";
  EXPECT_TRUE(h->Logs().Has("FightView")) << "the battle is asked for";
}

TEST_F(DressUpTest, TheSecondFinishAsksForMakeUpWithTheGuideAndTheMakeUpGuideCountsStepTwo) {
  OpenAt(1);
  HideInterface();
  Tap("DressUpView:goUI/btnFinish");
  h->RunFor(0.3);
  EXPECT_EQ(PromptText(), Text(10054));
  // The make-up guide points at the prompt's make-up button; the player follows it.
  GuideView* guide = nullptr;
  // The guide view may not exist yet, so its creation is checked before it is fetched, and the
  // pointer is set on the way. The dialogue must be done before its button is tapped.
  ASSERT_TRUE(h->RunUntil(
      [&] {
        guide =
            Global::VM->isCreated("GuideView") ? dynamic_cast<GuideView*>(Global::VM->GetView("GuideView")) : nullptr;
        return guide && guide->CurrentPhase() == GuideView::Phase::DialogueDone;
      },
      5));
  EXPECT_EQ(guide->Data()->GuideName, "MakeUpView");
  Tap("GuideView:goLeader/imgDialog/btnOk");
  // Waits until the guide has reached its area phase and its background is off before the prompt
  // underneath is answered.
  ASSERT_TRUE(
      h->RunUntil([&] { return guide->CurrentPhase() == GuideView::Phase::Area && !guide->imgBG->ActiveSelf(); }, 5));
  EXPECT_EQ(Storage::DressUpStep(), 1);
  Answer(2);
  h->RunFor(4.0);
  EXPECT_EQ(View()->CurPrimpType(), PrimpType::MakeUp);
  EXPECT_NEAR(View()->_roleBody->node()->LocalScale().x, 3.75f, 1e-3);
  EXPECT_TRUE(Shown("DressUpView:goUI/GoMakeUp/goBar"));
  EXPECT_TRUE(Shown("DressUpView:goUI/btnBackDressUp"));
  EXPECT_EQ(Storage::DressUpStep(), 2) << "the make-up guide has opened";
  EXPECT_EQ(guide->Data()->GuideName, "MakeUpViewIni");
}

TEST_F(DressUpTest, TheOutfitIsCheckedAgainstTheThemeFromStepTwo) {
  // The default outfit wears a top (list 1), jeans (list 8 of the street set, 7 of the beach
  // set) and trainers (list 30, or 27); tapping a picked list again takes it off.
  struct Case {
    // 10053 is the prompt of a failed outfit check, 10054 the make-up offer that follows a passed
    // one. Tapping Pants 8 takes the jeans off, which fails in theme 4, while taking off Pants 7
    // passes in theme 9. The dress case passes with neither top nor bottoms required.
    const char* name;
    int theme;
    std::vector<Wear> taps;
    int expectedPrompt;
  } cases[] = {
      {"no shoes", 4, {{"Shoes", 30}}, 10053},
      {"a dress stands for the top and the bottoms", 4, {{"Dress", 18}}, 10054},
      {"a top without trousers or skirt", 4, {{"Pants", 8}}, 10053},
      {"bare legs on the beach", 9, {{"Pants", 7}}, 10054},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the harness gone OpenAt boots again, so the taps start from the default outfit, where
    // tapping a worn list removes it.
    h.reset();
    OpenAt(2, 4, c.theme);
    for (const Wear& w : c.taps) {
      TapSlot(w.slot);
      h->RunFor(0.2);
      TapList(w.list);
      h->RunFor(0.2);
    }
    HideInterface();
    h->Logs().Clear();
    Tap("DressUpView:goUI/btnFinish");
    h->RunFor(0.6);
    EXPECT_EQ(PromptText(), Text(c.expectedPrompt));
    if (c.expectedPrompt == 10053) {
      EXPECT_FALSE(Shown("PromptBoxView:BG/btn2")) << "a single button";
      Answer(1);
      h->RunFor(0.6);
      EXPECT_TRUE(View()->IsUIShow()) << "back to the wardrobe";
      EXPECT_TRUE(Shown(std::string(kDressBar) + "typeBar"));
      EXPECT_FALSE(h->Logs().Has("FightView"));
    }
  }
}

TEST_F(DressUpTest, WhenClothesPassTheMakeUpPromptChoosesBattleOrMakeUpAndMakeUpWornSkipsIt) {
  // With lipstick on, no prompt is due: answer 0 skips the prompt steps, and the battle request in
  // the log shows that finishing went straight through.
  struct Case {
    bool lipstick;
    int answer;  // 1 battle, 2 make-up
    bool battle;
  } cases[] = {{false, 1, true}, {false, 2, false}, {true, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lipstick << " " << c.answer);
    h.reset();
    OpenAt(2);
    if (c.lipstick) View()->OnRoleDressReset(30002, true, false);  // as the face bar puts it on
    HideInterface();
    h->Logs().Clear();
    Tap("DressUpView:goUI/btnFinish");
    h->RunFor(0.6);
    if (c.answer > 0) {
      ASSERT_EQ(PromptText(), Text(10054));
      Answer(c.answer);
      h->RunFor(4.0);
    }
    EXPECT_EQ(h->Logs().Has("FightView"), c.battle);
    EXPECT_EQ(View()->CurPrimpType(), c.battle ? PrimpType::DressUp : PrimpType::MakeUp);
  }
}

TEST_F(DressUpTest, RandomOutfitsUseTheFreeDrawsAndAskFirstWhenAllThreeAreLeft) {
  // With three free draws left a prompt comes first and answering 2 uses one up, leaving 2; with
  // two or one left the tap draws at once. At zero a rewarded video stands in: a reward draws an
  // outfit and the count stays 0, while noFill leaves the outfit as it was.
  struct Case {
    int freeLeft;
    bool asks;
    int leftAfter;
    bool draws;
    const char* video;  // with no free draw left: what the rewarded video does
  } cases[] = {{3, true, 2, true, ""},
               {2, false, 1, true, ""},
               {1, false, 0, true, ""},
               {0, false, 0, true, "reward"},
               {0, false, 0, false, "noFill"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freeLeft << " " << c.video);
    h.reset();
    // Booted here and not by OpenAt, because the number of free draws has to be stored before the
    // screen opens.
    Boot();
    Storage::SetRandFree(c.freeLeft);
    OpenAt(2);
    if (*c.video) {
      Storage::SetIsGuideOver(true);  // videos are real ones after the tutorial
      std::string error;
      ASSERT_TRUE(GameCommands::Instance().Run("ads.force", {c.video}, &error)) << error;
      h->RunFor(2.0);  // the ad network has loaded (or failed to)
    }
    EXPECT_EQ(Shown("DressUpView:goUI/goBtnList/btnRandom/randAdIcon"), c.freeLeft == 0);
    if (c.freeLeft > 0) {
      EXPECT_EQ(h->TextOf("DressUpView:goUI/goBtnList/btnRandom/randFreeIcon/randFreeCount"),
                std::to_string(c.freeLeft));
    }
    SlotItems before = View()->ShowRoleData()->dicBodyID();
    h->Logs().Clear();
    Tap("DressUpView:goUI/goBtnList/btnRandom");
    h->RunFor(*c.video ? 20.0 : 0.6);
    if (c.asks) {
      EXPECT_EQ(PromptText(), Text(10099));
      Answer(2);
    }
    EXPECT_EQ(Storage::RandFree(), c.leftAfter);
    SlotItems after = View()->ShowRoleData()->dicBodyID();
    EXPECT_EQ(after.Get(GoodsType::Body), before.Get(GoodsType::Body));
    if (c.draws) {
      EXPECT_GT(after.Get(GoodsType::Shoes), 0);
      EXPECT_GT(after.Get(GoodsType::Hair), 0);
      // A random outfit may use unlocked items only; an id of 0 is an empty slot and is skipped.
      for (auto [slot, id] : after) {
        if (id > 0) {
          EXPECT_TRUE(Storage::GetIsItemUnlock(id)) << GoodsTypeName(slot) << " " << id;
        }
      }
    } else {
      EXPECT_EQ(after, before);
    }
    EXPECT_EQ(Shown("DressUpView:goUI/goBtnList/btnRandom/randAdIcon"), c.leftAfter == 0);
  }
}

TEST_F(DressUpTest, LeavingMakeUpOffersAnInterstitialOnlyAfterAChange) {
  for (bool change : {false, true}) {
    SCOPED_TRACE(change);
    h.reset();
    OpenAt(2);
    Tap(std::string(kDressBar) + "btnMakeUp");
    h->RunFor(3.0);
    ASSERT_EQ(View()->CurPrimpType(), PrimpType::MakeUp);
    if (change) {
      TapSlot("Lipstick", kFaceBar);
      h->RunFor(0.2);
      TapList(82, kFaceBar);
      h->RunFor(0.6);
      EXPECT_GT(Worn(GoodsType::Lipstick), 0);
    }
    // Cleared after the make-up change, so the ad request looked for below can come only from the
    // back button.
    h->Logs().Clear();
    Tap("DressUpView:goUI/btnBackDressUp");
    h->RunFor(1.5);
    EXPECT_EQ(View()->CurPrimpType(), PrimpType::DressUp);
    EXPECT_NEAR(View()->_roleBody->node()->LocalScale().x, 0.9f, 1e-3);
    EXPECT_TRUE(Shown(std::string(kDressBar) + "typeBar"));
    EXPECT_EQ(h->Logs().Has("插屏广告请求: 化妆界面点返回"), change);
  }
}

TEST_F(DressUpTest, ResetAsksThenPutsTheDefaultOutfitBack) {
  OpenAt(2);
  TapSlot("Dress");
  h->RunFor(0.2);
  TapList(18);
  h->RunFor(0.2);
  ASSERT_GT(Worn(GoodsType::Dress), 0);
  Tap("DressUpView:goUI/goBtnList/btnReset");
  h->RunFor(0.6);
  EXPECT_EQ(PromptText(), Text(10086));
  Answer(1);  // no
  EXPECT_GT(Worn(GoodsType::Dress), 0);
  Tap("DressUpView:goUI/goBtnList/btnReset");
  h->RunFor(0.6);
  Answer(2);  // yes
  RoleBodyDataPtr def = GameDataTool::GetDefaultRoleBodyData(0.9f);
  // The backdrop is left out of the comparison, because the screen takes it from the theme's brief
  // and not from the default outfit.
  for (auto [slot, id] : def->dicBodyID()) {
    if (slot != GoodsType::BackGround) {
      EXPECT_EQ(Worn(slot), id) << GoodsTypeName(slot);
    }
  }
}

TEST_F(DressUpTest, TheTopBarsBackAsksBeforeLeavingForTheMap) {
  OpenAt(2);
  // BackCallback returns the function to run, hence the second pair of brackets. In this prompt
  // button 1 leaves and 2 stays, so 2 must request no ad.
  View()->BackCallback()();  // the menu's back button runs it
  h->RunFor(0.6);
  EXPECT_EQ(PromptText(), Text(10089));
  EXPECT_FALSE(Shown("PromptBoxView:BG/btnClose"));
  Answer(2);  // stay
  EXPECT_FALSE(h->Logs().Has("插屏广告请求: 换装界面返回主界面"));
  View()->BackCallback()();
  h->RunFor(0.6);
  Answer(1);
  h->RunFor(0.3);
  EXPECT_TRUE(h->Logs().Has("插屏广告请求: 换装界面返回主界面"));
  EXPECT_TRUE(h->Logs().Has("MapView"));
}
