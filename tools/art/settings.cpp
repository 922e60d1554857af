// Pictures of the settings and rating pop-ups and the battle photo: the text field, the head
// list's highlight, the pen on the profile head, the rating face and the photo flash.
#include <cmath>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

// A cream text field, inset: a soft inner shadow along the top edge and a plum outline.
void Field(cairo_t* cr, int w, int h) {
  double r = 30, m = 4;
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  LinearSource(cr, 0, m, 0, m + 22, {{0, Hex(0xC9A6D8, 0.55)}, {1, Hex(0xC9A6D8, 0)}});
  cairo_paint(cr);
  cairo_restore(cr);
  Source(cr, Hex(0xB57BC8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A golden ring with a glow: the highlighted head in the list.
void HeadSelect(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.43;
  GlowStroke(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, w * 0.06, 8, Hex(0xFFE08A, 0.9));
  Circle(cr, cx, cy, r);
  Source(cr, Hex(pal::kGold));
  cairo_set_line_width(cr, w * 0.06);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r);
  Source(cr, Hex(0xFFFFFF, 0.7));
  cairo_set_line_width(cr, w * 0.015);
  cairo_stroke(cr);
  DrawCheck(cr, cx + r * 0.72, cy + r * 0.72, w * 0.26, Hex(pal::kMint));
}

// A pink badge with a white pencil: the profile head can be changed.
void EditBadge(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0 - 2, r = w * 0.4;
  BlobStyle s{
      Hex(0xFF9CCB), Hex(pal::kPinkDeep), Hex(pal::kOutline), w * 0.05, w * 0.06, w * 0.04, Hex(0x3A1450, 0.35), 0.5};
  GlossyShape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r, s);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.785);
  double L = r * 1.2, T = r * 0.34;
  RoundedRect(cr, -L / 2, -T / 2, L * 0.8, T, T * 0.2);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  Polygon(cr, {{L * 0.3 + 2, -T / 2}, {L / 2 + 4, 0}, {L * 0.3 + 2, T / 2}});
  Source(cr, Hex(0xFFE6F1));
  cairo_fill(cr);
  cairo_restore(cr);
}

// A round smiling face with star eyes: the rating prompt's greeting.
void RateFace(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0 - 4, r = w * 0.42;
  Glow(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, 14, Hex(0xFFE08A, 0.6));
  BlobStyle s{Hex(0xFFE9A0), Hex(pal::kGold), Hex(pal::kOutline), w * 0.025,
              w * 0.04,      w * 0.03,        Hex(0x3A1450, 0.3), 0.55};
  GlossyShape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r, s);
  for (int side = -1; side <= 1; side += 2) {
    StarPath(cr, cx + side * r * 0.38, cy - r * 0.18, r * 0.2, r * 0.09);
    Source(cr, Hex(pal::kPinkDeep));
    cairo_fill(cr);
    Circle(cr, cx + side * r * 0.58, cy + r * 0.2, r * 0.12);
    Source(cr, Hex(0xFF7EB6, 0.45));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + r * 0.12, r * 0.42, 0.25, 3.14159 - 0.25);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, w * 0.03);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The camera flash: white light fading out from the centre.
void Flash(cairo_t* cr, int w, int h) {
  double r = std::hypot(w, h) / 2.0;
  RadialSource(cr, w / 2.0, h / 2.0, 0, r,
               {{0, Hex(0xFFFFFF, 1)}, {0.55, Hex(0xFFFFFF, 0.9)}, {1, Hex(0xFFF3FA, 0.6)}});
  cairo_paint(cr);
}

}  // namespace

void AddSettings(Registry& r) {
  r.Add("ui/field", Field);
  r.Add("ui/head_select", HeadSelect);
  r.Add("ui/icon_edit", EditBadge);
  r.Add("ui/rate_face", RateFace);
  r.Add("ui/photo_flash", Flash);
}

}  // namespace art
