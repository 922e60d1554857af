/*
 * Plays the map view in a booted game and checks the city card, flags, plane and scrolling after
 * taps, drags and battle results. BootToMap starts at a stored level, the commands map.win and
 * map.lose stand in for a battle, and the waits between steps are points on the animations'
 * timeline. Storage holds the level reached and GameDataTool::select_stage the city chosen, and a
 * win is treated differently when the two disagree. The last two tests set up the harness
 * themselves because they watch the hand-over from loading to the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/game_data_tool.h"
#include "data/battle_tables.h"
#include "data/shell_tables.h"
#include "map/flight_path.h"
#include "map/map_city_flag.h"
#include "map/map_scroll.h"
#include "map/map_tiles.h"
#include "map/map_view.h"
#include "platform/core/game_commands.h"
#include "shell/global.h"
#include "shell/guide_view.h"
#include "shell/loading_view.h"
#include "platform/core/log.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "shell_services/screenshots.h"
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
  // The tap is expected to fail because another node takes it, as the description confirms. The
  // wait after it gives a late reaction time to show before select_stage is read.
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
  // The steps have to be awaited in this order: the dialogue finishes, its button is tapped, and
  // the guide's background goes away. Only then is the tap below aimed at the map's own button
  // while the guide is up.
  ASSERT_TRUE(h->RunUntil([&] { return guide->CurrentPhase() == GuideView::Phase::DialogueDone; }, 6.0));
  ASSERT_TRUE(h->Tap("GuideView:goLeader/imgDialog/btnOk")) << h->LastTap().Describe();
  ASSERT_TRUE(h->RunUntil([&] { return !Shown(*h, "GuideView:imgBG"); }, 4.0)) << int(guide->CurrentPhase());
  ASSERT_TRUE(h->Tap("MapView:CityCard/BtnPlayArea")) << h->LastTap().Describe();
  h->RunFrames(2);
  EXPECT_FALSE(vm->IsViewOpened("GuideView"));
  EXPECT_TRUE(vm->IsViewOpened("FightStartView"));
}

namespace {

// Runs a command without arguments. A failure is reported with the command's own error text, and
// the result lets the caller stop through ASSERT_TRUE.
bool RunCommand(const std::string& name) {
  std::string error;
  bool ok = GameCommands::Instance().Run(name, {}, &error);
  EXPECT_TRUE(ok) << name << ": " << error;
  return ok;
}

Vec3 CityPos(int n) { return Map()->City(n)->LocalPosition(); }

}  // namespace

TEST(MapView, WinningTheCurrentCityPlantsTheFlagFliesOnAndRaisesTheLevelOnlyAtTheLanding) {
  auto h = BootToMap(2);  // London; the plane goes on to New York
  MapCityFlag* london = Map()->Flag(2);
  ASSERT_TRUE(RunCommand("map.win"));
  // The checks at 0.9 s and 1.1 s bracket the moment the flag gives way to the passed mark. The
  // stored level must still be 2 then, and again at 2.1 s in mid-flight.
  h->RunFor(0.9);
  EXPECT_TRUE(london->flagImg->ActiveSelf());
  EXPECT_FALSE(london->passedCity->ActiveSelf());
  h->RunFor(0.2);
  EXPECT_FALSE(london->flagImg->ActiveSelf());
  EXPECT_FALSE(london->currSeleLevel->ActiveSelf());
  EXPECT_TRUE(london->passedCity->ActiveSelf());
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 2);
  h->RunFor(1.0);  // 2.1 s: flying
  ASSERT_TRUE(Map()->Flying());
  // The flight time is the straight distance between the two cities at 500 units a second,
  // whatever the bend of the curve.
  EXPECT_NEAR(Map()->LastFlightSeconds(), std::hypot(CityPos(2).x - CityPos(3).x, CityPos(2).y - CityPos(3).y) / 500.0,
              1e-5);
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 2);
  EXPECT_FALSE(h->Tap("MapView:MapBtnGPS"));  // the input blocker is up
  EXPECT_NE(h->LastTap().Describe().find("zhezhao"), std::string::npos) << h->LastTap().Describe();
  EXPECT_GT(Map()->PlaneLine->posCount, 1);
  h->RunFor(0.6);
  Screenshot("map_plane_flight");
  ASSERT_TRUE(h->RunUntil([] { return !Map()->Flying(); }, 5.0));
  // The landing moves three values on together: the stored level, the selected stage and the
  // player's level. The menu's label is read a frame later.
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 3);
  EXPECT_EQ(GameDataTool::select_stage, 3);
  EXPECT_EQ(Storage::GetPlayerInfoData().playerLv, 3);
  h->RunFrames(1);
  EXPECT_EQ(h->TextOf("MenuView:topView/rectTop/Head/textLv"), "Lv.3");
  EXPECT_TRUE(Map()->Flag(3)->flagImg->ActiveSelf());
  EXPECT_FALSE(Map()->Flag(3)->unLock->ActiveSelf());
  h->RunFor(1.2);
  EXPECT_TRUE(Map()->CityCardIsShow);
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_name"), "New York");
  Screenshot("map_city_card");
  // The same kind of tap was blocked during the flight, so a success here shows that the input
  // blocker is gone.
  ASSERT_TRUE(h->Tap("MapView:mapRoot/MapObj/cityLayer/3")) << h->LastTap().Describe();
}

TEST(MapView, AReplayedCityKeepsTheLevelAndBringsBackTheCurrentCitysCard) {
  auto h = BootToMap(3);
  // With level 3 stored, selecting stage 1 makes the win a replay: no flight follows, and the
  // selection returns to 3.
  GameDataTool::select_stage = 1;  // the battle was for Paris
  ASSERT_TRUE(RunCommand("map.win"));
  h->RunFor(3);
  EXPECT_FALSE(Map()->Flying());
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 3);
  EXPECT_EQ(GameDataTool::select_stage, 3);
  EXPECT_TRUE(Map()->CityCardIsShow);
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_name"), "New York");
}

TEST(MapView, AWinOnTheLastCityKeepsTheLevelAndShowsItsCardWithoutAFlight) {
  auto h = BootToMap(30);
  ASSERT_TRUE(RunCommand("map.win"));
  h->RunFor(3);
  EXPECT_FALSE(Map()->Flying());
  EXPECT_FALSE(Map()->PlaneObj->ActiveSelf());
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 30);
  EXPECT_TRUE(Map()->CityCardIsShow);
  EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_lv"), "Level 30");
}

TEST(MapView, ALossChangesNothingButTheCardState) {
  auto h = BootToMap(4);
  ASSERT_TRUE(RunCommand("map.lose"));
  h->RunFor(1);
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 4);
  EXPECT_FALSE(Map()->CityCardIsShow);
  EXPECT_FALSE(Map()->IsShowCityCarding);
  std::string error;
  // The command refuses the extra argument: Run returns false and puts the reason in error.
  EXPECT_FALSE(GameCommands::Instance().Run("map.win", {"2"}, &error));
  EXPECT_NE(error.find("takes no arguments"), std::string::npos) << error;
}

TEST(MapView, TheFlightsCurveIsBentByFourOffsetsAwayFromTheMidpoint) {
  auto h = BootToMap();
  // The offset is drawn at random, so many draws are checked against both ranges. Values from -100
  // to 99 must not come up, which keeps each bend at least 100 units from the midpoint.
  for (int i = 0; i < 400; ++i) {
    int d = MapView::DrawOffset();
    ASSERT_TRUE((d >= -200 && d <= -101) || (d >= 100 && d <= 199)) << d;
  }
  // The midpoint is (500, 200). The first two offsets give (500 - 150, 200 + 120) = (350, 320),
  // the last two (500 + 199, 200 - 200) = (699, 0).
  MapView::Curve c = MapView::ControlPoints({0, 0, 0}, {1000, 400, 0}, -150, 120, 199, -200);
  EXPECT_EQ(c.c1, Vec3(350, 320, 0));
  EXPECT_EQ(c.c2, Vec3(699, 0, 0));
  // Diagonal headings grow anticlockwise from straight up: up-left is 45, down-left 135,
  // down-right 225 and up-right 315. A step along a single axis, or no step, gives 0.
  struct Case {
    Vec3 step;
    float heading;
  } cases[] = {{{-1, 1, 0}, 45}, {{-1, -1, 0}, 135}, {{1, -1, 0}, 225}, {{1, 1, 0}, 315},
               {{1, 0, 0}, 0},   {{0, 1, 0}, 0},     {{0, 0, 0}, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.step.x << "," << k.step.y);
    EXPECT_NEAR(MapView::Heading(k.step), k.heading, 1e-3);
  }
}

TEST(MapView, AFlightBetweenCitiesAThousandUnitsApartLastsTwoSeconds) {
  auto h = BootToMap();
  bool landed = false;
  // The ends differ by 600 and 800, so they lie 1000 apart, and at 500 units a second the flight
  // takes 2 s. The checks at 1.95 s and 2.05 s bracket the landing.
  Map()->PlayPlaneFlyNextCity({1000, -1500, 0}, {1600, -2300, 0}, [&] { landed = true; });
  MapView::Curve c = Map()->LastCurve();
  Vec3 mid{1300, -1900, 0};
  // The offsets are random here, so the test can check only their smallest size and not the exact
  // points.
  for (Vec3 p : {c.c1, c.c2}) {
    EXPECT_GE(std::fabs(p.x - mid.x), 100);
    EXPECT_GE(std::fabs(p.y - mid.y), 100);
  }
  EXPECT_DOUBLE_EQ(Map()->LastFlightSeconds(), 2.0);
  h->RunFor(1.95);
  EXPECT_FALSE(landed);
  // The plane's nose follows the path: its turn is the heading rule's, less 32 degrees.
  float z = Map()->PlaneObj->LocalEulerAngles().z;
  // A heading between 0 and 360 less 32 leaves -32 to 328.
  EXPECT_GE(z, -32.f);
  EXPECT_LE(z, 360.f - 32.f);
  h->RunFor(0.1);
  EXPECT_TRUE(landed);
  EXPECT_FALSE(Map()->PlaneObj->ActiveSelf());
}

TEST(MapView, CentringLeavesRoomForTheCardBelowThePlainCentre) {
  auto h = BootToMap(5);
  Map()->MoveTheCitySetViewportCenter(5);
  h->RunFor(0.6);
  Vec3 withCard = Map()->MapObj->LocalPosition();
  // The plain call's result is read at once, while centring on a city is given 0.6 s first. Both
  // should agree in x, and the city version should end 450 units lower in y.
  Map()->MoveTheMapSetViewportCenter(CityPos(5));
  Vec3 plain = Map()->MapObj->LocalPosition();
  EXPECT_FLOAT_EQ(withCard.x, plain.x);
  EXPECT_FLOAT_EQ(plain.y - withCard.y, 450);
}

TEST(MapView, ADamagedStoredLevelIsShownInsideTheTableWithOneErrorLine) {
  struct Case {
    int stored, shown;
  } cases[] = {{99, 30}, {0, 1}, {-7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each case boots a new game with its own stored value. The error line carries that value, and
    // after half a second of frames it must still have been logged just once.
    auto h = BootToMap(c.stored);
    EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_lv"), "Level " + std::to_string(c.shown));
    EXPECT_TRUE(Map()->Flag(c.shown)->flagImg->ActiveSelf());
    h->RunFor(0.5);
    EXPECT_EQ(h->Logs().Count("Current_Play_Game_Level " + std::to_string(c.stored), LogLevel::Error), 1);
  }
}

TEST(MapView, ALevelRowWithoutItsIconOrNameShowsTheFallbackAndNA) {
  auto h = BootToMap(3);
  auto* levels = Global::GetData<LevelConfig>();
  // Rows count from 0, so these two are levels 2 and 3: one has no picture path, the other a path
  // that names no picture. Level 1 keeps its picture but loses its name through the erased
  // language row.
  levels->data_cache[1].ImgPath = "";
  levels->data_cache[2].ImgPath = "nowhere";
  auto* lang = Global::GetData<LanguageConfig>();
  std::erase_if(lang->data_cache, [](const LanguageData& row) { return row.code == "30001"; });
  struct Case {
    int level;
    const char* name;
    const char* icon;
    const char* missing;
  } cases[] = {
      {1, "NA", "city/paris", "名字"}, {2, "London", "ui/map_pin", "图标"}, {3, "New York", "ui/map_pin", "图标"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Counting before and after ties the one new error line to this call, whatever was logged
    // earlier.
    int before =
        h->Logs().Count(std::string("第 ") + std::to_string(c.level) + " 关的城市" + c.missing, LogLevel::Error);
    Map()->SetCityCardContent(c.level);
    EXPECT_EQ(h->TextOf("MapView:CityCard/bg/CC_name"), c.name);
    EXPECT_EQ(Map()->CC_icon->sprite, c.icon);
    EXPECT_EQ(h->Logs().Count(std::string("第 ") + std::to_string(c.level) + " 关的城市" + c.missing, LogLevel::Error),
              before + 1);
  }
}

TEST(MapView, DraggingMovesTheMapGlidesOnAndSpringsBackFromAnEdge) {
  auto h = BootToMap(13);  // Los Angeles, near the map's left edge
  h->RunFor(0.6);
  auto drag = [&](Vec2 from, Vec2 step, int frames) { h->Drag(from, step, frames); };
  Node* obj = Map()->MapObj;
  Vec3 start = obj->LocalPosition();
  // Ten frames of -20 make 200 px; the tolerance below covers the start of the glide.
  drag({900, 600}, {-20, 0}, 10);  // 200 px to the left, fast
  Vec3 released = obj->LocalPosition();
  EXPECT_NEAR(released.x, start.x - 200, 30);  // the last frame already glides a little
  h->RunFor(0.5);
  EXPECT_LT(obj->LocalPosition().x, released.x - 20);  // it glides on
  EXPECT_FALSE(Map()->CityCardIsShow);                 // a drag puts the card away
  h->RunFor(3);
  EXPECT_FALSE(Map()->scroll->Settling());
  // Past the left edge: the map follows the finger less and less, then springs back.
  Vec3 before = obj->LocalPosition();
  drag({100, 900}, {40, 0}, 60);  // 2400 px to the right, far past the edge
  Vec3 stretched = obj->LocalPosition();
  EXPECT_GT(stretched.x, Map()->scroll->MaxPosition().x + 100);
  // Sixty frames of 40 make 2400 px of finger travel. The map must lag by more than 400 of them,
  // yet stand over 100 units past its limit, so that both the resistance and the overshoot are
  // tested.
  EXPECT_LT(stretched.x - before.x, 2400 - 400);
  h->RunFor(1.0);
  EXPECT_FLOAT_EQ(obj->LocalPosition().x, Map()->scroll->MaxPosition().x);
}

TEST(MapView, OnlyTheMapTilesOnTheScreenAreShown) {
  auto h = BootToMap(7);
  h->RunFor(0.6);
  auto* tiles = Map()->MapObj->Find("map")->GetComponent<MapTiles>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_GT(tiles->ShownCount(), 0);
  // The view is 2 tiles wide and about 3.6 high, so 4 by 6 leaves room for partly visible tiles
  // and the margin.
  EXPECT_LE(tiles->ShownCount(), 4 * 6);  // a 1080 x 1920 view over 540 tiles, with the margin
  Node* layer = Map()->MapObj->Find("map");
  int active = 0;
  for (size_t i = 0; i < layer->ChildCount(); ++i) active += layer->Child(i)->ActiveSelf();
  EXPECT_EQ(active, tiles->ShownCount());
  // Tiles off the screen are switched off, not removed, so the layer keeps its 96 children.
  EXPECT_EQ(layer->ChildCount(), 96u);
}

namespace {
// The pictures shown (switched on, with a picture) at and under `n`, the tiles of the map apart.
void ShownPictures(const Node* n, std::set<std::string>& tiles, std::set<std::string>& others) {
  // A node that is switched off hides its whole subtree. A disabled or empty Image, by contrast,
  // adds nothing itself but its children are still visited.
  if (!n->ActiveSelf()) return;
  if (const Image* img = n->GetComponent<Image>(); img && img->Enabled() && !img->sprite.empty())
    (img->sprite.rfind("map/tile_", 0) == 0 ? tiles : others).insert(img->sprite);
  for (size_t i = 0; i < n->ChildCount(); ++i) ShownPictures(n->Child(i), tiles, others);
}
}  // namespace

// Loading names the pictures of the menu and the map before the hand-over (they are decoded
// meanwhile): exactly the tiles the map then opens with, and every other picture they show.
TEST(MapView, ThePicturesNamedBeforeTheHandOverAreTheOnesTheMenuAndMapOpenWith) {
  struct Case {
    int level;
    const char* where;
  } cases[] = {{1, "Paris, a first start"},
               {13, "Los Angeles, at the map's left edge"},
               {30, "the last city"},
               {99, "a damaged store: shown at the last city"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    GameHarness::Options o;
    o.bootGame = true;
    // Built directly because the test has to stop at the hand-over, before the map exists. The
    // level is stored before the first frame the test runs.
    GameHarness h(o);
    Storage::SetCurrentPlayGameLevel(c.level);
    Storage::SetIsGuideOver(true);
    // Polled from the start of the boot, so the view manager or the loading view may not be there
    // yet; both count as not handed over.
    auto handedOver = [] {
      ViewManager* vm = ViewManager::Instance();
      auto* lv = vm && vm->isCreated("LoadingView") ? dynamic_cast<LoadingView*>(vm->GetView("LoadingView")) : nullptr;
      return lv && lv->HandedOver();
    };
    ASSERT_TRUE(h.RunUntil(handedOver, 5.0));
    ViewManager* vm = ViewManager::Instance();
    ASSERT_FALSE(vm->isCreated("MapView"));
    std::vector<std::string> mapNamed = vm->FirstFramePictures("MapView");
    std::vector<std::string> menuNamed = vm->FirstFramePictures("MenuView");
    ASSERT_TRUE(h.RunUntil([&] { return vm->IsViewOpened("MapView"); }, 1.0));
    std::set<std::string> tiles, others, menuTiles, menuShown;
    ShownPictures(Map()->node(), tiles, others);
    ShownPictures(vm->GetView("MenuView")->node(), menuTiles, menuShown);
    std::set<std::string> namedTiles;
    for (const std::string& p : mapNamed)
      if (p.rfind("map/tile_", 0) == 0) namedTiles.insert(p);
    // Two empty sets would compare equal below, so the map must show at least one tile.
    EXPECT_FALSE(tiles.empty());
    EXPECT_EQ(namedTiles, tiles);
    // Checked in one direction: a named picture that is not shown passes, but a shown one that was
    // not named fails. The tiles above must match both ways.
    for (const std::string& p : others)
      EXPECT_NE(std::find(mapNamed.begin(), mapNamed.end(), p), mapNamed.end()) << "map: " << p;
    for (const std::string& p : menuShown)
      EXPECT_NE(std::find(menuNamed.begin(), menuNamed.end(), p), menuNamed.end()) << "menu: " << p;
  }
}

TEST(MapView, TheMapOpensAsTheLoadingHandsOverCentredWithOnlyItsTilesInView) {
  GameHarness::Options o;
  o.bootGame = true;
  GameHarness h(o);
  Storage::SetIsGuideOver(true);
  ASSERT_TRUE(
      h.RunUntil([] { return ViewManager::Instance() && ViewManager::Instance()->IsViewOpened("MapView"); }, 5.0));
  // The 2.0 s bar, then the 0.2 s hand-over; the map opens in that frame, before it draws.
  double opened = h.GetEngine().GetTime().unscaledTime;
  EXPECT_GE(opened, 2.2 - 1e-6);
  // Allows three frames of 1/60 s, or 0.05 s, after the earliest possible moment.
  EXPECT_LE(opened, 2.2 + 3.0 / 60);
  Vec3 city = Map()->City(1)->LocalPosition();
  // 540 and 960 are half of the 1080 x 1920 view, so the city is centred in x and, with the 450
  // for the card, sits below the centre in y.
  EXPECT_FLOAT_EQ(Map()->MapObj->LocalPosition().x, 540 - city.x);
  EXPECT_FLOAT_EQ(Map()->MapObj->LocalPosition().y, -960 - city.y - 450);
  auto* tiles = Map()->MapObj->Find("map")->GetComponent<MapTiles>();
  EXPECT_GT(tiles->ShownCount(), 0);
  EXPECT_LE(tiles->ShownCount(), 24);
}
