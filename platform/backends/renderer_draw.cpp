// What each kind of node draws: images (simple, sliced, filled), texts, particles, lines
// and the shine highlight.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/backends/fonts.h"
#include "platform/backends/pixel_effects.h"
#include "platform/backends/renderer.h"

#include <chrono>
#include "platform/backends/sprite_store.h"
#include "platform/backends/text_fit.h"
#include "platform/backends/text_layout.h"
#include "platform/core/text_language.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace rr {
namespace {

constexpr float kPi = 3.14159265358979f;
// Counts of frames, handed to Texture as keepFrames. Two to the 40th frames is about 580 years at
// 60 a second, so kForever amounts to no limit.
constexpr int64_t kSpriteKeep = 600, kVariantKeep = 120, kTextKeep = 120, kForever = int64_t(1) << 40;

// The texture of a sprite drawn as it is (no hue shift, no mask).
std::string PlainSpriteKey(const std::string& name, uint64_t version) {
  // DrawImage spells the same key by hand as "s|" plus its baseKey. The two must stay alike, or
  // textures made ahead by MakeDecodedTextures are not found by the draw that wants them.
  return "s|" + name + "#" + std::to_string(version);
}

// Group alpha is multiplied in before clamping, and adding 0.5 rounds to nearest: 0.5 gives 128.
// Callers skip a draw whose rounded alpha is 0.
SDL_Color ToSdl(Color c, float alpha) {
  auto b = [](float f) { return uint8_t(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

// Fixed decimals make the texture keys tolerant: 12.34 and 12.31 both read 12.3 at one decimal, so
// tiny changes in a matrix reuse a picture.
std::string Fmt(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
  return buf;
}

struct Hue {
  bool on = false;
  float h = 0, s = 1, v = 1;
};

// The colour shift a material asks for; positions it does not have stay neutral.
Hue HueOf(const Material* m) {
  Hue hue;
  if (!m || !m->IsKeywordEnabled("HSV_ON")) return hue;
  const auto& p = m->properties;
  hue.h = p.size() > 43 ? p[43] : 0;
  hue.s = p.size() > 44 ? p[44] : 1;
  hue.v = p.size() > 45 ? p[45] : 1;
  // Shifts too small to see leave `on` false, so the image keeps the plain sprite texture and
  // needs no variant of its own.
  hue.on = std::fabs(hue.h) > 0.05f || std::fabs(hue.s - 1) > 0.002f || std::fabs(hue.v - 1) > 0.002f;
  return hue;
}

// Convex polygon cut by the half-plane dot(d, p) >= k (keepAbove) or <= k.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 d, float k, bool keepAbove) {
  std::vector<Vec2> out;
  // The sign is flipped for the lower half-plane, so the side to keep is the one at or above zero
  // either way.
  auto side = [&](Vec2 p) { return (d.x * p.x + d.y * p.y - k) * (keepAbove ? 1 : -1); };
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    // An edge that crosses the line adds the crossing point. The signs differ here, so sa - sb
    // cannot be zero: with sa = 1 and sb = -3 the cut lies a quarter of the way from a to b.
    if ((sa >= 0) != (sb >= 0)) out.push_back(Lerp(a, b, sa / (sa - sb)));
  }
  return out;
}

}  // namespace

void SceneRenderer::MakeDecodedTextures() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  SpriteStore& store = SpriteStore::Shared();
  // The clock is read before each picture, not during one, so the last picture may run past the
  // budget.
  while (Clock::now() - start < std::chrono::microseconds(kDecodedTexturesMicros)) {
    std::optional<std::string> name = store.TakeDecoded();
    if (!name) return;
    // The name has already been taken from the store, so one that Find does not know is simply
    // dropped.
    if (const SpriteStore::Sprite* s = store.Find(*name))
      Texture(PlainSpriteKey(*name, s->version), kSpriteKeep, [&](Tex&) { return store.TakePixels(*name); });
  }
}

// Picks the area to draw, then the texture (plain, or a variant with hue and masks worked into its
// pixels), then the geometry for the image type. The shine comes last so that it lies over the
// picture.
void SceneRenderer::DrawImage(Image& img, const DrawVisit& v, const Affine& toOut) {
  SDL_Color color = ToSdl(img.color, v.groupAlpha);
  if (color.a == 0) return;
  Node* n = v.node;
  Rect rect = n->LocalRect();
  const SpriteStore::Sprite* sprite = nullptr;
  // With no sprite name, tex stays null and the shapes below are drawn in the bare colour. A name
  // the store does not know draws nothing.
  if (!img.sprite.empty()) {
    sprite = SpriteStore::Shared().Find(img.sprite);
    if (!sprite) return;
  }
  if (!n->HasRect()) {
    // A world picture without a rect shows at its pixel size, centred on the node.
    if (!sprite) return;
    rect = {-sprite->w / 2.f, -sprite->h / 2.f, float(sprite->w), float(sprite->h)};
  }
  Rect draw = rect;
  const Tex* tex = nullptr;
  std::string variantKey;
  std::function<SurfacePtr()> makeVariant;
  if (sprite) {
    // Fits the sprite inside the rect and shares out the spare room by the pivot. A 200x100 sprite
    // in a 100x100 rect becomes 50 high, and a pivot y of 0.5 moves it up by 25. Sliced images
    // keep the full rect.
    if (img.preserveAspect && img.type != Image::Type::Sliced && sprite->h > 0 && rect.h > 0) {
      float sa = float(sprite->w) / sprite->h, ra = rect.w / rect.h;
      if (sa > ra) {
        float h = rect.w / sa;
        draw.y += (rect.h - h) * n->Pivot().y, draw.h = h;
      } else {
        float w = rect.h * sa;
        draw.x += (rect.w - w) * n->Pivot().x, draw.w = w;
      }
    }
    std::string baseKey = img.sprite + "#" + std::to_string(sprite->version);
    Hue hue = HueOf(img.material.get());
    const std::vector<SpriteMask>* masks =
        clips_.empty() || clips_.back().masks.empty() ? nullptr : &clips_.back().masks;
    std::vector<AlphaMask> alphaMasks;
    // The key has to name everything makeVariant depends on; an input left out of it would show a
    // stale picture.
    variantKey = baseKey;
    if (hue.on) variantKey += "|h" + Fmt(hue.h, 1) + "," + Fmt(hue.s, 3) + "," + Fmt(hue.v, 3);
    if (masks) {
      // The drawn rect matters only with masks, because it decides which mask pixels fall on which
      // sprite pixels.
      variantKey += "|r" + Fmt(draw.x, 1) + "," + Fmt(draw.y, 1) + "," + Fmt(draw.w, 1) + "," + Fmt(draw.h, 1);
      for (const SpriteMask& m : *masks) {
        // Takes the image's node space to the mask's. Movement shared by image and mask cancels
        // out, so a masked panel that slides as a whole keeps its key and its texture.
        Affine rel = m.toOut.Inverse() * toOut;
        alphaMasks.push_back({m.pixels.get(), m.rect, rel});
        variantKey += "|m" + m.key + "," + Fmt(m.rect.w, 1) + "," + Fmt(m.rect.h, 1) + "," + Fmt(m.rect.x, 1) + "," +
                      Fmt(m.rect.y, 1) + "," + Fmt(rel.a, 3) + "," + Fmt(rel.b, 3) + "," + Fmt(rel.c, 3) + "," +
                      Fmt(rel.d, 3) + "," + Fmt(rel.tx, 1) + "," + Fmt(rel.ty, 1);
      }
    }
    // Runs only when a texture is missing, for the picture itself or for its silhouette. The masks
    // are held as raw pointers into clips_, so the closure must not outlive this draw.
    makeVariant = [name = img.sprite, hue, alphaMasks, draw]() -> SurfacePtr {
      SurfacePtr cur = SpriteStore::Shared().Pixels(name);
      if (!cur) return nullptr;
      // Hue comes before masking, and a step that yields no surface makes the whole variant null,
      // which ends the draw below.
      if (hue.on) cur = HueShifted(cur.get(), hue.h, hue.s, hue.v);
      if (cur && !alphaMasks.empty()) cur = Masked(cur.get(), draw, alphaMasks);
      return cur;
    };
    // Nothing was appended, so there is neither hue nor mask and the shared plain texture will do.
    // Variants are kept for fewer frames, since a changing hue or mask makes a new one for each
    // key.
    if (variantKey == baseKey)
      tex = Texture("s|" + baseKey, kSpriteKeep, [&img](Tex&) { return SpriteStore::Shared().TakePixels(img.sprite); });
    else
      tex = Texture("v|" + variantKey, kVariantKeep, [&makeVariant](Tex&) { return makeVariant(); });
    if (!tex) return;
  }

  float fill = std::clamp(img.fillAmount, 0.f, 1.f);
  // A sliced image whose borders are all zero falls through to the single stretched quad.
  if (img.type == Image::Type::Sliced && sprite &&
      (sprite->border[0] > 0 || sprite->border[1] > 0 || sprite->border[2] > 0 || sprite->border[3] > 0)) {
    float l = sprite->border[0], b = sprite->border[1], r = sprite->border[2], t = sprite->border[3];
    // Borders wider than the rect shrink in proportion: 30 + 30 in a width of 40 become 20 + 20
    // and the middle closes up. The texture coordinates below still use the full borders, so
    // corners are squeezed, not cropped.
    if (l + r > rect.w && l + r > 0) {
      float k = rect.w / (l + r);
      l *= k, r *= k;
    }
    if (b + t > rect.h && b + t > 0) {
      float k = rect.h / (b + t);
      b *= k, t *= k;
    }
    float tw = float(tex->w), th = float(tex->h);
    float xs[4] = {rect.x, rect.x + l, rect.x + rect.w - r, rect.x + rect.w};
    float us[4] = {0, sprite->border[0] / tw, 1 - sprite->border[2] / tw, 1};
    float ys[4] = {rect.y, rect.y + b, rect.y + rect.h - t, rect.y + rect.h};
    // Positions run upwards and v runs down, hence 1 to 0. A bottom border of 10 in a texture 50
    // high puts the second row line at v = 0.8.
    float vs[4] = {1, 1 - sprite->border[1] / th, sprite->border[3] / th, 0};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        Quad(tex, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
             {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, toOut, color);
  } else if (img.type != Image::Type::Filled || fill >= 1) {
    Quad(tex, draw, {0, 0, 1, 1}, toOut, color);
  } else if (fill <= 0) {
    return;
  } else if (img.fillMethod == Image::FillMethod::Horizontal) {
    // Position and texture are cut alike, so the picture is revealed and not squashed. A fill of
    // 0.25 from the right on a width of 100 starts at x + 75 and at u = 0.75.
    bool fromRight = img.fillOrigin == 1;
    Rect part{draw.x + (fromRight ? draw.w * (1 - fill) : 0), draw.y, draw.w * fill, draw.h};
    Quad(tex, part, {fromRight ? 1 - fill : 0, 0, fill, 1}, toOut, color);
  } else if (img.fillMethod == Image::FillMethod::Vertical) {
    bool fromTop = img.fillOrigin == 1;
    Rect part{draw.x, draw.y + (fromTop ? draw.h * (1 - fill) : 0), draw.w, draw.h * fill};
    // With v down, the bottom part of the picture starts at 1 - fill: a quarter filled from the
    // bottom shows v from 0.75 to 1.
    Quad(tex, part, {0, fromTop ? 0 : 1 - fill, 1, fill}, toOut, color);
  } else {
    // Radial: a fan from the centre; the square's corners are in the fan so each slice
    // ends on one edge.
    static const Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Origins 0 to 3 start at the bottom, right, top and left edge; other values are clamped into
    // that range.
    Vec2 s = kStart[std::clamp(img.fillOrigin, 0, 3)];
    // Angles grow anticlockwise because y points up in node space, so a clockwise fill steps
    // through them with a negative sign.
    float a0 = std::atan2(s.y, s.x), sweep = fill * 2 * kPi, sign = img.fillClockwise ? -1.f : 1.f;
    std::vector<float> ts = {0, sweep};
    for (int k = 0; k < 4; ++k) {
      float corner = kPi / 4 + k * kPi / 2;
      // Distance from the start to the corner along the direction of the sweep. Adding 4 pi keeps
      // the fmod argument positive. Half a fill clockwise from the bottom meets corners at pi/4
      // and 3pi/4, which makes three triangles.
      float t = std::fmod(sign * (corner - a0) + 4 * kPi, 2 * kPi);
      if (t > 0 && t < sweep) ts.push_back(t);
    }
    std::sort(ts.begin(), ts.end());
    Vec2 centre{draw.x + draw.w / 2, draw.y + draw.h / 2};
    auto vertex = [&](float nx, float ny) {
      Vec2 local{centre.x + nx * draw.w / 2, centre.y + ny * draw.h / 2};
      Vec2 p = toOut.Apply(local);
      return SDL_Vertex{{p.x, p.y}, color, {(nx + 1) / 2, 1 - (ny + 1) / 2}};
    };
    std::vector<SDL_Vertex> verts = {vertex(0, 0)};
    std::vector<int> idx;
    for (float t : ts) {
      // Dividing by the larger component pushes the point from the circle out to the square's
      // edge: at 45 degrees (0.707, 0.707) becomes (1, 1). The larger one is at least 0.707, so
      // the division holds.
      float a = a0 + sign * t, cx = std::cos(a), cy = std::sin(a), m = std::max(std::fabs(cx), std::fabs(cy));
      verts.push_back(vertex(cx / m, cy / m));
    }
    for (size_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0, int(i), int(i + 1)});
    Triangles(tex, verts, idx);
  }

  if (sprite && img.material && img.material->IsKeywordEnabled("SHINE_ON") && img.type == Image::Type::Simple) {
    // The silhouette is made from the same variant and keyed by it, so the highlight follows the
    // masked shape.
    const Tex* sil = Texture("w|" + variantKey, kVariantKeep, [&makeVariant](Tex&) -> SurfacePtr {
      SurfacePtr pixels = makeVariant();
      return pixels ? Silhouette(pixels.get()) : nullptr;
    });
    if (sil) DrawShine(sil->texture, draw, toOut, color.a / 255.f);
  }
}

void SceneRenderer::DrawShine(SDL_Texture* silhouette, Rect local, const Affine& toOut, float alpha) {
  // A soft diagonal band that crosses the picture once a second.
  Vec2 d{0.857f, 0.514f};
  // In the unit square dot(d, p) runs from 0 to span = 1.371 and half is about 0.247. The centre c
  // therefore travels from -0.247 to 1.618, with the band wholly outside at both ends, and the
  // jump back each second does not show.
  float span = d.x + d.y, half = 0.18f * span;
  float phase = float(seconds_ - std::floor(seconds_));
  float c = Lerp(-half, span + half, phase);
  std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  // The band is built as two polygons that meet at its centre line. Brightness is interpolated
  // between vertices, so without vertices on that line, where it peaks, the band would have zero
  // at both edges and nothing between.
  for (int side = 0; side < 2; ++side) {
    std::vector<Vec2> poly = side == 0 ? ClipHalfPlane(ClipHalfPlane(square, d, c - half, true), d, c, false)
                                       : ClipHalfPlane(ClipHalfPlane(square, d, c, true), d, c + half, false);
    if (poly.size() < 3) continue;
    int base = int(verts.size());
    for (Vec2 q : poly) {
      // Falls from 1 on the centre line to 0 at either edge; the peak alpha is 0.6 of the image's
      // own.
      float k = 1 - std::fabs(d.x * q.x + d.y * q.y - c) / half;
      Vec2 p = toOut.Apply({local.x + q.x * local.w, local.y + q.y * local.h});
      verts.push_back(
          {{p.x, p.y}, {255, 255, 255, uint8_t(std::clamp(k * 0.6f * alpha, 0.f, 1.f) * 255)}, {q.x, 1 - q.y}});
    }
    for (size_t i = 1; i + 1 < poly.size(); ++i) idx.insert(idx.end(), {base, base + int(i), base + int(i) + 1});
  }
  if (idx.empty()) return;
  Tex t{silhouette, 1, 1, frame_, 0};
  // Added light is what Cmd::Composable turns down, so a shine ends a cached run and keeps an
  // ownSpace subtree from becoming a picture.
  Triangles(&t, std::move(verts), std::move(idx), SDL_BLENDMODE_ADD);
}

// Lays the text out at reference size, renders the lines at a nearby pixel size into a cached
// texture, then scales that quad back to the laid-out size and aligns it in the box.
void SceneRenderer::DrawText(Text& text, const DrawVisit& v, const Affine& toOut) {
  if (text.text.empty() || text.fontSize <= 0) return;
  SDL_Color color = ToSdl(text.color, v.groupAlpha);
  if (color.a == 0) return;
  // Output pixels a reference pixel of the box covers (a cached picture draws in its own pixels).
  float scale = std::sqrt(std::fabs(toOut.a * toOut.d - toOut.b * toOut.c));
  // Written as a negation so that a scale that is not a number is turned away too.
  if (!(scale > 1e-3f)) return;
  Rect rect = v.node->LocalRect();
  // Lines and size are laid out once per change of the text or its box, at reference size.
  const Text::Fitted& fit = LayOutText(text, {rect.w, rect.h});
  if (fit.lines.empty()) return;
  std::vector<std::string> shown = fit.lines;
  // The whole text is laid out in advance, so words do not jump to another line while it is typed.
  // Ranges are byte offsets into layoutText: with (0,5) and (6,11) and 8 bytes typed, the lines
  // shown have 5 and 2 bytes.
  if (!text.layoutText.empty() && text.text.size() < text.layoutText.size() &&
      text.layoutText.compare(0, text.text.size(), text.text) == 0) {
    // Typed out so far: the start of the laid-out lines.
    size_t visible = text.text.size();
    shown.clear();
    for (size_t i = 0; i < fit.ranges.size() && fit.ranges[i].first < visible; ++i)
      shown.push_back(
          text.layoutText.substr(fit.ranges[i].first, std::min(fit.ranges[i].second, visible) - fit.ranges[i].first));
    if (shown.empty()) return;
  }
  // Snaps the scale to quarter powers of two, so a smooth zoom reuses one texture over a span of
  // scales. A scale of 1.1 becomes 1.189; a 20 unit font is then rendered at 24 pixels and eff is
  // 1.2.
  float q = std::exp2(std::round(std::log2(scale) * 4) / 4);
  int px = std::clamp(int(std::lround(fit.fontSize * q)), 2, 400);
  float eff = px / float(fit.fontSize);
  // Alignment counts row by row through a 3x3 grid: 5 is row 1, column 2, the middle right.
  int col = int(text.alignment) % 3, row = int(text.alignment) / 3;
  TextStyle style;
  style.pixelSize = px;
  style.bold = text.bold;
  style.align = col;
  style.lineSpacing = text.lineSpacing;
  style.font = text.font;
  // The colour is in the picture, so a still label is a plain blend (tinting at every copy is
  // the slow path of a software renderer); only the alpha is applied when drawn.
  char rgb[8];
  std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", color.r, color.g, color.b);
  // Whatever shapes the pixels must be in the key. Alpha is left out, so a fading label keeps its
  // texture.
  std::string key = "t|" + std::to_string(px) + "|" + (text.bold ? "b" : "r") + std::to_string(col) + "|" +
                    Fmt(text.lineSpacing, 2) + "|" + text.font + "|" + TextLanguage() + "|" + rgb + "|";
  for (const std::string& line : shown) key += line + "\n";
  SDL_Color tint = color;
  const Tex* tex = Texture(key, kTextKeep, [&](Tex& t) {
    TextBlock block = RenderTextLines(shown, style);
    // The pads are stored with the texture because a later frame that finds it under the key does
    // not run this code.
    t.padTop = block.padTop, t.padBottom = block.padBottom;
    if (block.pixels) TintArgb(block.pixels.get(), tint.r, tint.g, tint.b);
    return block.pixels;
  });
  if (!tex) return;
  // A best-fit size is chosen from widths measured at the authored size; should the drawn
  // lines come out a little wider than the box after all, they are drawn that much smaller.
  float k = 1 / eff;
  // The picture has one pixel of margin on each side, which the ink width leaves out and `pad`
  // puts back when aligning.
  float inkW = (tex->w - 2) * k;
  // One unit of excess is let pass. Ink 104 wide in a box of 100 scales k by 100/104, which lowers
  // the height as well.
  if (fit.bestFit && inkW > rect.w + 1 && inkW > 0) k *= rect.w / inkW;
  float bw = tex->w * k, bh = tex->h * k, pad = k;
  // Only the body between the pads is aligned. With a box 40 high, a picture of 30 and pads of 4
  // above and 6 below, the body is 20; at the top row it starts at rect.y + 20 and the quad at
  // rect.y + 14.
  float above = tex->padTop * k, below = tex->padBottom * k, body = bh - above - below;
  float x = col == 0 ? rect.x - pad : col == 1 ? rect.x + (rect.w - bw) / 2 : rect.x + rect.w - bw + pad;
  float bodyBottom = row == 0 ? rect.y + rect.h - body : row == 1 ? rect.y + (rect.h - body) / 2 : rect.y;
  float y = bodyBottom - below;
  Quad(tex, {x, y, bw, bh}, {0, 0, 1, 1}, toOut, {255, 255, 255, color.a});
}

// Particles that need no turning go out one by one inside the loop and the mesh follows after it,
// so turned particles lie over upright ones whatever their order in the list.
void SceneRenderer::DrawParticles(ParticleEffect& fx, const DrawVisit& v, const Affine& toOut) {
  const auto& ps = fx.Particles();
  if (ps.empty()) return;
  const Tex* tex = nullptr;
  if (!fx.sprite.empty()) {
    const SpriteStore::Sprite* s = SpriteStore::Shared().Find(fx.sprite);
    if (!s) return;
    tex = Texture(PlainSpriteKey(fx.sprite, s->version), kSpriteKeep,
                  [&fx](Tex&) { return SpriteStore::Shared().TakePixels(fx.sprite); });
  } else {
    tex = Texture("dot", kForever, [](Tex&) { return SoftDot(64); });
  }
  if (!tex) return;
  // Upright particles are plain copies (cheap in software); turned ones go into one mesh.
  bool upright = std::fabs(toOut.b) < 1e-5f && std::fabs(toOut.c) < 1e-5f;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (const auto& p : ps) {
    // A particle without a lifetime counts as at its end, which also avoids dividing by zero.
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    SDL_Color c = ToSdl(Lerp(fx.startColor, fx.endColor, t), v.groupAlpha);
    if (c.a == 0) continue;
    float size = Lerp(fx.sizeStart, fx.sizeEnd, t), h = size / 2;
    if (upright && std::fabs(std::remainder(p.rotation, 90.f)) < 0.01f) {
      Quad(tex, {p.position.x - h, p.position.y - h, size, size}, {0, 0, 1, 1}, toOut, c);
      continue;
    }
    Affine m = toOut * Affine::TRS(p.position, p.rotation, {1, 1});
    int base = int(verts.size());
    const Vec2 corners[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
    const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      Vec2 o = m.Apply(corners[k]);
      verts.push_back({{o.x, o.y}, c, uvs[k]});
    }
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Triangles(tex, verts, idx);
}

// Turns the polyline into one strip with two vertices per point, set to either side along the
// joint's mitre, so neighbouring segments share an edge without gaps.
void SceneRenderer::DrawLine(LineRenderer& line, const DrawVisit& v, const Affine& toOut) {
  const auto& pts = line.points;
  if (pts.size() < 2 || line.width <= 0) return;
  SDL_Color c = ToSdl(line.color, v.groupAlpha);
  if (c.a == 0) return;
  // toOut expects node space, so world points are first taken back through the node's world
  // matrix.
  Affine m = line.useWorldSpace ? toOut * v.node->WorldMatrix().Inverse() : toOut;
  float hw = line.width / 2;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  auto normal = [&](size_t a, size_t b) {
    Vec2 d = pts[b].xy() - pts[a].xy();
    float len = d.Length();
    return len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
  };
  for (size_t i = 0; i < pts.size(); ++i) {
    // The end points have one neighbour and use that segment's normal alone. The check for two
    // points above makes the first segment exist.
    Vec2 n0 = i > 0 ? normal(i - 1, i) : normal(i, i + 1);
    Vec2 n1 = i + 1 < pts.size() ? normal(i, i + 1) : n0;
    Vec2 miter = n0 + n1;
    float ml = miter.Length();
    // Where the line doubles back the two normals cancel, and the incoming one is used instead.
    miter = ml > 1e-6f ? miter / ml : n0;
    float dot = miter.x * n1.x + miter.y * n1.y;
    // The mitre lengthens as the corner sharpens: at a right angle dot is 0.707 and the offset
    // 1.41 half widths. The floor of 0.25 stops it at four, so sharp corners do not grow long
    // spikes.
    float len = std::min(hw / std::max(dot, 0.25f), hw * 4);
    Vec2 p = pts[i].xy();
    Vec2 a = m.Apply(p + miter * len), b = m.Apply(p - miter * len);
    verts.push_back({{a.x, a.y}, c, {0, 0}});
    verts.push_back({{b.x, b.y}, c, {0, 0}});
    if (i > 0) {
      int k = int(i) * 2;
      // Vertices k - 2 and k - 1 belong to the point before, k and k + 1 to this one; the two
      // triangles fill the quad between them.
      idx.insert(idx.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
    }
  }
  Triangles(nullptr, verts, idx);
}

}  // namespace rr
