/*
 * Shows a short effect where the pointer goes down and offers a layer that blocks touches.
 * ClickEffView binds the effect component found on its own root, which then polls the input queue
 * in Update. Each press takes a node from the pool, places and plays it, and schedules its return;
 * returns_ keeps the ids of those tasks.
 */
#include "shell/click_eff_view.h"

#include <algorithm>

#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/input_queue.h"
#include "platform/core/world.h"
#include "shell/global.h"

namespace rr {

void ClickEffView::Bind(Binder& b) {
  zhezhao = b.Node("zhezhao");
  if (auto* effects = b.Root()->GetComponent<ScreenClickEffect>()) effects->Bind(b);
}

void ClickEffView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  ShowDisableClickZhezhao(false);
}

void ClickEffView::ShowDisableClickZhezhao(bool isTrue) {
  if (zhezhao) zhezhao->SetActive(isTrue);
}

void ScreenClickEffect::Bind(Binder& b) {
  root = b.Node("root");
  clickEffPool.template_ = Handle<Node>(b.Node("templates/ClickEff"));
  clickEffPool.parent = Handle<Node>(root);
}

Vec3 ScreenClickEffect::EffectPosition(Vec2 pointer) const {
  const int screenW = int(Global::ScreenSize.x), screenH = int(Global::ScreenSize.y);
  // x is measured against the reference width, y against this layer's own height: pointer (270,
  // 480) on a layer 2400 high gives (-270, 600).
  float h = node()->RectSize().y;
  float x = pointer.x / float(screenW) * Global::ScreenSize.x - Global::ScreenSize.x / 2;
  // The pointer runs downwards from the top; the layer's y runs upwards from its centre.
  float y = h * float(screenH / 2 - pointer.y) / float(screenH);
  return {x, y, 0};
}

void ScreenClickEffect::Update() {
  Engine* e = Engine::Current();
  if (!e) return;
  InputQueue& input = e->Get<InputQueue>();
  if (input.pressedThisFrame) Spawn(input.lastPointer);
}

void ScreenClickEffect::Spawn(Vec2 pointer) {
  Node* eff = clickEffPool.Get(root);
  if (!eff) return;
  eff->SetLocalScale(Vec3::One());
  // Switched off while it is moved, so a reused node does not show at its old place.
  eff->SetActive(false);
  eff->SetLocalPosition(EffectPosition(pointer));
  eff->SetActive(true);
  if (auto* anim = eff->GetComponent<Animator>(); anim && anim->HasState("tap")) anim->Play("tap", false);
  if (auto* fx = eff->GetComponentInChildren<ParticleEffect>(true)) fx->Play();
  Scheduler& scheduler = Engine::Current()->GetScheduler();
  // Forgets the tasks that are no longer pending, so the list does not grow with every tap.
  std::erase_if(returns_, [&scheduler](TaskId t) { return !scheduler.IsPending(t); });
  // A handle, because the node may be gone before the 0.3 s are up.
  Handle<Node> h(eff);
  returns_.push_back(scheduler.Delay(
      GetID(), 0.3,
      [this, h] {
        if (Node* n = h.Get()) clickEffPool.Collect(n);
      },
      true));
}

// The pending returns are cancelled before the pool is cleared; otherwise they would still fire
// and collect nodes the pool has already dealt with.
void ScreenClickEffect::ClearAllClickEffObj() {
  if (Engine* e = Engine::Current())
    for (TaskId t : returns_) e->GetScheduler().Cancel(t);
  returns_.clear();
  clickEffPool.Clear();
}

RR_REGISTER_COMPONENT(ClickEffView);
RR_REGISTER_COMPONENT(ScreenClickEffect);

}  // namespace rr
