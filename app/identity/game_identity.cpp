// The game's identity, handed to the engine before anything else runs (every program that links
// the game: the game itself, its tests and benchmarks).
#include "platform/core/app_identity.h"
#include "platform/core/settings.h"

#include "app/identity/build_settings.h"

namespace rr {
namespace {

const bool kIdentityGiven = [] {
  AppIdentity id;
  id.windowTitle = "Runway Rivals";
  id.dataFolderName = "RunwayRivals";
  id.logFileName = "runway-rivals.log";
  // The build's settings file is the one place the defaults are written.
  id.defaultSettings = std::string(kBuildSettings);
  SetAppIdentity(std::move(id));
  Settings::Current() = Settings();
  return true;
}();

}  // namespace
}  // namespace rr
