/*
 * Makes, converts and recolours SDL surfaces, tying the free call to the last shared owner.
 */
#include "platform/backends/surface.h"

#include <SDL2/SDL.h>

namespace rr {

SurfacePtr WrapSurface(SDL_Surface* s) {
  if (!s) return nullptr;
  return SurfacePtr(s, SDL_FreeSurface);
}

SurfacePtr NewArgbSurface(int w, int h) {
  // A side below 1 becomes 1, so 0 x 5 gives a 1 x 5 surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w < 1 ? 1 : w, h < 1 ? 1 : h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return WrapSurface(s);
}

SurfacePtr ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  return WrapSurface(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

void TintArgb(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  uint32_t rgb = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
  for (int y = 0; y < s->h; ++y) {
    // Pitch counts bytes and may exceed w * 4, so the row is found before the cast.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = (row[x] & 0xFF000000u) | rgb;
  }
}

}  // namespace rr
