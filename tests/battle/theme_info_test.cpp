/*
 * Opens ThemeInfoView over a battle context and compares what it displays with the current theme
 * task's row. One test runs the push, tap and close round twice, with and without a close
 * callback; the other swaps the current brief for one whose picture and texts cannot be found.
 * Both read Global::CTD, so g.Context has to run first.
 */
#include "battle_fixture.h"

#include "battle/theme_info_view.h"
#include "platform/core/widgets.h"

using namespace rr;
using namespace rr::test;

TEST(ThemeInfoView, ShowsTheBriefAndClosesWithOrWithoutItsCallback) {
  BattleGame g;
  g.Context(2, 3);
  const ThemeTaskData* brief = Global::CTD->themeTaskData;
  ASSERT_NE(brief, nullptr);
  for (bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback);
    int called = 0;
    auto d = std::make_shared<ThemeInfoViewData>();
    if (withCallback) d->CloseCallback = [&] { ++called; };
    Global::VM->PushView<ThemeInfoView>(d);
    auto* v = Global::VM->GetView<ThemeInfoView>();
    g.h->RunFor(0.7);
    EXPECT_EQ(v->txtTitle->text, Global::GetData<LanguageConfig>()->Get_Text(brief->TitleTextID));
    EXPECT_EQ(v->txtIntro->text, Global::GetData<LanguageConfig>()->Get_Text(brief->IntroTextID));
    EXPECT_EQ(v->imgBG->sprite, "theme/" + brief->ImgPath);
    EXPECT_EQ(Global::GuideList["DressUpView"][1].Target.Get(), g.h->Find("ThemeInfoView:BG/board"));
    ASSERT_TRUE(g.h->Tap("ThemeInfoView:BG/board/btnClose")) << g.h->LastTap().Describe();
    EXPECT_EQ(called, withCallback ? 1 : 0);
    EXPECT_FALSE(Global::VM->IsViewOpened<ThemeInfoView>());
  }
}

TEST(ThemeInfoView, ABriefWithoutItsPictureOrTextsShowsTheFallbacks) {
  BattleGame g;
  g.Context(2, 3);
  // Works on a copy, so the row in the loaded table keeps its values.
  ThemeTaskData broken = *Global::CTD->themeTaskData;
  broken.ImgPath = "nowhere";
  broken.TitleTextID = "";
  broken.IntroTextID = "99999";
  Global::CTD->themeTaskData = RowRef<ThemeTaskData>(Global::GetData<ThemeTaskConfig>(), &broken);
  Global::VM->PushView<ThemeInfoView>(std::make_shared<ThemeInfoViewData>());
  auto* v = Global::VM->GetView<ThemeInfoView>();
  EXPECT_EQ(v->imgBG->sprite, "ui/theme_none");
  EXPECT_EQ(v->txtTitle->text, "NA");
  EXPECT_EQ(v->txtIntro->text, "NA");
  EXPECT_EQ(g.h->Logs().Count("has no backdrop", LogLevel::Error), 1);
  Global::VM->CloseView<ThemeInfoView>();
  // `broken` is declared after `g` and so destroyed before it; the task data that was handed its
  // address is let go here first.
  Global::CTD = nullptr;
}
