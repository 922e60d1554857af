/*
 * Adds two text commands that steer ads in a running game: one sets a forced outcome on the ad
 * network device, the other rewinds the interstitial timer of the playback service. Both check
 * their arguments before they look for the engine or the service, and on failure they fill the
 * error text and return false with nothing changed.
 */
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_commands.h"
#include "platform/devices/ad_network.h"
#include "services/ad_playback_service.h"

namespace rr {

namespace {

// ads.force reward|noFill|displayFail|closeEarly|off [rewarded|interstitial]: what the ad
// stand-in does from now on, for both formats or one.
bool ForceOutcome(const std::vector<std::string>& args, std::string* error) {
  Engine* e = Engine::Current();
  std::optional<AdForcedOutcome> o;
  if ((args.size() == 1 || args.size() == 2) && !args[0].empty()) o = ParseAdForcedOutcome(args[0]);
  int format = -1;  // both
  if (args.size() == 2 && args[1] == "rewarded") format = int(AdFormat::Rewarded);
  if (args.size() == 2 && args[1] == "interstitial") format = int(AdFormat::Interstitial);
  // A second word that names neither format leaves format at -1, so "reward banner" is refused
  // here instead of being taken as both formats.
  if (!o || (args.size() == 2 && format < 0)) {
    *error = "usage: ads.force reward|noFill|displayFail|closeEarly|off [rewarded|interstitial]";
    return false;
  }
  if (!e) {
    *error = "no game is running";
    return false;
  }
  const AdForcedOutcome outcome = o.value_or(AdForcedOutcome::None);
  if (format >= 0)
    e->Get<AdNetwork>().SetForcedOutcome(AdFormat(format), outcome);
  else
    e->Get<AdNetwork>().SetForcedOutcome(outcome);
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
  // Minus one interval makes the elapsed time reach the interval even at clock zero: with 60 it
  // stores -60, and 0 - (-60) = 60.
  s->IvLastPlayTime = -double(s->IVInterval);
  return true;
}

}  // namespace

RR_REGISTER_GAME_COMMAND("ads.force", ForceOutcome);
RR_REGISTER_GAME_COMMAND("ads.cooldown", ResetCooldown);

}  // namespace rr
