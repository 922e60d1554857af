// A replay command that opens the rating prompt without fighting a battle at level 3 first.
#include <string>
#include <vector>

#include "battle/reputation_view.h"
#include "platform/core/game_commands.h"
#include "shell/global.h"
#include "shell/view_manager.h"

namespace rr {

namespace {

bool OpenCommand(const std::vector<std::string>&, std::string* error) {
  if (!Global::VM) {
    *error = "the game is not running";
    return false;
  }
  Global::VM->PushView<ReputationView>();
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("rating.open", OpenCommand);

}  // namespace rr
