/*
 * Holds the body's outline as tables, and the helpers that shape and paint garments over it. The
 * Figure functions read the edge of torso, legs and arms at a given height; TorsoGarment and
 * Sleeve build outlines from them, and Cloth and Fold paint with cairo. EdgeMask works the other
 * way round, deriving a mask from the opaque pixels of a drawn piece. Outlines are (x, y) points
 * with y growing downward, while the body tables hold (y, x).
 */
#include "tools/girl/common.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace girl {
namespace {

// Eases between neighbouring entries with a smoothstep, so the curve is level at each entry and
// shows no kinks. In the torso table y 377 gives 345, halfway, but y 374.5 gives about 329.2 where
// a straight line would give 333.5. Heights outside the table take its end value. The table must
// have an entry and be sorted by height.
double Interp(const Pts& table, double y) {
  if (y <= table.front().first) return table.front().second;
  for (size_t i = 1; i < table.size(); ++i) {
    if (y <= table[i].first) {
      double t = (y - table[i - 1].first) / (table[i].first - table[i - 1].first);
      t = t * t * (3 - 2 * t);
      return table[i - 1].second + (table[i].second - table[i - 1].second) * t;
    }
  }
  return table.back().second;
}

// (y, x) profiles of the right half of the body.
const Pts kTorsoProfile = {{372, 322}, {382, 368}, {396, 398}, {430, 402}, {470, 394}, {520, 382},
                           {570, 366}, {610, 360}, {660, 372}, {710, 390}, {760, 396}, {800, 394}};
const Pts kLegOut = {{720, 394},  {800, 392},  {900, 386},  {1000, 374}, {1060, 366},
                     {1140, 372}, {1220, 366}, {1300, 352}, {1345, 346}};
const Pts kLegIn = {{780, 302},  {820, 306},  {900, 310},  {1000, 314}, {1060, 316},
                    {1140, 318}, {1220, 322}, {1300, 326}, {1345, 328}};
const Pts kArmOut = {{398, 398}, {430, 426}, {480, 438}, {560, 450}, {620, 458}, {700, 466}, {790, 476}};
const Pts kArmIn = {{440, 390}, {480, 392}, {560, 398}, {620, 406}, {700, 418}, {790, 428}};

}  // namespace

// The drawing and scanning run each time the returned function is called, not here. It fills with
// whatever source `cr` has set. A piece with no fully opaque pixel leaves the mask empty.
MaskFn EdgeMask(LayerFn piece, bool keepBelow) {
  return [piece = std::move(piece), keepBelow](cairo_t* cr) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kDollW, kDollH);
    cairo_t* pc = cairo_create(s);
    piece(pc, art::Hex(0x808080));
    cairo_destroy(pc);
    // Cairo needs a flush before its pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    int st = cairo_image_surface_get_stride(s);
    // -1 marks a column without an opaque pixel.
    std::vector<int> edge(kDollW, -1);
    for (int y = 0; y < kDollH; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(d + y * st);
      for (int x = 0; x < kDollW; ++x)
        if ((row[x] >> 24) == 255 && (keepBelow || edge[x] < 0)) edge[x] = y;
    }
    cairo_surface_destroy(s);
    // A scaled model draws the piece and what it masks from columns up to two apart (at the
    // smallest scale a screen shows her, 0.6), so each column's cut is the deepest of its
    // neighbours': the covered part never peeks out where the piece's edge slopes.
    auto deeper = [keepBelow](int a, int b) { return a < 0 ? b : keepBelow ? std::max(a, b) : std::min(a, b); };
    std::vector<int> cut(kDollW, -1);
    for (int x = 0; x < kDollW; ++x)
      if (edge[x] >= 0)
        for (int k = std::max(0, x - 2); k <= std::min(kDollW - 1, x + 2); ++k)
          if (edge[k] >= 0) cut[x] = deeper(cut[x], edge[k]);
    // Columns the piece leaves open take the nearest covered column's cut.
    std::vector<int> filled = cut;
    for (int x = 0; x < kDollW; ++x) {
      if (cut[x] >= 0) continue;
      for (int k = 1; k < kDollW; ++k) {
        int l = x - k >= 0 ? cut[x - k] : -1, r = x + k < kDollW ? cut[x + k] : -1;
        if (l >= 0 || r >= 0) {
          filled[x] = l >= 0 && r >= 0 ? deeper(l, r) : std::max(l, r);
          break;
        }
      }
    }
    for (int x = 0; x < kDollW; ++x) {
      if (filled[x] < 0) continue;
      if (keepBelow)
        cairo_rectangle(cr, x, filled[x], 1, kDollH - filled[x]);
      else
        cairo_rectangle(cr, x, 0, 1, filled[x] + 1);
    }
    cairo_fill(cr);
  };
}

double Figure::TorsoX(double y) { return Interp(kTorsoProfile, y); }
double Figure::LegOuter(double y) { return Interp(kLegOut, y); }
double Figure::LegInner(double y) { return Interp(kLegIn, y); }
double Figure::ArmOuter(double y) { return Interp(kArmOut, y); }
double Figure::ArmInner(double y) { return Interp(kArmIn, y); }

// Appends the mirrored points in reverse order, so the outline runs down the right side and back
// up the left. Points on the centre line are not repeated: centre, side, centre becomes four
// points, not six.
Pts Mirror(const Pts& right) {
  Pts out = right;
  for (auto it = right.rbegin(); it != right.rend(); ++it) {
    if (std::fabs(it->first - kDollW / 2.0) < 0.5) continue;
    out.push_back({Mx(it->first), it->second});
  }
  return out;
}

Pts MirrorX(const Pts& p) {
  Pts out;
  for (auto& q : p) out.push_back({Mx(q.first), q.second});
  return out;
}

Pts Scaled(const Pts& p, double cx, double cy, double k) {
  Pts out;
  for (auto& q : p) out.push_back({cx + (q.first - cx) * k, cy + (q.second - cy) * k});
  return out;
}

void PathOf(cairo_t* cr, const Pts& pts, bool smooth) {
  if (smooth)
    art::SmoothClosed(cr, pts, 0.8);
  else
    art::Polygon(cr, pts);
}

void ClothPath(cairo_t* cr, const std::function<void(cairo_t*)>& path, Rgba c, double y0, double y1, double line) {
  cairo_new_path(cr);
  path(cr);
  art::LinearSource(cr, 0, y0, 0, y1, {{0, art::Lighter(c, 0.22)}, {0.45, c}, {1, art::Darker(c, 0.10)}});
  // Keeps the path, because the edge line below strokes the same one.
  cairo_fill_preserve(cr);
  art::Source(cr, art::WithAlpha(art::Darker(c, 0.5), 0.9));
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Cloth(cairo_t* cr, const Pts& pts, Rgba c, double y0, double y1, bool smooth, double line) {
  ClothPath(
      cr, [&](cairo_t* k) { PathOf(k, pts, smooth); }, c, y0, y1, line);
}

// After the first point, points are taken in pairs, a control point and an end point. Five points
// make two curves; four make one curve and a straight line to the last.
void Fold(cairo_t* cr, const Pts& pts, Rgba c, double width, double alpha) {
  if (pts.size() < 2) return;
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 1; i + 1 < pts.size(); i += 2)
    cairo_curve_to(cr, pts[i].first, pts[i].second, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second);
  if (pts.size() % 2 == 0) cairo_line_to(cr, pts.back().first, pts.back().second);
  art::Source(cr, art::WithAlpha(c, alpha));
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

Pts TorsoGarment(double neckHalf, double neckY, double hemY, double ease, double hemFlare, double neckDepth) {
  Pts r;
  r.push_back({300, neckY + neckDepth});
  r.push_back({300 + neckHalf * 0.6, neckY + neckDepth * 0.6});
  r.push_back({300 + neckHalf, neckY});
  double shoulderY = std::max(neckY + 6, 388.0);
  // A neckline reaching x 392 or beyond gets no separate shoulder point.
  if (300 + neckHalf < 392) r.push_back({std::max(300 + neckHalf + 12, 372.0), shoulderY - 4});
  for (double y : {404.0, 440.0, 490.0, 540.0, 590.0, 640.0, 690.0, 740.0}) {
    // Heights close to the neckline or the hem are left out, as those have points of their own.
    if (y < neckY + 8) continue;
    if (y > hemY - 10) break;
    // The flare starts below y 560 and grows with the square of the distance. With the hem at 720
    // and a flare of 20, y 640 is halfway and gets 5. The lower bound of 1 avoids dividing by zero
    // for a hem at 560.
    double t = std::clamp((y - 560) / std::max(1.0, hemY - 560), 0.0, 1.0);
    r.push_back({Figure::TorsoX(y) + ease + hemFlare * t * t, y});
  }
  r.push_back({Figure::TorsoX(hemY) + ease + hemFlare, hemY});
  r.push_back({360, hemY + 6});
  r.push_back({300, hemY + 8});
  return Mirror(r);
}

// Runs down the outer arm, across the cuff and back up the inner arm. It outlines the right arm
// alone; MirrorX gives the left.
Pts Sleeve(double endY, double ease, double cuffFlare) {
  Pts r;
  r.push_back({372, 384});
  r.push_back({404, 392});
  std::vector<double> ys;
  for (double y = 430; y < endY; y += 60) ys.push_back(y);
  for (double y : ys) r.push_back({Figure::ArmOuter(y) + ease, y});
  double f = cuffFlare;
  r.push_back({Figure::ArmOuter(endY) + ease + f, endY});
  r.push_back({Figure::ArmInner(endY) - ease - f * 0.6, endY + 4});
  // The height 430 is skipped on the way up, because the underarm point at 452 closes that side.
  // For `endY` 600 the outer side has 430, 490 and 550, the inner side 550 and 490.
  for (auto it = ys.rbegin(); it != ys.rend(); ++it)
    if (*it > 450) r.push_back({Figure::ArmInner(*it) - ease, *it});
  r.push_back({396, 452});
  return r;
}

}  // namespace girl
