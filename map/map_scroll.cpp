/*
 * Moves the map content with the finger, then lets it glide or spring back after release. A drag
 * begins by killing code-driven tweens and old speeds, follows raw_ and keeps a smoothed
 * velocity_; its end sets settling_, and Update then works each axis until both are at rest.
 */
#include "map/map_scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/tween.h"

namespace rr {

namespace {

// Past an edge the content follows the finger less and less, never more than one view away.
float RubberDelta(float overStretch, float viewSize) {
  // With a view of 1080, a pull of 1080 past the edge shows about 383: 1 - 1 / 1.55 is 0.355 of
  // the view.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // A step that would pass the target ends on it, so the spring does not swing.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// Content 2160 wide in a view of 1080 may sit from x -1080 to 0. The min and max with 0 keep the
// low bound from exceeding the high one, which std::clamp requires.
Vec2 MapScroll::MinPosition() const { return {std::min(0.f, viewSize.x - contentSize.x), 0}; }
Vec2 MapScroll::MaxPosition() const { return {0, std::max(0.f, contentSize.y - viewSize.y)}; }

Vec2 MapScroll::Clamped(Vec2 p) const {
  Vec2 lo = MinPosition(), hi = MaxPosition();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

void MapScroll::StopMovement() {
  velocity_ = {};
  springVelocity_ = {};
  settling_ = false;
}

void MapScroll::OnBeginDrag(const PointerEventData&) {
  DOKill(node());
  StopMovement();
  dragging_ = true;
  // Starting from the present position keeps the content from jumping when it is caught in
  // mid-glide.
  raw_ = node()->LocalPosition().xy();
  if (onBeginDrag) onBeginDrag();
}

void MapScroll::OnDrag(const PointerEventData& d) {
  if (!dragging_) return;
  // Screen y runs down, the map's y runs up.
  Vec2 step{d.delta.x, -d.delta.y};
  raw_ = raw_ + step;
  Vec2 bounded = Clamped(raw_);
  Vec2 shown{bounded.x + (raw_.x == bounded.x ? 0 : RubberDelta(raw_.x - bounded.x, viewSize.x)),
             bounded.y + (raw_.y == bounded.y ? 0 : RubberDelta(raw_.y - bounded.y, viewSize.y))};
  Vec3 before = node()->LocalPosition();
  node()->SetLocalPosition({shown.x, shown.y, before.z});
  float dt = Engine::Current() ? Engine::Current()->GetTime().unscaledDeltaTime : 1 / 60.f;
  if (dt > 0) {
    Vec2 now{(shown.x - before.x) / dt, (shown.y - before.y) / dt};
    // At 60 frames a second k is 1/6, so one uneven frame does not decide the glide's speed.
    float k = std::min(1.f, dt * 10);
    velocity_ = {velocity_.x + (now.x - velocity_.x) * k, velocity_.y + (now.y - velocity_.y) * k};
  }
}

void MapScroll::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  settling_ = true;
}

void MapScroll::Update() {
  if (dragging_ || !settling_) return;
  Engine* e = Engine::Current();
  float dt = e ? e->GetTime().unscaledDeltaTime : 1 / 60.f;
  if (dt <= 0) return;
  Vec3 p3 = node()->LocalPosition();
  Vec2 p = p3.xy(), bounded = Clamped(p);
  float axes[2] = {p.x, p.y};
  const float targets[2] = {bounded.x, bounded.y};
  float* vel[2] = {&velocity_.x, &velocity_.y};
  float* spring[2] = {&springVelocity_.x, &springVelocity_.y};
  bool moving = false;
  for (int i = 0; i < 2; ++i) {
    if (axes[i] != targets[i]) {
      // Past the edge: the spring takes over from the glide.
      *vel[i] = 0;
      axes[i] = SmoothDamp(axes[i], targets[i], *spring[i], elasticity, dt);
      // The spring only nears its target, so the last half unit is snapped to let settling end.
      if (std::fabs(axes[i] - targets[i]) < 0.5f) axes[i] = targets[i], *spring[i] = 0;
      moving = true;
    } else {
      *vel[i] *= std::pow(decelerationRate, dt);
      if (std::fabs(*vel[i]) < 1) *vel[i] = 0;
      axes[i] += *vel[i] * dt;
      if (*vel[i] != 0) moving = true;
    }
  }
  node()->SetLocalPosition({axes[0], axes[1], p3.z});
  if (!moving) settling_ = false;
}

RR_REGISTER_COMPONENT(MapScroll);

}  // namespace rr
