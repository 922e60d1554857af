#pragma once
#include <vector>

#include "platform/backends/surface.h"
#include "platform/core/math.h"

namespace rr {

// CPU-side picture variants: the renderer makes each once and keeps the result as a texture.

// Hue turned by hueDegrees, saturation and value multiplied (0, 1, 1 changes nothing).
SurfacePtr HueShifted(const SDL_Surface* src, float hueDegrees, float saturation, float value);

// White picture with the source's alpha: the part a shine highlight may light up.
SurfacePtr Silhouette(const SDL_Surface* src);

// A picture whose alpha is cut by a mask picture. The source covers `drawRect` in its own
// node's space; `toMask` takes that space into the mask node's space, where the mask picture
// covers `maskRect` (y up, as node rects are).
struct AlphaMask {
  const SDL_Surface* pixels = nullptr;
  Rect maskRect;
  Affine toMask;
};
SurfacePtr Masked(const SDL_Surface* src, Rect drawRect, const std::vector<AlphaMask>& masks);

// A round white dot fading to transparent at its edge (particles without a sprite).
SurfacePtr SoftDot(int size);

// Linear 0..1 colour <-> HSV (h in degrees).
void RgbToHsv(float r, float g, float b, float& h, float& s, float& v);
void HsvToRgb(float h, float s, float v, float& r, float& g, float& b);

}  // namespace rr
