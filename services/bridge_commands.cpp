#include <string>
#include <vector>

#include "platform/core/game_commands.h"
#include "platform/devices/android_bridge.h"

namespace rr {

namespace {

// bridge.permission allow|deny|never|dialog: how the next permission requests are answered
// (dialog: the player answers in the system dialog again).
bool ScriptPermission(const std::vector<std::string>& args, std::string* error) {
  const std::string word = args.size() == 1 ? args[0] : "";
  if (word == "allow") {
    AndroidBridge::SetScriptedAnswer(PermissionAnswer::Granted);
  } else if (word == "deny") {
    AndroidBridge::SetScriptedAnswer(PermissionAnswer::Denied);
  } else if (word == "never") {
    AndroidBridge::SetScriptedAnswer(PermissionAnswer::DeniedAndDontAskAgain);
  } else if (word == "dialog") {
    AndroidBridge::SetScriptedAnswer(std::nullopt);
  } else {
    *error = "usage: bridge.permission allow|deny|never|dialog";
    return false;
  }
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("bridge.permission", ScriptPermission);

}  // namespace rr
