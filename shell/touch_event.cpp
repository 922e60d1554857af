/*
 * Registers TouchEvent as a component; its handlers are inline in the header.
 */
#include "shell/touch_event.h"

#include "platform/core/component_registry.h"

namespace rr {

RR_REGISTER_COMPONENT(TouchEvent);

}  // namespace rr
