/*
 * Adds Direction times Speed times the frame's duration to the node's local Euler angles, so the
 * turn does not depend on frame rate.
 */
#include "shell/rotation.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace rr {

void Rotation::Update() {
  Engine* e = Engine::Current();
  if (!e || !node()) return;
  node()->SetLocalEulerAngles(node()->LocalEulerAngles() + Direction * (Speed * e->GetTime().deltaTime));
}

RR_REGISTER_COMPONENT(Rotation);

}  // namespace rr
