// Theme pictures: a small scene for each battle theme, drawn on a 480 x 360 grid.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

// Each scene paints its backdrop first and then works from far to near, since later cairo calls
// cover earlier ones. The scenes place their shapes at fixed coordinates on the 480 x 360 grid,
// and w and h mostly size backgrounds and random scatter, so another canvas size would not rescale
// the figures. This dark purple is the shared outline colour: Ink strokes with it, and scenes use
// it directly for the wider stroke under open lines.
const Rgba kInk = Hex(0x4A2A5E);

// Outlines and fills the current path, which the caller must have built. Half of any stroke falls
// inside the shape and the fill then covers it, so the line is stroked at twice `width` to leave
// `width` showing outside. The stroke has to preserve the path for the fill, and the fill clears
// it. Round joins and caps stay set on cr afterwards.
void Ink(cairo_t* cr, Rgba c, double y0, double y1, double width = 2.5) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, kInk);
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  VerticalSource(cr, y0, y1, Lighter(c, 0.3), c);
  cairo_fill(cr);
}

// The shading runs over exactly the box's own height, so a box of any size goes from light to full
// colour. The path is cleared first so that leftover segments are not inked too.
void Box(cairo_t* cr, double x, double y, double w, double h, double r, Rgba c) {
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, r);
  Ink(cr, c, y, y + h);
}

// The white highlight scales with the ball and sits up and to the left: for r = 40 it is a spot of
// radius 10, moved 14 each way from the centre.
void Ball(cairo_t* cr, double x, double y, double r, Rgba c) {
  cairo_new_path(cr);
  Circle(cr, x, y, r);
  Ink(cr, c, y - r, y + r);
  Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
  Source(cr, Hex(0xFFFFFF, 0.6));
  cairo_fill(cr);
}

// The string is drawn first so that the balloon's outline covers its upper end. It starts at the
// bottom of the ellipse, 1.2 r below the centre, and ends at 3.2 r: with y = 120 and r = 30 it
// runs from 156 to 216.
void Balloon(cairo_t* cr, double x, double y, double r, Rgba c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + r * 1.2);
  cairo_curve_to(cr, x - 6, y + r * 1.8, x + 6, y + r * 2.4, x - 2, y + r * 3.2);
  Source(cr, Hex(0xFFFFFF, 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Ellipse(cr, x, y, r, r * 1.2);
  Ink(cr, c, y - r, y + r);
  Ellipse(cr, x - r * 0.35, y - r * 0.45, r * 0.2, r * 0.32);
  Source(cr, Hex(0xFFFFFF, 0.6));
  cairo_fill(cr);
  // The knot is a small triangle whose tip, at 1.15 r, lies just inside the ellipse's lower edge
  // at 1.2 r, so the two join without a gap.
  Polygon(cr, {{x - 5, y + r * 1.28}, {x + 5, y + r * 1.28}, {x, y + r * 1.15}});
  Source(cr, c);
  cairo_fill(cr);
}

// Takes the caller's generator by reference, so each piece uses up three draws and whatever the
// caller draws next depends on n. Half a turn of rotation is enough because a rectangle looks the
// same after 180 degrees.
void Confetti(cairo_t* cr, Rng& rng, int n, double w, double h) {
  Rgba cols[5] = {Hex(pal::kGold), Hex(0x7CC8FF), Hex(0xFF7EB6), Hex(0x9BF0C0), Hex(0xC9A0FF)};
  for (int i = 0; i < n; ++i) {
    // Save and restore undo the move and turn of each piece; without them the transforms would
    // pile up from one piece to the next.
    cairo_save(cr);
    cairo_translate(cr, rng.Uniform(0, w), rng.Uniform(0, h));
    cairo_rotate(cr, rng.Uniform(0, M_PI));
    cairo_rectangle(cr, -6, -3, 12, 6);
    Source(cr, cols[i % 5]);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void Snowflake(cairo_t* cr, double x, double y, double r, double a) {
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    double t = i * M_PI / 3;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r * std::cos(t), y + r * std::sin(t));
    double bx = x + r * 0.6 * std::cos(t), by = y + r * 0.6 * std::sin(t);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + r * 0.3 * std::cos(t + 0.7), by + r * 0.3 * std::sin(t + 0.7));
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + r * 0.3 * std::cos(t - 0.7), by + r * 0.3 * std::sin(t - 0.7));
  }
  Source(cr, Hex(0xFFFFFF, a));
  // The floor of 1.5 keeps small flakes visible: r = 4 would give 0.56, while r = 11 gives 1.54
  // and passes the floor.
  cairo_set_line_width(cr, std::max(1.5, r * 0.14));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Stacks three tiers from the bottom up, each narrower and drawn over the tip of the one below.
// With base = 270 and h = 100 the tiers stand at y = 256, 230 and 204 with half widths 32, 24 and
// 16. The top tip is at 162, so the tree comes out slightly taller than h.
void Pine(cairo_t* cr, double x, double base, double h, Rgba c) {
  Box(cr, x - h * 0.05, base - h * 0.16, h * 0.1, h * 0.16, 2, Hex(0x8A5A3A));
  for (int i = 0; i < 3; ++i) {
    double y = base - h * 0.14 - i * h * 0.26, hw = h * (0.32 - i * 0.08);
    cairo_new_path(cr);
    Polygon(cr, {{x - hw, y}, {x + hw, y}, {x, y - h * 0.42}});
    Ink(cr, c, y - h * 0.42, y);
    // The snow line follows the tier's lower edge, bowed upwards by an amount that does not depend
    // on h.
    cairo_new_path(cr);
    cairo_move_to(cr, x - hw, y);
    cairo_curve_to(cr, x - hw * 0.5, y - 8, x + hw * 0.5, y - 8, x + hw, y);
    Source(cr, Hex(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

// At angle 0 the beam points straight down; because y grows downwards, a positive angle swings it
// to the left and a negative one to the right. The gradient is set inside the rotated space, so it
// fades along the beam whatever its direction. The far end is 0.6 len wide, 216 for a length of
// 360.
void Spotlight(cairo_t* cr, double x, double y, double angle, double len, Rgba c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  Polygon(cr, {{-10, 0}, {10, 0}, {len * 0.3, len}, {-len * 0.3, len}});
  LinearSource(cr, 0, 0, 0, len, {{0, WithAlpha(c, 0.7)}, {1, WithAlpha(c, 0)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

// The floor tiles are translucent and come after the spotlights, so the beams shine through them.
void Party(cairo_t* cr, int w, int h) {
  RadialSource(cr, w / 2.0, h * 0.3, 20, w * 0.8, {{0, Hex(0x9A3AC8)}, {1, Hex(0x2A1050)}});
  cairo_paint(cr);
  Spotlight(cr, 240, 70, -0.6, 360, Hex(0xFF7EB6));
  Spotlight(cr, 240, 70, 0.6, 360, Hex(0x7CC8FF));
  Spotlight(cr, 240, 70, 0.0, 320, Hex(0xFFE27A));
  // Dance floor tiles.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 3; ++j) {
      cairo_rectangle(cr, i * 60, 270 + j * 30, 60, 30);
      Rgba c = ((i + j) % 3 == 0) ? Hex(0xFF7EB6) : ((i + j) % 3 == 1 ? Hex(0x7CC8FF) : Hex(0xC9A0FF));
      // Rows nearer the viewer are more solid: alpha goes 0.55, 0.65, 0.75 from back to front.
      Source(cr, WithAlpha(c, 0.55 + 0.1 * j));
      cairo_fill(cr);
    }
  cairo_new_path(cr);
  cairo_move_to(cr, 240, 0), cairo_line_to(cr, 240, 40);
  Source(cr, Hex(0xC8C8D8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The mirror ball.
  double bx = 240, by = 80, br = 42;
  // The halo goes down before the mirror tiles, which are then laid on top of it.
  Glow(
      cr, [&](cairo_t* c) { Circle(c, bx, by, br); }, 30, Hex(0xFFFFFF, 0.6));
  cairo_save(cr);
  Circle(cr, bx, by, br);
  // The tiles form a square 9 x 9 grid, and the clip cuts it to the round ball. The matching
  // restore must stay before the outline and the balloons, or they would be cut to the circle as
  // well.
  cairo_clip(cr);
  // One generator serves the mirror tiles, then the confetti, then the twinkles. An extra draw in
  // an earlier step shifts everything that follows it.
  Rng rng(1);
  for (double y = by - br; y < by + br; y += 10)
    for (double x = bx - br; x < bx + br; x += 10) {
      cairo_rectangle(cr, x + 1, y + 1, 8, 8);
      double v = rng.Uniform(0.55, 1.0);
      // Red and green are held at 85% of blue, which gives the grey tiles a cool tint.
      cairo_set_source_rgb(cr, v * 0.85, v * 0.85, v);
      cairo_fill(cr);
    }
  cairo_restore(cr);
  Circle(cr, bx, by, br);
  Source(cr, kInk);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Twinkle(cr, bx - 16, by - 18, 12, Hex(0xFFFFFF));
  Balloon(cr, 70, 120, 30, Hex(0xFF6F91));
  Balloon(cr, 118, 90, 26, Hex(0xFFC93C));
  Balloon(cr, 400, 110, 30, Hex(0x7CC8FF));
  Balloon(cr, 440, 160, 24, Hex(0xB58CFF));
  Confetti(cr, rng, 60, w, h);
  for (int i = 0; i < 14; ++i)
    Twinkle(cr, rng.Uniform(0, w), rng.Uniform(0, 260), rng.Uniform(4, 10), Hex(0xFFFFFF, 0.8));
}

void Beach(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, 200, Hex(0x7CCBFF), Hex(0xFFE0EC));
  cairo_paint(cr);
  // The outer stop has zero alpha, so the glow melts into the sky at radius 90 although the whole
  // surface is painted.
  RadialSource(cr, 360, 80, 0, 90, {{0, Hex(0xFFF6C0, 1)}, {0.4, Hex(0xFFE07A, 0.8)}, {1, Hex(0xFFE07A, 0)}});
  cairo_paint(cr);
  Circle(cr, 360, 80, 36);
  Source(cr, Hex(0xFFE27A));
  cairo_fill(cr);
  DrawCloud(cr, 110, 70, 110, Hex(0xFFFFFF, 0.9));
  DrawCloud(cr, 250, 40, 70, Hex(0xFFFFFF, 0.8));
  // The sea reaches down to 260 while the shore curve stays between about 240 and 250, so the sand
  // overlaps it and no strip of sky shows between them.
  cairo_rectangle(cr, 0, 170, w, 90);
  VerticalSource(cr, 170, 260, Hex(0x3EB8E8), Hex(0x2A8ED0));
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 9; ++i) {
      // Crests are 56 apart and odd rows shift by half of that, 28, so the waves are staggered
      // like bricks.
      double x = 20 + i * 56 + (row % 2) * 28, y = 184 + row * 18;
      cairo_move_to(cr, x - 12, y), cairo_curve_to(cr, x - 6, y - 6, x + 6, y - 6, x + 12, y);
    }
  Source(cr, Hex(0xFFFFFF, 0.55));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 250);
  cairo_curve_to(cr, 120, 236, 300, 262, 480, 240);
  cairo_line_to(cr, 480, 360), cairo_line_to(cr, 0, 360);
  cairo_close_path(cr);
  VerticalSource(cr, 240, 360, Hex(0xFFE6B0), Hex(0xF2C27A));
  // The path is kept so that the white foam stroke follows the very same shoreline curve as the
  // sand.
  cairo_fill_preserve(cr);
  Source(cr, Hex(0xFFFFFF, 0.9));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Palm.
  cairo_new_path(cr);
  cairo_move_to(cr, 60, 330);
  cairo_curve_to(cr, 70, 260, 90, 200, 120, 150);
  Source(cr, kInk);
  // An open curve cannot go through Ink, whose fill would close it, so it is stroked twice: 18
  // wide in ink, then 12 wide in colour, leaving 3 of outline on each side. The wedding arch, the
  // rings, the trophy handles and the gala ropes use the same method with other widths.
  cairo_set_line_width(cr, 18);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xC08A5A));
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    // Six leaves fan over the upper half circle in steps of 36 degrees, from -pi - 0.1 to -0.1.
    // Each leaves the crown at (120, 150) and returns to it, and the 26 added to the tip's y makes
    // it droop.
    double a = -M_PI + i * M_PI / 5 - 0.1;
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 150);
    cairo_curve_to(cr, 120 + 50 * std::cos(a - 0.3), 150 + 50 * std::sin(a - 0.3) - 14, 120 + 80 * std::cos(a),
                   150 + 80 * std::sin(a), 120 + 90 * std::cos(a), 150 + 90 * std::sin(a) + 26);
    cairo_curve_to(cr, 120 + 60 * std::cos(a), 150 + 60 * std::sin(a) + 14, 120 + 30 * std::cos(a + 0.4),
                   150 + 30 * std::sin(a + 0.4), 120, 150);
    Ink(cr, Hex(0x3FB860), 100, 220, 2);
  }
  Ball(cr, 132, 162, 8, Hex(0x8A5A3A));
  // A striped umbrella and a towel.
  double ux = 330, uy = 210;
  cairo_new_path(cr);
  cairo_move_to(cr, ux, uy), cairo_line_to(cr, ux + 14, 320);
  Source(cr, kInk);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // Five wedges of 36 degrees run from pi to 2 pi, which is the upper half because y grows
    // downwards. The odd count puts pink at both ends, and the wedges cover the top of the pole
    // drawn before them.
    double a0 = M_PI + i * M_PI / 5, a1 = a0 + M_PI / 5;
    cairo_new_path(cr);
    cairo_move_to(cr, ux, uy);
    cairo_arc(cr, ux, uy, 90, a0, a1);
    cairo_close_path(cr);
    Ink(cr, i % 2 ? Hex(0xFFFFFF) : Hex(0xFF5E8E), uy - 90, uy, 2);
  }
  // The towel is drawn around its own centre so that the box and its stripes tilt together. The
  // rounded rectangle in the lambda repeats the box's numbers, and the two must be changed
  // together.
  cairo_save(cr);
  cairo_translate(cr, 260, 312);
  cairo_rotate(cr, -0.12);
  Box(cr, -60, -18, 120, 36, 6, Hex(0x9B5DE5));
  Stripes(
      cr, [](cairo_t* c) { RoundedRect(c, -60, -18, 120, 36, 6); }, 20, 6, Hex(0xFFFFFF, 0.4));
  cairo_restore(cr);
  Ball(cr, 420, 318, 22, Hex(0xFFC93C));
  cairo_new_path(cr);
  cairo_arc(cr, 420, 318, 22, -0.5, 1.2);
  Source(cr, Hex(0xFF5E8E));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  StarPath(cr, 200, 330, 16, 7);
  Ink(cr, Hex(0xFF8A6A), 314, 346, 1.5);
}

void Office(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0xF4ECFA), Hex(0xE6D8F2));
  cairo_paint(cr);
  // A big window onto the skyline.
  Box(cr, 40, 30, 250, 170, 10, Hex(0xFFFFFF));
  cairo_rectangle(cr, 52, 42, 226, 146);
  VerticalSource(cr, 42, 188, Hex(0x8ED0FF), Hex(0xFFD8EA));
  cairo_fill(cr);
  Rng rng(4);
  // The step is made at the end of the body, as it depends on the random width of the building
  // just drawn. Every width is at least 22, so the loop always moves on.
  for (double x = 52; x < 278;) {
    double bw = rng.Uniform(22, 40), bh = rng.Uniform(40, 110);
    cairo_rectangle(cr, x, 188 - bh, bw, bh);
    Source(cr, Hex(0xA898D0, 0.85));
    cairo_fill(cr);
    // The limits keep the lit windows inside the building: one 22 wide and 40 high gets columns at
    // x + 4 and x + 13, and rows at y = 154, 166 and 178.
    for (double y = 188 - bh + 6; y < 182; y += 12)
      for (double xx = x + 4; xx < x + bw - 6; xx += 9) {
        cairo_rectangle(cr, xx, y, 5, 6);
        Source(cr, Hex(0xFFFFFF, 0.7));
        cairo_fill(cr);
      }
    x += bw + 4;
  }
  // The window bar comes after the skyline so that it stands in front of the buildings.
  cairo_new_path(cr);
  cairo_move_to(cr, 165, 42), cairo_line_to(cr, 165, 188);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Wall clock and a shelf.
  Ball(cr, 390, 70, 34, Hex(0xFFFFFF));
  cairo_new_path(cr);
  // The longer hand points straight up and the shorter one to the lower right, so the clock shows
  // about four.
  cairo_move_to(cr, 390, 70), cairo_line_to(cr, 390, 48);
  cairo_move_to(cr, 390, 70), cairo_line_to(cr, 406, 78);
  Source(cr, kInk);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  Box(cr, 330, 140, 130, 12, 4, Hex(0xD8A878));
  Box(cr, 340, 108, 14, 32, 2, Hex(0xFF7EB6));
  Box(cr, 356, 112, 14, 28, 2, Hex(0x7CC8FF));
  Box(cr, 372, 104, 12, 36, 2, Hex(0xFFC93C));
  // Desk with a laptop, a mug and a plant.
  Box(cr, 10, 250, 460, 22, 6, Hex(0xE0B080));
  Box(cr, 40, 272, 20, 90, 3, Hex(0xC8905A));
  Box(cr, 420, 272, 20, 90, 3, Hex(0xC8905A));
  Box(cr, 150, 170, 150, 80, 8, Hex(0xC8C0D8));
  cairo_rectangle(cr, 160, 180, 130, 62);
  VerticalSource(cr, 180, 242, Hex(0xFFB0D4), Hex(0xB58CFF));
  cairo_fill(cr);
  HeartPath(cr, 225, 210, 28);
  Source(cr, Hex(0xFFFFFF, 0.9));
  cairo_fill(cr);
  Box(cr, 130, 244, 190, 10, 4, Hex(0xB8B0C8));
  Box(cr, 350, 214, 34, 36, 6, Hex(0xFF7EB6));
  cairo_new_path(cr);
  cairo_arc(cr, 386, 230, 10, -M_PI / 2, M_PI / 2);
  Source(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 360 + i * 8, 208);
    cairo_curve_to(cr, 356 + i * 8, 198, 366 + i * 8, 192, 362 + i * 8, 182);
    Source(cr, Hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  Box(cr, 60, 216, 44, 34, 6, Hex(0xF2A07A));
  for (int i = 0; i < 5; ++i) {
    // The rotation comes to (i - 2) * 0.45, so the five leaves lean by -0.9, -0.45, 0, 0.45 and
    // 0.9 radians around the same foot. Each leaf is drawn upright from there, with its shading
    // set in its own turned space.
    double a = -M_PI / 2 + (i - 2) * 0.45;
    cairo_save(cr);
    cairo_translate(cr, 82, 214);
    cairo_rotate(cr, a + M_PI / 2);
    cairo_new_path(cr);
    Ellipse(cr, 0, -26, 10, 24);
    Ink(cr, Hex(0x4FB860), -50, 0, 2);
    cairo_restore(cr);
  }
}

void Wedding(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0xFFE6F0), Hex(0xFFF6F0));
  cairo_paint(cr);
  // The background hearts draw from this generator before the flowers do, so a different number of
  // hearts also changes the jitter and size of the flowers.
  Rng rng(8);
  for (int i = 0; i < 18; ++i) {
    HeartPath(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(10, 26));
    Source(cr, Hex(0xFF9CC8, rng.Uniform(0.2, 0.5)));
    cairo_fill(cr);
  }
  // A flower arch.
  cairo_new_path(cr);
  cairo_arc(cr, 240, 220, 170, M_PI, 2 * M_PI);
  Source(cr, kInk);
  cairo_set_line_width(cr, 22);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  Rgba petals[3] = {Hex(0xFF8FBF), Hex(0xFFFFFF), Hex(0xFFC2DD)};
  // Both ends are included, which gives 21 flowers 9 degrees apart: i = 0 sits at (70, 220), i =
  // 10 at the top (240, 50) and i = 20 at (410, 220), before jitter. Every second flower also gets
  // a leaf.
  for (int i = 0; i <= 20; ++i) {
    double a = M_PI + i * M_PI / 20, x = 240 + 170 * std::cos(a), y = 220 + 170 * std::sin(a);
    Ball(cr, x + rng.Uniform(-4, 4), y + rng.Uniform(-4, 4), rng.Uniform(11, 16), petals[i % 3]);
    if (i % 2) {
      cairo_new_path(cr);
      Ellipse(cr, x + 14, y + 10, 9, 5);
      Ink(cr, Hex(0x6FCB80), y, y + 16, 1.5);
    }
  }
  // Cake in the middle.
  Box(cr, 180, 250, 120, 60, 10, Hex(0xFFFFFF));
  Box(cr, 196, 200, 88, 52, 10, Hex(0xFFF0F6));
  Box(cr, 212, 160, 56, 42, 8, Hex(0xFFFFFF));
  // Each pass trims one row of icing to its tier by skipping scallops outside it: at y = 208 only
  // x = 198 to 268 remain, which cover 198 to 282 on a tier from 196 to 284. The arcs are lower
  // half circles; the lines cairo adds between them run along y and add no area.
  for (double y : {258.0, 208.0, 168.0}) {
    cairo_new_path(cr);
    for (double x = 184; x < 298; x += 14) {
      if (y < 200 && (x < 214 || x > 262)) continue;
      if (y < 250 && y > 200 && (x < 198 || x > 280)) continue;
      cairo_arc(cr, x + 7, y, 7, 0, M_PI);
    }
    Source(cr, Hex(0xFF9CC8));
    cairo_fill(cr);
  }
  DrawHeart(cr, 240, 146, 26, Hex(0xFF4F8B));
  // Rings and bells.
  for (int i = 0; i < 2; ++i) {
    Circle(cr, 372 + i * 24, 300, 18);
    Source(cr, kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    Source(cr, Hex(0xFFC93C));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  DrawGem(cr, 372, 278, 20, Hex(0xD8F4FF));
  for (int side : {-1, 1}) {
    double x = 240 + side * 36, y = 62;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 22, y + 30);
    cairo_curve_to(cr, x - 20, y, x - 16, y - 20, x, y - 20);
    cairo_curve_to(cr, x + 16, y - 20, x + 20, y, x + 22, y + 30);
    cairo_close_path(cr);
    Ink(cr, Hex(0xFFC93C), y - 20, y + 30);
    Ball(cr, x, y + 32, 6, Hex(0xFFC93C));
  }
  DrawBow(cr, 240, 40, 40, Hex(0xFF7EB6));
}

void Sport(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, 150, Hex(0x8ED8FF), Hex(0xD8F4FF));
  cairo_paint(cr);
  // Stands.
  for (int row = 0; row < 4; ++row) {
    // Four rows of 22 starting at 60 end at 148, exactly where the grass begins.
    cairo_rectangle(cr, 0, 60 + row * 22, w, 22);
    Source(cr, row % 2 ? Hex(0xC9A0FF) : Hex(0xB58CFF));
    cairo_fill(cr);
    // Each row has its own generator, so a change to one row leaves the crowd in the others as it
    // was.
    Rng rng(20 + row);
    for (double x = 8; x < w; x += 16) {
      // Heads stand 16 apart and move by at most 3 each way, so neighbours stay at least 10 apart,
      // twice the radius, and never overlap.
      Circle(cr, x + rng.Uniform(-3, 3), 68 + row * 22, 5);
      Rgba cols[4] = {Hex(0xFF7EB6), Hex(0xFFE27A), Hex(0xFFFFFF), Hex(0x7CC8FF)};
      Source(cr, cols[rng.Int(0, 4)]);
      cairo_fill(cr);
    }
  }
  cairo_rectangle(cr, 0, 148, w, h - 148);
  VerticalSource(cr, 148, h, Hex(0x6FD07A), Hex(0x3FA85A));
  cairo_fill(cr);
  // Running track in perspective.
  cairo_new_path(cr);
  Polygon(cr, {{0, 200}, {480, 200}, {480, 300}, {0, 300}});
  VerticalSource(cr, 200, 300, Hex(0xF07A5A), Hex(0xD85A3E));
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int i = 0; i <= 4; ++i) cairo_move_to(cr, 0, 200 + i * 25), cairo_line_to(cr, w, 200 + i * 25);
  Source(cr, Hex(0xFFFFFF, 0.9));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Finish line.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 2; ++j) {
      cairo_rectangle(cr, 380 + j * 10, 200 + i * 10, 10, 10);
      Source(cr, (i + j) % 2 ? Hex(0x2A2A3A) : Hex(0xFFFFFF));
      cairo_fill(cr);
    }
  // Trophy, a ball and a sneaker.
  double tx = 100, ty = 200;
  cairo_new_path(cr);
  cairo_move_to(cr, tx - 34, ty - 70);
  cairo_line_to(cr, tx + 34, ty - 70);
  cairo_curve_to(cr, tx + 34, ty - 20, tx + 14, ty - 14, tx, ty - 14);
  cairo_curve_to(cr, tx - 14, ty - 14, tx - 34, ty - 20, tx - 34, ty - 70);
  cairo_close_path(cr);
  Ink(cr, Hex(0xFFC93C), ty - 70, ty - 14);
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    // cairo_arc runs towards larger angles, so each side needs its own pair: the left handle goes
    // from pi / 2 to 1.5 pi, the right one from -pi / 2 to pi / 2, and both bulge away from the
    // cup.
    cairo_arc(cr, tx + side * 36, ty - 54, 12, side < 0 ? M_PI / 2 : -M_PI / 2, side < 0 ? 1.5 * M_PI : M_PI / 2);
    Source(cr, kInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    Source(cr, Hex(0xFFC93C));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  Box(cr, tx - 6, ty - 16, 12, 18, 2, Hex(0xF0A020));
  Box(cr, tx - 24, ty, 48, 14, 4, Hex(0x8A5A8A));
  DrawStar(cr, tx, ty - 46, 26, true);
  Ball(cr, 250, 320, 26, Hex(0xE0F070));
  cairo_new_path(cr);
  cairo_arc(cr, 226, 320, 24, -0.9, 0.9);
  // Without a new sub path cairo would join the end of the first seam to the start of the second
  // with a straight line. The two seams bow towards each other and touch at the ball's centre, x =
  // 250.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 274, 320, 24, M_PI - 0.9, M_PI + 0.9);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 330, 330);
  cairo_curve_to(cr, 330, 300, 350, 296, 370, 300);
  cairo_curve_to(cr, 390, 310, 420, 310, 446, 318);
  cairo_curve_to(cr, 460, 324, 456, 336, 440, 338);
  cairo_line_to(cr, 332, 338);
  cairo_close_path(cr);
  Ink(cr, Hex(0xFF7EB6), 296, 338);
  Box(cr, 328, 334, 132, 10, 4, Hex(0xFFFFFF));
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i)
    cairo_move_to(cr, 356 + i * 12, 304 + i * 2), cairo_line_to(cr, 366 + i * 12, 314 + i * 2);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void School(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0xFFF2D8), Hex(0xFFE4C0));
  cairo_paint(cr);
  Box(cr, 60, 30, 360, 180, 10, Hex(0xB8784A));
  cairo_rectangle(cr, 74, 44, 332, 152);
  VerticalSource(cr, 44, 196, Hex(0x4E9A7A), Hex(0x3A7A60));
  cairo_fill(cr);
  // Chalk doodles: a sum, a heart, a star, a wavy line.
  cairo_new_path(cr);
  Circle(cr, 100, 80, 9);
  cairo_move_to(cr, 120, 80), cairo_line_to(cr, 140, 80);
  cairo_move_to(cr, 130, 70), cairo_line_to(cr, 130, 90);
  Circle(cr, 160, 80, 9);
  cairo_move_to(cr, 176, 76), cairo_line_to(cr, 196, 76);
  cairo_move_to(cr, 176, 84), cairo_line_to(cr, 196, 84);
  cairo_move_to(cr, 100, 150);
  // Each relative curve moves 18 to the right and comes back to the same height, so the eight
  // bumps run from x = 100 to 244.
  for (int i = 0; i < 8; ++i) cairo_rel_curve_to(cr, 6, -10, 12, -10, 18, 0);
  Source(cr, Hex(0xFFFFFF, 0.85));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  HeartPath(cr, 330, 90, 50);
  Source(cr, Hex(0xFFB0D4, 0.9));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The star sets no line width of its own and is stroked with the 4 set for the heart.
  StarPath(cr, 300, 160, 22, 10);
  Source(cr, Hex(0xFFE27A, 0.9));
  cairo_stroke(cr);
  Box(cr, 240, 204, 60, 8, 3, Hex(0xD8A878));
  // Desk with books, an apple, a pencil and a globe.
  Box(cr, 0, 280, 480, 24, 6, Hex(0xE0A060));
  // The three books rest exactly on each other and on the desk: 214 + 20 = 234, 234 + 20 = 254 and
  // 254 + 26 = 280.
  Box(cr, 40, 234, 110, 20, 4, Hex(0x7CC8FF));
  Box(cr, 46, 214, 100, 20, 4, Hex(0xFF7EB6));
  Box(cr, 52, 254, 120, 26, 4, Hex(0xC9A0FF));
  cairo_new_path(cr);
  Circle(cr, 210, 258, 22);
  Ink(cr, Hex(0xE8475F), 236, 280);
  cairo_new_path(cr);
  Ellipse(cr, 220, 230, 10, 5);
  Ink(cr, Hex(0x4FB860), 225, 235, 1.5);
  // The pencil is laid out flat around its own origin and then turned, so the body, the tip and
  // the end piece stay in line. The negative angle lifts the pointed end on the right.
  cairo_save(cr);
  cairo_translate(cr, 300, 270);
  cairo_rotate(cr, -0.15);
  Box(cr, -60, -7, 110, 14, 3, Hex(0xFFC93C));
  Polygon(cr, {{50, -7}, {70, 0}, {50, 7}});
  Source(cr, Hex(0xF2D0A0));
  cairo_fill(cr);
  Box(cr, -70, -7, 12, 14, 3, Hex(0xFF9CC8));
  cairo_restore(cr);
  Ball(cr, 410, 220, 40, Hex(0x7CC8FF));
  cairo_new_path(cr);
  Ellipse(cr, 400, 210, 16, 12);
  Ellipse(cr, 424, 236, 10, 8);
  Source(cr, Hex(0x6FCB80));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The stand shares the globe's centre but has radius 48 against 40, so it curves around the ball
  // with a gap, over the top and down the right side.
  cairo_arc(cr, 410, 220, 48, -M_PI * 0.75, M_PI * 0.25);
  Source(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  Box(cr, 404, 262, 12, 18, 3, Hex(0xB8784A));
}

void Winter(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0x8EA8F0), Hex(0xE0E8FF));
  cairo_paint(cr);
  Circle(cr, 390, 70, 30);
  Source(cr, Hex(0xFFF8E0));
  cairo_fill(cr);
  // The crescent is made by covering part of the full disc with a second one in sky colours. That
  // disc also reaches past the moon's edge, so its gradient has to stay close to the sky's or it
  // will show.
  Circle(cr, 402, 62, 26);
  VerticalSource(cr, 0, 200, Hex(0x8EA8F0), Hex(0xA8B8F4));
  cairo_fill(cr);
  cairo_new_path(cr);
  Polygon(cr, {{-20, 230}, {110, 90}, {230, 230}});
  Ink(cr, Hex(0xB8C4F0), 90, 230);
  Polygon(cr, {{150, 230}, {290, 70}, {430, 230}});
  Ink(cr, Hex(0xA8B4E8), 70, 230);
  // The lower corners of the cap lie on the mountain's slopes, and the points between them make a
  // ragged snow edge. The smaller cap that follows reuses the white source set here.
  Polygon(cr, {{258, 106}, {290, 70}, {322, 106}, {306, 100}, {290, 112}, {274, 100}});
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  Polygon(cr, {{84, 118}, {110, 90}, {136, 118}, {122, 112}, {110, 122}, {98, 112}});
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 240);
  cairo_curve_to(cr, 140, 210, 320, 250, 480, 226);
  cairo_line_to(cr, 480, 360), cairo_line_to(cr, 0, 360);
  cairo_close_path(cr);
  VerticalSource(cr, 220, 360, Hex(0xFFFFFF), Hex(0xDDE6FF));
  cairo_fill(cr);
  Pine(cr, 40, 290, 150, Hex(0x3E9E6A));
  Pine(cr, 430, 300, 170, Hex(0x3E9E6A));
  Pine(cr, 380, 270, 100, Hex(0x4FB878));
  // Snowman with a pink scarf.
  Ball(cr, 220, 296, 40, Hex(0xFFFFFF));
  Ball(cr, 220, 238, 28, Hex(0xFFFFFF));
  // The scarf comes after both balls so that it hides the joint between body and head.
  Box(cr, 196, 258, 48, 12, 6, Hex(0xFF5E8E));
  Box(cr, 228, 262, 12, 30, 5, Hex(0xFF5E8E));
  Polygon(cr, {{220, 238}, {244, 242}, {220, 244}});
  Source(cr, Hex(0xFF9A3C));
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    Circle(cr, 220 + side * 9, 230, 3.5);
    Source(cr, kInk);
    cairo_fill(cr);
  }
  Box(cr, 198, 200, 44, 14, 4, Hex(0x5B2A86));
  Box(cr, 206, 176, 28, 26, 4, Hex(0x5B2A86));
  // The snow is drawn last so that it falls in front of the trees and the snowman as well.
  Rng rng(12);
  for (int i = 0; i < 36; ++i)
    Snowflake(cr, rng.Uniform(0, w), rng.Uniform(0, h), rng.Uniform(4, 11), rng.Uniform(0.6, 1));
}

void Gala(cairo_t* cr, int w, int h) {
  RadialSource(cr, 240, 120, 20, 420, {{0, Hex(0x6A2A8A)}, {1, Hex(0x1E0A30)}});
  cairo_paint(cr);
  Spotlight(cr, 60, -10, -0.45, 380, Hex(0xFFF3C8));
  Spotlight(cr, 420, -10, 0.45, 380, Hex(0xFFF3C8));
  // Chandelier.
  cairo_new_path(cr);
  cairo_move_to(cr, 240, 0), cairo_line_to(cr, 240, 40);
  Source(cr, Hex(0xFFC93C));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc_negative(cr, 240, 40, 70, M_PI, 0);
  cairo_arc(cr, 240, 40, 70, 0, M_PI);
  cairo_new_path(cr);
  Ellipse(cr, 240, 60, 80, 20);
  Source(cr, Hex(0xFFC93C));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    // The nine drops follow the front rim of the ring: the sine adds nothing at the ends, where y
    // = 64, and 16 in the middle, where x = 240 and y = 80, the lowest point of the ellipse.
    double x = 170 + i * 17.5, y = 64 + std::sin(i / 8.0 * M_PI) * 16;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y), cairo_line_to(cr, x, y + 16);
    Source(cr, Hex(0xFFE6A0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    DrawGem(cr, x, y + 22, 14, Hex(0xE8F8FF));
  }
  Glow(
      cr, [](cairo_t* c) { Circle(c, 240, 56, 30); }, 30, Hex(0xFFF3C8, 0.5));
  // The red carpet into the distance, between golden posts and velvet ropes.
  Polygon(cr, {{200, 170}, {280, 170}, {400, 360}, {80, 360}});
  LinearSource(cr, 0, 170, 0, 360, {{0, Hex(0xB0203E)}, {1, Hex(0xE8375A)}});
  cairo_fill(cr);
  // The fill used up the path, so the same four corners are built again for the gold edge. Both
  // lists must stay equal.
  Polygon(cr, {{200, 170}, {280, 170}, {400, 360}, {80, 360}});
  Source(cr, Hex(0xFFC93C));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int side : {-1, 1}) {
    double prevX = 0, prevY = 0;
    for (int i = 0; i < 3; ++i) {
      // t is the depth along the carpet, 0.3, 0.63 and 0.96 from far to near. Post height, rope
      // width and knob size all grow with it: the posts are 45, 61.5 and 78 high. The extra 14
      // helps keep them outside the carpet's edge.
      double t = 0.3 + i * 0.33, y = 170 + 190 * t, x = 240 + side * (40 + 140 * t) + side * 14;
      double ph = 30 + 50 * t;
      // A rope hangs from the previous post's top to this one's, so the first post has none. It is
      // drawn before the current post, which then covers its end.
      if (i > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, prevX, prevY);
        cairo_curve_to(cr, prevX, prevY + 30 * t, x, y - ph + 30 * t, x, y - ph);
        Source(cr, kInk);
        cairo_set_line_width(cr, 10 * t + 2);
        cairo_stroke_preserve(cr);
        Source(cr, Hex(0xC8203E));
        cairo_set_line_width(cr, 7 * t + 1);
        cairo_stroke(cr);
      }
      Box(cr, x - 4 - 3 * t, y - ph, 8 + 6 * t, ph, 3, Hex(0xFFC93C));
      Ball(cr, x, y - ph, 6 + 4 * t, Hex(0xFFC93C));
      prevX = x, prevY = y - ph;
    }
  }
  Rng rng(14);
  for (int i = 0; i < 30; ++i)
    Twinkle(cr, rng.Uniform(0, w), rng.Uniform(0, 200), rng.Uniform(3, 9), Hex(0xFFF3C8, rng.Uniform(0.5, 1)));
  (void)h;
}

void Street(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0xFFC8D8), Hex(0xFFE8D8));
  cairo_paint(cr);
  // Shop fronts with striped awnings.
  uint32_t walls[] = {0xF2B8A0, 0xC9B8F0, 0xA8E0D0};
  uint32_t awn[] = {0xFF5E8E, 0x7CC8FF, 0xFFC93C};
  for (int i = 0; i < 3; ++i) {
    double x = i * 160;
    // Each front takes 152 of its 160 columns, leaving 4 free on either side.
    Box(cr, x + 4, 40, 152, 230, 6, Hex(walls[i]));
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) Box(cr, x + 20 + c * 44, 54 + r * 40, 30, 28, 4, Hex(0xFFF4E0));
    Box(cr, x + 18, 170, 124, 100, 4, Hex(0xCFEFFF));
    cairo_new_path(cr);
    cairo_move_to(cr, x + 10, 140);
    cairo_line_to(cr, x + 150, 140);
    cairo_line_to(cr, x + 156, 170);
    // The outline has reached the right end of the awning, so the six scallops are added from
    // right to left, with k counting down until the last one ends at x + 4.
    for (int k = 6; k > 0; --k) {
      double x1 = x + 4 + (k - 1) * 152 / 6.0, xm = x + 4 + (k - 0.5) * 152 / 6.0;
      cairo_curve_to(cr, xm + 6, 184, xm - 6, 184, x1, 170);
    }
    cairo_close_path(cr);
    Ink(cr, Hex(awn[i]), 140, 184, 2);
    // Every second stripe is painted white, and the awning's own colour shows between them. The
    // stripes stop at y = 170, so the scallops below stay in one colour.
    for (int k = 0; k < 6; k += 2) {
      cairo_rectangle(cr, x + 10 + k * 23.5, 141, 23, 29);
      Source(cr, Hex(0xFFFFFF, 0.8));
      cairo_fill(cr);
    }
    // Something in each window: a dress, a bag, a shoe.
    double cx = x + 80, cy = 226;
    if (i == 0) DrawHangerIcon(cr, cx, cy, 70);
    if (i == 1) DrawBagIcon(cr, cx, cy, 64, true);
    if (i == 2) DrawHeart(cr, cx, cy, 44, Hex(0xFF7EB6));
  }
  cairo_rectangle(cr, 0, 270, w, 20);
  Source(cr, Hex(0xD8C8E0));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 290, w, 70);
  VerticalSource(cr, 290, 360, Hex(0x9A8AA8), Hex(0x7A6A88));
  cairo_fill(cr);
  cairo_new_path(cr);
  // Dashes of 36 every 70 leave gaps of 34; the last one starts at 430 and ends at 466.
  for (double x = 10; x < w; x += 70) cairo_move_to(cr, x, 326), cairo_line_to(cr, x + 36, 326);
  Source(cr, Hex(0xFFFFFF, 0.85));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Street lamp and a skateboard.
  Box(cr, 152, 110, 8, 170, 3, Hex(0x5B4A7A));
  Box(cr, 140, 96, 32, 20, 8, Hex(0x5B4A7A));
  Glow(
      cr, [](cairo_t* c) { Circle(c, 156, 106, 12); }, 20, Hex(0xFFF3A0, 0.9));
  Box(cr, 330, 300, 90, 12, 6, Hex(0xB58CFF));
  Ball(cr, 346, 318, 7, Hex(0xFFE27A));
  Ball(cr, 404, 318, 7, Hex(0xFFE27A));
  (void)h;
}

}  // namespace

// The scene functions have internal linkage, so this is how other files reach them. Each has the
// signature (cairo_t*, int w, int h), which a new scene should share, and the names use the plain
// slash-separated form that IsSafeSpriteName accepts.
void AddThemes(Registry& r) {
  r.Add("theme/party", Party);
  r.Add("theme/beach", Beach);
  r.Add("theme/office", Office);
  r.Add("theme/wedding", Wedding);
  r.Add("theme/sport", Sport);
  r.Add("theme/school", School);
  r.Add("theme/winter", Winter);
  r.Add("theme/gala", Gala);
  r.Add("theme/street", Street);
}

}  // namespace art
