/*
 * Reads a city's number from the name of its parent node and shows the marker to match the
 * player's level. Start leads to InitName, which stores the number, writes both name texts and
 * hands the current level to ShowState. BindParts runs from whichever of these two finds flagImg
 * null, so ShowState can also be called from outside before Start has run.
 */
#include "map/map_city_flag.h"

#include <charconv>

#include "data/shell_tables.h"
#include "map/map_level.h"
#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/global.h"
#include "shell/show_text.h"
#include "platform/core/node_helpers.h"

namespace rr {

const char* MapCityFlag::AnimName(int index) {
  // The order must match AnimNameEnum, whose values are used as the index.
  static constexpr const char* names[] = {"flagImg_kong", "flagImg_daiji", "flagImg_bianxiao", "flagImg_bianda"};
  return index >= 0 && index < 4 ? names[index] : nullptr;
}

void MapCityFlag::BindParts() {
  Node* n = node();
  flagImg = n->FindChild("flagImg");
  textBg = n->FindChild("textBg");
  currSeleLevel = n->FindChild("currSeleLevel");
  passedCity = n->FindChild("passedCity");
  unLock = n->FindChild("unLock");
  Node* name1 = n->Find("textBg/cityName");
  Node* name2 = n->FindChild("cityName2");
  cityName = name1 ? name1->GetComponent<Text>() : nullptr;
  cityName2 = name2 ? name2->GetComponent<Text>() : nullptr;
}

void MapCityFlag::Start() {
  if (auto* canvas = node()->GetComponent<Canvas>()) canvas->sortingLayer = "Default";
  InitName();
}

void MapCityFlag::InitName() {
  if (!flagImg) BindParts();
  Node* parent = node()->Parent();
  if (!parent) return;
  const std::string& name = parent->Name();
  int parsed = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  // The whole name must be a number: "12" gives 12, while "12a" leaves num, the texts and the
  // marks as they were.
  if (ec != std::errc() || ptr != name.data() + name.size()) return;
  num = parsed;
  // The boxes are declared once for all cities with the map's card (map_view.cpp).
  std::string label = FormatText(std::to_string(30000 + num));
  if (cityName) cityName->text = label;
  if (cityName2) cityName2->text = label;
  ShowState(MapLevel::Current());
}

void MapCityFlag::ShowState(int level) {
  if (!flagImg) BindParts();
  // At level 5, city 5 shows its flag and plate, city 3 the passed mark and city 6 the lock.
  Show(currSeleLevel, num == level);
  Show(flagImg, num == level);
  Show(textBg, num == level);
  Show(passedCity, num < level);
  // The lock stays on cities ahead only (a passed or current city shows no lock).
  Show(unLock, num > level);
  SetNewCityBoxColliderState(num <= level);
}

void MapCityFlag::SetNewCityBoxColliderState(bool isTrue) {
  // The collider sits on the parent, the city node itself, so a city without one is left alone.
  if (Node* parent = node()->Parent())
    if (auto* box = parent->GetComponent<BoxCollider2D>()) box->SetEnabled(isTrue);
}

void MapCityFlag::PlayTheFlagAnim(int index) {
  const char* state = AnimName(index);
  if (!state || !flagImg) return;
  if (auto* anim = flagImg->GetComponent<Animator>()) anim->Play(state);
}

RR_REGISTER_COMPONENT(MapCityFlag);

}  // namespace rr
