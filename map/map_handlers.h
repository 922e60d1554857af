#pragma once
#include "platform/core/component.h"
#include "platform/core/input.h"

namespace rr {

// Taps on the map's collider buttons: "BtnPlayArea" plays the selected city, "MapBtnGPS"
// locates the current one.
class ColliderClickHandler : public Behaviour, public PointerHandler {
  RR_COMPONENT(ColliderClickHandler)
 public:
  unsigned HandledPointerEvents() const override { return kPointerClick; }
  void OnPointerClick(const PointerEventData&) override;
};

// A tap on a city (its node is named by its level number).
class ColliderClickMapCityHandler : public Behaviour, public PointerHandler {
  RR_COMPONENT(ColliderClickMapCityHandler)
 public:
  unsigned HandledPointerEvents() const override { return kPointerClick; }
  void OnPointerClick(const PointerEventData&) override;
};

// The map's surface: touching it (or starting a drag on it) puts the city card away.
class MapClickHandler : public Behaviour, public PointerHandler {
  RR_COMPONENT(MapClickHandler)
 public:
  unsigned HandledPointerEvents() const override { return kPointerDown; }
  void OnPointerDown(const PointerEventData&) override;
};

}  // namespace rr
