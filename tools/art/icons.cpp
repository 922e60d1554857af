/*
 * Draws the small emblems that other pictures are put together from: coin, gem, padlock, star,
 * bag, wheel and the like. Most take a centre and a size and express each measure as a fraction of
 * that size, so they scale freely and can be nested, as when the crown carries a gem. Each builds
 * its picture from back to front with the same cycle of path, source, then fill or stroke. Icons
 * with a `vivid` flag switch to muted colours when it is off. Line width, caps and source stay
 * changed in the context afterwards, so callers must set their own.
 */
#include "tools/art/icons.h"

#include <cmath>

namespace art {

namespace {

// The muted palette for icons that are not vivid: the first for surfaces, the deeper one for
// outlines and small marks.
const Rgba kMuted = Hex(0xC3B3D6), kMutedDeep = Hex(0x8E7BA8);

// Sets the source for a surface but paints nothing; the caller still has to fill the path. The
// given colours count just when `vivid` is set, while the gradient's range is used in both cases.
// Note that the colours come before the range here, the other way round from VerticalSource.
void Fill(cairo_t* cr, bool vivid, Rgba top, Rgba bottom, double y0, double y1) {
  if (vivid)
    VerticalSource(cr, y0, y1, top, bottom);
  else
    VerticalSource(cr, y0, y1, Lighter(kMuted, 0.25), kMuted);
}

Rgba Line(bool vivid) { return vivid ? Hex(pal::kOutline) : kMutedDeep; }

}  // namespace

// Stacks a darker disc, a face shifted up from it and a smaller inner disc. With s = 100 the face
// has radius 44, and the edge disc lies 4.5 lower, so a crescent of it shows below as the coin's
// thickness.
void DrawCoin(cairo_t* cr, double cx, double cy, double s) {
  double r = s * 0.44, lw = s * 0.035;
  Rgba rim = Hex(0x9A5200);
  SoftShadow(
      cr, [&](cairo_t* c) { Circle(c, cx, cy + s * 0.06, r); }, 0, s * 0.02, s * 0.06, Hex(0x5A2A00, 0.35));
  // The coin's edge, seen a little from above.
  Circle(cr, cx, cy + s * 0.045, r);
  Source(cr, Hex(0xD27A00));
  FillOutlined(cr, lw, rim);
  Circle(cr, cx, cy, r);
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, Hex(0xFFE58A)}, {0.5, Hex(pal::kGold)}, {1, Hex(0xF0A020)}});
  FillOutlined(cr, lw, rim);
  Circle(cr, cx, cy, r * 0.72);
  // This gradient runs from dark to light where the face runs from light to dark, which makes the
  // inner disc look sunken.
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, Hex(0xF2A81E)}, {1, Hex(0xFFD65C)}});
  cairo_fill_preserve(cr);
  Source(cr, Hex(0xC87800, 0.8));
  cairo_set_line_width(cr, lw * 0.8);
  cairo_stroke(cr);
  // A dollar sign pressed into the face.
  auto dollar = [&](double ox, double oy) {
    cairo_new_path(cr);
    double h = r * 0.8, weight = s * 0.07;
    double w = WordWidth("S", h, weight);
    StrokeWord(cr, "S", cx - w / 2 + ox, cy + h / 2 + oy, h, weight);
    cairo_move_to(cr, cx + ox, cy - h * 0.68 + oy);
    cairo_line_to(cr, cx + ox, cy + h * 0.68 + oy);
    cairo_set_line_width(cr, weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  };
  // The pale copy goes first, slightly down and to the right; the dark one then covers all but a
  // thin lit edge, which gives the pressed look.
  Source(cr, Hex(0xFFF1B8, 0.9));
  dollar(s * 0.012, s * 0.015);
  Source(cr, Hex(0xA85C00));
  dollar(0, 0);
  Shine(cr, cx - r * 0.35, cy - r * 0.45, r * 0.42, r * 0.22, 0.75);
  Twinkle(cr, cx + r * 0.62, cy - r * 0.62, s * 0.1, Hex(0xFFFFFF, 0.95));
}

// Draws a cut stone: an outlined five-cornered body, then eight triangles that tile it exactly.
// All shades derive from `base`, so one colour is enough to get a matching gem.
void DrawGem(cairo_t* cr, double cx, double cy, double s, Rgba base) {
  double k = s;
  auto P = [&](double u, double v) { return std::pair{cx + u * k, cy + v * k}; };
  // Corners as fractions of the size, with v growing downwards. The points l, gl, gr and r share v
  // = -0.08, the line that parts the crown from the tapering lower half, and tm is the middle of
  // the top edge. Moving one of these points can open gaps between the facets.
  auto tl = P(-0.26, -0.3), tr = P(0.26, -0.3), r = P(0.46, -0.08), b = P(0, 0.42), l = P(-0.46, -0.08);
  auto gl = P(-0.18, -0.08), gr = P(0.18, -0.08), tm = P(0, -0.3);
  Rgba outline = Darker(Mix(base, Hex(pal::kOutline), 0.5), 0.35);
  // The path is a function of a context so that the shadow helper can draw it as well as the code
  // below.
  auto body = [&](cairo_t* c) { Polygon(c, {tl, tr, r, b, l}); };
  SoftShadow(cr, body, 0, s * 0.05, s * 0.06, Hex(0x2A1050, 0.35));
  cairo_new_path(cr);
  body(cr);
  Source(cr, base);
  FillOutlined(cr, s * 0.035, outline);
  auto facet = [&](std::vector<std::pair<double, double>> pts, Rgba c) {
    Polygon(cr, pts);
    Source(cr, c);
    cairo_fill(cr);
  };
  // Five facets above the dividing line, then three below. The brightest is in the middle of the
  // crown and the darkest at the lower right, as if light came from the upper left.
  facet({tl, tm, gl}, Lighter(base, 0.55));
  facet({tm, tr, gr}, Lighter(base, 0.35));
  facet({tm, gl, gr}, Lighter(base, 0.7));
  facet({tl, gl, l}, Lighter(base, 0.2));
  facet({tr, r, gr}, base);
  facet({l, gl, b}, Lighter(base, 0.1));
  facet({gl, gr, b}, Lighter(base, 0.4));
  facet({gr, r, b}, Darker(base, 0.18));
  // The three lines are gathered in one path and stroked once, so the translucent white does not
  // get brighter where two of them meet at the lower tip.
  cairo_set_line_width(cr, s * 0.012);
  Source(cr, Hex(0xFFFFFF, 0.55));
  cairo_move_to(cr, l.first, l.second), cairo_line_to(cr, r.first, r.second);
  cairo_move_to(cr, gl.first, gl.second), cairo_line_to(cr, b.first, b.second);
  cairo_move_to(cr, gr.first, gr.second), cairo_line_to(cr, b.first, b.second);
  cairo_stroke(cr);
  Twinkle(cr, cx - s * 0.16, cy - s * 0.2, s * 0.1, Hex(0xFFFFFF, 0.95));
}

// Draws the shackle first and the body over its lower ends. With s = 100 the body is 66 wide and
// 50 tall, from cy - 6 to cy + 44.
void DrawPadlock(cairo_t* cr, double cx, double cy, double s) {
  double bw = s * 0.66, bh = s * 0.5, bx = cx - bw / 2, by = cy - s * 0.06;
  Rgba outline = Hex(0x6A3A10);
  cairo_new_path(cr);
  // The upper half of a circle centred on the body's top edge, so both ends stop right at the
  // body. Butt caps are set on purpose, as an earlier drawing may have left round ones.
  cairo_arc(cr, cx, by, s * 0.22, M_PI, 2 * M_PI);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Source(cr, outline);
  cairo_set_line_width(cr, s * 0.16);
  // The path is kept for a second, narrower stroke; 0.16 against 0.09 of the size leaves a dark
  // edge of 0.035 on each side.
  cairo_stroke_preserve(cr);
  LinearSource(cr, cx - s * 0.3, 0, cx + s * 0.3, 0, {{0, Hex(0xE9E4F0)}, {0.5, Hex(0xB9B0C8)}, {1, Hex(0xE0DAEA)}});
  cairo_set_line_width(cr, s * 0.09);
  cairo_stroke(cr);
  // The braced values fill the style struct by position. Several neighbours are plain numbers, so
  // reordering its fields would still compile and quietly change the look of each icon that does
  // this.
  GlossyShape(cr, [&](cairo_t* c) { RoundedRect(c, bx, by, bw, bh, s * 0.1); }, by, by + bh,
              {Hex(0xFFE27A), Hex(0xF0A020), outline, s * 0.03, s * 0.05, s * 0.03, Hex(0x3A1A00, 0.35), 0.6});
  Circle(cr, cx, by + bh * 0.4, s * 0.07);
  Source(cr, Hex(0x6A3A10));
  cairo_fill(cr);
  // The lower part of the keyhole widens downwards and starts inside the round part, so the two
  // join without a seam. It reuses the source set for the circle.
  Polygon(cr, {{cx - s * 0.035, by + bh * 0.42},
               {cx + s * 0.035, by + bh * 0.42},
               {cx + s * 0.05, by + bh * 0.75},
               {cx - s * 0.05, by + bh * 0.75}});
  cairo_fill(cr);
}

// Draws a gold star, or a flat, muted one with a smaller star inside it when `filled` is off.
void DrawStar(cairo_t* cr, double cx, double cy, double s, bool filled) {
  double ro = s * 0.46, ri = s * 0.22;
  // The star is lowered a little because its upper tip reaches further from the centre than its
  // lower ones: with s = 100 it now spans about cy - 43 to cy + 40, which looks centred.
  auto path = [&](cairo_t* c) { StarPath(c, cx, cy + s * 0.03, ro, ri); };
  if (filled) {
    SoftShadow(cr, path, 0, s * 0.04, s * 0.06, Hex(0x6A3000, 0.35));
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, Hex(0xB8620A));
    // Stroked before the fill, which then covers the inner half; the rounded rim left outside is
    // 0.045 of the size.
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke_preserve(cr);
    VerticalSource(cr, cy - ro, cy + ro, Hex(0xFFF08A), Hex(0xFFA51F));
    cairo_fill(cr);
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    // Each arm lit on one side, for a folded-paper look.
    for (int i = 0; i < 5; ++i) {
      double a = -M_PI / 2 + i * 2 * M_PI / 5;
      // A triangle from the centre to a tip and on to the next inner corner, which is the half of
      // the arm on its clockwise side. For i = 0 the tip points straight up and the right half is
      // lit. The centre and radii must match those given to StarPath.
      Polygon(cr, {{cx, cy + s * 0.03},
                   {cx + ro * std::cos(a), cy + s * 0.03 + ro * std::sin(a)},
                   {cx + ri * std::cos(a + M_PI / 5), cy + s * 0.03 + ri * std::sin(a + M_PI / 5)}});
      Source(cr, Hex(0xFFFFFF, 0.22));
      cairo_fill(cr);
    }
    cairo_restore(cr);
    Shine(cr, cx - s * 0.1, cy - s * 0.12, s * 0.14, s * 0.08, 0.8);
  } else {
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, Hex(0x9A86B5));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke_preserve(cr);
    VerticalSource(cr, cy - ro, cy + ro, Hex(0xE6DDF0), Hex(0xCBBEDD));
    cairo_fill(cr);
    StarPath(cr, cx, cy + s * 0.05, ro * 0.55, ri * 0.55);
    Source(cr, Hex(0xB9A9CE, 0.6));
    cairo_fill(cr);
  }
}

// Draws the crown with balls on its three points, a band and a gem. The zigzag is given in
// fractions of its own width and height, the middle point being the highest.
void DrawCrown(cairo_t* cr, double cx, double cy, double s, Rgba gold) {
  double w = s * 0.86, h = s * 0.6, x0 = cx - w / 2, y0 = cy - h / 2;
  auto path = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, x0, y0 + h * 0.25);
    cairo_line_to(c, x0 + w * 0.27, y0 + h * 0.55);
    cairo_line_to(c, cx, y0);
    cairo_line_to(c, x0 + w * 0.73, y0 + h * 0.55);
    cairo_line_to(c, x0 + w, y0 + h * 0.25);
    cairo_line_to(c, x0 + w * 0.88, y0 + h);
    cairo_line_to(c, x0 + w * 0.12, y0 + h);
    cairo_close_path(c);
  };
  GlossyShape(
      cr, path, y0, y0 + h,
      {Lighter(gold, 0.45), Darker(gold, 0.12), Hex(0x8A4A00), s * 0.03, s * 0.05, s * 0.03, Hex(0x3A1A00, 0.3), 0.5});
  // The same fractions as the three points in the path above; if a point moves, its ball has to
  // move with it.
  for (auto [u, v] : {std::pair{0.0, 0.25}, {0.5, 0.0}, {1.0, 0.25}}) {
    Circle(cr, x0 + u * w, y0 + v * h, s * 0.06);
    Source(cr, Hex(0x8A4A00));
    cairo_fill(cr);
    Circle(cr, x0 + u * w, y0 + v * h, s * 0.04);
    Source(cr, Hex(0xFFF3B0));
    cairo_fill(cr);
  }
  RoundedRect(cr, x0 + w * 0.12, y0 + h * 0.72, w * 0.76, h * 0.16, h * 0.05);
  Source(cr, Darker(gold, 0.25));
  cairo_fill(cr);
  // 0.8 is the middle of the band, which spans 0.72 to 0.88 of the height.
  DrawGem(cr, cx, y0 + h * 0.8, s * 0.18, Hex(pal::kPink));
}

// Both the rim and the highlight come from `c`, so callers choose a single colour.
void DrawHeart(cairo_t* cr, double cx, double cy, double s, Rgba c) {
  auto path = [&](cairo_t* k) { HeartPath(k, cx, cy, s); };
  GlossyShape(cr, path, cy - s / 2, cy + s / 2,
              {Lighter(c, 0.35), c, Darker(Mix(c, Hex(pal::kOutline), 0.5), 0.2), s * 0.05, s * 0.06, s * 0.04,
               Hex(0x3A1450, 0.3), 0.55});
}

// Unlike most icons here it takes a box by its top left corner. Rounding, border and triangle all
// follow the height, so a wider box just gets more room at the sides.
void DrawPlayBadge(cairo_t* cr, double x, double y, double w, double h) {
  auto body = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, h * 0.3); };
  GlossyShape(cr, body, y, y + h,
              {Hex(0xFFB36B), Hex(0xFF5E7E), Hex(0xFFFFFF), h * 0.07, h * 0.1, h * 0.06, Hex(0x3A1450, 0.35), 0.5});
  // The triangle reaches further right than left, since its weight lies at the back. For h = 100
  // the back edge is 21 left of the middle and the tip 29.4 right of it.
  double tx = x + w * 0.5, ty = y + h * 0.5, ts = h * 0.28;
  Polygon(cr, {{tx - ts * 0.75, ty - ts}, {tx + ts * 1.05, ty}, {tx - ts * 0.75, ty + ts}});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, h * 0.08);
  // A white stroke with round joins around the white fill softens the triangle's corners.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

// An open path of three points is stroked twice, 0.22 and then 0.13 of the size wide, which leaves
// a dark edge of 0.045 all round.
void DrawCheck(cairo_t* cr, double cx, double cy, double s, Rgba c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.32, cy);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
  cairo_line_to(cr, cx + s * 0.34, cy - s * 0.26);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Darker(c, 0.45));
  cairo_set_line_width(cr, s * 0.22);
  cairo_stroke_preserve(cr);
  Source(cr, c);
  cairo_set_line_width(cr, s * 0.13);
  cairo_stroke(cr);
}

// Each loop starts and ends at the centre, and `side` mirrors it. The knot is drawn last to cover
// the place where the two loops meet.
void DrawBow(cairo_t* cr, double cx, double cy, double s, Rgba c) {
  Rgba line = Darker(Mix(c, Hex(pal::kOutline), 0.5), 0.1);
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + side * s * 0.2, cy - s * 0.45, cx + side * s * 0.55, cy - s * 0.35, cx + side * s * 0.5,
                   cy);
    cairo_curve_to(cr, cx + side * s * 0.55, cy + s * 0.35, cx + side * s * 0.2, cy + s * 0.4, cx, cy);
    cairo_close_path(cr);
    VerticalSource(cr, cy - s * 0.4, cy + s * 0.4, Lighter(c, 0.35), c);
    FillOutlined(cr, s * 0.05, line);
  }
  Circle(cr, cx, cy, s * 0.13);
  Source(cr, Lighter(c, 0.2));
  FillOutlined(cr, s * 0.05, line);
}

// Seven overlapping circles go into one path and are filled once, so a translucent colour stays
// even where they overlap. The cloud is slightly wider than `s`, from -0.53 to 0.51 of it around
// cx.
void DrawCloud(cairo_t* cr, double cx, double cy, double s, Rgba c) {
  cairo_new_path(cr);
  Circle(cr, cx - s * 0.27, cy + s * 0.06, s * 0.19);
  Circle(cr, cx - s * 0.05, cy - s * 0.08, s * 0.26);
  Circle(cr, cx + s * 0.22, cy - s * 0.0, s * 0.2);
  Circle(cr, cx + s * 0.38, cy + s * 0.12, s * 0.13);
  Circle(cr, cx - s * 0.42, cy + s * 0.15, s * 0.11);
  Circle(cr, cx - s * 0.12, cy + s * 0.14, s * 0.17);
  Circle(cr, cx + s * 0.12, cy + s * 0.15, s * 0.16);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Source(cr, c);
  cairo_fill(cr);
}

// The handle comes first, and the bag, whose top edge is at the handle's centre y0, covers the
// inner ends. The heart goes on last.
void DrawBagIcon(cairo_t* cr, double cx, double cy, double s, bool vivid) {
  double w = s * 0.7, h = s * 0.58, y0 = cy - s * 0.15;
  cairo_new_path(cr);
  cairo_arc(cr, cx, y0, s * 0.17, M_PI, 2 * M_PI);
  Source(cr, Line(vivid));
  cairo_set_line_width(cr, s * 0.09);
  cairo_stroke_preserve(cr);
  Source(cr, vivid ? Hex(0xFFD3E6) : Lighter(kMuted, 0.4));
  cairo_set_line_width(cr, s * 0.04);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The bag flares downwards: with s = 100 it is 58.8 wide at the top and 70 at the bottom.
  cairo_move_to(cr, cx - w * 0.42, y0);
  cairo_line_to(cr, cx + w * 0.42, y0);
  cairo_line_to(cr, cx + w * 0.5, y0 + h);
  cairo_line_to(cr, cx - w * 0.5, y0 + h);
  cairo_close_path(cr);
  Fill(cr, vivid, Hex(0xFF9CC8), Hex(0xE0468C), y0, y0 + h);
  FillOutlined(cr, s * 0.035, Line(vivid));
  DrawHeart(cr, cx, y0 + h * 0.52, s * 0.26, vivid ? Hex(0xFFF1F7) : Lighter(kMuted, 0.6));
}

// Draws three fanned cards from left to right, so the right one lies on top.
void DrawCardsIcon(cairo_t* cr, double cx, double cy, double s, bool vivid) {
  double w = s * 0.46, h = s * 0.6;
  Rgba cols[3] = {Hex(0x8EC9FF), Hex(0xB58CFF), Hex(0xFF9CC8)};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // For i = 0, 1, 2 the card shifts by -0.14, 0 and 0.14 of the size and tilts by -0.28, 0 and
    // 0.28 radians. Moving before turning makes each card turn about its own centre, and save and
    // restore keep the steps from adding up.
    cairo_translate(cr, cx + (i - 1) * s * 0.14, cy + s * 0.04);
    cairo_rotate(cr, (i - 1) * 0.28);
    RoundedRect(cr, -w / 2, -h / 2, w, h, s * 0.07);
    Fill(cr, vivid, Lighter(cols[i], 0.3), cols[i], -h / 2, h / 2);
    FillOutlined(cr, s * 0.035, Line(vivid));
    cairo_restore(cr);
  }
  // The offset of 0.14 puts the star on the topmost card.
  DrawStar(cr, cx + s * 0.14, cy + s * 0.02, s * 0.3, vivid);
}

// Draws a map folded in three, with a route that ends under a pin. Panels come first, then the
// route, then the pin over the route's end.
void DrawMapIcon(cairo_t* cr, double cx, double cy, double s, bool vivid) {
  double w = s * 0.76, h = s * 0.56, x0 = cx - w / 2, y0 = cy - h / 2 + s * 0.06;
  Rgba panel[3] = {Hex(0x9FE3B5), Hex(0x7CC8FF), Hex(0x9FE3B5)};
  for (int i = 0; i < 3; ++i) {
    double a = x0 + i * w / 3, b = a + w / 3;
    double dy = (i % 2) ? s * 0.06 : 0;
    // Edges alternate between high and low to look like folds. The first panel rises from y0 +
    // 0.06 s to y0, the second falls back, the third rises again. The right edge of each must
    // equal the left edge of the next, or the map would tear.
    Polygon(cr, {{a, y0 + ((i % 2) ? 0 : dy + s * 0.06)},
                 {b, y0 + ((i % 2) ? s * 0.06 : 0)},
                 {b, y0 + h + ((i % 2) ? s * 0.06 : 0)},
                 {a, y0 + h + ((i % 2) ? 0 : s * 0.06)}});
    Fill(cr, vivid, Lighter(panel[i], 0.25), Darker(panel[i], 0.05), y0, y0 + h);
    FillOutlined(cr, s * 0.03, Line(vivid));
  }
  // A dotted route and a pin.
  Source(cr, vivid ? Hex(0xFFFFFF, 0.9) : Lighter(kMuted, 0.6));
  double dash[] = {s * 0.04, s * 0.04};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, s * 0.03);
  cairo_move_to(cr, x0 + w * 0.12, y0 + h * 0.8);
  cairo_curve_to(cr, x0 + w * 0.35, y0 + h * 0.3, x0 + w * 0.55, y0 + h * 1.0, x0 + w * 0.72, y0 + h * 0.45);
  cairo_stroke(cr);
  // The dash pattern stays in the context until it is reset; without this the pin's outline would
  // be dotted too.
  cairo_set_dash(cr, nullptr, 0, 0);
  double px = x0 + w * 0.72, py = y0 + h * 0.32, pr = s * 0.15;
  cairo_new_path(cr);
  // Starting at the tip makes the arc call add a straight line from there to its first point, and
  // closing the path adds the other one. The arc sweeps 1.44 pi over the top and leaves the gap at
  // the bottom for the point.
  cairo_move_to(cr, px, py + pr * 1.9);
  cairo_arc(cr, px, py, pr, M_PI * 0.78, M_PI * 2.22);
  cairo_close_path(cr);
  Fill(cr, vivid, Hex(0xFF8FB8), Hex(0xE0468C), py - pr, py + pr * 1.9);
  FillOutlined(cr, s * 0.03, Line(vivid));
  Circle(cr, px, py, pr * 0.42);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
}

void DrawJudgeIcon(cairo_t* cr, double cx, double cy, double s, bool vivid) {
  // A score paddle held up by a judge, with a heart on it.
  RoundedRect(cr, cx - s * 0.05, cy + s * 0.1, s * 0.1, s * 0.36, s * 0.04);
  Fill(cr, vivid, Hex(0xE8B07A), Hex(0xB9783E), cy, cy + s * 0.46);
  FillOutlined(cr, s * 0.03, Line(vivid));
  Circle(cr, cx, cy - s * 0.08, s * 0.3);
  Fill(cr, vivid, Hex(0xFFFFFF), Hex(0xFFD3E6), cy - s * 0.38, cy + s * 0.22);
  FillOutlined(cr, s * 0.035, Line(vivid));
  Circle(cr, cx, cy - s * 0.08, s * 0.24);
  Source(cr, vivid ? Hex(pal::kPink, 0.35) : WithAlpha(kMuted, 0.5));
  cairo_set_line_width(cr, s * 0.02);
  cairo_stroke(cr);
  DrawHeart(cr, cx, cy - s * 0.07, s * 0.28, vivid ? Hex(0xFF4F8B) : kMutedDeep);
  Twinkle(cr, cx + s * 0.3, cy - s * 0.34, s * 0.09, vivid ? Hex(pal::kGold) : kMutedDeep);
}

// Stacks board, sheet and clip, then three rows on the sheet, each a mark and a bar standing for
// text.
void DrawTasksIcon(cairo_t* cr, double cx, double cy, double s, bool vivid) {
  double w = s * 0.6, h = s * 0.72, x0 = cx - w / 2, y0 = cy - h / 2 + s * 0.04;
  RoundedRect(cr, x0, y0, w, h, s * 0.08);
  Fill(cr, vivid, Hex(0xC9A0FF), Hex(0x9B5DE5), y0, y0 + h);
  FillOutlined(cr, s * 0.035, Line(vivid));
  RoundedRect(cr, x0 + w * 0.1, y0 + h * 0.1, w * 0.8, h * 0.84, s * 0.05);
  Source(cr, vivid ? Hex(0xFFFDF5) : Lighter(kMuted, 0.65));
  cairo_fill(cr);
  RoundedRect(cr, cx - w * 0.25, y0 - s * 0.05, w * 0.5, s * 0.12, s * 0.04);
  Fill(cr, vivid, Hex(0xFFE27A), Hex(0xF0A020), y0 - s * 0.05, y0 + s * 0.07);
  FillOutlined(cr, s * 0.025, Line(vivid));
  for (int i = 0; i < 3; ++i) {
    // The rows lie at 0.32, 0.54 and 0.76 of the board's height; the first two are ticked and the
    // last has a plain dot.
    double ly = y0 + h * (0.32 + i * 0.22);
    if (i < 2)
      DrawCheck(cr, x0 + w * 0.28, ly, s * 0.16, vivid ? Hex(0x4CCB7A) : kMutedDeep);
    else {
      Circle(cr, x0 + w * 0.28, ly, s * 0.04);
      Source(cr, Line(vivid));
      cairo_fill(cr);
    }
    RoundedRect(cr, x0 + w * 0.45, ly - s * 0.025, w * 0.38, s * 0.05, s * 0.025);
    Source(cr, vivid ? Hex(0xD6C3EE) : kMuted);
    cairo_fill(cr);
  }
}

// Draws hook, dress, belt and then the bar, which covers both the lower end of the hook and the
// dress's neckline. There is no muted variant.
void DrawHangerIcon(cairo_t* cr, double cx, double cy, double s) {
  Rgba line = Hex(pal::kOutline);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - s * 0.34, s * 0.07, M_PI, 2.3 * M_PI);
  cairo_set_line_width(cr, s * 0.035);
  Source(cr, line);
  cairo_stroke(cr);
  // A little dress on the hanger.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.12, cy - s * 0.24);
  cairo_line_to(cr, cx + s * 0.12, cy - s * 0.24);
  cairo_line_to(cr, cx + s * 0.1, cy - s * 0.02);
  // From the waist at cy - 0.02 s the skirt flares to a hem 0.76 of the size wide; the belt later
  // hides the corner where the two curves meet the bodice.
  cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.2, cx + s * 0.36, cy + s * 0.32, cx + s * 0.38, cy + s * 0.4);
  cairo_line_to(cr, cx - s * 0.38, cy + s * 0.4);
  cairo_curve_to(cr, cx - s * 0.36, cy + s * 0.32, cx - s * 0.3, cy + s * 0.2, cx - s * 0.1, cy - s * 0.02);
  cairo_close_path(cr);
  VerticalSource(cr, cy - s * 0.24, cy + s * 0.4, Hex(0xFFA8D0), Hex(0xE0468C));
  FillOutlined(cr, s * 0.03, line);
  RoundedRect(cr, cx - s * 0.12, cy - s * 0.05, s * 0.24, s * 0.06, s * 0.03);
  Source(cr, Hex(0xFFE27A));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The bar is one bent line stroked dark and then in wood colour, so its ends and its middle bend
  // come out rounded.
  cairo_move_to(cr, cx - s * 0.36, cy - s * 0.16);
  cairo_line_to(cr, cx, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.36, cy - s * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.07);
  Source(cr, line);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.035);
  Source(cr, Hex(0xC89A6A));
  cairo_stroke(cr);
}

// Draws a prize wheel; here the size is the radius, not the full width. `detailed` adds the lamps
// on the rim and the studs at the dividers.
void DrawWheel(cairo_t* cr, double cx, double cy, double R, bool detailed) {
  const int n = 8;
  // Segments take these colours in turn. Eight slots use the row exactly twice, so slot 7 and slot
  // 0 differ; nine would put two pink ones side by side.
  Rgba seg[4] = {Hex(0xFF8FBF), Hex(0xFFF3F8), Hex(0xB58CFF), Hex(0xFFF3F8)};
  SoftShadow(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, R); }, 0, R * 0.04, R * 0.06, Hex(0x3A1450, 0.4));
  Circle(cr, cx, cy, R);
  LinearSource(cr, cx, cy - R, cx, cy + R, {{0, Hex(0xFFE68A)}, {0.5, Hex(0xF5B528)}, {1, Hex(0xD98A10)}});
  FillOutlined(cr, R * 0.015, Hex(0x7A3A00));
  double ri = R * 0.86;
  for (int i = 0; i < n; ++i) {
    // Slot 0 straddles the top, the rest follow clockwise.
    double a0 = -M_PI / 2 - M_PI / n + i * 2 * M_PI / n, a1 = a0 + 2 * M_PI / n;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, ri, a0, a1);
    cairo_close_path(cr);
    Rgba c = seg[i % 4];
    RadialSource(cr, cx, cy, 0, ri, {{0, Lighter(c, 0.5)}, {0.7, c}, {1, Darker(c, 0.08)}});
    cairo_fill_preserve(cr);
    Source(cr, Hex(0xE5A21E));
    cairo_set_line_width(cr, R * 0.012);
    cairo_stroke(cr);
  }
  if (detailed) {
    for (int i = 0; i < n * 2; ++i) {
      // Sixteen lamps, 22.5 degrees apart, at 0.93 R, midway between the slots' edge at 0.86 R and
      // the rim. Even ones sit over the middle of a slot, odd ones over a divider, and the two
      // kinds differ in colour.
      double a = -M_PI / 2 + i * M_PI / n;
      double bx = cx + R * 0.93 * std::cos(a), by = cy + R * 0.93 * std::sin(a);
      Glow(
          cr, [&](cairo_t* c) { Circle(c, bx, by, R * 0.03); }, R * 0.04, Hex(0xFFFFD0, 0.9));
      Circle(cr, bx, by, R * 0.028);
      Source(cr, (i % 2) ? Hex(0xFFFFFF) : Hex(0xFFF2A0));
      cairo_fill(cr);
    }
    // Dividing lines end in small gold studs.
    for (int i = 0; i < n; ++i) {
      // The same angle as a0 above, so each stud sits on the line where two slots meet.
      double a = -M_PI / 2 - M_PI / n + i * 2 * M_PI / n;
      Circle(cr, cx + ri * std::cos(a), cy + ri * std::sin(a), R * 0.025);
      Source(cr, Hex(0xFFE68A));
      FillOutlined(cr, R * 0.006, Hex(0x9A5A00));
    }
  }
  // This ring is wider than the slots' own lines and hides their outer arcs; it comes after the
  // studs and crosses them.
  Circle(cr, cx, cy, ri);
  Source(cr, Hex(0x9A5A00));
  cairo_set_line_width(cr, R * 0.02);
  cairo_stroke(cr);
  // The hub covers the centre, where the tips of all the slots and their outlines crowd together.
  Circle(cr, cx, cy, R * 0.16);
  LinearSource(cr, cx, cy - R * 0.16, cx, cy + R * 0.16, {{0, Hex(0xFFE68A)}, {1, Hex(0xE09A18)}});
  FillOutlined(cr, R * 0.012, Hex(0x7A3A00));
  Shine(cr, cx - R * 0.35, cy - R * 0.55, R * 0.35, R * 0.15, 0.35);
}

}  // namespace art
