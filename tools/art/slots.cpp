// Wardrobe slot icons, "slot/<GoodsType name>": the pictures on the wardrobe's slot tabs, one
// garment, accessory or make-up tool each, in full colour (the tab tints them by its state).
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tools/art/goods.h"
#include "tools/art/icons.h"
#include "tools/art/registry.h"

namespace art {

namespace {

using namespace goods;

// The drawers below share these two: white goes to sparkles and the sticker border, plum to
// outlines and facial lines stroked by hand.
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kPlum = Hex(pal::kOutline);

// Strokes whatever path is current and uses it up, because cairo_stroke clears the path; a caller
// that needs the path again must copy it first, as Eyelash does. The round cap, round join, colour
// and width stay set on the context afterwards. The dash pattern is left alone, which is what lets
// Stitch work through this function.
void Line(cairo_t* cr, double width, Rgba c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Draws the current path as sewing thread by setting a dash around a call to Line. Line's round
// caps lengthen each dash by half the width at both ends, so with width 1.6 a 3 unit dash shows as
// 4.6 and a 3 unit gap as 1.4. A much thicker thread would close the gaps.
void Stitch(cairo_t* cr, Rgba c = Hex(0xFFFFFF, 0.7)) {
  double dash[] = {3, 3};
  cairo_set_dash(cr, dash, 2, 0);
  Line(cr, 1.6, c);
  // The dash is part of the context's state, so without this reset later strokes would come out
  // dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Builds a framed landscape from the outside in: frame, then sky, sun, cloud and hills clipped to
// the opening, then the opening's edge. The opening is inset 10 units on each side, since the
// frame covers x 10 to 118 and y 18 to 110 and the picture x 20 to 108 and y 28 to 100.
void Background(cairo_t* cr) {
  auto frame = [](cairo_t* c) { RoundedRect(c, 10, 18, 108, 92, 14); };
  Part(cr, frame, 18, 110, Hex(0xFFB0D4), Hex(0xE0468C), true);
  double x = 20, y = 28, w = 88, h = 72;
  // The clip keeps cairo_paint, which would otherwise flood the whole surface, and the hills
  // inside the rounded opening. The restore further down lifts it.
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 7);
  cairo_clip(cr);
  VerticalSource(cr, y, y + h, Hex(0x8EDBFF), Hex(0xE6D6FF));
  cairo_paint(cr);
  Circle(cr, 88, 46, 10);
  Source(cr, Hex(0xFFE27A));
  cairo_fill(cr);
  DrawCloud(cr, 44, 46, 30, Hex(0xFFFFFF, 0.95));
  // The hills start at the picture's lower left corner, rise to two crests that meet at (74, 78),
  // and return along the bottom edge, so the shape closes into an area that can be filled.
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x, 80);
  cairo_curve_to(cr, 40, 60, 56, 62, 74, 78);
  cairo_curve_to(cr, 86, 68, 98, 66, x + w, 74);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  VerticalSource(cr, 60, y + h, Hex(0x9FE3B5), Hex(0x4CBB7A));
  cairo_fill_preserve(cr);
  Source(cr, kPlum);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The edge is traced again after the restore because a stroke is centred on its path; under the
  // clip the outer half of its 2.6 width would be cut away.
  RoundedRect(cr, x, y, w, h, 7);
  Source(cr, kPlum);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
}

// Paints from back to front: beam, pool of light, yoke, lamp, lamp mouth, then sparkles and star.
// The beam starts at y 44 and the lamp body reaches down to 46, so the lamp hides the beam's upper
// edge.
void Light(cairo_t* cr) {
  Polygon(cr, {{46, 44}, {82, 44}, {118, 118}, {10, 118}});
  // Only the opacity changes down the beam, from 0.85 at the lamp to 0.1 at the floor, so the
  // light seems to thin out with distance.
  LinearSource(cr, 0, 44, 0, 118, {{0, Hex(0xFFF2A0, 0.85)}, {1, Hex(0xFFF2A0, 0.1)}});
  cairo_fill(cr);
  Ellipse(cr, 64, 112, 46, 8);
  Source(cr, Hex(0xFFE27A, 0.45));
  cairo_fill(cr);
  // The stage lamp on its yoke.
  cairo_new_path(cr);
  // In cairo y grows downwards, so angles between pi and two pi lie on the upper half of the
  // circle. This arc passes over the lamp and ends near x 39 and 89, at about y 29.5 on both
  // sides.
  cairo_arc(cr, 64, 36, 26, M_PI * 1.08, M_PI * 1.92);
  Cord(cr, 5, Hex(0x9E97B4));
  auto lamp = [](cairo_t* c) { RoundPolygon(c, {{44, 16}, {84, 16}, {90, 46}, {38, 46}}, 7); };
  Part(cr, lamp, 16, 46, Hex(0x8A84A6), Hex(0x3A3650), true);
  Ellipse(cr, 64, 45, 25, 6);
  // The two numbers after the context are the top and bottom of the shape just laid down, here 45
  // - 6 and 45 + 6. The other calls to Flat follow the same pattern, so a shape that is moved
  // needs its pair moved too.
  Flat(cr, 39, 51, Hex(0xFFFBE0), Hex(0xFFD84A), 2.4);
  Twinkle(cr, 30, 84, 7, kWhite);
  Twinkle(cr, 96, 96, 5, kWhite);
  DrawStar(cr, 64, 90, 22, true);
}

// Goes from back to front: the pole and foot come first so that the torso covers the pole's upper
// end, and the neck cap, tape and centre seam lie on top.
void Body(cairo_t* cr) {
  // A dressmaker's form on its stand.
  RoundedRect(cr, 61, 86, 6, 26, 2);
  Flat(cr, 86, 112, Hex(0xC89A6A), Hex(0x8A5530), 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 120);
  cairo_curve_to(cr, 50, 110, 78, 110, 88, 120);
  Cord(cr, 5, Hex(0xC89A6A));
  // The outline runs clockwise from the left of the neck and is mirrored about x 64: each x on the
  // right has a partner at 128 - x, such as 92 and 36 at the shoulders or 88 and 40 at the waist.
  // Change both partners together to keep the form even.
  auto torso = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 56, 18);
    cairo_line_to(c, 72, 18);
    cairo_curve_to(c, 74, 24, 80, 26, 92, 30);
    cairo_curve_to(c, 100, 34, 96, 50, 88, 58);
    cairo_curve_to(c, 84, 64, 86, 72, 94, 82);
    cairo_curve_to(c, 98, 88, 90, 92, 64, 92);
    cairo_curve_to(c, 38, 92, 30, 88, 34, 82);
    cairo_curve_to(c, 42, 72, 44, 64, 40, 58);
    cairo_curve_to(c, 32, 50, 28, 34, 36, 30);
    cairo_curve_to(c, 48, 26, 54, 24, 56, 18);
    cairo_close_path(c);
  };
  Part(cr, torso, 18, 92, Hex(0xFFE6F0), Hex(0xF5A8C8), true);
  RoundedRect(cr, 56, 8, 16, 12, 4);
  Flat(cr, 8, 20, Hex(0xE8B07A), Hex(0xB9783E), 2.2);
  // A tape measure round the waist.
  cairo_new_path(cr);
  cairo_move_to(cr, 41, 62);
  cairo_curve_to(cr, 52, 68, 76, 68, 87, 62);
  Cord(cr, 5, Hex(0xFFE27A), 1.8);
  // Seven tick marks go into one path that a single Line call then strokes. The tape sags from x
  // 41 to 87, and the sine follows that sag: for i = 3, t is 64.5, the sine is about 1 and the
  // tick starts near y 66, while for i = 0, t is 45 and it starts near 63.4.
  for (int i = 0; i < 7; ++i) {
    double t = 45 + i * 6.5;
    cairo_move_to(cr, t, 64 + std::sin((t - 41) / 46 * M_PI) * 3.5 - 1.5);
    cairo_rel_line_to(cr, 0, 2.4);
  }
  Line(cr, 1, Hex(0x9A5A00));
  cairo_new_path(cr);
  // The seam stops at y 58, just short of the tape, whose ends are at 62.
  cairo_move_to(cr, 64, 22);
  cairo_line_to(cr, 64, 58);
  Stitch(cr, Hex(0xC0407A, 0.6));
}

// The shirt goes down first, then its stitching, heart and bow. The outline is mirrored about x
// 64, so an edit on one sleeve needs the same edit at 128 - x on the other.
void Top(cairo_t* cr) {
  auto shirt = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 46, 18);
    cairo_curve_to(c, 52, 30, 76, 30, 82, 18);
    cairo_line_to(c, 106, 28);
    cairo_line_to(c, 120, 56);
    cairo_line_to(c, 100, 66);
    cairo_line_to(c, 94, 54);
    cairo_line_to(c, 96, 112);
    cairo_line_to(c, 32, 112);
    cairo_line_to(c, 34, 54);
    cairo_line_to(c, 28, 66);
    cairo_line_to(c, 8, 56);
    cairo_line_to(c, 22, 28);
    cairo_close_path(c);
  };
  Part(cr, shirt, 18, 112, Hex(0xFFB0C8), Hex(0xFF6F96), true);
  // The hem and both sleeve seams are separate pieces of one path, since each cairo_move_to starts
  // a new piece without a joining line. One Stitch call then sews all three.
  cairo_new_path(cr);
  cairo_move_to(cr, 35, 100);
  cairo_line_to(cr, 93, 100);
  cairo_move_to(cr, 25, 32);
  cairo_line_to(cr, 12, 58);
  cairo_move_to(cr, 103, 32);
  cairo_line_to(cr, 116, 58);
  Stitch(cr);
  DrawHeart(cr, 64, 64, 24, Hex(0xFFF1F7));
  // The neckline curve starts at y 18 with controls at 30, so its lowest point is 18 + 0.75 * 12 =
  // 27; the bow at y 28 sits right on it.
  DrawBow(cr, 64, 28, 20, Hex(pal::kPurple));
}

// Both legs are one polygon, and the point (64, 52) is the notch between them. The waistband comes
// later because it reaches down to y 30 and covers the legs' top edge at 28.
void Pants(cairo_t* cr) {
  auto legs = [](cairo_t* c) {
    RoundPolygon(c, {{34, 28}, {94, 28}, {104, 116}, {74, 116}, {64, 52}, {54, 116}, {24, 116}}, 4);
  };
  Part(cr, legs, 28, 116, Hex(0x9CC4FF), Hex(0x4A6FD0), true);
  RoundedRect(cr, 32, 12, 64, 18, 4);
  Flat(cr, 12, 30, Hex(0x86B0FF), Hex(0x3E5EC0), 3);
  Circle(cr, 64, 21, 3.4);
  Flat(cr, 17, 25, Hex(0xFFF0A0), Hex(0xE0A020), 1.4);
  // One path holds two pocket curves, the fly and two hems. The fly ends at y 50, just above the
  // notch at 52, and the hems lie 10 units above the leg ends, kept within each leg's width.
  cairo_new_path(cr);
  cairo_move_to(cr, 38, 32);
  cairo_curve_to(cr, 40, 44, 46, 46, 52, 46);
  cairo_move_to(cr, 90, 32);
  cairo_curve_to(cr, 88, 44, 82, 46, 76, 46);
  cairo_move_to(cr, 64, 30);
  cairo_line_to(cr, 64, 50);
  cairo_move_to(cr, 28, 106);
  cairo_line_to(cr, 55, 106);
  cairo_move_to(cr, 73, 106);
  cairo_line_to(cr, 100, 106);
  Stitch(cr);
}

// Paints the skirt, then its fold lines, then the waistband, which spans y 22 to 36 and so hides
// the skirt's top edge at 34, and last the bow.
void Skirts(cairo_t* cr) {
  auto skirt = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 42, 34);
    cairo_line_to(c, 86, 34);
    cairo_line_to(c, 116, 100);
    // Six scallops run from right to left, each 17 wide, taking the hem from x 116 to 116 - 6 * 17
    // = 14. Their controls at y 110 pull each one down to 107.5. Changing the count or the width
    // moves the left end of the hem unless the other is adjusted too.
    for (int i = 0; i < 6; ++i) {
      double x0 = 116 - i * 17, x1 = x0 - 17;
      cairo_curve_to(c, x0 - 4, 110, x1 + 4, 110, x1, 100);
    }
    cairo_close_path(c);
  };
  Part(cr, skirt, 34, 108, Hex(0xE0B8FF), Hex(0x9B5DE5), true);
  cairo_new_path(cr);
  for (int i = 1; i < 6; ++i) {
    double bx = 116 - i * 17;
    cairo_move_to(cr, 42 + i * 44.0 / 6, 40);
    cairo_line_to(cr, bx, 100);
  }
  Line(cr, 2, Hex(0x5B2A86, 0.35));
  RoundedRect(cr, 38, 22, 52, 14, 4);
  Flat(cr, 22, 36, Hex(0xFFB0D4), Hex(0xE0468C), 3);
  DrawBow(cr, 64, 29, 22, Hex(0xFFD3E6));
}

// The straps are drawn before the dress so that its bodice covers their lower ends. The belt is
// centred on the waist at y 58, where the dress spans x 48 to 80, and sticks out 3 units on each
// side.
void Dress(cairo_t* cr) {
  auto dress = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 44, 22);
    cairo_curve_to(c, 52, 34, 76, 34, 84, 22);
    cairo_curve_to(c, 86, 38, 84, 50, 80, 58);
    cairo_curve_to(c, 100, 76, 110, 96, 114, 114);
    cairo_curve_to(c, 80, 122, 48, 122, 14, 114);
    cairo_curve_to(c, 18, 96, 28, 76, 48, 58);
    cairo_curve_to(c, 44, 50, 42, 38, 44, 22);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  cairo_move_to(cr, 46, 24);
  cairo_line_to(cr, 44, 8);
  cairo_move_to(cr, 82, 24);
  cairo_line_to(cr, 84, 8);
  Cord(cr, 3, Hex(0xFF9CC8), 2);
  Part(cr, dress, 22, 118, Hex(0xFFA8D0), Hex(0xE0468C), true);
  RoundedRect(cr, 45, 54, 38, 8, 4);
  Flat(cr, 54, 62, Hex(0xFFF0A0), Hex(0xE0A020), 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 108);
  cairo_curve_to(cr, 50, 114, 78, 114, 108, 108);
  Stitch(cr);
  Twinkle(cr, 64, 84, 6, kWhite);
  Twinkle(cr, 86, 98, 4, kWhite);
  Twinkle(cr, 42, 96, 4, kWhite);
}

// Draws one sock whose leg is 26 wide with its upper left corner at (x, y); the foot points right
// and the sole lies at y + 88. The outline is kept as a lambda because it serves twice, once as
// the painted shape and once as the clip for the stripes and toe patch.
void Sock(cairo_t* cr, double x, double y, Rgba body, Rgba stripe) {
  auto sock = [=](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, x, y);
    cairo_line_to(c, x + 26, y);
    cairo_line_to(c, x + 26, y + 54);
    cairo_curve_to(c, x + 26, y + 64, x + 34, y + 64, x + 44, y + 66);
    cairo_curve_to(c, x + 58, y + 70, x + 56, y + 88, x + 42, y + 88);
    cairo_line_to(c, x + 14, y + 88);
    cairo_curve_to(c, x + 4, y + 88, x, y + 80, x, y + 70);
    cairo_close_path(c);
  };
  Part(cr, sock, y, y + 88, Lighter(body, 0.35), body, true);
  cairo_save(cr);
  sock(cr);
  cairo_clip(cr);
  // The stripes start at y + 14, y + 26 and y + 38, each 5 high. They run from x - 2 to x + 30,
  // wider than the leg, and rely on the clip to trim them to its edges.
  for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x - 2, y + 14 + i * 12, 32, 5);
  Source(cr, stripe);
  cairo_fill(cr);
  Ellipse(cr, x + 44, y + 78, 12, 11);
  Source(cr, WithAlpha(stripe, 0.8));
  cairo_fill(cr);
  cairo_restore(cr);
  // The cuff must come after the restore: it starts 4 above the sock and 2 to its left, and the
  // clip would cut those parts off.
  RoundedRect(cr, x - 2, y - 4, 30, 12, 4);
  Flat(cr, y - 4, y + 8, Lighter(stripe, 0.4), stripe, 2.6);
}

// The purple sock is drawn first so that the pink one, lower and further left, overlaps it and
// looks nearer.
void Socks(cairo_t* cr) {
  Sock(cr, 52, 16, Hex(0xB58CFF), Hex(0xFFFFFF));
  Sock(cr, 22, 26, Hex(0xFF8FBF), Hex(0xFFFFFF));
}

void Gloves(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 64, 64);
  cairo_rotate(cr, -0.18);
  // The hand is a set of overlapping pieces in one path: a palm, four fingers and a thumb.
  auto glove = [](cairo_t* c) {
    RoundedRect(c, -24, -14, 46, 50, 14);
    RoundedRect(c, -24, -46, 11, 44, 5.5);
    RoundedRect(c, -12, -54, 11, 50, 5.5);
    RoundedRect(c, 0, -52, 11, 48, 5.5);
    RoundedRect(c, 12, -44, 10, 40, 5);
    // The thumb's own turn is set up and undone inside the path builder. This works because cairo
    // converts points as they are added and does not keep the path in the saved state, so the
    // restore leaves the thumb in place.
    cairo_save(c);
    cairo_translate(c, -24, 12);
    cairo_rotate(c, -0.75);
    RoundedRect(c, -6, -30, 12, 32, 6);
    cairo_restore(c);
  };
  // The winding rule makes the overlapping pieces fill as one hand. With the even-odd rule the
  // places where a finger overlaps the palm would become holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Part(cr, glove, -54, 36, Hex(0xE0C8FF), Hex(0x9B5DE5), true);
  cairo_new_path(cr);
  // Short creases go near the middle of the second, third and fourth fingers: the second finger
  // spans x -12 to -1, and its crease is at -7 - 0.5 = -7.5.
  for (double fx : {-7.0, 5.0, 16.5}) {
    cairo_move_to(cr, fx - 0.5, -8);
    cairo_line_to(cr, fx - 0.5, -2);
  }
  Line(cr, 2, Hex(0x5B2A86, 0.45));
  // A frilled cuff.
  auto cuff = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -28, 30);
    cairo_line_to(c, 26, 30);
    cairo_line_to(c, 28, 46);
    // Five scallops of 11.2 carry the edge from x 28 to exactly -28, where closing the path
    // returns to the cuff's upper left corner. Each dips to 46 + 0.75 * 8 = 52, the bottom value
    // passed to Part.
    for (int i = 0; i < 5; ++i) {
      double x0 = 28 - i * 11.2, x1 = x0 - 11.2;
      cairo_curve_to(c, x0 - 2, 54, x1 + 2, 54, x1, 46);
    }
    cairo_close_path(c);
  };
  Part(cr, cuff, 30, 52, Hex(0xFFF6FB), Hex(0xFFC8E0), false, 3);
  cairo_restore(cr);
  Twinkle(cr, 100, 26, 7, kWhite);
}

// A high-heeled shoe seen from the side with its toe at the left. The outline goes from the toe
// over the front, along the opening, down the back of the heel to y 118, and home along the sole.
void Shoes(cairo_t* cr) {
  auto shoe = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 10, 100);
    cairo_curve_to(c, 10, 88, 24, 84, 40, 82);
    cairo_curve_to(c, 50, 80, 56, 76, 62, 72);
    cairo_curve_to(c, 74, 80, 90, 74, 98, 44);
    cairo_curve_to(c, 106, 42, 112, 46, 114, 54);
    cairo_curve_to(c, 116, 68, 112, 80, 108, 88);
    cairo_line_to(c, 106, 118);
    cairo_line_to(c, 98, 118);
    cairo_curve_to(c, 96, 106, 94, 98, 90, 92);
    cairo_curve_to(c, 76, 96, 60, 106, 40, 108);
    cairo_curve_to(c, 24, 110, 10, 108, 10, 100);
    cairo_close_path(c);
  };
  Part(cr, shoe, 44, 118, Hex(0xFF8AA8), Hex(0xD81E5A), true);
  // The lining seen through the opening, and a sole line.
  cairo_new_path(cr);
  cairo_move_to(cr, 64, 74);
  cairo_curve_to(cr, 76, 80, 90, 72, 99, 47);
  cairo_curve_to(cr, 104, 48, 107, 52, 108, 58);
  cairo_curve_to(cr, 100, 74, 88, 84, 64, 74);
  cairo_close_path(cr);
  Source(cr, Hex(0xFFD3E6));
  // The fill keeps the path so that the outline can be stroked on the same shape; a plain
  // cairo_fill would leave nothing to stroke.
  cairo_fill_preserve(cr);
  Source(cr, kPlum);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 102);
  cairo_curve_to(cr, 40, 106, 64, 98, 88, 90);
  Stitch(cr);
  DrawBow(cr, 34, 86, 22, Hex(0xFFE27A));
  Twinkle(cr, 30, 48, 8, kWhite);
}

// The layers depend on their order: the back hair first, the face over it, the features on the
// face, then the bangs, which reach down to y 58 and cover the forehead, and last the shine and
// the bow.
void Hair(cairo_t* cr) {
  auto back = [](cairo_t* c) {
    SmoothClosed(c, {{64, 10},
                     {96, 20},
                     {108, 52},
                     {112, 92},
                     {102, 118},
                     {78, 110},
                     {64, 100},
                     {50, 110},
                     {26, 118},
                     {16, 92},
                     {20, 52},
                     {32, 20}});
  };
  Part(cr, back, 10, 118, Hex(0xC8784A), Hex(0x7A3E22), true);
  Ellipse(cr, 64, 62, 26, 31);
  Flat(cr, 31, 93, Hex(0xFFEADF), Hex(0xFFD2C0), 2.4);
  for (int side : {-1, 1}) {
    Circle(cr, 64 + side * 15, 74, 5);
    Source(cr, Hex(0xFF8FB0, 0.45));
    cairo_fill(cr);
    cairo_new_path(cr);
    // With y growing downwards, 0.15 to 0.85 pi is the lower part of the circle, so each eye is a
    // curve that sags in the middle. The mouth below uses the same trick. The new path beforehand
    // matters because cairo_arc draws a line to its start from any current point.
    cairo_arc(cr, 64 + side * 11, 62, 5, M_PI * 0.15, M_PI * 0.85);
    Line(cr, 2.4, kPlum);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 64, 78, 5, M_PI * 0.2, M_PI * 0.8);
  Line(cr, 2.2, Hex(0xD0406A));
  auto bangs = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 30, 58);
    cairo_curve_to(c, 26, 22, 58, 12, 76, 16);
    cairo_curve_to(c, 96, 20, 104, 40, 98, 58);
    cairo_curve_to(c, 88, 44, 78, 38, 70, 34);
    cairo_curve_to(c, 66, 44, 52, 50, 30, 58);
    cairo_close_path(c);
  };
  Part(cr, bangs, 12, 58, Hex(0xD8885A), Hex(0x9A5230), false, 2.8, 0.45);
  cairo_new_path(cr);
  // This arc lies on the upper left of its circle, from about (40, 28) to (59, 16), and gives the
  // bangs a strand of light.
  cairo_arc(cr, 64, 46, 30, M_PI * 1.2, M_PI * 1.45);
  Line(cr, 3, Hex(0xFFFFFF, 0.5));
  DrawBow(cr, 92, 24, 26, Hex(pal::kPink));
}

// The side arms and the bridge are drawn first so that the heart-shaped rims cover their inner
// ends. The rims stand 30 units either side of the centre at x 64.
void Glasses(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 56);
  cairo_line_to(cr, 4, 48);
  cairo_move_to(cr, 116, 56);
  cairo_line_to(cr, 124, 48);
  Cord(cr, 4, Hex(0xFF7EB6));
  cairo_new_path(cr);
  cairo_move_to(cr, 54, 56);
  cairo_curve_to(cr, 60, 50, 68, 50, 74, 56);
  Cord(cr, 4, Hex(0xFF7EB6));
  for (double cx : {34.0, 94.0}) {
    auto rim = [cx](cairo_t* c) { HeartPath(c, cx, 66, 46); };
    Part(cr, rim, 44, 90, Hex(0xFF9CC8), Hex(0xE0468C), true, 3, 0.4);
    // The lens is a second heart of size 36 over the rim's 46, which leaves the rim showing around
    // it. Its gradient runs diagonally from the upper left to the lower right.
    HeartPath(cr, cx, 66.5, 36);
    LinearSource(cr, cx - 18, 48, cx + 18, 86, {{0, Hex(0x9B6BD8)}, {1, Hex(0x3A1460)}});
    cairo_fill(cr);
    Shine(cr, cx - 7, 58, 7, 4, 0.8);
  }
  Twinkle(cr, 104, 30, 7, kWhite);
}

// Shades a bead as a ball by moving the gradient's centre up and to the left. For r = 10 the
// bright point is 3.5 left and 4 up, the plain colour is reached 7 units from it, and the darkest
// at 14, just inside the far edge, which is about 15.3 away. Necklace and Bracelet both draw their
// beads with it.
void Pearl(cairo_t* cr, double x, double y, double r, Rgba c) {
  Circle(cr, x, y, r);
  RadialSource(cr, x - r * 0.35, y - r * 0.4, 0, r * 1.4, {{0, Lighter(c, 0.8)}, {0.5, c}, {1, Darker(c, 0.2)}});
  FillOutlined(cr, 1.4, kPlum);
}

// Hangs the pearls along the lower part of an ellipse, then adds a link, a gem and a gold bead
// where the middle pearl would be.
void Necklace(cairo_t* cr) {
  const int n = 15;
  for (int i = 0; i < n; ++i) {
    // The angle t runs from 0.08 to 0.92 pi, and the minus sign before the cosine makes the row go
    // from left to right. The first pearl is near (17.5, 28.4); the middle one, i = 7, would be at
    // (64, 72), exactly where the link starts. The count must stay odd for n / 2 to be that middle
    // place.
    double t = M_PI * (0.08 + 0.84 * i / (n - 1));
    double x = 64 - 48 * std::cos(t), y = 14 + 58 * std::sin(t);
    if (i == n / 2) continue;  // where the pendant hangs
    Pearl(cr, x, y, 5.6, i % 2 ? Hex(0xFFD3E6) : Hex(0xFFF6FB));
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 64, 72);
  cairo_line_to(cr, 64, 80);
  Line(cr, 3, Hex(0xC87800));
  DrawGem(cr, 64, 94, 40, Hex(pal::kPink));
  Circle(cr, 64, 74, 5);
  Flat(cr, 69, 79, Hex(0xFFF0A0), Hex(0xE0A020), 1.6);
}

void Earrings(cairo_t* cr) {
  // The first element names std::tuple so that the list has a type; the second can then be plain
  // braces converted to it. Each entry gives the earring's x, its top y and the colour of its
  // drop.
  for (auto [x, y, c] : {std::tuple{38.0, 18.0, Hex(0x7CC8FF)}, {90.0, 30.0, Hex(pal::kPurple)}}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y + 6, 8, M_PI * 1.1, M_PI * 2.2);
    Cord(cr, 2.6, Hex(0xFFE27A), 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + 14);
    cairo_line_to(cr, x, y + 36);
    // The rod ends at y + 36 and the drop's point is at y + 32, so the drop, painted later, covers
    // the rod's end.
    Cord(cr, 2.2, Hex(0xFFE27A), 1.4);
    Circle(cr, x, y + 16, 4.5);
    Flat(cr, y + 11, y + 21, Hex(0xFFF0A0), Hex(0xE0A020), 1.6);
    double dy = y + 58;
    double cx = x;  // a structured binding cannot be captured before C++20's later fix (clang 14)
    auto drop = [x = cx, dy](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, x, dy - 26);
      cairo_curve_to(k, x + 8, dy - 14, x + 18, dy - 6, x + 18, dy + 6);
      cairo_curve_to(k, x + 18, dy + 16, x + 10, dy + 22, x, dy + 22);
      cairo_curve_to(k, x - 10, dy + 22, x - 18, dy + 16, x - 18, dy + 6);
      cairo_curve_to(k, x - 18, dy - 6, x - 8, dy - 14, x, dy - 26);
      cairo_close_path(k);
    };
    Part(cr, drop, dy - 26, dy + 22, Lighter(c, 0.45), Darker(c, 0.1), true, 3, 0.6);
    Shine(cr, x - 6, dy + 2, 5, 8, 0.8);
    Twinkle(cr, x + 5, dy - 6, 5, kWhite);
  }
}

// Sets the beads on a flattened circle and uses the sine of each angle as depth: negative is the
// far side, higher on screen, and positive the near side.
void Bracelet(cairo_t* cr) {
  const int n = 14;
  const double cx = 64, cy = 66, rx = 48, ry = 26;
  // Back beads first, then the front ones over them, each a little bigger.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      double a = i * 2 * M_PI / n, s = std::sin(a);
      // The first pass keeps beads with a negative sine and the second pass the rest, so a bead at
      // sine zero is drawn once, with the front ones.
      if ((pass == 0) != (s < 0)) continue;
      // The radius follows the depth, from about 5.1 at the back to 10.9 at the front, and the
      // beads at the back are darkened as well.
      double r = 8 + 3 * s;
      Rgba c = i % 3 == 0 ? Hex(0xFFC93C) : (i % 3 == 1 ? Hex(0xFF8FBF) : Hex(0xFFF6FB));
      if (s < 0) c = Darker(c, 0.12);
      Pearl(cr, cx + rx * std::cos(a), cy + ry * s, r, c);
    }
  DrawHeart(cr, cx, cy + ry + 14, 24, Hex(0xE0468C));
  Twinkle(cr, 102, 28, 7, kWhite);
}

// The strap is drawn first, and its ends at y 56 disappear behind the body, which starts at 48.
// Quilting, flap, clasp and heart follow on top.
void Bag(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 56);
  cairo_curve_to(cr, 30, 4, 98, 4, 98, 56);
  double dash[] = {5, 2.5};
  // The dash makes the strap look like chain links. It has to be cleared right after, or the
  // outlines of the parts that follow could be broken up as well.
  cairo_set_dash(cr, dash, 2, 0);
  Cord(cr, 4, Hex(0xFFE27A), 1.8);
  cairo_set_dash(cr, nullptr, 0, 0);
  auto body = [](cairo_t* c) { RoundedRect(c, 16, 48, 96, 66, 16); };
  Part(cr, body, 48, 114, Hex(0x9FF0D0), Hex(0x2FB892), true);
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Each step adds two crossing diagonals 66 wide and 66 high, the body's full height, so they run
  // at 45 degrees. Starting at -80 and ending at 128 covers the body's x 16 to 112 with lines to
  // spare, and the clip trims the rest. They share one path, so the half-transparent stroke does
  // not darken where lines cross.
  for (double t = -80; t < 140; t += 16) {
    cairo_move_to(cr, t, 48);
    cairo_line_to(cr, t + 66, 114);
    cairo_move_to(cr, t + 66, 48);
    cairo_line_to(cr, t, 114);
  }
  Line(cr, 1.6, Hex(0x1E7A60, 0.45));
  cairo_restore(cr);
  auto flap = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 16, 64);
    cairo_curve_to(c, 16, 54, 20, 48, 32, 48);
    cairo_line_to(c, 96, 48);
    cairo_curve_to(c, 108, 48, 112, 54, 112, 64);
    cairo_curve_to(c, 96, 84, 32, 84, 16, 64);
    cairo_close_path(c);
  };
  Part(cr, flap, 48, 80, Hex(0xB8F6DE), Hex(0x4CCBA4), false, 3, 0.5);
  RoundedRect(cr, 56, 72, 16, 12, 4);
  Flat(cr, 72, 84, Hex(0xFFF0A0), Hex(0xE0A020), 2);
  DrawHeart(cr, 64, 78, 8, Hex(pal::kPink));
}

void Prop(cairo_t* cr) {
  // A frilled parasol.
  cairo_new_path(cr);
  cairo_move_to(cr, 64, 40);
  cairo_line_to(cr, 64, 104);
  // The arc starts at (64, 104), where the shaft ends. Going from pi down to 0 takes it through
  // the lower half of the circle, which gives a hook; cairo_arc with the same angles would go over
  // the top.
  cairo_arc_negative(cr, 74, 104, 10, M_PI, 0);
  Cord(cr, 4, Hex(0xC89A6A));
  auto canopy = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 8, 62);
    cairo_curve_to(c, 12, 26, 40, 10, 64, 10);
    cairo_curve_to(c, 88, 10, 116, 26, 120, 62);
    // Four scallops of 28 bring the edge from x 120 back to 8. Their controls lie above the edge,
    // so each one arches up to about y 54.5 and its points hang at 62.
    for (int i = 0; i < 4; ++i) {
      double x0 = 120 - i * 28, x1 = x0 - 28;
      cairo_curve_to(c, x0 - 6, 52, x1 + 6, 52, x1, 62);
    }
    cairo_close_path(c);
  };
  Part(cr, canopy, 10, 62, Hex(0xFFB0D4), Hex(0xE0468C), true);
  // The two white panels are drawn slightly too long and clipped to the canopy. Their outer
  // corners line up with the scallop points at x 36 and 92, while the inner ones at y 56 fall
  // below the arches and are cut off.
  cairo_save(cr);
  canopy(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 64, 10);
  cairo_curve_to(cr, 42, 22, 36, 40, 36, 58);
  cairo_line_to(cr, 50, 56);
  cairo_curve_to(cr, 52, 36, 58, 22, 64, 10);
  cairo_move_to(cr, 64, 10);
  cairo_curve_to(cr, 86, 22, 92, 40, 92, 58);
  cairo_line_to(cr, 78, 56);
  cairo_curve_to(cr, 76, 36, 70, 22, 64, 10);
  Source(cr, Hex(0xFFFFFF, 0.75));
  cairo_fill(cr);
  cairo_restore(cr);
  Circle(cr, 64, 9, 4);
  Flat(cr, 5, 13, Hex(0xFFF0A0), Hex(0xE0A020), 1.8);
}

// Draws the brim, then the crown over it, then the ribbon clipped to the crown. The ribbon is
// drawn from x 20 to 108, wider than the crown, so that the clip gives it the crown's exact sides.
void Hat(cairo_t* cr) {
  auto brim = [](cairo_t* c) { Ellipse(c, 64, 82, 58, 22); };
  Part(cr, brim, 60, 104, Hex(0xFFE8A8), Hex(0xE0B050), true);
  auto crown = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 30, 82);
    cairo_curve_to(c, 28, 40, 42, 26, 64, 26);
    cairo_curve_to(c, 86, 26, 100, 40, 98, 82);
    cairo_curve_to(c, 84, 90, 44, 90, 30, 82);
    cairo_close_path(c);
  };
  Part(cr, crown, 26, 88, Hex(0xFFF0C0), Hex(0xE8B860), false, 3);
  cairo_save(cr);
  crown(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 66);
  cairo_curve_to(cr, 44, 74, 84, 74, 108, 66);
  cairo_line_to(cr, 108, 80);
  cairo_curve_to(cr, 84, 88, 44, 88, 20, 80);
  cairo_close_path(cr);
  VerticalSource(cr, 64, 86, Hex(0xFF9CC8), Hex(0xE0468C));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 68);
  cairo_curve_to(cr, 44, 75, 84, 75, 98, 68);
  Line(cr, 2, kPlum);
  DrawBow(cr, 88, 76, 26, Hex(pal::kPink));
  Twinkle(cr, 48, 40, 6, kWhite);
}

// The belt is laid out flat around (64, 64) and tilted about 17 degrees anticlockwise, which lifts
// its pointed end. The buckle is drawn after the strap, its stitching and the holes, so it covers
// them at the left.
void Belt(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 64, 64);
  cairo_rotate(cr, -0.3);
  auto strap = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -56, -8);
    cairo_curve_to(c, -20, -16, 20, 0, 50, -8);
    cairo_line_to(c, 60, 1);
    cairo_line_to(c, 50, 10);
    cairo_curve_to(c, 20, 18, -20, 2, -56, 10);
    cairo_close_path(c);
  };
  Part(cr, strap, -16, 18, Hex(0xC88A5A), Hex(0x8A4E2A), true);
  cairo_new_path(cr);
  cairo_move_to(cr, -48, -6);
  cairo_curve_to(cr, -16, -12, 20, 4, 46, -4);
  cairo_move_to(cr, -48, 7);
  cairo_curve_to(cr, -16, 1, 20, 16, 46, 8);
  Stitch(cr, Hex(0xFFE8C8, 0.7));
  for (int i = 0; i < 3; ++i) {
    Circle(cr, 14 + i * 10, 4.5 + i * 0.5, 1.9);
    Source(cr, Hex(0x4A2410));
    cairo_fill(cr);
  }
  auto buckle = [](cairo_t* c) {
    RoundedRect(c, -50, -22, 30, 44, 7);
    // The new piece keeps the inner rectangle from being joined by a line to the outer one.
    cairo_new_sub_path(c);
    RoundedRect(c, -43, -14, 16, 28, 3);
  };
  // With the even-odd rule the inner rectangle becomes an opening through which the strap shows,
  // leaving a frame 7 wide at the sides and 8 at the top and bottom. The winding rule is put back
  // for the pin and whatever follows.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Part(cr, buckle, -22, 22, Hex(0xFFF0A0), Hex(0xE08E0B), true, 3, 0.6);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundedRect(cr, -37, -3, 22, 6, 3);
  Flat(cr, -3, 3, Hex(0xFFF0A0), Hex(0xE0A020), 1.8);
  cairo_restore(cr);
  Twinkle(cr, 24, 40, 6, kWhite);
}

// Draws one wing on the right of (64, 60); a side of -1 mirrors it to the left through the scale.
// The value must be 1 or -1 to keep the size, and 0 would put the cairo context into an error
// state.
void Wing(cairo_t* cr, int side) {
  cairo_save(cr);
  cairo_translate(cr, 64, 60);
  cairo_scale(cr, side, 1);
  auto feathers = [](cairo_t* c) {
    TurnedEllipse(c, 32, -16, 30, 16, -0.62);
    // Four lower feathers fan out: each one is centred 7 further out and 9 lower, is 3 shorter in
    // its half length and is turned 0.3 more. The first sits at (24, 4) with half length 26, the
    // last at (45, 31) with 17.
    for (int i = 0; i < 4; ++i) TurnedEllipse(c, 24 + i * 7, 4 + i * 9, 26 - i * 3, 7, -0.1 + i * 0.3);
  };
  Part(cr, feathers, -32, 46, Hex(0xFFFFFF), Hex(0xD9C2FF), true, 2.8, 0.3);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 12 + i * 6, -14 + i * 6);
    cairo_curve_to(cr, 24 + i * 6, -20 + i * 8, 36 + i * 6, -12 + i * 8, 44 + i * 2, -2 + i * 6);
  }
  Line(cr, 1.8, Hex(0x9B7BD0, 0.55));
  cairo_restore(cr);
}

// The heart is drawn after both wings so that it covers the place where they meet.
void Wings(cairo_t* cr) {
  Wing(cr, -1);
  Wing(cr, 1);
  DrawHeart(cr, 64, 58, 22, Hex(pal::kPink));
  Twinkle(cr, 64, 100, 7, Hex(pal::kGold));
}

// Sets five petals a fifth of a turn apart, starting straight up, and lays a gold centre over
// their inner ends. Each petal is turned to its own angle so that its long side points outwards.
// With r = 30 a petal's middle is 16.5 from the centre and its tip 31.5, slightly beyond r.
void Flower(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  auto petals = [=](cairo_t* k) {
    for (int i = 0; i < 5; ++i) {
      double a = -M_PI / 2 + i * 2 * M_PI / 5;
      TurnedEllipse(k, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.5, r * 0.36, a);
    }
  };
  Part(cr, petals, cy - r, cy + r, Lighter(c, 0.5), c, true, 2.6, 0.4);
  Circle(cr, cx, cy, r * 0.26);
  Flat(cr, cy - r * 0.26, cy + r * 0.26, Hex(0xFFF0A0), Hex(0xF0A020), 1.8);
}

void ForeGround(cairo_t* cr) {
  // Petals, sparkles and blossoms floating in front of the picture.
  const std::pair<double, double> petals[] = {{30, 26}, {96, 20}, {108, 62}, {20, 72}, {82, 48}};
  int i = 0;
  for (auto [px, py] : petals) {
    // The counter turns each petal 0.9 further than the one before, from 0.6 to 4.2 radians, so
    // that they look scattered.
    TurnedEllipse(cr, px, py, 8, 4.5, 0.6 + i * 0.9);
    Flat(cr, py - 5, py + 5, Hex(0xFFD3E6), Hex(0xFF8FBF), 1.8);
    ++i;
  }
  // The stem and its leaf go in before the blossoms, which then cover the stem's ends.
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 112);
  cairo_curve_to(cr, 50, 96, 66, 90, 80, 92);
  Cord(cr, 3.5, Hex(0x6EE0B0));
  TurnedEllipse(cr, 58, 100, 10, 5, -0.6);
  Flat(cr, 94, 106, Hex(0x9FF0C8), Hex(0x3CBB80), 2);
  Flower(cr, 44, 84, 30, Hex(0xFF7EB6));
  Flower(cr, 90, 92, 24, Hex(0xB58CFF));
  Twinkle(cr, 64, 34, 10, Hex(pal::kGold));
  Twinkle(cr, 110, 38, 6, kWhite);
  Twinkle(cr, 18, 44, 6, kWhite);
}

void Underwear(cairo_t* cr) {
  // A lace-trimmed camisole.
  cairo_new_path(cr);
  cairo_move_to(cr, 42, 40);
  cairo_line_to(cr, 40, 10);
  cairo_move_to(cr, 86, 40);
  cairo_line_to(cr, 88, 10);
  Cord(cr, 3, Hex(0xFFD3E6), 2);
  auto cami = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 36, 36);
    cairo_curve_to(c, 48, 34, 56, 42, 64, 50);
    cairo_curve_to(c, 72, 42, 80, 34, 92, 36);
    cairo_curve_to(c, 94, 60, 100, 84, 104, 102);
    cairo_line_to(c, 24, 102);
    cairo_curve_to(c, 28, 84, 34, 60, 36, 36);
    cairo_close_path(c);
  };
  Part(cr, cami, 34, 102, Hex(0xFFF0F7), Hex(0xFFB8D8), true);
  auto lace = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 24, 100);
    cairo_line_to(c, 104, 100);
    cairo_line_to(c, 106, 108);
    // Eight scallops of 10.5 run from x 106 to 22 and dip to y 114. The lace begins at y 100, 2
    // above the camisole's lower edge, so no gap shows between them.
    for (int i = 0; i < 8; ++i) {
      double x0 = 106 - i * 10.5, x1 = x0 - 10.5;
      cairo_curve_to(c, x0 - 1, 116, x1 + 1, 116, x1, 108);
    }
    cairo_close_path(c);
  };
  Part(cr, lace, 100, 114, Hex(0xFFFFFF), Hex(0xE8D8F8), false, 2.6, 0.2);
  for (int i = 0; i < 8; ++i) {
    // The dots use the same 10.5 spacing as the scallops, so there is one near the middle of each:
    // the leftmost scallop spans 22 to 32.5 and its dot is at 27.
    Circle(cr, 27 + i * 10.5, 108, 1.8);
    Source(cr, Hex(0xC9A0FF));
    cairo_fill(cr);
  }
  DrawBow(cr, 64, 52, 20, Hex(pal::kPink));
}

// Two saved states are nested here. The inner one holds only the clip for the stripes, and ending
// it lets the ruffles stick out past the sleeve while still sharing its tilt. The outer one ends
// the tilt.
void Oversleeve(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 64, 64);
  cairo_rotate(cr, 0.55);
  auto sleeve = [](cairo_t* c) { RoundPolygon(c, {{-18, -44}, {18, -44}, {13, 40}, {-13, 40}}, 8); };
  Part(cr, sleeve, -44, 40, Hex(0xD9C2FF), Hex(0x8B5CD8), true);
  cairo_save(cr);
  sleeve(cr);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i) cairo_rectangle(cr, -20, -30 + i * 18, 40, 6);
  Source(cr, Hex(0xFFFFFF, 0.7));
  cairo_fill(cr);
  cairo_restore(cr);
  for (double y : {-48.0, 40.0}) {
    // The upper ruffle gets a half width of 24 and the lower one 18, following the sleeve, which
    // narrows from 18 to 13 on each side.
    double hw = y < 0 ? 24 : 18;
    auto ruffle = [y, hw](cairo_t* c) {
      cairo_new_sub_path(c);
      cairo_move_to(c, -hw, y);
      // The first loop goes right in four arches above y and the second comes back in four below
      // it, each hw / 2 wide. For hw = 24 the joints are at -24, -12, 0, 12 and 24. Both edges
      // meet at y, so the ruffle lies across the sleeve's end and hides it.
      for (int i = 0; i < 4; ++i) {
        double x0 = -hw + i * hw / 2, x1 = x0 + hw / 2;
        cairo_curve_to(c, x0, y - 8, x1, y - 8, x1, y);
      }
      for (int i = 0; i < 4; ++i) {
        double x0 = hw - i * hw / 2, x1 = x0 - hw / 2;
        cairo_curve_to(c, x0, y + 10, x1, y + 10, x1, y);
      }
      cairo_close_path(c);
    };
    Part(cr, ruffle, y - 8, y + 8, Hex(0xFFD3E6), Hex(0xFF8FBF), false, 2.6, 0.4);
  }
  cairo_restore(cr);
}

// A round compact with its powder pan, then a brush over it. The pan's gradient is centred up and
// to the left of the pan so that it looks lit from there.
void Blusher(cairo_t* cr) {
  auto compact = [](cairo_t* c) { Circle(c, 54, 70, 42); };
  Part(cr, compact, 28, 112, Hex(0xFFF0A0), Hex(0xE08E0B), true, 3, 0.55);
  Circle(cr, 54, 70, 32);
  RadialSource(cr, 48, 62, 2, 34, {{0, Hex(0xFFC8D8)}, {0.6, Hex(0xFF8FB0)}, {1, Hex(0xF06890)}});
  FillOutlined(cr, 2.2, Hex(0xC87800));
  Shine(cr, 44, 58, 12, 7, 0.5);
  // A brush resting across the compact.
  cairo_save(cr);
  cairo_translate(cr, 88, 46);
  // The brush is built upright, handle down and bristles up. Turning it 0.75 radians clockwise
  // swings the handle's end to about (53, 84), over the powder, and the bristles to the upper
  // right.
  cairo_rotate(cr, 0.75);
  RoundedRect(cr, -5, 4, 10, 48, 5);
  Flat(cr, 4, 52, Hex(0xB58CFF), Hex(0x6E3CC0), 2.4);
  RoundedRect(cr, -6, -4, 12, 10, 2);
  Flat(cr, -4, 6, Hex(0xFFF0A0), Hex(0xE0A020), 2);
  auto tuft = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -6, -3);
    cairo_curve_to(c, -14, -16, -8, -32, 0, -34);
    cairo_curve_to(c, 8, -32, 14, -16, 6, -3);
    cairo_close_path(c);
  };
  Part(cr, tuft, -34, -3, Hex(0xFFE6D0), Hex(0xE0A080), false, 2.4, 0.3);
  cairo_restore(cr);
}

// The eye outline is both the white of the eye and the clip for everything inside it. The iris
// spans y 39 to 89 while the lids reach only 40.5 and 88.5, so the clip tucks it slightly under
// both.
void Eyes(cairo_t* cr) {
  auto eye = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 8, 66);
    cairo_curve_to(c, 30, 32, 98, 32, 120, 66);
    cairo_curve_to(c, 98, 96, 30, 96, 8, 66);
    cairo_close_path(c);
  };
  Part(cr, eye, 40, 92, Hex(0xFFFFFF), Hex(0xEDE2F6), true, 3, 0.2);
  cairo_save(cr);
  eye(cr);
  cairo_clip(cr);
  Circle(cr, 64, 64, 25);
  RadialSource(cr, 64, 64, 6, 25, {{0, Hex(0x5BD0E0)}, {0.55, Hex(0x7C6CF0)}, {1, Hex(0x4A2A9E)}});
  cairo_fill(cr);
  // Sixteen spokes, one every 22.5 degrees, run from radius 11 to 22, between the pupil's edge at
  // 9 and the iris's rim at 25.
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8;
    cairo_move_to(cr, 64 + 11 * std::cos(a), 64 + 11 * std::sin(a));
    cairo_line_to(cr, 64 + 22 * std::cos(a), 64 + 22 * std::sin(a));
  }
  Line(cr, 1.4, Hex(0xFFFFFF, 0.35));
  Circle(cr, 64, 64, 25);
  Source(cr, Hex(0x2A1050));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  Circle(cr, 64, 64, 9);
  Source(cr, Hex(0x1A0A30));
  cairo_fill(cr);
  Circle(cr, 56, 55, 6);
  Circle(cr, 72, 72, 3);
  Source(cr, Hex(0xFFFFFF, 0.95));
  cairo_fill(cr);
  cairo_restore(cr);
  // The upper lid is traced again outside the clip, where its full width of 5 can show.
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 66);
  cairo_curve_to(cr, 30, 32, 98, 32, 120, 66);
  Line(cr, 5, kPlum);
  for (int i = 0; i < 5; ++i) {
    // The y formula is the lid curve's own height at t, since 4 * 34 * 0.75 equals the 3 * 34 of
    // the curve; at t = 0.5 it gives 40.5. The x is a straight-line approximation. Lashes left of
    // the middle lean left and those right of it lean right, by up to 4.2.
    double t = 0.2 + i * 0.15, x = 8 + 112 * t, y = 66 - 4 * 34 * t * (1 - t) * 0.75;
    cairo_move_to(cr, x, y - 1);
    cairo_line_to(cr, x + (t - 0.5) * 14, y - 12);
  }
  Line(cr, 3.2, kPlum);
}

void Eyeshadow(cairo_t* cr) {
  auto palette = [](cairo_t* c) { RoundedRect(c, 10, 22, 108, 86, 14); };
  Part(cr, palette, 22, 108, Hex(0x6A5A86), Hex(0x2E2244), true, 3, 0.35);
  const uint32_t pans[] = {0xFFB0C8, 0xD9A0FF, 0xFFD08A, 0x9FD8FF, 0xFF7EB6, 0x9B5DE5};
  for (int i = 0; i < 6; ++i) {
    // The remainder picks the column and the whole-number division the row: i = 4 gives column 1
    // and row 1, so x = 64 and y = 84.
    double x = 30 + (i % 3) * 34, y = 46 + (i / 3) * 38;
    Circle(cr, x, y, 14);
    RadialSource(cr, x - 4, y - 4, 1, 16, {{0, Lighter(Hex(pans[i]), 0.4)}, {1, Darker(Hex(pans[i]), 0.1)}});
    FillOutlined(cr, 2.4, Hex(0xE0B050));
    Shine(cr, x - 4, y - 5, 6, 3.5, 0.55);
  }
  Twinkle(cr, 104, 26, 7, kWhite);
}

void Eyeliner(cairo_t* cr) {
  // The winged line it draws, and the pen.
  cairo_new_path(cr);
  // Two curves with the same right-hand end enclose a stroke that tapers to a point at (96, 96).
  cairo_move_to(cr, 10, 104);
  cairo_curve_to(cr, 34, 116, 70, 112, 96, 96);
  cairo_curve_to(cr, 80, 108, 50, 120, 12, 110);
  cairo_close_path(cr);
  Source(cr, Hex(0x2A1A3A));
  FillOutlined(cr, 1, Hex(0x2A1A3A));
  cairo_save(cr);
  cairo_translate(cr, 64, 58);
  cairo_rotate(cr, 0.7);
  // The pen points down in its own coordinates, with the barrel ending at y 24 where the tip
  // begins. The 0.7 radian turn then swings the tip to the lower left, to about (33, 95).
  auto pen = [](cairo_t* c) { RoundedRect(c, -9, -54, 18, 78, 7); };
  Part(cr, pen, -54, 24, Hex(0xFF9CC8), Hex(0xC0307A), true);
  RoundedRect(cr, -9, -10, 18, 6, 1);
  Source(cr, Hex(0xFFE27A));
  cairo_fill(cr);
  auto tip = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, -7, 24);
    cairo_line_to(c, 7, 24);
    cairo_curve_to(c, 5, 34, 2, 42, 0, 48);
    cairo_curve_to(c, -2, 42, -5, 34, -7, 24);
    cairo_close_path(c);
  };
  Part(cr, tip, 24, 48, Hex(0x5A4A6A), Hex(0x1A1026), false, 2.6, 0.4);
  cairo_restore(cr);
  Twinkle(cr, 26, 30, 7, kWhite);
}

// Draws the brow with fine hairs over it, then a pencil in its own tilted coordinates, so that the
// pencil can be moved or turned without touching the brow.
void Eyebrow(cairo_t* cr) {
  auto brow = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 10, 62);
    cairo_curve_to(c, 30, 36, 64, 24, 90, 30);
    cairo_curve_to(c, 104, 34, 114, 44, 120, 54);
    cairo_curve_to(c, 106, 44, 92, 40, 80, 42);
    cairo_curve_to(c, 54, 44, 30, 56, 10, 62);
    cairo_close_path(c);
  };
  Part(cr, brow, 26, 62, Hex(0xA8704A), Hex(0x5E3420), true, 3, 0.4);
  cairo_new_path(cr);
  for (int i = 0; i < 9; ++i) {
    // The sine follows the arch of the brow, and the last term lifts the hairs a little towards
    // the right. For i = 4 the middle is at x 60 and y 35.6, and the hair runs from (60, 39.6) to
    // (66, 33.6).
    double x = 20 + i * 10, y = 54 - std::sin((i + 1) / 10.0 * M_PI) * 16 - i * 0.6;
    cairo_move_to(cr, x, y + 4);
    cairo_line_to(cr, x + 6, y - 2);
  }
  Line(cr, 1.6, Hex(0xE8B890, 0.55));
  // A brow pencil underneath.
  cairo_save(cr);
  cairo_translate(cr, 64, 92);
  cairo_rotate(cr, -0.22);
  auto pencil = [](cairo_t* c) { RoundedRect(c, -40, -6, 70, 12, 3); };
  Part(cr, pencil, -6, 6, Hex(0xD9C2FF), Hex(0x8B5CD8), true, 2.6);
  Polygon(cr, {{30, -6}, {46, -1}, {46, 1}, {30, 6}});
  Flat(cr, -6, 6, Hex(0xFFE6C8), Hex(0xE8B07A), 2.4);
  // The lead is drawn over the wooden cone, starting at x 41 where the cone is about 2.5 high on
  // each side of the axis, so the edges line up.
  Polygon(cr, {{41, -2.5}, {47, -0.5}, {47, 0.5}, {41, 2.5}});
  Source(cr, Hex(0x5E3420));
  cairo_fill(cr);
  RoundedRect(cr, -44, -6, 8, 12, 3);
  Flat(cr, -6, 6, Hex(0xFFF0A0), Hex(0xE0A020), 2);
  cairo_restore(cr);
}

void Eyelash(cairo_t* cr) {
  // A closed eye with long curled lashes.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 64);
  cairo_curve_to(cr, 36, 88, 92, 88, 114, 64);
  // Line clears the path, so the lid is copied to be stroked again over the roots of the lashes.
  // The copy belongs to this function and has to be freed with cairo_path_destroy.
  cairo_path_t* lid = cairo_copy_path(cr);
  for (int i = 0; i < 7; ++i) {
    // These are the points of the lid curve itself, worked out from its four control points, so
    // each lash grows from the lid. At t = 0.5 they give (64, 82). The numbers repeat those of the
    // cairo_curve_to above and must change with them.
    double t = 0.14 + i * 0.12, u = 1 - t;
    double x = u * u * u * 14 + 3 * u * u * t * 36 + 3 * u * t * t * 92 + t * t * t * 114;
    double y = u * u * u * 64 + 3 * u * u * t * 88 + 3 * u * t * t * 88 + t * t * t * 64;
    // Lashes lean outwards and get shorter away from the middle: at t = 0.5 the lean is 0 and the
    // length 26, at t = 0.14 they are -0.576 and about 20.2. The end point lies higher than the
    // last control point, which curls the tip up.
    double lean = (t - 0.5) * 1.6, len = 26 - std::abs(t - 0.5) * 16;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + lean * 4, y + len * 0.5, x + lean * 14, y + len * 0.9, x + lean * 18 + (t < 0.5 ? -4 : 4),
                   y + len * 0.7);
  }
  Line(cr, 4.6, kPlum);
  cairo_append_path(cr, lid);
  Line(cr, 5.5, kPlum);
  cairo_path_destroy(lid);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 56);
  cairo_curve_to(cr, 46, 40, 82, 40, 104, 56);
  Line(cr, 3, Hex(0xFF8FBF, 0.8));
  Twinkle(cr, 64, 26, 12, Hex(pal::kGold));
  Twinkle(cr, 100, 34, 6, Hex(pal::kPink));
  Twinkle(cr, 26, 36, 6, Hex(pal::kPurple));
}

// The two lips share their corners at (8, 66) and (120, 66). Between them the upper lip ends at y
// 66 and the lower one starts at 70 in the middle, leaving a narrow parting.
void Lips(cairo_t* cr) {
  auto upper = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 8, 66);
    cairo_curve_to(c, 24, 50, 38, 34, 52, 38);
    cairo_curve_to(c, 58, 40, 62, 44, 64, 46);
    cairo_curve_to(c, 66, 44, 70, 40, 76, 38);
    cairo_curve_to(c, 90, 34, 104, 50, 120, 66);
    cairo_curve_to(c, 96, 62, 80, 66, 64, 66);
    cairo_curve_to(c, 48, 66, 32, 62, 8, 66);
    cairo_close_path(c);
  };
  auto lower = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, 8, 66);
    cairo_curve_to(c, 32, 68, 48, 70, 64, 70);
    cairo_curve_to(c, 80, 70, 96, 68, 120, 66);
    cairo_curve_to(c, 104, 92, 86, 100, 64, 100);
    cairo_curve_to(c, 42, 100, 24, 92, 8, 66);
    cairo_close_path(c);
  };
  // One shadow is cast from both outlines together before either lip is painted, so neither lip
  // throws this shadow onto the other.
  SoftShadow(
      cr, [&](cairo_t* c) { upper(c), lower(c); }, 0, 4, 7, Hex(0x3A1450, 0.32));
  Part(cr, lower, 66, 100, Hex(0xFF6F8E), Hex(0xC8103E), false, 3.2, 0.3);
  Part(cr, upper, 36, 66, Hex(0xFF7A98), Hex(0xD81E4A), false, 3.2, 0.4);
  Shine(cr, 76, 84, 14, 5, 0.85);
  Shine(cr, 40, 50, 9, 4, 0.6);
  Twinkle(cr, 102, 30, 8, kWhite);
}

void Sticker(cairo_t* cr) {
  // Two die-cut stickers with white borders: a star over a heart.
  auto heart = [](cairo_t* c) { HeartPath(c, 48, 58, 76); };
  auto star = [](cairo_t* c) { StarPath(c, 86, 82, 36, 17); };
  for (int i = 0; i < 2; ++i) {
    // The two lambdas have different types, so both are converted to Path to let the conditional
    // choose between them.
    Path shape = i == 0 ? Path(heart) : Path(star);
    SoftShadow(cr, shape, 0, 4, 6, Hex(0x3A1450, 0.3));
    cairo_new_path(cr);
    shape(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, kPlum);
    // The border comes from two strokes on the same path. The plum one reaches 8.5 beyond the
    // shape and the white one 6, which leaves a 2.5 plum rim outside the white. The picture drawn
    // afterwards covers the inner halves. Its position is given separately from the border's, so
    // the two must be moved together.
    cairo_set_line_width(cr, 17);
    cairo_stroke_preserve(cr);
    Source(cr, kWhite);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    if (i == 0)
      DrawHeart(cr, 48, 58, 76, Hex(pal::kPink));
    else
      DrawStar(cr, 86, 79, 76, true);
  }
  Twinkle(cr, 20, 20, 7, kWhite);
}

}  // namespace

// The drawers here take only a context and use fixed coordinates centred near (64, 64), so each is
// passed through Boxed before it is registered. Some keys differ from the function's name:
// "slot/Wing" uses Wings, which draws the pair, "slot/Lipstick" uses Lips, and "slot/BackGround"
// has a capital G. A new slot needs both a drawer and a line here.
void AddSlots(Registry& r) {
  r.Add("slot/BackGround", Boxed(Background));
  r.Add("slot/Light", Boxed(Light));
  r.Add("slot/Body", Boxed(Body));
  r.Add("slot/Top", Boxed(Top));
  r.Add("slot/Pants", Boxed(Pants));
  r.Add("slot/Skirts", Boxed(Skirts));
  r.Add("slot/Dress", Boxed(Dress));
  r.Add("slot/Socks", Boxed(Socks));
  r.Add("slot/Gloves", Boxed(Gloves));
  r.Add("slot/Shoes", Boxed(Shoes));
  r.Add("slot/Hair", Boxed(Hair));
  r.Add("slot/Glasses", Boxed(Glasses));
  r.Add("slot/Necklace", Boxed(Necklace));
  r.Add("slot/Earrings", Boxed(Earrings));
  r.Add("slot/Bracelet", Boxed(Bracelet));
  r.Add("slot/Bag", Boxed(Bag));
  r.Add("slot/Prop", Boxed(Prop));
  r.Add("slot/Hat", Boxed(Hat));
  r.Add("slot/Belt", Boxed(Belt));
  r.Add("slot/Wing", Boxed(Wings));
  r.Add("slot/ForeGround", Boxed(ForeGround));
  r.Add("slot/Underwear", Boxed(Underwear));
  r.Add("slot/Oversleeve", Boxed(Oversleeve));
  r.Add("slot/Blusher", Boxed(Blusher));
  r.Add("slot/Eyes", Boxed(Eyes));
  r.Add("slot/Eyeshadow", Boxed(Eyeshadow));
  r.Add("slot/Eyeliner", Boxed(Eyeliner));
  r.Add("slot/Eyebrow", Boxed(Eyebrow));
  r.Add("slot/Eyelash", Boxed(Eyelash));
  r.Add("slot/Lipstick", Boxed(Lips));
  r.Add("slot/Sticker", Boxed(Sticker));
}

}  // namespace art
