#pragma once
#include <SDL2/SDL.h>

#include <memory>

#include "platform/backends/backend.h"
#include "platform/backends/renderer.h"

namespace rr {

// A software renderer drawing into a 32-bit surface in memory (no display needed).
class OffscreenTarget {
 public:
  explicit OffscreenTarget(int width = 1080, int height = 1920);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  int Width() const { return surface_ ? surface_->w : 0; }
  int Height() const { return surface_ ? surface_->h : 0; }
  void Render(Node* sceneRoot, double seconds);
  // The pixel at x, y of the last frame, 0..255 per channel (alpha is always 255).
  SDL_Color Pixel(int x, int y) const;
  bool ReadRgb(CapturedImage& out) const;
  SDL_Surface* Surface() const { return surface_; }
  SceneRenderer* Scene() const { return scene_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace rr
