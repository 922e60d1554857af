#include <gtest/gtest.h>

#include "data/game_data_tool.h"
#include "map/map_view.h"
#include "shell/guide_view.h"
#include "platform/core/log.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "support/menu_map_boot.h"

using namespace rr;

namespace {
MapView* Map() { return ViewManager::Instance()->GetView<MapView>(); }
}  // namespace

TEST(MapView, OpensOnTheCurrentCityWithItsCardAndThePlayAreaAsksForTheBattleStart) {
  auto h = BootToMap(3);
  EXPECT_TRUE(Map()->CityCardIsShow);
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_name"), "New York");
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_lv"), "Level 3");
  ASSERT_TRUE(h->Tap("MapView:CityCard/BtnPlayArea")) << h->LastTap().Describe();
  h->RunFrames(1);
  EXPECT_TRUE(ViewManager::Instance()->IsViewOpened("FightStartView"));
  EXPECT_FALSE(Map()->CityCardIsShow);
}

TEST(MapView, ACityAheadOfTheLevelCannotBeTappedAndAnEarlierOneShowsItsCard) {
  auto h = BootToMap(5);  // Rome; Milan (6) and Paris (1) are in view beside it
  EXPECT_FALSE(h->Tap("MapView:mapRoot/MapObj/cityLayer/6"));
  EXPECT_NE(h->LastTap().Describe().find("taken by"), std::string::npos) << h->LastTap().Describe();
  h->RunFor(0.6);
  EXPECT_EQ(GameDataTool::select_stage, 5);
  ASSERT_TRUE(h->Tap("MapView:mapRoot/MapObj/cityLayer/1")) << h->LastTap().Describe();
  h->RunFor(1.2);
  EXPECT_EQ(GameDataTool::select_stage, 1);
  EXPECT_TRUE(Map()->CityCardIsShow);
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_name"), "Paris");
  EXPECT_TRUE(Shown(*h, "MapView:CityCard/bg/CC_passed"));
}

TEST(MapView, TheFirstCardIsTheTutorialsStepAndItsPlayAreaIsTappedThroughTheHole) {
  auto h = BootToMap(1, false);
  ViewManager* vm = ViewManager::Instance();
  ASSERT_TRUE(h->RunUntil([&] { return vm->IsViewOpened("GuideView"); }, 3.0));
  auto* guide = vm->GetView<GuideView>();
  ASSERT_TRUE(h->RunUntil([&] { return guide->CurrentPhase() == GuideView::Phase::DialogueDone; }, 6.0));
  ASSERT_TRUE(h->Tap("GuideView:goLeader/imgDialog/btnOk")) << h->LastTap().Describe();
  ASSERT_TRUE(h->RunUntil([&] { return !Shown(*h, "GuideView:imgBG"); }, 4.0))
      << int(guide->CurrentPhase());
  ASSERT_TRUE(h->Tap("MapView:CityCard/BtnPlayArea")) << h->LastTap().Describe();
  h->RunFrames(2);
  EXPECT_FALSE(vm->IsViewOpened("GuideView"));
  EXPECT_TRUE(vm->IsViewOpened("FightStartView"));
}
