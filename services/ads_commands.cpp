#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_commands.h"
#include "platform/devices/ad_network.h"
#include "services/ad_playback_service.h"

namespace rr {

namespace {

// ads.force reward|noFill|displayFail|closeEarly|off: what the ad stand-in does from now on.
bool ForceOutcome(const std::vector<std::string>& args, std::string* error) {
  Engine* e = Engine::Current();
  std::optional<AdForcedOutcome> o = args.size() == 1 ? ParseAdForcedOutcome(args[0]) : std::nullopt;
  if (!o || args[0].empty()) {
    *error = "usage: ads.force reward|noFill|displayFail|closeEarly|off";
    return false;
  }
  if (!e) {
    *error = "no game is running";
    return false;
  }
  e->Get<AdNetwork>().SetForcedOutcome(*o);
  return true;
}

// ads.cooldown reset: the interstitial cool-down counts as run out (a long wait skipped).
bool ResetCooldown(const std::vector<std::string>& args, std::string* error) {
  if (args.size() != 1 || args[0] != "reset") {
    *error = "usage: ads.cooldown reset";
    return false;
  }
  AdPlaybackService* s = AdPlaybackService::Instance();
  if (!s) {
    *error = "no ad service is running";
    return false;
  }
  s->IvLastPlayTime = -double(s->IVInterval);
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("ads.force", ForceOutcome);
RR_REGISTER_GAME_COMMAND("ads.cooldown", ResetCooldown);

}  // namespace rr
