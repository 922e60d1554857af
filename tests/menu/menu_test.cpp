#include <gtest/gtest.h>

#include "data/item_id.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/bottom_switch.h"
#include "shell/menu_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/menu_map_boot.h"

using namespace rr;

namespace {

MenuView* Menu() { return ViewManager::Instance()->GetView<MenuView>(); }

// Which tabs show their selected look.
std::string SelectedTabs(GameHarness& h) {
  std::string out;
  for (const char* tab : {"tgShop", "tgLevel", "tgMap", "tgJudge", "tgTask"}) {
    bool sele = Shown(h, std::string("MenuView:bottomSwitch/") + tab + "/sele");
    bool icon = Shown(h, std::string("MenuView:bottomSwitch/") + tab + "/icon");
    EXPECT_NE(sele, icon) << tab;
    if (sele) out += tab;
  }
  return out;
}

}  // namespace

TEST(MenuView, LoadingHandsOverToTheMenuOnTheMapTab) {
  auto h = BootToMap();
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
  const char* tabs[][2] = {{"tgShop", "StoreView"}, {"tgLevel", "LevelView"}, {"tgJudge", "JudgeView"}, {"tgTask", "TaskView"}};
  const char* const* missing = nullptr;
  for (const auto& t : tabs)
    if (!ViewManager::Instance()->IsRegister(t[1])) missing = t;
  if (!missing) GTEST_SKIP() << "every tab's screen is built";
  ASSERT_TRUE(h->Tap(std::string("MenuView:bottomSwitch/") + missing[0])) << h->LastTap().Describe();
  h->RunFrames(2);
  EXPECT_EQ(h->Logs().Count(std::string(missing[1]) + "界面没有注册", LogLevel::Error), 1);
  EXPECT_EQ(SelectedTabs(*h), "tgMap");
  EXPECT_TRUE(ViewManager::Instance()->IsViewOpened("MapView"));
  EXPECT_TRUE(Menu()->bottomSwitch->tgMap->IsOn());
}

TEST(MenuView, TheJudgingAndTaskTabsOpenTheirScreensAndMarkTheirTab) {
  auto h = BootToMap();
  struct Case {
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

TEST(MenuView, ARewardIsCreditedWhenItsCoinsLandNotBefore) {
  auto h = BootToMap();
  int cash = Storage::Cash();
  bool called = false;
  MenuView::ShowFlyItem(int(ItemID::Cash), 120, [&] { called = true; });
  EXPECT_FALSE(Menu()->topView->m_IsBtnEnable);
  h->RunFor(0.5);
  EXPECT_EQ(Storage::Cash(), cash);
  EXPECT_FALSE(called);
  ASSERT_TRUE(h->RunUntil([&] { return Storage::Cash() != cash; }, 3.0));
  EXPECT_EQ(Storage::Cash(), cash + 120);
  EXPECT_FALSE(called);  // the counter icon pulses first
  ASSERT_TRUE(h->RunUntil([&] { return called; }, 3.0));
  EXPECT_TRUE(Menu()->topView->m_IsBtnEnable);
  h->RunFor(0.5);
  EXPECT_EQ(h->TextOf("MenuView:topView/rectTop/btnCash/textCash"), std::to_string(cash + 120));
}
