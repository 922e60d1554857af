#pragma once
#include <memory>

struct SDL_Surface;

namespace rr {

// Shared ownership of an SDL surface. Pictures on the CPU side are always 32-bit ARGB with
// straight (not premultiplied) alpha.
using SurfacePtr = std::shared_ptr<SDL_Surface>;
SurfacePtr WrapSurface(SDL_Surface* s);     // takes ownership; null stays null
SurfacePtr NewArgbSurface(int w, int h);    // transparent black
SurfacePtr ToArgb(SDL_Surface* s);          // converted copy; null on failure

}  // namespace rr
