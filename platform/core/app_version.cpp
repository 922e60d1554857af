/*
 * Returns the build's RR_APP_VERSION macro as a string view.
 */
#include "platform/core/app_version.h"

namespace rr {

std::string_view ApplicationVersion() { return RR_APP_VERSION; }

}  // namespace rr
