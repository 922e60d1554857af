/*
 * Renders the scene into a 32-bit surface with SDL's software renderer and reads the finished
 * pixels back. Surface, renderer and scene renderer are built on one another in that order and
 * taken down in reverse. If the surface or the renderer cannot be made, Ok() is false and
 * rendering and ReadRgb do nothing.
 */
#include "platform/backends/offscreen.h"

#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace rr {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("render: cannot start the software renderer: ") + SDL_GetError());
    return;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_);
  scene_->SetOutputFormat(surface_->format->format);
  scene_->SetOutputSurface(surface_);
}

OffscreenTarget::~OffscreenTarget() {
  // The scene renderer goes first, since its destructor destroys textures that belong to
  // renderer_.
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Render(Node* sceneRoot, double seconds) {
  if (!Ok()) return;
  scene_->Render(sceneRoot, surface_->w, surface_->h, seconds);
  // SDL queues its draws; without the flush the surface could still lack some when Pixel or
  // ReadRgb looks at it.
  SDL_RenderFlush(renderer_);
}

SDL_Color OffscreenTarget::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  // The pitch is in bytes, the index in 4-byte pixels. A value of 0xFF3366CC gives red 0x33, green
  // 0x66 and blue 0xCC.
  uint32_t p = static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255};
}

bool OffscreenTarget::ReadRgb(CapturedImage& out) const {
  if (!Ok()) return false;
  out.width = surface_->w;
  out.height = surface_->h;
  out.rgb.resize(size_t(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    uint8_t* o = out.rgb.data() + size_t(y) * out.width * 3;
    for (int x = 0; x < out.width; ++x) {
      o[3 * x] = uint8_t(row[x] >> 16);
      o[3 * x + 1] = uint8_t(row[x] >> 8);
      o[3 * x + 2] = uint8_t(row[x]);
    }
  }
  return true;
}

}  // namespace rr
