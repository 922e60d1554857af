#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rr {

class Camera;
class Node;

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
  // The pictures of the tiles `camera` would see were the map moved by `shift` (world units):
  // what the first frame of a map not made yet will draw (asked of its template).
  void PicturesInView(const Camera& camera, Vec3 shift, std::vector<std::string>& out) const;

  template <class A>
  void PrefabFields(A& a) {
    a.Field("tileSize", tileSize);
  }

 private:
  // Whether the tile, moved by `shift`, overlaps the view of `camera`.
  bool InView(const Node* tile, Vec3 shift, const Camera& camera) const;
  int shown_ = 0;
};

}  // namespace rr
