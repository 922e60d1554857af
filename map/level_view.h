#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"
#include "shell/view_base.h"

namespace rr {

class LevelConfig;
class Prefab;
class ScrollRect;

// One city card of the level list: icon, name, level number, lock and current-city marker.
class levelCityItem : public Behaviour {
  RR_COMPONENT(levelCityItem)
 public:
  Image* Icon = nullptr;
  Image* baseImg = nullptr;
  Node* mask = nullptr;
  Node* lockObj = nullptr;
  Node* seleObj = nullptr;
  Text* nameText = nullptr;
  Text* levelText = nullptr;
  Text* nameTextIn = nullptr;
  Text* levelTextIn = nullptr;
  std::string baseImages;  // the atlas of the card backgrounds ("" = top-level sprites)
  int selfIndex = 0;

  void BindParts();
  void UpdateNameAndIcon(int index, const std::string& id, const std::string& icon_name);
  void InitTheItemState(int index);
  void ShowLock(bool isTrue);
  void OnClickSelf();
  void Update() override;

  template <class A>
  void PrefabFields(A& a) {
    a.Field("baseImages", baseImages);
  }
};

// Every city as a card, two to a row, with locks on the cities not reached yet and a marker on
// the current one; a tap shows that city on the map.
class LevelView : public ViewBase {
  RR_COMPONENT(LevelView)
 public:
  ScrollRect* scrollRect = nullptr;
  Node* listContent = nullptr;
  float spacing = 30;
  int CurrSeleCityIndex = 0;
  std::vector<Node*> objects;
  const LevelConfig* LevelConfigData = nullptr;

  void Bind(Binder& b) override;
  // The parts of a row (its own prefab, Prefabs/LevelCityRow) that the cards drive.
  static void BindRow(Binder& b);
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;

  void AddObject(int index);
  void RefreshHeight();
  void SetScrollRollValue(int levelIndex);
  void SwitchCitySeleItem(int newIndex);
  levelCityItem* Card(int index) const;  // by 0-based level index

  template <class A>
  void PrefabFields(A& a) {
    a.Field("spacing", spacing);
  }

 private:
  std::shared_ptr<const Prefab> rowPrefab_;
};

}  // namespace rr
