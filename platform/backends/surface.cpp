#include "platform/backends/surface.h"

#include <SDL2/SDL.h>

namespace rr {

SurfacePtr WrapSurface(SDL_Surface* s) {
  if (!s) return nullptr;
  return SurfacePtr(s, SDL_FreeSurface);
}

SurfacePtr NewArgbSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w < 1 ? 1 : w, h < 1 ? 1 : h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return WrapSurface(s);
}

SurfacePtr ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  return WrapSurface(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace rr
