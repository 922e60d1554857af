/*
 * Starts SDL_image and SDL_ttf from the initialisers of local statics, which run once even when
 * threads race; a failure is stored too, so later calls return false without retrying.
 */
#include "platform/backends/sdl_libs.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "platform/core/log.h"

namespace rr {

bool EnsureImageLibrary() {
  static const bool ok = [] {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
      Log::Error(std::string("image: PNG support unavailable: ") + IMG_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

bool EnsureTextLibrary() {
  static const bool ok = [] {
    if (TTF_Init() != 0) {
      Log::Error(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

}  // namespace rr
