#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace rr::soft {

// Pixels of 32-bit ARGB (0xAARRGGBB), `pitch` in pixels.
struct Pixels {
  uint32_t* p = nullptr;
  int pitch = 0, w = 0, h = 0;
};

// The draws SDL's software renderer makes slowly, done on the pixels directly. Fills and
// upright copies come to exactly SDL's sums (a blend, colours and alpha modulated, 8-bit
// arithmetic rounded down); a turned copy samples the picture at each pixel's centre.

// A blended fill of `rect` (already cut to the clip) in colour c.
void FillBlend(Pixels& dst, SDL_Rect rect, SDL_Color c);
// `src` of the picture stretched to `to` (nearest texel, SDL's stepping) tinted by `mod` and
// blended, cut to `clip`. A stretched copy must lie inside the clip (SDL moves the stretch of a
// cut copy its own way); false when it does not.
bool CopyBlend(Pixels& dst, const SDL_Rect& clip, const Pixels& pic, SDL_Rect src, SDL_Rect to, SDL_Color mod);
// `src` of the picture drawn into `to`, turned clockwise by `degrees` about its centre and
// mirrored as `flip` says (SDL_RendererFlip), tinted by `mod` and blended, cut to `clip`.
void CopyTurned(Pixels& dst, const SDL_Rect& clip, const Pixels& pic, SDL_Rect src, SDL_Rect to, double degrees,
                int flip, SDL_Color mod);

}  // namespace rr::soft
