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
#include <algorithm>
#include <cmath>

#include "platform/backends/renderer.h"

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

}  // namespace rr
