#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace rr {

// Drags the map's content (this node) under the finger, lets it glide on when released and
// pulls it back with a spring when it was dragged past an edge, as a phone's scroll view does.
// The content spans `contentSize` from this node's origin rightwards and downwards; the view
// is the reference screen, whose top-left corner is the origin of this node's parent.
class MapScroll : public Behaviour, public PointerHandler {
  RR_COMPONENT(MapScroll)
 public:
  Vec2 contentSize{1080, 1920};
  Vec2 viewSize{1080, 1920};
  float decelerationRate = 0.135f;  // velocity kept after one second of gliding
  float elasticity = 0.1f;          // seconds the spring takes to come back, roughly
  std::function<void()> onBeginDrag;

  unsigned HandledPointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData& d) override;
  void OnEndDrag(const PointerEventData&) override;
  void Update() override;

  // Stops gliding and springing (the map is being moved by code).
  void StopMovement();
  Vec2 Velocity() const { return velocity_; }
  bool Dragging() const { return dragging_; }
  bool Settling() const { return settling_; }
  // The content positions that keep the view covered.
  Vec2 MinPosition() const;
  Vec2 MaxPosition() const;

  template <class A>
  void PrefabFields(A& a) {
    a.Field("contentSize", contentSize);
    a.Field("decelerationRate", decelerationRate);
    a.Field("elasticity", elasticity);
  }

 private:
  Vec2 Clamped(Vec2 p) const;
  Vec2 raw_;  // where the finger would have put the content without the edges' resistance
  Vec2 velocity_;
  Vec2 springVelocity_;
  bool dragging_ = false;
  bool settling_ = false;
};

}  // namespace rr
