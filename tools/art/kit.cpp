// The interface kit: buttons, panels, bars, switches, marks and the small icons.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

// The current path of `cr` as a Path, for shadows and glows of a shape already built.
Path PathOf(cairo_t* cr) {
  // The copied path is owned by cairo and must be released with cairo_path_destroy. Shared
  // ownership lets the returned lambda be copied freely, and the path is released when the last
  // copy goes.
  std::shared_ptr<cairo_path_t> p(cairo_copy_path(cr), cairo_path_destroy);
  // The copy holds user-space points, so replaying it goes through whatever transform `c` has at
  // that moment. It also appends, so a path already on `c` is kept.
  return [p](cairo_t* c) { cairo_append_path(c, p.get()); };
}

// Draws the current path and consumes it. The stroke is centred on the edge, so it is made twice
// as wide and the fill then covers its inner half: a width of 3 strokes 6 and leaves 3 outside the
// shape. Both sources are set here, so a gradient face has to be painted afterwards over a rebuilt
// path.
void FillOutline(cairo_t* cr, Rgba fill, Rgba line, double width) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, line);
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  Source(cr, fill);
  cairo_fill(cr);
}

// A candy button: coloured lip underneath, glossy face on top. Pressed sits lower with no lip.
void CandyButton(cairo_t* cr, int w, int h, Rgba base, bool pressed) {
  // The numbers balance so that pressing moves the face without resizing it. Both states give bh =
  // h - 24 and a lower edge at h - 8. With h = 100 the face spans 6 to 82 when raised and 14 to 90
  // when pressed, and the lip ends at 92 in both.
  double m = 8, lip = pressed ? 2 : 10, top = 6 + (pressed ? 8 : 0);
  double bw = w - 2 * m, bh = h - top - m - lip - (pressed ? 0 : 0), r = bh * 0.45;
  Rgba outline = Darker(Mix(base, Hex(pal::kOutline), 0.55), 0.15);
  auto face = [&](cairo_t* c) { RoundedRect(c, m, top, bw, bh, r); };
  // Shares its top edge, sides and radius with `face` and is only taller by the lip, so once the
  // face is painted over it just the lower strip still shows.
  auto whole = [&](cairo_t* c) { RoundedRect(c, m, top, bw, bh + lip, r); };
  SoftShadow(cr, whole, 0, pressed ? 1 : 3, 6, Hex(0x3A1450, pressed ? 0.2 : 0.35));
  // The shape lambdas append to the current path, so it is emptied before each rebuild. Otherwise
  // leftovers would be stroked and filled along with the new shape.
  cairo_new_path(cr);
  whole(cr);
  FillOutline(cr, Darker(base, 0.28), outline, 3);
  cairo_new_path(cr);
  face(cr);
  VerticalSource(cr, top, top + bh, Lighter(base, pressed ? 0.1 : 0.35), pressed ? Darker(base, 0.08) : base);
  cairo_fill(cr);
  // The clip keeps the gloss and the shading inside the rounded face. cairo_clip also consumes the
  // path, so the next rectangle starts clean, and the restore below lifts the clip again.
  cairo_save(cr);
  face(cr);
  cairo_clip(cr);
  // Wide soft gloss band and a crisp highlight pill near the top.
  RoundedRect(cr, m + r * 0.5, top + 5, bw - r, bh * 0.42, bh * 0.2);
  VerticalSource(cr, top + 5, top + 5 + bh * 0.42, Hex(0xFFFFFF, pressed ? 0.3 : 0.6), Hex(0xFFFFFF, 0.08));
  cairo_fill(cr);
  // The first stop has no alpha, so the darkening starts at 60 % of the face height and reaches
  // its full tint at the lower edge.
  LinearSource(cr, 0, top + bh * 0.6, 0, top + bh, {{0, Hex(0, 0)}, {1, Darker(base, 0.2)}});
  cairo_paint(cr);
  cairo_restore(cr);
  Circle(cr, m + r * 0.55, top + bh * 0.3, bh * 0.07);
  Source(cr, Hex(0xFFFFFF, 0.85));
  cairo_fill(cr);
  // No new source is set, so this smaller dot reuses the white of the larger one before it.
  Circle(cr, m + r * 0.55 + bh * 0.16, top + bh * 0.24, bh * 0.035);
  cairo_fill(cr);
}

void RoundButton(cairo_t* cr, int w, int h, Rgba base) {
  // The radius follows the width alone, so the picture should be about as high as it is wide. The
  // centre sits 2 px above the middle, and the close and back marks in AddKit repeat that offset
  // to stay centred on the disc.
  double cx = w / 2.0, cy = h / 2.0 - 2, r = w * 0.4;
  GlossyShape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r,
      {Lighter(base, 0.35), Darker(base, 0.05), Hex(0xFFFFFF), w * 0.045, w * 0.06, w * 0.04, Hex(0x3A1450, 0.4), 0.5});
  // A thin rim just outside the disc. With w = 100 the disc radius is 40 and the rim runs at 44.5
  // with a width of 2, so it ends at 45.5 and stays inside the 50 px half width.
  Circle(cr, cx, cy, r + w * 0.045);
  Source(cr, Hex(pal::kOutline, 0.8));
  cairo_set_line_width(cr, w * 0.02);
  cairo_stroke(cr);
}

// Strokes the current path twice and consumes it, so the caller builds the mark first. The dark
// pass is 1.6 times as wide, which leaves 0.3 of the width showing on each side: a width of 10
// gets a 3 px edge.
void StrokeWhite(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(pal::kOutline, 0.6));
  cairo_set_line_width(cr, width * 1.6);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Panel(cairo_t* cr, int w, int h) {
  double m = 14;
  // The extra 8 px taken off the height leaves room below the frame for the shadow, which is
  // offset downwards by the same 8.
  auto outer = [&](cairo_t* c) { RoundedRect(c, m, m, w - 2 * m, h - 2 * m - 8, 64); };
  SoftShadow(cr, outer, 0, 8, 14, Hex(0x3A1450, 0.4));
  cairo_new_path(cr);
  outer(cr);
  FillOutline(cr, Hex(pal::kPink), Hex(pal::kOutline), 4);
  cairo_new_path(cr);
  outer(cr);
  VerticalSource(cr, m, h - m, Hex(0xFFB0D4), Hex(0xE86AA8));
  cairo_fill(cr);
  // The light inner sheet, with a faint inner shadow at its top edge.
  double ix = m + 24, iy = m + 110, iw = w - 2 * ix, ih = h - iy - m - 8 - 28;
  RoundedRect(cr, ix, iy, iw, ih, 44);
  VerticalSource(cr, iy, iy + ih, Hex(0xFFF4F9), Hex(0xFFE6F1));
  cairo_fill(cr);
  cairo_save(cr);
  RoundedRect(cr, ix, iy, iw, ih, 44);
  cairo_clip(cr);
  // Fades out over the first 26 px, so the paint can cover the whole clip and still tint just the
  // top of the sheet.
  LinearSource(cr, 0, iy, 0, iy + 26, {{0, Hex(0xC04080, 0.3)}, {1, Hex(0xC04080, 0)}});
  cairo_paint(cr);
  cairo_restore(cr);
  RoundedRect(cr, ix, iy, iw, ih, 44);
  Source(cr, Hex(0xC8508E, 0.5));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Top gloss and a stitched line around the frame.
  cairo_save(cr);
  outer(cr);
  cairo_clip(cr);
  LinearSource(cr, 0, m, 0, m + 100, {{0, Hex(0xFFFFFF, 0.5)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_paint(cr);
  cairo_restore(cr);
  // Inset by 11 on each side with the radius reduced from 64 to 54, so the stitches run nearly
  // parallel to the frame around the corners.
  RoundedRect(cr, m + 11, m + 11, w - 2 * m - 22, h - 2 * m - 8 - 22, 54);
  double dash[] = {14, 10};
  cairo_set_dash(cr, dash, 2, 0);
  Source(cr, Hex(0xFFFFFF, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The dash pattern belongs to the drawing state and there is no save around it, so it is cleared
  // by hand. Otherwise later strokes on this context would come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  // Corner hearts sit inside the slice borders, so stretching keeps them round.
  DrawHeart(cr, m + 52, h - m - 60, 30, Hex(0xFFD3E6));
  DrawHeart(cr, w - m - 52, h - m - 60, 30, Hex(0xFFD3E6));
}

void TitleRibbon(cairo_t* cr, int w, int h) {
  // Everything is measured from these three values. The tails are drawn first and the band last,
  // so the band hides the inner ends of the tails.
  double cy = h * 0.46, bh = h * 0.56, tail = w * 0.14;
  Rgba line = Hex(pal::kOutline);
  for (int side : {-1, 1}) {
    // The tails run in under the band so that no gap can show. With w = 400, tail is 56, the left
    // tail spans 10 to 80 and the band starts at 56, which gives 24 px of overlap.
    double x0 = side < 0 ? 10 : w - 10, x1 = side < 0 ? 10 + tail * 1.25 : w - 10 - tail * 1.25;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, cy - bh * 0.25);
    cairo_line_to(cr, x1, cy - bh * 0.25);
    cairo_line_to(cr, x1, cy + bh * 0.68);
    cairo_line_to(cr, x0, cy + bh * 0.68);
    // Multiplying by `side` mirrors the swallowtail notch, so it cuts towards the middle on both
    // sides. With w = 400 the left notch is at 29.6 and the right one at 370.4.
    cairo_line_to(cr, x0 + side * -tail * 0.35, cy + bh * 0.22);
    cairo_close_path(cr);
    // The outline call below draws the path still on `cr`, so this order relies on SoftShadow
    // leaving the current path in place.
    SoftShadow(cr, PathOf(cr), 0, 4, 6, Hex(0x3A1450, 0.3));
    FillOutline(cr, Hex(0xC23A7A), line, 3);
    // The fold where the tail tucks behind the band.
    Polygon(cr, {{x1, cy + bh * 0.5}, {x1 + side * -tail * 0.35, cy + bh * 0.5}, {x1, cy + bh * 0.68}});
    Source(cr, Hex(0x7A1E4E));
    cairo_fill(cr);
  }
  auto band = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, tail, cy - bh / 2);
    // Both long edges bow upwards by the same amount, so the band keeps its height. A curve whose
    // two control points are raised by 0.1 h rises three quarters of that in the middle, 0.075 h,
    // which is why the gloss range below starts 0.08 h higher.
    cairo_curve_to(c, w * 0.35, cy - bh / 2 - h * 0.1, w * 0.65, cy - bh / 2 - h * 0.1, w - tail, cy - bh / 2);
    cairo_line_to(c, w - tail, cy + bh / 2);
    cairo_curve_to(c, w * 0.65, cy + bh / 2 - h * 0.1, w * 0.35, cy + bh / 2 - h * 0.1, tail, cy + bh / 2);
    cairo_close_path(c);
  };
  GlossyShape(cr, band, cy - bh / 2 - h * 0.08, cy + bh / 2,
              {Hex(0xFF9CCB), Hex(0xE0468C), line, 3, 8, 5, Hex(0x3A1450, 0.35), 0.5});
  cairo_save(cr);
  band(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Both stitch lines go into one path and take one stroke. They use the same bow as the band's
  // edges, at 0.36 of its height from the centre instead of 0.5, so they run parallel to the
  // edges.
  for (double off : {-bh * 0.36, bh * 0.36}) {
    cairo_move_to(cr, tail, cy + off);
    cairo_curve_to(cr, w * 0.35, cy + off - h * 0.1, w * 0.65, cy + off - h * 0.1, w - tail, cy + off);
  }
  double dash[] = {10, 7};
  cairo_set_dash(cr, dash, 2, 0);
  Source(cr, Hex(0xFFFFFF, 0.75));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Drops the clip and the dash pattern together, so no separate dash reset is needed here.
  cairo_restore(cr);
  Twinkle(cr, tail + 30, cy - bh * 0.15, 12, Hex(0xFFFFFF, 0.9));
  Twinkle(cr, w - tail - 34, cy + bh * 0.05, 9, Hex(0xFFFFFF, 0.8));
}

void Cell(cairo_t* cr, int w, int h) {
  // The lower edge falls at h - 14, which is also where the gradient below ends. The 14 px left
  // under it hold the shadow.
  auto body = [&](cairo_t* c) { RoundedRect(c, 10, 8, w - 20, h - 22, 40); };
  SoftShadow(cr, body, 0, 5, 8, Hex(0x7A2A6E, 0.3));
  cairo_new_path(cr);
  body(cr);
  FillOutline(cr, Hex(0xFFFFFF), Hex(0xF2A2C8), 2.5);
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  VerticalSource(cr, 8, h - 14, Hex(0xFFFFFF), Hex(0xFFEAF3));
  cairo_paint(cr);
  cairo_restore(cr);
  // This line lies 8 px inside the body on all four sides, and its radius is also 8 less (32
  // against 40), so the two outlines stay concentric at the corners.
  RoundedRect(cr, 18, 16, w - 36, h - 38, 32);
  Source(cr, Hex(0xFFD3E6, 0.9));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void TopBar(cairo_t* cr, int w, int h) {
  auto bar = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 0, 0);
    cairo_line_to(c, w, 0);
    cairo_line_to(c, w, h - 48);
    // A gently scalloped lower edge.
    int n = 9;
    // The path has just reached the lower right corner, so the scallops are laid from right to
    // left, each starting where the last one ended. With w = 900 the first runs from 900 to 800
    // with control points at 875 and 825. Those points lie 30 px lower, so the curve dips 22.5 px,
    // to h - 25.5.
    for (int i = n; i > 0; --i) {
      // These are integer divisions, so the ends are cut to whole pixels. Neighbouring scallops
      // compute the shared end from the same product, so they still agree, and the last one lands
      // exactly on 0.
      double x1 = w * (i - 1) / n, xm = (w * i / n + x1) / 2;
      cairo_curve_to(c, xm + w / (4.0 * n), h - 18, xm - w / (4.0 * n), h - 18, x1, h - 48);
    }
    cairo_close_path(c);
  };
  SoftShadow(cr, bar, 0, 6, 10, Hex(0x3A1450, 0.35));
  cairo_new_path(cr);
  bar(cr);
  LinearSource(cr, 0, 0, w, 0, {{0, Hex(0xB07BFF)}, {0.5, Hex(0xE66BC2)}, {1, Hex(0xFF8FB0)}});
  cairo_fill(cr);
  cairo_save(cr);
  bar(cr);
  cairo_clip(cr);
  LinearSource(cr, 0, 0, 0, h * 0.6, {{0, Hex(0xFFFFFF, 0.35)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_paint(cr);
  // The constant seed ties the scatter to this picture alone. The centres stay above h - 60, clear
  // of the scallops that start at h - 48, and the clip trims what crosses the edge.
  Rng rng(7);
  for (int i = 0; i < 26; ++i)
    Twinkle(cr, rng.Uniform(0, w), rng.Uniform(10, h - 60), rng.Uniform(4, 10), Hex(0xFFFFFF, rng.Uniform(0.3, 0.7)));
  cairo_restore(cr);
  cairo_new_path(cr);
  bar(cr);
  // The outline follows the canvas on the top and sides, so half of this 4 px line falls outside
  // the picture there. The full width shows along the scallops.
  Source(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void BottomBar(cairo_t* cr, int w, int h) {
  // The rectangle runs on to h + 84, well below the picture. Its lower corners begin at h + 28 and
  // are cut off, so only the upper two look rounded. The shadow is offset by -6 because it has to
  // fall upwards.
  auto bar = [&](cairo_t* c) { RoundedRect(c, 0, 24, w, h + 60, 56); };
  SoftShadow(cr, bar, 0, -6, 14, Hex(0x3A1450, 0.3));
  cairo_new_path(cr);
  bar(cr);
  VerticalSource(cr, 24, h, Hex(0xFFFFFF), Hex(0xFBE3F1));
  cairo_fill(cr);
  cairo_save(cr);
  bar(cr);
  cairo_clip(cr);
  LinearSource(cr, 0, 0, w, 0, {{0, Hex(0xB07BFF)}, {0.5, Hex(0xE66BC2)}, {1, Hex(0xFF8FB0)}});
  // A 10 px coloured strip along the top edge. The clip is still active, so the strip follows the
  // rounded corners.
  cairo_rectangle(cr, 0, 24, w, 10);
  cairo_fill(cr);
  // Faint dividers between the five tabs.
  for (int i = 1; i < 5; ++i) {
    // With w = 1000 the dividers are centred on 200, 400, 600 and 800. Each is 3 px wide and spans
    // y 60 to h - 20, the same range as its gradient, so it fades to nothing at both ends.
    double x = w * i / 5.0;
    LinearSource(cr, 0, 60, 0, h - 20, {{0, Hex(0xE3B6D5, 0)}, {0.5, Hex(0xE3B6D5, 0.9)}, {1, Hex(0xE3B6D5, 0)}});
    cairo_rectangle(cr, x - 1.5, 60, 3, h - 80);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void CounterBg(cairo_t* cr, int w, int h) {
  // Half the pill's height, so both ends are full half circles. The plus button is sized from it
  // as well.
  double r = (h - 12) / 2.0;
  auto pill = [&](cairo_t* c) { RoundedRect(c, 20, 6, w - 26, h - 12, r); };
  cairo_new_path(cr);
  pill(cr);
  // The fill is translucent, so unlike with a solid fill the inner half of the stroke stays
  // visible through it as a fainter line inside the edge.
  FillOutline(cr, Hex(0x4A1E64, 0.55), Hex(0xFFFFFF, 0.85), 2.5);
  cairo_save(cr);
  pill(cr);
  cairo_clip(cr);
  LinearSource(cr, 0, 6, 0, 30, {{0, Hex(0x1A0028, 0.45)}, {1, Hex(0x1A0028, 0)}});
  cairo_paint(cr);
  cairo_restore(cr);
  // The plus that says "get more".
  double px = w - 8 - r, py = h / 2.0, pr = r * 0.78;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, px, py, pr); }, py - pr, py + pr,
              {Hex(0x9CF08E), Hex(0x3DBB5A), Hex(0x1E6A34), 2.5, 4, 2, Hex(0x10301A, 0.35), 0.5});
  cairo_new_path(cr);
  cairo_move_to(cr, px - pr * 0.45, py), cairo_line_to(cr, px + pr * 0.45, py);
  cairo_move_to(cr, px, py - pr * 0.45), cairo_line_to(cr, px, py + pr * 0.45);
  StrokeWhite(cr, pr * 0.28);
}

void DialogBubble(cairo_t* cr, int w, int h) {
  auto bubble = [&](cairo_t* c) {
    // The body ends at h - 58, and both roots of the tail lie above that, inside the body, so the
    // tail is joined to it. With h = 300 the body spans 12 to 242, the roots are at 210 and 220
    // and the tip is at 288.
    double bh = h - 100 + 30;
    RoundedRect(c, 12, 12, w - 24, bh, 56);
    cairo_new_sub_path(c);
    cairo_move_to(c, 34, bh - 20);
    cairo_line_to(c, 24, h - 12);
    cairo_line_to(c, 68, bh - 10);
    cairo_close_path(c);
  };
  SoftShadow(cr, bubble, 0, 6, 10, Hex(0x3A1450, 0.35));
  cairo_new_path(cr);
  bubble(cr);
  // This setting stays on the context and also governs the gradient fill further down.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillOutline(cr, Hex(0xFFFFFF), Hex(pal::kOutline), 3.5);
  cairo_new_path(cr);
  bubble(cr);
  VerticalSource(cr, 12, h, Hex(0xFFFFFF), Hex(0xFFEEF6));
  cairo_fill(cr);
}

// Paints the whole surface, so the size is not needed. The alpha of 0.7 lets whatever lies beneath
// show through.
void Dimmer(cairo_t* cr, int, int) {
  cairo_set_source_rgba(cr, 0.08, 0.02, 0.12, 0.7);
  cairo_paint(cr);
}

void White(cairo_t* cr, int, int) {
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_paint(cr);
}

void GrayCover(cairo_t* cr, int w, int h) {
  RoundedRect(cr, 0, 0, w, h, 36);
  Source(cr, Hex(0x40384A, 0.55));
  cairo_fill(cr);
}

using IconFn = void (*)(cairo_t*, double, double, double, bool);

void Tab(cairo_t* cr, int w, int h, IconFn icon, bool selected) {
  double cx = w / 2.0;
  if (!selected) {
    // An unselected tab is the bare icon on a clear ground, smaller and lower than the selected
    // one. With h = 200 it is 104 high around y 96, against 132 around y 88.
    icon(cr, cx, h * 0.48, h * 0.52, false);
    return;
  }
  // The chosen tab rises out of the bar on a glowing bubble.
  auto bubble = [&](cairo_t* c) { RoundedRect(c, 14, 10, w - 28, h - 24, 48); };
  // The glow comes before the bubble, so its inner part is covered and only the halo outside the
  // edge remains.
  Glow(cr, bubble, 18, Hex(0xFF8FCF, 0.6));
  GlossyShape(cr, bubble, 10, h - 14,
              {Hex(0xFFB3DA), Hex(0xC86CF0), Hex(0xFFFFFF), 4, 10, 6, Hex(0x3A1450, 0.35), 0.55});
  icon(cr, cx, h * 0.44, h * 0.66, true);
  Twinkle(cr, w - 40, 34, 11, Hex(0xFFFFFF, 0.95));
  Twinkle(cr, 36, h - 50, 7, Hex(0xFFFFFF, 0.8));
}

void Toggle(cairo_t* cr, int w, int h, bool on) {
  // Shared by the track's round ends and the knob, so the knob's centre coincides with the centre
  // of an end.
  double r = (h - 12) / 2.0;
  auto track = [&](cairo_t* c) { RoundedRect(c, 6, 6, w - 12, h - 12, r); };
  cairo_new_path(cr);
  track(cr);
  FillOutline(cr, on ? Hex(0x4CCB7A) : Hex(0xB9B0C6), Hex(pal::kOutline, 0.8), 2.5);
  cairo_save(cr);
  track(cr);
  cairo_clip(cr);
  // The gradient runs from dark at the top to light at the bottom, the reverse of the buttons,
  // which makes the track look sunken.
  VerticalSource(cr, 6, h - 6, on ? Hex(0x3AA866) : Hex(0x9C93AA), on ? Hex(0x8AF0A8) : Hex(0xD3CDDC));
  cairo_paint(cr);
  cairo_restore(cr);
  // The knob keeps 5 px clear of the track's edge. For 140 x 72, r is 30 and the knob radius 25,
  // with its centre at x 104 when on and 36 when off.
  double kx = on ? w - 6 - r : 6 + r, ky = h / 2.0, kr = r - 5;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, kx, ky, kr); }, ky - kr, ky + kr,
              {Hex(0xFFFFFF), Hex(0xEDE4F5), Hex(pal::kOutline, 0.7), 1.5, 5, 3, Hex(0x1A0A28, 0.35), 0.3});
  // The mark goes into the half the knob leaves free: a tick on the left when on, a small ring on
  // the right when off. At 140 x 72 they are centred on x 39 and 101.
  if (on)
    DrawCheck(cr, 6 + r * 1.1, ky, r * 0.9, Hex(0xFFFFFF));
  else {
    Circle(cr, w - 6 - r * 1.1, ky, r * 0.32);
    Source(cr, Hex(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

void ProgressBack(cairo_t* cr, int w, int h) {
  // Inset by 2 so that the outline, which adds 2 px outside the shape, just fits the picture.
  auto track = [&](cairo_t* c) { RoundedRect(c, 2, 2, w - 4, h - 4, (h - 4) / 2.0); };
  cairo_new_path(cr);
  track(cr);
  FillOutline(cr, Hex(0x4A1E64, 0.75), Hex(0xFFFFFF, 0.9), 2);
  cairo_save(cr);
  track(cr);
  cairo_clip(cr);
  LinearSource(cr, 0, 2, 0, h * 0.6, {{0, Hex(0x10001A, 0.5)}, {1, Hex(0x10001A, 0)}});
  cairo_paint(cr);
  cairo_restore(cr);
}

void ProgressFill(cairo_t* cr, int w, int h) {
  // Inset by 6 against 2 for the track in ProgressBack. At equal picture sizes the fill therefore
  // lies 4 px inside the track all round.
  auto fill = [&](cairo_t* c) { RoundedRect(c, 6, 6, w - 12, h - 12, (h - 12) / 2.0); };
  cairo_new_path(cr);
  fill(cr);
  VerticalSource(cr, 6, h - 6, Hex(0xFFB0DA), Hex(0xE0468C));
  cairo_fill(cr);
  Stripes(cr, fill, 28, 9, Hex(0xFFFFFF, 0.22));
  cairo_save(cr);
  fill(cr);
  cairo_clip(cr);
  // The highlight has square-ish corners of radius 6, so the clip is needed to keep it from
  // sticking out of the round ends of the fill.
  RoundedRect(cr, 14, 8, w - 28, (h - 12) * 0.35, 6);
  Source(cr, Hex(0xFFFFFF, 0.55));
  cairo_fill(cr);
  cairo_restore(cr);
}

void Pile(cairo_t* cr, int w, int h, bool gems) {
  // The middle gem is drawn last, higher and larger than the two at the sides, so it overlaps both
  // and reads as the front one.
  if (gems) {
    DrawGem(cr, w * 0.3, h * 0.62, h * 0.5, Hex(0xB58CFF));
    DrawGem(cr, w * 0.7, h * 0.62, h * 0.5, Hex(0xFF8FBF));
    DrawGem(cr, w * 0.5, h * 0.45, h * 0.62, Hex(0x6FD6FF));
    return;
  }
  // A note under a little tower of coins.
  cairo_save(cr);
  // The note is drawn around its own centre and tilted by 0.2 radians, about 11 degrees
  // counter-clockwise because y grows downwards. The restore must come before the coins, which are
  // placed in picture coordinates.
  cairo_translate(cr, w * 0.42, h * 0.55);
  cairo_rotate(cr, -0.2);
  RoundedRect(cr, -w * 0.36, -h * 0.22, w * 0.72, h * 0.44, 10);
  VerticalSource(cr, -h * 0.22, h * 0.22, Hex(0xB9F5C4), Hex(0x5FCB7C));
  FillOutline(cr, Hex(0x7EDC95), Hex(0x1E6A34), 3);
  // FillOutline has consumed the path, so the same rectangle is built again to lay the gradient
  // over the flat fill.
  RoundedRect(cr, -w * 0.36, -h * 0.22, w * 0.72, h * 0.44, 10);
  VerticalSource(cr, -h * 0.22, h * 0.22, Hex(0xC8F8D0), Hex(0x5FCB7C));
  cairo_fill(cr);
  Circle(cr, 0, 0, h * 0.13);
  Source(cr, Hex(0x2E8A4A, 0.8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  RoundedRect(cr, -w * 0.3, -h * 0.16, w * 0.6, h * 0.32, 6);
  Source(cr, Hex(0x2E8A4A, 0.4));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Stacked from the bottom up, each coin covering part of the one before. With h = 100 the
  // centres are at y 72, 60 and 48 and the coins are 42 in size, so just a rim of the lower ones
  // shows.
  for (int i = 0; i < 3; ++i) DrawCoin(cr, w * 0.68, h * (0.72 - i * 0.12), h * 0.42);
  DrawCoin(cr, w * 0.2, h * 0.72, h * 0.36);
}

void Lock(cairo_t* cr, int w, int h, bool cover) {
  // The cover is a translucent sheet over the whole picture with a padlock of half the width.
  // Without it the padlock stands alone at 0.82 of the width.
  if (cover) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 30);
    Source(cr, Hex(0x2A1A3A, 0.55));
    cairo_fill(cr);
    Glow(
        cr, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0, w * 0.26); }, 30, Hex(0xFFFFFF, 0.25));
    DrawPadlock(cr, w / 2.0, h / 2.0 + 4, w * 0.5);
    return;
  }
  DrawPadlock(cr, w / 2.0, h / 2.0 + 6, w * 0.82);
}

void RedDot(cairo_t* cr, int w, int h) {
  // The disc is drawn with a radius of r - 2 and 1 px above the middle, while the gradient spans
  // the full r. With w = 40, r is 16 and the disc radius 14.
  double r = w / 2.0 - 4;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0 - 1, r - 2); }, h / 2.0 - r, h / 2.0 + r,
              {Hex(0xFF7A7A), Hex(0xE01E3C), Hex(0xFFFFFF), 2.5, 3, 1.5, Hex(0x3A0010, 0.35), 0.6});
}

void VipBadge(cairo_t* cr, int w, int h) {
  auto badge = [&](cairo_t* c) { RoundedRect(c, 6, 6, w - 12, h - 14, (h - 14) / 2.0); };
  GlossyShape(cr, badge, 6, h - 8, {Hex(0xFFEA8A), Hex(0xF0A020), Hex(0x7A3A00), 3, 5, 3, Hex(0x3A1A00, 0.35), 0.55});
  double lh = h * 0.48, weight = h * 0.13;
  // The width must be measured with the same letter height and weight that StrokeWord gets below,
  // or the word would not be centred.
  double tw = WordWidth("VIP", lh, weight);
  // `base` is the line the letters stand on, so half the letter height is added to the middle.
  // With h = 100 the letters are 48 high and stand at y 72, raised 2 px.
  double x = (w - tw) / 2, base = h / 2.0 + lh / 2 - 2;
  cairo_new_path(cr);
  StrokeWord(cr, "VIP", x, base, lh, weight);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(0xFFFFFF));
  // The letters are open lines, so their body comes from stroking. The white pass is 1.9 times the
  // weight and the violet pass on top is 1 times, leaving 0.45 of the weight as a white edge on
  // each side.
  cairo_set_line_width(cr, weight * 1.9);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0x7A2A9E));
  cairo_set_line_width(cr, weight);
  cairo_stroke(cr);
}

// Rings that sit around a 200 px head: gold for the normal VIP, jewelled violet for the super VIP.
void VipBorder(cairo_t* cr, int w, int h, int kind) {
  double cx = w / 2.0, cy = h / 2.0 + 6, r = w * 0.43;
  Rgba a = kind == 1 ? Hex(0xD6A8FF) : Hex(0xFFE27A), b = kind == 1 ? Hex(0x7A3AD0) : Hex(0xE08E0B);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  // Three strokes over one circle, each narrower than the last. With w = 200 the radius is 86 and
  // the widths are 18 dark, 12 coloured and 2.4 white, so a 3 px dark rim remains on both sides of
  // the coloured band.
  cairo_set_line_width(cr, w * 0.09);
  Source(cr, Hex(pal::kOutline));
  cairo_stroke_preserve(cr);
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lighter(a, 0.4)}, {0.5, a}, {1, b}});
  cairo_set_line_width(cr, w * 0.06);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r);
  Source(cr, Hex(0xFFFFFF, 0.4));
  cairo_set_line_width(cr, w * 0.012);
  cairo_stroke(cr);
  if (kind >= 1)
    for (int i = 0; i < 6; ++i) {
      double ang = M_PI / 2 + (i - 2.5) * 0.55 + M_PI;
      // Replaces the angle for the last three gems, giving about 61, 90 and 119 degrees. Since y
      // grows downwards, 90 degrees is the bottom of the ring and the three are centred there.
      if (i >= 3) ang = M_PI / 2 + (i - 4) * 0.5;
      DrawGem(cr, cx + r * std::cos(ang), cy + r * std::sin(ang), w * 0.11, i % 2 ? Hex(pal::kPink) : Hex(0x6FD6FF));
    }
  if (kind == 2) {
    // Both tiers: pink wings on either side.
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      // Each horizontal offset of the wing is multiplied by `side`, so one set of numbers gives
      // both mirrored wings. The root is at wy + 16 and the tip at wy - 52.
      double wx = cx + side * r * 0.98, wy = cy - r * 0.1;
      cairo_move_to(cr, wx, wy + 16);
      cairo_curve_to(cr, wx + side * 26, wy - 10, wx + side * 30, wy - 40, wx + side * 14, wy - 52);
      cairo_curve_to(cr, wx + side * 8, wy - 30, wx - side * 4, wy - 20, wx, wy + 16);
      VerticalSource(cr, wy - 52, wy + 16, Hex(0xFFE3F1), Hex(pal::kPink));
      FillOutline(cr, Hex(0xFFD3E6), Hex(pal::kOutline), 2);
      // The outline call used up the wing's path, so the same curve is repeated for the gradient.
      // The two copies have to be changed together, or the fill would no longer match its outline.
      cairo_new_path(cr);
      cairo_move_to(cr, wx, wy + 16);
      cairo_curve_to(cr, wx + side * 26, wy - 10, wx + side * 30, wy - 40, wx + side * 14, wy - 52);
      cairo_curve_to(cr, wx + side * 8, wy - 30, wx - side * 4, wy - 20, wx, wy + 16);
      VerticalSource(cr, wy - 52, wy + 16, Hex(0xFFF3F8), Hex(pal::kPink));
      cairo_fill(cr);
    }
  }
  // Drawn last so that it sits over the top of the ring and over any gem that reaches that far.
  DrawCrown(cr, cx, cy - r - 4, w * 0.34, kind == 1 ? Hex(0xC48CFF) : Hex(pal::kGold));
}

void HeadFrame(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.44;
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  // The dark stroke is wider than the light one laid over the same circle, leaving a rim on both
  // sides. With w = 200 they are 14 and 9 wide, so the rim is 2.5 px.
  cairo_set_line_width(cr, w * 0.07);
  Source(cr, Hex(pal::kOutline));
  cairo_stroke_preserve(cr);
  LinearSource(cr, cx, cy - r, cx, cy + r, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFB0D4)}});
  cairo_set_line_width(cr, w * 0.045);
  cairo_stroke(cr);
}

void VsMark(cairo_t* cr, int w, int h) {
  // A lightning bolt behind two big letters.
  Polygon(cr, {{w * 0.58, 8},
               {w * 0.3, h * 0.56},
               {w * 0.5, h * 0.52},
               {w * 0.38, h - 8},
               {w * 0.74, h * 0.4},
               {w * 0.52, h * 0.44}});
  // The glow is made from a copy of the bolt's path, while the bolt itself is filled from the path
  // still on `cr`. Glow must therefore leave the current path alone.
  Glow(cr, PathOf(cr), 16, Hex(0xFFE27A, 0.8));
  VerticalSource(cr, 0, h, Hex(0xFFF3A0), Hex(0xFF9A1F));
  FillOutline(cr, Hex(0xFFD84A), Hex(0x7A3A00), 3);
  double lh = h * 0.52, weight = h * 0.12, tw = WordWidth("VS", lh, weight);
  double x = (w - tw) / 2, base = h / 2.0 + lh / 2;
  cairo_new_path(cr);
  StrokeWord(cr, "VS", x, base, lh, weight);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A soft dark shadow of the letters, 6 px lower. It builds its own path, and the strokes after
  // it depend on the word placed on `cr` above still being there.
  GlowStroke(
      cr, [&](cairo_t* c) { StrokeWord(c, "VS", x, base + 6, lh, weight); }, weight * 2.6, 8, Hex(0x2A0A30, 0.5));
  Source(cr, Hex(0x5A1040));
  // Three passes over the same letters at 2.4, 1.7 and 1 times the weight, from the outside in.
  // With h = 200 the weight is 24, the strokes are 57.6, 40.8 and 24 wide, and each of the two
  // borders shows 8.4 px.
  cairo_set_line_width(cr, weight * 2.4);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, weight * 1.7);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, base - lh, 0, base, {{0, Hex(0xFF7EB6)}, {1, Hex(0xC21E5C)}});
  cairo_set_line_width(cr, weight);
  cairo_stroke(cr);
}

void WinBadge(cairo_t* cr, int w, int h) {
  // The crown comes before the ribbon, so the ribbon covers its lower part wherever the two meet.
  DrawCrown(cr, w / 2.0, h * 0.3, w * 0.5);
  double ry = h * 0.58, rh = h * 0.32;
  auto ribbon = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 14, ry);
    // Control points 18 px higher lift the middle of the edge by 13.5 px. The lower edge uses the
    // same lift, so the ribbon keeps its height rh throughout.
    cairo_curve_to(c, w * 0.35, ry - 18, w * 0.65, ry - 18, w - 14, ry);
    cairo_line_to(c, w - 14, ry + rh);
    cairo_curve_to(c, w * 0.65, ry + rh - 18, w * 0.35, ry + rh - 18, 14, ry + rh);
    cairo_close_path(c);
  };
  GlossyShape(cr, ribbon, ry - 18, ry + rh,
              {Hex(0xFF9CCB), Hex(0xE0468C), Hex(pal::kOutline), 3, 8, 5, Hex(0x3A1450, 0.35), 0.5});
  double lh = rh * 0.6, weight = lh * 0.2, tw = WordWidth("WIN", lh, weight);
  cairo_new_path(cr);
  // The 6 px taken off the baseline lift the word along with the upward bow of the ribbon. With h
  // = 200, ry is 116, rh 64 and the letters 38.4 high, so the baseline is at 161.2.
  StrokeWord(cr, "WIN", (w - tw) / 2, ry + rh * 0.5 + lh / 2 - 6, lh, weight);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(0x7A1E4E));
  cairo_set_line_width(cr, weight * 1.8);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, weight);
  cairo_stroke(cr);
  Twinkle(cr, w * 0.16, h * 0.2, 12, Hex(0xFFF3A0));
  Twinkle(cr, w * 0.86, h * 0.3, 9, Hex(0xFFFFFF));
}

void GlowSprite(cairo_t* cr, int w, int h) {
  // The last stop has no alpha and lies at half the width, so the glow has faded out by the left
  // and right edges and shows no hard border there.
  RadialSource(cr, w / 2.0, h / 2.0, 0, w / 2.0,
               {{0, Hex(0xFFFFFF, 1)}, {0.25, Hex(0xFFE6F4, 0.75)}, {0.6, Hex(0xFFB0D8, 0.25)}, {1, Hex(0xFF8FCF, 0)}});
  cairo_paint(cr);
}

void SparkleSprite(cairo_t* cr, int w, int h) {
  Glow(
      cr, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0, w * 0.16); }, 10, Hex(0xFFFFFF, 0.8));
  Twinkle(cr, w / 2.0, h / 2.0, w * 0.48, Hex(0xFFFFFF));
  Twinkle(cr, w / 2.0, h / 2.0, w * 0.25, Hex(0xFFF3A0));
}

void LightRays(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0;
  cairo_save(cr);
  for (int i = 0; i < 16; ++i) {
    // Sixteen wedges, one each 22.5 degrees, alternately wide and narrow. The half angles of 0.14
    // and 0.09 radians give wedges of about 16 and 10 degrees, and the remaining 0.16 radians
    // between neighbours stay clear.
    double a = i * 2 * M_PI / 16, da = (i % 2 ? 0.09 : 0.14);
    cairo_move_to(cr, cx, cy);
    // cairo_arc first draws a line from the current point, here the centre, to the start of the
    // arc, and closing the path adds the other straight side.
    cairo_arc(cr, cx, cy, R, a - da, a + da);
    cairo_close_path(cr);
  }
  RadialSource(cr, cx, cy, 0, R, {{0, Hex(0xFFFBE0, 0.9)}, {0.5, Hex(0xFFE6A0, 0.45)}, {1, Hex(0xFFD0E8, 0)}});
  // All the wedges are filled in one go, so the translucent colour is not laid down twice where
  // they crowd together at the centre.
  cairo_fill(cr);
  cairo_restore(cr);
  RadialSource(cr, cx, cy, 0, R * 0.35, {{0, Hex(0xFFFFFF, 0.9)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_paint(cr);
}

// A pointing hand, fingertip near the top-left third (the hot spot at 35 %, 6 % of the picture).
void Hand(cairo_t* cr, int w, int h) {
  Rgba skin = Hex(0xFFD9C2), line = Hex(0x7A3A3A);
  auto hand = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    // Index finger straight up.
    cairo_move_to(c, w * 0.26, h * 0.5);
    cairo_line_to(c, w * 0.26, h * 0.14);
    // With y growing downwards, going from pi to 2 pi passes over the top, so this is the rounded
    // fingertip, ending on the right side of the finger.
    cairo_arc(c, w * 0.35, h * 0.14, w * 0.09, M_PI, 2 * M_PI);
    cairo_line_to(c, w * 0.44, h * 0.42);
    // Folded fingers as three bumps.
    cairo_arc(c, w * 0.53, h * 0.46, w * 0.09, M_PI * 1.1, M_PI * 1.95);
    cairo_arc(c, w * 0.69, h * 0.5, w * 0.085, M_PI * 1.15, M_PI * 1.95);
    cairo_arc(c, w * 0.82, h * 0.56, w * 0.075, M_PI * 1.2, M_PI * 2.2);
    cairo_curve_to(c, w * 0.92, h * 0.78, w * 0.8, h * 0.86, w * 0.64, h * 0.86);
    cairo_line_to(c, w * 0.38, h * 0.86);
    // Thumb tucked on the left.
    cairo_curve_to(c, w * 0.2, h * 0.8, w * 0.08, h * 0.66, w * 0.1, h * 0.56);
    cairo_curve_to(c, w * 0.12, h * 0.48, w * 0.22, h * 0.5, w * 0.26, h * 0.56);
    cairo_close_path(c);
  };
  SoftShadow(cr, hand, 4, 6, 8, Hex(0x2A0A20, 0.35));
  cairo_new_path(cr);
  hand(cr);
  VerticalSource(cr, 0, h, Lighter(skin, 0.4), Hex(0xF5B89A));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The source call for the outline would replace the gradient, so a reference is held to keep it
  // alive. This allows a gradient fill with the path built once, where FillOutline takes a flat
  // colour.
  cairo_pattern_t* body = cairo_pattern_reference(cairo_get_source(cr));
  Source(cr, line);
  cairo_set_line_width(cr, 7);
  // Stroked before the fill, which then covers the inner half, so about 3.5 px of the 7 remain
  // outside the hand.
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, body);
  // Gives back the reference taken above. The context holds its own from cairo_set_source, so the
  // gradient is still valid for the fill.
  cairo_pattern_destroy(body);
  cairo_fill(cr);
  cairo_new_path(cr);
  // Three short creases separate the folded fingers. They are collected in one path and stroked
  // together.
  cairo_move_to(cr, w * 0.44, h * 0.5), cairo_line_to(cr, w * 0.46, h * 0.6);
  cairo_move_to(cr, w * 0.61, h * 0.54), cairo_line_to(cr, w * 0.62, h * 0.62);
  cairo_move_to(cr, w * 0.75, h * 0.6), cairo_line_to(cr, w * 0.76, h * 0.66);
  Source(cr, Hex(0xC97A6A));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  Ellipse(cr, w * 0.33, h * 0.12, w * 0.035, h * 0.03);
  Source(cr, Hex(0xFFFFFF, 0.7));
  cairo_fill(cr);
  // Pink cuff.
  RoundedRect(cr, w * 0.3, h * 0.84, w * 0.46, h * 0.13, 10);
  VerticalSource(cr, h * 0.84, h * 0.97, Hex(0xFF9CCB), Hex(0xE0468C));
  FillOutline(cr, Hex(0xFF9CCB), line, 3);
  RoundedRect(cr, w * 0.3, h * 0.84, w * 0.46, h * 0.13, 10);
  VerticalSource(cr, h * 0.84, h * 0.97, Hex(0xFFB3DA), Hex(0xE0468C));
  cairo_fill(cr);
}

void GuideRing(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0;
  GlowStroke(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, w * 0.38); }, 10, 14, Hex(0xFFF3A0, 0.9));
  // Naming the type on the first entry is enough for the whole list, and the others convert to it.
  // Each ring is smaller, thinner and fainter than the one before: with w = 200 the radii are 76,
  // 54 and 32.
  for (auto [r, wd, a] : {std::tuple{0.38, 8.0, 1.0}, {0.27, 5.0, 0.7}, {0.16, 4.0, 0.5}}) {
    Circle(cr, cx, cy, w * r);
    Source(cr, Hex(0xFFFFFF, a));
    cairo_set_line_width(cr, wd);
    cairo_stroke(cr);
  }
}

// A polaroid with a clear window; two strips of tape hold it up.
void PhotoFrame(cairo_t* cr, int w, int h) {
  // `bottom` is the height of the blank strip under the window. The window starts at 68, 68 and
  // ends at h - 174, while the frame ends at h - 24, which leaves 150 px for the hearts and the
  // star.
  double m = 24, hole = 44, bottom = 150;
  auto frame = [&](cairo_t* c) {
    RoundedRect(c, m, m, w - 2 * m, h - 2 * m, 20);
    RoundedRect(c, m + hole, m + hole, w - 2 * (m + hole), h - 2 * m - hole - bottom, 8);
  };
  // With the even-odd rule the inner rectangle counts as outside the frame, so it stays clear
  // whichever way the two outlines run.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SoftShadow(
      cr,
      [&](cairo_t* c) {
        // The context handed to this lambda need not be `cr`, so the rule is set on it as well.
        // Without it the shadow could be filled across the window.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        frame(c);
      },
      0, 10, 18, Hex(0x3A1450, 0.4));
  cairo_new_path(cr);
  frame(cr);
  VerticalSource(cr, m, h - m, Hex(0xFFFFFF), Hex(0xFFF0F6));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, m + hole, m + hole, w - 2 * (m + hole), h - 2 * m - hole - bottom, 8);
  Source(cr, Hex(0xE8C2D8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, 20);
  Source(cr, Hex(0xF0C8DC));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The fill rule is part of the state and no save surrounds it, so cairo's default is put back
  // before the tape and the small marks are drawn.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    // Puts the origin at the middle of a strip of tape, at x 84 on the left and w - 84 on the
    // right, both at y 32. The rotation by `side` then tilts them as mirror images.
    cairo_translate(cr, w / 2.0 + side * (w / 2.0 - m - 60), m + 8);
    cairo_rotate(cr, side * 0.6);
    cairo_rectangle(cr, -70, -22, 140, 44);
    Source(cr, Hex(0xFFC4DE, 0.8));
    cairo_fill(cr);
    Stripes(
        cr, [](cairo_t* c) { cairo_rectangle(c, -70, -22, 140, 44); }, 18, 6, Hex(0xFFFFFF, 0.45));
    cairo_restore(cr);
  }
  // The middle of the blank strip, h - 99, halfway between the window's end at h - 174 and the
  // frame's end at h - 24.
  double by = h - m - bottom / 2.0;
  DrawHeart(cr, w / 2.0 - 70, by, 36, Hex(pal::kPink));
  DrawStar(cr, w / 2.0, by - 4, 44, true);
  DrawHeart(cr, w / 2.0 + 70, by, 36, Hex(0xB58CFF));
}

void ThemeFrame(cairo_t* cr, int w, int h, bool select) {
  // These insets leave w - 56 by h - 162 for the window, so the stated size comes from a picture
  // of 320 x 360.
  double m = 12, hole = 16, band = 122;  // the window is 264 x 198, the 4:3 of the theme pictures
  // The selected version draws only a ring and sparkles and leaves the middle clear, so it can lie
  // over the plain frame. The ring runs 2 px outside the frame's edge, which fits as long as both
  // pictures have the same size.
  if (select) {
    auto ring = [&](cairo_t* c) { RoundedRect(c, m - 2, m - 2, w - 2 * m + 4, h - 2 * m + 4, 36); };
    GlowStroke(cr, ring, 12, 16, Hex(0xFFE27A, 0.95));
    cairo_new_path(cr);
    RoundedRect(cr, m - 2, m - 2, w - 2 * m + 4, h - 2 * m + 4, 36);
    LinearSource(cr, 0, 0, w, h, {{0, Hex(0xFFF6B0)}, {0.5, Hex(0xFFC93C)}, {1, Hex(0xFF9A1F)}});
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    Twinkle(cr, m + 8, m + 8, 22, Hex(0xFFFFFF));
    Twinkle(cr, w - m - 14, h - m - 12, 16, Hex(0xFFFFFF));
    Twinkle(cr, w - m - 4, m + 40, 10, Hex(0xFFF3A0));
    return;
  }
  auto frame = [&](cairo_t* c) {
    RoundedRect(c, m, m, w - 2 * m, h - 2 * m, 32);
    RoundedRect(c, m + hole, m + hole, w - 2 * (m + hole), h - 2 * m - hole - band, 20);
  };
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SoftShadow(
      cr, [&](cairo_t* c) { RoundedRect(c, m, m, w - 2 * m, h - 2 * m, 32); }, 0, 6, 10, Hex(0x3A1450, 0.35));
  // The shadow under the window is cut away again so the picture shows clean.
  cairo_save(cr);
  RoundedRect(cr, m + hole, m + hole, w - 2 * (m + hole), h - 2 * m - hole - band, 20);
  // This operator erases to full transparency whatever was drawn within the rectangle, so it has
  // to run before the frame is painted. The restore brings back normal drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  frame(cr);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, 6);
  // The stroke follows both edges and the fill then covers the half that lies on the frame. That
  // leaves 3 px around the outside and 3 px reaching into the window, so the clear area is 3 px
  // narrower on each side.
  cairo_stroke_preserve(cr);
  VerticalSource(cr, m, h - m, Hex(0xFFFFFF), Hex(0xFFD3E6));
  cairo_fill(cr);
  // The name band.
  double by = h - m - band + 6;
  RoundedRect(cr, m + hole, by, w - 2 * (m + hole), band - hole - 6, 18);
  VerticalSource(cr, by, h - m - hole, Hex(0xFF9CCB), Hex(0xE0468C));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void CityCard(cairo_t* cr, int w, int h) {
  auto card = [&](cairo_t* c) { RoundedRect(c, 12, 12, w - 24, h - 32, 50); };
  SoftShadow(cr, card, 0, 8, 14, Hex(0x3A1450, 0.4));
  cairo_new_path(cr);
  card(cr);
  FillOutline(cr, Hex(0xFFFFFF), Hex(pal::kOutline), 4);
  cairo_save(cr);
  card(cr);
  cairo_clip(cr);
  VerticalSource(cr, 12, h, Hex(0xFFFFFF), Hex(0xF6E6FF));
  cairo_paint(cr);
  LinearSource(cr, 0, 0, w, 0, {{0, Hex(0xB07BFF)}, {1, Hex(0xFF8FB0)}});
  // The clip starts at y 12, so 38 of the 50 px show, with their upper corners rounded by the
  // card.
  cairo_rectangle(cr, 0, 0, w, 50);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Level-list card backgrounds: three designs that repeat down the list.
void LevelCard(cairo_t* cr, int w, int h, int design) {
  Rgba tops[3] = {Hex(0xFFB3D6), Hex(0xC9A8FF), Hex(0x9EE6D0)};
  Rgba bots[3] = {Hex(0xF06AA8), Hex(0x8E5AE8), Hex(0x3FB89A)};
  // `design` indexes both arrays and must be 0, 1 or 2, which is what the loop in AddKit passes.
  // The same value picks the pattern and the seed below.
  Rgba t = tops[design], b = bots[design];
  auto card = [&](cairo_t* c) { RoundedRect(c, 10, 8, w - 20, h - 24, 40); };
  GlossyShape(cr, card, 8, h - 16, {t, b, Hex(pal::kOutline), 4, 10, 6, Hex(0x3A1450, 0.35), 0.35});
  cairo_save(cr);
  card(cr);
  cairo_clip(cr);
  Rng rng(100 + design);
  if (design == 0) {
    // The centres stay in the right 60 % of the card, away from the icon's place on the left.
    // Shapes that reach past the edge are trimmed by the clip.
    for (int i = 0; i < 9; ++i) {
      HeartPath(cr, rng.Uniform(w * 0.4, w), rng.Uniform(0, h), rng.Uniform(20, 44));
      Source(cr, Hex(0xFFFFFF, 0.16));
      cairo_fill(cr);
    }
  } else if (design == 1) {
    for (int i = 0; i < 14; ++i) {
      StarPath(cr, rng.Uniform(w * 0.4, w), rng.Uniform(0, h), rng.Uniform(10, 24), rng.Uniform(4, 9), 5,
               rng.Uniform(0, 1));
      Source(cr, Hex(0xFFFFFF, 0.18));
      cairo_fill(cr);
    }
  } else {
    for (int i = 0; i < 10; ++i) {
      Circle(cr, rng.Uniform(w * 0.4, w), rng.Uniform(0, h), rng.Uniform(8, 30));
      Source(cr, Hex(0xFFFFFF, 0.16));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  // The round window where the city icon sits, and the text plate.
  double ix = 30 + (h - 70) / 2.0, iy = h / 2.0 - 6, ir = (h - 70) / 2.0;
  Circle(cr, ix, iy, ir + 8);
  Source(cr, Hex(0xFFFFFF, 0.9));
  cairo_fill(cr);
  Circle(cr, ix, iy, ir + 8);
  Source(cr, Darker(b, 0.2));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The plate takes the width left over between the window and a 28 px margin on the right. With h
  // = 200 it starts at x 186 and spans y 44 to 144, so the card must be wide enough to leave it
  // some room.
  RoundedRect(cr, ix + ir + 26, h * 0.22, w - (ix + ir + 26) - 28, h * 0.5, 24);
  Source(cr, Hex(0xFFFFFF, 0.78));
  cairo_fill(cr);
}

void MapFlag(cairo_t* cr, int w, int h) {
  double px = w * 0.28;
  Ellipse(cr, px, h - 10, w * 0.22, 6);
  Source(cr, Hex(0x2A1A3A, 0.3));
  cairo_fill(cr);
  // The pole is 8 px wide around px and drawn before the flag, whose left edge at px + 4 meets its
  // right side. The gold knob comes last and covers the pole's top.
  RoundedRect(cr, px - 4, 12, 8, h - 22, 4);
  VerticalSource(cr, 0, h, Hex(0xFFFFFF), Hex(0xB9A9CE));
  FillOutline(cr, Hex(0xEEE6F5), Hex(pal::kOutline), 2);
  auto flag = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, px + 4, 16);
    cairo_curve_to(c, px + 30, 6, px + 50, 30, w - 6, 18);
    cairo_line_to(c, w - 14, 48);
    cairo_line_to(c, w - 6, 74);
    cairo_curve_to(c, px + 50, 86, px + 30, 62, px + 4, 72);
    cairo_close_path(c);
  };
  GlossyShape(cr, flag, 8, 84, {Hex(0xFF9CCB), Hex(0xE0468C), Hex(pal::kOutline), 2.5, 6, 4, Hex(0x3A1450, 0.3), 0.45});
  DrawStar(cr, px + 30, 44, 26, true);
  Circle(cr, px, 12, 7);
  Source(cr, Hex(pal::kGold));
  FillOutline(cr, Hex(pal::kGold), Hex(pal::kOutline), 2);
}

void MapPassed(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.4;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r,
              {Hex(0x9CF0B0), Hex(0x2EAA5E), Hex(0xFFFFFF), 4, 6, 4, Hex(0x10301A, 0.4), 0.5});
  DrawCheck(cr, cx, cy + 2, r * 1.1, Hex(0xFFFFFF));
}

void MapCurrent(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0;
  Glow(
      cr, [&](cairo_t* c) { Ellipse(c, cx, cy, w * 0.4, h * 0.34); }, 12, Hex(0xFF8FCF, 0.7));
  // Two outlines, the inner one fainter. The vertical radius is a further 5 % smaller, so on a
  // square picture the rings look slightly flattened: at 100 px the outer one is 44 by 41.8.
  for (auto [k, a] : {std::pair{0.44, 1.0}, {0.3, 0.6}}) {
    Ellipse(cr, cx, cy, w * k, h * k * 0.95);
    Source(cr, Hex(0xFFFFFF, a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

void MapPin(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = w * 0.46, r = w * 0.36;
  Ellipse(cr, cx, h - 8, w * 0.22, 5);
  Source(cr, Hex(0x2A1A3A, 0.3));
  cairo_fill(cr);
  auto pin = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, cx, h - 10);
    // The arc runs from the lower left over the top to the lower right, 252 degrees in all. The
    // line cairo adds from the tip and the closing line form the two straight sides of the pin.
    cairo_arc(c, cx, cy, r, M_PI * 0.8, M_PI * 2.2);
    cairo_close_path(c);
  };
  GlossyShape(cr, pin, cy - r, h - 10,
              {Hex(0xFF9CCB), Hex(0xE0468C), Hex(pal::kOutline), 3.5, 6, 4, Hex(0x3A1450, 0.35), 0.5});
  Circle(cr, cx, cy, r * 0.45);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  DrawHeart(cr, cx, cy + 1, r * 0.5, Hex(pal::kPink));
}

// The locate button; its arrow points 35 degrees above the right-hand horizontal.
void MapGps(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.4;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r,
              {Hex(0xFFFFFF), Hex(0xE6D8F5), Hex(pal::kOutline), 4, 8, 5, Hex(0x3A1450, 0.35), 0.3});
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The arrow is built pointing along +x around the button's centre. With y growing downwards a
  // negative angle turns it counter-clockwise, so it ends up pointing to the upper right.
  cairo_rotate(cr, -35 * M_PI / 180);
  Polygon(cr, {{r * 0.62, 0}, {-r * 0.45, -r * 0.42}, {-r * 0.2, 0}, {-r * 0.45, r * 0.42}});
  VerticalSource(cr, -r * 0.4, r * 0.4, Hex(0xFF9CCB), Hex(0xE0468C));
  FillOutline(cr, Hex(0xFF7EB6), Hex(pal::kOutline), 2.5);
  Polygon(cr, {{r * 0.62, 0}, {-r * 0.45, -r * 0.42}, {-r * 0.2, 0}, {-r * 0.45, r * 0.42}});
  VerticalSource(cr, -r * 0.4, r * 0.4, Hex(0xFFB3DA), Hex(0xE0468C));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

// Registers a painter under each picture's name. Nothing is drawn here: a painter gets its context
// and size when it is called. Normal and pressed buttons repeat the same base colour in separate
// entries, so a change to one has to be made in the other too.
void AddKit(Registry& r) {
  r.Add("按钮红1", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0xFF8A9E), false); });
  r.Add("按钮绿", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0x86DE7C), false); });
  r.Add("按钮蓝1", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0x86C0FF), false); });
  r.Add("ui/btn_red_pressed", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0xFF8A9E), true); });
  r.Add("ui/btn_green_pressed", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0x86DE7C), true); });
  r.Add("ui/btn_blue_pressed", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0x86C0FF), true); });
  r.Add("ui/btn_grey", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0xC4BCCD), false); });
  r.Add("ui/btn_purple", [](cairo_t* c, int w, int h) { CandyButton(c, w, h, Hex(0xC29BFF), false); });
  r.Add("ui/btn_close", [](cairo_t* c, int w, int h) {
    RoundButton(c, w, h, Hex(0xFF6F91));
    // The centre repeats the 2 px lift of RoundButton, so the cross stays in the middle of the
    // disc. With w = 100 its arms reach 15 px each way from 50, 48 and are 9 px thick.
    double cx = w / 2.0, cy = h / 2.0 - 2, k = w * 0.15;
    cairo_new_path(c);
    cairo_move_to(c, cx - k, cy - k), cairo_line_to(c, cx + k, cy + k);
    cairo_move_to(c, cx + k, cy - k), cairo_line_to(c, cx - k, cy + k);
    StrokeWhite(c, w * 0.09);
  });
  r.Add("ui/btn_back", [](cairo_t* c, int w, int h) {
    RoundButton(c, w, h, Hex(0xA77BFF));
    double cx = w / 2.0 - 2, cy = h / 2.0 - 2, k = w * 0.15;
    cairo_new_path(c);
    cairo_move_to(c, cx + k * 0.2, cy - k), cairo_line_to(c, cx - k, cy), cairo_line_to(c, cx + k * 0.2, cy + k);
    cairo_move_to(c, cx - k, cy), cairo_line_to(c, cx + k * 1.2, cy);
    StrokeWhite(c, w * 0.09);
  });

  r.Add("ui/panel", Panel);
  r.Add("ui/panel_title", TitleRibbon);
  r.Add("ui/cell", Cell);
  r.Add("ui/bar_top", TopBar);
  r.Add("ui/bar_bottom", BottomBar);
  r.Add("ui/counter_bg", CounterBg);
  r.Add("ui/dialog_bubble", DialogBubble);
  r.Add("ui/dimmer", Dimmer);
  r.Add("ui/white", White);
  r.Add("ui/gray_cover", GrayCover);

  struct TabDef {
    const char* name;
    IconFn icon;
  };
  // Each entry yields two pictures, one plain and one with the ending "_sele", so "store" gives
  // "ui/tab_store" and "ui/tab_store_sele".
  for (TabDef t : {TabDef{"store", DrawBagIcon},
                   {"levels", DrawCardsIcon},
                   {"map", DrawMapIcon},
                   {"judge", DrawJudgeIcon},
                   {"tasks", DrawTasksIcon}}) {
    // The painters may run long after this loop has ended, so the function pointer is copied out
    // and captured by value. Capturing `t` by reference would leave them with a dead object.
    IconFn fn = t.icon;
    r.Add(std::string("ui/tab_") + t.name, [fn](cairo_t* c, int w, int h) { Tab(c, w, h, fn, false); });
    r.Add(std::string("ui/tab_") + t.name + "_sele", [fn](cairo_t* c, int w, int h) { Tab(c, w, h, fn, true); });
  }

  r.Add("ui/toggle_on", [](cairo_t* c, int w, int h) { Toggle(c, w, h, true); });
  r.Add("ui/toggle_off", [](cairo_t* c, int w, int h) { Toggle(c, w, h, false); });
  r.Add("ui/progress_back", ProgressBack);
  r.Add("ui/progress_fill", ProgressFill);

  r.Add("ui/icon_cash", [](cairo_t* c, int w, int h) { DrawCoin(c, w / 2.0, h / 2.0 - 2, w * 0.98); });
  r.Add("ui/icon_diamond", [](cairo_t* c, int w, int h) { DrawGem(c, w / 2.0, h / 2.0 - 2, w * 0.98); });
  r.Add("ui/icon_cash_pile", [](cairo_t* c, int w, int h) { Pile(c, w, h, false); });
  r.Add("ui/icon_diamond_pile", [](cairo_t* c, int w, int h) { Pile(c, w, h, true); });
  r.Add("ui/icon_wardrobe", [](cairo_t* c, int w, int h) { DrawHangerIcon(c, w / 2.0, h / 2.0, w * 0.95); });
  r.Add("ui/icon_music", [](cairo_t* c, int w, int h) {
    double s = w;
    // The two heads, the stems and the beam are separate overlapping outlines in one path. That is
    // why the winding rule is set below: under the even-odd rule, overlaps would turn into holes.
    auto note = [&](cairo_t* k) {
      cairo_new_sub_path(k);
      Ellipse(k, s * 0.3, s * 0.72, s * 0.14, s * 0.11);
      Ellipse(k, s * 0.7, s * 0.64, s * 0.14, s * 0.11);
      cairo_rectangle(k, s * 0.38, s * 0.22, s * 0.07, s * 0.5);
      cairo_rectangle(k, s * 0.78, s * 0.14, s * 0.07, s * 0.5);
      Polygon(k, {{s * 0.38, s * 0.22}, {s * 0.85, s * 0.12}, {s * 0.85, s * 0.26}, {s * 0.38, s * 0.36}});
    };
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
    GlossyShape(c, note, s * 0.12, s * 0.84,
                {Hex(0xC9A0FF), Hex(0x8E4FE0), Hex(pal::kOutline), 4, 6, 4, Hex(0x3A1450, 0.35), 0.45});
    (void)h;
  });
  r.Add("ui/icon_sound", [](cairo_t* c, int w, int h) {
    double s = w;
    auto spk = [&](cairo_t* k) {
      Polygon(k, {{s * 0.14, s * 0.38},
                  {s * 0.3, s * 0.38},
                  {s * 0.5, s * 0.2},
                  {s * 0.5, s * 0.8},
                  {s * 0.3, s * 0.62},
                  {s * 0.14, s * 0.62}});
    };
    GlossyShape(c, spk, s * 0.2, s * 0.8,
                {Hex(0xFFB3DA), Hex(0xE0468C), Hex(pal::kOutline), 4, 6, 4, Hex(0x3A1450, 0.35), 0.45});
    for (int i = 0; i < 2; ++i) {
      // Without this a leftover current point would be joined to the start of the arc by a stray
      // line.
      cairo_new_path(c);
      // Each wave spans 0.8 radians, about 46 degrees, above and below the horizontal on the right
      // of the speaker. The radii are 0.16 and 0.30 of the width.
      cairo_arc(c, s * 0.52, s * 0.5, s * (0.16 + i * 0.14), -0.8, 0.8);
      cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
      Source(c, Hex(pal::kOutline));
      cairo_set_line_width(c, s * 0.09);
      cairo_stroke_preserve(c);
      Source(c, Hex(0xFF9CCB));
      cairo_set_line_width(c, s * 0.045);
      cairo_stroke(c);
    }
    (void)h;
  });
  r.Add("ui/icon_wheel", [](cairo_t* c, int w, int h) {
    DrawWheel(c, w / 2.0, h / 2.0 + 4, w * 0.4, false);
    // The pointer comes after the wheel so that it lies over the rim. On a 100 px square picture
    // the wheel's top, taking 0.4 w as its radius, is at y 14 and the pointer's tip at 28.
    Polygon(c, {{w / 2.0 - 10, 4}, {w / 2.0 + 10, 4}, {w / 2.0, 28}});
    Source(c, Hex(0xE0468C));
    FillOutline(c, Hex(0xE0468C), Hex(pal::kOutline), 2);
  });
  r.Add("ui/icon_lock", [](cairo_t* c, int w, int h) { Lock(c, w, h, false); });
  r.Add("ui/lock_cover", [](cairo_t* c, int w, int h) { Lock(c, w, h, true); });
  r.Add("ui/star", [](cairo_t* c, int w, int h) { DrawStar(c, w / 2.0, h / 2.0, w * 0.94, true); });
  r.Add("ui/star_empty", [](cairo_t* c, int w, int h) { DrawStar(c, w / 2.0, h / 2.0, w * 0.94, false); });
  r.Add("ui/red_dot", RedDot);
  r.Add("ui/ad_mark", [](cairo_t* c, int w, int h) { DrawPlayBadge(c, 5, 4, w - 10, h - 12); });
  r.Add("ui/vip_badge", VipBadge);
  r.Add("ui/vip_border_normal", [](cairo_t* c, int w, int h) { VipBorder(c, w, h, 0); });
  r.Add("ui/vip_border_super", [](cairo_t* c, int w, int h) { VipBorder(c, w, h, 1); });
  r.Add("ui/vip_border_both", [](cairo_t* c, int w, int h) { VipBorder(c, w, h, 2); });
  r.Add("ui/head_frame", HeadFrame);
  r.Add("ui/vs", VsMark);
  r.Add("ui/win_badge", WinBadge);
  r.Add("ui/glow", GlowSprite);
  r.Add("ui/sparkle", SparkleSprite);
  r.Add("ui/light_rays", LightRays);
  r.Add("ui/hand", Hand);
  r.Add("ui/guide_ring", GuideRing);
  r.Add("ui/photo_frame", PhotoFrame);
  r.Add("ui/theme_frame", [](cairo_t* c, int w, int h) { ThemeFrame(c, w, h, false); });
  r.Add("ui/theme_select", [](cairo_t* c, int w, int h) { ThemeFrame(c, w, h, true); });

  r.Add("ui/map_flag", MapFlag);
  r.Add("ui/map_passed", MapPassed);
  r.Add("ui/map_current", MapCurrent);
  r.Add("ui/map_pin", MapPin);
  r.Add("ui/map_gps", MapGps);
  r.Add("ui/city_card", CityCard);
  // The names count from 1 and the designs from 0, so the card ending in 1 gets design 0. `i` is
  // captured by value because it changes and then disappears before the painters run.
  for (int i = 0; i < 3; ++i)
    r.Add("城市名片" + std::to_string(i + 1), [i](cairo_t* c, int w, int h) { LevelCard(c, w, h, i); });
}

}  // namespace art
