#pragma once

namespace rr {

// SDL_image and SDL_ttf are started once per process, on first use, by whoever needs them
// first (sprite decoding, text, a backend). Returns false with one error line when a library
// cannot start.
bool EnsureImageLibrary();
bool EnsureTextLibrary();

}  // namespace rr
