// Replay and test commands of the tutorial guide.
#include "platform/core/game_commands.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {
namespace {

// "guide.finish": the player is past the tutorial, as a store from a finished tutorial holds it;
// a guide step on screen goes away.
bool FinishGuide(const std::vector<std::string>& args, std::string* error) {
  if (!args.empty()) return *error = "takes no arguments", false;
  Storage::SetIsGuideOver(true);
  ViewManager* vm = ViewManager::Instance();
  if (vm && vm->IsViewOpened("GuideView")) vm->CloseView(std::string("GuideView"));
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("guide.finish", FinishGuide);

}  // namespace rr
