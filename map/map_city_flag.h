#pragma once
#include <string>

#include "platform/core/component.h"

namespace rr {

class Animator;
class Text;

// A city's marker on the map: its flag, name plate, current-level marker, passed mark and lock,
// set from the player's level at its first frame.
class MapCityFlag : public Behaviour {
  RR_COMPONENT(MapCityFlag)
 public:
  enum class AnimNameEnum { flagImg_kong = 0, flagImg_daiji = 1, flagImg_bianxiao = 2, flagImg_bianda = 3 };
  static const char* AnimName(int index);  // null outside the enumeration

  int num = 0;
  Text* cityName = nullptr;
  Text* cityName2 = nullptr;
  Node* currSeleLevel = nullptr;
  Node* passedCity = nullptr;
  Node* flagImg = nullptr;
  Node* textBg = nullptr;
  Node* unLock = nullptr;

  void Start() override;
  void BindParts();
  void InitName();
  // Shows the marks for the player's level `level` (InitName calls it with the stored level).
  void ShowState(int level);
  void SetNewCityBoxColliderState(bool isTrue);
  void PlayTheFlagAnim(int index);
};

}  // namespace rr
