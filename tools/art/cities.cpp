// City icons: a round badge with the city's landmark against its sky, drawn on a 256 px grid.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

// Shared outline colour: Ink strokes with it, and thin details such as clock hands, bridge cables
// and palm trunks use it directly so that they match the outlined shapes.
const Rgba kInk = Hex(0x4A2A5E);
// The y of the ground line on the 256 grid. Y grows downwards, so heights are subtracted from it:
// the top of something 56 high is at kGround - 56, which is 136.
constexpr double kGround = 192;

// Strokes the current path with the ink outline and fills it with `c`, lighter at the top.
void Ink(cairo_t* cr, Rgba c, double y0 = 40, double y1 = 220, double width = 2.6) {
  // The stroke goes down first at twice the wanted width, and the fill then hides its inner half.
  // With the default 2.6 the stroke is 5.2 wide and 2.6 stays visible outside the shape. Filling
  // first would let the outline eat into narrow parts.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, kInk);
  cairo_set_line_width(cr, width * 2);
  // The path has to survive the stroke because the same path is filled below; that fill then
  // clears it, so the next shape starts empty.
  cairo_stroke_preserve(cr);
  VerticalSource(cr, y0, y1, Lighter(c, 0.3), c);
  cairo_fill(cr);
}

// Clears any leftover path first, so that an earlier shape is not outlined again, and fits the
// gradient to the rectangle's own height instead of Ink's default 40 to 220.
void Rect(cairo_t* cr, double x, double y, double w, double h, Rgba c) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  Ink(cr, c, y, y + h);
}

// Outlined polygon. The gradient range comes from the points themselves, so p needs at least one
// point; with none, y0 and y1 would keep their reversed start values.
void Poly(cairo_t* cr, std::vector<std::pair<double, double>> p, Rgba c) {
  cairo_new_path(cr);
  Polygon(cr, p);
  double y0 = 1e9, y1 = -1e9;
  for (auto& q : p) y0 = std::min(y0, q.second), y1 = std::max(y1, q.second);
  Ink(cr, c, y0, y1);
}

// Outlined disc with its centre at x, y; the gradient covers exactly its height, from y - r to y +
// r.
void Dot(cairo_t* cr, double x, double y, double r, Rgba c) {
  cairo_new_path(cr);
  Circle(cr, x, y, r);
  Ink(cr, c, y - r, y + r);
}

// A row of small windows, no outline.
void Windows(cairo_t* cr, double x, double y, double w, double h, int cols, int rows, Rgba c) {
  // Splits the area into cols by rows cells and puts a pane of half the cell's size in the middle
  // of each. For 62 x 50 with 6 columns and 3 rows, a cell is about 10.3 x 16.7 and a pane about
  // 5.2 x 8.3. Both counts must be above zero.
  double cw = w / cols, ch = h / rows;
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      // Panes are added to the current path and filled together after the loops. The path is not
      // cleared first, so a caller must not leave an unfinished one behind, or it would be filled
      // as well.
      cairo_rectangle(cr, x + i * cw + cw * 0.25, y + j * ch + ch * 0.25, cw * 0.5, ch * 0.5);
    }
  Source(cr, c);
  cairo_fill(cr);
}

// Half disc standing on the line y = base. In cairo's downward y axis the arc from pi to 2 pi runs
// over the top, and closing the path draws the flat bottom edge.
void Dome(cairo_t* cr, double cx, double base, double r, Rgba c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, base, r, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Ink(cr, c, base - r, base);
}

// Onion dome built from two mirrored curves. The outer control points at 1.2 r make the sides
// swell slightly beyond r before they sweep in to a tip at base - 2 r. The moscow spikes rely on
// that tip height.
void Onion(cairo_t* cr, double cx, double base, double r, Rgba c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, base);
  cairo_curve_to(cr, cx - r * 1.2, base - r * 1.1, cx - r * 0.2, base - r * 1.3, cx, base - r * 2);
  cairo_curve_to(cr, cx + r * 0.2, base - r * 1.3, cx + r * 1.2, base - r * 1.1, cx + r, base);
  cairo_close_path(cr);
  Ink(cr, c, base - r * 2, base);
}

// Palm with its foot at x, y and a trunk s high that leans right, so the crown sits at x + 0.2 s,
// y - s. The other sizes are fractions of s, and the whole tree scales with it.
void Palm(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + s * 0.1, y - s * 0.5, x + s * 0.25, y - s * 0.8, x + s * 0.2, y - s);
  Source(cr, kInk);
  cairo_set_line_width(cr, s * 0.12);
  // The trunk is an open line, so Ink cannot outline it. A wide ink stroke under a brown one of
  // half the width leaves a rim of 0.03 s on both sides.
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xB07A4A));
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // Five fronds fan out in 45 degree steps from the left, over the top, to the right. The 0.2
    // radians turn the whole fan, so the left frond starts a little below level and the right one
    // a little above.
    double a = -M_PI + i * M_PI / 4 - 0.2;
    double tx = x + s * 0.2, ty = y - s;
    cairo_new_path(cr);
    cairo_move_to(cr, tx, ty);
    // Out along the upper edge to the tip, then back along the lower edge to the crown. The tip is
    // 0.5 s away, and the extra 0.15 s on its y makes the frond droop.
    cairo_curve_to(cr, tx + s * 0.3 * std::cos(a - 0.4), ty + s * 0.3 * std::sin(a - 0.4) - s * 0.1,
                   tx + s * 0.45 * std::cos(a), ty + s * 0.45 * std::sin(a), tx + s * 0.5 * std::cos(a),
                   ty + s * 0.5 * std::sin(a) + s * 0.15);
    cairo_curve_to(cr, tx + s * 0.35 * std::cos(a), ty + s * 0.35 * std::sin(a) + s * 0.1,
                   tx + s * 0.2 * std::cos(a + 0.4), ty + s * 0.2 * std::sin(a + 0.4), tx, ty);
    // Leaves are thin, so they get a 1.6 outline in place of 2.6, which would swallow much of the
    // green.
    Ink(cr, Hex(0x4FB860), ty - s * 0.4, ty + s * 0.3, 1.6);
  }
}

// Water from y to the bottom of the grid, with a flat horizon. It spans the full 256 width and
// leaves the round edge to Badge's clip.
void Water(cairo_t* cr, double y) {
  cairo_rectangle(cr, 0, y, 256, 256 - y);
  VerticalSource(cr, y, 256, Hex(0x6FC8F0), Hex(0x3E9AD8));
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 6; ++i) {
      // Waves are 44 apart, and the middle row shifts by half of that so that crests do not line
      // up. For y = 192 the rows lie at 206, 222 and 238.
      double x = 20 + i * 44 + (row % 2) * 22, yy = y + 14 + row * 16;
      cairo_move_to(cr, x - 10, yy);
      cairo_curve_to(cr, x - 5, yy - 5, x + 5, yy - 5, x + 10, yy);
    }
  Source(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Rounded ground in the given colour, without an outline. The curve starts at 198 on the left and
// rises to about 186 in the middle, so a landmark standing on kGround overlaps it there and must
// be drawn afterwards.
void Hill(cairo_t* cr, Rgba c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kGround + 6);
  cairo_curve_to(cr, 70, kGround - 10, 180, kGround - 10, 256, kGround + 4);
  cairo_line_to(cr, 256, 256);
  cairo_line_to(cr, 0, 256);
  cairo_close_path(cr);
  VerticalSource(cr, kGround - 10, 256, Lighter(c, 0.25), Darker(c, 0.1));
  cairo_fill(cr);
}

// Selects what Badge paints under the landmark: Water calls Water, the other values call Hill with
// their own colour. A new value needs a case there, since the switch has no default.
enum class Ground { Grass, Water, Sand, Snow, Street };

// One row of the table. The name becomes part of the registry key and also seeds the cloud
// positions in Badge, so renaming a city moves its clouds. The landmark draws in 256-grid
// coordinates, over the sky and ground and inside the round clip.
struct City {
  const char* name;
  uint32_t skyTop, skyBottom;
  Ground ground;
  std::function<void(cairo_t*)> landmark;
};

// Paints one badge from back to front: shadow, sky, sun, clouds, ground, landmark, rim. The width
// alone sets the scale, so the picture is meant to be square; at w = 512 one grid unit is 2
// pixels. The scale is still set on cr when the function returns.
void Badge(cairo_t* cr, int w, const City& c) {
  cairo_scale(cr, w / 256.0, w / 256.0);
  double cx = 128, cy = 126, r = 112;
  // The shadow reaches beyond the disc, so it has to be drawn before the clip is set.
  SoftShadow(
      cr, [&](cairo_t* k) { Circle(k, cx, cy + 4, r + 6); }, 0, 4, 8, Hex(0x3A1450, 0.4));
  // Saved so that the restore after the landmark removes the clip together with whatever line
  // width, fill rule or source the landmark leaves set.
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  VerticalSource(cr, cy - r, cy + r, Hex(c.skyTop), Hex(c.skyBottom));
  cairo_paint(cr);
  uint64_t seed = 1469598103934665603ull;  // FNV-1a of the name, the same everywhere
  // Mixes in the name byte by byte. Unsigned 64-bit overflow wraps by definition, and the cast
  // stops bytes above 127 from being sign-extended on platforms where char is signed.
  for (const char* p = c.name; *p; ++p) seed = (seed ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
  Rng rng(seed);
  // Glow around the sun. The paint covers the whole clipped disc, so the last stop has zero alpha
  // to leave the sky beyond radius 60 unchanged.
  RadialSource(cr, 196, 70, 0, 60, {{0, Hex(0xFFFBE0, 0.9)}, {0.35, Hex(0xFFF3B0, 0.7)}, {1, Hex(0xFFF3B0, 0)}});
  cairo_paint(cr);
  Circle(cr, 196, 70, 18);
  Source(cr, Hex(0xFFF6C8));
  cairo_fill(cr);
  // The offsets move each cloud by a few units around a fixed spot, so badges differ without a
  // cloud straying far over the landmark.
  DrawCloud(cr, 60 + rng.Uniform(-10, 10), 66 + rng.Uniform(-8, 8), 56, Hex(0xFFFFFF, 0.85));
  DrawCloud(cr, 170 + rng.Uniform(-10, 10), 108 + rng.Uniform(-6, 6), 40, Hex(0xFFFFFF, 0.7));
  switch (c.ground) {
    case Ground::Grass:
      Hill(cr, Hex(0x8AD47E));
      break;
    case Ground::Sand:
      Hill(cr, Hex(0xF2C879));
      break;
    case Ground::Snow:
      Hill(cr, Hex(0xEAF4FF));
      break;
    case Ground::Street:
      Hill(cr, Hex(0xC9B8D8));
      break;
    case Ground::Water:
      Water(cr, kGround);
      break;
  }
  // Runs after the ground so that the landmark's base covers the horizon. An entry with an empty
  // function would make this call throw std::bad_function_call.
  c.landmark(cr);
  cairo_restore(cr);
  // cairo_restore does not bring back the path, so anything the landmark left unfinished is
  // cleared here before the rim is stroked.
  cairo_new_path(cr);
  // The rim is centred on the clip circle and half of it lies outside, which is why it comes after
  // the restore. The 12 wide stroke covers radii 106 to 118 and the lighter 7 wide one 108.5 to
  // 115.5, leaving 2.5 of outline on each side.
  Circle(cr, cx, cy, r);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, 12);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, cy - r, 0, cy + r, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFC2DD)}});
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

// Colours shared by several landmarks. This kGold is a ready Rgba and separate from the palette's
// pal::kGold.
const Rgba kStone = Hex(0xE9D8C0), kWhite = Hex(0xFAF6FF), kRed = Hex(0xE8475F), kGold = Hex(0xFFC93C);

// Builds the table of cities. The landmarks capture nothing and paint back to front, so the order
// of calls inside each one decides what covers what. Shapes may run to the grid's edges because
// Badge clips them: at kGround the disc is visible from about x 38 to 218.
std::vector<City> Cities() {
  return {
      {"paris", 0x9ED8FF, 0xFFD6EA, Ground::Grass,
       [](cairo_t* cr) {
         Rgba iron = Hex(0x8A5A78);
         // Legs curving into the arch, then the tapering mast.
         cairo_new_path(cr);
         // One closed outline: up the left leg, across a top 16 wide, down the right leg, then
         // back under the arch, whose crown is at y 168, 24 above the ground.
         cairo_move_to(cr, 70, kGround);
         cairo_curve_to(cr, 100, 150, 116, 110, 120, 40);
         cairo_line_to(cr, 136, 40);
         cairo_curve_to(cr, 140, 110, 156, 150, 186, kGround);
         cairo_line_to(cr, 160, kGround);
         cairo_curve_to(cr, 150, 160, 106, 160, 96, kGround);
         cairo_close_path(cr);
         Ink(cr, iron, 40, kGround);
         // The three platforms get narrower upwards, 72, 40 and 24, and all are centred on x =
         // 128. They are drawn after the legs so that they cross in front.
         Rect(cr, 92, 146, 72, 9, iron);
         Rect(cr, 108, 104, 40, 8, iron);
         Rect(cr, 116, 68, 24, 6, iron);
         Poly(cr, {{124, 40}, {132, 40}, {128, 16}}, iron);
         cairo_new_path(cr);
         // Six crosses for the lattice. They widen by 0.22 per unit on each side to follow the
         // legs: at y = 60 a cross spans 116.6 to 139.4, at y = 130 it spans 101.2 to 154.8.
         for (double y = 60; y < 140; y += 14) {
           cairo_move_to(cr, 121 - (y - 40) * 0.22, y), cairo_line_to(cr, 135 + (y - 40) * 0.22, y + 10);
           cairo_move_to(cr, 135 + (y - 40) * 0.22, y), cairo_line_to(cr, 121 - (y - 40) * 0.22, y + 10);
         }
         Source(cr, Hex(0xFFFFFF, 0.35));
         cairo_set_line_width(cr, 1.5);
         cairo_stroke(cr);
       }},
      {"london", 0xB8D8F0, 0xE8E0F0, Ground::Grass,
       [](cairo_t* cr) {
         Rgba sand = Hex(0xE2C08A);
         Rect(cr, 150, 130, 70, 62, sand);
         Windows(cr, 154, 136, 62, 50, 6, 3, Hex(0x8A6A3A, 0.6));
         // The tower overlaps the right-hand wing's left edge; drawing it second puts it in front.
         Rect(cr, 104, 70, 40, 122, sand);
         Windows(cr, 108, 120, 32, 66, 3, 5, Hex(0x8A6A3A, 0.6));
         Rect(cr, 100, 58, 48, 14, sand);
         Poly(cr, {{104, 58}, {144, 58}, {124, 18}}, Hex(0x6A7A8A));
         Dot(cr, 124, 92, 15, kWhite);
         cairo_new_path(cr);
         cairo_move_to(cr, 124, 92), cairo_line_to(cr, 124, 82);
         cairo_move_to(cr, 124, 92), cairo_line_to(cr, 131, 95);
         Source(cr, kInk);
         cairo_set_line_width(cr, 2.5);
         cairo_stroke(cr);
         // A red bus passing by.
         cairo_new_path(cr);
         RoundedRect(cr, 30, 150, 62, 40, 8);
         // The bus is a rounded path, so it calls Ink itself and passes its own top and bottom for
         // the gradient. The wheels come last and cover its lower edge.
         Ink(cr, kRed, 150, 190);
         Windows(cr, 32, 152, 58, 20, 4, 1, Hex(0xCFEFFF));
         Dot(cr, 44, 192, 6, Hex(0x3A3A4A));
         Dot(cr, 78, 192, 6, Hex(0x3A3A4A));
       }},
      {"newyork", 0xFFC8A8, 0xFFE9D0, Ground::Street,
       [](cairo_t* cr) {
         Rgba b1 = Hex(0x9A8AC8), b2 = Hex(0x7A6AB0);
         Rect(cr, 40, 120, 40, 72, b1);
         Windows(cr, 42, 124, 36, 64, 3, 6, Hex(0xFFE6A0, 0.8));
         Rect(cr, 176, 104, 44, 88, b1);
         Windows(cr, 178, 108, 40, 80, 3, 7, Hex(0xFFE6A0, 0.8));
         // The stepped tower with its mast.
         Rect(cr, 98, 110, 60, 82, b2);
         Rect(cr, 106, 80, 44, 30, b2);
         Rect(cr, 114, 56, 28, 24, b2);
         Rect(cr, 121, 40, 14, 16, b2);
         Poly(cr, {{126, 40}, {130, 40}, {128, 12}}, b2);
         Windows(cr, 100, 114, 56, 74, 5, 6, Hex(0xFFE6A0, 0.9));
         Windows(cr, 108, 84, 40, 24, 4, 2, Hex(0xFFE6A0, 0.9));
         Rect(cr, 18, 150, 22, 42, b2);
         Rect(cr, 218, 140, 26, 52, b2);
       }},
      {"tokyo", 0xFFD0E0, 0xFFF0F4, Ground::Grass,
       [](cairo_t* cr) {
         Poly(cr, {{10, kGround}, {90, 96}, {116, 96}, {200, kGround}}, Hex(0x8EA8D8));
         // Snow cap: it shares the summit edge from 90 to 116 with the mountain and ends on its
         // slopes, with a zigzag lower edge.
         Poly(cr, {{74, 116}, {90, 96}, {116, 96}, {132, 116}, {116, 110}, {103, 118}, {90, 110}}, kWhite);
         Rgba tred = Hex(0xF0502E);
         cairo_new_path(cr);
         cairo_move_to(cr, 140, kGround);
         cairo_curve_to(cr, 160, 140, 166, 100, 170, 30);
         cairo_line_to(cr, 178, 30);
         cairo_curve_to(cr, 182, 100, 188, 140, 208, kGround);
         cairo_line_to(cr, 194, kGround);
         cairo_curve_to(cr, 184, 168, 164, 168, 154, kGround);
         cairo_close_path(cr);
         Ink(cr, tred, 30, kGround);
         Rect(cr, 156, 140, 36, 8, kWhite);
         Rect(cr, 162, 96, 24, 10, kWhite);
         Poly(cr, {{171, 30}, {177, 30}, {174, 8}}, tred);
         // Cherry blossom petals in the air.
         Rng rng(3);
         for (int i = 0; i < 10; ++i) DrawHeart(cr, rng.Uniform(20, 236), rng.Uniform(30, 180), 9, Hex(0xFF9CC8));
       }},
      {"rome", 0xFFE0B0, 0xFFF4E0, Ground::Grass,
       [](cairo_t* cr) {
         Rgba st = Hex(0xE8B88A);
         cairo_new_path(cr);
         cairo_move_to(cr, 30, kGround);
         cairo_line_to(cr, 30, 110);
         cairo_curve_to(cr, 90, 92, 170, 92, 226, 104);
         cairo_line_to(cr, 226, kGround);
         cairo_close_path(cr);
         Ink(cr, st, 92, kGround);
         // Three tiers of arches; the right end is broken away.
         for (int row = 0; row < 3; ++row) {
           // Tiers start at y 118, 142 and 166. An arch is 12 wide and rises from y + 18 to y + 2,
           // its top being a half circle of radius 6.
           double y = 118 + row * 24;
           for (int i = 0; i < 9; ++i) {
             double x = 40 + i * 20;
             // The top tier stops after seven arches, because the notch painted below takes the
             // place of the last two.
             if (row == 0 && i > 6) continue;
             cairo_new_path(cr);
             cairo_move_to(cr, x, y + 18);
             cairo_line_to(cr, x, y + 8);
             cairo_arc(cr, x + 6, y + 8, 6, M_PI, 2 * M_PI);
             cairo_line_to(cr, x + 12, y + 18);
             cairo_close_path(cr);
             Source(cr, Hex(0x8A5A3A));
             cairo_fill(cr);
           }
           cairo_new_path(cr);
           cairo_move_to(cr, 30, y - 3), cairo_line_to(cr, 226, y - 3);
           Source(cr, kInk);
           cairo_set_line_width(cr, 2);
           cairo_stroke(cr);
         }
         // The break is not cut out of the wall but painted over it, so it must come last. Its
         // colour repeats this city's skyTop, and a change of sky has to be made here too.
         Poly(cr, {{186, 104}, {226, 104}, {226, 128}, {200, 120}}, Hex(0xFFE0B0));
       }},
      {"milan", 0xC8E4FF, 0xF4E8FF, Ground::Street,
       [](cairo_t* cr) {
         Poly(cr, {{40, kGround}, {40, 120}, {128, 76}, {216, 120}, {216, kGround}}, kWhite);
         for (int i = 0; i < 7; ++i) {
           // Seven spires, tallest in the middle: i = 3 gives x = 128 and top 70, while the outer
           // ones start at 112. The tips add 22 more, and the shafts stand in front of the gable
           // drawn before.
           double x = 44 + i * 28, top = 70 + std::abs(i - 3) * 14;
           Rect(cr, x - 4, top, 8, kGround - top, Hex(0xF0EAF8));
           Poly(cr, {{x - 5, top}, {x + 5, top}, {x, top - 22}}, Hex(0xF0EAF8));
         }
         Dot(cr, 128, 34, 4, kGold);
         for (int i = 0; i < 3; ++i) {
           double x = 92 + i * 36;
           cairo_new_path(cr);
           cairo_move_to(cr, x - 9, kGround);
           cairo_line_to(cr, x - 9, 160);
           cairo_arc(cr, x, 160, 9, M_PI, 2 * M_PI);
           cairo_line_to(cr, x + 9, kGround);
           // The door path is left open at the bottom. The fill closes it by itself but the stroke
           // does not, so no ink line crosses the threshold.
           Ink(cr, Hex(0x6A5A8A), 150, kGround, 1.5);
         }
       }},
      {"sydney", 0x8ED8FF, 0xD0F0FF, Ground::Water,
       [](cairo_t* cr) {
         Rect(cr, 36, 176, 184, 16, Hex(0xE8D8C8));
         // The values are the middle, height and width of a sail. Later sails overlap earlier
         // ones, so the order of the list sets the depth.
         for (auto [x, hgt, wd] : std::vector<std::tuple<double, double, double>>{
                  {60, 70, 50}, {96, 96, 60}, {140, 84, 56}, {178, 60, 44}}) {
           cairo_new_path(cr);
           // The sail starts at its lower left and peaks above its right edge, then curves back
           // down. The first one runs from 35, 176 to a peak at 85, 106 and down to 85, 176.
           cairo_move_to(cr, x - wd / 2, 176);
           cairo_curve_to(cr, x - wd / 2, 176 - hgt * 0.6, x, 176 - hgt, x + wd / 2, 176 - hgt);
           cairo_curve_to(cr, x + wd * 0.1, 176 - hgt * 0.6, x + wd / 2, 176 - hgt * 0.2, x + wd / 2, 176);
           cairo_close_path(cr);
           Ink(cr, kWhite, 176 - hgt, 176);
           cairo_new_path(cr);
           cairo_move_to(cr, x - wd * 0.3, 172);
           cairo_curve_to(cr, x - wd * 0.2, 176 - hgt * 0.5, x + wd * 0.1, 176 - hgt * 0.8, x + wd * 0.35,
                          176 - hgt * 0.9);
           Source(cr, Hex(0xC8C0D8));
           cairo_set_line_width(cr, 2);
           cairo_stroke(cr);
         }
       }},
      {"dubai", 0xFFD8A0, 0xFFF0D0, Ground::Sand,
       [](cairo_t* cr) {
         Rgba glass = Hex(0x9FC8E8);
         Rect(cr, 40, 150, 30, 42, Hex(0xC8B8A0));
         Rect(cr, 186, 140, 34, 52, Hex(0xC8B8A0));
         double tiers[][3] = {{104, 150, 48}, {110, 118, 36}, {115, 86, 26}, {119, 58, 18}, {122, 36, 12}};
         // The width is twice the distance from the left edge to the axis at 128, so a left edge
         // of 104 gives 48. Every tier reaches the ground, and the taller, narrower ones drawn
         // later show in front over their full height.
         for (auto& t : tiers) Rect(cr, t[0], t[1], 128 - t[0] + (128 - t[0]), kGround - t[1], glass);
         Poly(cr, {{124, 36}, {132, 36}, {128, 6}}, glass);
         cairo_new_path(cr);
         cairo_move_to(cr, 128, 30), cairo_line_to(cr, 128, kGround - 4);
         Source(cr, Hex(0xFFFFFF, 0.6));
         cairo_set_line_width(cr, 3);
         cairo_stroke(cr);
         Palm(cr, 62, kGround + 4, 50);
         Palm(cr, 196, kGround + 6, 44);
       }},
      {"moscow", 0xC8D8FF, 0xF0E8FF, Ground::Snow,
       [](cairo_t* cr) {
         Rect(cr, 50, 140, 156, 52, Hex(0xD85A5A));
         Rect(cr, 112, 96, 32, 46, Hex(0xE87A6A));
         Onion(cr, 128, 96, 18, Hex(0x4FB8A0));
         Rect(cr, 62, 116, 24, 26, Hex(0xF0C060));
         Onion(cr, 74, 116, 14, Hex(0x5A8AE8));
         Rect(cr, 170, 116, 24, 26, Hex(0xF0C060));
         Onion(cr, 182, 116, 14, Hex(0xFFC93C));
         for (double x : {128.0, 74.0, 182.0}) {
           // The spikes start at the onion tips, base - 2 r: 96 - 36 = 60 in the middle and 116 -
           // 28 = 88 at the sides. These numbers must follow any change to the domes.
           double top = x == 128 ? 60 : 88;
           cairo_new_path(cr);
           cairo_move_to(cr, x, top), cairo_line_to(cr, x, top - 12);
           Source(cr, kInk);
           cairo_set_line_width(cr, 3);
           cairo_stroke(cr);
         }
         Windows(cr, 56, 150, 144, 34, 8, 2, Hex(0xFFF0D0, 0.8));
       }},
      {"beijing", 0xFFE0C0, 0xFFF4E8, Ground::Grass,
       [](cairo_t* cr) {
         Rect(cr, 60, 178, 136, 14, kWhite);
         Rgba roof = Hex(0x3E7ACB), wall = Hex(0xD84A4A);
         // Base widths and floor heights of the three storeys, read by the same index. A wall is
         // 0.76 of the width, the eaves are 1.2 and the roof's top edge is 0.8.
         double ws[] = {100, 76, 52}, ys[] = {178, 140, 104};
         for (int i = 0; i < 3; ++i) {
           Rect(cr, 128 - ws[i] * 0.38, ys[i] - 22, ws[i] * 0.76, 22, wall);
           // The roof spans from 20 to 38 above the floor, overlapping the wall by 2 to hide its
           // top outline. The first storey's roof ends at 178 - 38 = 140, the next floor; the last
           // ends at 66, where the top cone starts.
           Poly(cr,
                {{128 - ws[i] * 0.6, ys[i] - 20},
                 {128 + ws[i] * 0.6, ys[i] - 20},
                 {128 + ws[i] * 0.4, ys[i] - 38},
                 {128 - ws[i] * 0.4, ys[i] - 38}},
                roof);
         }
         Poly(cr, {{110, 66}, {146, 66}, {128, 44}}, roof);
         Dot(cr, 128, 40, 5, kGold);
       }},
      {"cairo", 0xFFC890, 0xFFE8C0, Ground::Sand,
       [](cairo_t* cr) {
         for (auto [x, s] : std::vector<std::pair<double, double>>{{86, 80}, {170, 56}, {40, 40}}) {
           // Here x is the middle and s half the base, with a height of 1.05 s: the first pyramid
           // runs from x 6 to 166 and peaks at y 108.
           Poly(cr, {{x - s, kGround}, {x, kGround - s * 1.05}, {x + s, kGround}}, Hex(0xF0C070));
           // A darker face over the right part, from the peak to the right corner and to a point
           // 0.2 s right of the middle, gives the flat triangle an edge.
           Poly(cr, {{x, kGround - s * 1.05}, {x + s, kGround}, {x + s * 0.2, kGround}}, Hex(0xD09A4A));
         }
         Palm(cr, 214, kGround + 4, 46);
       }},
      {"rio", 0x8ED8FF, 0xFFE0F0, Ground::Water,
       [](cairo_t* cr) {
         cairo_new_path(cr);
         cairo_move_to(cr, 20, kGround);
         cairo_curve_to(cr, 60, 140, 90, 100, 110, 96);
         cairo_curve_to(cr, 130, 100, 160, 150, 200, kGround);
         cairo_close_path(cr);
         Ink(cr, Hex(0x5AB86A), 96, kGround);
         cairo_new_path(cr);
         cairo_move_to(cr, 180, kGround);
         cairo_curve_to(cr, 190, 140, 230, 130, 250, kGround);
         cairo_close_path(cr);
         Ink(cr, Hex(0x4FA860), 130, kGround);
         // The statue with open arms on the summit.
         Rgba st = Hex(0xF4F0F8);
         // The statue's foot ends at y 98, 2 below the summit at 96, so no gap shows between them.
         Rect(cr, 104, 62, 12, 36, st);
         Rect(cr, 82, 66, 56, 8, st);
         Dot(cr, 110, 56, 6, st);
       }},
      {"losangeles", 0xFFB8C8, 0xFFE8C0, Ground::Grass,
       [](cairo_t* cr) {
         cairo_new_path(cr);
         cairo_move_to(cr, 0, 150);
         cairo_curve_to(cr, 60, 100, 130, 96, 190, 130);
         cairo_curve_to(cr, 220, 120, 240, 120, 256, 126);
         cairo_line_to(cr, 256, kGround);
         cairo_line_to(cr, 0, kGround);
         cairo_close_path(cr);
         Ink(cr, Hex(0xB8A06A), 96, kGround);
         // The hillside sign, as white blocks.
         for (int i = 0; i < 7; ++i) {
           // The blocks follow a shallow bow over the hill: y is 134 at both ends and 128 in the
           // middle. Dividing by 6.0 matters, as an integer division would give 0 for all but the
           // last block.
           double x = 52 + i * 16, y = 134 - std::sin(i / 6.0 * M_PI) * 6;
           Rect(cr, x, y, 10, 14, kWhite);
         }
         Palm(cr, 40, kGround + 8, 70);
         Palm(cr, 200, kGround + 8, 84);
         Palm(cr, 230, kGround + 8, 56);
       }},
      {"sanfrancisco", 0xFFD0B0, 0xFFE8E0, Ground::Water,
       [](cairo_t* cr) {
         Rgba red = Hex(0xE8553E);
         cairo_new_path(cr);
         cairo_move_to(cr, 0, 150);
         cairo_curve_to(cr, 40, 150, 60, 60, 72, 60);
         cairo_curve_to(cr, 100, 150, 156, 150, 184, 60);
         cairo_curve_to(cr, 196, 60, 216, 150, 256, 150);
         // The cable is an open curve, so it gets its outline from a wide ink stroke with a red
         // one of half the width on top.
         Source(cr, kInk);
         cairo_set_line_width(cr, 7);
         cairo_stroke_preserve(cr);
         Source(cr, red);
         cairo_set_line_width(cr, 3.5);
         cairo_stroke(cr);
         cairo_new_path(cr);
         for (double x = 16; x < 250; x += 12) {
           // Hanger tops come from a simple approximation of the cable, not from its curves: a
           // straight line in each side span and a half sine between the towers. At x = 40 this
           // gives about 102, at x = 124 about 135.5. Moving the cable or the towers means
           // changing these numbers too.
           double y = x < 72 ? 150 - (x / 72) * 86
                             : (x < 184 ? 60 + std::sin((x - 72) / 112 * M_PI) * 76 : 60 + (x - 184) / 72 * 90);
           cairo_move_to(cr, x, std::min(y, 150.0)), cairo_line_to(cr, x, 152);
         }
         Source(cr, red);
         cairo_set_line_width(cr, 1.5);
         cairo_stroke(cr);
         // The deck covers the hangers' lower ends, which reach 2 units into it, and the towers
         // then go in front of the deck.
         Rect(cr, 0, 150, 256, 10, red);
         for (double x : {72.0, 184.0}) {
           Rect(cr, x - 7, 50, 14, 142, red);
           Rect(cr, x - 9, 88, 18, 6, red);
           Rect(cr, x - 9, 120, 18, 6, red);
         }
       }},
      {"seoul", 0xD0C8FF, 0xFFE0F0, Ground::Grass,
       [](cairo_t* cr) {
         cairo_new_path(cr);
         cairo_move_to(cr, 20, kGround);
         cairo_curve_to(cr, 60, 150, 100, 134, 128, 134);
         cairo_curve_to(cr, 160, 134, 200, 150, 236, kGround);
         cairo_close_path(cr);
         Ink(cr, Hex(0x6AC078), 134, kGround);
         Rect(cr, 122, 70, 12, 66, kWhite);
         cairo_new_path(cr);
         RoundedRect(cr, 108, 58, 40, 22, 10);
         Ink(cr, Hex(0xE8E0F4), 58, 80);
         Windows(cr, 110, 62, 36, 12, 4, 1, Hex(0x7A6AB0));
         Rect(cr, 125, 22, 6, 36, Hex(0xE8475F));
         Rng rng(9);
         for (int i = 0; i < 5; ++i) {
           // x is drawn in its own statement before the y offset, which fixes the order of the two
           // random calls.
           double x = rng.Uniform(30, 226);
           Dot(cr, x, 180 + rng.Uniform(-6, 6), 10, Hex(0xFF9CC8));
         }
       }},
      {"shanghai", 0xE0C8FF, 0xFFE0F0, Ground::Water,
       [](cairo_t* cr) {
         Rgba pink = Hex(0xE05AA0);
         Rect(cr, 30, 120, 28, 72, Hex(0x9A8AC8));
         Rect(cr, 196, 90, 30, 102, Hex(0x8A7AB8));
         Poly(cr, {{196, 90}, {226, 90}, {211, 70}}, Hex(0x8A7AB8));
         // Both legs meet at 128, 140. That point lies inside the large ball, which spans y 126 to
         // 170 and is drawn later, so the joint stays hidden.
         for (double x : {112.0, 144.0}) Poly(cr, {{x - 4, kGround}, {x + 4, kGround}, {128, 140}}, kWhite);
         Rect(cr, 124, 60, 8, 132, kWhite);
         Dot(cr, 128, 148, 22, pink);
         Dot(cr, 128, 84, 14, pink);
         Dot(cr, 128, 52, 6, pink);
         Poly(cr, {{126, 46}, {130, 46}, {128, 14}}, kWhite);
       }},
      {"istanbul", 0xFFD0A0, 0xFFE8D0, Ground::Water,
       [](cairo_t* cr) {
         Rgba st = Hex(0xE8D0C0);
         Rect(cr, 64, 150, 128, 42, st);
         Dome(cr, 128, 150, 44, Hex(0xA8B8D8));
         Dome(cr, 80, 150, 16, Hex(0xA8B8D8));
         Dome(cr, 176, 150, 16, Hex(0xA8B8D8));
         // The finial reaches 2 units into the main dome, whose top is at 150 - 44 = 106.
         Rect(cr, 126, 96, 4, 12, kGold);
         for (double x : {44.0, 212.0}) {
           Rect(cr, x - 5, 70, 10, 122, st);
           Poly(cr, {{x - 6, 70}, {x + 6, 70}, {x, 40}}, Hex(0xA8B8D8));
           Rect(cr, x - 8, 100, 16, 5, st);
         }
         Windows(cr, 70, 160, 116, 24, 8, 1, Hex(0x6A4A5A, 0.7));
       }},
      {"athens", 0xA8E0FF, 0xE8F6FF, Ground::Sand,
       [](cairo_t* cr) {
         Rect(cr, 44, 176, 168, 12, kStone);
         Rect(cr, 50, 166, 156, 12, kStone);
         // Eight columns 19.5 apart. The last one ends at 205.5, just inside the step that runs
         // from 50 to 206; the beam drawn next covers their upper ends.
         for (int i = 0; i < 8; ++i) Rect(cr, 58 + i * 19.5, 114, 11, 52, kStone);
         Rect(cr, 50, 102, 156, 14, kStone);
         Poly(cr, {{46, 102}, {210, 102}, {128, 72}}, kStone);
         Poly(cr, {{72, 98}, {184, 98}, {128, 78}}, Hex(0xD8C0A0));
       }},
      {"barcelona", 0xFFE0A8, 0xFFF0E0, Ground::Street,
       [](cairo_t* cr) {
         Rgba st = Hex(0xD8A878);
         Rect(cr, 60, 140, 136, 52, st);
         // Tower positions and tops, paired by index; the loop expects five of each.
         double xs[] = {74, 102, 128, 154, 182}, tops[] = {70, 44, 20, 44, 70};
         for (int i = 0; i < 5; ++i) {
           cairo_new_path(cr);
           cairo_move_to(cr, xs[i] - 9, 142);
           cairo_line_to(cr, xs[i] - 6, tops[i] + 14);
           cairo_curve_to(cr, xs[i] - 5, tops[i], xs[i] + 5, tops[i], xs[i] + 6, tops[i] + 14);
           cairo_line_to(cr, xs[i] + 9, 142);
           cairo_close_path(cr);
           Ink(cr, st, tops[i], 142);
           Dot(cr, xs[i], tops[i] - 2, 4, Hex(0xFF7EB6));
           cairo_new_path(cr);
           // Slits every 10 units from 24 below the top, so a taller tower gets more of them: ten
           // in the middle one, five in the outer ones.
           for (double y = tops[i] + 24; y < 138; y += 10) cairo_rectangle(cr, xs[i] - 2, y, 4, 5);
           Source(cr, Hex(0x8A5A3A, 0.7));
           cairo_fill(cr);
         }
         for (int i = 0; i < 3; ++i) {
           cairo_new_path(cr);
           cairo_move_to(cr, 90 + i * 38 - 10, 192);
           cairo_line_to(cr, 90 + i * 38 - 10, 168);
           cairo_arc(cr, 90 + i * 38, 168, 10, M_PI, 2 * M_PI);
           cairo_line_to(cr, 90 + i * 38 + 10, 192);
           Source(cr, Hex(0x6A4A3A));
           cairo_fill(cr);
         }
       }},
      {"amsterdam", 0xB8E0FF, 0xFFE8F0, Ground::Water,
       [](cairo_t* cr) {
         uint32_t cols[] = {0xE8765A, 0xF2B84A, 0x5AA8E0, 0xE05A8A, 0x7AC88A};
         for (int i = 0; i < 5; ++i) {
           // Houses are 32 wide at a spacing of 40, which leaves gaps of 8, and every second one
           // is 14 lower.
           double x = 28 + i * 40, top = 100 + (i % 2) * 14;
           Poly(cr,
                {{x, kGround},
                 {x, top + 20},
                 {x + 8, top + 20},
                 {x + 8, top + 8},
                 {x + 16, top},
                 {x + 24, top + 8},
                 {x + 24, top + 20},
                 {x + 32, top + 20},
                 {x + 32, kGround}},
                Hex(cols[i]));
           // The window area starts 26 below the gable's top and its height is shortened by 30, so
           // it ends 4 above the ground for either house height.
           Windows(cr, x + 4, top + 26, 24, kGround - top - 30, 2, 3, Hex(0xFFFFFF, 0.9));
         }
         // A windmill on the far bank.
         Poly(cr, {{210, kGround}, {216, 120}, {232, 120}, {238, kGround}}, Hex(0xC89A6A));
         // Moves the origin to the windmill's hub so that one blade shape, pointing up from 0, 0,
         // can be reused for all four.
         cairo_save(cr);
         cairo_translate(cr, 224, 118);
         for (int i = 0; i < 4; ++i) {
           // The quarter turns add up from pass to pass, so the four blades end up at right
           // angles. The restore below brings back the badge's coordinates, in which the hub is
           // placed over the blades' roots.
           cairo_rotate(cr, M_PI / 2);
           Poly(cr, {{-3, 0}, {3, 0}, {5, -36}, {-5, -36}}, kWhite);
         }
         cairo_restore(cr);
         Dot(cr, 224, 118, 4, kInk);
       }},
      {"venice", 0xFFD0B8, 0xFFE8E0, Ground::Water,
       [](cairo_t* cr) {
         Rgba brick = Hex(0xD8705A);
         Rect(cr, 150, 60, 28, 132, brick);
         Rect(cr, 146, 56, 36, 10, kStone);
         Rect(cr, 150, 40, 28, 18, kStone);
         Poly(cr, {{148, 40}, {180, 40}, {164, 10}}, Hex(0x6AB89A));
         Windows(cr, 152, 42, 24, 14, 2, 1, Hex(0x6A4A3A));
         Rect(cr, 40, 130, 90, 62, Hex(0xF2C8A0));
         Windows(cr, 44, 136, 82, 50, 5, 3, Hex(0x8A5A4A, 0.7));
         // A gondola.
         cairo_new_path(cr);
         // The hull lies between y 190 and 222, mostly below kGround, so it floats on the water
         // rather than standing on the horizon.
         cairo_move_to(cr, 40, 206);
         cairo_curve_to(cr, 80, 222, 160, 222, 210, 200);
         cairo_line_to(cr, 214, 190);
         cairo_curve_to(cr, 200, 212, 90, 212, 36, 196);
         cairo_close_path(cr);
         Ink(cr, Hex(0x2A2A3A), 190, 222);
         cairo_new_path(cr);
         cairo_move_to(cr, 170, 204), cairo_line_to(cr, 196, 150);
         Source(cr, kInk);
         cairo_set_line_width(cr, 3);
         cairo_stroke(cr);
       }},
      {"berlin", 0xC8E0FF, 0xF0E8FF, Ground::Street,
       [](cairo_t* cr) {
         Rect(cr, 40, 100, 176, 22, kStone);
         Rect(cr, 60, 84, 136, 18, kStone);
         // Six columns of 12 with gaps of 19; the last ends at 213, inside the beam above, which
         // runs from 40 to 216.
         for (int i = 0; i < 6; ++i) Rect(cr, 46 + i * 31, 122, 12, 70, kStone);
         // The chariot on top, as a simple bronze-green group.
         Rgba green = Hex(0x5AA88A);
         Rect(cr, 112, 70, 32, 14, green);
         Dot(cr, 128, 62, 7, green);
         Poly(cr, {{104, 84}, {112, 66}, {118, 84}}, green);
         Poly(cr, {{138, 84}, {144, 66}, {152, 84}}, green);
       }},
      {"singapore", 0x9ED0FF, 0xFFD8EE, Ground::Water,
       [](cairo_t* cr) {
         Rgba tw = Hex(0xD8D0E8);
         for (int i = 0; i < 3; ++i) {
           double x = 56 + i * 56;
           Poly(cr, {{x, kGround}, {x + 6, 86}, {x + 30, 86}, {x + 30, kGround}}, tw);
           Windows(cr, x + 8, 92, 20, 96, 2, 8, Hex(0x7AA8D8, 0.7));
         }
         cairo_new_path(cr);
         // The roof deck is one curved slab laid across all three towers, so it has to follow the
         // loop that draws them.
         cairo_move_to(cr, 40, 86);
         cairo_curve_to(cr, 90, 70, 190, 70, 230, 78);
         cairo_line_to(cr, 226, 88);
         cairo_curve_to(cr, 180, 82, 90, 82, 40, 94);
         cairo_close_path(cr);
         Ink(cr, Hex(0xB8E0C0), 70, 94);
         Palm(cr, 30, kGround + 4, 44);
       }},
      {"agra", 0xFFD8C8, 0xFFF0E8, Ground::Grass,
       [](cairo_t* cr) {
         Rect(cr, 60, 130, 136, 62, kWhite);
         cairo_new_path(cr);
         cairo_move_to(cr, 92, 130);
         cairo_curve_to(cr, 84, 96, 110, 80, 128, 60);
         cairo_curve_to(cr, 146, 80, 172, 96, 164, 130);
         cairo_close_path(cr);
         Ink(cr, kWhite, 60, 130);
         Poly(cr, {{126, 60}, {130, 60}, {128, 40}}, kGold);
         for (double x : {34.0, 222.0}) {
           Rect(cr, x - 5, 96, 10, 96, kWhite);
           Dome(cr, x, 96, 8, kWhite);
         }
         for (int i = 0; i < 3; ++i) {
           double x = 92 + i * 36;
           cairo_new_path(cr);
           cairo_move_to(cr, x - 10, 180);
           cairo_line_to(cr, x - 10, 152);
           // The two curves meet at x, 136 with their control points straight below it, which
           // draws the arch up into a point instead of a round top.
           cairo_curve_to(cr, x - 10, 144, x, 138, x, 136);
           cairo_curve_to(cr, x, 138, x + 10, 144, x + 10, 152);
           cairo_line_to(cr, x + 10, 180);
           cairo_close_path(cr);
           Source(cr, Hex(0xC8B8D8));
           cairo_fill(cr);
         }
         Rect(cr, 0, 196, 256, 8, Hex(0x8ED8F8));
       }},
      {"bangkok", 0xFFD0A8, 0xFFF0D8, Ground::Water,
       [](cairo_t* cr) {
         Rgba gold = Hex(0xF2B84A), red = Hex(0xD84A4A);
         Rect(cr, 60, 150, 136, 42, Hex(0xF4E8D8));
         for (int i = 0; i < 3; ++i) {
           // Roof tiers rise by 26 and lose 18 of half width each time: 78, 60 and 42 at y 150,
           // 124 and 98. The colours go red, gold, red.
           double y = 150 - i * 26, hw = 78 - i * 18;
           Poly(cr, {{128 - hw, y}, {128 + hw, y}, {128 + hw * 0.6, y - 24}, {128 - hw * 0.6, y - 24}},
                i % 2 ? gold : red);
         }
         Poly(cr, {{116, 78}, {140, 78}, {128, 24}}, gold);
         Dot(cr, 128, 22, 3, kGold);
         for (double x : {62.0, 194.0}) Poly(cr, {{x - 8, 150}, {x + 8, 150}, {x, 112}}, gold);
       }},
      {"toronto", 0xB0D8FF, 0xE8F0FF, Ground::Water,
       [](cairo_t* cr) {
         Rect(cr, 40, 140, 40, 52, Hex(0x9AA8C8));
         Rect(cr, 176, 130, 48, 62, Hex(0x8A98B8));
         Windows(cr, 42, 144, 36, 44, 3, 4, Hex(0xFFE6A0, 0.8));
         Windows(cr, 178, 134, 44, 54, 3, 5, Hex(0xFFE6A0, 0.8));
         Poly(cr, {{116, kGround}, {124, 80}, {132, 80}, {140, kGround}}, Hex(0xE0D8E8));
         cairo_new_path(cr);
         // The pod goes over the shaft's upper end at 80, and the antenna then overlaps the pod's
         // top by 2, so no gaps open between the parts.
         RoundedRect(cr, 108, 74, 40, 20, 9);
         Ink(cr, Hex(0xE0D8E8), 74, 94);
         Windows(cr, 110, 78, 36, 10, 5, 1, Hex(0x6A6AA8));
         Rect(cr, 124, 20, 8, 56, Hex(0xE0D8E8));
       }},
      {"mexicocity", 0xFFC8A0, 0xFFE8C8, Ground::Sand,
       [](cairo_t* cr) {
         Rgba st = Hex(0xD8A070);
         for (int i = 0; i < 4; ++i) {
           // Four steps, each 22 high and 20 narrower per side than the one below. The last ends
           // at y 104, exactly where the temple's base lies.
           double hw = 90 - i * 20, y = kGround - i * 22;
           Rect(cr, 128 - hw, y - 22, hw * 2, 22, st);
         }
         Rect(cr, 114, 82, 28, 22, Hex(0xC88A5A));
         Rect(cr, 120, 110, 16, 82, Hex(0xB8784A));
         // Cactus.
         for (auto [x, s] : std::vector<std::pair<double, double>>{{28, 1.0}, {228, 0.8}}) {
           cairo_new_path(cr);
           // Trunk and arms are collected in one path. Ink strokes them all before filling, so the
           // fill hides the lines where they cross and one silhouette remains.
           RoundedRect(cr, x - 7 * s, kGround - 56 * s, 14 * s, 60 * s, 7 * s);
           RoundedRect(cr, x - 22 * s, kGround - 40 * s, 10 * s, 24 * s, 5 * s);
           RoundedRect(cr, x + 12 * s, kGround - 46 * s, 10 * s, 22 * s, 5 * s);
           RoundedRect(cr, x - 22 * s, kGround - 22 * s, 20 * s, 8 * s, 4 * s);
           RoundedRect(cr, x + 2 * s, kGround - 28 * s, 20 * s, 8 * s, 4 * s);
           // With the winding rule, places where an arm overlaps the trunk stay filled; the
           // even-odd rule could leave holes there.
           cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
           Ink(cr, Hex(0x4FB860), kGround - 56 * s, kGround);
         }
       }},
      {"capetown", 0x9ED8FF, 0xE0F4FF, Ground::Water,
       [](cairo_t* cr) {
         Poly(cr, {{0, kGround}, {30, 104}, {200, 100}, {240, 150}, {256, kGround}}, Hex(0x7A9AC0));
         Poly(cr, {{30, 104}, {200, 100}, {190, 110}, {40, 112}}, Hex(0x9AB8D8));
         // The cloud lies along the flat summit, so it is drawn after the mountain and before the
         // lighthouse in front.
         DrawCloud(cr, 110, 98, 90, Hex(0xFFFFFF, 0.95));
         Rect(cr, 204, 120, 14, 72, kWhite);
         Rect(cr, 204, 140, 14, 10, kRed);
         Rect(cr, 204, 164, 14, 10, kRed);
         Rect(cr, 200, 110, 22, 12, Hex(0xFFE27A));
         Poly(cr, {{198, 110}, {224, 110}, {211, 96}}, kRed);
       }},
      {"seattle", 0xC0D8FF, 0xFFE0E8, Ground::Grass,
       [](cairo_t* cr) {
         Poly(cr, {{0, 170}, {70, 90}, {140, 170}}, Hex(0xA8B8E0));
         Poly(cr, {{52, 110}, {70, 90}, {88, 110}, {76, 106}, {66, 114}}, kWhite);
         Rgba st = Hex(0xF0ECF8);
         Poly(cr, {{140, kGround}, {154, 80}, {164, 80}, {176, kGround}}, st);
         Poly(cr, {{170, kGround}, {162, 90}, {156, 90}, {144, kGround}}, Hex(0xD8D0E8));
         cairo_new_path(cr);
         // The saucer is wider at the top, 70 against 42 at the bottom, and covers the upper ends
         // of the legs.
         cairo_move_to(cr, 124, 74);
         cairo_line_to(cr, 194, 74);
         cairo_line_to(cr, 180, 86);
         cairo_line_to(cr, 138, 86);
         cairo_close_path(cr);
         Ink(cr, Hex(0xFF9A5C), 74, 86);
         Rect(cr, 142, 64, 34, 10, st);
         Poly(cr, {{156, 64}, {162, 64}, {159, 30}}, st);
       }},
      {"kualalumpur", 0xE0C8FF, 0xFFE0F0, Ground::Grass,
       [](cairo_t* cr) {
         Rgba steel = Hex(0xD0D4E8);
         for (double x : {96.0, 160.0}) {
           // Half width and top of each tier. A tier is 30 high, and the narrower ones drawn later
           // overlap those below.
           double tiers[][2] = {{22, 110}, {18, 80}, {14, 56}, {9, 40}};
           Rect(cr, x - 26, 110, 52, kGround - 110, steel);
           for (auto& t : tiers) Rect(cr, x - t[0], t[1], t[0] * 2, 30, steel);
           Poly(cr, {{x - 3, 40}, {x + 3, 40}, {x, 8}}, steel);
           Windows(cr, x - 22, 116, 44, 72, 4, 6, Hex(0x8A9AC8, 0.7));
         }
         Rect(cr, 118, 100, 20, 8, steel);
         Palm(cr, 40, kGround + 6, 50);
         Palm(cr, 222, kGround + 6, 46);
       }},
  };
}

}  // namespace

// Registers one picture per city under a key such as city/paris. The height passed to the drawing
// function is ignored, because Badge scales by width alone.
void AddCities(Registry& r) {
  // Static because the drawing functions below hold references to its elements, which must stay
  // valid when they run after this function has returned. The table is built once, on the first
  // call, and must not grow or shrink afterwards, or the references could dangle.
  static const std::vector<City> cities = Cities();
  for (const City& c : cities) r.Add(std::string("city/") + c.name, [&c](cairo_t* cr, int w, int) { Badge(cr, w, c); });
}

}  // namespace art
