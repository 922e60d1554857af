#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace rr {

// Hands its object's pointer down, up, drag and click to assignable delegates.
class TouchEvent : public Behaviour, public PointerHandler {
  RR_COMPONENT(TouchEvent)
 public:
  using Callback = std::function<void(const PointerEventData&)>;
  TouchEvent() = default;
  // A copy (a cloned prefab) starts without delegates: they belong to whoever set them.
  TouchEvent(const TouchEvent& o) : Behaviour(o) {}

  Callback PointDownEvent;
  Callback pointUpEvent;
  Callback pointDragEvent;
  Callback pointClickEvent;

  unsigned HandledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick | kDrag; }
  void OnPointerDown(const PointerEventData& d) override {
    if (PointDownEvent) PointDownEvent(d);
  }
  void OnPointerUp(const PointerEventData& d) override {
    if (pointUpEvent) pointUpEvent(d);
  }
  void OnDrag(const PointerEventData& d) override {
    if (pointDragEvent) pointDragEvent(d);
  }
  void OnPointerClick(const PointerEventData& d) override {
    if (pointClickEvent) pointClickEvent(d);
  }
};

}  // namespace rr
