// Head icons: round avatars of young women, one look per id.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

// Draws round avatar pictures from a table of looks and registers each one as a sprite drawing.
// AddHeads stores a callback per table row; running it takes that row through DrawHead, which
// scales the context to 200 units across and paints back to front: disc, rear hair, body, ears,
// face, features, front hair, ornament, border. The painters place their parts by offsets from one
// face centre. They work through the cairo context, where a path and a source are set up and a
// fill or stroke then uses up the path, so the order of calls inside a painter matters too.
enum class Hair { Long, Bob, Ponytail, Buns, Curly, Wavy, Pixie, Braid, HighBun };
enum class Fringe { Straight, Side, Parted };
// Happy closes both eyes and Wink closes one; Features makes that choice, and Eye then ignores the
// iris colour for a closed eye.
enum class Eyes { Round, Almond, Happy, Wink };
enum class Mouth { Smile, Open, Grin, Lips };
// The extras are drawn at different depths: Earrings in Ears, Freckles in Face, the others in
// Accessory on top of the hair. A new value needs a case in one of these, since the default branch
// in Accessory draws nothing.
enum class Extra { None, Bow, Headband, Flower, Glasses, Earrings, StarClip, Freckles };

// Colours are plain RGB numbers that go through Hex. The fields are filled by position in kLooks,
// and the five colours share one type, so swapping two of them in a row still compiles and just
// paints the wrong part.
struct Look {
  uint32_t skin, hair, eyes, bg, top;
  Hair style;
  Fringe fringe;
  Eyes eyeShape;
  Mouth mouth;
  Extra extra;
  // It also colours earrings, glasses frames and the ponytail's band, and that band is drawn
  // whatever `extra` says.
  uint32_t accent;  // the colour of the bow, band or flower
};

// One row per head id, from 1000.
const Look kLooks[] = {
    {0xFFE0CC, 0x4A2C2A, 0x6B3E26, 0xFFC8E0, 0xFF7EB6, Hair::Long, Fringe::Straight, Eyes::Round, Mouth::Open,
     Extra::Bow, 0xFF4F8B},
    {0xF6C9A8, 0xF3C76A, 0x3C8DDE, 0xC9E7FF, 0x9B5DE5, Hair::Ponytail, Fringe::Side, Eyes::Almond, Mouth::Smile,
     Extra::Earrings, 0xFFC93C},
    {0xC98E6A, 0x1E1420, 0x4A2A18, 0xFFE3A8, 0xFF9A5C, Hair::Curly, Fringe::Straight, Eyes::Happy, Mouth::Grin,
     Extra::Headband, 0xFF6F91},
    {0xFFE7D6, 0xF07AB0, 0x8E4FE0, 0xE6D6FF, 0x6EE0B0, Hair::Buns, Fringe::Straight, Eyes::Round, Mouth::Open,
     Extra::StarClip, 0xFFC93C},
    {0x8D5A3E, 0x1A1014, 0x3A2010, 0xCFF3E4, 0xFFC93C, Hair::Braid, Fringe::Parted, Eyes::Almond, Mouth::Lips,
     Extra::Earrings, 0xFFC93C},
    {0xF3D2B8, 0xB0452E, 0x3E8E5A, 0xFFD6C8, 0x4A9EE8, Hair::Wavy, Fringe::Side, Eyes::Wink, Mouth::Smile,
     Extra::Freckles, 0xFF7A7A},
    {0xE9B892, 0x2A1A18, 0x5A3420, 0xD6ECFF, 0xE0468C, Hair::Bob, Fringe::Straight, Eyes::Round, Mouth::Lips,
     Extra::Glasses, 0x5A2A6E},
    {0xFFE0CC, 0xB9A2F0, 0x7A4FD0, 0xFFE0F0, 0xFFFFFF, Hair::Long, Fringe::Parted, Eyes::Almond, Mouth::Smile,
     Extra::Flower, 0xFF8FBF},
    {0xB87450, 0x3A2418, 0x3A2010, 0xFFD3E6, 0x9B5DE5, Hair::HighBun, Fringe::Side, Eyes::Happy, Mouth::Open,
     Extra::Earrings, 0xFF7EB6},
    {0xF6D5BE, 0x6A3A22, 0x3C7A3C, 0xE8F8D0, 0xFF7EB6, Hair::Pixie, Fringe::Side, Eyes::Round, Mouth::Grin,
     Extra::StarClip, 0x6FD6FF},
    {0xFADCC6, 0xECE3D6, 0x4AA8E8, 0xDCD0FF, 0x5B2A86, Hair::Wavy, Fringe::Parted, Eyes::Almond, Mouth::Lips,
     Extra::Headband, 0xFFC93C},
    {0x6E4230, 0x24160E, 0x2E1A0E, 0xFFE9B8, 0x6EE0B0, Hair::Curly, Fringe::Parted, Eyes::Round, Mouth::Smile,
     Extra::Flower, 0xFFC93C},
    {0xF3CDB0, 0x8A4A2A, 0x6B3E26, 0xFFDCE9, 0x7CC8FF, Hair::Ponytail, Fringe::Straight, Eyes::Wink, Mouth::Open,
     Extra::Bow, 0x7CC8FF},
    {0xFFE4D2, 0x2A2A3A, 0x2A2A3A, 0xCDEFF5, 0xFF7A7A, Hair::Bob, Fringe::Side, Eyes::Almond, Mouth::Smile,
     Extra::Earrings, 0xC9A0FF},
    {0xD9A07A, 0xD98A3A, 0x6B4A1E, 0xFFE8D0, 0x9B5DE5, Hair::Braid, Fringe::Straight, Eyes::Happy, Mouth::Grin,
     Extra::Freckles, 0xFF9A5C},
    {0xFFE0CC, 0x6FB8F0, 0x3A6EC8, 0xFFF0C8, 0xFF7EB6, Hair::Buns, Fringe::Parted, Eyes::Round, Mouth::Smile,
     Extra::Bow, 0xFFFFFF},
    {0xA56A48, 0x4A2818, 0x3A2010, 0xE6DAFF, 0xFF9CCB, Hair::Long, Fringe::Side, Eyes::Almond, Mouth::Lips,
     Extra::Glasses, 0xE0468C},
    {0xF8D8C0, 0xF7DC8A, 0x5AA0D8, 0xFFD0E4, 0x6EE0B0, Hair::HighBun, Fringe::Straight, Eyes::Wink, Mouth::Open,
     Extra::Flower, 0xFF6F91},
    {0xEBC1A0, 0x6A2A4A, 0x5A2A4A, 0xD8F5E8, 0xFFC93C, Hair::Pixie, Fringe::Parted, Eyes::Round, Mouth::Lips,
     Extra::Headband, 0x9B5DE5},
};

// Hair, face and features move with this point, but the disc and its border have their own centre
// at 100, 100 in DrawHead, and the top's lower edge is fixed at y 204.
constexpr double kCx = 100, kCy = 104;  // face centre on the 200 px avatar
constexpr double kFaceRx = 46, kFaceRy = 54;

void Scaled(cairo_t* cr, int w) {
  double k = w / 200.0;
  cairo_scale(cr, k, k);
}

// Appends the face outline to the current path. The points are in units of the face radii: 0, 1 is
// the chin at y 104 + 54 = 158, and 0.66, 0.7 is a jaw corner at about 130, 142. Each point on the
// right has a mirrored one on the left, so change them in pairs.
void FaceShape(cairo_t* cr) {
  std::vector<std::pair<double, double>> u = {{0, -1},    {0.74, -0.86}, {0.99, -0.32}, {0.93, 0.24},   {0.66, 0.7},
                                              {0.0, 1.0}, {-0.66, 0.7},  {-0.93, 0.24}, {-0.99, -0.32}, {-0.74, -0.86}};
  // Overwrites the unit points with avatar coordinates in place.
  for (auto& p : u) p = {kCx + p.first * kFaceRx, kCy + p.second * kFaceRy};
  SmoothClosed(cr, u);
}

// Sets the hair gradient as the source and leaves the path alone, so it can be called after the
// path is built. The y range is the gradient's, not the shape's: a shape that covers just part of
// it shows just part of the shading.
void HairFill(cairo_t* cr, const Look& l, double y0, double y1) {
  Rgba h = Hex(l.hair);
  LinearSource(cr, 0, y0, 0, y1, {{0, Lighter(h, 0.18)}, {0.5, h}, {1, Darker(h, 0.22)}});
}

// The outline is derived from the hair colour, so dark and pale hair both get a line that suits
// them. The brows use it too.
Rgba HairLine(const Look& l) { return Darker(Mix(Hex(l.hair), Hex(pal::kOutline), 0.35), 0.35); }

// Fills the current path with the source the caller has already set and puts a line of `width`
// around it, then clears the path. The stroke is twice as wide because it is centred on the edge
// and the fill then covers its inner half. With overlapping shapes in one path this also hides the
// lines inside the joined area. A translucent fill would let the inner half show through.
void FillWithLine(cairo_t* cr, Rgba line, double width) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Setting the line colour replaces the context's source, which could free the gradient. The
  // extra reference keeps it alive until it is set again; the context then holds its own reference
  // and this one is dropped.
  cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
  Source(cr, line);
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
  cairo_fill(cr);
}

// Draws the hair that lies behind the head. Each style gathers its shapes into one path, so they
// get a single gradient and a single outer line. The middle is later covered by the face, which
// leaves the rim and the parts hanging at the sides in view.
void BackHair(cairo_t* cr, const Look& l) {
  Rgba line = HairLine(l);
  cairo_new_path(cr);
  switch (l.style) {
    case Hair::Long:
      // Runs down to y 208, below the disc's bottom at 190; DrawHead's clip cuts off the rest.
      RoundedRect(cr, kCx - 62, kCy - 66, 124, 170, 56);
      break;
    case Hair::Wavy: {
      // One closed outline, built clockwise: over the crown, down the right side, across the
      // bottom and up the left. The points must stay in this order or the curve would cross
      // itself.
      std::vector<std::pair<double, double>> p;
      for (int i = 0; i <= 12; ++i) {
        // Half an ellipse over the crown. Step 0 is the left end at 38, 92, step 6 the top at 100,
        // 32 and step 12 the right end at 162, 92.
        double a = M_PI + i * M_PI / 12;
        p.push_back({kCx + 62 * std::cos(a), kCy - 12 + 60 * std::sin(a)});
      }
      // The side swings between x 162 on even steps and 170 on odd ones, which makes the waves.
      for (int i = 0; i < 6; ++i) p.push_back({kCx + 64 + ((i % 2) ? 6 : -2), kCy + 10 + i * 18});
      p.push_back({kCx + 40, kCy + 112});
      p.push_back({kCx - 40, kCy + 112});
      // Counts down so that the left side is walked upwards to where the outline began. It uses
      // the same offsets as the right side, mirrored.
      for (int i = 5; i >= 0; --i) p.push_back({kCx - 64 - ((i % 2) ? 6 : -2), kCy + 10 + i * 18});
      SmoothClosed(cr, p);
      break;
    }
    case Hair::Bob:
      RoundedRect(cr, kCx - 64, kCy - 66, 128, 118, 52);
      break;
    case Hair::Curly: {
      // A fixed seed gives the curls the same uneven sizes at every redraw.
      Rng rng(31);
      for (int i = 0; i < 14; ++i) {
        // Fourteen circles spread over 1.4 pi, from below the left side (0.8 pi) over the top to
        // below the right side (2.2 pi). Dividing by 13, the number of gaps, makes the last one
        // land on the end.
        double a = M_PI * 0.8 + i * (M_PI * 1.4) / 13;
        Circle(cr, kCx + 54 * std::cos(a), kCy - 10 + 52 * std::sin(a), 17 + rng.Uniform(-2, 2));
      }
      // Curls hanging beside the cheeks, at y 130, 146 and 162, with radii 15, 14 and 13.
      for (int i = 0; i < 3; ++i) {
        Circle(cr, kCx - 58, kCy + 26 + i * 16, 15 - i);
        Circle(cr, kCx + 58, kCy + 26 + i * 16, 15 - i);
      }
      // Fills the middle of the ring of curls.
      Circle(cr, kCx, kCy - 10, 56);
      break;
    }
    case Hair::Ponytail:
      // The tail swings out behind the right ear.
      cairo_move_to(cr, kCx + 30, kCy - 52);
      // The outer edge runs out and down to the tip at 170, 188; the next curve returns along the
      // inner edge to the head, where the scalp circle hides the root.
      cairo_curve_to(cr, kCx + 110, kCy - 70, kCx + 96, kCy + 40, kCx + 70, kCy + 84);
      cairo_curve_to(cr, kCx + 74, kCy + 30, kCx + 70, kCy - 10, kCx + 40, kCy - 20);
      cairo_close_path(cr);
      Circle(cr, kCx, kCy - 10, 58);
      break;
    case Hair::Buns:
      Circle(cr, kCx - 46, kCy - 58, 25);
      Circle(cr, kCx + 46, kCy - 58, 25);
      Circle(cr, kCx, kCy - 10, 58);
      // Brings the hair down beside the cheeks, which the round scalp alone would leave bare.
      RoundedRect(cr, kCx - 58, kCy - 20, 116, 70, 30);
      break;
    case Hair::HighBun:
      Circle(cr, kCx, kCy - 76, 28);
      Circle(cr, kCx, kCy - 10, 57);
      break;
    case Hair::Pixie:
      Circle(cr, kCx, kCy - 12, 56);
      break;
    case Hair::Braid:
      Circle(cr, kCx, kCy - 10, 58);
      RoundedRect(cr, kCx - 58, kCy - 20, 116, 60, 26);
      break;
  }
  // Under the winding rule, overlapping shapes drawn in the same direction stay filled; the
  // even-odd rule would cut holes where two of them overlap.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The range is the same for each style, so short hair uses just the upper part of the gradient.
  // The bob, ending at y 156, stops about 0.71 of the way down.
  HairFill(cr, l, kCy - 90, kCy + 110);
  FillWithLine(cr, line, 2.5);
  if (l.style == Hair::Buns || l.style == Hair::HighBun) {
    // Swirl lines on the buns.
    Source(cr, WithAlpha(Lighter(Hex(l.hair), 0.35), 0.8));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (l.style == Hair::Buns)
      for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Angles between pi and 2 pi lie above the centre because y grows downwards, so this is an
        // arc in the upper part of the bun. The centre must match the bun's circle above.
        cairo_arc(cr, kCx + side * 46, kCy - 58, 14, M_PI * 1.1, M_PI * 1.8);
        cairo_stroke(cr);
      }
    else {
      cairo_new_path(cr);
      cairo_arc(cr, kCx, kCy - 76, 16, M_PI * 1.1, M_PI * 1.8);
      cairo_stroke(cr);
    }
  }
}

// Draws neck and clothes. It runs before Face so that the chin lies over the neck, and the neck
// comes before the top so that the neckline lies over its lower end.
void Body(cairo_t* cr, const Look& l) {
  Rgba skin = Hex(l.skin), line = Darker(Mix(skin, Hex(pal::kOutline), 0.4), 0.3);
  // Neck, with the shade the chin casts.
  RoundedRect(cr, kCx - 15, kCy + 36, 30, 40, 10);
  Source(cr, Darker(skin, 0.08));
  FillWithLine(cr, line, 1.5);
  Ellipse(cr, kCx, kCy + 48, 16, 8);
  Source(cr, Darker(skin, 0.18));
  cairo_fill(cr);
  // Shoulders and a top with a round neckline.
  Rgba top = Hex(l.top);
  cairo_new_path(cr);
  // The shoulders reach below the disc to y 204, so no gap can show at the bottom once the clip
  // has rounded them off.
  cairo_move_to(cr, kCx - 88, 204);
  cairo_curve_to(cr, kCx - 84, kCy + 76, kCx - 50, kCy + 70, kCx - 20, kCy + 68);
  cairo_curve_to(cr, kCx - 10, kCy + 82, kCx + 10, kCy + 82, kCx + 20, kCy + 68);
  cairo_curve_to(cr, kCx + 50, kCy + 70, kCx + 84, kCy + 76, kCx + 88, 204);
  cairo_close_path(cr);
  VerticalSource(cr, kCy + 66, 204, Lighter(top, 0.2), Darker(top, 0.1));
  FillWithLine(cr, Darker(Mix(top, Hex(pal::kOutline), 0.5), 0.2), 2);
  cairo_new_path(cr);
  // The neckline is traced again for a pale trim, because FillWithLine has used up the path. These
  // points must match the neckline curve in the top's outline.
  cairo_move_to(cr, kCx - 20, kCy + 68);
  cairo_curve_to(cr, kCx - 10, kCy + 82, kCx + 10, kCy + 82, kCx + 20, kCy + 68);
  Source(cr, Hex(0xFFFFFF, 0.6));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A small pendant.
  Circle(cr, kCx, kCy + 84, 4);
  Source(cr, Hex(pal::kGold));
  cairo_fill(cr);
}

// Each ear is centred 44 units from the middle, just inside the face's half-width of 46, so Face,
// painted next, covers the inner part and a rim is left showing.
void Ears(cairo_t* cr, const Look& l) {
  Rgba skin = Hex(l.skin), line = Darker(Mix(skin, Hex(pal::kOutline), 0.4), 0.3);
  for (int side : {-1, 1}) {
    Ellipse(cr, kCx + side * (kFaceRx - 2), kCy + 4, 9, 13);
    Source(cr, skin);
    FillWithLine(cr, line, 1.5);
    // Earrings hang here rather than in Accessory, so that front locks drawn later can fall over
    // them.
    if (l.extra == Extra::Earrings) {
      Circle(cr, kCx + side * (kFaceRx - 2), kCy + 22, 4.5);
      Source(cr, Hex(l.accent));
      FillWithLine(cr, Darker(Hex(l.accent), 0.4), 1);
    }
  }
}

void Face(cairo_t* cr, const Look& l) {
  Rgba skin = Hex(l.skin), line = Darker(Mix(skin, Hex(pal::kOutline), 0.4), 0.3);
  cairo_new_path(cr);
  FaceShape(cr);
  // The centre of the light is up and to the left of the face centre, which makes the skin look
  // rounded.
  RadialSource(cr, kCx - 10, kCy - 16, 8, 70, {{0, Lighter(skin, 0.2)}, {0.7, skin}, {1, Darker(skin, 0.06)}});
  FillWithLine(cr, line, 2);
  for (int side : {-1, 1}) {
    // The blush fades to zero alpha at radius 13, the same radius as the circle it fills, so no
    // edge shows.
    RadialSource(cr, kCx + side * 28, kCy + 24, 0, 13, {{0, Hex(0xFF6F91, 0.45)}, {1, Hex(0xFF6F91, 0)}});
    Circle(cr, kCx + side * 28, kCy + 24, 13);
    cairo_fill(cr);
  }
  if (l.extra == Extra::Freckles) {
    // One generator serves both cheeks, so they get different spots, and the fixed seed repeats
    // them at every redraw.
    Rng rng(5);
    Source(cr, WithAlpha(Darker(skin, 0.35), 0.7));
    for (int side : {-1, 1})
      for (int i = 0; i < 4; ++i) {
        Circle(cr, kCx + side * (20 + rng.Uniform(0, 14)), kCy + 16 + rng.Uniform(0, 8), 1.3);
        cairo_fill(cr);
      }
  }
  // Nose: a little shaded tick.
  cairo_new_path(cr);
  cairo_move_to(cr, kCx + 1, kCy + 18);
  cairo_curve_to(cr, kCx + 4, kCy + 22, kCx + 2, kCy + 24, kCx - 2, kCy + 24);
  Source(cr, WithAlpha(Darker(skin, 0.3), 0.8));
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Draws one eye around ex, ey. `side` is -1 for the eye on the left of the picture and 1 for the
// right one; it mirrors the lash and nudges the iris outwards. A closed eye is a single upward
// arch, and nothing else is drawn for it.
void Eye(cairo_t* cr, const Look& l, double ex, double ey, int side, bool closed) {
  Rgba lash = Hex(0x2A1420), iris = Hex(l.eyes);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (closed) {
    cairo_new_path(cr);
    cairo_move_to(cr, ex - 10, ey + 2);
    cairo_curve_to(cr, ex - 5, ey - 7, ex + 5, ey - 7, ex + 10, ey + 2);
    Source(cr, lash);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    return;
  }
  // An almond eye is 22 by 22 units, the other open eyes 21 wide and 26 tall. The parts inside are
  // fractions of these radii, apart from the two glints.
  double rx = l.eyeShape == Eyes::Almond ? 11 : 10.5, ry = l.eyeShape == Eyes::Almond ? 11 : 13;
  Ellipse(cr, ex, ey, rx, ry);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  cairo_save(cr);
  // The white's fill used up the ellipse, so it is built again as a clip that keeps iris, pupil
  // and glints inside the eye.
  Ellipse(cr, ex, ey, rx, ry);
  cairo_clip(cr);
  Ellipse(cr, ex + side * 0.5, ey + 1.5, rx * 0.8, ry * 0.85);
  LinearSource(cr, 0, ey - ry, 0, ey + ry, {{0, Darker(iris, 0.45)}, {0.55, iris}, {1, Lighter(iris, 0.45)}});
  cairo_fill(cr);
  Ellipse(cr, ex + side * 0.5, ey + 2, rx * 0.38, ry * 0.42);
  Source(cr, Hex(0x1A0A14));
  cairo_fill(cr);
  // The glints are not mirrored by `side`: both eyes have the big one at the upper left, as if lit
  // by one lamp.
  Circle(cr, ex - 3.5, ey - 4, 3.6);
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  Circle(cr, ex + 3.5, ey + 5, 1.7);
  cairo_fill(cr);
  cairo_restore(cr);
  // Upper lash line with a flick at the outer corner.
  cairo_new_path(cr);
  // Runs from the inner corner to the outer one. For a round right eye at x 119 that is 107.5 to
  // 130.5, and the flick ends at 134.5. It comes after the restore because it lies partly outside
  // the eye's clip.
  cairo_move_to(cr, ex - side * (rx + 1), ey + 1);
  cairo_curve_to(cr, ex - side * rx * 0.6, ey - ry - 2, ex + side * rx * 0.6, ey - ry - 2, ex + side * (rx + 1),
                 ey - 2);
  cairo_line_to(cr, ex + side * (rx + 5), ey - 6);
  Source(cr, lash);
  cairo_set_line_width(cr, 3.6);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, ex - rx * 0.5, ey + ry + 0.5);
  cairo_curve_to(cr, ex - rx * 0.2, ey + ry + 2, ex + rx * 0.2, ey + ry + 2, ex + rx * 0.5, ey + ry + 0.5);
  Source(cr, WithAlpha(lash, 0.5));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Draws eyes, brows and mouth on the bare face. FrontHair runs later, and straight bangs come down
// to about y 89.5, over much of the brows at y 83 to 88.
void Features(cairo_t* cr, const Look& l) {
  double ey = kCy + 4;
  for (int side : {-1, 1}) {
    // A wink closes the eye on the right of the picture.
    bool closed = l.eyeShape == Eyes::Happy || (l.eyeShape == Eyes::Wink && side > 0);
    Eye(cr, l, kCx + side * 19, ey, side, closed);
    // Brows.
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + side * 10, ey - 20);
    cairo_curve_to(cr, kCx + side * 16, ey - 25, kCx + side * 24, ey - 25, kCx + side * 30, ey - 21);
    Source(cr, WithAlpha(HairLine(l), 0.85));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  double my = kCy + 33;
  Rgba lipLine = Hex(0x8A2A3A);
  cairo_new_path(cr);
  switch (l.mouth) {
    case Mouth::Smile:
      cairo_move_to(cr, kCx - 10, my - 2);
      cairo_curve_to(cr, kCx - 4, my + 5, kCx + 4, my + 5, kCx + 10, my - 2);
      Source(cr, lipLine);
      cairo_set_line_width(cr, 2.8);
      cairo_stroke(cr);
      break;
    case Mouth::Open:
    case Mouth::Grin: {
      // Both mouths share one outline; a grin is wider, 26 units against 20, and gets teeth below.
      double wdt = l.mouth == Mouth::Grin ? 13 : 10;
      cairo_move_to(cr, kCx - wdt, my - 3);
      cairo_curve_to(cr, kCx - wdt * 0.6, my + 12, kCx + wdt * 0.6, my + 12, kCx + wdt, my - 3);
      cairo_close_path(cr);
      Source(cr, Hex(0x9A2A40));
      FillWithLine(cr, lipLine, 1.2);
      cairo_save(cr);
      // The same outline again, now as a clip for tongue and teeth; keep it in step with the one
      // above.
      cairo_move_to(cr, kCx - wdt, my - 3);
      cairo_curve_to(cr, kCx - wdt * 0.6, my + 12, kCx + wdt * 0.6, my + 12, kCx + wdt, my - 3);
      cairo_close_path(cr);
      cairo_clip(cr);
      // The tongue spans my + 4 to my + 14, but the mouth's lower edge is at about my + 8, so the
      // clip leaves just its top in view.
      Ellipse(cr, kCx, my + 9, wdt * 0.6, 5);
      Source(cr, Hex(0xFF8FA8));
      cairo_fill(cr);
      if (l.mouth == Mouth::Grin) {
        // The teeth start one unit above the mouth's upper edge, so the clip gives them a straight
        // top with no gap.
        cairo_rectangle(cr, kCx - wdt, my - 4, wdt * 2, 4.5);
        Source(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
      }
      cairo_restore(cr);
      break;
    }
    case Mouth::Lips: {
      Rgba lip = Hex(0xE0466E);
      // One closed outline: the first two curves form the upper lip with its dip in the middle,
      // the third returns right to left as the lower lip.
      cairo_move_to(cr, kCx - 10, my);
      cairo_curve_to(cr, kCx - 6, my - 5, kCx - 2, my - 5, kCx, my - 3);
      cairo_curve_to(cr, kCx + 2, my - 5, kCx + 6, my - 5, kCx + 10, my);
      cairo_curve_to(cr, kCx + 6, my + 7, kCx - 6, my + 7, kCx - 10, my);
      cairo_close_path(cr);
      VerticalSource(cr, my - 5, my + 7, Lighter(lip, 0.2), Darker(lip, 0.1));
      FillWithLine(cr, Darker(lip, 0.35), 0.8);
      Ellipse(cr, kCx - 3, my + 3, 3, 1.3);
      Source(cr, Hex(0xFFFFFF, 0.6));
      cairo_fill(cr);
      break;
    }
  }
}

// Draws the hair in front of the face: cap and fringe as one shape, then side locks, shine,
// strands, and the braid or the ponytail's band. It must follow Features, as the fringe lies over
// the forehead and brows.
void FrontHair(cairo_t* cr, const Look& l) {
  Rgba line = HairLine(l);
  double top = kCy - 62;
  cairo_new_path(cr);
  // The cap over the crown, ending at the temples.
  cairo_move_to(cr, kCx - 50, kCy + 2);
  cairo_curve_to(cr, kCx - 60, kCy - 40, kCx - 36, top, kCx, top);
  cairo_curve_to(cr, kCx + 36, top, kCx + 60, kCy - 40, kCx + 50, kCy + 2);
  // The cap has stopped at the right temple, 150, 106. Each fringe has to start there and work
  // back to the left temple at 50, 106, where the outline closes.
  switch (l.fringe) {
    case Fringe::Straight:
      // Blunt bangs in soft points.
      cairo_curve_to(cr, kCx + 46, kCy - 12, kCx + 44, kCy - 18, kCx + 36, kCy - 20);
      for (int i = 0; i < 5; ++i) {
        // Five points, each 14.4 wide, run from x 136 down to 136 - 72 = 64, where the last curve
        // takes over; xm is the middle of each one.
        double x1 = kCx + 36 - (i + 1) * 14.4, xm = x1 + 7.2;
        cairo_curve_to(cr, xm + 3, kCy - 12, xm - 3, kCy - 12, x1, kCy - 22);
      }
      cairo_curve_to(cr, kCx - 44, kCy - 18, kCx - 46, kCy - 12, kCx - 50, kCy + 2);
      break;
    case Fringe::Side:
      // Swept from a right-hand part across the forehead.
      cairo_curve_to(cr, kCx + 44, kCy - 20, kCx + 30, kCy - 30, kCx + 16, kCy - 36);
      cairo_curve_to(cr, kCx - 6, kCy - 20, kCx - 30, kCy - 16, kCx - 46, kCy - 2);
      cairo_curve_to(cr, kCx - 48, kCy + 2, kCx - 50, kCy + 4, kCx - 50, kCy + 2);
      break;
    case Fringe::Parted:
      // The two curves meet at 102, 60, just right of the middle, and fall away to the temples.
      cairo_curve_to(cr, kCx + 40, kCy - 22, kCx + 20, kCy - 40, kCx + 2, kCy - 44);
      cairo_curve_to(cr, kCx - 20, kCy - 40, kCx - 40, kCy - 22, kCx - 50, kCy + 2);
      break;
  }
  cairo_close_path(cr);
  // For these styles the hair hangs in front of the ears; the others leave them bare.
  bool longSides = l.style == Hair::Long || l.style == Hair::Wavy || l.style == Hair::Bob || l.style == Hair::Curly;
  if (longSides)
    for (int side : {-1, 1}) {
      // Locks framing the face down to the jaw or shoulders.
      double bottom = l.style == Hair::Bob ? kCy + 42 : kCy + 80;
      cairo_new_sub_path(cr);
      cairo_move_to(cr, kCx + side * 50, kCy - 20);
      cairo_curve_to(cr, kCx + side * 60, kCy + 10, kCx + side * 58, bottom - 20, kCx + side * 62, bottom);
      cairo_curve_to(cr, kCx + side * 52, bottom - 6, kCx + side * 44, bottom - 30, kCx + side * 44, kCy + 4);
      cairo_close_path(cr);
    }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  HairFill(cr, l, top, kCy + 40);
  FillWithLine(cr, line, 2.5);
  // A band of shine across the crown and a few strands.
  cairo_save(cr);
  cairo_new_path(cr);
  // Two arcs on one circle make a long and a short gleam. The round caps add 3.5 units at each
  // end, so the gap of about 9.7 units between the arcs shows as less than 3.
  cairo_arc(cr, kCx, kCy - 10, 44, M_PI * 1.15, M_PI * 1.55);
  Source(cr, Hex(0xFFFFFF, 0.35));
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kCx, kCy - 10, 44, M_PI * 1.62, M_PI * 1.72);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The strands start close together near the crown and fan out downwards: dx = -20 runs from x 88
  // to x 76.
  for (double dx : {-20.0, 4.0, 24.0}) {
    cairo_move_to(cr, kCx + dx * 0.6, top + 6);
    cairo_curve_to(cr, kCx + dx, top + 20, kCx + dx * 1.1, kCy - 34, kCx + dx * 1.2, kCy - 26);
  }
  Source(cr, WithAlpha(line, 0.35));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);

  if (l.style == Hair::Braid) {
    // A braid over the left shoulder.
    for (int i = 0; i < 5; ++i) {
      // The beads are 17 apart but 22 tall, so each overlaps the one above. They also narrow and
      // drift inwards on the way down.
      double bx = kCx - 52 + i * 2, by = kCy + 6 + i * 17;
      Ellipse(cr, bx, by, 12 - i * 0.8, 11);
      // The gradient is set anew for each bead, over its own height, so each one looks round.
      HairFill(cr, l, by - 11, by + 11);
      FillWithLine(cr, line, 2);
      cairo_new_path(cr);
      cairo_arc(cr, bx, by, 7, M_PI * 1.2, M_PI * 1.7);
      Source(cr, Hex(0xFFFFFF, 0.3));
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
    Circle(cr, kCx - 44, kCy + 92, 5);
    Source(cr, Hex(l.accent));
    FillWithLine(cr, Darker(Hex(l.accent), 0.4), 1);
  }
  if (l.style == Hair::Ponytail) {
    // The band sits where the tail drawn by BackHair leaves the head. It is drawn here so that it
    // lies over the cap.
    RoundedRect(cr, kCx + 34, kCy - 50, 12, 16, 5);
    Source(cr, Hex(l.accent));
    FillWithLine(cr, Darker(Hex(l.accent), 0.4), 1);
  }
}

// Draws the ornament last, on top of the hair. Values that are handled in Ears or Face fall
// through to the default.
void Accessory(cairo_t* cr, const Look& l) {
  Rgba a = Hex(l.accent);
  switch (l.extra) {
    case Extra::Bow:
      DrawBow(cr, kCx + 36, kCy - 50, 40, a);
      break;
    case Extra::Headband: {
      cairo_new_path(cr);
      cairo_arc(cr, kCx, kCy - 6, 54, M_PI * 1.08, M_PI * 1.92);
      Source(cr, Darker(a, 0.35));
      cairo_set_line_width(cr, 11);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      // Keeps the arc for the second, narrower stroke; 11 against 7 units leaves a dark edge of 2
      // on either side.
      cairo_stroke_preserve(cr);
      Source(cr, a);
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
      break;
    }
    case Extra::Flower: {
      double fx = kCx - 40, fy = kCy - 40;
      for (int i = 0; i < 5; ++i) {
        double ang = i * 2 * M_PI / 5;
        Circle(cr, fx + 8 * std::cos(ang), fy + 8 * std::sin(ang), 7.5);
        Source(cr, a);
        FillWithLine(cr, Darker(a, 0.35), 1.2);
      }
      // A second round, after all petals are drawn, covers the outlines that cross neighbouring
      // petals. Its radius, 6.5 against 7.5, leaves a rim of the deeper colour.
      for (int i = 0; i < 5; ++i) {
        double ang = i * 2 * M_PI / 5;
        Circle(cr, fx + 8 * std::cos(ang), fy + 8 * std::sin(ang), 6.5);
        Source(cr, Lighter(a, 0.25));
        cairo_fill(cr);
      }
      Circle(cr, fx, fy, 5);
      Source(cr, Hex(pal::kGold));
      cairo_fill(cr);
      break;
    }
    case Extra::Glasses:
      for (int side : {-1, 1}) {
        // Each lens is centred 19 units from the middle, the same distance Features uses for the
        // eyes; change both together.
        RoundedRect(cr, kCx + side * 19 - 15, kCy - 10, 30, 27, 11);
        Source(cr, Hex(0xFFFFFF, 0.18));
        cairo_fill_preserve(cr);
        Source(cr, a);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
      }
      cairo_new_path(cr);
      // The bridge spans x 96 to 104, exactly the gap between the lenses, and keeps the line width
      // set in the loop.
      cairo_move_to(cr, kCx - 4, kCy - 2);
      cairo_curve_to(cr, kCx - 2, kCy - 6, kCx + 2, kCy - 6, kCx + 4, kCy - 2);
      Source(cr, a);
      cairo_stroke(cr);
      break;
    case Extra::StarClip:
      DrawStar(cr, kCx + 34, kCy - 36, 24, true);
      break;
    default:
      break;
  }
}

// Paints one avatar. Everything between save and restore is clipped to the disc, which lets hair
// and shoulders run past it freely.
void DrawHead(cairo_t* cr, int w, const Look& l) {
  Scaled(cr, w);
  double cx = 100, cy = 100, r = 90;
  SoftShadow(
      cr, [&](cairo_t* c) { Circle(c, cx, cy + 3, r); }, 0, 3, 6, Hex(0x3A1450, 0.35));
  Circle(cr, cx, cy, r);
  Rgba bg = Hex(l.bg);
  RadialSource(cr, cx, cy - 30, 10, r * 1.2, {{0, Lighter(bg, 0.5)}, {1, Darker(bg, 0.06)}});
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  // The seed comes from the look's own colours, so its sparkles are the same at each redraw and
  // usually differ from those of other looks.
  Rng rng(l.bg ^ l.hair);
  for (int i = 0; i < 6; ++i)
    Twinkle(cr, rng.Uniform(20, 180), rng.Uniform(20, 90), rng.Uniform(3, 6), Hex(0xFFFFFF, 0.7));
  // The order is the depth of the picture: each call paints over the earlier ones, and several
  // rely on it to hide their rough edges.
  BackHair(cr, l);
  Body(cr, l);
  Ears(cr, l);
  Face(cr, l);
  Features(cr, l);
  FrontHair(cr, l);
  Accessory(cr, l);
  cairo_restore(cr);
  // The avatar's border.
  cairo_new_path(cr);
  // Drawn after the restore, since the clip would cut off the outer half of the line. The plum
  // stroke covers radii 85.5 to 94.5 and the pale one 87.5 to 92.5, leaving a plum edge of 2 units
  // on both sides.
  Circle(cr, cx, cy, r);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  LinearSource(cr, 0, cy - r, 0, cy + r, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFC2DD)}});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

}  // namespace

// Registers one drawing per row, named by its position: row 0 is "head_1000". Inserting a row in
// the middle renames all heads after it, so new looks belong at the end.
void AddHeads(Registry& r) {
  for (size_t i = 0; i < std::size(kLooks); ++i) {
    const Look& l = kLooks[i];
    // The capture refers to the table element itself, which lives as long as the program, so the
    // callback may run long after this loop. The sprite's height is dropped here.
    r.Add("head_" + std::to_string(1000 + i), [&l](cairo_t* c, int w, int) { DrawHead(c, w, l); });
  }
}

}  // namespace art
