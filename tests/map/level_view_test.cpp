/*
 * Opens the level list from the menu of a booted game and checks its rows and cards against the
 * stored level, then follows a chosen card back to the map. OpenList is the common way in; each
 * test first boots at the level it needs. Card indices count from 0 across rows of two, while
 * levels and select_stage count from 1.
 */
#include <gtest/gtest.h>

#include "data/battle_tables.h"
#include "data/game_data_tool.h"
#include "map/level_view.h"
#include "map/map_view.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "shell_services/screenshots.h"
#include "support/menu_map_boot.h"

using namespace rr;

namespace {

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed tap is
// therefore reported here, but the calling test still goes on with the returned view.
LevelView* OpenList(GameHarness& h) {
  EXPECT_TRUE(h.Tap("MenuView:bottomSwitch/tgLevel")) << h.LastTap().Describe();
  EXPECT_TRUE(h.RunUntil([] { return ViewManager::Instance()->IsViewOpened("LevelView"); }, 2.0));
  h.RunFrames(2);
  return ViewManager::Instance()->GetView<LevelView>();
}

}  // namespace

TEST(LevelView, AtLevelFourTheFirstFourCardsAreOpenTheRestLockedAndTheMarkerOnTheFourth) {
  auto h = BootToMap(4);
  LevelView* list = OpenList(*h);
  ASSERT_EQ(list->objects.size(), 15u);
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i + 1);
    levelCityItem* card = list->Card(i);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->selfIndex, i);
    // Index i is level i + 1, so at level 4 the indices 0 to 3 are open and the marker sits on
    // index 3.
    EXPECT_EQ(card->lockObj->ActiveSelf(), i >= 4);
    EXPECT_EQ(card->mask->ActiveSelf(), i >= 4);
    EXPECT_EQ(card->seleObj->ActiveSelf(), i == 3);
    EXPECT_EQ(card->baseImg->sprite, "城市名片" + std::to_string(i % 3 + 1));
    EXPECT_EQ(card->levelText->text, "LEVEL " + std::to_string(i + 1));
    EXPECT_EQ(card->nameTextIn->text, card->nameText->text);
  }
  EXPECT_EQ(list->Card(0)->nameText->text, "Paris");
  EXPECT_EQ(list->Card(0)->Icon->sprite, "city/paris");
  EXPECT_GT(list->listContent->RectSize().y, 15 * 300.f);
  Screenshot("level_list");
  // The marker follows the level while the list is open.
  Storage::SetCurrentPlayGameLevel(5);
  h->RunFrames(1);
  EXPECT_FALSE(list->Card(3)->seleObj->ActiveSelf());
  EXPECT_TRUE(list->Card(4)->seleObj->ActiveSelf());
  EXPECT_FALSE(list->Card(4)->lockObj->ActiveSelf());
}

TEST(LevelView, TappingACardClosesTheListAndShowsThatCityOnTheMap) {
  auto h = BootToMap(4);
  OpenList(*h);
  ASSERT_TRUE(h->Tap("LevelView:scroll/content/LevelCityRow/cityItem2")) << h->LastTap().Describe();  // London
  h->RunFor(1.2);
  ViewManager* vm = ViewManager::Instance();
  EXPECT_FALSE(vm->IsViewOpened("LevelView"));
  ASSERT_TRUE(vm->IsViewOpened("MapView"));
  EXPECT_EQ(GameDataTool::select_stage, 2);
  EXPECT_TRUE(vm->GetView<MapView>()->CityCardIsShow);
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_name"), "London");
  EXPECT_TRUE(Shown(*h, "MapView:CityCard/bg/CC_passed"));
}

TEST(LevelView, ALockedCardShowsItsCityWhoseCardCannotStartABattle) {
  auto h = BootToMap(1);
  LevelView* list = OpenList(*h);
  // Calls the card's handler directly, so the test does not depend on where the card lies in the
  // scrolled list.
  list->Card(5)->OnClickSelf();  // Milan, level 6
  h->RunFor(1.2);
  MapView* map = ViewManager::Instance()->GetView<MapView>();
  EXPECT_EQ(GameDataTool::select_stage, 6);
  EXPECT_TRUE(map->CityCardIsShow);
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_name"), "Milan");
  EXPECT_FALSE(map->CityCardBtnGo->interactable);
  // The tap itself has to land; otherwise the missing FightStartView below would prove nothing
  // about the locked city.
  ASSERT_TRUE(h->Tap("MapView:CityCard/BtnPlayArea")) << h->LastTap().Describe();
  h->RunFrames(2);
  EXPECT_EQ(h->Logs().Count("FightStartView"), 0);
  EXPECT_TRUE(map->CityCardIsShow);
}

TEST(LevelView, AnOddNumberOfLevelsListsTheLastCityAloneInALastRow) {
  auto h = BootToMap(29);
  // Shortened before the list opens, so its rows are built from 29 entries: 14 full rows and one
  // with a single card.
  Global::GetData<LevelConfig>()->data_cache.pop_back();  // 29 levels
  LevelView* list = OpenList(*h);
  ASSERT_EQ(list->objects.size(), 15u);
  ASSERT_NE(list->Card(28), nullptr);
  EXPECT_EQ(list->Card(28)->levelText->text, "LEVEL 29");
  EXPECT_TRUE(list->Card(28)->seleObj->ActiveSelf());
  EXPECT_EQ(list->Card(29), nullptr);
  EXPECT_FALSE(list->objects.back()->FindChild("cityItem2")->ActiveSelf());
  EXPECT_GT(list->listContent->RectSize().y, 15 * 300.f);  // the height was refreshed
}
