#pragma once
#include "platform/core/component.h"

namespace rr {

// Keeps only the map tiles that overlap the screen switched on, so the big map costs the few
// pictures in view (tiles out of view are not drawn, and their pictures are let go).
class MapTiles : public Behaviour {
  RR_COMPONENT(MapTiles)
 public:
  float tileSize = 540;
  void LateUpdate() override;
  // Runs the check now (the map moved by code before its first frame).
  void Refresh();
  int ShownCount() const { return shown_; }

  template <class A>
  void PrefabFields(A& a) {
    a.Field("tileSize", tileSize);
  }

 private:
  int shown_ = 0;
};

}  // namespace rr
