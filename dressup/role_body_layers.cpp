/*
 * Prepares the character's picture layers so that each can be tinted, moved and blanked by itself.
 * A layer takes a private material when it is built, and tints are written into the material its
 * image holds, so tinting one layer leaves the others alone. The position and size noted at
 * construction are the base for every later placement.
 */
#include "dressup/role_body_layers.h"

#include <algorithm>

namespace rr {

MaterialPtr MakeSpriteEffectsMaterial() {
  auto m = std::make_shared<Material>();
  m->shader = kSpriteEffectsShader;
  // The list must reach the last shift position, because SetHueColor skips positions that the list
  // does not have.
  m->properties.assign(kValProperty + 1, 0.f);
  m->properties[kSatProperty] = 1;
  m->properties[kValProperty] = 1;
  return m;
}

bool IsDefaultMaterial(const Material* m) { return !m || m->shader == "UI/Default"; }

void SetLayerPicture(Image* img, const std::string& sprite, const std::string& space) {
  if (!img) return;
  img->sprite = sprite;
  img->SetEnabled(sprite != space);
}

CustomImage::CustomImage(Node* node) : node_(node) {
  Image* img = GetImage();
  if (!img) return;
  homePos_ = node->AnchoredPosition();
  homeSize_ = node->RectSize();
  img->raycastTarget = false;
  if (!m_SMaterial) {
    m_SMaterial = img->material ? img->material->Copy() : std::make_shared<Material>();
    m_SMaterial->shader = kSpriteEffectsShader;
    // A copied material may carry a shorter list; without the extra positions SetHueColor would
    // skip the missing ones.
    if (m_SMaterial->properties.size() <= kValProperty) m_SMaterial->properties.resize(kValProperty + 1, 0.f);
    img->material = m_SMaterial;
  }
  SetHueColor(0, 1, 1);
}

// For a centred pivot, a 200 x 400 home at (0, 0) has its top-left at (-100, 200); a place of x
// 20, y 30, w 50, h 60 then puts the node at (-55, 140).
void CustomImage::Place(const std::optional<Rect>& place) {
  Node* n = node_.Get();
  if (!n) return;
  if (!place) {
    n->SetAnchoredPosition(homePos_);
    n->SetRectSize(homeSize_);
    return;
  }
  // The home rect's top-left, then the picture's centre below and right of it (y is up).
  Vec2 topLeft{homePos_.x - homeSize_.x * n->Pivot().x, homePos_.y + homeSize_.y * (1 - n->Pivot().y)};
  n->SetRectSize({place->w, place->h});
  n->SetAnchoredPosition(
      {topLeft.x + place->x + place->w * n->Pivot().x, topLeft.y - place->y - place->h * (1 - n->Pivot().y)});
}

Image* CustomImage::GetImage() const {
  Node* n = node_.Get();
  return n ? n->GetComponent<Image>() : nullptr;
}

// Only the upper ends are capped; negative values pass through unchanged.
void CustomImage::SetHueColor(float h, float s, float v) {
  Image* img = GetImage();
  if (!img || !img->material) return;
  Material& m = *img->material;
  m.EnableKeyword("HSV_ON");
  if (m.properties.size() > kHueProperty) m.SetFloat(kHueProperty, std::min(h, 360.f));
  if (m.properties.size() > kSatProperty) m.SetFloat(kSatProperty, std::min(s, 2.f));
  if (m.properties.size() > kValProperty) m.SetFloat(kValProperty, std::min(v, 2.f));
}

}  // namespace rr
