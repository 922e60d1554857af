#include "platform/backends/soft_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rr::soft {
namespace {

// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A texel as SDL blends it: modulated, then its colour multiplied by its alpha (premultiplied).
struct Tint {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  bool colour = false, alpha = false;
  explicit Tint(SDL_Color c)
      : r(c.r), g(c.g), b(c.b), a(c.a), colour(c.r != 255 || c.g != 255 || c.b != 255), alpha(c.a != 255) {}
  uint32_t Premultiplied(uint32_t s) const {
    uint32_t sa = s >> 24;
    if (alpha) sa = Div255(sa * a);
    if (sa == 0) return 0;
    uint32_t sr = s >> 16 & 255, sg = s >> 8 & 255, sb = s & 255;
    if (colour) sr = Div255(sr * r), sg = Div255(sg * g), sb = Div255(sb * b);
    if (sa < 255) sr = Div255(sr * sa), sg = Div255(sg * sa), sb = Div255(sb * sa);
    return sa << 24 | sr << 16 | sg << 8 | sb;
  }
};

// A premultiplied texel over a pixel: each channel d * (255 - a) / 255 + s, two channels at a time
// (no sum passes 255, so the lanes never carry into each other).
inline void Over(uint32_t& d, uint32_t s) {
  uint32_t sa = s >> 24;
  if (sa == 255) {
    d = s;
    return;
  }
  uint32_t ia = 255 - sa, rb = (d & 0x00FF00FFu) * ia, ag = (d >> 8 & 0x00FF00FFu) * ia;
  rb = ((rb + 0x00010001u + (rb >> 8 & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  ag = ((ag + 0x00010001u + (ag >> 8 & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  d = s + (rb | ag << 8);
}

#if defined(__SSE2__)
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Four premultiplied texels over four pixels, the same sums as Over.
inline __m128i Over4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  __m128i ialo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF));
  __m128i iahi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF));
  __m128i lo = _mm_add_epi16(slo, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ialo)));
  __m128i hi = _mm_add_epi16(shi, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iahi)));
  return _mm_packus_epi16(lo, hi);
}
#endif

// A row of pixels under texels given one by one.
template <class Texel>
inline void BlendRow(uint32_t* row, int n, Texel texel) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_set_epi32(int(texel(i + 3)), int(texel(i + 2)), int(texel(i + 1)), int(texel(i)));
    __m128i* at = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(at, Over4(_mm_loadu_si128(at), s));
  }
#endif
  for (; i < n; ++i) Over(row[i], texel(i));
}

inline uint32_t* Row(Pixels& p, int y) { return p.p + size_t(y) * size_t(p.pitch); }
inline const uint32_t* Row(const Pixels& p, int y) { return p.p + size_t(y) * size_t(p.pitch); }

bool Cut(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE; }

// The texels of `src` premultiplied as SDL blends them, row after row.
std::vector<uint32_t> Premultiplied(const Pixels& pic, const SDL_Rect& src, const Tint& tint) {
  std::vector<uint32_t> out(size_t(src.w) * size_t(src.h));
  for (int y = 0; y < src.h; ++y) {
    const uint32_t* from = Row(pic, src.y + y) + src.x;
    uint32_t* to = out.data() + size_t(y) * size_t(src.w);
    for (int x = 0; x < src.w; ++x) to[x] = tint.Premultiplied(from[x]);
  }
  return out;
}

}  // namespace

void FillBlend(Pixels& dst, SDL_Rect rect, SDL_Color c) {
  SDL_Rect all{0, 0, dst.w, dst.h};
  if (!Cut(rect, all, rect)) return;
  uint32_t fill = Tint(SDL_Color{255, 255, 255, 255})
                      .Premultiplied(uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
  if (c.a == 0) return;
  for (int y = rect.y; y < rect.y + rect.h; ++y) BlendRow(Row(dst, y) + rect.x, rect.w, [fill](int) { return fill; });
}

bool CopyBlend(Pixels& dst, const SDL_Rect& clip, const Pixels& pic, SDL_Rect src, SDL_Rect to, SDL_Color mod) {
  if (to.w <= 0 || to.h <= 0 || src.w <= 0 || src.h <= 0) return true;
  SDL_Rect all{0, 0, dst.w, dst.h}, area;
  if (!Cut(clip, all, area)) return true;
  bool stretched = src.w != to.w || src.h != to.h;
  SDL_Rect shown;
  if (!Cut(to, area, shown)) return true;
  if (stretched && !SDL_RectEquals(&shown, &to)) return false;
  std::vector<uint32_t> texels = Premultiplied(pic, src, Tint(mod));
  // SDL steps through the picture in 16.16 fixed point from half a step in.
  uint32_t incx = (uint32_t(src.w) << 16) / uint32_t(to.w), incy = (uint32_t(src.h) << 16) / uint32_t(to.h);
  for (int y = shown.y; y < shown.y + shown.h; ++y) {
    uint32_t sy = (incy / 2 + uint32_t(y - to.y) * incy) >> 16;
    const uint32_t* from = texels.data() + size_t(sy) * size_t(src.w);
    uint32_t start = incx / 2 + uint32_t(shown.x - to.x) * incx;
    BlendRow(Row(dst, y) + shown.x, shown.w,
             [from, start, incx](int i) { return from[(start + uint32_t(i) * incx) >> 16]; });
  }
  return true;
}

void CopyTurned(Pixels& dst, const SDL_Rect& clip, const Pixels& pic, SDL_Rect src, SDL_Rect to, double degrees,
                int flip, SDL_Color mod) {
  if (to.w <= 0 || to.h <= 0 || src.w <= 0 || src.h <= 0) return;
  double r = degrees * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
  double cx = to.x + to.w / 2.0, cy = to.y + to.h / 2.0;
  // The turned rect's bounds, cut to the clip and the pixels.
  double hw = to.w / 2.0, hh = to.h / 2.0, ex = std::fabs(hw * cs) + std::fabs(hh * sn),
         ey = std::fabs(hw * sn) + std::fabs(hh * cs);
  SDL_Rect box{int(std::floor(cx - ex)), int(std::floor(cy - ey)), 0, 0};
  box.w = int(std::ceil(cx + ex)) - box.x, box.h = int(std::ceil(cy + ey)) - box.y;
  SDL_Rect all{0, 0, dst.w, dst.h}, area;
  if (!Cut(clip, all, area) || !Cut(box, area, box)) return;
  Tint tint(mod);
  bool tinted = tint.colour || tint.alpha;
  std::vector<uint32_t> texels = tinted ? Premultiplied(pic, src, tint) : std::vector<uint32_t>{};
  // A pixel's centre taken back by the turn into the rect, then into the picture: texel
  // coordinates step linearly along a row.
  double kx = src.w / double(to.w), ky = src.h / double(to.h);
  bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
  // Texel steps from one pixel of a row to the next.
  double du = (mirrorX ? -cs : cs) * kx, dv = (mirrorY ? sn : -sn) * ky;
  double u0 = mirrorX ? src.w : 0, v0 = mirrorY ? src.h : 0;
  constexpr double kOne = 65536;
  // Each row's run of pixels whose texel lies inside the picture (0 <= u + i du < w, the same
  // for v), and its first texel in 16.16 fixed point.
  struct Run {
    int lo = 0, hi = 0;
    int64_t fu = 0, fv = 0;
  };
  std::vector<Run> runs(size_t(box.h));
  for (int y = 0; y < box.h; ++y) {
    double py = box.y + y + 0.5 - cy, px = box.x + 0.5 - cx;
    // Where the row's first pixel lies in the rect (from its top-left, before mirroring).
    double lx = px * cs + py * sn + hw, ly = -px * sn + py * cs + hh;
    double u = u0 + (mirrorX ? -lx : lx) * kx, v = v0 + (mirrorY ? -ly : ly) * ky;
    double lo = 0, hi = box.w;
    auto keep = [&](double start, double step, double size) {
      if (std::fabs(step) < 1e-12) {
        if (start < 0 || start >= size) hi = lo;
        return;
      }
      double a = (0 - start) / step, b = (size - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::ceil(a - 1e-9)), hi = std::min(hi, std::ceil(b - 1e-9));
    };
    keep(u, du, src.w);
    keep(v, dv, src.h);
    Run& run = runs[size_t(y)];
    if (hi <= lo) continue;
    run = {int(lo), int(hi), int64_t(std::floor((u + lo * du) * kOne)), int64_t(std::floor((v + lo * dv) * kOne))};
  }
  const int64_t su = int64_t(std::llround(du * kOne)), sv = int64_t(std::llround(dv * kOne));
  // Rounding may leave a run's first or last texel just outside the picture: those pixels go.
  const int64_t wLimit = int64_t(src.w) << 16, hLimit = int64_t(src.h) << 16;
  auto inside = [&](const Run& run, int i) {
    int64_t fu = run.fu + (i - run.lo) * su, fv = run.fv + (i - run.lo) * sv;
    return fu >= 0 && fu < wLimit && fv >= 0 && fv < hLimit;
  };
  for (Run& run : runs) {
    if (run.hi <= run.lo) continue;
    int first = run.lo;
    while (first < run.hi && !inside(run, first)) ++first;
    run.fu += (first - run.lo) * su, run.fv += (first - run.lo) * sv, run.lo = first;
    while (run.hi > run.lo && !inside(run, run.hi - 1)) --run.hi;
  }
  const uint32_t* texel0 = tinted ? texels.data() : Row(pic, src.y) + src.x;
  const size_t pitch = tinted ? size_t(src.w) : size_t(pic.pitch);
  // In tiles of the output, so that the texels a tile reads (a turned square of the picture)
  // stay in the cache however the picture is turned.
  constexpr int kTile = 32;
  for (int ty0 = 0; ty0 < box.h; ty0 += kTile) {
    int ty1 = std::min(box.h, ty0 + kTile);
    for (int tx0 = 0; tx0 < box.w; tx0 += kTile) {
      int tx1 = tx0 + kTile;
      for (int y = ty0; y < ty1; ++y) {
        const Run& run = runs[size_t(y)];
        int from = std::max(run.lo, tx0), to = std::min(run.hi, tx1);
        if (from >= to) continue;
        int64_t fu = run.fu + (from - run.lo) * su, fv = run.fv + (from - run.lo) * sv;
        uint32_t* row = Row(dst, box.y + y) + box.x;
        for (int i = from; i < to; ++i, fu += su, fv += sv) {
          uint32_t t = texel0[size_t(fv >> 16) * pitch + size_t(fu >> 16)];
          uint32_t a = t >> 24;
          if (a == 255 && !tinted)
            row[i] = t;
          else if (a != 0)
            Over(row[i], tinted ? t : tint.Premultiplied(t));
        }
      }
    }
  }
}

}  // namespace rr::soft
