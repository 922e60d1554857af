#include "app/game_start.h"

#include <string>

#include "platform/core/engine.h"
#include "shell/view_manager.h"

namespace rr {

void StartGame(Engine&) {}

void EndGame() { ViewManager::DestroyInstance(); }

std::function<bool(std::string_view)> ViewOpenQuery() {
  return [](std::string_view name) {
    ViewManager* vm = ViewManager::Instance();
    return vm && vm->IsViewOpened(std::string(name));
  };
}

}  // namespace rr
