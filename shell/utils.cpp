/*
 * Passes messages to the log and reads the time from the current engine's clock or, when no engine
 * is current, from a WallClock made for the call.
 */
#include "shell/utils.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rr {

void Utils::Print(const std::string& message) { Log::Info(message); }
void Utils::Error(const std::string& message) { Log::Error(message); }

DateTime Utils::GetNowTime() {
  if (Engine* e = Engine::Current()) return e->Clock().Now();
  return WallClock().Now();
}

int64_t Utils::GetCurDateTimep() {
  if (Engine* e = Engine::Current()) return e->Clock().NowEpoch();
  return WallClock().NowEpoch();
}

}  // namespace rr
