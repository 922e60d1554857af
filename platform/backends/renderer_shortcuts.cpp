// Cheaper ways to the same pixels on SDL's software renderer.
//
// A picture of one colour (a plain backdrop, a dimmer) drawn tinted or faded goes through SDL's
// general blitter there, which works out every pixel's sums one by one; a fill of the tinted
// colour comes to the same sums (the same products, divided by 255 the same way) in a third of
// the time, or writes a single value when nothing blends. Blended at its own colour, the picture
// may go through other blitters that round differently (which one can change once SDL's video
// has been started), and stays a copy; so does a stretched one the clip cuts (SDL then rounds
// the cut edges of the stretch).
//
// A blended fill triangle there is drawn through a temporary picture as big as its bounding box
// (cleared, filled, then blended onto the target pixel by pixel), so a long thin one — a road
// across the map — costs its whole box although it covers a sliver of it. Such a triangle is
// drawn in strips across its long side instead, each clipped to where the triangle is: the
// rasteriser decides every pixel from the triangle's corners alone and only looks at the pixels
// inside the clip, so each pixel comes out as before, once. Only thin triangles are cut (a box
// at least four times the triangle): two halves of an upright rectangle, which SDL fills as one
// rectangle, never are.
//
// Drawing into the output surface it knows (SetOutputSurface), a blended fill (a dimmer over the
// whole screen), a tinted or faded picture (a pulsing glow) and a turned one are done on the
// surface's pixels (soft_draw.h): SDL's general blitter works them out a channel at a time with
// divisions, and turns a picture by making a turned copy first. Fills and upright copies come to
// SDL's sums exactly; a turned copy samples the picture at each pixel's centre where SDL samples a
// turned copy of it, so an edge may fall a texel apart. Textures are made streaming on the
// software renderer, so their pixels can be read where they are.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backends/renderer.h"
#include "platform/backends/soft_draw.h"

namespace rr {
namespace {

// Strips this long along the triangle's long side, and the work one more draw costs in pixels
// of blending: together they decide whether cutting pays.
constexpr int kStrip = 32;
constexpr double kDrawCostPixels = 700;
// SDL truncates corners to whole pixels and samples pixel centres: what a strip keeps of the
// triangle is widened by this much on every side.
constexpr float kMargin = 2;

struct P {
  float x, y;
};

// The triangle's extent across the axis (x when alongX is false) where its coordinate along
// the axis lies in [lo, hi]; false when it has none there.
bool ExtentAcross(const P* tri, bool alongX, float lo, float hi, float& from, float& to) {
  P in[7], out[7];
  int n = 3;
  std::copy(tri, tri + 3, in);
  auto along = [alongX](const P& p) { return alongX ? p.x : p.y; };
  for (int side = 0; side < 2 && n > 0; ++side) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const P& a = in[i];
      const P& b = in[(i + 1) % n];
      float sa = side == 0 ? along(a) - lo : hi - along(a);
      float sb = side == 0 ? along(b) - lo : hi - along(b);
      if (sa >= 0) out[m++] = a;
      if ((sa >= 0) != (sb >= 0)) {
        float t = sa / (sa - sb);
        out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      }
    }
    n = m;
    std::copy(out, out + m, in);
  }
  if (n == 0) return false;
  from = to = alongX ? in[0].y : in[0].x;
  for (int i = 1; i < n; ++i) {
    float v = alongX ? in[i].y : in[i].x;
    from = std::min(from, v), to = std::max(to, v);
  }
  return true;
}

}  // namespace

bool SceneRenderer::FillInstead(Cmd& cmd, const Tex& tex) const {
  if (cmd.flip || (cmd.blend != SDL_BLENDMODE_NONE && cmd.blend != SDL_BLENDMODE_BLEND)) return false;
  // SDL cuts a draw's rect to whole pixels toward zero.
  SDL_Rect dst{int(cmd.dst.x), int(cmd.dst.y), int(cmd.dst.w), int(cmd.dst.h)};
  if (dst.w < 1 || dst.h < 1) return false;
  bool stretched = cmd.src.w != dst.w || cmd.src.h != dst.h;
  bool tinted = cmd.color.r != 255 || cmd.color.g != 255 || cmd.color.b != 255 || cmd.color.a != 255;
  if (cmd.blend == SDL_BLENDMODE_BLEND && !tinted) return false;
  SDL_Rect inside;
  if (stretched && !(SDL_IntersectRect(&dst, &clip_, &inside) && SDL_RectEquals(&inside, &dst))) return false;
  auto mul = [](uint32_t a, uint32_t b) { return uint8_t(a * b / 255); };
  uint32_t p = tex.pixel;
  cmd.color = {mul(p >> 16 & 255, cmd.color.r), mul(p >> 8 & 255, cmd.color.g), mul(p & 255, cmd.color.b),
               mul(p >> 24, cmd.color.a)};
  cmd.kind = Cmd::Kind::Fill;
  cmd.texture = nullptr;
  cmd.src = {};
  return true;
}

void SceneRenderer::SetSdlClip(const SDL_Rect& clip) {
  if (SDL_RectEquals(&clip, &sdlClip_)) return;
  sdlClip_ = clip;
  SDL_RenderSetClipRect(renderer_, &clip);
}

// Fills strips_ with the clips that cut one triangle when that is cheaper than drawing it whole.
bool SceneRenderer::Strips(const SDL_Vertex* t, const SDL_Rect& clip) {
  P tri[3] = {
      {t[0].position.x, t[0].position.y}, {t[1].position.x, t[1].position.y}, {t[2].position.x, t[2].position.y}};
  float x0 = std::min({tri[0].x, tri[1].x, tri[2].x}), x1 = std::max({tri[0].x, tri[1].x, tri[2].x});
  float y0 = std::min({tri[0].y, tri[1].y, tri[2].y}), y1 = std::max({tri[0].y, tri[1].y, tri[2].y});
  SDL_Rect box{int(std::floor(x0 - kMargin)), int(std::floor(y0 - kMargin)), 0, 0};
  box.w = int(std::ceil(x1 + kMargin)) - box.x;
  box.h = int(std::ceil(y1 + kMargin)) - box.y;
  float area =
      std::fabs((tri[1].x - tri[0].x) * (tri[2].y - tri[0].y) - (tri[1].y - tri[0].y) * (tri[2].x - tri[0].x)) / 2;
  if ((x1 - x0) * (y1 - y0) < 4 * area) return false;
  SDL_Rect whole;
  if (!SDL_IntersectRect(&box, &clip, &whole)) return false;
  double wholeCost = double(whole.w) * whole.h;
  if (wholeCost < 4 * kDrawCostPixels) return false;

  bool alongX = x1 - x0 >= y1 - y0;
  int start = alongX ? whole.x : whole.y, end = start + (alongX ? whole.w : whole.h);
  strips_.clear();
  double cost = 0;
  for (int a = start; a < end; a += kStrip) {
    int len = std::min(kStrip, end - a);
    float from, to;
    if (!ExtentAcross(tri, alongX, float(a) - kMargin, float(a + len) + kMargin, from, to)) continue;
    int lo = int(std::floor(from - kMargin)), hi = int(std::ceil(to + kMargin));
    SDL_Rect strip = alongX ? SDL_Rect{a, lo, len, hi - lo} : SDL_Rect{lo, a, hi - lo, len};
    SDL_Rect kept;
    if (!SDL_IntersectRect(&strip, &whole, &kept)) continue;
    strips_.push_back(kept);
    cost += double(kept.w) * kept.h + kDrawCostPixels;
    if (cost >= wholeCost) return false;
  }
  return true;
}

void SceneRenderer::RunGeometry(const Cmd& c, const SDL_Rect& clip, int dx, int dy) {
  const SDL_Vertex* verts = c.verts.data();
  if (dx != 0 || dy != 0) {
    moved_.assign(c.verts.begin(), c.verts.end());
    for (SDL_Vertex& v : moved_) v.position.x += float(dx), v.position.y += float(dy);
    verts = moved_.data();
  }
  const int nv = int(c.verts.size()), ni = int(c.indices.size());
  const int* idx = c.indices.data();
  bool indicesOk = ni % 3 == 0 && std::all_of(idx, idx + ni, [nv](int i) { return i >= 0 && i < nv; });
  if (!shortcuts_ || c.texture || c.blend == SDL_BLENDMODE_NONE || !indicesOk) {
    SetSdlClip(clip);
    SDL_RenderGeometry(renderer_, c.texture, verts, nv, idx, ni);
    return;
  }
  // Triangles drawn whole go in runs as one call, as before; a thin one goes strip by strip.
  int run = 0;
  for (int i = 0; i < ni; i += 3) {
    const SDL_Vertex tri[3] = {verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]]};
    if (!Strips(tri, clip)) continue;
    ++stats_.strips;
    if (i > run) {
      SetSdlClip(clip);
      SDL_RenderGeometry(renderer_, nullptr, verts, nv, idx + run, i - run);
    }
    for (const SDL_Rect& strip : strips_) {
      SetSdlClip(strip);
      SDL_RenderGeometry(renderer_, nullptr, tri, 3, nullptr, 0);
    }
    run = i + 3;
  }
  if (run < ni) {
    SetSdlClip(clip);
    SDL_RenderGeometry(renderer_, nullptr, verts, nv, idx + run, ni - run);
  }
}

void SceneRenderer::SetOutputSurface(SDL_Surface* surface) {
  bool usable = surface && surface->format && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                !SDL_MUSTLOCK(surface) && surface->pitch % 4 == 0;
  outputSurface_ = usable ? surface : nullptr;
}

SDL_Texture* SceneRenderer::Upload(SDL_Surface* pixels) {
  if (!software_ || pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
    return SDL_CreateTextureFromSurface(renderer_, pixels);
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
  if (t && SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  return t ? t : SDL_CreateTextureFromSurface(renderer_, pixels);
}

// The pixels of a copy's picture, locked (SDL_UnlockTexture after); false when they cannot be
// read, or when SDL would smooth the picture it stretches or turns (a window asks for that).
bool SceneRenderer::LockPicture(const Cmd& c, soft::Pixels& pic) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(c.texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
      format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  bool resampled = c.angle != 0 || c.flip || int(c.dst.w) != c.src.w || int(c.dst.h) != c.src.h;
  if (resampled && (SDL_GetTextureScaleMode(c.texture, &scale) != 0 || scale != SDL_ScaleModeNearest)) return false;
  if (c.src.x < 0 || c.src.y < 0 || c.src.w <= 0 || c.src.h <= 0 || c.src.x + c.src.w > w || c.src.y + c.src.h > h)
    return false;
  SDL_RenderFlush(renderer_);
  void* px = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.texture, nullptr, &px, &pitch) != 0) return false;
  pic = {static_cast<uint32_t*>(px), pitch / 4, w, h};
  return true;
}

// Runs a draw on the output's pixels when that is one of the quicker ways; false leaves it to SDL.
bool SceneRenderer::RunOnPixels(const Cmd& c) {
  if (!shortcuts_ || !outputSurface_ || c.blend != SDL_BLENDMODE_BLEND) return false;
  soft::Pixels out{static_cast<uint32_t*>(outputSurface_->pixels), outputSurface_->pitch / 4, outputSurface_->w,
                   outputSurface_->h};
  if (c.kind == Cmd::Kind::Fill) {
    // SDL cuts a fill's rect to whole pixels toward zero, at least one pixel.
    SDL_Rect r{int(c.dst.x), int(c.dst.y), std::max(int(c.dst.w), 1), std::max(int(c.dst.h), 1)}, cut;
    SDL_RenderFlush(renderer_);
    if (SDL_IntersectRect(&r, &c.clip, &cut)) soft::FillBlend(out, cut, c.color);
    ++stats_.onPixels;
    return true;
  }
  if (c.kind != Cmd::Kind::Copy) return false;
  bool turned = c.angle != 0 || c.flip;
  bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255 || c.color.a != 255;
  soft::Pixels pic;
  if ((!turned && !tinted) || !LockPicture(c, pic)) return false;
  // SDL cuts a copy's rect to whole pixels toward zero.
  SDL_Rect to{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
  bool done = true;
  if (turned)
    soft::CopyTurned(out, c.clip, pic, c.src, to, c.angle, c.flip, c.color);
  else
    done = soft::CopyBlend(out, c.clip, pic, c.src, to, c.color);
  SDL_UnlockTexture(c.texture);
  stats_.onPixels += done;
  return done;
}

// A turned copy drawn into a picture (a cached subtree's, the frame's still start) is turned the
// same way as on the output, so the picture shows what the layers drawn one by one show: the
// pixels it covers are read back, drawn on and written again.
bool SceneRenderer::TurnOnTarget(const Cmd& c, int dx, int dy) {
  if (!shortcuts_ || !outputSurface_ || c.kind != Cmd::Kind::Copy || c.blend != SDL_BLENDMODE_BLEND ||
      (c.angle == 0 && !c.flip))
    return false;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  if (!target || SDL_QueryTexture(target, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  SDL_FRect reach = c.Reach();
  SDL_Rect box{int(std::floor(reach.x)) + dx - 1, int(std::floor(reach.y)) + dy - 1, 0, 0};
  box.w = int(std::ceil(reach.x + reach.w)) + dx + 1 - box.x,
  box.h = int(std::ceil(reach.y + reach.h)) + dy + 1 - box.y;
  SDL_Rect clip{c.clip.x + dx, c.clip.y + dy, c.clip.w, c.clip.h}, all{0, 0, tw, th};
  if (!SDL_IntersectRect(&box, &clip, &box) || !SDL_IntersectRect(&box, &all, &box)) return true;
  soft::Pixels pic;
  if (!LockPicture(c, pic)) return false;
  std::vector<uint32_t> under(size_t(box.w) * box.h);
  bool read = SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_ARGB8888, under.data(), box.w * 4) == 0;
  if (read) {
    soft::Pixels out{under.data(), box.w, box.w, box.h};
    SDL_Rect to{int(c.dst.x) + dx - box.x, int(c.dst.y) + dy - box.y, int(c.dst.w), int(c.dst.h)};
    SDL_Rect inside{clip.x - box.x, clip.y - box.y, clip.w, clip.h};
    soft::CopyTurned(out, inside, pic, c.src, to, c.angle, c.flip, c.color);
  }
  SDL_UnlockTexture(c.texture);
  return read && SDL_UpdateTexture(target, &box, under.data(), box.w * 4) == 0;
}

}  // namespace rr
