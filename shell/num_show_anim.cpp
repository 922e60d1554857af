/*
 * Plays one floating number from a pool: Open starts the clip and the count together, and a delay
 * as long as the clip hands the item back.
 */
#include "shell/num_show_anim.h"

#include <algorithm>

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"
#include "shell/pool_manager.h"

namespace rr {

void NumShowAnim::Bind(Binder& b) {
  moveAnim = b.Get<Animator>("");
  textNum = b.Get<Text>("textNum");
}

void NumShowAnim::BindSelf() {
  // Binds the item from its own node when its parts are still unset, so Init does not depend on an
  // earlier Bind.
  if (moveAnim && textNum) return;
  Binder b(*this);
  Bind(b);
}

void NumShowAnim::Init(ViewDataPtr data) {
  BindSelf();
  ViewBase::Init(data);
}

void NumShowAnim::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  auto d = std::dynamic_pointer_cast<NumShowAnimData>(data);
  if (!d || !moveAnim || !textNum) return;
  moveAnim->Play("addnum", false);
  // The clip's length sets the pace: the number counts during all but its last half second.
  float length = moveAnim->ClipLength("addnum");
  DOKill(textNum);
  textNum->text = "0";
  // A 1.25 s clip counts for 0.75 s; one of 0.5 s or less gets a duration of 0. A negative number
  // counts down from 0.
  DOInt(0, d->number, std::max(0.f, length - 0.5f), [t = textNum](int v) {
    t->text = std::to_string(v);
  }).SetTarget(textNum);
  PoolManager* pool = d->pool;
  Engine::Current()->GetScheduler().Delay(
      GetID(), length,
      [this, pool] {
        if (pool) pool->Collect(this);
      },
      true);
}

RR_REGISTER_COMPONENT(NumShowAnim);

}  // namespace rr
