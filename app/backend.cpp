/*
 * Reports that no window can open and returns an empty headless backend.
 */
#include "app/backend.h"

namespace rr {

std::optional<Backend> OpenWindowBackend(Engine&, std::string* why) {
  if (why) *why = "this build has no window backend yet";
  return std::nullopt;
}

Backend OpenHeadlessBackend(Engine&) { return {}; }

}  // namespace rr
