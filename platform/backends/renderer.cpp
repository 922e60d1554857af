#include "platform/backends/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/sprite_store.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace rr {

static uint8_t Byte(float f) { return uint8_t(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SceneRenderer::~SceneRenderer() { DropTextures(); }

void SceneRenderer::DropTextures() {
  for (auto& [key, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

void SceneRenderer::Render(Node* sceneRoot, int outWidth, int outHeight, double seconds) {
  ++frame_;
  seconds_ = seconds;
  stats_.draws = 0;
  viewport_ = Viewport::Fit(outWidth, outHeight);
  toOutput_ = {viewport_.scale, 0, 0, viewport_.scale, viewport_.offsetX, viewport_.offsetY};
  baseClip_ = {int(std::floor(viewport_.offsetX)), int(std::floor(viewport_.offsetY)),
               int(std::ceil(kReferenceWidth * viewport_.scale)), int(std::ceil(kReferenceHeight * viewport_.scale))};

  SDL_RenderSetClipRect(renderer_, nullptr);
  appliedClip_ = {-1, -1, -1, -1};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (baseClip_.x > 0 || baseClip_.y > 0 || baseClip_.w < outWidth || baseClip_.h < outHeight) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  Camera* cam = Camera::Main();
  Color bg = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderFillRect(renderer_, &baseClip_);

  for (const rr::DrawBatch& b : CollectDrawBatches(sceneRoot)) DrawBatch(b);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % 60 == 0) Sweep();
  stats_.textures = textures_.size();
  stats_.textureBytes = 0;
  for (auto& [key, t] : textures_) stats_.textureBytes += size_t(t.w) * t.h * 4;
}

void SceneRenderer::DrawBatch(const rr::DrawBatch& batch) {
  clips_.clear();
  ApplyClip();
  VisitBatch(batch, [this](const DrawVisit& v) { return VisitNode(v); });
  clips_.clear();
}

bool SceneRenderer::VisitNode(const DrawVisit& v) {
  Node* n = v.node;
  bool popped = false;
  while (!clips_.empty() && !n->IsChildOf(clips_.back().owner)) {
    clips_.pop_back();
    popped = true;
  }
  if (popped) ApplyClip();
  Affine toOut = toOutput_ * v.toScreen;
  Mask* mask = n->GetComponent<Mask>();
  bool masking = mask && mask->Enabled();
  for (auto& c : n->Components()) {
    if (!c->Enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(c.get())) {
      if (!masking || mask->showMaskGraphic) DrawImage(*img, v, toOut);
    } else if (auto* text = dynamic_cast<Text*>(c.get())) {
      DrawText(*text, v, toOut);
    } else if (auto* fx = dynamic_cast<ParticleEffect*>(c.get())) {
      DrawParticles(*fx, v, toOut);
    } else if (auto* line = dynamic_cast<LineRenderer*>(c.get())) {
      DrawLine(*line, v, toOut);
    }
  }
  if (masking) PushMask(n, toOut);
  return true;
}

static SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
  return r;
}

void SceneRenderer::PushMask(Node* n, const Affine& toOut) {
  Rect r = n->LocalRect();
  Vec2 corners[4] = {toOut.Apply({r.x, r.y}), toOut.Apply({r.x + r.w, r.y}), toOut.Apply({r.x, r.y + r.h}),
                     toOut.Apply({r.x + r.w, r.y + r.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  SDL_Rect box{int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)) - int(std::lround(x0)),
               int(std::lround(y1)) - int(std::lround(y0))};
  Clip clip;
  clip.owner = n;
  clip.rect = Intersect(clips_.empty() ? baseClip_ : clips_.back().rect, box);
  if (!clips_.empty()) clip.masks = clips_.back().masks;
  auto* mask = n->GetComponent<Mask>();
  auto* img = n->GetComponent<Image>();
  if (mask->alphaShape && img && !img->sprite.empty()) {
    const SpriteStore::Sprite* s = SpriteStore::Shared().Find(img->sprite);
    if (SurfacePtr px = s ? SpriteStore::Shared().Pixels(img->sprite) : nullptr)
      clip.masks.push_back({px, img->sprite + "#" + std::to_string(s->version), r, toOut});
  }
  clips_.push_back(std::move(clip));
  ApplyClip();
}

void SceneRenderer::ApplyClip() {
  const SDL_Rect& r = clips_.empty() ? baseClip_ : clips_.back().rect;
  if (r.x == appliedClip_.x && r.y == appliedClip_.y && r.w == appliedClip_.w && r.h == appliedClip_.h) return;
  appliedClip_ = r;
  SDL_RenderSetClipRect(renderer_, &r);
}

const SceneRenderer::Tex* SceneRenderer::Texture(const std::string& key, int64_t keepFrames,
                                                 const std::function<SurfacePtr(Tex&)>& make) {
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    Tex t;
    t.keepFrames = keepFrames;
    if (SurfacePtr s = make(t)) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, s.get());
      t.w = s->w, t.h = s->h;
      if (!t.texture) Log::Error(std::string("render: cannot make a texture: ") + SDL_GetError());
      else SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    it = textures_.emplace(key, t).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void SceneRenderer::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > it->second.keepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::Quad(const Tex* tex, Rect local, Rect uv, const Affine& toOut, SDL_Color c) {
  if (c.a == 0 || local.w == 0 || local.h == 0) return;
  Vec2 tl = toOut.Apply({local.x, local.y + local.h}), tr = toOut.Apply({local.x + local.w, local.y + local.h});
  Vec2 br = toOut.Apply({local.x + local.w, local.y}), bl = toOut.Apply({local.x, local.y});
  ++stats_.draws;
  bool axisAligned = std::fabs(toOut.b) < 1e-5f && std::fabs(toOut.c) < 1e-5f;
  if (axisAligned) {
    SDL_FRect dst{std::min(tl.x, br.x), std::min(tl.y, br.y), std::fabs(br.x - tl.x), std::fabs(br.y - tl.y)};
    if (!tex) {
      SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    SDL_Rect src{int(std::lround(uv.x * tex->w)), int(std::lround(uv.y * tex->h)), int(std::lround(uv.w * tex->w)),
                 int(std::lround(uv.h * tex->h))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(tex->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex->texture, c.a);
    int flip = (tl.x > br.x ? SDL_FLIP_HORIZONTAL : 0) | (tl.y > br.y ? SDL_FLIP_VERTICAL : 0);
    if (flip) SDL_RenderCopyExF(renderer_, tex->texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopyF(renderer_, tex->texture, &src, &dst);
    return;
  }
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  std::vector<SDL_Vertex> verts = {{{tl.x, tl.y}, c, {u0, v0}},
                                   {{tr.x, tr.y}, c, {u1, v0}},
                                   {{br.x, br.y}, c, {u1, v1}},
                                   {{bl.x, bl.y}, c, {u0, v1}}};
  --stats_.draws;
  Triangles(tex, verts, {0, 1, 2, 0, 2, 3});
}

void SceneRenderer::Triangles(const Tex* tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
  if (verts.empty() || indices.empty()) return;
  ++stats_.draws;
  if (tex) {
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->texture, 255);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, tex ? tex->texture : nullptr, verts.data(), int(verts.size()), indices.data(),
                     int(indices.size()));
}

}  // namespace rr
