#pragma once
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/tween.h"
#include "shell/view_base.h"

namespace rr {

class Animator;
class BoxCollider2D;
class Camera;
class FlightPath;
class LevelConfig;
class MapCityFlag;
class MapScroll;
class ParticleEffect;

// The world map: one city per level, the city card, the locate button, and the plane that
// flies to the next city after a won battle. Cities up to the player's level can be tapped.
class MapView : public ViewBase {
  RR_COMPONENT(MapView)
 public:
  // Centring on a city leaves room above it for the card: this much of the screen's height.
  static constexpr float kCardRoom = 0.234375f;
  static constexpr float kPlaneSpeed = 500;  // map units a second

  Node* MapObj = nullptr;
  Node* cityLayer = nullptr;
  Node* selectEff = nullptr;
  Node* CityCard = nullptr;
  Node* cardBg = nullptr;
  Node* cardKk = nullptr;
  Image* CC_icon = nullptr;
  Text* CC_lv = nullptr;
  Text* CC_name = nullptr;
  Node* CC_passed = nullptr;
  Button* CityCardBtnGo = nullptr;
  Node* BtnPlayArea = nullptr;
  Node* MapBtnGPS = nullptr;
  Animator* gpsAnim = nullptr;
  Node* PlaneObj = nullptr;
  FlightPath* PlaneLine = nullptr;
  Node* Eff_feixing_End = nullptr;
  MapScroll* scroll = nullptr;
  Camera* mapCamera = nullptr;

  const LevelConfig* LevelConfigData = nullptr;
  bool CityCardIsShow = false;
  bool IsShowCityCarding = false;
  bool IsHideCityCarding = false;

  void Bind(Binder& b) override;
  void RegisterEvent() override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void Update() override;
  // The shown pictures of the template and the tiles in view of the city the map opens on from
  // the menu's map tab (which selects the current level).
  void FirstFramePictures(std::vector<std::string>& out) const override;

  void OnClickBtnPlay();
  void OnBtnGPS();
  void OnClickCurrCity(int num);
  void OnBtnMap();
  // After a battle: a win moves the player on (a replayed city only refreshes the card), a
  // loss changes nothing but the card state.
  void UnlockNextLevel();
  void LoseCurrLevel();
  void SearchTheCity(int level);

  void MoveTheCitySetViewportCenter(int index);
  // Where MapObj goes to centre a city at `city` (its place on the map), under its card.
  static Vec3 CentredOn(Vec3 city);
  void MoveTheMapSetViewportCenter(Vec3 pos);
  void SetCityCardContent(int index);
  void ShowCityCard();
  void HideCityCard(float animDuration);
  void ChangeCurrFlagAnimState(int index, int stateIndex);
  void ShowCurrSeleCityEff(int index);
  void PlayPlaneFlyNextCity(Vec3 startPos, Vec3 endPos, std::function<void()> callback);
  void SetPlayLevel();
  bool CheckCurrCityIsInCanvas(const Camera* camera, const Node* obj) const;

  Node* City(int level) const;
  MapCityFlag* Flag(int level) const;
  // The heading rule of the flight: the plane's angle about z (before its -32 degrees) for a
  // step v.
  static float Heading(Vec3 v);
  // The flight's two control points for a start, an end and four drawn offsets.
  struct Curve {
    Vec3 c1, c2;
  };
  static Curve ControlPoints(Vec3 s, Vec3 e, int a, int b, int c, int d);
  static int DrawOffset();
  // The last flight's control points and duration (for tests and the flight's trail).
  const Curve& LastCurve() const { return lastCurve_; }
  double LastFlightSeconds() const { return lastFlightSeconds_; }
  bool Flying() const { return flying_; }

 private:
  void Blocker(bool on);
  // A selected level outside the table (a damaged store) becomes the shown current level.
  void ClampSelectStage();
  // The city the map centres on for a selected level and a table of `count` levels: the
  // selected one, or the shown current level when the selection lies outside the table.
  static int OpeningCity(int selected, int count);
  void ShowCardFor(int level);
  int LevelCount() const;
  Curve lastCurve_;
  double lastFlightSeconds_ = 0;
  bool flying_ = false;
  Vec3 planeLast_;
  TweenRef planeTween_;
};

}  // namespace rr
