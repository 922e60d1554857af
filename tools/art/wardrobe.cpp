// The dress-up screen's kit: the wardrobe bars and their entries, the lock, trial and price
// marks, the tool buttons, the unlock row, the make-up transition and the store's panel.
#include <cmath>
#include <string>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;

// Strokes the current path with round joins and caps. cairo_stroke empties the path, so a caller
// that wants the same shape again has to trace it anew, as Frame and SelectRing do.
void Outline(cairo_t* cr, Rgba c, double width) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A rounded frame with a soft fill: the entries' and trays' shared look.
void Frame(cairo_t* cr, int w, int h, double r, Rgba top, Rgba bottom, Rgba line, double lineWidth) {
  // The body leaves 6 px at each side, 5 at the top and 9 at the bottom: with h = 100 it runs from
  // y = 5 to y = 91. The gradient below ends at the same h - 9, so change the two together.
  auto body = [&](cairo_t* c) { RoundedRect(c, 6, 5, w - 12, h - 14, r); };
  SoftShadow(cr, body, 0, 3, 5, Hex(0x7A2A6E, 0.28));
  cairo_new_path(cr);
  body(cr);
  VerticalSource(cr, 5, h - 9, top, bottom);
  // The path must survive the fill, because Outline strokes whatever path is current.
  cairo_fill_preserve(cr);
  Outline(cr, line, lineWidth);
  // The clip holds the highlight inside the rounded corners. In cairo a clip can only shrink, so
  // the save and restore around it are what gives the caller the whole picture back.
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  LinearSource(cr, 0, 5, 0, 5 + (h - 14) * 0.4, {{0, Hex(0xFFFFFF, 0.55)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_paint(cr);
  cairo_restore(cr);
}

// The selected look: a golden glow ring inside the entry.
void SelectRing(cairo_t* cr, int w, int h, double r) {
  // The ring lies 2 px inside Frame's body on all four sides. Callers therefore pass a radius 2
  // smaller than their frame's, such as 26 for a frame of 28, to keep the corners parallel.
  auto ring = [&](cairo_t* c) { RoundedRect(c, 8, 7, w - 16, h - 18, r); };
  GlowStroke(cr, ring, 6, 8, Hex(0xFFE27A, 0.9));
  cairo_new_path(cr);
  ring(cr);
  Outline(cr, Hex(pal::kGoldDeep), 7);
  // Traced again because the first Outline used the path up. The 3 px light line over the 7 px
  // dark one leaves 2 px of deep gold showing on either side.
  ring(cr);
  Outline(cr, Hex(0xFFF3B8), 3);
  Twinkle(cr, w - 22, 22, 10, Hex(0xFFFFFF, 0.95));
  Twinkle(cr, 20, h - 28, 7, Hex(0xFFF6C8, 0.9));
}

// A round candy button with an icon drawn by `icon` in its middle.
template <class F>
void ToolButton(cairo_t* cr, int w, int h, Rgba base, F icon) {
  // The radius comes from the width alone, so the picture has to be about as tall as it is wide.
  // At 100 x 100 the circle is centred at (50, 47) with radius 42 and spans y = 5 to 89, which
  // leaves more room below than above.
  double cx = w / 2.0, cy = h / 2.0 - 3, r = w * 0.42;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r,
              {Lighter(base, 0.4), Darker(base, 0.08), Hex(pal::kOutline), w * 0.035, w * 0.05, w * 0.035,
               Hex(0x3A1450, 0.38), 0.55});
  icon(cr, cx, cy, r);
}

// Strokes the current path twice, first wide and dark, then narrow and white, and leaves it empty.
// At width 10 the dark pass is 17 wide, so a rim of 3.5 stays visible on each side.
void WhiteStroke(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(pal::kOutline, 0.55));
  cairo_set_line_width(cr, width * 1.7);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Dice(cairo_t* cr, double cx, double cy, double r) {
  double s = r * 1.0;
  // Inside the save the origin is the middle of the die, so the square and its pips turn together,
  // about 13 degrees counterclockwise. The twinkle comes after the restore and is placed in
  // unrotated coordinates.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.22);
  RoundedRect(cr, -s / 2, -s / 2, s, s, s * 0.22);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  Outline(cr, Hex(pal::kOutline), r * 0.08);
  double d = s * 0.26;
  // Only the first pip names its type. The list's element type is deduced from it, and the bare
  // braces after it could not supply one.
  for (auto [x, y] : {std::pair{-d, -d}, {d, d}, {0.0, 0.0}, {d, -d}, {-d, d}}) {
    Circle(cr, x, y, s * 0.085);
    Source(cr, Hex(pal::kPinkDeep));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Twinkle(cr, cx + r * 0.62, cy - r * 0.58, r * 0.2, Hex(0xFFFFFF, 0.95));
}

void ResetArrow(cairo_t* cr, double cx, double cy, double r) {
  double a = r * 0.5;
  // cairo_arc joins a leftover current point to the start of the arc with a straight line, so the
  // path has to be empty here.
  cairo_new_path(cr);
  // The arc runs clockwise on screen from -27 to 261 degrees. That leaves a 72 degree gap at the
  // upper right, and the head is placed at the -27 degree end.
  cairo_arc(cr, cx, cy, a, -kPi * 0.15, kPi * 1.45);
  WhiteStroke(cr, r * 0.16);
  // The arrow head at the open end of the circle.
  double ex = cx + a * std::cos(-kPi * 0.15), ey = cy + a * std::sin(-kPi * 0.15);
  cairo_new_path(cr);
  Polygon(cr, {{ex - r * 0.3, ey - r * 0.12}, {ex + r * 0.2, ey - r * 0.1}, {ex + r * 0.02, ey + r * 0.34}});
  Source(cr, Hex(0xFFFFFF));
  FillOutlined(cr, r * 0.06, Hex(pal::kOutline, 0.55));
}

void Eye(cairo_t* cr, double cx, double cy, double r) {
  double ew = r * 0.72, eh = r * 0.42;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - ew, cy);
  // A curve of this kind reaches three quarters of its control height, so the lid peaks at 0.975
  // eh and not at 1.3 eh. The iris, with radius 0.72 eh, fits under it without a clip.
  cairo_curve_to(cr, cx - ew * 0.5, cy - eh * 1.3, cx + ew * 0.5, cy - eh * 1.3, cx + ew, cy);
  cairo_curve_to(cr, cx + ew * 0.5, cy + eh * 1.3, cx - ew * 0.5, cy + eh * 1.3, cx - ew, cy);
  cairo_close_path(cr);
  Source(cr, Hex(0xFFFFFF));
  FillOutlined(cr, r * 0.07, Hex(pal::kOutline));
  Circle(cr, cx, cy, eh * 0.72);
  RadialSource(cr, cx - eh * 0.2, cy - eh * 0.2, 0, eh * 0.8, {{0, Hex(0xB77CFF)}, {1, Hex(0x5B2A86)}});
  cairo_fill(cr);
  Circle(cr, cx - eh * 0.22, cy - eh * 0.25, eh * 0.2);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  // Lashes.
  for (int i = -1; i <= 1; ++i) {
    double x = cx + i * ew * 0.45;
    cairo_new_path(cr);
    // The middle lash starts at 0.98 eh and the outer two at 0.83 eh, because the lid is lower
    // there. Change these along with the lid curve or the lashes come loose from it.
    cairo_move_to(cr, x, cy - eh * 0.98 + std::abs(i) * eh * 0.15);
    cairo_line_to(cr, x + i * r * 0.08, cy - eh * 1.45);
    Outline(cr, Hex(pal::kOutline), r * 0.07);
  }
}

void Scroll(cairo_t* cr, double cx, double cy, double r) {
  double w = r * 0.95, h = r * 1.1;
  RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, r * 0.12);
  VerticalSource(cr, cy - h / 2, cy + h / 2, Hex(0xFFFDF4), Hex(0xFFE9C2));
  FillOutlined(cr, r * 0.07, Hex(pal::kOutline));
  for (int i = 0; i < 3; ++i) {
    double y = cy - h * 0.22 + i * h * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.3, y);
    // The last line stops at 0.1 w instead of 0.3 w to make room for the star at the lower right
    // corner.
    cairo_line_to(cr, cx + w * (i == 2 ? 0.1 : 0.3), y);
    Outline(cr, Hex(0xC48A4A), r * 0.07);
  }
  DrawStar(cr, cx + w * 0.42, cy + h * 0.38, r * 0.5, true);
}

// Drawn about its own origin and then turned about 29 degrees clockwise. Before the turn it
// reaches from -0.44 s to 0.44 s, so s is a little more than its length, and (cx, cy) is its
// middle.
void Lipstick(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, 0.5);
  // The case, the collar and the bevelled stick.
  RoundedRect(cr, -s * 0.16, s * 0.02, s * 0.32, s * 0.42, s * 0.05);
  VerticalSource(cr, 0, s * 0.44, Hex(0xFFD36A), Hex(0xE08E0B));
  FillOutlined(cr, s * 0.035, Hex(pal::kOutline));
  RoundedRect(cr, -s * 0.13, -s * 0.1, s * 0.26, s * 0.13, s * 0.03);
  Source(cr, Hex(0xFFF0C0));
  FillOutlined(cr, s * 0.03, Hex(pal::kOutline));
  cairo_new_path(cr);
  Polygon(
      cr,
      {{-s * 0.1, -s * 0.1}, {s * 0.1, -s * 0.1}, {s * 0.1, -s * 0.34}, {-s * 0.02, -s * 0.44}, {-s * 0.1, -s * 0.36}});
  VerticalSource(cr, -s * 0.44, -s * 0.1, Hex(0xFF6FA8), Hex(0xD11F63));
  FillOutlined(cr, s * 0.03, Hex(pal::kOutline));
  Shine(cr, -s * 0.04, -s * 0.26, s * 0.03, s * 0.1, 0.8);
  cairo_restore(cr);
}

void Shirt(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  // The points go down the left side, along the hem and up the right side, ending at the dip of
  // the neckline. Both halves are written out, so a change on one side needs its mirror on the
  // other.
  Polygon(cr, {{cx - s * 0.18, cy - s * 0.42},
               {cx - s * 0.46, cy - s * 0.22},
               {cx - s * 0.34, cy},
               {cx - s * 0.24, cy - s * 0.06},
               {cx - s * 0.24, cy + s * 0.4},
               {cx + s * 0.24, cy + s * 0.4},
               {cx + s * 0.24, cy - s * 0.06},
               {cx + s * 0.34, cy},
               {cx + s * 0.46, cy - s * 0.22},
               {cx + s * 0.18, cy - s * 0.42},
               {cx, cy - s * 0.3}});
  VerticalSource(cr, cy - s * 0.42, cy + s * 0.4, Hex(0xFFB3DA), Hex(0xE0468C));
  FillOutlined(cr, s * 0.05, Hex(pal::kOutline));
}

}  // namespace

// Adds one painter per picture name. The painters capture nothing and get the context and the
// picture's size as arguments, so they stay valid after this function returns.
void AddWardrobe(Registry& r) {
  r.Add("ui/wardrobe_panel", [](cairo_t* c, int w, int h) {
    auto body = [&](cairo_t* k) { RoundedRect(k, 10, 10, w - 20, h - 22, 52); };
    SoftShadow(c, body, 0, 6, 10, Hex(0x3A1450, 0.35));
    cairo_new_path(c);
    body(c);
    VerticalSource(c, 10, h - 12, Hex(0xFFF4FA, 0.96), Hex(0xFFDDEE, 0.96));
    cairo_fill_preserve(c);
    Outline(c, Hex(pal::kOutline), 4);
    RoundedRect(c, 22, 22, w - 44, h - 46, 42);
    double dash[] = {12, 9};
    cairo_set_dash(c, dash, 2, 0);
    Outline(c, Hex(0xF29AC4), 3);
    // The dash pattern stays in the context until it is changed. Setting a count of zero makes
    // later strokes solid again.
    cairo_set_dash(c, nullptr, 0, 0);
    DrawHeart(c, 44, 44, 22, Hex(0xFFC1DD));
    DrawHeart(c, w - 44, h - 52, 22, Hex(0xFFC1DD));
  });
  r.Add("ui/color_tray",
        [](cairo_t* c, int w, int h) { Frame(c, w, h, 30, Hex(0xF3E6FF), Hex(0xE2CCFF), Hex(0xB58AE6), 2.5); });
  r.Add("ui/slot_frame",
        [](cairo_t* c, int w, int h) { Frame(c, w, h, 28, Hex(0xFFFFFF), Hex(0xFFE3F0), Hex(0xE89AC2), 3); });
  r.Add("ui/slot_frame_face",
        [](cairo_t* c, int w, int h) { Frame(c, w, h, 28, Hex(0xFFFFFF), Hex(0xF1E4FF), Hex(0xB58AE6), 3); });
  r.Add("ui/slot_select", [](cairo_t* c, int w, int h) {
    Frame(c, w, h, 28, Hex(0xFF9CCB), Hex(0xD9508F), Hex(pal::kOutline), 3.5);
    SelectRing(c, w, h, 26);
  });
  r.Add("ui/slot_select_face", [](cairo_t* c, int w, int h) {
    Frame(c, w, h, 28, Hex(0xC9A0FF), Hex(0x8E4FE0), Hex(pal::kOutline), 3.5);
    SelectRing(c, w, h, 26);
  });
  r.Add("ui/entry_frame",
        [](cairo_t* c, int w, int h) { Frame(c, w, h, 26, Hex(0xFFFFFF), Hex(0xFFF0F7), Hex(0xF2A2C8), 2.5); });
  // Only the ring is drawn, without a Frame beneath it as in the slot versions, so the middle
  // stays transparent. Its radius of 24 goes with the 26 of the entry frame.
  r.Add("ui/entry_select", [](cairo_t* c, int w, int h) { SelectRing(c, w, h, 24); });
  r.Add("ui/price_plate", [](cairo_t* c, int w, int h) {
    // A radius of half the plate's height makes the ends half circles. With h = 48 the plate is 40
    // tall, the radius is 20 and the gradient ends at y = 43, the plate's lower edge.
    RoundedRect(c, 3, 3, w - 6, h - 8, (h - 8) / 2.0);
    VerticalSource(c, 3, h - 5, Hex(0x8A4FB8), Hex(0x5B2A86));
    FillOutlined(c, 2.5, Hex(0xFFFFFF, 0.85));
  });
  r.Add("ui/trial_badge", [](cairo_t* c, int w, int h) {
    RoundedRect(c, 3, 3, w - 6, h - 8, (h - 8) / 2.0);
    VerticalSource(c, 3, h - 5, Hex(0x5FD8A6), Hex(0x22A373));
    FillOutlined(c, 2.5, Hex(pal::kOutline, 0.8));
    // A small clock face at the left end.
    double r = (h - 8) * 0.34, cx = 4 + (h - 8) / 2.0, cy = (h - 2) / 2.0;
    Circle(c, cx, cy, r);
    Source(c, Hex(0xFFFFFF));
    cairo_fill(c);
    // Both hands are a single path that bends at the centre, so Outline gives them a round joint
    // there.
    cairo_move_to(c, cx, cy - r * 0.7), cairo_line_to(c, cx, cy), cairo_line_to(c, cx + r * 0.55, cy);
    Outline(c, Hex(0x1E7A56), r * 0.22);
  });
  r.Add("ui/lock_event", [](cairo_t* c, int w, int h) {
    StarPath(c, w / 2.0, h / 2.0 + 1, w * 0.44, w * 0.2, 6, 0);
    RadialSource(c, w * 0.45, h * 0.4, 0, w * 0.5, {{0, Hex(0xFFF3B0)}, {1, Hex(0xFF9F1C)}});
    FillOutlined(c, w * 0.05, Hex(pal::kOutline));
    DrawHeart(c, w / 2.0, h / 2.0 + 2, w * 0.34, Hex(0xFF5C9A));
  });
  r.Add("ui/worn_mark", [](cairo_t* c, int w, int h) {
    Circle(c, w / 2.0, h / 2.0, w * 0.42);
    VerticalSource(c, 2, h - 2, Hex(0x8DF0B4), Hex(0x22A373));
    FillOutlined(c, w * 0.06, Hex(0xFFFFFF));
    DrawCheck(c, w / 2.0, h / 2.0 + 1, w * 0.5, Hex(0xFFFFFF));
  });
  r.Add("ui/btn_random", [](cairo_t* c, int w, int h) { ToolButton(c, w, h, Hex(0xFF8FC8), Dice); });
  r.Add("ui/btn_reset", [](cairo_t* c, int w, int h) { ToolButton(c, w, h, Hex(0x9C8CFF), ResetArrow); });
  r.Add("ui/btn_hide", [](cairo_t* c, int w, int h) { ToolButton(c, w, h, Hex(0x7CC8FF), Eye); });
  r.Add("ui/btn_brief", [](cairo_t* c, int w, int h) { ToolButton(c, w, h, Hex(0xFFC93C), Scroll); });
  r.Add("ui/btn_makeup", [](cairo_t* c, int w, int h) {
    // The wrapper is needed because Lipstick takes a full size where the other icons take the
    // button's radius. At 1.3 r it is about 1.14 r long and stays well inside the circle.
    ToolButton(c, w, h, Hex(0xC86CF0), [](cairo_t* k, double cx, double cy, double r) {
      Lipstick(k, cx - r * 0.1, cy - r * 0.05, r * 1.3);
      Twinkle(k, cx + r * 0.5, cy - r * 0.5, r * 0.16, Hex(0xFFFFFF));
    });
  });
  r.Add("ui/tuck_plate", [](cairo_t* c, int w, int h) {
    // Frame's body is h - 14 tall, so this radius rounds the ends into half circles: 40 for a body
    // of 80 when h = 94.
    Frame(c, w, h, (h - 14) / 2.0, Hex(0xFFFFFF), Hex(0xFFE3F0), Hex(0xE89AC2), 3);
  });
  r.Add("ui/tuck_icon", [](cairo_t* c, int w, int h) { Shirt(c, w / 2.0, h / 2.0, w * 0.9); });
  r.Add("ui/unlock_row", [](cairo_t* c, int w, int h) {
    auto body = [&](cairo_t* k) { RoundedRect(k, 12, 10, w - 24, h - 26, 44); };
    Glow(c, body, 16, Hex(0xFFB3DA, 0.7));
    SoftShadow(c, body, 0, 6, 10, Hex(0x3A1450, 0.35));
    cairo_new_path(c);
    body(c);
    VerticalSource(c, 10, h - 16, Hex(0xFFFFFF), Hex(0xFFE6F2));
    cairo_fill_preserve(c);
    Outline(c, Hex(pal::kOutline), 4);
    RoundedRect(c, 24, 22, w - 48, h - 50, 34);
    Outline(c, Hex(0xFFC1DD), 3);
  });
  r.Add("ui/bottom_fade", [](cairo_t* c, int w, int h) {
    cairo_rectangle(c, 0, 0, w, h);
    // The upper two stops share one pink and differ only in opacity, so the fade starts without an
    // edge. With h = 200 it reaches 0.75 at y = 110.
    LinearSource(c, 0, 0, 0, h, {{0, Hex(0xFFE3F0, 0)}, {0.55, Hex(0xFFE3F0, 0.75)}, {1, Hex(0xFFD0E6, 0.92)}});
    cairo_fill(c);
  });
  r.Add("ui/curtain", [](cairo_t* c, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    // Soft rays and a ring of sparkles: the flourish of the make-up transition.
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      cairo_new_path(c);
      // Starting at the centre makes the arc a wedge. Each is 0.18 radians wide, about 10 degrees,
      // and they come every 30 degrees, so clear gaps remain between the rays.
      cairo_move_to(c, cx, cy);
      cairo_arc(c, cx, cy, w * 0.5, a - 0.09, a + 0.09);
      cairo_close_path(c);
      RadialSource(c, cx, cy, 0, w * 0.5, {{0, Hex(0xFFFFFF, 0.9)}, {1, Hex(0xFFB3DA, 0)}});
      cairo_fill(c);
    }
    // The seed is constant, and each sparkle takes three numbers in turn: angle, distance and
    // size. An extra draw in the loop would shift all the sparkles after it.
    Rng rng(1616);
    for (int i = 0; i < 18; ++i) {
      double a = i * 2 * kPi / 18 + rng.Uniform(-0.1, 0.1), d = w * rng.Uniform(0.2, 0.44);
      Twinkle(c, cx + d * std::cos(a), cy + d * std::sin(a), w * rng.Uniform(0.015, 0.035), Hex(0xFFFFFF, 0.95));
    }
    // The heart goes on after the rays and covers the point where all twelve meet at their
    // brightest.
    DrawHeart(c, cx, cy, w * 0.16, Hex(0xFF7EB6));
    Lipstick(c, cx + w * 0.16, cy + w * 0.1, w * 0.18);
  });
  r.Add("ui/store_panel", [](cairo_t* c, int w, int h) {
    Frame(c, w, h, 56, Hex(0xFFF6FB), Hex(0xFFE3F0), Hex(pal::kOutline), 4);
    RoundedRect(c, 22, 20, w - 44, h - 50, 44);
    double dash[] = {14, 10};
    cairo_set_dash(c, dash, 2, 0);
    Outline(c, Hex(0xF29AC4), 3);
    cairo_set_dash(c, nullptr, 0, 0);
  });
}

}  // namespace art
