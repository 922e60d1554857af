/*
 * Provides the colours, outlines, gradients, blurred shadows and random numbers that sprite
 * drawings are put together from on a cairo context. The outline builders add to the current path
 * and leave filling or stroking to the caller. Larger effects take a Path callback instead and run
 * it more than once, because filling, stroking or clipping consumes a path; such a callback must
 * therefore produce the same outline on each call. Shadows and glows share one route: measure the
 * path, draw it into an 8-bit mask, blur the mask and paint a colour through it. Apart from the
 * random generator, nothing here keeps state between calls other than what it leaves set on the
 * context.
 */
#include "tools/art/paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

// Takes 0xRRGGBB and ignores higher bits; 0x2A0A3A becomes 42/255, 10/255 and 58/255, or about
// 0.165, 0.039 and 0.227.
Rgba Hex(uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Blends linearly, alpha included: t = 0 gives x and t = 1 gives y. t is not clamped, so values
// outside 0 to 1 overshoot.
Rgba Mix(Rgba x, Rgba y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The white target carries c's own alpha, so the blend leaves opacity alone. A channel of 0.4 at t
// = 0.5 becomes 0.7; Darker makes it 0.2.
Rgba Lighter(Rgba c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Rgba Darker(Rgba c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Rgba WithAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

void Source(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side, or opposite corners would overlap: 40x20 with r = 15
  // gets r = 10 and fully round ends.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo_arc would draw a line from the caller's current point to the
  // start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// Draws a unit circle under a scaled matrix. The path keeps its shape after cairo_restore, so a
// later stroke has an even width instead of a stretched one. rx and ry must not be zero, since a
// matrix that cannot be inverted puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Places points * 2 corners evenly, even ones on the outer radius and odd ones on the inner. With
// turn 0 the first tip points straight up, as y grows downwards; five points give a corner every
// 36 degrees.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = -M_PI / 2 + turn + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
  if (pts.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
  cairo_close_path(cr);
}

// Runs a closed Catmull-Rom curve through all the points, written as one Bezier piece per edge.
// Tension 1 is the usual curve and 0 gives straight edges. With neighbours at x = 0 and x = 60,
// tension 1 puts the control point 60 / 6 = 10 beyond p1. Fewer than three points add nothing.
void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension) {
  size_t n = pts.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 0; i < n; ++i) {
    // Indices wrap round the ring: with n = 4 and i = 3 these are points 2, 3, 0 and 1. Adding n
    // before subtracting 1 keeps the unsigned index from wrapping below zero.
    auto p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
    double k = tension / 6;
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) * k, p1.second + (p2.second - p0.second) * k,
                   p2.first - (p3.first - p1.first) * k, p2.second - (p3.second - p1.second) * k, p2.first, p2.second);
  }
  cairo_close_path(cr);
}

// Two mirrored curves run from the bottom tip to the notch and back. For size 100 around the
// origin, s is 50, the tip lies at y = 47.5 and the notch at y = -22.5.
void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.05, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.05, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

static void AddStops(cairo_pattern_t* p, const Stops& stops) {
  for (auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
}

void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  // The context takes its own reference, so ours can be dropped right after.
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void RadialSource(cairo_t* cr, double cx, double cy, double r0, double r1, const Stops& stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  AddStops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// One box-blur pass along rows (step 1) or columns (step = stride) of an 8-bit plane.
static void BoxPass(std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int len, int lines, int step, int lineStep,
                    int r) {
  // The running sum makes the cost independent of r. src and dst must be different buffers, or the
  // window would read values already blurred.
  int div = 2 * r + 1;
  for (int l = 0; l < lines; ++l) {
    const uint8_t* s = src.data() + l * lineStep;
    uint8_t* d = dst.data() + l * lineStep;
    int sum = 0;
    // Positions outside the line repeat its edge pixel. For 0, 90, 0 and r = 1 the first window is
    // 0 + 0 + 90, which gives 30.
    for (int i = -r; i <= r; ++i) sum += s[std::clamp(i, 0, len - 1) * step];
    for (int i = 0; i < len; ++i) {
      d[i * step] = static_cast<uint8_t>(sum / div);
      // Slides the window one pixel: the one entering on the right is added and the one leaving on
      // the left is subtracted, both held to the line's ends.
      sum += s[std::min(i + r + 1, len - 1) * step] - s[std::max(i - r, 0) * step];
    }
  }
}

// Leaves the caller's current path as it was: cairo_save does not keep paths.
static void BlurredMask(cairo_t* cr, const Path& path, double dx, double dy, double blur, Rgba c, double stroke) {
  // The copy is in user coordinates, so it has to be put back under the same matrix. Restore runs
  // on leaving the function, after cairo_restore on both ways out.
  cairo_path_t* keep = cairo_copy_path(cr);
  struct Restore {
    cairo_t* cr;
    cairo_path_t* path;
    ~Restore() {
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      cairo_path_destroy(path);
    }
  } restorePath{cr, keep};
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  cairo_set_line_width(cr, stroke);
  if (stroke > 0)
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  else
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  // The extents are in user space, while the mask is in device pixels. Under a rotation any corner
  // can become the outermost, so all four are transformed.
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double dx0 = 1e9, dy0 = 1e9, dx1 = -1e9, dy1 = -1e9;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    dx0 = std::min(dx0, xs[i]), dx1 = std::max(dx1, xs[i]);
    dy0 = std::min(dy0, ys[i]), dy1 = std::max(dy1, ys[i]);
  }
  // blur, like dx and dy, counts device pixels, so scaling the context does not scale it. blur = 7
  // gives r = 4 and pad = 14; three passes spread the shape by 3 * r, and the pad keeps that
  // spread inside the mask.
  int r = std::max(1, static_cast<int>(std::lround(blur / 2)));
  int pad = 3 * r + 2;
  int ox = static_cast<int>(std::floor(dx0 + dx)) - pad, oy = static_cast<int>(std::floor(dy0 + dy)) - pad;
  int w = static_cast<int>(std::ceil(dx1 - dx0)) + 2 * pad + 1,
      h = static_cast<int>(std::ceil(dy1 - dy0)) + 2 * pad + 1;
  // Sizes outside this range paint nothing.
  if (w <= 0 || h <= 0 || w > 20000 || h > 20000) {
    cairo_restore(cr);
    return;
  }
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_matrix_t mat;
  cairo_get_matrix(cr, &mat);
  // The path's points go through the caller's matrix first and are then shifted by this offset,
  // which maps device position (ox, oy) to the mask's top-left pixel.
  cairo_translate(m, dx - ox, dy - oy);
  cairo_transform(m, &mat);
  path(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  if (stroke > 0) {
    cairo_set_line_width(m, stroke);
    cairo_stroke(m);
  } else {
    cairo_fill(m);
  }
  cairo_destroy(m);
  cairo_surface_flush(mask);
  int stride = cairo_image_surface_get_stride(mask);
  uint8_t* data = cairo_image_surface_get_data(mask);
  // Both buffers include the padding at the end of each row, so one stride serves them and the
  // surface.
  std::vector<uint8_t> a(data, data + stride * h), b(a.size());
  // Three box blurs in a row come close to a Gaussian. Each round goes along rows from a to b and
  // down columns from b to a, so the result ends in a.
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(a, b, w, h, 1, stride, r);
    BoxPass(b, a, h, w, stride, 1, r);
  }
  std::copy(a.begin(), a.end(), data);
  // The pixels were changed behind cairo's back, so it must be told before it uses the surface
  // again.
  cairo_surface_mark_dirty(mask);
  // ox and oy are device pixels, so the caller's matrix must not apply here.
  cairo_identity_matrix(cr);
  Source(cr, c);
  cairo_mask_surface(cr, mask, ox, oy);
  cairo_surface_destroy(mask);
  cairo_restore(cr);
}

void SoftShadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, Rgba c) {
  BlurredMask(cr, path, dx, dy, blur, c, 0);
}

void Glow(cairo_t* cr, const Path& path, double blur, Rgba c) { BlurredMask(cr, path, 0, 0, blur, c, 0); }

// width has to be above zero, as BlurredMask takes 0 to mean a filled shape.
void GlowStroke(cairo_t* cr, const Path& path, double width, double blur, Rgba c) {
  BlurredMask(cr, path, 0, 0, blur, c, width);
}

// Layers shadow, outline, body, gloss, bottom shade and rim from back to front. y0 and y1 only
// place the gradients and do not cut the shape. The caller's current path is lost, because
// cairo_save does not cover it.
void GlossyShape(cairo_t* cr, const Path& path, double y0, double y1, const BlobStyle& s) {
  if (s.shadow.a > 0) SoftShadow(cr, path, 0, s.shadowDy, s.shadowBlur, s.shadow);
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (s.outlineWidth > 0) {
    // The stroke is centred on the edge and the body then covers its inner half, so twice the
    // width leaves outlineWidth showing outside.
    cairo_set_line_width(cr, s.outlineWidth * 2);
    Source(cr, s.outline);
    cairo_stroke_preserve(cr);
  }
  VerticalSource(cr, y0, y1, s.top, s.bottom);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  double hgt = y1 - y0;
  // Gloss on the upper part, a touch of shade along the bottom, and a thin inner rim light.
  LinearSource(cr, 0, y0, 0, y0 + hgt * 0.55,
               {{0, Hex(0xFFFFFF, s.gloss)}, {0.7, Hex(0xFFFFFF, s.gloss * 0.25)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_paint(cr);
  LinearSource(cr, 0, y1 - hgt * 0.3, 0, y1, {{0, Hex(0x000000, 0)}, {1, Hex(0x2A0A3A, 0.18)}});
  cairo_paint(cr);
  // The clip used up the path, so it is built again. The clip also hides the outer half of this
  // stroke: outlineWidth 4 gives a 3.2 wide line, of which 1.6 shows.
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_width(cr, std::max(2.0, s.outlineWidth * 0.8));
  Source(cr, Hex(0xFFFFFF, 0.35));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Uses the current path and the current source as the fill, and consumes the path. Line join, cap
// and width stay changed afterwards.
void FillOutlined(cairo_t* cr, double width, Rgba outline) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // This extra reference keeps the caller's fill alive while the outline colour replaces it as the
  // source.
  cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
  Source(cr, outline);
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
  cairo_fill(cr);
}

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
  cairo_save(cr);
  RadialSource(cr, 0, 0, 0, 1, {{0, Hex(0xFFFFFF, a)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Cuts each corner at distance r along both edges and bridges the gap with a curve whose two
// control points are the corner itself, so the bend is not a true circular arc.
void RoundPolygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double r) {
  size_t n = pts.size();
  if (n < 3) return;
  auto towards = [](std::pair<double, double> a, std::pair<double, double> b, double d) {
    double dx = b.first - a.first, dy = b.second - a.second, len = std::hypot(dx, dy);
    // At most half an edge is used, so cuts from both ends cannot cross: an edge of 10 with r = 8
    // is cut at 5. Edges of zero length stay at their point.
    double t = len > 0 ? std::min(d, len / 2) / len : 0;
    return std::pair{a.first + dx * t, a.second + dy * t};
  };
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    auto prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    auto a = towards(cur, prev, r), b = towards(cur, next, r);
    if (i == 0)
      cairo_move_to(cr, a.first, a.second);
    else
      cairo_line_to(cr, a.first, a.second);
    cairo_curve_to(cr, cur.first, cur.second, cur.first, cur.second, b.first, b.second);
  }
  cairo_close_path(cr);
}

// Scale applies to the circle first, then the turn, then the move, so rx lies along the turned
// axis. angle is in radians.
void TurnedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Clips to the path and draws slanted lines at 45 degrees. spacing is measured horizontally, so 20
// leaves about 14.1 between line centres; it must be positive for the loop to end.
void Stripes(cairo_t* cr, const Path& path, double spacing, double width, Rgba c) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_clip(cr);
  Source(cr, c);
  cairo_set_line_width(cr, width);
  double span = (x1 - x0) + (y1 - y0);
  for (double t = -span; t < span; t += spacing) {
    cairo_move_to(cr, x0 + t, y1);
    cairo_line_to(cr, x0 + t + (y1 - y0), y0);
  }
  // One stroke for all the lines, so a translucent colour does not darken where wide stripes
  // overlap.
  cairo_stroke(cr);
  cairo_restore(cr);
}

// This is SplitMix64: the state moves by a fixed odd step and the result is a scrambled copy, so
// equal states give equal sequences.
uint64_t Rng::Next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1, exact in a
// double.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * ((Next() >> 11) * (1.0 / 9007199254740992.0)); }

int Rng::Int(int lo, int hiExclusive) {
  // An empty range returns before Next(), so it does not advance the sequence.
  if (hiExclusive <= lo) return lo;
  // Int(3, 7) takes a remainder of 0 to 3 and returns 3 to 6.
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo));
}

// Letter outlines in a box of width `w` and height `h`, top-left at (x, y).
static double Letter(cairo_t* cr, char ch, double x, double y, double h) {
  // The returned advances must stay equal to those in Advance, or WordWidth no longer matches what
  // StrokeWord lays out.
  double w = h * 0.62;
  auto mv = [&](double u, double v) { cairo_move_to(cr, x + u * w, y + v * h); };
  auto ln = [&](double u, double v) { cairo_line_to(cr, x + u * w, y + v * h); };
  switch (ch) {
    case 'V':
      mv(0, 0), ln(0.5, 1), ln(1, 0);
      return w;
    case 'I':
      mv(0.15, 0), ln(0.15, 1);
      return w * 0.3;
    case 'P':
      mv(0, 1), ln(0, 0), ln(0.55, 0);
      cairo_arc(cr, x + 0.55 * w, y + 0.27 * h, 0.27 * h, -M_PI / 2, M_PI / 2);
      ln(0, 0.54);
      return w * 0.9;
    case 'A':
      mv(0, 1), ln(0.5, 0), ln(1, 1);
      mv(0.22, 0.62), ln(0.78, 0.62);
      return w;
    case 'D':
      mv(0, 0), ln(0, 1), ln(0.4, 1);
      cairo_arc_negative(cr, x + 0.4 * w, y + 0.5 * h, 0.5 * h, M_PI / 2, -M_PI / 2);
      cairo_close_path(cr);
      return w * 1.05;
    case 'S': {
      double r = h * 0.25;
      // Keeps the S from being joined to the letter before it. The second arc is meant to connect
      // to the first, so it has no such call.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, x + w * 0.5, y + r, r, -0.15 * M_PI, M_PI / 2 + 0.05);
      cairo_arc(cr, x + w * 0.5, y + h - r, r, -M_PI / 2 - 0.05, 0.85 * M_PI);
      return w;
    }
    case 'W':
      mv(0, 0), ln(0.28, 1), ln(0.55, 0.35), ln(0.82, 1), ln(1.1, 0);
      return w * 1.1;
    case 'N':
      mv(0, 1), ln(0, 0), ln(0.85, 1), ln(0.85, 0);
      return w * 0.85;
    default:
      // Other characters, spaces and lower case included, add no outline and take half a width.
      return w * 0.5;
  }
}

static double Advance(char ch, double h) {
  double w = h * 0.62;
  switch (ch) {
    case 'V':
    case 'A':
    case 'S':
      return w;
    case 'I':
      return w * 0.3;
    case 'P':
      return w * 0.9;
    case 'D':
      return w * 1.05;
    case 'W':
      return w * 1.1;
    case 'N':
      return w * 0.85;
    default:
      return w * 0.5;
  }
}

double WordWidth(const char* word, double h, double weight) {
  double total = 0;
  int n = 0;
  for (const char* p = word; *p; ++p, ++n) total += Advance(*p, h);
  // Gaps lie between letters only. "VIP" at h = 100 and weight 10 is 62 + 18.6 + 55.8 plus two
  // gaps of 11, or 158.4.
  return total + (n > 1 ? (n - 1) * weight * 1.1 : 0);
}

// Adds the letters to the current path and returns their total width; the caller does the
// stroking. y runs from baseline - h down to baseline.
double StrokeWord(cairo_t* cr, const char* word, double x, double baseline, double h, double weight) {
  double cx = x;
  for (const char* p = word; *p; ++p) {
    cx += Letter(cr, *p, cx, baseline - h, h);
    if (p[1]) cx += weight * 1.1;
  }
  return cx - x;
}

// Four curves join tips at distance r, with control points only 0.12 * r off the centre on each
// axis, which pinches the sides inwards. The caller's current path is discarded.
void Twinkle(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  Source(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
