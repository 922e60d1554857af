#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/surface.h"
#include "platform/core/draw_order.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace rr {

class Image;
class Text;
class ParticleEffect;
class LineRenderer;

// Draws the scene graph through any SDL renderer (a window's, or a software renderer on a
// surface): the world through the main camera, then the canvases, letterboxed into the output.
// Pictures, colour-shifted and masked variants and laid-out texts are kept as textures of
// this renderer; those not drawn for a while are let go.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // One frame into the renderer's current target of outWidth x outHeight pixels; `seconds`
  // drives the moving shine. Does not present.
  void Render(Node* sceneRoot, int outWidth, int outHeight, double seconds);

  struct Stats {
    int draws = 0;      // draw calls of the last frame
    size_t textures = 0;
    size_t textureBytes = 0;
  };
  const Stats& LastStats() const { return stats_; }
  const Viewport& LastViewport() const { return viewport_; }
  void DropTextures();

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int64_t lastUsed = 0;
    int64_t keepFrames = 120;
    int padTop = 0, padBottom = 0;  // texts: see TextBlock
  };
  struct SpriteMask {
    SurfacePtr pixels;
    std::string key;  // sprite name and version
    Rect rect;
    Affine toOut;     // mask node space -> output pixels
  };
  struct Clip {
    Node* owner;
    SDL_Rect rect;
    std::vector<SpriteMask> masks;
  };

  void DrawBatch(const rr::DrawBatch& batch);
  bool VisitNode(const DrawVisit& v);
  void PushMask(Node* n, const Affine& toOut);
  void ApplyClip();

  void DrawImage(Image& img, const DrawVisit& v, const Affine& toOut);
  void DrawText(Text& text, const DrawVisit& v, const Affine& toOut);
  void DrawParticles(ParticleEffect& fx, const DrawVisit& v, const Affine& toOut);
  void DrawLine(LineRenderer& line, const DrawVisit& v, const Affine& toOut);
  void DrawShine(SDL_Texture* silhouette, Rect local, const Affine& toOut, float alpha);

  // A quad of the node's space; uv is (u0, v0, u1 - u0, v1 - v0) with v down.
  void Quad(const Tex* tex, Rect local, Rect uv, const Affine& toOut, SDL_Color c);
  void Triangles(const Tex* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);

  // The texture under `key`, made by `make` when missing; make may also set the pads.
  const Tex* Texture(const std::string& key, int64_t keepFrames, const std::function<SurfacePtr(Tex&)>& make);
  void Sweep();

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Tex> textures_;
  std::vector<Clip> clips_;
  SDL_Rect baseClip_{};
  SDL_Rect appliedClip_{-1, -1, -1, -1};
  Affine toOutput_;  // reference screen -> output pixels
  Viewport viewport_;
  double seconds_ = 0;
  int64_t frame_ = 0;
  Stats stats_;
};

}  // namespace rr
