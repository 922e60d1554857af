// Replay commands of the map: the end of a battle without playing one, so the plane's flight
// can be played, tested and shown on its own.
//   game map.win   the battle for the selected city was won (MapView::UnlockNextLevel)
//   game map.lose  it was lost (MapView::LoseCurrLevel)
#include <string>
#include <vector>

#include "map/map_view.h"
#include "platform/core/game_commands.h"
#include "shell/view_manager.h"

namespace rr {

namespace {

MapView* OpenMap(std::string* error) {
  ViewManager* vm = ViewManager::Instance();
  if (!vm || !vm->IsViewOpened("MapView")) {
    if (error) *error = "the map is not open";
    return nullptr;
  }
  return vm->GetView<MapView>();
}

bool NoArguments(const std::vector<std::string>& args, std::string* error) {
  if (args.empty()) return true;
  if (error) *error = "takes no arguments";
  return false;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("map.win", [](const std::vector<std::string>& args, std::string* error) {
  if (!NoArguments(args, error)) return false;
  MapView* map = OpenMap(error);
  if (!map) return false;
  map->UnlockNextLevel();
  return true;
});

RR_REGISTER_GAME_COMMAND("map.lose", [](const std::vector<std::string>& args, std::string* error) {
  if (!NoArguments(args, error)) return false;
  MapView* map = OpenMap(error);
  if (!map) return false;
  map->LoseCurrLevel();
  return true;
});

}  // namespace rr
