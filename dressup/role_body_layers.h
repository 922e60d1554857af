#pragma once
#include <optional>
#include <string>

#include "platform/core/material.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/widgets.h"

namespace rr {

// The shader of the model's pictures: colour shift at property positions 43..45 ("HSV_ON"),
// the shine sweep ("SHINE_ON"), and masking.
inline constexpr const char* kSpriteEffectsShader = "UI/SpriteEffects-MaskShine";
inline constexpr size_t kHueProperty = 43, kSatProperty = 44, kValProperty = 45;

// A material of that shader with the neutral shift (0, 1, 1).
MaterialPtr MakeSpriteEffectsMaterial();
// A layer without a material, or with the engine's default one, takes no shift and no shine.
bool IsDefaultMaterial(const Material* m);

// Shows `sprite` on a layer; the blank picture `space` switches the layer off as well, so the
// renderer does not blend a blank picture over the whole layer every frame.
void SetLayerPicture(Image* img, const std::string& sprite, const std::string& space);

// One picture layer of the model: an interface picture that never takes taps and renders with
// a private copy of its material.
class CustomImage {
 public:
  CustomImage() = default;
  explicit CustomImage(Node* node);

  Node* GetNode() const { return node_.Get(); }
  Image* GetImage() const;
  bool Alive() const { return GetImage() != nullptr; }
  // Turns "HSV_ON" on for the material the layer renders with and writes min(h, 360),
  // min(s, 2), min(v, 2) into the positions that material's shader has.
  void SetHueColor(float h, float s, float v);

  // Shows a picture that covers only part of the layer: `place` is its rect inside the
  // layer's own rect (x, y from the top-left, in layer units, y down); nothing = the whole.
  void Place(const std::optional<Rect>& place);

  MaterialPtr m_SMaterial;

 private:
  Vec2 homePos_, homeSize_;
  Handle<Node> node_;
};

}  // namespace rr
