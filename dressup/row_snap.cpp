/*
 * Brings a scroll row to rest on an entry line after a drag. Arrange records the start position,
 * and offsets are measured from it. Update then notes a drag, waits for the glide to slow, picks
 * the rest place and eases the content there over the following frames. A new drag at any point
 * cancels the easing.
 */
#include "dressup/row_snap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/ease.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"

namespace rr {

// Call this after the content is at its start, as that position becomes offset 0. It also drops a
// pending or running settle, so a rebuilt row does not drift.
void RowSnap::Arrange(ScrollRect* row, float pitch, bool horizontal) {
  row_ = Handle<ScrollRect>(row);
  pitch_ = pitch;
  horizontal_ = horizontal;
  released_ = settling_ = false;
  Node* content = row && row->content ? row->content.Get() : nullptr;
  home_ = content ? content->LocalPosition() : Vec3{};
}

float RowSnap::Offset() const {
  ScrollRect* row = row_.Get();
  Node* content = row && row->content ? row->content.Get() : nullptr;
  if (!content) return 0;
  Vec3 p = content->LocalPosition();
  // Scrolling a vertical row shows the entries below (the content moves up); a horizontal
  // one shows those on the right (the content moves left).
  return horizontal_ ? home_.x - p.x : p.y - home_.y;
}

float RowSnap::Range() const {
  ScrollRect* row = row_.Get();
  Node* content = row && row->content ? row->content.Get() : nullptr;
  if (!content) return 0;
  Node* view = row->viewport ? row->viewport.Get() : row->node();
  Rect c = content->LocalRect(), v = view->LocalRect();
  return std::max(0.f, horizontal_ ? c.w - v.w : c.h - v.h);
}

float RowSnap::RestNear(float offset) const {
  float range = Range();
  if (pitch_ <= 0 || range <= 0) return std::clamp(offset, 0.f, range);
  offset = std::clamp(offset, 0.f, range);
  float line = std::round(offset / pitch_) * pitch_;
  if (line > range) line = std::floor(range / pitch_) * pitch_;
  // The far end is a rest place too: the last line need not start at the edge there.
  return std::fabs(range - offset) < std::fabs(line - offset) ? range : line;
}

void RowSnap::SetOffset(float offset) {
  ScrollRect* row = row_.Get();
  Node* content = row && row->content ? row->content.Get() : nullptr;
  if (!content) return;
  Vec3 p = content->LocalPosition();
  if (horizontal_)
    p.x = home_.x - offset;
  else
    p.y = home_.y + offset;
  content->SetLocalPosition(p);
  row->onValueChanged.Invoke(row->NormalizedPosition());
}

void RowSnap::Update() {
  ScrollRect* row = row_.Get();
  Engine* engine = Engine::Current();
  if (!row || !engine) return;
  if (row->IsDragging() || !(horizontal_ ? row->horizontal : row->vertical)) {
    // During a drag this arms the settle for when the finger lifts; a row whose axis is switched
    // off is disarmed instead.
    released_ = row->IsDragging();
    settling_ = false;
    return;
  }
  if (settling_) {
    // Unscaled time lets the row finish settling even when game time is slowed or stopped.
    t_ = std::min(1.f, t_ + float(engine->GetTime().unscaledDeltaTime) / kSettleSeconds);
    SetOffset(from_ + (to_ - from_) * EaseAt(Ease::OutQuad, t_));
    if (t_ >= 1) settling_ = false;
    return;
  }
  if (!released_) return;
  Vec2 v = row->Velocity();
  if (std::fabs(horizontal_ ? v.x : v.y) > kSettleSpeed) return;
  released_ = false;
  from_ = Offset();
  to_ = RestNear(from_);
  // Less than half a unit off counts as already at rest.
  if (std::fabs(to_ - from_) < 0.5f) return;
  row->StopMovement();
  t_ = 0;
  settling_ = true;
}

RR_REGISTER_COMPONENT(RowSnap);

}  // namespace rr
