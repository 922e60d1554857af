/*
 * Flies a pooled effect along a curve between two nodes, then returns it to its pool and reports
 * completion. Init gathers the child nodes once, and Open uses them for each flight.
 */
#include "dressup/trail_effect.h"

#include "platform/core/component_registry.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "shell/bezier_tool.h"

namespace rr {

void TrailEffect::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  trailobjs.clear();
  for (size_t i = 0; i < node()->ChildCount(); ++i) trailobjs.push_back(node()->Child(i));
}

void TrailEffect::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  _data = std::dynamic_pointer_cast<TrailEffectData>(data);
  Node* start = _data ? _data->startTrans.Get() : nullptr;
  Node* target = _data ? _data->targtTrans.Get() : nullptr;
  if (!start || !target) {
    if (_data && _data->trailpool) _data->trailpool->Collect(this);
    return;
  }
  // The children are off while the node jumps to the start, so they do not show the jump.
  for (Node* n : trailobjs) n->SetActive(false);
  Vec3 from = start->WorldPosition(), to = target->WorldPosition();
  node()->SetWorldPosition(from);
  for (Node* n : trailobjs) n->SetActive(true);
  float c = Random::Range(0, 100) > 50 ? 0.2f : -0.2f;
  // The curve bends through the midpoint shifted by 0.2 or -0.2 on both x and y, so flights vary.
  Vec3 control = from + (to - from) * 0.5f + Vec3(c, c, 0);
  std::shared_ptr<TrailEffectData> d = _data;
  // The handle guards against the effect being destroyed in flight; the captured data keeps
  // `complete` callable even then.
  Handle<TrailEffect> self(this);
  DOPath(node(), BezierTool::Bezier2Path(from, control, to), 1.5).SetEase(Ease::InCubic).OnComplete([self, d] {
    if (TrailEffect* t = self.Get(); t && d->trailpool) d->trailpool->Collect(t);
    if (d->complete) d->complete();
  });
}

RR_REGISTER_COMPONENT(TrailEffect);

}  // namespace rr
