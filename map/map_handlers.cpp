/*
 * Passes taps and touches on the map's nodes to the open MapView, choosing the action or the city
 * by the node's name. The view is looked up again at each event, so input that comes while the map
 * is closed, or with no ViewManager, does nothing.
 */
#include "map/map_handlers.h"

#include <charconv>

#include "data/game_data_tool.h"
#include "map/map_view.h"
#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "shell/view_manager.h"

namespace rr {

namespace {
MapView* OpenMap() {
  ViewManager* vm = ViewManager::Instance();
  return vm && vm->IsViewOpened("MapView") ? vm->GetView<MapView>() : nullptr;
}
}  // namespace

void ColliderClickHandler::OnPointerClick(const PointerEventData&) {
  MapView* map = OpenMap();
  if (!map) return;
  const std::string& name = node()->Name();
  if (name == "BtnPlayArea") {
    map->OnClickBtnPlay();
  } else if (name == "MapBtnGPS") {
    GameDataTool::ResetSelectStage();
    map->OnBtnGPS();
  }
}

void ColliderClickMapCityHandler::OnPointerClick(const PointerEventData&) {
  MapView* map = OpenMap();
  if (!map) return;
  const std::string& name = node()->Name();
  int num = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), num);
  // The whole name must be a number: "12" opens city 12, while "12a" or an empty name is dropped.
  if (ec != std::errc() || ptr != name.data() + name.size()) return;
  map->OnClickCurrCity(num);
}

void MapClickHandler::OnPointerDown(const PointerEventData&) {
  if (MapView* map = OpenMap()) map->OnBtnMap();
}

RR_REGISTER_COMPONENT(ColliderClickHandler);
RR_REGISTER_COMPONENT(ColliderClickMapCityHandler);
RR_REGISTER_COMPONENT(MapClickHandler);

}  // namespace rr
