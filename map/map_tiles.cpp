/*
 * Switches map tiles on or off by whether they overlap the main camera's view. LateUpdate repeats
 * the check after the frame's Updates, and PicturesInView uses the same test with a shift to list
 * pictures without touching the tiles.
 */
#include "map/map_tiles.h"

#include "platform/core/component_registry.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace rr {

void MapTiles::LateUpdate() { Refresh(); }

bool MapTiles::InView(const Node* tile, Vec3 shift, const Camera& camera) const {
  Vec3 c = camera.node() ? camera.node()->WorldPosition() : Vec3{};
  float halfH = camera.orthographicSize, halfW = halfH * camera.referenceSize.x / camera.referenceSize.y;
  // A margin: the map can still move this frame after the check (tweens step later).
  float half = tileSize / 2 + tileSize / 4;
  Vec3 p = tile->WorldPosition() + shift;
  Vec3 s = tile->LossyScale();
  // With tileSize 540 half is 405 instead of 270, so at scale 1 a tile counts as in view up to 135
  // units before its edge arrives.
  float hx = half * s.x, hy = half * s.y;
  return p.x + hx > c.x - halfW && p.x - hx < c.x + halfW && p.y + hy > c.y - halfH && p.y - hy < c.y + halfH;
}

void MapTiles::Refresh() {
  Camera* cam = Camera::Main();
  if (!cam) return;
  shown_ = 0;
  for (size_t i = 0; i < node()->ChildCount(); ++i) {
    Node* tile = node()->Child(i);
    bool onScreen = InView(tile, {}, *cam);
    if (tile->ActiveSelf() != onScreen) tile->SetActive(onScreen);
    shown_ += onScreen;
  }
}

void MapTiles::PicturesInView(const Camera& camera, Vec3 shift, std::vector<std::string>& out) const {
  for (size_t i = 0; i < node()->ChildCount(); ++i) {
    const Node* tile = node()->Child(i);
    const Image* img = tile->GetComponent<Image>();
    // Whether the tile is switched on is not asked, since tiles of a template start off.
    if (img && !img->sprite.empty() && InView(tile, shift, camera)) out.push_back(img->sprite);
  }
}

RR_REGISTER_COMPONENT(MapTiles);

}  // namespace rr
