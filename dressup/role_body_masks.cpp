// The model's masks: the top's tuck, the boots over trousers, the hat over the hair, the
// underwear under a dress or top, and the blusher following the body's opacity.
#include "dressup/role_body.h"

#include "data/wardrobe_tables.h"

namespace rr {

// Records the tuck choice and then recomputes the masks, since TopMask reads the recorded value.
// Other slots, or a model without a top, leave everything as it is.
void RoleBody::SetMaskSwitch(GoodsType gty, bool ison) {
  if (gty != GoodsType::Top || !Data || Worn(GoodsType::Top) <= 0) return;
  Data->dicMaskSwitch().Set(GoodsType::Top, ison);
  OnAdaptPart(gty, Worn(GoodsType::Top), false);
}

// The slot does not matter: the masks depend on each other's items, so all five are worked out
// again. An id of 0 or less does nothing unless `onlypart` is set.
void RoleBody::OnAdaptPart(GoodsType, int id, bool onlypart) {
  if (id <= 0 && !onlypart) return;
  TopMask();
  PantMask();
  HairMask();
  BodyMask();
  UnderwearMask();
}

// Picture and Mask component switch together. An empty sprite counts as off, and off shows
// SprSpace, which also disables the image.
void RoleBody::SetMaskLayer(CustomImage& mask, bool enabled, const std::string& sprite) {
  Node* n = mask.GetNode();
  if (!n) return;
  bool on = enabled && !sprite.empty();
  if (Image* img = mask.GetImage()) SetLayerPicture(img, on ? sprite : SprSpace, SprSpace);
  if (Mask* m = n->GetComponent<Mask>()) m->SetEnabled(on);
}

void RoleBody::TopMask() {
  auto& masks = MaskLayers(GoodsType::Top);
  if (masks.size() < 3 || !Data) return;
  CustomImage& tuck = masks[2];
  const DressData* top = WornItem(GoodsType::Top);
  if (!top || !top->IsTrck) {
    SetMaskLayer(tuck, false, "");
    // A top that cannot be tucked clears the choice, so a tuckable top put on later starts
    // untucked.
    Data->dicMaskSwitch().Set(GoodsType::Top, false);
    return;
  }
  if (!Data->dicMaskSwitch().Get(GoodsType::Top)) {
    SetMaskLayer(tuck, false, "");
    return;
  }
  // The tuck takes its shape from the lower garment; a skirt wins over trousers, and with neither
  // there is no mask.
  const DressData* bottom = WornItem(GoodsType::Skirts);
  if (!bottom) bottom = WornItem(GoodsType::Pants);
  if (bottom)
    SetMaskLayer(tuck, true, bottom->ImgMask);
  else
    SetMaskLayer(tuck, false, "");
}

void RoleBody::PantMask() {
  auto& masks = MaskLayers(GoodsType::Pants);
  if (masks.size() < 2) return;
  const DressData* pants = WornItem(GoodsType::Pants);
  const DressData* shoes = WornItem(GoodsType::Shoes);
  // Both items need a second piece: {12, 7} counts, while {12} and {12, 0} do not.
  auto second = [](const DressData* d) { return d && d->ContainPieceID.size() > 1 && d->ContainPieceID[1] > 0; };
  if (second(pants) && second(shoes))
    SetMaskLayer(masks[1], !shoes->ImgMask.empty(), shoes->ImgMask);
  else
    SetMaskLayer(masks[1], false, "");
}

void RoleBody::HairMask() {
  const DressData* hat = WornItem(GoodsType::Hat);
  bool on = hat && !hat->ImgMask.empty();
  // All hair layers share the hat's one mask picture; a hat without one leaves the hair whole.
  for (CustomImage& m : MaskLayers(GoodsType::Hair)) SetMaskLayer(m, on, on ? hat->ImgMask : "");
}

void RoleBody::BodyMask() {
  const DressData* body = WornItem(GoodsType::Body);
  const DressData* blusher = WornItem(GoodsType::Blusher);
  if (!body || !blusher) return;
  float alpha = AlphaFor(*blusher);
  // The body only has to be worn; the opacity itself comes from AlphaFor for the blusher, and the
  // layer's colour is otherwise kept.
  for (CustomImage& l : Layers(GoodsType::Blusher))
    if (Image* img = l.GetImage()) img->color.a = alpha;
}

void RoleBody::UnderwearMask() {
  auto& masks = MaskLayers(GoodsType::Underwear);
  if (!WornItem(GoodsType::Underwear)) {
    for (CustomImage& m : masks) SetMaskLayer(m, false, "");
    return;
  }
  const DressData* source = WornItem(GoodsType::Dress);
  // A dress with a mask picture comes first. A dress without one falls back to the top, and if
  // that has none either the masks go off.
  if (!source || source->ImgMask.empty()) source = WornItem(GoodsType::Top);
  if (source && source->ImgMask.empty()) source = nullptr;
  for (CustomImage& m : masks) SetMaskLayer(m, source != nullptr, source ? source->ImgMask : "");
}

}  // namespace rr
