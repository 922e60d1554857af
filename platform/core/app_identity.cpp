/*
 * Keeps one program-wide identity in a function-local static, so reading it before it is set gives
 * the defaults.
 */
#include "platform/core/app_identity.h"

#include <utility>

namespace rr {

namespace {
AppIdentity& Slot() {
  static AppIdentity identity;
  return identity;
}
}  // namespace

const AppIdentity& CurrentAppIdentity() { return Slot(); }
void SetAppIdentity(AppIdentity identity) { Slot() = std::move(identity); }

}  // namespace rr
