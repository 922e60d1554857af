/*
 * Draws the scene through SDL by way of commands. Visiting a node turns its images, texts,
 * particles and lines into commands, each stamped with the clip of the masks above it. A command
 * then goes on to the frame, to the recording of a cached subtree, or to a subtree's own picture.
 * Caches that went undrawn are let go after the frame, and unused textures are swept now and then.
 * Commands name textures by pointer, so whatever refers to a texture must go before the texture
 * does.
 */
#include "platform/backends/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/sprite_store.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace rr {

static uint8_t Byte(float f) { return uint8_t(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // The shortcuts start out on only for SDL's software renderer; Quad asks this flag before it
  // tries a fill or a turned copy in place of the ordinary draw.
  shortcuts_ = software_;
}

SceneRenderer::~SceneRenderer() { DropTextures(); }

void SceneRenderer::DropTextures() {
  // Cached subtrees name textures by pointer: they go first.
  DropStill();
  frameCmds_.clear();
  lastCmds_.clear();
  for (auto& [id, c] : caches_) DropPiece(c.head), DropPiece(c.tail);
  caches_.clear();
  for (auto& [id, w] : wholes_) DropPiece(w.picture);
  wholes_.clear();
  for (auto& [key, t] : textures_) DestroyTexture(t.texture);
  textures_.clear();
}

void SceneRenderer::Render(Node* sceneRoot, int outWidth, int outHeight, double seconds) {
  ++frame_;
  seconds_ = seconds;
  stats_.draws = stats_.cachedDraws = stats_.cacheBuilds = stats_.strips = stats_.fills = stats_.covered =
      stats_.still = stats_.turned = stats_.onPixels = 0;
  viewport_ = Viewport::Fit(outWidth, outHeight);
  toOutput_ = {viewport_.scale, 0, 0, viewport_.scale, viewport_.offsetX, viewport_.offsetY};
  space_ = toOutput_;
  baseClip_ = {int(std::floor(viewport_.offsetX)), int(std::floor(viewport_.offsetY)),
               int(std::ceil(kReferenceWidth * viewport_.scale)), int(std::ceil(kReferenceHeight * viewport_.scale))};

  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL's clip was just changed directly, so the remembered one no longer holds. It is set to a
  // value that no emitted clip can equal, as Emit drops clips without a positive size.
  sdlClip_ = {-1, -1, -1, -1};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The output is cleared to black only when the picture leaves bars around it; otherwise the
  // background covers it all.
  if (baseClip_.x > 0 || baseClip_.y > 0 || baseClip_.w < outWidth || baseClip_.h < outHeight) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  Camera* cam = Camera::Main();
  Color bg = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
  Cmd background;
  background.blend = SDL_BLENDMODE_NONE;
  background.color = {Byte(bg.r), Byte(bg.g), Byte(bg.b), 255};
  background.clip = baseClip_;
  background.dst = {float(baseClip_.x), float(baseClip_.y), float(baseClip_.w), float(baseClip_.h)};
  frameCmds_.clear();
  frameCmds_.push_back(std::move(background));

  for (const rr::DrawBatch& b : CollectDrawBatches(sceneRoot)) DrawBatch(b);
  DrawFrame(outWidth, outHeight);
  MakeDecodedTextures();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // A cached subtree not drawn this frame lets its picture go: the textures its last frame
  // named may be let go too, so what it recorded means nothing any more.
  for (auto it = caches_.begin(); it != caches_.end();) {
    if (it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    DropPiece(it->second.head);
    DropPiece(it->second.tail);
    it = caches_.erase(it);
  }
  for (auto it = wholes_.begin(); it != wholes_.end();) {
    if (it->second.lastFrame == frame_) {
      ++it;
      continue;
    }
    DropPiece(it->second.picture);
    it = wholes_.erase(it);
  }
  // Looking only every 60th frame lets a texture outstay its limit a little: with keepFrames 100
  // and a last use in frame 30, frame 120 keeps it (90) and frame 180 drops it (150).
  if (frame_ % 60 == 0) Sweep();
  stats_.textures = textures_.size();
  stats_.textureBytes = 0;
  for (auto& [key, t] : textures_) stats_.textureBytes += size_t(t.w) * t.h * 4;
}

void SceneRenderer::DrawBatch(const rr::DrawBatch& batch) {
  clips_.clear();
  ApplyClip();
  VisitBatch(batch, [this](const DrawVisit& v) { return VisitNode(v); });
  // A recorded subtree that ends the batch has no later node to close it in VisitNode, so it is
  // closed here.
  if (recordingOwner_) EndCache();
  clips_.clear();
}

bool SceneRenderer::VisitNode(const DrawVisit& v) {
  Node* n = v.node;
  // The first node outside the recorded subtree ends the recording. This has to come before the
  // test below, as that node may start a cache of its own and only one recording runs at a time.
  if (recordingOwner_ && !inPicture_ && !n->IsChildOf(recordingOwner_)) EndCache();
  auto* dc = inPicture_ || n == directly_ ? nullptr : n->GetComponent<DrawCache>();
  if (dc && !dc->Enabled()) dc = nullptr;
  if (!recordingOwner_ && dc && !dc->ownSpace) {
    recordingOwner_ = n;
    recordingCache_ = &caches_[n->GetID().Raw()];
    recordingClip_ = clip_;
    recorded_.clear();
  }
  bool popped = false;
  // A mask holds for its owner's subtree. Once the visit leaves it, the stack is popped back to
  // the nearest mask whose owner is still above n; nested masks can end at the same node, hence
  // the loop.
  while (!clips_.empty() && !n->IsChildOf(clips_.back().owner)) {
    clips_.pop_back();
    popped = true;
  }
  if (popped) ApplyClip();
  if (dc && dc->ownSpace) {
    DrawWhole(v);
    return false;
  }
  Affine toOut = space_ * v.toScreen;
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
  // Pushed after the node's own components have drawn, so the mask cuts what lies under the node
  // and not the node itself.
  if (masking) PushMask(n, toOut);
  return true;
}

static SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
  return r;
}

// Clips to the upright box around the node's four corners, so a turned mask lets through more than
// its outline: a 100 x 100 node at 45 degrees gives a box about 141 wide. With alphaShape, the
// sprite's pixels are added as a further mask, if they can be found.
void SceneRenderer::PushMask(Node* n, const Affine& toOut) {
  Rect r = n->LocalRect();
  Vec2 corners[4] = {toOut.Apply({r.x, r.y}), toOut.Apply({r.x + r.w, r.y}), toOut.Apply({r.x, r.y + r.h}),
                     toOut.Apply({r.x + r.w, r.y + r.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  // Both edges are rounded and the size is taken from them: 10.4 to 20.6 becomes 10 to 21, so 11
  // wide, where rounding the width of 10.2 alone would give 10 and miss the far edge.
  SDL_Rect box{int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)) - int(std::lround(x0)),
               int(std::lround(y1)) - int(std::lround(y0))};
  Clip clip;
  clip.owner = n;
  clip.rect = Intersect(clips_.empty() ? baseClip_ : clips_.back().rect, box);
  // Outer masks are carried along with the narrowed rect, so the top entry alone describes the
  // whole clip and popping it brings the outer one back.
  if (!clips_.empty()) clip.masks = clips_.back().masks;
  auto* mask = n->GetComponent<Mask>();
  auto* img = n->GetComponent<Image>();
  if (mask->alphaShape && img && !img->sprite.empty()) {
    const SpriteStore::Sprite* s = SpriteStore::Shared().Find(img->sprite);
    // The sprite's version is part of the key, so a newer version of the same sprite gets a
    // different one.
    if (SurfacePtr px = s ? SpriteStore::Shared().Pixels(img->sprite) : nullptr)
      clip.masks.push_back({px, img->sprite + "#" + std::to_string(s->version), r, toOut});
  }
  clips_.push_back(std::move(clip));
  ApplyClip();
}

void SceneRenderer::ApplyClip() { clip_ = clips_.empty() ? baseClip_ : clips_.back().rect; }

void SceneRenderer::Emit(Cmd&& cmd) {
  // Stamped now, because the mask stack will have moved on by the time the command is drawn.
  cmd.clip = clip_;
  if (cmd.clip.w <= 0 || cmd.clip.h <= 0) return;
  if (inPicture_)
    pictureCmds_.push_back(std::move(cmd));
  else if (recordingOwner_)
    recorded_.push_back(std::move(cmd));
  else
    Submit(std::move(cmd));
}

// Runs one draw; dx, dy move it (drawing into a cached subtree's own picture).
void SceneRenderer::Run(const Cmd& c, int dx, int dy) {
  // For an unmoved command on the output RunOnPixels gets the first try, in the other cases
  // TurnOnTarget. If it returns true the command is done and the SDL calls below are skipped.
  if (onOutput_ && dx == 0 && dy == 0 ? RunOnPixels(c) : TurnOnTarget(c, dx, dy)) return;
  SDL_Rect clip{c.clip.x + dx, c.clip.y + dy, c.clip.w, c.clip.h};
  SetSdlClip(clip);
  SDL_FRect dst{c.dst.x + dx, c.dst.y + dy, c.dst.w, c.dst.h};
  switch (c.kind) {
    case Cmd::Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer_, c.blend);
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(renderer_, &dst);
      break;
    case Cmd::Kind::Copy:
      SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      if (c.flip || c.angle != 0)
        SDL_RenderCopyExF(renderer_, c.texture, &c.src, &dst, c.angle, nullptr, SDL_RendererFlip(c.flip));
      else
        SDL_RenderCopyF(renderer_, c.texture, &c.src, &dst);
      break;
    case Cmd::Kind::Geometry: {
      if (c.texture) {
        SDL_SetTextureBlendMode(c.texture, c.blend);
        // Set back to white, as an earlier Copy may have left its tint on the same texture; the
        // vertices carry their own colours.
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
      } else {
        SDL_SetRenderDrawBlendMode(renderer_, c.blend);
      }
      RunGeometry(c, clip, dx, dy);
      break;
    }
  }
}

// Whether every pixel of a 32-bit picture with alpha is fully opaque (then it can be copied),
// and whether all are one colour.
static void Inspect(SDL_Surface* s, bool& opaque, bool& uniform, uint32_t& pixel) {
  opaque = uniform = false;
  if (!s || !s->format || s->format->BytesPerPixel != 4 || !s->format->Amask || SDL_MUSTLOCK(s) || s->w <= 0 ||
      s->h <= 0)
    return;
  const Uint32 amask = s->format->Amask;
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  opaque = true;
  uniform = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  // A row at a time without a branch per pixel (the compiler runs it several pixels a step):
  // a big picture is looked at in the frame that first draws it.
  for (int y = 0; y < s->h && (opaque || uniform); ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
    // all keeps the bits that are set in every pixel of the row, and differs gathers the bits in
    // which some pixel departs from the first. A single alpha of 0xFE among 0xFF leaves 0xFE in
    // all, so the picture is not opaque.
    Uint32 all = ~Uint32(0), differs = 0;
    for (int x = 0; x < s->w; ++x) {
      all &= row[x];
      differs |= row[x] ^ first;
    }
    if ((all & amask) != amask) opaque = false;
    if (differs) uniform = false;
  }
  pixel = first;
}

const SceneRenderer::Tex* SceneRenderer::Texture(const std::string& key, int64_t keepFrames,
                                                 const std::function<SurfacePtr(Tex&)>& make) {
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    Tex t;
    t.keepFrames = keepFrames;
    if (SurfacePtr s = make(t)) {
      t.texture = Upload(s.get());
      t.w = s->w, t.h = s->h;
      Inspect(s.get(), t.opaque, t.uniform, t.pixel);
      if (!t.texture)
        Log::Error(std::string("render: cannot make a texture: ") + SDL_GetError());
      else
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    // A failed make is stored with a null texture, so it is not tried again each frame; Sweep
    // removes the entry once it has gone unasked for long enough.
    it = textures_.emplace(key, t).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void SceneRenderer::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > it->second.keepFrames) {
      DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::Quad(const Tex* tex, Rect local, Rect uv, const Affine& toOut, SDL_Color c) {
  if (c.a == 0 || local.w == 0 || local.h == 0) return;
  // Node space has y up and the output has y down, so the top edge is the one at local.y +
  // local.h.
  Vec2 tl = toOut.Apply({local.x, local.y + local.h}), tr = toOut.Apply({local.x + local.w, local.y + local.h});
  Vec2 br = toOut.Apply({local.x + local.w, local.y}), bl = toOut.Apply({local.x, local.y});
  // A half turn or a mirrored scale passes this test as well; it shows as swapped corners, which
  // become flips below.
  bool axisAligned = std::fabs(toOut.b) < 1e-5f && std::fabs(toOut.c) < 1e-5f;
  if (axisAligned) {
    Cmd cmd;
    cmd.color = c;
    // Edges are snapped to whole pixels here, once per edge: the software renderer cuts a rect's
    // position and size to whole pixels separately, which opened one-pixel gaps between pieces that
    // share an edge (the slices of a scaled nine-slice picture, neighbouring tiles).
    float x0 = std::round(std::min(tl.x, br.x)), x1 = std::round(std::max(tl.x, br.x));
    float y0 = std::round(std::min(tl.y, br.y)), y1 = std::round(std::max(tl.y, br.y));
    // A sliver from 3.1 to 3.4 rounds to 3 at both ends and is not drawn.
    if (x1 <= x0 || y1 <= y0) return;
    cmd.dst = {x0, y0, x1 - x0, y1 - y0};
    if (!tex) {
      cmd.kind = Cmd::Kind::Fill;
      cmd.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      Emit(std::move(cmd));
      return;
    }
    cmd.src = {int(std::lround(uv.x * tex->w)), int(std::lround(uv.y * tex->h)), int(std::lround(uv.w * tex->w)),
               int(std::lround(uv.h * tex->h))};
    if (cmd.src.w <= 0 || cmd.src.h <= 0) return;
    cmd.kind = Cmd::Kind::Copy;
    cmd.texture = tex->texture;
    // A picture without a see-through pixel, drawn at full alpha, is copied, not blended.
    if (tex->opaque && c.a == 255) cmd.blend = SDL_BLENDMODE_NONE;
    cmd.flip = (tl.x > br.x ? SDL_FLIP_HORIZONTAL : 0) | (tl.y > br.y ? SDL_FLIP_VERTICAL : 0);
    if (shortcuts_ && tex->uniform && FillInstead(cmd, *tex)) stats_.fills += !inPicture_;
    Emit(std::move(cmd));
    return;
  }
  if (shortcuts_ && tex && TurnedCopy(*tex, uv, tl, tr, bl, c)) return;
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  Triangles(tex,
            {{{tl.x, tl.y}, c, {u0, v0}},
             {{tr.x, tr.y}, c, {u1, v0}},
             {{br.x, br.y}, c, {u1, v1}},
             {{bl.x, bl.y}, c, {u0, v1}}},
            {0, 1, 2, 0, 2, 3});
}

// A turned picture whose sides stay square to each other (no shear) is copied turned: SDL's
// software renderer turns a whole picture far quicker than it fills two textured triangles.
// tl, tr and bl are where the picture's top-left, top-right and bottom-left corners land.
bool SceneRenderer::TurnedCopy(const Tex& tex, Rect uv, Vec2 tl, Vec2 tr, Vec2 bl, SDL_Color c) {
  Vec2 across{tr.x - tl.x, tr.y - tl.y}, down{bl.x - tl.x, bl.y - tl.y};
  float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
  if (w < 1 || h < 1) return false;
  float cross = across.x * down.y - across.y * down.x;
  // The dot product divided by w * h is the cosine of the angle between the sides, so 1e-3 allows
  // about 0.06 degrees off square.
  if (std::fabs(across.x * down.x + across.y * down.y) > 1e-3f * w * h) return false;  // sheared
  SDL_Rect src{int(std::lround(uv.x * tex.w)), int(std::lround(uv.y * tex.h)), int(std::lround(uv.w * tex.w)),
               int(std::lround(uv.h * tex.h))};
  if (src.w <= 0 || src.h <= 0) return false;  // a mirrored piece of a picture stays triangles
  Cmd cmd;
  cmd.kind = Cmd::Kind::Copy;
  cmd.texture = tex.texture;
  cmd.color = c;
  cmd.src = src;
  // Mirrored, the picture's left-to-right runs the way it turns and its top-to-bottom against it.
  cmd.flip = cross < 0 ? SDL_FLIP_VERTICAL : 0;
  // With y running down the angle grows clockwise, as SDL counts it: a top edge that points
  // straight down gives 90.
  cmd.angle = std::atan2(double(across.y), double(across.x)) * 180 / M_PI;
  // SDL cuts the rect to whole pixels: the size is rounded, and the centre kept where it is.
  float cx = (tr.x + bl.x) / 2, cy = (tr.y + bl.y) / 2, rw = std::round(w), rh = std::round(h);
  // Run gives SDL no centre, so the picture turns about the middle of dst; that is why dst is the
  // unturned rect around the same centre.
  cmd.dst = {std::round(cx - rw / 2), std::round(cy - rh / 2), rw, rh};
  Emit(std::move(cmd));
  return true;
}

void SceneRenderer::Triangles(const Tex* tex, std::vector<SDL_Vertex> verts, std::vector<int> indices,
                              SDL_BlendMode blend) {
  if (verts.empty() || indices.empty()) return;
  Cmd cmd;
  cmd.kind = Cmd::Kind::Geometry;
  cmd.texture = tex ? tex->texture : nullptr;
  cmd.blend = blend;
  cmd.verts = std::move(verts);
  cmd.indices = std::move(indices);
  Emit(std::move(cmd));
}

}  // namespace rr
