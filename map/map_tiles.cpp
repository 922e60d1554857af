#include "map/map_tiles.h"

#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/world.h"

namespace rr {

void MapTiles::LateUpdate() { Refresh(); }

void MapTiles::Refresh() {
  Camera* cam = Camera::Main();
  if (!cam) return;
  Vec3 c = cam->node() ? cam->node()->WorldPosition() : Vec3{};
  float halfH = cam->orthographicSize, halfW = halfH * cam->referenceSize.x / cam->referenceSize.y;
  // A margin: the map can still move this frame after the check (tweens step later).
  float half = tileSize / 2 + tileSize / 4;
  shown_ = 0;
  for (size_t i = 0; i < node()->ChildCount(); ++i) {
    Node* tile = node()->Child(i);
    Vec3 p = tile->WorldPosition();
    Vec3 s = tile->LossyScale();
    float hx = half * s.x, hy = half * s.y;
    bool onScreen =
        p.x + hx > c.x - halfW && p.x - hx < c.x + halfW && p.y + hy > c.y - halfH && p.y - hy < c.y + halfH;
    if (tile->ActiveSelf() != onScreen) tile->SetActive(onScreen);
    shown_ += onScreen;
  }
}

RR_REGISTER_COMPONENT(MapTiles);

}  // namespace rr
