/*
 * Makes altered copies of pictures on the CPU, pixel by pixel: recoloured, whitened or masked, and
 * also a soft dot drawn from nothing. Each result is a new surface, or null if that cannot be
 * allocated, and the source stays as it was. Pixels are read as 32-bit values with alpha in the
 * top byte, then red, green and blue, so a source in another layout has to be converted first.
 */
#include "platform/backends/pixel_effects.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rr {

void RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
  float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  if (d <= 0) {
    h = 0;
    return;
  }
  // The largest channel picks a third of the colour circle and the other two place the hue within
  // it. For 1, 0, 0.5 red is largest: 60 * -0.5 is -30, which becomes 330.
  if (mx == r)
    h = 60 * std::fmod((g - b) / d, 6.f);
  else if (mx == g)
    h = 60 * ((b - r) / d + 2);
  else
    h = 60 * ((r - g) / d + 4);
  if (h < 0) h += 360;
}

void HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
  h = std::fmod(h, 360.f);
  if (h < 0) h += 360;
  // c is the spread between the largest and smallest channel, x the middle channel's share of it,
  // and m the base added to all three. Hue 330 with s = v = 1 gives h / 60 = 5.5, x = 0.5 and the
  // default case, so 1, 0, 0.5 comes back.
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2.f) - 1)), m = v - c;
  float rr = 0, gg = 0, bb = 0;
  // The % 6 catches a tiny negative hue that rounds to exactly 360 when 360 is added.
  switch (int(h / 60) % 6) {
    case 0:
      rr = c, gg = x;
      break;
    case 1:
      rr = x, gg = c;
      break;
    case 2:
      gg = c, bb = x;
      break;
    case 3:
      gg = x, bb = c;
      break;
    case 4:
      rr = x, bb = c;
      break;
    default:
      rr = c, bb = x;
      break;
  }
  r = rr + m, g = gg + m, b = bb + m;
}

static uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}
static const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}
static uint8_t ToByte(float f) { return uint8_t(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

SurfacePtr HueShifted(const SDL_Surface* src, float hueDegrees, float saturation, float value) {
  SurfacePtr out = NewArgbSurface(src->w, src->h);
  if (!out) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    const uint32_t* in = Row(src, y);
    uint32_t* o = Row(out.get(), y);
    for (int x = 0; x < src->w; ++x) {
      uint32_t p = in[x];
      uint32_t a = p >> 24;
      if (a == 0) {
        o[x] = 0;
        continue;
      }
      float h, s, v, r, g, b;
      RgbToHsv(((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f, h, s, v);
      HsvToRgb(h + hueDegrees, std::clamp(s * saturation, 0.f, 1.f), std::clamp(v * value, 0.f, 1.f), r, g, b);
      o[x] = (a << 24) | (uint32_t(ToByte(r)) << 16) | (uint32_t(ToByte(g)) << 8) | ToByte(b);
    }
  }
  return out;
}

SurfacePtr Silhouette(const SDL_Surface* src) {
  SurfacePtr out = NewArgbSurface(src->w, src->h);
  if (!out) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    const uint32_t* in = Row(src, y);
    uint32_t* o = Row(out.get(), y);
    for (int x = 0; x < src->w; ++x) o[x] = (in[x] & 0xFF000000u) | 0x00FFFFFFu;
  }
  return out;
}

// Bilinear alpha of a picture at u, v in 0..1 (v down); outside the picture is transparent.
static float SampleAlpha(const SDL_Surface* s, float u, float v) {
  // Pixel centres lie half a pixel in, hence the 0.5: at width 4, u = 0.5 gives fx = 1.5, an even
  // mix of pixels 1 and 2. At u = 0 half the weight falls on a neighbour outside, which counts as
  // 0, so the mask's edge is softened.
  float fx = u * s->w - 0.5f, fy = v * s->h - 0.5f;
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0.f;
    return float(Row(s, y)[x] >> 24);
  };
  if (u < 0 || v < 0 || u > 1 || v > 1) return 0;
  float a = Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), tx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
  return a / 255.f;
}

SurfacePtr Masked(const SDL_Surface* src, Rect drawRect, const std::vector<AlphaMask>& masks) {
  SurfacePtr out = NewArgbSurface(src->w, src->h);
  if (!out) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    const uint32_t* in = Row(src, y);
    uint32_t* o = Row(out.get(), y);
    // Rows run down while node space runs up: with drawRect.h = 100 and 10 rows, row 0 lies 95
    // above drawRect.y.
    float ly = drawRect.y + drawRect.h * (1 - (y + 0.5f) / src->h);
    for (int x = 0; x < src->w; ++x) {
      uint32_t p = in[x];
      float a = float(p >> 24) / 255.f;
      if (a <= 0) {
        o[x] = 0;
        continue;
      }
      Vec2 local{drawRect.x + drawRect.w * (x + 0.5f) / src->w, ly};
      for (const AlphaMask& m : masks) {
        if (a <= 0) break;
        Vec2 q = m.toMask.Apply(local);
        // A mask without area hides the pixel, and leaving here also avoids a division by zero
        // below.
        if (m.maskRect.w <= 0 || m.maskRect.h <= 0) {
          a = 0;
          break;
        }
        float u = (q.x - m.maskRect.x) / m.maskRect.w, v = 1 - (q.y - m.maskRect.y) / m.maskRect.h;
        // Masks multiply, so two at one half leave a quarter; a stays a float until the end and is
        // rounded once.
        a *= SampleAlpha(m.pixels, u, v);
      }
      o[x] = (uint32_t(ToByte(a)) << 24) | (p & 0x00FFFFFFu);
    }
  }
  return out;
}

SurfacePtr SoftDot(int size) {
  SurfacePtr out = NewArgbSurface(size, size);
  if (!out) return nullptr;
  float c = size / 2.f;
  for (int y = 0; y < size; ++y) {
    uint32_t* o = Row(out.get(), y);
    for (int x = 0; x < size; ++x) {
      float d = std::sqrt((x + 0.5f - c) * (x + 0.5f - c) + (y + 0.5f - c) * (y + 0.5f - c)) / c;
      float a = std::clamp(1 - d, 0.f, 1.f);
      // The curve flattens the fade at both ends: 0.25 becomes about 0.16 while 0.5 stays 0.5.
      o[x] = (uint32_t(ToByte(a * a * (3 - 2 * a))) << 24) | 0x00FFFFFFu;
    }
  }
  return out;
}

}  // namespace rr
