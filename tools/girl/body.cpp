// The bare model (four skin tones), her face and every make-up layer.
#include <cmath>

#include "tools/girl/common.h"

namespace girl {
namespace {

using art::Darker;
using art::Hex;
using art::Lighter;
using art::WithAlpha;

// The eyes lie 44 units either side of the figure's centre line, x = 300. The painters below tell
// the sides apart by testing cx < 300, so both values must stay on their own side of it.
constexpr double kEyeY = 222, kEyeLX = 256, kEyeRX = 344;

// One closed loop, clockwise from the crown. Both halves are written out, and the x values of
// matching points add up to 600, as 356 and 244 do, so move such points in pairs.
Pts HeadOutline() {
  return {{300, 74},  {356, 82},  {390, 122}, {398, 196}, {390, 252}, {366, 298}, {332, 328},
          {300, 336}, {268, 328}, {234, 298}, {210, 252}, {202, 196}, {210, 122}, {244, 82}};
}

// Only the right half is listed, starting and ending on the centre line at x = 300, and Mirror
// supplies the rest. The width at each height comes from Figure::TorsoX, so the outline follows
// the figure's measurements there.
Pts TorsoOutline() {
  Pts r = {{300, 364}, {322, 364}};
  for (double y : {382.0, 398.0, 430.0, 470.0, 520.0, 570.0, 610.0, 660.0, 710.0, 760.0})
    r.push_back({Figure::TorsoX(y), y});
  r.push_back({360, 790});
  r.push_back({300, 800});
  return Mirror(r);
}

// The loop goes down the outer edge, round the foot and back up the inner edge. The inner heights
// are listed from bottom to top for that reason; in the other order the outline would cross
// itself.
Pts LegOutline() {  // the right leg, foot included
  Pts p;
  for (double y : {730.0, 820.0, 920.0, 1000.0, 1060.0, 1140.0, 1220.0, 1300.0, 1345.0})
    p.push_back({Figure::LegOuter(y), y});
  p.insert(p.end(), {{352, 1380}, {356, 1408}, {346, 1426}, {328, 1428}, {318, 1408}, {322, 1372}});
  for (double y : {1345.0, 1300.0, 1220.0, 1140.0, 1060.0, 1000.0, 900.0, 820.0, 780.0})
    p.push_back({Figure::LegInner(y), y});
  return p;
}

// Goes down the outer edge from the shoulder to y = 790 and back up the inner edge, closing near
// the armpit. DrawArm mirrors this outline for the other side.
Pts ArmOutline() {  // the right arm down to the wrist
  Pts p = {{372, 384}, {398, 394}};
  for (double y : {430.0, 480.0, 560.0, 620.0, 700.0, 790.0}) p.push_back({Figure::ArmOuter(y), y});
  for (double y : {790.0, 700.0, 620.0, 560.0, 480.0}) p.push_back({Figure::ArmInner(y), y});
  p.push_back({400, 452});
  return p;
}

void SkinFill(cairo_t* cr, const Pts& pts, Rgba skin, double shadeX0 = 0, double shadeX1 = 0) {
  PathOf(cr, pts);
  // Equal ends, as with the defaults, mean a flat fill. The test is for inequality and not for
  // order because the left limbs pass their ends reversed: the first x is the inner edge, which
  // gets the darker skin on both sides.
  if (shadeX1 != shadeX0) {
    art::LinearSource(cr, shadeX0, 0, shadeX1, 0, {{0, Darker(skin, 0.1)}, {0.45, skin}, {1, Lighter(skin, 0.08)}});
  } else {
    art::Source(cr, skin);
  }
  // The fill keeps the path so that the darker contour can be stroked along the same outline.
  cairo_fill_preserve(cr);
  art::Source(cr, WithAlpha(Darker(skin, 0.42), 0.85));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
}

// The points describe the right hand, and X mirrors each of them for the other side. The hand
// begins at y = 784 while the arm ends at 790, and this overlap closes the wrist.
void Hand(cairo_t* cr, double side, Rgba skin) {
  auto X = [&](double x) { return side > 0 ? x : Mx(x); };
  Pts p = {{X(452), 784}, {X(476), 786}, {X(484), 812}, {X(482), 842}, {X(474), 862},
           {X(462), 860}, {X(456), 840}, {X(450), 820}, {X(449), 800}};
  SkinFill(cr, p, skin);
  Fold(cr, {{X(452), 806}, {X(450), 822}, {X(456), 832}}, Darker(skin, 0.35), 2, 0.6);
}

// One arm with its hand; drawn as a layer of its own behind the body, so the body's picture
// does not stretch over the empty space beside the waist.
void DrawArm(cairo_t* cr, Rgba skin, int side) {
  Pts arm = ArmOutline();
  if (side < 0) arm = MirrorX(arm);
  double ai = side > 0 ? 404 : Mx(404), ao = side > 0 ? 470 : Mx(470);
  SkinFill(cr, arm, skin, ai, ao);
  Hand(cr, side, skin);
}

// The order of painting hides the joins: the torso covers the lower end of the neck, and the head,
// painted last, covers its upper end and the inner part of the ears. The arms are not painted here
// but have layers of their own.
void DrawBody(cairo_t* cr, Rgba skin) {
  Rgba shade = Darker(skin, 0.12);
  for (int side : {1, -1}) {
    Pts leg = LegOutline();
    if (side < 0) leg = MirrorX(leg);
    double li = side > 0 ? 306 : Mx(306), lo = side > 0 ? 390 : Mx(390);
    SkinFill(cr, leg, skin, li, lo);
    // knee and shin light
    double kx = side > 0 ? 342 : Mx(342);
    art::RadialSource(cr, kx, 1060, 2, 22, {{0, WithAlpha(Lighter(skin, 0.5), 0.5)}, {1, WithAlpha(skin, 0)}});
    art::Ellipse(cr, kx, 1060, 22, 16);
    cairo_fill(cr);
  }
  // neck
  Pts neck = {{280, 300}, {320, 300}, {324, 372}, {300, 380}, {276, 372}};
  SkinFill(cr, neck, skin);
  SkinFill(cr, TorsoOutline(), skin);
  // soft shade under the chin and at the collarbones
  art::RadialSource(cr, 300, 340, 2, 26, {{0, WithAlpha(shade, 0.6)}, {1, WithAlpha(shade, 0)}});
  art::Ellipse(cr, 300, 340, 26, 12);
  cairo_fill(cr);
  Fold(cr, {{262, 392}, {280, 398}, {292, 396}}, Darker(skin, 0.3), 2, 0.5);
  Fold(cr, {{338, 392}, {320, 398}, {308, 396}}, Darker(skin, 0.3), 2, 0.5);
  Fold(cr, {{300, 560}, {300, 600}, {300, 610}}, Darker(skin, 0.3), 2, 0.35);
  // ears, then the head over them
  for (double x : {204.0, 396.0}) {
    // Each ear is 26 wide and centred near the edge of the head, so the head painted afterwards
    // leaves roughly the outer half in view.
    art::Ellipse(cr, x, 226, 13, 24);
    art::Source(cr, skin);
    cairo_fill_preserve(cr);
    art::Source(cr, WithAlpha(Darker(skin, 0.42), 0.85));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  SkinFill(cr, HeadOutline(), skin);
}

// Only lays the path and paints nothing. FaceBase fills and strokes it and Iris clips to it, so a
// change here moves the eye white and the visible edge of the iris together.
void EyeWhite(cairo_t* cr, double cx) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 30, kEyeY + 2);
  cairo_curve_to(cr, cx - 22, kEyeY - 24, cx + 20, kEyeY - 26, cx + 30, kEyeY - 4);
  cairo_curve_to(cr, cx + 24, kEyeY + 20, cx - 18, kEyeY + 24, cx - 30, kEyeY + 2);
  cairo_close_path(cr);
}

// Paints the features that belong to the skin tone's own picture. The eyes stay plain white, since
// the iris is painted by the lens style in FaceStyles, and the lips are a blend of the skin with a
// muted red.
void FaceBase(cairo_t* cr, Rgba skin) {
  for (double cx : {kEyeLX, kEyeRX}) {
    double dir = cx < 300 ? -1 : 1;
    (void)dir;
    EyeWhite(cr, cx);
    art::Source(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    art::Source(cr, WithAlpha(Darker(skin, 0.5), 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // the upper lid line every face has
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 31, kEyeY + 3);
    cairo_curve_to(cr, cx - 22, kEyeY - 25, cx + 20, kEyeY - 27, cx + 31, kEyeY - 4);
    art::Source(cr, Hex(0x3B2420));
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // crease
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 22, kEyeY - 22);
    cairo_curve_to(cr, cx - 10, kEyeY - 32, cx + 12, kEyeY - 32, cx + 24, kEyeY - 22);
    art::Source(cr, WithAlpha(Darker(skin, 0.35), 0.6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // nose
  Fold(cr, {{296, 258}, {292, 266}, {300, 270}}, Darker(skin, 0.4), 2.2, 0.7);
  art::Source(cr, WithAlpha(Lighter(skin, 0.5), 0.35));
  art::Ellipse(cr, 302, 250, 3, 7);
  cairo_fill(cr);
  // natural lips
  cairo_new_path(cr);
  cairo_move_to(cr, 281, 296);
  cairo_curve_to(cr, 292, 292, 308, 292, 319, 296);
  cairo_curve_to(cr, 310, 309, 290, 309, 281, 296);
  art::Source(cr, art::Mix(skin, Hex(0xE07A7A), 0.45));
  cairo_fill(cr);
  // a small smile: the lip line lifts at the corners
  Fold(cr, {{280, 294}, {300, 303}, {320, 294}}, Darker(skin, 0.5), 1.8, 0.85);
}

void Turban(cairo_t* cr, Rgba c) {
  Pts p = {{300, 56},  {360, 62},  {404, 110}, {410, 160}, {380, 172}, {330, 160},
           {300, 158}, {270, 160}, {220, 172}, {190, 160}, {196, 110}, {240, 62}};
  // The two numbers after the colour match the top and bottom of the outline, here 56 and 172. If
  // the points move up or down, these should follow; the same holds for the knot with 30 and 82.
  Cloth(cr, p, c, 56, 172);
  // Each fold is an arch whose ends sit 10 below y and whose middle sits 6 above it, so the first
  // runs from 106 up to 90 and back. The knot is painted afterwards, over the top of the wrap.
  for (double y : {96.0, 124.0, 150.0}) Fold(cr, {{214, y + 10}, {300, y - 6}, {386, y + 10}}, Darker(c, 0.25), 3, 0.5);
  Pts knot = {{300, 30}, {334, 40}, {340, 70}, {300, 82}, {262, 70}, {266, 40}};
  Cloth(cr, knot, c, 30, 82);
}

void Robe(cairo_t* cr, Rgba c) {
  Pts body = {{300, 460}, {322, 400}, {350, 372}, {408, 392}, {446, 440}, {452, 560}, {430, 600}, {360, 620},
              {300, 626}, {240, 620}, {170, 600}, {148, 560}, {154, 440}, {192, 392}, {250, 372}, {278, 400}};
  Cloth(cr, body, c, 370, 626);
  // The right lapel is the only one written out, and the left is its mirror image. Both go on
  // after the body of the robe and in a lighter tint, so they stand out from it.
  Pts lapelR = {{300, 466}, {324, 404}, {350, 376}, {360, 392}, {334, 430}};
  Pts lapelL = MirrorX(lapelR);
  Cloth(cr, lapelR, Lighter(c, 0.35), 376, 466, false, 2);
  Cloth(cr, lapelL, Lighter(c, 0.35), 376, 466, false, 2);
}

// Fills the fields that the styles here share and leaves the others at their defaults. A caller
// that needs more, such as the blushes with their alpha, sets it on the result before adding it to
// the list.
Style Make(int slot, const std::string& key, std::vector<LayerFn> layers, std::vector<Variant> vs, int primp = 1) {
  Style s;
  s.slot = slot;
  s.key = key;
  s.layers = std::move(layers);
  s.variants = std::move(vs);
  s.primp = primp;
  return s;
}

}  // namespace

std::vector<Style> BodyStyles() {
  std::vector<Style> out;
  struct Tone {
    const char* key;
    uint32_t skin;
  };
  // Four skin tones; the robe and turban of the make-up close-up come with every body.
  for (Tone t : {Tone{"fair", 0xFFE4D6}, Tone{"light", 0xF3C9A6}, Tone{"tan", 0xD29A72}, Tone{"deep", 0x8E5B3E}}) {
    // The layers capture this colour by value because they are called after the loop has moved on;
    // a reference would dangle. They ignore the colour argument they are given, since a body's
    // colour is fixed by its tone.
    Rgba skin = Hex(t.skin);
    Style s = Make(
        Body, t.key,
        {[skin](cairo_t* cr, Rgba) { DrawBody(cr, skin); }, [skin](cairo_t* cr, Rgba) { FaceBase(cr, skin); },
         [](cairo_t* cr, Rgba) { Turban(cr, Hex(0xFFF1F6)); }, [](cairo_t* cr, Rgba) { Robe(cr, Hex(0xFFC4DC)); },
         [skin](cairo_t* cr, Rgba) { DrawArm(cr, skin, 1); }, [skin](cairo_t* cr, Rgba) { DrawArm(cr, skin, -1); }},
        {{"", 0, {}, 0, 0}}, 0);
    out.push_back(s);
  }
  return out;
}

namespace {

// Paints both eyes in one layer. The iris, 38 units across, is cut to the shape of the eye white,
// so the lids appear to cover its edges.
void Iris(cairo_t* cr, Rgba c) {
  for (double cx : {kEyeLX, kEyeRX}) {
    cairo_save(cr);
    EyeWhite(cr, cx);
    cairo_clip(cr);
    // Moves each iris 2 units towards the nose, to x = 258 and x = 342, so that the gaze meets
    // slightly instead of staring straight ahead.
    double ix = cx + (cx < 300 ? 2 : -2);
    art::RadialSource(cr, ix, kEyeY + 2, 2, 20, {{0, Lighter(c, 0.25)}, {0.6, c}, {1, Darker(c, 0.45)}});
    art::Circle(cr, ix, kEyeY - 1, 19);
    cairo_fill(cr);
    art::Source(cr, Darker(c, 0.75));
    art::Circle(cr, ix, kEyeY - 1, 8.5);
    cairo_fill(cr);
    art::Source(cr, WithAlpha(Darker(c, 0.6), 0.35));
    // A dark band across the top of the iris, from y = 198 to 208, which reads as the shadow of
    // the lid. It is a plain rectangle wider than the iris and needs the clip to take the eye's
    // shape.
    cairo_rectangle(cr, ix - 22, kEyeY - 24, 44, 10);
    cairo_fill(cr);
    // The clip ends here, so the highlights are painted whole. Their offsets are the same for both
    // eyes and not mirrored, as if one light shone on the face.
    cairo_restore(cr);
    art::Source(cr, Hex(0xFFFFFF, 0.95));
    art::Circle(cr, ix - 6, kEyeY - 8, 5.5);
    cairo_fill(cr);
    art::Circle(cr, ix + 7, kEyeY + 6, 2.6);
    cairo_fill(cr);
  }
}

void Brows(cairo_t* cr, Rgba c, double lift, double thick) {
  for (double cx : {kEyeLX, kEyeRX}) {
    // The sign points away from the nose: -1 for the eye on the left, 1 for the other. Subtracting
    // s times a distance goes to the inner end of the brow and adding it goes to the outer end.
    double s = cx < 300 ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 26, kEyeY - 36);
    // The lift raises the control points but not the ends, so a larger value bends the brow into
    // an arch. The thickness lowers only the returning edge: with lift 0 and thickness 3 the outer
    // control points lie at y = 170 and 179.
    cairo_curve_to(cr, cx - s * 6, kEyeY - 50 - lift, cx + s * 14, kEyeY - 52 - lift, cx + s * 32, kEyeY - 40);
    cairo_curve_to(cr, cx + s * 14, kEyeY - 46 - lift + thick, cx - s * 6, kEyeY - 44 - lift + thick, cx - s * 26,
                   kEyeY - 36);
    art::Source(cr, c);
    cairo_fill(cr);
  }
}

void Liner(cairo_t* cr, Rgba c, double wing) {
  for (double cx : {kEyeLX, kEyeRX}) {
    double s = cx < 300 ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 30, kEyeY + 1);
    cairo_curve_to(cr, cx - s * 20, kEyeY - 27, cx + s * 20, kEyeY - 29, cx + s * 31, kEyeY - 5);
    // The wing moves the tip outwards and, by 0.6 of that, upwards. At 0 the tip is 36 out and 12
    // up from the eye's centre, and at 10 it is 46 out and 18 up.
    cairo_line_to(cr, cx + s * (36 + wing), kEyeY - 12 - wing * 0.6);
    cairo_line_to(cr, cx + s * 30, kEyeY);
    cairo_curve_to(cr, cx + s * 18, kEyeY - 21, cx - s * 18, kEyeY - 21, cx - s * 30, kEyeY + 1);
    art::Source(cr, c);
    cairo_fill(cr);
  }
}

void Lashes(cairo_t* cr, Rgba c, double len, int count) {
  for (double cx : {kEyeLX, kEyeRX}) {
    double s = cx < 300 ? -1 : 1;
    // a thicker lash line along the lid, then flicks at the outer corner
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 10, kEyeY - 23);
    cairo_curve_to(cr, cx + s * 10, kEyeY - 26, cx + s * 24, kEyeY - 16, cx + s * 32, kEyeY - 6);
    art::Source(cr, c);
    // The lash line gets thicker with the number of lashes: 3.2 for two and 4.25 for five. The
    // flicks below reuse the colour and the round caps set here and change only the width.
    cairo_set_line_width(cr, 2.5 + count * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < count; ++i) {
      // A single lash would divide by zero, so it gets t = 1, the outermost place. Otherwise t
      // runs from 0 to 1 towards the outer corner.
      double t = count == 1 ? 1 : double(i) / (count - 1);
      double x = cx + s * (8 + 24 * t), y = kEyeY - 24 + 18 * t * t;
      // Lashes grow towards the outer corner, from 0.7 to 1.2 times the given length. With length
      // 10 and three lashes they come out at 7, 9.5 and 12.
      double l = len * (0.7 + 0.5 * t);
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + s * l * 0.2, y - l * 0.5, x + s * l * 0.6, y - l * 0.7, x + s * l * 0.95, y - l * 0.55);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
    }
  }
}

void Shadow(cairo_t* cr, Rgba c, double height) {
  for (double cx : {kEyeLX, kEyeRX}) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34, kEyeY + 2);
    // The upper edge rises with the height while the lower edge stays on the lid, so a larger
    // value only makes the band taller.
    cairo_curve_to(cr, cx - 26, kEyeY - 30 - height, cx + 26, kEyeY - 32 - height, cx + 38, kEyeY - 4);
    cairo_curve_to(cr, cx + 20, kEyeY - 26, cx - 20, kEyeY - 26, cx - 34, kEyeY + 2);
    // The colour is clear at the top and strongest at the eye's middle. At height 6 the fade runs
    // from y = 186 to 222, starting at the same height as the upper control point on the left, so
    // move both together.
    art::LinearSource(cr, 0, kEyeY - 30 - height, 0, kEyeY,
                      {{0, WithAlpha(c, 0)}, {0.5, WithAlpha(c, 0.6)}, {1, WithAlpha(c, 0.85)}});
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void Blush(cairo_t* cr, Rgba c, double r, bool lines) {
  for (double cx : {238.0, 362.0}) {
    // The colour fades to nothing at distance r, which is also the half width of the ellipse, so
    // the blush has no hard edge at its sides.
    art::RadialSource(cr, cx, 266, 1, r, {{0, WithAlpha(c, 0.75)}, {1, WithAlpha(c, 0)}});
    art::Ellipse(cr, cx, 266, r, r * 0.7);
    cairo_fill(cr);
    if (lines)
      for (int i = 0; i < 3; ++i) Fold(cr, {{cx - 10 + 8 * i, 270}, {cx - 6 + 8 * i, 262}}, Darker(c, 0.3), 2, 0.6);
  }
}

// Reaches 3 units further than the natural lips of FaceBase at each corner, 278 to 322 against 281
// to 319, so that the lipstick covers them. The lip line is drawn again because the fill hides the
// one underneath.
void Lips(cairo_t* cr, Rgba c, bool gloss) {
  cairo_new_path(cr);
  cairo_move_to(cr, 278, 295);
  cairo_curve_to(cr, 286, 287, 294, 286, 300, 291);
  cairo_curve_to(cr, 306, 286, 314, 287, 322, 295);
  cairo_curve_to(cr, 314, 312, 286, 312, 278, 295);
  cairo_close_path(cr);
  art::LinearSource(cr, 0, 288, 0, 312, {{0, Darker(c, 0.1)}, {0.5, c}, {1, Lighter(c, 0.1)}});
  cairo_fill(cr);
  Fold(cr, {{279, 295}, {300, 302}, {321, 295}}, Darker(c, 0.45), 1.6, 0.9);
  if (gloss) {
    art::Source(cr, Hex(0xFFFFFF, 0.7));
    art::Ellipse(cr, 306, 304, 7, 2.6);
    cairo_fill(cr);
  }
}

}  // namespace

// Styles for the same slot often share one painter and differ in the numbers written into their
// lambda, as the two brows do. A new shape of this kind needs another Make with other numbers, and
// a new colour needs only another variant.
std::vector<Style> FaceStyles() {
  std::vector<Style> out;
  // Lenses: every colour is its own picture (make-up slots take no colour shift).
  Style lens = Make(Eyes, "lens", {[](cairo_t* cr, Rgba c) { Iris(cr, c); }},
                    {{"brown", 0x6B3E22, {}, 0, 0},
                     {"blue", 0x3C7FD0, {}, 2, 300},
                     {"green", 0x3E9A62, {}, 3, 0},
                     {"violet", 0x8A52C8, {}, 5, 8},
                     {"grey", 0x7B8794, {}, 2, 400}});
  out.push_back(lens);
  out.push_back(Make(Eyebrow, "brow_soft", {[](cairo_t* cr, Rgba c) { Brows(cr, c, 0, 3); }},
                     {{"brown", 0x5A3A26, {}, 0, 0}, {"black", 0x2A1D1A, {}, 1, 0}, {"blonde", 0xB98A52, {}, 2, 200}}));
  out.push_back(
      Make(Eyebrow, "brow_arch", {[](cairo_t* cr, Rgba c) { Brows(cr, c, 6, 6); }}, {{"brown", 0x4A2E1E, {}, 3, 0}}));
  out.push_back(Make(Eyeliner, "liner", {[](cairo_t* cr, Rgba c) { Liner(cr, c, 0); }},
                     {{"black", 0x1E1418, {}, 1, 0}, {"brown", 0x4A2A1A, {}, 2, 150}}));
  out.push_back(Make(Eyeliner, "liner_wing", {[](cairo_t* cr, Rgba c) { Liner(cr, c, 10); }},
                     {{"black", 0x1E1418, {}, 3, 0}, {"navy", 0x22306A, {}, 5, 6}}));
  out.push_back(
      Make(Eyelash, "lash_natural", {[](cairo_t* cr, Rgba c) { Lashes(cr, c, 7, 2); }}, {{"", 0x2A1A18, {}, 0, 0}}));
  out.push_back(
      Make(Eyelash, "lash_long", {[](cairo_t* cr, Rgba c) { Lashes(cr, c, 10, 3); }}, {{"", 0x1A1012, {}, 2, 250}}));
  out.push_back(
      Make(Eyelash, "lash_doll", {[](cairo_t* cr, Rgba c) { Lashes(cr, c, 13, 5); }}, {{"", 0x120A0C, {}, 4, 0}}));
  out.push_back(Make(Eyeshadow, "shadow", {[](cairo_t* cr, Rgba c) { Shadow(cr, c, 6); }},
                     {{"peach", 0xF2A07A, {}, 1, 0},
                      {"rose", 0xE06A9A, {}, 2, 200},
                      {"violet", 0x9A6AD8, {}, 3, 0},
                      {"gold", 0xE0B040, {}, 5, 10}}));
  Style blush = Make(Blusher, "blush", {[](cairo_t* cr, Rgba c) { Blush(cr, c, 26, false); }},
                     {{"pink", 0xFF7FA0, {}, 1, 0}, {"coral", 0xFF8A64, {}, 2, 150}, {"berry", 0xD04A7A, {}, 3, 0}});
  // Deeper skin needs a stronger blush to show; fair skin a lighter touch.
  blush.alpha = {0.7, 0.8, 0.95, 1};
  // The list takes a copy, so the alpha has to be set before this line; a later change to the
  // local style would not reach the list.
  out.push_back(blush);
  Style blushDots =
      Make(Blusher, "blush_lines", {[](cairo_t* cr, Rgba c) { Blush(cr, c, 22, true); }}, {{"", 0xFF6F91, {}, 4, 0}});
  // The four factors follow the order of the tones in BodyStyles: fair, light, tan, deep.
  // Reordering the tones there means reordering these as well as those of the plain blush.
  blushDots.alpha = {0.8, 0.85, 1, 1};
  out.push_back(blushDots);
  out.push_back(Make(Lipstick, "lip", {[](cairo_t* cr, Rgba c) { Lips(cr, c, false); }},
                     {{"nude", 0xD98C84, {}, 0, 0}, {"red", 0xD0203A, {}, 2, 200}, {"coral", 0xF0664E, {}, 3, 0}}));
  // Uses the same lip shape as the plain lipstick, and the flag adds a small white highlight on
  // the lower lip, right of the centre line.
  out.push_back(Make(Lipstick, "lip_gloss", {[](cairo_t* cr, Rgba c) { Lips(cr, c, true); }},
                     {{"pink", 0xF06292, {}, 1, 0}, {"plum", 0x8E2A5E, {}, 5, 8}}));
  return out;
}

}  // namespace girl
