#pragma once
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace rr {

// Shared ownership of an SDL surface. Pictures on the CPU side are always 32-bit ARGB with
// straight (not premultiplied) alpha.
using SurfacePtr = std::shared_ptr<SDL_Surface>;
SurfacePtr WrapSurface(SDL_Surface* s);   // takes ownership; null stays null
SurfacePtr NewArgbSurface(int w, int h);  // transparent black
SurfacePtr ToArgb(SDL_Surface* s);        // converted copy; null on failure
// Gives every pixel of an ARGB surface this colour, keeping its alpha (a white text block
// becomes a coloured one).
void TintArgb(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b);

}  // namespace rr
