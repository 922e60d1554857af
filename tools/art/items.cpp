// Inventory item icons, "item/<ItemID name>": the prizes, stones and VIP benefits.
// Brand items are drawn as the plain object, with no marks or logos.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/goods.h"
#include "tools/art/icons.h"
#include "tools/art/registry.h"

namespace art {

namespace {

using namespace goods;
using Pts = std::vector<std::pair<double, double>>;

const Rgba kWhite = Hex(0xFFFFFF);

// Lays the backdrop of a display as a diagonal gradient, top left to bottom right, with the middle
// colour just past halfway. Callers paint their picture over it, then finish with Reflection on
// the same rectangle and radius so that the glare lies on top of the picture.
void Screen(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t a, uint32_t b, uint32_t c) {
  RoundedRect(cr, x, y, w, h, r);
  LinearSource(cr, x, y, x + w, y + h, {{0, Hex(a)}, {0.55, Hex(b)}, {1, Hex(c)}});
  cairo_fill(cr);
}

// A glass reflection across a screen: one wide and one thin band, clipped to the rectangle.
void Reflection(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A cairo clip can only be narrowed by further clips, so the save and restore pair is what gives
  // the caller its old clip back.
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, r);
  cairo_clip(cr);
  // Both bands slant by 0.4 of the width between top and bottom, which keeps them parallel. With x
  // = 15 and w = 98 the wide one runs from 59.1..88.5 at the top to 19.9..49.3 at the bottom.
  Polygon(cr, {{x + w * 0.45, y}, {x + w * 0.75, y}, {x + w * 0.35, y + h}, {x + w * 0.05, y + h}});
  Source(cr, Hex(0xFFFFFF, 0.2));
  cairo_fill(cr);
  Polygon(cr, {{x + w * 0.82, y}, {x + w * 0.88, y}, {x + w * 0.48, y + h}, {x + w * 0.42, y + h}});
  Source(cr, Hex(0xFFFFFF, 0.16));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Built back to front: the foot, then the neck overlapping it by 2 units, then the case, whose
// lower edge at 98 hides the neck's top at 94.
void Television(cairo_t* cr) {
  Polygon(cr, {{50, 104}, {78, 104}, {88, 115}, {40, 115}});
  Flat(cr, 104, 115, Hex(0xB9B0C8), Hex(0x7E7396));
  cairo_rectangle(cr, 58, 94, 12, 12);
  Flat(cr, 94, 106, Hex(0x8E84A6), Hex(0x6A6084));
  Part(
      cr, [](cairo_t* c) { RoundedRect(c, 8, 20, 112, 78, 10); }, 20, 98, Hex(0x5C5A74), Hex(0x26243A), true);
  // The screen leaves a 7 unit bezel at the top and sides but 9 at the bottom, where the small
  // light at y = 93.5 sits midway between the screen and the case edge.
  double x = 15, y = 27, w = 98, h = 62;
  Screen(cr, x, y, w, h, 5, 0x7CC8FF, 0xB58CFF, 0xFF8FBF);
  cairo_save(cr);
  // The hills below are drawn with square corners out to the screen's edges, so without this clip
  // they would fill in its rounded lower corners.
  RoundedRect(cr, x, y, w, h, 5);
  cairo_clip(cr);
  Circle(cr, 88, 48, 11);
  Source(cr, Hex(0xFFF3B0));
  cairo_fill(cr);
  // Two humps that meet in a valley at (66, 74). The nearer band is painted afterwards from about
  // y = 80 down and covers their lower part.
  cairo_move_to(cr, x, y + h);
  cairo_curve_to(cr, 30, 64, 52, 62, 66, 74);
  cairo_curve_to(cr, 80, 64, 100, 66, x + w, 72);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  Source(cr, Hex(0x9B5DE5, 0.75));
  cairo_fill(cr);
  cairo_move_to(cr, x, 80);
  cairo_curve_to(cr, 40, 72, 70, 86, x + w, 78);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  Source(cr, Hex(0xE0468C, 0.8));
  cairo_fill(cr);
  cairo_restore(cr);
  Reflection(cr, x, y, w, h, 5);
  Circle(cr, 64, 93.5, 1.8);
  Source(cr, Hex(0xFF7EB6));
  cairo_fill(cr);
}

void Laptop(cairo_t* cr) {
  Part(
      cr, [](cairo_t* c) { RoundedRect(c, 20, 14, 88, 66, 7); }, 14, 80, Hex(0xF4F1F8), Hex(0xB9B2CA), true);
  double x = 27, y = 21, w = 74, h = 52;
  Screen(cr, x, y, w, h, 3, 0x9B5DE5, 0xD98BE0, 0xFFB3C8);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // Three waves, each 9 units lower and fainter than the last: opacity 0.22, 0.17, 0.12. The
  // strokes are 5 wide and end exactly on the screen's sides, so the clip trims what would spill
  // over.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, x, y + 30 + i * 9);
    cairo_curve_to(cr, x + 25, y + 18 + i * 9, x + 50, y + 42 + i * 9, x + w, y + 26 + i * 9);
    Source(cr, Hex(0xFFFFFF, 0.22 - i * 0.05));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Reflection(cr, x, y, w, h, 3);
  Circle(cr, 64, 17.5, 1.3);
  Source(cr, Hex(0x5A5470));
  cairo_fill(cr);
  // The deck widens from 96 to 116 units over its 18 unit depth, about 0.55 per side for each unit
  // down. The key rows below repeat that slope, so a change to these corners must be carried over
  // there.
  auto deck = [](cairo_t* c) { RoundPolygon(c, {{16, 80}, {112, 80}, {122, 98}, {6, 98}}, 4); };
  Part(cr, deck, 80, 98, Hex(0xF4F1F8), Hex(0xC9C2D8), true);
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 10; ++k) {
      double t0 = 82.5 + row * 3.6;
      // Insets the row by 6 from the slanted deck edges at this depth. The first row, at 82.5,
      // spans 20.6 to 107.4 and gives keys a pitch of 8.7; the last, at 89.7, spans 16.7 to 111.3
      // with a pitch of 9.5.
      double left = 16 - (t0 - 80) * 0.55 + 6, right = 112 + (t0 - 80) * 0.55 - 6;
      double kw = (right - left) / 10;
      RoundedRect(cr, left + k * kw + 0.6, t0, kw - 1.2, 2.6, 0.8);
    }
  // The 30 keys have been gathered into one path and are filled together here, once the loops are
  // done.
  Source(cr, Hex(0x6E6888, 0.8));
  cairo_fill(cr);
  RoundedRect(cr, 52, 94, 24, 3, 1);
  Source(cr, Hex(0x9E97B4));
  cairo_fill(cr);
  RoundedRect(cr, 6, 97, 116, 6, 3);
  Flat(cr, 97, 103, Hex(0xC9C2D8), Hex(0x8E86A6), 2);
}

void Handbag(cairo_t* cr) {
  // cairo_arc draws a line from the current point if there is one, so the path is emptied first.
  // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. The
  // handle comes before the body, which then hides its ends below y = 48.
  cairo_new_path(cr);
  cairo_arc(cr, 64, 52, 26, M_PI, 2 * M_PI);
  Cord(cr, 6, Hex(0x8A5530), 2.6);
  // Kept as a named path because it is used twice: to paint the bag and to clip the pattern to it.
  auto body = [](cairo_t* c) { RoundPolygon(c, {{24, 48}, {104, 48}, {116, 114}, {12, 114}}, 9); };
  Part(cr, body, 48, 114, Hex(0xC8915C), Hex(0x7E4C2A), true);
  // An all-over pattern of little flowers and diamonds, the kind a designer canvas wears.
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  for (int row = 0; row < 5; ++row)
    for (int col = -1; col < 7; ++col) {
      // Odd rows shift by 9.5, half the 19 unit spacing, to stagger the motifs. Columns run from
      // -1 to 6, so some motifs start or end outside the bag and the clip cuts them at its sides.
      double px = 14 + col * 19 + (row % 2) * 9.5, py = 58 + row * 13;
      // Tests for non-zero rather than for 1, because the remainder is negative in column -1: row
      // 0 gives -1, which still has to count as odd.
      if ((row + col) % 2) {
        // The petals go into one path and are filled once; filling them one by one would make the
        // translucent colour denser where they overlap.
        for (int p = 0; p < 4; ++p) TurnedEllipse(cr, px, py, 3.2, 1.4, p * M_PI / 2 + M_PI / 4);
        Source(cr, Hex(0xF3D29A, 0.75));
        cairo_fill(cr);
      } else {
        StarPath(cr, px, py, 3.6, 1.3, 4);
        Source(cr, Hex(0xF3D29A, 0.6));
        cairo_fill(cr);
      }
    }
  cairo_restore(cr);
  // Leather trim along the top and a flap with a gold clasp.
  auto flap = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 22, 48);
    cairo_line_to(c, 106, 48);
    cairo_line_to(c, 107, 60);
    cairo_curve_to(c, 90, 74, 38, 74, 21, 60);
    cairo_close_path(c);
  };
  Part(cr, flap, 48, 72, Hex(0xA8693A), Hex(0x6E3E1E), false, 2.6, 0.35);
  RoundedRect(cr, 55, 62, 18, 14, 4);
  Flat(cr, 62, 76, Hex(0xFFF0A0), Hex(0xE0A020), 2.2);
  Circle(cr, 64, 69, 2.6);
  Source(cr, Hex(0x9A5A00));
  cairo_fill(cr);
  for (double sx : {28.0, 100.0}) {
    Circle(cr, sx, 50, 3.2);
    Flat(cr, 47, 53, Hex(0xFFF0A0), Hex(0xE0A020), 1.6);
  }
  Twinkle(cr, 104, 40, 7, kWhite);
}

void Phone(cairo_t* cr) {
  cairo_save(cr);
  // Turns the drawing about (64, 64) instead of the origin. The angle is about 8 degrees,
  // counter-clockwise on screen because y points down. The coordinates up to the final restore are
  // those of an upright phone.
  cairo_translate(cr, 64, 64);
  cairo_rotate(cr, -0.14);
  cairo_translate(cr, -64, -64);
  // The side buttons reach from 89 to 94 while the body ends at 92. Painted first, they show only
  // their outer 2 units.
  RoundedRect(cr, 89, 34, 5, 16, 2);
  RoundedRect(cr, 89, 56, 5, 10, 2);
  Flat(cr, 34, 66, Hex(0x8A86A6), Hex(0x5A5674), 1.8);
  Part(
      cr, [](cairo_t* c) { RoundedRect(c, 36, 8, 56, 112, 13); }, 8, 120, Hex(0x5C6080), Hex(0x262840), true);
  double x = 41, y = 13, w = 46, h = 102;
  Screen(cr, x, y, w, h, 9, 0xFFC9A0, 0xFF7EB6, 0x9B5DE5);
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 9);
  cairo_clip(cr);
  Rng rng(31);
  // Bubble centres may fall right on the screen's edge and radii go up to 11, so the drawing
  // relies on the clip above. Each bubble takes four numbers from the one generator, so an extra
  // draw would rearrange the bubbles after it.
  for (int i = 0; i < 7; ++i) {
    Circle(cr, rng.Uniform(x, x + w), rng.Uniform(y + 20, y + h), rng.Uniform(4, 11));
    Source(cr, Hex(0xFFFFFF, rng.Uniform(0.12, 0.28)));
    cairo_fill(cr);
  }
  // The clock on the lock screen, as three soft bars.
  RoundedRect(cr, x + 10, y + 20, w - 20, 9, 4);
  Source(cr, Hex(0xFFFFFF, 0.8));
  cairo_fill(cr);
  RoundedRect(cr, x + 15, y + 33, w - 30, 4, 2);
  Source(cr, Hex(0xFFFFFF, 0.55));
  cairo_fill(cr);
  cairo_restore(cr);
  Reflection(cr, x, y, w, h, 9);
  Circle(cr, 64, 19, 2.4);
  Source(cr, Hex(0x1A1A2A));
  cairo_fill(cr);
  // Matches the save at the top of the function and undoes the tilt; the inner pair undid only the
  // clip.
  cairo_restore(cr);
}

void Tablet(cairo_t* cr) {
  Part(
      cr, [](cairo_t* c) { RoundedRect(c, 16, 10, 96, 110, 11); }, 10, 120, Hex(0xF2EEF8), Hex(0xB4ACC8), true);
  double x = 22, y = 17, w = 84, h = 96;
  Screen(cr, x, y, w, h, 5, 0x8EE0FF, 0xB58CFF, 0xFFA8D0);
  // One colour per tile, read row by row as r * 3 + c. The table must hold rows times columns
  // entries, so changing either loop limit means changing it too.
  const uint32_t tiles[] = {0xFF7A7A, 0xFFC93C, 0x6EE0B0, 0x7CC8FF, 0xFF7EB6, 0x9B5DE5,
                            0xFFA86B, 0x5BD0E0, 0xFFFFFF, 0xE0468C, 0x86DE7C, 0xFFD3E6};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      // The grid leaves 10 units on either side: 10 + 2 * 24 + 16 = 74 of the 84 unit width.
      // Downwards it takes 8 + 3 * 21 + 15 = 86 of 96, leaving 10 below the last row.
      double tx = x + 10 + c * 24, ty = y + 8 + r * 21;
      RoundedRect(cr, tx, ty, 16, 15, 4.5);
      VerticalSource(cr, ty, ty + 15, Lighter(Hex(tiles[r * 3 + c]), 0.3), Hex(tiles[r * 3 + c]));
      // Keeps the tile's path so that the thin border can be stroked along it.
      cairo_fill_preserve(cr);
      Source(cr, Hex(0x5A2A6E, 0.35));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  Reflection(cr, x, y, w, h, 5);
  Circle(cr, 64, 13.5, 1.4);
  Source(cr, Hex(0x6E6888));
  cairo_fill(cr);
}

void HairDryer(cairo_t* cr) {
  // The handle, with a grille near its top and a switch.
  auto handle = [](cairo_t* c) { RoundedRect(c, 51, 66, 26, 56, 11); };
  Part(cr, handle, 66, 122, Hex(0xD9C8F4), Hex(0x7E6AA8), true);
  for (int i = 0; i < 4; ++i) {
    RoundedRect(cr, 55, 76 + i * 5, 18, 2.2, 1);
    Source(cr, Hex(0x5A2A6E, 0.5));
    cairo_fill(cr);
  }
  RoundedRect(cr, 60, 100, 8, 12, 4);
  Flat(cr, 100, 112, Hex(0xFF9CC8), Hex(0xE0468C), 1.8);
  // The ring head: a hoop with a hole through it, air flowing out to the left.
  auto ring = [](cairo_t* c) {
    Circle(c, 64, 44, 36);
    cairo_new_sub_path(c);
    // Runs from 2 pi down to 0 so that the inner circle winds against one drawn with increasing
    // angles. Under cairo's default winding rule the two cancel and leave a hole. The new sub-path
    // stops a line being drawn across from the outer circle.
    cairo_arc_negative(c, 64, 44, 18, 2 * M_PI, 0);
    cairo_close_path(c);
  };
  Part(cr, ring, 8, 80, Hex(0xFFA8D8), Hex(0xB8307A), true, 3.2, 0.6);
  Circle(cr, 64, 44, 18);
  Source(cr, Hex(0x5A2A6E, 0.55));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // A highlight on the upper left of the hoop. Its radius of 27 is halfway between the hole at 18
  // and the outer edge at 36.
  cairo_arc(cr, 64, 44, 27, M_PI * 1.05, M_PI * 1.6);
  Source(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  for (int i = 0; i < 3; ++i) {
    // The streams lie at y = 30, 44 and 58, centred on the ring's own 44. The control points 4
    // above and then 4 below the line bend each into a shallow S.
    double yy = 30 + i * 14;
    cairo_move_to(cr, 22, yy);
    cairo_curve_to(cr, 16, yy - 4, 12, yy + 4, 5, yy);
    Cord(cr, 2.6, Hex(0xD6F2FF), 1.4);
  }
  Twinkle(cr, 98, 14, 7, kWhite);
}

void Console(cairo_t* cr) {
  // Returns a path function for a side grip starting at x. The inner lambda copies x, since the
  // parameter no longer exists when the path is drawn.
  auto joy = [](double x) { return [x](cairo_t* c) { RoundedRect(c, x, 32, 34, 64, 16); }; };
  Part(cr, joy(6), 32, 96, Hex(0x6FDcFF), Hex(0x0A8FD0), true);
  Part(cr, joy(88), 32, 96, Hex(0xFF8A8A), Hex(0xD42A3A), true);
  // Spans 32 to 96 and so overlaps each grip by 8 units, hiding their inner edges. It has to
  // follow both of them.
  Part(
      cr, [](cairo_t* c) { RoundedRect(c, 32, 32, 64, 64, 4); }, 32, 96, Hex(0x4A4A5C), Hex(0x22222E), false, 3.2, 0.3);
  double x = 37, y = 38, w = 54, h = 52;
  Screen(cr, x, y, w, h, 2, 0x7CC8FF, 0xB58CFF, 0xFF8FBF);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_move_to(cr, x, y + h);
  cairo_curve_to(cr, x + 12, y + 30, x + 30, y + 34, x + w, y + 40);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  Source(cr, Hex(0x6EE0B0));
  cairo_fill(cr);
  DrawStar(cr, x + 34, y + 20, 20, true);
  cairo_restore(cr);
  Reflection(cr, x, y, w, h, 2);
  // Sticks and buttons.
  for (auto [sx, sy] : {std::pair{23.0, 50.0}, {105.0, 76.0}}) {
    Circle(cr, sx, sy, 7);
    Flat(cr, sy - 7, sy + 7, Hex(0x5A5A70), Hex(0x2A2A38), 1.8);
    Circle(cr, sx - 1.5, sy - 2, 2.5);
    Source(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
  }
  auto cross = [&](double cx, double cy) {
    for (auto [dx, dy] : {std::pair{0.0, -6.0}, {6.0, 0.0}, {0.0, 6.0}, {-6.0, 0.0}}) {
      Circle(cr, cx + dx, cy + dy, 2.8);
      Flat(cr, cy + dy - 3, cy + dy + 3, Hex(0x4A4A5C), Hex(0x22222E), 1.2);
    }
  };
  cross(23, 76);
  cross(105, 50);
}

void CoffeeMachine(cairo_t* cr) {
  Part(
      cr, [](cairo_t* c) { RoundedRect(c, 22, 10, 84, 108, 14); }, 10, 118, Hex(0xFFFFFF), Hex(0xD6CCE6), true);
  RoundedRect(cr, 30, 17, 68, 20, 7);
  Flat(cr, 17, 37, Hex(0x6A5A86), Hex(0x3A2E52), 2);
  RoundedRect(cr, 36, 22, 26, 10, 3);
  Source(cr, Hex(0x9FF0D0));
  cairo_fill(cr);
  Circle(cr, 74, 27, 4);
  Flat(cr, 23, 31, Hex(0xFFA8D0), Hex(0xE0468C), 1.4);
  Circle(cr, 87, 27, 4);
  Flat(cr, 23, 31, Hex(0xFFF0A0), Hex(0xE0A020), 1.4);
  // The brewing bay, the spout and a cup of coffee.
  RoundedRect(cr, 32, 44, 64, 58, 9);
  VerticalSource(cr, 44, 102, Hex(0x3A2E52), Hex(0x5C4C78));
  cairo_fill(cr);
  RoundedRect(cr, 54, 44, 20, 9, 3);
  Flat(cr, 44, 53, Hex(0xE8E4F0), Hex(0x9E97B4), 1.8);
  // Two wisps of steam, 10 units apart, rising from just above the cup's rim at 76 towards the
  // spout, which ends at 53.
  for (int i = 0; i < 2; ++i) {
    double sx = 58 + i * 10;
    cairo_move_to(cr, sx, 74);
    cairo_curve_to(cr, sx - 4, 68, sx + 4, 64, sx, 58);
    Source(cr, Hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Empties the path so that the arc gets no line leading into it. The arc is the right half of a
  // circle, and the cup is painted over its ends afterwards.
  cairo_new_path(cr);
  cairo_arc(cr, 78, 85, 6, -M_PI / 2, M_PI / 2);
  Cord(cr, 3, Hex(0xFFFFFF), 1.8);
  auto cup = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 48, 76);
    cairo_line_to(c, 80, 76);
    cairo_curve_to(c, 80, 90, 76, 97, 64, 97);
    cairo_curve_to(c, 52, 97, 48, 90, 48, 76);
    cairo_close_path(c);
  };
  Part(cr, cup, 76, 97, Hex(0xFFFFFF), Hex(0xFFD3E6), false, 2.2);
  // The coffee spans 50 to 78, leaving 2 units of white cup visible on either side.
  Ellipse(cr, 64, 77, 14, 2.6);
  Source(cr, Hex(0x8A5530));
  cairo_fill(cr);
  RoundedRect(cr, 36, 98, 56, 6, 3);
  Flat(cr, 98, 104, Hex(0xE8E4F0), Hex(0x9E97B4), 1.8);
}

void Perfume(cairo_t* cr) {
  auto bottle = [](cairo_t* c) { RoundPolygon(c, {{28, 50}, {100, 50}, {108, 116}, {20, 116}}, 12); };
  Part(cr, bottle, 50, 116, Hex(0xFFE3F0), Hex(0xFFB8DA), true);
  // The scent inside fills the bottle to a level line.
  cairo_save(cr);
  bottle(cr);
  cairo_clip(cr);
  // Drawn far wider and deeper than the bottle, with only the wavy surface placed carefully; the
  // clip gives the liquid its sides and bottom.
  cairo_move_to(cr, 0, 70);
  cairo_curve_to(cr, 40, 64, 80, 76, 128, 68);
  cairo_line_to(cr, 128, 128);
  cairo_line_to(cr, 0, 128);
  cairo_close_path(cr);
  VerticalSource(cr, 64, 116, Hex(0xFF8FC0), Hex(0xD0307A));
  cairo_fill(cr);
  RoundedRect(cr, 28, 58, 8, 50, 4);
  Source(cr, Hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
  RoundedRect(cr, 90, 60, 4, 44, 2);
  Source(cr, Hex(0xFFFFFF, 0.3));
  cairo_fill(cr);
  cairo_restore(cr);
  // The liquid reached the exact edge of the bottle and so covered the inner half of the outline.
  // Stroking the same path again brings it back.
  bottle(cr);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundedRect(cr, 46, 80, 36, 22, 5);
  Flat(cr, 80, 102, Hex(0xFFF6FB), Hex(0xFFE0EE), 1.8);
  DrawHeart(cr, 64, 91, 13, Hex(0xE0468C));
  // The collar overlaps the bottle below and the cap above by 2 units each, so it goes between
  // them in painting order.
  RoundedRect(cr, 52, 40, 24, 12, 3);
  Flat(cr, 40, 52, Hex(0xFFF0A0), Hex(0xE0A020), 2.2);
  Part(
      cr,
      [](cairo_t* c) {
        RoundPolygon(c, {{44, 10}, {84, 10}, {90, 42}, {38, 42}}, 6);
      },
      10, 42, Hex(0xFFF0A0), Hex(0xE08E0B), false, 3, 0.7);
  Polygon(cr, {{56, 14}, {64, 14}, {62, 38}, {52, 38}});
  Source(cr, Hex(0xFFFFFF, 0.35));
  cairo_fill(cr);
  DrawBow(cr, 80, 47, 22, Hex(pal::kPurple));
  Twinkle(cr, 100, 24, 8, kWhite);
}

void Lipstick(cairo_t* cr) {
  cairo_save(cr);
  // Moves the origin into the lipstick and tilts it by about 22 degrees clockwise. The shapes can
  // then be given upright and symmetric about x = 0.
  cairo_translate(cr, 64, 68);
  cairo_rotate(cr, 0.38);
  auto bullet = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -13, -8);
    cairo_line_to(c, -13, -32);
    cairo_curve_to(c, -13, -40, -6, -44, 2, -50);
    cairo_curve_to(c, 10, -55, 13, -50, 13, -44);
    cairo_line_to(c, 13, -8);
    cairo_close_path(c);
  };
  // One shadow outline, from y = -50 to 56, stands in for the whole lipstick and is laid before
  // its pieces.
  SoftShadow(
      cr, [](cairo_t* c) { RoundedRect(c, -19, -50, 38, 106, 6); }, 0, 4, 7, Hex(0x3A1450, 0.3));
  Part(cr, bullet, -55, -8, Hex(0xFF6E8E), Hex(0xC0103A), false, 3, 0.6);
  // The metal ring runs from -12 to 8, over the bullet's lower end at -8. The case, starting at 6,
  // is painted next and covers the ring's bottom.
  RoundedRect(cr, -16, -12, 32, 20, 3);
  Flat(cr, -12, 8, Hex(0xFFF0A0), Hex(0xD0900B), 2.6);
  Part(
      cr, [](cairo_t* c) { RoundedRect(c, -19, 6, 38, 50, 6); }, 6, 56, Hex(0x5A5470), Hex(0x1E1A2A), false, 3, 0.5);
  RoundedRect(cr, -19, 14, 38, 4, 1);
  Source(cr, Hex(0xFFC93C));
  cairo_fill(cr);
  cairo_restore(cr);
  Twinkle(cr, 40, 22, 8, kWhite);
  Twinkle(cr, 98, 36, 5, Hex(pal::kGold));
}

// A gold bar lying with its long side to the viewer: a sloped top face over the front face.
void GoldBar(cairo_t* cr, double x, double y, double w, double h) {
  // The top face adds half of h above y, so y is the edge between the two faces. A bar at y = 84
  // with h = 24 covers 72 to 108.
  double t = h * 0.5;
  auto front = [=](cairo_t* c) { RoundPolygon(c, {{x + 4, y}, {x + w - 4, y}, {x + w, y + h}, {x, y + h}}, 2.5); };
  auto top = [=](cairo_t* c) {
    RoundPolygon(c, {{x + 12, y - t}, {x + w - 12, y - t}, {x + w - 4, y}, {x + 4, y}}, 2.5);
  };
  SoftShadow(cr, front, 0, 3, 5, Hex(0x5A2A00, 0.3));
  cairo_new_path(cr);
  // Both faces are stroked together before either is filled. The fills then cover the inner half
  // of the 5.6 unit line, leaving about 2.8 around the outside and no dark line along the shared
  // edge.
  front(cr);
  top(cr);
  Source(cr, Hex(0x8A4A00));
  cairo_set_line_width(cr, 5.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  front(cr);
  VerticalSource(cr, y, y + h, Hex(0xFFC93C), Hex(0xE08E0B));
  cairo_fill(cr);
  top(cr);
  VerticalSource(cr, y - t, y, Hex(0xFFF6C0), Hex(0xFFD24A));
  cairo_fill(cr);
  // The stamp is centred because its margins are equal: 0.32 + 0.36 + 0.32 across and 0.28 + 0.44
  // + 0.28 down.
  RoundedRect(cr, x + w * 0.32, y + h * 0.28, w * 0.36, h * 0.44, 2);
  Source(cr, Hex(0xC87800, 0.55));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Polygon(cr, {{x + 14, y - t + 2}, {x + 26, y - t + 2}, {x + 18, y - 2}, {x + 8, y - 2}});
  Source(cr, Hex(0xFFFFFF, 0.55));
  cairo_fill(cr);
}

void GoldBars(cairo_t* cr) {
  GoldBar(cr, 8, 84, 56, 24);
  GoldBar(cr, 64, 84, 56, 24);
  // Rests on the back edge of the lower bars' top faces: 48 + 24 equals 84 - 12. Starting at 36,
  // it straddles the seam between them at x = 64.
  GoldBar(cr, 36, 48, 56, 24);
  Twinkle(cr, 96, 34, 9, kWhite);
  Twinkle(cr, 22, 62, 6, Hex(0xFFF3B0));
}

void GiftCard(cairo_t* cr) {
  auto card = [](double angle, double dx, double dy) {
    // The transform is in force only while the points are added. Cairo keeps them where they
    // landed, so after the restore the card stays turned while gradients and line widths follow
    // the caller's axes.
    return [=](cairo_t* c) {
      cairo_save(c);
      cairo_translate(c, 64 + dx, 66 + dy);
      cairo_rotate(c, angle);
      RoundedRect(c, -50, -32, 100, 64, 9);
      cairo_restore(c);
    };
  };
  Part(cr, card(0.16, 6, -10), 20, 100, Hex(0xD9C2FF), Hex(0x9B5DE5), true);
  auto front = card(-0.1, -2, 8);
  Part(cr, front, 36, 108, Hex(0xFFC08A), Hex(0xFF5E8A), true);
  cairo_save(cr);
  front(cr);
  cairo_clip(cr);
  // Repeats the front card's placement, 64 - 2 and 66 + 8 with the same angle, so that the ribbons
  // follow the card. The two places must be changed together.
  cairo_translate(cr, 62, 74);
  cairo_rotate(cr, -0.1);
  // Both strips overrun the card, which spans -50 to 50 and -32 to 32, so that the clip hides
  // their ends along with the outline there.
  cairo_rectangle(cr, 18, -40, 11, 80);
  cairo_rectangle(cr, -60, -6, 120, 11);
  Source(cr, Hex(0xFFE27A));
  cairo_fill_preserve(cr);
  Source(cr, Hex(0xC87800, 0.6));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (int i = 0; i < 2; ++i) {
    RoundedRect(cr, -40, 14 + i * 8, 30 - i * 10, 4, 2);
    Source(cr, Hex(0xFFFFFF, 0.7));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Drawn after the restore, so it stays level and may stick out past the card. The ribbons cross
  // at (23.5, -0.5) on the card, which lands near (85, 71) here.
  DrawBow(cr, 84, 70, 30, Hex(0xFFC93C));
  Twinkle(cr, 24, 56, 7, kWhite);
}

void Key(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 64, 64);
  cairo_rotate(cr, M_PI / 4);
  // An upright key around the origin. The pieces overlap, the teeth starting at x = 4 inside a
  // shaft that ends at 6, so that they join without a gap.
  auto key = [](cairo_t* c) {
    Circle(c, 0, -32, 22);
    RoundedRect(c, -6, -14, 12, 62, 4);
    RoundedRect(c, 4, 24, 14, 8, 2);
    RoundedRect(c, 4, 38, 18, 8, 2);
    RoundedRect(c, -10, -12, 20, 8, 3);
  };
  Part(cr, key, -54, 48, Hex(0xFFF0A0), Hex(0xE08E0B), true, 3.2, 0.6);
  Circle(cr, 0, -32, 14);
  Source(cr, Hex(0xC87800, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The heart comes after the restore so that it stays upright. Its centre is therefore worked out
  // by hand: the head at (0, -32), turned by 45 degrees, lands at about (86.6, 41.4).
  DrawHeart(cr, 64 + 32 * std::sin(M_PI / 4), 64 - 32 * std::cos(M_PI / 4), 15, Hex(pal::kPink));
  Twinkle(cr, 30, 26, 7, kWhite);
}

// A cushion-cut stone: an octagon of facets around a flat table, lit from the top left.
void Stone(cairo_t* cr, Rgba base) {
  double cx = 64, cy = 64, R = 50, r = 28;
  auto at = [&](double radius, int i) {
    // Starting at 22.5 degrees puts flat sides, not corners, at the top, bottom, left and right.
    // Indices run clockwise on screen: corner 0 of the outer ring is at about (110.2, 82.4), and
    // corners 5 and 6 bound the top edge.
    double a = M_PI / 8 + i * M_PI / 4;
    return std::pair{cx + radius * std::cos(a), cy + radius * 0.96 * std::sin(a)};
  };
  Pts outer, table;
  for (int i = 0; i < 8; ++i) outer.push_back(at(R, i)), table.push_back(at(r, i));
  Rgba outline = Darker(Mix(base, Hex(pal::kOutline), 0.5), 0.3);
  SoftShadow(
      cr, [&](cairo_t* c) { Polygon(c, outer); }, 0, 5, 7, Hex(0x2A1050, 0.35));
  cairo_new_path(cr);
  Polygon(cr, outer);
  // The base colour goes under the facets, so the thin soft edges where neighbours meet show the
  // stone's own colour and not the background.
  Source(cr, base);
  FillOutlined(cr, 3.4, outline);
  for (int i = 0; i < 8; ++i) {
    double a = M_PI / 8 + (i + 0.5) * M_PI / 4;
    // `a` is the direction of the facet's middle, and light peaks at 225 degrees, the upper left.
    // Facet 4 gets 1 and is lightened by 0.55; facet 0, at 45 degrees, gets 0 and is darkened by
    // 0.25; facet 2 gets 0.5 and stays about the base colour.
    double light = 0.5 + 0.5 * std::cos(a + 3 * M_PI / 4);
    // The remainder joins the last facet back to corner 0.
    Polygon(cr, {outer[i], outer[(i + 1) % 8], table[(i + 1) % 8], table[i]});
    Source(cr, light > 0.5 ? Lighter(base, (light - 0.5) * 1.1) : Darker(base, (0.5 - light) * 0.5));
    cairo_fill(cr);
  }
  Polygon(cr, table);
  LinearSource(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lighter(base, 0.6)}, {1, Lighter(base, 0.15)}});
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.2);
  Source(cr, Hex(0xFFFFFF, 0.5));
  // The eight spokes and the table's edge collect in one path, stroked once with the
  // half-transparent white set above.
  for (int i = 0; i < 8; ++i) {
    cairo_move_to(cr, outer[i].first, outer[i].second);
    cairo_line_to(cr, table[i].first, table[i].second);
  }
  Polygon(cr, table);
  cairo_stroke(cr);
  Polygon(cr, {table[5], table[6], {cx, cy - 4}, {cx - 14, cy}});
  Source(cr, Hex(0xFFFFFF, 0.45));
  cairo_fill(cr);
  Twinkle(cr, cx - 22, cy - 26, 10, kWhite);
  Twinkle(cr, cx + 30, cy + 28, 5, Hex(0xFFFFFF, 0.8));
}

void Ticket(cairo_t* cr) {
  const double w = 52, h = 30, n = 9, r = 7;
  auto shape = [=](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -w + r, -h);
    cairo_line_to(c, w - r, -h);
    cairo_arc(c, w - r, -h + r, r, -M_PI / 2, 0);
    cairo_line_to(c, w, -n);
    // The negative direction takes the arc through (w - n, 0), biting a notch into the side;
    // cairo_arc between the same angles would bulge outwards. The left notch works the same way.
    cairo_arc_negative(c, w, 0, n, -M_PI / 2, M_PI / 2);
    cairo_line_to(c, w, h - r);
    cairo_arc(c, w - r, h - r, r, 0, M_PI / 2);
    cairo_line_to(c, -w + r, h);
    cairo_arc(c, -w + r, h - r, r, M_PI / 2, M_PI);
    cairo_line_to(c, -w, n);
    cairo_arc_negative(c, -w, 0, n, M_PI / 2, -M_PI / 2);
    cairo_line_to(c, -w, -h + r);
    cairo_arc(c, -w + r, -h + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(c);
  };
  cairo_save(cr);
  cairo_translate(cr, 64, 66);
  cairo_rotate(cr, -0.2);
  Part(cr, shape, -h, h, Hex(0xFFB0D4), Hex(0xE0468C), true);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // The stub is a plain rectangle reaching to 62, past the ticket's edge at 52; the clip gives it
  // the rounded corners and the notch.
  cairo_rectangle(cr, 22, -h - 2, 40, 2 * h + 4);
  VerticalSource(cr, -h, h, Hex(0xFFE88A), Hex(0xF0A020));
  cairo_fill(cr);
  cairo_restore(cr);
  // The stub has painted over the inner half of the outline on the right, so the outline is
  // stroked again.
  shape(cr);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  double dash[] = {4, 4};
  // Dashes stay set on the context until changed, so they are switched off after the perforation
  // and again after the panel border. Otherwise the shapes drawn later could inherit them.
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 22, -h + 4);
  cairo_line_to(cr, 22, h - 4);
  Source(cr, Hex(pal::kOutline, 0.7));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  RoundedRect(cr, -40, -20, 54, 40, 6);
  Source(cr, Hex(0xFFFFFF, 0.25));
  cairo_fill(cr);
  RoundedRect(cr, -40, -20, 54, 40, 6);
  Source(cr, Hex(0xFFFFFF, 0.7));
  cairo_set_line_width(cr, 1.6);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // Centred in the panel, -40 + 54 / 2 = -13, while the heart is centred in the stub, halfway
  // between 22 and 52.
  DrawStar(cr, -13, 0, 30, true);
  DrawHeart(cr, 37, 0, 14, Hex(pal::kPinkDeep));
  cairo_restore(cr);
  Twinkle(cr, 104, 26, 7, kWhite);
}

void NoAds(cairo_t* cr) {
  DrawPlayBadge(cr, 18, 36, 92, 58);
  cairo_new_path(cr);
  Circle(cr, 64, 64, 46);
  // 32.5 is about 46 divided by the square root of 2, so the bar's ends lie on the ring.
  cairo_move_to(cr, 64 - 32.5, 64 - 32.5);
  cairo_line_to(cr, 64 + 32.5, 64 + 32.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The copy lets the sign be drawn again after the glow. Appending it does not hand it over, so
  // this function keeps it and destroys it once the last stroke is done.
  cairo_path_t* sign = cairo_copy_path(cr);
  GlowStroke(
      cr, [sign](cairo_t* c) { cairo_append_path(c, sign); }, 18, 5, Hex(0x3A1450, 0.3));
  cairo_new_path(cr);
  cairo_append_path(cr, sign);
  Source(cr, Hex(pal::kOutline));
  // Three strokes of one path, each narrower than the last: 17 dark, 13 white, 8.5 red. What stays
  // visible is a 2 unit dark edge, a 2.25 unit white band and the red core. The first two preserve
  // the path for the next.
  cairo_set_line_width(cr, 17);
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 13);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, 18, 0, 110, {{0, Hex(0xFF6F86)}, {1, Hex(0xD81E4A)}});
  cairo_set_line_width(cr, 8.5);
  cairo_stroke(cr);
  cairo_path_destroy(sign);
  cairo_new_path(cr);
  cairo_arc(cr, 64, 64, 46, M_PI * 1.1, M_PI * 1.4);
  Source(cr, Hex(0xFFFFFF, 0.55));
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
}

// A round avatar in a gold frame: the girl's bust on a pink ground.
void Avatar(cairo_t* cr, double cx, double cy, double r) {
  Circle(cr, cx, cy, r);
  VerticalSource(cr, cy - r, cy + r, Hex(0xFFE0EF), Hex(0xFFB0D4));
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  auto bust = [&](cairo_t* c) {
    // The shoulders reach down to cy + 1.45 r, well below the disc, and depend on the clip to be
    // cut to its curve.
    Ellipse(c, cx, cy + r * 0.95, r * 0.72, r * 0.5);
    Circle(c, cx, cy - r * 0.12, r * 0.38);
  };
  cairo_new_path(cr);
  bust(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  VerticalSource(cr, cy - r * 0.5, cy + r, Hex(0xC9A0FF), Hex(0x7B4ACB));
  cairo_fill(cr);
  cairo_restore(cr);
}

void VipFrame(cairo_t* cr) {
  double cx = 64, cy = 72, ro = 44, ri = 34;
  // One unit larger than the ring's hole, so that the ring, painted next, overlaps its rim and no
  // gap shows between them.
  Avatar(cr, cx, cy, ri + 1);
  auto ring = [=](cairo_t* c) {
    Circle(c, cx, cy, ro);
    cairo_new_sub_path(c);
    cairo_arc_negative(c, cx, cy, ri, 2 * M_PI, 0);
    cairo_close_path(c);
  };
  Part(cr, ring, cy - ro, cy + ro, Hex(0xFFF0A0), Hex(0xE08E0B), true, 3, 0.6);
  // Twelve beads at 30 degree steps, on the circle midway through the ring's width, radius 39.
  // They are filled together after the loop.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    Circle(cr, cx + (ro + ri) / 2 * std::cos(a), cy + (ro + ri) / 2 * std::sin(a), 1.6);
  }
  Source(cr, Hex(0xFFF8D0));
  cairo_fill(cr);
  DrawGem(cr, cx - ro + 2, cy + 6, 18, Hex(pal::kPink));
  DrawGem(cr, cx + ro - 2, cy + 6, 18, Hex(pal::kPink));
  DrawCrown(cr, cx, 24, 54);
  Twinkle(cr, 104, 104, 7, kWhite);
}

void VipScene(cairo_t* cr) {
  auto frame = [](cairo_t* c) { RoundedRect(c, 12, 18, 104, 84, 14); };
  Part(cr, frame, 18, 102, Hex(0xFFF0A0), Hex(0xE08E0B), true, 3, 0.55);
  double x = 21, y = 27, w = 86, h = 66;
  RoundedRect(cr, x, y, w, h, 7);
  VerticalSource(cr, y, y + h, Hex(0x5B2A86), Hex(0x9B5DE5));
  cairo_fill(cr);
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 7);
  cairo_clip(cr);
  // A spotlight onto the stage, curtains drawn back on both sides.
  Polygon(cr, {{58, y}, {70, y}, {92, y + h}, {36, y + h}});
  LinearSource(cr, 0, y, 0, y + h, {{0, Hex(0xFFF6C0, 0.7)}, {1, Hex(0xFFF6C0, 0.15)}});
  cairo_fill(cr);
  Ellipse(cr, 64, y + h - 6, 30, 7);
  Source(cr, Hex(0xFFF6C0, 0.45));
  cairo_fill(cr);
  // Draws one curtain per pass. Subtracting side times a distance from ex always moves inwards:
  // the left curtain's top reaches 21 + 30 = 51 and the right one's 107 - 30 = 77. At the foot
  // they draw back to 35 and 93.
  for (int side : {-1, 1}) {
    double ex = side < 0 ? x : x + w;
    cairo_new_path(cr);
    cairo_move_to(cr, ex, y);
    cairo_line_to(cr, ex - side * 30, y);
    cairo_curve_to(cr, ex - side * 22, y + 26, ex - side * 10, y + 40, ex - side * 14, y + h);
    cairo_line_to(cr, ex, y + h);
    cairo_close_path(cr);
    LinearSource(cr, ex, 0, ex - side * 30, 0, {{0, Hex(0xB0105A)}, {0.6, Hex(0xFF5E9E)}, {1, Hex(0xE0468C)}});
    cairo_fill_preserve(cr);
    Source(cr, Hex(pal::kOutline, 0.6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // The band along the top goes over the curtains' upper edges, so it has to follow the loop.
  cairo_rectangle(cr, x, y, w, 7);
  Source(cr, Hex(0xB0105A));
  cairo_fill(cr);
  cairo_restore(cr);
  DrawStar(cr, 64, 62, 26, true);
  // The ribbon across the bottom edge, with the tier's name.
  auto ribbon = [](cairo_t* c) { RoundPolygon(c, {{16, 92}, {112, 92}, {118, 118}, {10, 118}}, 5); };
  Part(cr, ribbon, 92, 118, Hex(0xFF8FBF), Hex(0xD0307A), true, 3, 0.5);
  // Measured with the same height and weight that StrokeWord gets, since half this width is what
  // centres the word on x = 64.
  double th = 18, weight = 4.4, tw = WordWidth("VIP", th, weight);
  cairo_new_path(cr);
  StrokeWord(cr, "VIP", 64 - tw / 2, 114, th, weight);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The first stroke uses up the path, so a copy is kept for the second. The wider dark stroke
  // leaves 1.8 units showing on either side of the light one, and the copy is destroyed after use.
  cairo_path_t* word = cairo_copy_path(cr);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, weight + 3.6);
  cairo_stroke(cr);
  cairo_append_path(cr, word);
  Source(cr, Hex(0xFFF3B0));
  cairo_set_line_width(cr, weight);
  cairo_stroke(cr);
  cairo_path_destroy(word);
  DrawCrown(cr, 64, 14, 32);
}

}  // namespace

// Registers each drawing under its "item/" name, which must match the item's ID name for the icon
// to be found. The drawings take only the context, so Stone, which also needs a colour, is wrapped
// in a lambda for each of its three gems.
void AddItems(Registry& r) {
  r.Add("item/SonyTV", Boxed(Television));
  r.Add("item/Macbook", Boxed(Laptop));
  r.Add("item/LV_Bag", Boxed(Handbag));
  r.Add("item/SamsungPhone", Boxed(Phone));
  r.Add("item/iPad", Boxed(Tablet));
  r.Add("item/DysonHairDryer", Boxed(HairDryer));
  r.Add("item/Switch", Boxed(Console));
  r.Add("item/PhilipsCoffeeMachine", Boxed(CoffeeMachine));
  r.Add("item/GucciPerfume", Boxed(Perfume));
  r.Add("item/ChanelLipstick", Boxed(Lipstick));
  r.Add("item/Gold", Boxed(GoldBars));
  r.Add("item/AmazonCard", Boxed(GiftCard));
  r.Add("item/BoxKey", Boxed(Key));
  r.Add("item/RedGem", Boxed([](cairo_t* c) { Stone(c, Hex(0xF0385E)); }));
  r.Add("item/YellowGem", Boxed([](cairo_t* c) { Stone(c, Hex(0xFFC21F)); }));
  r.Add("item/BlueGem", Boxed([](cairo_t* c) { Stone(c, Hex(0x3F6FF0)); }));
  r.Add("item/GateTicket", Boxed(Ticket));
  r.Add("item/NoAD", Boxed(NoAds));
  r.Add("item/VipHeadIcon", Boxed(VipFrame));
  r.Add("item/VipTheme", Boxed(VipScene));
}

}  // namespace art
