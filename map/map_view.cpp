/*
 * Runs the map screen: it centres cities, opens and closes the city card, starts a battle and
 * plays the plane's flight to the next city. GameDataTool::select_stage holds the chosen city and
 * MapLevel::Current the level reached; most actions compare the two. Showing a city means centring
 * the map, filling the card and then calling ShowCityCard. The card's three flags guard against
 * overlapping animations, so code that forces the card back must clear them first. A won battle
 * goes through UnlockNextLevel, which chains timed tasks and stores the new level only when the
 * plane has landed.
 */
#include "map/map_view.h"

#include <cmath>

#include "data/battle_tables.h"
#include "data/game_data_tool.h"
#include "data/shell_tables.h"
#include "map/fight_start_view_data.h"
#include "map/flight_path.h"
#include "map/map_city_flag.h"
#include "map/map_handlers.h"
#include "map/map_level.h"
#include "map/map_scroll.h"
#include "map/map_tiles.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/audio_view.h"
#include "shell/click_eff_view.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/guide_view.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {

constexpr const char* kFallbackIcon = "ui/map_pin";

Scheduler& Tasks() { return Engine::Current()->GetScheduler(); }

// Unsigned angle in degrees between two vectors.
float Angle(Vec3 a, Vec3 b) {
  float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
  if (la * lb < 1e-15f) return 0;
  float c = (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
  // Rounding can push the cosine slightly past 1, and acos would then return NaN.
  c = c < -1 ? -1 : (c > 1 ? 1 : c);
  return std::acos(c) * 57.29578f;
}

// The city names of the level table (text 30000 + level).
std::vector<std::string> CityNameIds() {
  // Levels count from 1, so the first row gives "30001"; without the table the list is empty.
  std::vector<std::string> ids;
  if (const LevelConfig* t = Global::GetData<LevelConfig>())
    for (size_t i = 1; i <= t->data_cache.size(); ++i) ids.push_back(std::to_string(30000 + i));
  return ids;
}

}  // namespace

RR_TEXT_BOX_FROM("MapView", "CityCard/bg/CC_name", CityNameIds);
static const bool kCardLevelBox [[maybe_unused]] =
    TextBoxes::Declare({"MapView", "CityCard/bg/CC_lv", [] { return std::vector<std::string>{"10119"}; }, {30}});
// Every city's name plates have the same boxes; the first city's stand for all in the fit check.
RR_TEXT_BOX_FROM("MapView", "mapRoot/MapObj/cityLayer/1/flag/textBg/cityName", CityNameIds);
RR_TEXT_BOX_FROM("MapView", "mapRoot/MapObj/cityLayer/1/flag/cityName2", CityNameIds);

void MapView::Bind(Binder& b) {
  MapObj = b.Node("mapRoot/MapObj");
  scroll = b.Get<MapScroll>("mapRoot/MapObj");
  cityLayer = b.Node("mapRoot/MapObj/cityLayer");
  selectEff = b.Node("mapRoot/MapObj/cityLayer/Eff_guanqiaxuanze_idle");
  b.Get<MapClickHandler>("mapRoot/MapObj/map");
  PlaneObj = b.Node("mapRoot/MapObj/PlaneObj");
  PlaneLine = b.Get<FlightPath>("mapRoot/MapObj/PlaneLine");
  Eff_feixing_End = b.Node("mapRoot/MapObj/Eff_feixing_End");
  CityCard = b.Node("CityCard");
  cardBg = b.Node("CityCard/bg");
  cardKk = b.Node("CityCard/bg/card_kk");
  CC_icon = b.Get<Image>("CityCard/bg/CC_icon");
  CC_lv = b.Get<Text>("CityCard/bg/CC_lv");
  CC_name = b.Get<Text>("CityCard/bg/CC_name");
  CC_passed = b.Node("CityCard/bg/CC_passed");
  CityCardBtnGo = b.Get<Button>("CityCard/bg/CityCardBtnGo");
  BtnPlayArea = b.Node("CityCard/BtnPlayArea");
  b.Get<ColliderClickHandler>("CityCard/BtnPlayArea");
  MapBtnGPS = b.Node("MapBtnGPS");
  gpsAnim = b.Get<Animator>("MapBtnGPS");
  b.Get<ColliderClickHandler>("MapBtnGPS");
  mapCamera = b.Get<Camera>("MainCamera");
}

// 0 without a table, so loops over the levels do not run and row lookups are refused.
int MapView::LevelCount() const { return LevelConfigData ? int(LevelConfigData->data_cache.size()) : 0; }

// City nodes are named by their level number; a level without a node gives null, which callers
// must check.
Node* MapView::City(int level) const { return cityLayer ? cityLayer->FindChild(std::to_string(level)) : nullptr; }

MapCityFlag* MapView::Flag(int level) const {
  Node* city = City(level);
  Node* flag = city ? city->FindChild("flag") : nullptr;
  return flag ? flag->GetComponent<MapCityFlag>() : nullptr;
}

void MapView::RegisterEvent() {
  ViewBase::RegisterEvent();
  // Another screen became current: the card goes away at once.
  EventHub::OnViewActive.AddListener(
      [this](ViewBase* v) {
        if (v && v != this && GetStatu() == ViewStatu::开启) HideCityCard(0);
      },
      GetID());
}

void MapView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  Show(CityCard, false);
  Show(Eff_feixing_End, false);
  Show(PlaneObj, false);
  if (PlaneLine) Show(PlaneLine->node(), false);
  // The table must be set before ClampSelectStage, which lets a selection through unchecked when
  // the level count is 0.
  LevelConfigData = GameDataTool::Instance().LevelConfig();
  if (!LevelConfigData) Log::Error("MapView: 关卡表没有加载");
  if (scroll) scroll->onBeginDrag = [this] { OnBtnMap(); };
  ClampSelectStage();
  // The first centring is at once: the map's first frame shows the city, not the map's corner.
  MoveTheCitySetViewportCenter(GameDataTool::select_stage);
  // Completing the tween that was just started puts the map at its target within this call.
  DOKill(MapObj, true);
  SetCityCardContent(GameDataTool::select_stage);
  Global::AddGuideInfo("MapView", 1, cardKk);
  ChangeCurrFlagAnimState(MapLevel::Current(), int(MapCityFlag::AnimNameEnum::flagImg_bianda));
}

void MapView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  Blocker(false);
  // The tiles in view are switched on before the first frame draws (they start off).
  if (auto* tiles = MapObj ? MapObj->GetComponentInChildren<MapTiles>() : nullptr) tiles->Refresh();
  // A flag set up before this opening shows the level as it is now.
  for (int n = 1; n <= LevelCount(); ++n)
    if (MapCityFlag* f = Flag(n); f && f->num == n) f->ShowState(MapLevel::Current());
  // Centres the selected city and opens its card half a second later.
  OnBtnGPS();
  Tasks().Delay(GetID(), 0.1, [this] { ShowCurrSeleCityEff(MapLevel::Current()); });
  if (Global::A && Global::A->CurMusicID != Audio::BG) Global::A->PlayMusic(Audio::BG);
}

void MapView::FirstFramePictures(std::vector<std::string>& out) const {
  ViewBase::FirstFramePictures(out);
  // The map tab selects the current level, Init centres the map on it at once and Open
  // switches on the tiles in view: the same tiles, found by moving the template's map there.
  Node* root = node();
  Node* obj = root ? root->Find("mapRoot/MapObj") : nullptr;
  Node* map = obj ? obj->FindChild("map") : nullptr;
  auto* tiles = map ? map->GetComponent<MapTiles>() : nullptr;
  Node* camNode = root ? root->FindChild("MainCamera") : nullptr;
  auto* cam = camNode ? camNode->GetComponent<Camera>() : nullptr;
  const LevelConfig* levels = GameDataTool::Instance().LevelConfig();
  int count = levels ? int(levels->data_cache.size()) : 0;
  int level = OpeningCity(GameDataTool::CurrentPlayLevel(), count);
  Node* city = obj ? obj->Find("cityLayer/" + std::to_string(level)) : nullptr;
  // The template may lack one of these parts, or the level may have no city; then only the base
  // view's pictures are listed.
  if (!tiles || !cam || !city) return;
  // The same target that the real centring uses, taken as a distance from where the template's map
  // stands now.
  Vec3 move = CentredOn(city->LocalPosition()) - obj->LocalPosition();
  // The move is in the parent's local units while PicturesInView expects world units, so the
  // parent's scale is applied.
  Vec3 scale = obj->Parent() ? obj->Parent()->LossyScale() : Vec3{1, 1, 1};
  tiles->PicturesInView(*cam, {move.x * scale.x, move.y * scale.y, 0}, out);
}

void MapView::Update() {
  Node* city = City(MapLevel::Current());
  Camera* cam = Camera::Main();
  if (!city || !MapBtnGPS || !cam) return;
  Vec2 s = cam->WorldToScreen(city->WorldPosition());
  bool inside = s.x >= 0 && s.x <= cam->referenceSize.x && s.y >= 0 && s.y <= cam->referenceSize.y;
  const char* state = inside ? "MapBtnGPS01" : "MapBtnGPS02";
  // Play is called only when the state changes, so the animation is not restarted each frame.
  if (gpsAnim && gpsAnim->CurrentState() != state) gpsAnim->Play(state);
  Vec3 from = MapBtnGPS->WorldPosition(), to = city->WorldPosition();
  float dx = to.x - from.x, dy = to.y - from.y, len = std::sqrt(dx * dx + dy * dy);
  if (len < 0.00001f)
    dx = dy = 0;
  else
    dx /= len, dy /= len;
  // The button turns towards the current city. For a city straight above, atan2 gives 90 and the
  // rotation is 55; when both are at the same point it is -35.
  float angle = std::atan2(dy, dx) * 57.29578f - 35;
  MapBtnGPS->SetLocalEulerAngles({0, 0, angle});
}

bool MapView::CheckCurrCityIsInCanvas(const Camera* camera, const Node* obj) const {
  if (!camera || !obj) return false;
  Vec2 s = camera->WorldToScreen(obj->WorldPosition());
  return s.x >= 0 && s.x <= camera->referenceSize.x && s.y >= 0 && s.y <= camera->referenceSize.y;
}

void MapView::MoveTheCitySetViewportCenter(int index) {
  Node* city = City(index);
  if (!city || !MapObj) {
    Log::Error("MapView: 没有城市 " + std::to_string(index));
    return;
  }
  // A glide or spring still running would write the same position as the tween, and the two would
  // pull the map apart.
  if (scroll) scroll->StopMovement();
  DOKill(MapObj);
  // The move takes half a second. Callers that need it at once follow with DOKill(MapObj, true).
  DOLocalMove(MapObj, CentredOn(city->LocalPosition()), 0.5).SetTarget(MapObj);
}

// (540, -960) is the middle of a 1080 by 1920 view measured from its top left corner. A city at
// (700, -1500) gives x -160 and y 540 less the card's share of the screen height, which puts the
// city off the middle by that share.
Vec3 MapView::CentredOn(Vec3 city) { return {540 - city.x, -960 - city.y - kCardRoom * Global::ScreenSize.y, 0}; }

void MapView::MoveTheMapSetViewportCenter(Vec3 pos) {
  if (!MapObj) return;
  if (scroll) scroll->StopMovement();
  // No tween and no room for the card: the flight calls this at each step, with the plane exactly
  // in the middle. It does not kill a running tween on MapObj, so the caller must do that first.
  MapObj->SetLocalPosition({540 - pos.x, -960 - pos.y, 0});
}

void MapView::SetCityCardContent(int index) {
  // Levels count from 1 and rows from 0: level 3 reads data_cache[2].
  const LevelData* row = LevelConfigData && index >= 1 && index <= LevelCount()
                             ? &LevelConfigData->data_cache[size_t(index - 1)]
                             : nullptr;
  if (!row) {
    Log::Error("MapView: 关卡表中没有第 " + std::to_string(index) + " 关");
    return;
  }
  const CityIconConfig* icons = Global::GetData<CityIconConfig>();
  std::string nameId = std::to_string(30000 + index);
  std::string name = FormatText(nameId);
  std::string icon = icons && !row->ImgPath.empty() ? icons->GetCityIcon(row->ImgPath) : std::string();
  Engine* e = Engine::Current();
  // The sprite is looked up before it is used, so a name with no picture behind it falls back like
  // a missing one. The card is still filled in either case, with an error in the log.
  bool iconFound = !icon.empty() && e && e->Get<Resources>().FindSprite(icon, false).has_value();
  if (!iconFound || name == "NA")
    Log::Error("MapView: 第 " + std::to_string(index) + " 关的城市" + (iconFound ? "名字" : "图标") + "缺失");
  if (CC_icon) CC_icon->sprite = iconFound ? icon : kFallbackIcon;
  ShowText(CC_name, nameId);
  ShowText(CC_lv, "10119", {index});
  int level = MapLevel::Current();
  Show(CC_passed, index < level);
  if (CityCardBtnGo) {
    // At level 5 the button works for cities 1 to 5 and is grey from 6 on, while the passed mark
    // stops at city 4.
    CityCardBtnGo->interactable = level >= index;
    if (auto* look = CityCardBtnGo->node()->GetComponent<Image>())
      look->sprite = level >= index ? "按钮绿" : "ui/btn_grey";
  }
}

void MapView::Blocker(bool on) {
  ViewManager* vm = ViewManager::Instance();
  // isCreated is asked first, so without a ClickEffView the call does nothing.
  if (auto* blocker = vm && vm->isCreated("ClickEffView") ? vm->GetView<ClickEffView>() : nullptr)
    blocker->ShowDisableClickZhezhao(on);
}

void MapView::ShowCityCard() {
  // A card that is open or opening is left as it is, so repeated calls do not restart its
  // animation.
  if (CityCardIsShow || IsShowCityCarding || !CityCard) return;
  IsShowCityCarding = true;
  Blocker(true);
  // Input comes back by a timer a little after the 0.5 second tween, not by the tween's own end,
  // so killing the tween does not leave the screen blocked.
  Tasks().Delay(GetID(), 0.6, [this] { Blocker(false); });
  ChangeCurrFlagAnimState(MapLevel::Current(), int(MapCityFlag::AnimNameEnum::flagImg_bianxiao));
  CityCard->SetActive(true);
  DOKill(CityCard);
  CityCard->SetLocalScale({0, 0, 1});
  DOScale(CityCard, 1, 0.5).SetEase(Ease::OutBack).SetTarget(CityCard).OnComplete([this] {
    // The guide opens only once the card has its full size, and only while the guide is
    // unfinished.
    if (!Storage::IsGuideOver())
      if (ViewManager* vm = ViewManager::Instance()) {
        auto d = std::make_shared<GuideViewData>();
        d->GuideName = "MapView";
        vm->OpenView(std::string("GuideView"), d);
      }
    // Set at the end of the growth, so HideCityCard ignores calls that come while the card is
    // still opening.
    CityCardIsShow = true;
    IsShowCityCarding = false;
  });
}

void MapView::HideCityCard(float animDuration) {
  if (!CityCardIsShow || IsHideCityCarding || !CityCard) return;
  IsHideCityCarding = true;
  int level = MapLevel::Current();
  ChangeCurrFlagAnimState(level, int(MapCityFlag::AnimNameEnum::flagImg_bianda));
  // The level is captured now, so the idle state goes to the same flag even if the player's level
  // changes within the second.
  Tasks().Delay(GetID(), 1.0,
                [this, level] { ChangeCurrFlagAnimState(level, int(MapCityFlag::AnimNameEnum::flagImg_daiji)); });
  auto done = [this] {
    Show(CityCard, false);
    CityCardIsShow = false;
    IsHideCityCarding = false;
  };
  DOKill(CityCard);
  // With no duration the card is closed and its flags are cleared before the call returns, which
  // lets a caller open another view straight after.
  if (animDuration <= 0) {
    CityCard->SetLocalScale({0, 0, 1});
    done();
    return;
  }
  DOScale(CityCard, 0, animDuration).SetEase(Ease::InBack).SetTarget(CityCard).OnComplete(done);
}

void MapView::ChangeCurrFlagAnimState(int index, int stateIndex) {
  if (MapCityFlag* f = Flag(index)) f->PlayTheFlagAnim(stateIndex);
}

void MapView::ShowCurrSeleCityEff(int index) {
  Node* city = City(index);
  if (!city) return;
  if (selectEff) {
    // The effect and the cities are children of cityLayer, so the local position can be copied as
    // it is.
    selectEff->SetLocalPosition(city->LocalPosition());
    selectEff->SetActive(true);
  }
  ChangeCurrFlagAnimState(index, int(MapCityFlag::AnimNameEnum::flagImg_daiji));
  // A city just unlocked still has its collider off from ShowState, and the flight does not switch
  // it on; without this line it could not be tapped.
  if (auto* box = city->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
}

void MapView::ShowCardFor(int level) {
  SetCityCardContent(level);
  MoveTheCitySetViewportCenter(level);
  ShowCityCard();
}

void MapView::OnClickCurrCity(int num) {
  // Taps during either card animation are dropped before the selection changes, so the card and
  // the selection stay on the same city.
  if (IsShowCityCarding || IsHideCityCarding) return;
  GameDataTool::select_stage = num;
  if (num > MapLevel::Current()) return;
  MoveTheCitySetViewportCenter(num);
  SetCityCardContent(num);
  ShowCityCard();
}

int MapView::OpeningCity(int selected, int count) {
  // With 50 levels a selection of 0 or 51 becomes the player's level and 7 stays 7. With a count
  // of 0 there is nothing to check against and the value is returned as it came.
  return count > 0 && (selected < 1 || selected > count) ? MapLevel::Current() : selected;
}

void MapView::ClampSelectStage() { GameDataTool::select_stage = OpeningCity(GameDataTool::select_stage, LevelCount()); }

void MapView::OnBtnGPS() {
  if (IsShowCityCarding || IsHideCityCarding) return;
  ClampSelectStage();
  // The first centring is at once: the map's first frame shows the city, not the map's corner.
  MoveTheCitySetViewportCenter(GameDataTool::select_stage);
  DOKill(MapObj, true);
  SetCityCardContent(GameDataTool::select_stage);
  // If the card is already open its content has just been refreshed, and the later ShowCityCard
  // returns without animating.
  Tasks().Delay(GetID(), 0.5, [this] {
    // The player may have left the map meanwhile.
    if (GetStatu() == ViewStatu::开启) ShowCityCard();
  });
}

void MapView::OnClickBtnPlay() {
  ClampSelectStage();
  int stage = GameDataTool::select_stage;
  // The selection can be ahead of the level, since OnClickCurrCity stores it before its own check;
  // such a city is not played.
  if (stage > MapLevel::Current()) return;
  // Closed at once, so no card animation is left running behind the battle's start view.
  HideCityCard(0);
  EventHub::FreshGuide.Invoke("FightStartView", 1);
  ViewManager* vm = ViewManager::Instance();
  if (!Storage::IsGuideOver() && vm && vm->isCreated("GuideView")) vm->CloseView(std::string("GuideView"));
  auto d = std::make_shared<FightStartViewData>();
  d->levelData = GameDataTool::GetLevelData(stage);
  if (vm) vm->OpenView(std::string("FightStartView"), d);
}

// A touch that turns into a drag calls this twice; the second call finds the hiding under way and
// returns.
void MapView::OnBtnMap() { HideCityCard(0.5f); }

void MapView::SearchTheCity(int level) {
  MoveTheCitySetViewportCenter(level);
  SetCityCardContent(level);
  ShowCityCard();
}

void MapView::LoseCurrLevel() {
  // A loss leaves the stored level alone. Both tasks only lift the blocker and clear the card's
  // flags, so the card can be opened again.
  for (double at : {0.1, 0.6})
    Tasks().Delay(GetID(), at, [this] {
      Blocker(false);
      CityCardIsShow = false;
      IsShowCityCarding = false;
    });
}

void MapView::UnlockNextLevel() {
  ClampSelectStage();
  int L = MapLevel::Current();
  // A level without a city node ends the map just as the end of the table does, so City(L + 1) is
  // known to exist further down.
  bool lastCity = L >= LevelCount() || !City(L + 1);
  // At level 5, winning city 3 is a replay and only brings the card back; winning city 5 flies to
  // city 6 if there is one.
  if (GameDataTool::select_stage < L || lastCity) {
    // A replayed city, or the last city of the map (there is nowhere to fly to): the level
    // stays and the card comes back.
    if (lastCity && GameDataTool::select_stage >= L) Log::Info("MapView: 已是最后一关，不再飞往下一城市");
    // ShowCityCard returns early while the card counts as shown or opening, so the flags are
    // cleared before the card is asked for again.
    CityCardIsShow = IsShowCityCarding = IsHideCityCarding = false;
    Blocker(false);
    GameDataTool::ResetSelectStage();
    Tasks().Delay(GetID(), 0.5, [this] {
      int stage = GameDataTool::select_stage;
      ShowCurrSeleCityEff(stage);
      ShowCardFor(stage);
      Show(Eff_feixing_End, false);
    });
    return;
  }
  // Input stays blocked through the whole sequence; the flight's callback lifts it.
  Blocker(true);
  Vec3 start = City(L)->LocalPosition(), end = City(L + 1)->LocalPosition();
  // A centring tween still running would move the map away from the start position set next.
  DOKill(MapObj);
  MoveTheMapSetViewportCenter(start);
  HideCityCard(0.3f);
  Show(selectEff, false);
  Tasks().Delay(GetID(), 1.0, [this, L] {
    // The city just won changes from current to passed by hand, because the stored level is still
    // L and ShowState would show it as current.
    if (MapCityFlag* f = Flag(L)) {
      Show(f->flagImg, false);
      Show(f->textBg, false);
      Show(f->currSeleLevel, false);
      Show(f->passedCity, true);
    }
    if (Global::A) Global::A->PlaySound(Audio::插旗子);
  });
  Tasks().Delay(GetID(), 2.0, [this, L, start, end] {
    if (Global::A) Global::A->PlaySound(Audio::飞机飞行);
    // Cleared again before the flight, so the card for the new city can open after the landing.
    CityCardIsShow = IsShowCityCarding = IsHideCityCarding = false;
    PlayPlaneFlyNextCity(start, end, [this, L, end] {
      Blocker(false);
      // Stored first: SetPlayLevel copies this value, and the card's button and passed mark
      // compare against it. Until the plane lands the player's level is still L.
      Storage::SetCurrentPlayGameLevel(L + 1);
      GameDataTool::ResetSelectStage();
      SetPlayLevel();
      if (MapCityFlag* f = Flag(L + 1)) {
        Show(f->currSeleLevel, true);
        Show(f->flagImg, true);
        Show(f->textBg, true);
        Show(f->unLock, false);
      }
      if (Eff_feixing_End) {
        Eff_feixing_End->SetLocalPosition(end);
        Eff_feixing_End->SetActive(true);
        if (auto* fx = Eff_feixing_End->GetComponent<ParticleEffect>()) fx->Play();
      }
      if (Global::A) Global::A->PlaySound(Audio::到达新关卡);
      // The arrival effect gets half a second before the card opens and the effect is hidden.
      Tasks().Delay(GetID(), 0.5, [this, L] {
        ShowCurrSeleCityEff(L + 1);
        ShowCardFor(L + 1);
        Show(Eff_feixing_End, false);
      });
    });
  });
}

// The sign is drawn first, then a size of about 100 to 200, so no offset comes out near 0 and the
// control points stay clear of the midpoint.
int MapView::DrawOffset() { return Random::Range(0, 2) == 0 ? Random::Range(-200, -100) : Random::Range(100, 200); }

MapView::Curve MapView::ControlPoints(Vec3 s, Vec3 e, int a, int b, int c, int d) {
  // Both control points are set off from the middle of the flight. From (0, 0) to (400, 200) the
  // middle is (200, 100), and a = 150, b = -120 put the first point at (350, -20).
  Vec3 m{(s.x + e.x) / 2, (s.y + e.y) / 2, 0};
  return {{m.x + a, m.y + b, 0}, {m.x + c, m.y + d, 0}};
}

float MapView::Heading(Vec3 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // The heading turns anticlockwise from straight up. A step of (-1, 1) gives 45; on the right
  // side (1, 1) is 135 degrees from straight down, so it gives 315.
  if (v.x < 0 && v.y != 0) return len < 1e-15f ? 0 : Angle({0, 1, 0}, v);
  if (v.x > 0 && v.y != 0) return len < 1e-15f ? 180 : 180 + Angle({0, -1, 0}, v);
  return 0;
}

void MapView::PlayPlaneFlyNextCity(Vec3 startPos, Vec3 endPos, std::function<void()> callback) {
  if (!PlaneObj) {
    // Without a plane the callback still runs, so the new level is stored and the blocker lifted.
    if (callback) callback();
    return;
  }
  PlaneObj->SetLocalPosition(startPos);
  // The first heading is measured from the start, not from where an earlier flight ended.
  planeLast_ = startPos;
  PlaneObj->SetActive(true);
  if (PlaneLine) {
    PlaneLine->node()->SetActive(true);
    PlaneLine->posCount = 0;
  }
  // Drawn one by one because C++ does not fix the order in which function arguments are evaluated;
  // this keeps the same random sequence giving the same curve.
  int a = DrawOffset(), b = DrawOffset(), c = DrawOffset(), d = DrawOffset();
  lastCurve_ = ControlPoints(startPos, endPos, a, b, c, d);
  Vec3 span{endPos.x - startPos.x, endPos.y - startPos.y, endPos.z - startPos.z};
  // The time comes from the straight distance, so a strongly bent path is flown faster than
  // kPlaneSpeed.
  lastFlightSeconds_ = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z) / kPlaneSpeed;
  flying_ = true;
  planeTween_ = DOLocalPath(PlaneObj, {lastCurve_.c1, lastCurve_.c2, endPos}, lastFlightSeconds_, PathType::CubicBezier)
                    .SetEase(Ease::Linear)
                    .SetTarget(PlaneObj)
                    .OnUpdate([this] {
                      Vec3 pos = PlaneObj->LocalPosition();
                      if (PlaneLine) PlaneLine->ByPosRenderTheLine(pos);
                      // The map moves against the plane at each step, which keeps the plane in the
                      // middle of the view.
                      MoveTheMapSetViewportCenter(pos);
                      // The heading comes from the last step taken, so planeLast_ may be renewed
                      // only after it has been used.
                      Vec3 v{pos.x - planeLast_.x, pos.y - planeLast_.y, pos.z - planeLast_.z};
                      PlaneObj->SetLocalEulerAngles({0, 0, Heading(v) - 32});
                      planeLast_ = pos;
                    })
                    .OnComplete([this, callback = std::move(callback)] {
                      // Cleared before the callback, so code run from there already sees the
                      // flight as over.
                      flying_ = false;
                      if (callback) callback();
                      Show(PlaneObj, false);
                      if (PlaneLine) {
                        // The trail is restarted at the landing point and then hidden.
                        PlaneLine->Restart(PlaneObj->LocalPosition());
                        Show(PlaneLine->node(), false);
                      }
                    });
}

void MapView::SetPlayLevel() {
  PlayerInfoData p = Storage::GetPlayerInfoData();
  // Reads the stored level, so the new level must be saved before this is called.
  p.playerLv = Storage::CurrentPlayGameLevel();
  Storage::SavePlayerInfoData(&p);
  if (EventHub::FreshRoleLv.Count() > 0) EventHub::FreshRoleLv.Invoke();
}

RR_REGISTER_COMPONENT(MapView);

}  // namespace rr
