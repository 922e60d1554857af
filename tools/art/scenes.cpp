// Large pictures: the world map, the loading screen, the lucky wheel and the plane.
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"
#include "tools/art/world.h"

namespace art {

namespace {

using Pts = std::vector<std::pair<double, double>>;

// Keeps the number and order of the points, so the outline builders below can rely on positions in
// the list, as the ice glow in WorldMap does.
Pts ToMap(const std::vector<LonLat>& outline) {
  Pts p;
  for (auto& ll : outline) p.push_back(MapPixel(ll.lon, ll.lat));
  return p;
}

// Adds one closed curve per land to the current path without starting a new one, so WorldMap
// clears the path first wherever leftovers could be stroked or filled along with the coasts.
void LandPath(cairo_t* cr) {
  for (auto& land : WorldLands()) SmoothClosed(cr, ToMap(land), 0.8);
}

// Straight edges between the points here, whereas the lands are smoothed.
void IcePath(cairo_t* cr) { Polygon(cr, ToMap(WorldIce())); }

void LandAndIcePath(cairo_t* cr) {
  LandPath(cr);
  IcePath(cr);
}

// (x, y) is the middle of the base and s is half its width; the peak stands 1.2 s above. With s =
// 34 the mountain is 68 wide and 40.8 high.
void Mountain(cairo_t* cr, double x, double y, double s) {
  Polygon(cr, {{x - s, y}, {x, y - s * 1.2}, {x + s, y}});
  VerticalSource(cr, y - s * 1.2, y, Hex(0xB99A7A), Hex(0x8A6A4E));
  // Preserving the path lets the outline below follow the same triangle; a plain fill would clear
  // it and leave nothing to stroke.
  cairo_fill_preserve(cr);
  Source(cr, Hex(0x5A3E2E));
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // The snow cap's outer corners must lie on the slopes. At 0.36 s from the middle a slope is 1.2
  // * 0.64 = 0.768 s high, hence 0.77. Changing the peak height means recomputing these points.
  Polygon(cr, {{x - s * 0.36, y - s * 0.77},
               {x, y - s * 1.2},
               {x + s * 0.36, y - s * 0.77},
               {x + s * 0.12, y - s * 0.68},
               {x - s * 0.1, y - s * 0.8}});
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
}

// (x, y) is the top of the trunk, not the foot: the trunk runs down to y + 0.5 s and the ground
// shadow is centred just below that, at y + 0.55 s.
void Tree(cairo_t* cr, double x, double y, double s, Rgba c) {
  Ellipse(cr, x, y + s * 0.55, s * 0.6, s * 0.18);
  Source(cr, Hex(0x2E6A3E, 0.25));
  cairo_fill(cr);
  RoundedRect(cr, x - s * 0.1, y, s * 0.2, s * 0.5, 2);
  Source(cr, Hex(0x8A5A3A));
  cairo_fill(cr);
  // The crown reaches down to y + 0.3 s, so it must be painted after the trunk to hide its upper
  // part.
  Circle(cr, x, y - s * 0.15, s * 0.45);
  // The gradient's centre sits up and to the left of the crown's own centre, which makes the light
  // seem to come from there.
  RadialSource(cr, x - s * 0.15, y - s * 0.35, 0, s * 0.6, {{0, Lighter(c, 0.35)}, {1, c}});
  cairo_fill_preserve(cr);
  Source(cr, Darker(c, 0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Paints a translucent disc and ring, then eight spikes and a hub on top, all scaled from r except
// the line widths.
void CompassRose(cairo_t* cr, double cx, double cy, double r) {
  Circle(cr, cx, cy, r);
  Source(cr, Hex(0xFFFFFF, 0.35));
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  Source(cr, Hex(0xFFFFFF, 0.8));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    // Angles start at -90 degrees, which is straight up because y grows downwards, and go
    // clockwise in steps of 45. Even spikes are long and odd ones short: i = 1 points up and right
    // with length 0.55 r. The upward spike alone is pink.
    double a = -M_PI / 2 + i * M_PI / 4, len = (i % 2) ? r * 0.55 : r * 0.95;
    double s = r * 0.12;
    Polygon(cr, {{cx + len * std::cos(a), cy + len * std::sin(a)},
                 {cx + s * std::cos(a + M_PI / 2), cy + s * std::sin(a + M_PI / 2)},
                 {cx, cy},
                 {cx + s * std::cos(a - M_PI / 2), cy + s * std::sin(a - M_PI / 2)}});
    Source(cr, i == 0 ? Hex(0xE0468C) : ((i % 2) ? Hex(0xFFE27A) : Hex(0xFFFFFF)));
    cairo_fill_preserve(cr);
    Source(cr, Hex(0x3A6A8A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  // Every spike has its base across the centre, so the hub comes last to cover the point where the
  // bases cross.
  Circle(cr, cx, cy, r * 0.1);
  Source(cr, Hex(0xFFC93C));
  cairo_fill(cr);
}

// (x, y) is the middle of the deck: the hull hangs 0.4 s below it and the taller sail rises 1.3 s
// above.
void Boat(cairo_t* cr, double x, double y, double s) {
  Polygon(cr, {{x - s, y}, {x + s, y}, {x + s * 0.7, y + s * 0.4}, {x - s * 0.7, y + s * 0.4}});
  Source(cr, Hex(0xE0468C));
  cairo_fill(cr);
  Polygon(cr, {{x - s * 0.05, y - s * 1.3}, {x - s * 0.05, y - s * 0.1}, {x - s * 0.8, y - s * 0.1}});
  Source(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  Polygon(cr, {{x + s * 0.05, y - s * 1.0}, {x + s * 0.05, y - s * 0.1}, {x + s * 0.6, y - s * 0.1}});
  Source(cr, Hex(0xFFD3E6));
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 2; ++i) {
    // Two wake lines trail to the left, the second shifted half of s further back. With s = 30 the
    // first runs from x - 42 to x - 24 at y + 15. The 8-pixel step between them does not scale
    // with s.
    cairo_move_to(cr, x - s * 1.4 - i * s * 0.5, y + s * 0.5 + i * 8);
    cairo_line_to(cr, x - s * 0.8 - i * s * 0.5, y + s * 0.5 + i * 8);
  }
  Source(cr, Hex(0xFFFFFF, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Paints strictly back to front: sea, grid, shallows, land, ground colours, coastline, ice,
// mountains, trees, then the things at sea and the clouds. Moving a step changes what covers what.
void WorldMap(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0x8EDCF5), Hex(0x5AB4E6));
  cairo_paint(cr);
  // One generator feeds every random choice in this function. Adding, removing or reordering a
  // draw shifts the numbers of everything after it, so a small change to the sea patches also
  // moves trees and waves.
  Rng rng(2024);
  for (int i = 0; i < 14; ++i) {
    double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(200, 420);
    RadialSource(cr, x, y, 0, r, {{0, Hex(0xFFFFFF, 0.14)}, {1, Hex(0xFFFFFF, 0)}});
    Circle(cr, x, y, r);
    cairo_fill(cr);
  }
  // Dotted meridians and parallels every 30 degrees.
  double dots[] = {2, 16};
  // Two units on and sixteen off; the round caps add 2.5 at each end of a dash, so with width 5
  // each dash shows as a dot about 7 long, repeating every 18 units.
  cairo_set_dash(cr, dots, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 5);
  Source(cr, Hex(0xFFFFFF, 0.35));
  for (int lon = -150; lon <= 180; lon += 30) {
    // Only x is used here, and only y in the next loop, so the grid lines are straight across the
    // whole picture. The loop starts at -150 because -180 and 180 are the same meridian.
    auto [x, y] = MapPixel(lon, 0);
    cairo_move_to(cr, x, 0), cairo_line_to(cr, x, h);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    auto [x, y] = MapPixel(0, lat);
    cairo_move_to(cr, 0, y), cairo_line_to(cr, w, y);
  }
  // All lines are stroked as a single path, so the translucent white does not build up where they
  // cross.
  cairo_stroke(cr);
  // The dash pattern is part of the drawing state; left on, it would break up the coast strokes
  // that follow.
  cairo_set_dash(cr, nullptr, 0, 0);

  // Shallow water around every coast, then the land itself.
  GlowStroke(cr, LandPath, 70, 26, Hex(0xDDF8FF, 0.95));
  cairo_new_path(cr);
  LandPath(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(0xFFFFFF, 0.9));
  cairo_set_line_width(cr, 22);
  // A stroke is centred on the coast, so 22 wide reaches 11 pixels out to sea. The sand stroke
  // over it reaches 6, leaving a 5-pixel white rim, and the green fill then covers the inner
  // halves. The path is preserved until that fill.
  cairo_stroke_preserve(cr);
  Source(cr, Hex(0xF5E3B0));
  cairo_set_line_width(cr, 12);
  cairo_stroke_preserve(cr);
  VerticalSource(cr, 0, h, Hex(0xB8EDA0), Hex(0x86D28A));
  cairo_fill(cr);
  // Confines the ground colours to the land until the matching restore, so the patches can be
  // placed freely without staining the sea.
  cairo_save(cr);
  LandPath(cr);
  cairo_clip(cr);
  // Deserts, snowy north, soft patches of lighter and darker green.
  for (auto [lon, lat, r] : std::vector<std::tuple<double, double, double>>{{15, 23, 330},
                                                                            {45, 23, 200},
                                                                            {133, -25, 230},
                                                                            {-112, 33, 120},
                                                                            {60, 42, 180},
                                                                            {-68, -25, 90},
                                                                            {105, 42, 200}}) {
    auto [x, y] = MapPixel(lon, lat);
    // The last stop is fully transparent at radius r, exactly where the circle ends, so no rim
    // shows.
    RadialSource(cr, x, y, 0, r, {{0, Hex(0xFFE2A0, 0.95)}, {0.6, Hex(0xF7D88E, 0.7)}, {1, Hex(0xF7D88E, 0)}});
    Circle(cr, x, y, r);
    cairo_fill(cr);
  }
  for (int i = 0; i < 60; ++i) {
    double x = rng.Uniform(0, w), y = rng.Uniform(0, h), r = rng.Uniform(40, 140);
    Rgba c = (i % 2) ? Hex(0x6EC27A, 0.25) : Hex(0xD8F7C0, 0.3);
    // Fades to the same colour at zero alpha, so the patch thins out without shifting its hue.
    RadialSource(cr, x, y, 0, r, {{0, c}, {1, WithAlpha(c, 0)}});
    Circle(cr, x, y, r);
    cairo_fill(cr);
  }
  auto [nx, ny] = MapPixel(0, 66);
  // Snow is opaque at the top of the map and gone at latitude 66, where the rectangle ends. Only
  // ny is needed from that point; the clip limits the snow to land.
  LinearSource(cr, 0, 0, 0, ny, {{0, Hex(0xFFFFFF, 1)}, {0.7, Hex(0xF2FBFF, 0.9)}, {1, Hex(0xF2FBFF, 0)}});
  cairo_rectangle(cr, 0, 0, w, ny);
  cairo_fill(cr);
  (void)nx;
  cairo_restore(cr);
  cairo_new_path(cr);
  // Stroked after the clip is lifted so that the line keeps its full width, 2 pixels on each side
  // of the coast.
  LandPath(cr);
  Source(cr, Hex(0x4E9A6E));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The ice shelf: a wavy white edge over pale blue.
  GlowStroke(
      cr,
      [](cairo_t* c) {
        Pts edge = ToMap(WorldIce());
        cairo_move_to(c, edge[0].first, edge[0].second);
        // Leaves the path open and drops the last two points, so the glow follows the front edge
        // and not the sides that close the shape: with ten points it visits 0 to 7. Writing i + 2
        // < size avoids an unsigned wrap on a short outline, but edge[0] above still needs at
        // least one point.
        for (size_t i = 1; i + 2 < edge.size(); ++i) cairo_line_to(c, edge[i].first, edge[i].second);
      },
      60, 24, Hex(0xDDF8FF, 0.95));
  cairo_new_path(cr);
  IcePath(cr);
  VerticalSource(cr, h - 200, h, Hex(0xFFFFFF), Hex(0xCFEFFF));
  cairo_fill_preserve(cr);
  Source(cr, Hex(0x8EC8E8));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    // Nine ice blocks, one per 360-pixel column, each moved at most 60 sideways. The last is
    // centred between 3000 and 3120, which fits the 3240-wide map this spacing is written for.
    double x = 180 + i * 360 + rng.Uniform(-60, 60), y = h - 70 + rng.Uniform(-20, 30);
    Polygon(cr, {{x - 60, y}, {x - 20, y - 40}, {x + 30, y - 30}, {x + 70, y}});
    Source(cr, Hex(0xE6F7FF));
    cairo_fill_preserve(cr);
    Source(cr, Hex(0xA8D8F0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }

  // Mountain ranges and forests.
  for (auto [lon, lat] : std::vector<std::pair<double, double>>{{-118, 50},
                                                                {-112, 44},
                                                                {-108, 38},
                                                                {-72, -20},
                                                                {-70, -32},
                                                                {-75, -8},
                                                                {10, 46},
                                                                {80, 32},
                                                                {88, 29},
                                                                {95, 31},
                                                                {44, 40},
                                                                {37, -4},
                                                                {60, 56},
                                                                {-150, 63}}) {
    auto [x, y] = MapPixel(lon, lat);
    Mountain(cr, x, y, 34);
    // The second, smaller peak stands lower and is painted later, so it overlaps the first like a
    // nearer one.
    Mountain(cr, x + 40, y + 14, 26);
  }
  cairo_save(cr);
  LandPath(cr);
  cairo_clip(cr);
  // Picks random spots and rejects unsuitable ones. The limit of 3000 tries guarantees an end,
  // even if fewer than 90 trees find room.
  for (int i = 0, placed = 0; i < 3000 && placed < 90; ++i) {
    double lon = rng.Uniform(-130, 150), lat = rng.Uniform(-40, 62);
    auto [x, y] = MapPixel(lon, lat);
    cairo_new_path(cr);
    // The hit test works on the current path, and drawing a tree uses that path up, so the land
    // has to be rebuilt for every try.
    LandPath(cr);
    // Probes 30 pixels above, below, left and right; all four must be on land, which keeps trees
    // back from the coast.
    bool inLand = cairo_in_fill(cr, x, y - 30) && cairo_in_fill(cr, x, y + 30) && cairo_in_fill(cr, x - 30, y) &&
                  cairo_in_fill(cr, x + 30, y);
    // Without this the whole land outline would join the tree's first shape and be filled with its
    // shadow colour.
    cairo_new_path(cr);
    // Rough boxes in degrees around two dry regions. Longitude 20, latitude 25 falls in the first
    // and is skipped; 130, -25 falls in the second.
    bool desert = (lat > 12 && lat < 32 && lon > -15 && lon < 60) || (lat < -18 && lon > 118 && lon < 145);
    if (!inLand || desert) continue;
    // The size is drawn only for accepted spots, so changing the tests above also changes the
    // random numbers that follow. Every third tree, starting with the first, is the darker green.
    Tree(cr, x, y, rng.Uniform(18, 28), (placed % 3) ? Hex(0x4FB860) : Hex(0x3E9E58));
    ++placed;
  }
  cairo_restore(cr);

  // Waves, boats, a compass and clouds out at sea.
  cairo_new_path(cr);
  LandAndIcePath(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0, placed = 0; i < 2000 && placed < 110; ++i) {
    double x = rng.Uniform(40, w - 40), y = rng.Uniform(40, h - 40);
    bool nearLand = false;
    for (double dx : {-90.0, 0.0, 90.0})
      for (double dy : {-70.0, 0.0, 70.0}) nearLand = nearLand || cairo_in_fill(cr, x + dx, y + dy);
    if (nearLand) continue;
    ++placed;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 26, y);
    // Two equal humps, each 26 wide. Control points 12 above the ends lift a cubic curve by three
    // quarters of that, so the crests are 9 pixels high.
    cairo_curve_to(cr, x - 16, y - 12, x - 6, y - 12, x, y);
    cairo_curve_to(cr, x + 6, y - 12, x + 16, y - 12, x + 26, y);
    Source(cr, Hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  for (auto [lon, lat] :
       std::vector<std::pair<double, double>>{{-40, 30}, {-140, 10}, {70, -20}, {165, 25}, {-20, -35}}) {
    auto [x, y] = MapPixel(lon, lat);
    Boat(cr, x, y, 30);
  }
  auto [rx, ry] = MapPixel(-150, -35);
  CompassRose(cr, rx, ry, 150);
  for (auto [lon, lat, s] : std::vector<std::tuple<double, double, double>>{{-100, 60, 260},
                                                                            {20, 62, 220},
                                                                            {120, 10, 240},
                                                                            {-30, -15, 200},
                                                                            {150, -45, 260},
                                                                            {75, 60, 200},
                                                                            {-160, 40, 200}}) {
    auto [x, y] = MapPixel(lon, lat);
    // The captures copy x, y and s into ordinary variables because older language standards do not
    // let a lambda capture structured bindings directly.
    SoftShadow(
        cr, [&, x = x, y = y, s = s](cairo_t* c) { DrawCloud(c, x, y, s, Hex(0xFFFFFF)); }, 0, 30, 20,
        Hex(0x2A5A8A, 0.18));
    DrawCloud(cr, x, y, s, Hex(0xFFFFFF, 0.92));
  }
}

void Curtain(cairo_t* cr, int w, int h, int side) {
  // side -1 hangs the curtain on the left edge and 1 on the right. Each horizontal offset is
  // multiplied by dir, which points inwards, so one set of numbers draws both mirrored halves.
  double x0 = side < 0 ? 0 : w, dir = -side;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, 0);
  cairo_line_to(cr, x0 + dir * 260, 0);
  // The inner edge narrows from 260 at the top to 130 at 55% of the height, then swings back to
  // the screen edge at 72%.
  cairo_curve_to(cr, x0 + dir * 200, h * 0.25, x0 + dir * 100, h * 0.4, x0 + dir * 130, h * 0.55);
  cairo_curve_to(cr, x0 + dir * 60, h * 0.62, x0 + dir * 30, h * 0.7, x0, h * 0.72);
  cairo_close_path(cr);
  // Runs from the screen edge inwards, so the light and dark folds are mirrored along with the
  // shape.
  LinearSource(cr, x0, 0, x0 + dir * 260, 0,
               {{0, Hex(0x7A1450)},
                {0.2, Hex(0xD0307A)},
                {0.35, Hex(0x9A1A5E)},
                {0.55, Hex(0xE0468C)},
                {0.75, Hex(0xA0205E)},
                {1, Hex(0xD83A84)}});
  cairo_fill_preserve(cr);
  Source(cr, Hex(0x4A0A30, 0.6));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Gold tie-back.
  RoundedRect(cr, x0 + dir * 110 - 40, h * 0.52, 80, 26, 13);
  VerticalSource(cr, h * 0.52, h * 0.52 + 26, Hex(0xFFE68A), Hex(0xE09A18));
  cairo_fill(cr);
}

// Builds the hall from far to near: lights, skyline, floor, arch, runway, then the curtains and
// valance that frame it, and finally particles, the title glow and a darkening of the borders.
void LoadingBg(cairo_t* cr, int w, int h) {
  LinearSource(cr, 0, 0, 0, h, {{0, Hex(0x3A1660)}, {0.45, Hex(0x8A3AA8)}, {0.8, Hex(0xE86AA8)}, {1, Hex(0xFFB0CF)}});
  cairo_paint(cr);
  Rng rng(11);
  // Spotlight cones from the top.
  for (auto [x, a] : std::vector<std::pair<double, double>>{{w * 0.15, -0.3}, {w * 0.5, 0.0}, {w * 0.85, 0.3}}) {
    cairo_save(cr);
    cairo_translate(cr, x, -40);
    // Rotation carries a point L below the lamp to (-L sin a, L cos a). The left lamp's -0.3
    // therefore swings its beam to the right and the right lamp's 0.3 swings it left, so both lean
    // towards the middle.
    cairo_rotate(cr, a);
    Polygon(cr, {{-30, 0}, {30, 0}, {260, h * 0.95}, {-260, h * 0.95}});
    LinearSource(cr, 0, 0, 0, h * 0.95, {{0, Hex(0xFFF6D8, 0.55)}, {1, Hex(0xFFF6D8, 0)}});
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // A city skyline at the far end of the hall.
  double vy = h * 0.42, by = h;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, vy + 10);
  // The loop header adds nothing because each building advances x by its own random width. That
  // width is at least 50, so the loop ends; the last building may run past the right edge.
  for (double x = 0; x < w; x += 0) {
    double bw = rng.Uniform(50, 110), bh = rng.Uniform(60, 240);
    cairo_line_to(cr, x, vy - bh);
    cairo_line_to(cr, x + bw, vy - bh);
    x += bw;
    // The outline drops 10 below the horizon between buildings. The floor painted afterwards
    // starts at vy and hides that strip, so no gap shows between city and hall.
    cairo_line_to(cr, x, vy + 10);
  }
  cairo_line_to(cr, w, vy + 10);
  cairo_close_path(cr);
  Source(cr, Hex(0x4A1E70, 0.75));
  cairo_fill(cr);
  for (int i = 0; i < 60; ++i) {
    cairo_rectangle(cr, rng.Uniform(0, w), vy - rng.Uniform(10, 200), 8, 12);
    Source(cr, Hex(0xFFE6A0, rng.Uniform(0.3, 0.8)));
    cairo_fill(cr);
  }
  RoundedRect(cr, -20, vy, w + 40, h - vy, 0);
  LinearSource(cr, 0, vy, 0, h, {{0, Hex(0x6A2A8A)}, {1, Hex(0xC8508E)}});
  cairo_fill(cr);
  // A glowing arch where the models come out.
  GlowStroke(
      cr,
      [&](cairo_t* c) {
        // Without a new sub-path, cairo would join any current point to the start of the arc with
        // a straight line.
        cairo_new_sub_path(c);
        cairo_arc(c, w / 2.0, vy + 4, w * 0.13, M_PI, 2 * M_PI);
      },
      14, 18, Hex(0xFFB0E0, 0.9));
  cairo_new_path(cr);
  cairo_arc(cr, w / 2.0, vy + 4, w * 0.13, M_PI, 2 * M_PI);
  Source(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // The runway in perspective, lit along its edges.
  Polygon(cr, {{w * 0.44, vy}, {w * 0.56, vy}, {w * 0.95, by}, {w * 0.05, by}});
  LinearSource(cr, 0, vy, 0, by, {{0, Hex(0xFF9CCB)}, {1, Hex(0xF25598)}});
  cairo_fill(cr);
  Polygon(cr, {{w * 0.47, vy}, {w * 0.53, vy}, {w * 0.7, by}, {w * 0.3, by}});
  LinearSource(cr, 0, vy, 0, by, {{0, Hex(0xFFFFFF, 0.05)}, {1, Hex(0xFFFFFF, 0.25)}});
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) {
    // The exponent crowds the lamps together at the far end to suggest distance: t is 0 for the
    // first and 1 for the last, but lamp 6 is only at about 0.29 instead of 0.46.
    double t = std::pow(i / 13.0, 1.6);
    // The half width grows from 0.06 w to 0.45 w, matching the runway's corners at 0.44 w and 0.05
    // w, so the lamps sit on its edges. If the runway polygon changes, this must follow. The
    // radius grows from 4 to 16.
    double y = vy + (by - vy) * t, half = (w * 0.06) + (w * 0.45 - w * 0.06) * t, r = 4 + 12 * t;
    for (int side : {-1, 1}) {
      double x = w / 2.0 + side * half;
      Glow(
          cr, [&](cairo_t* c) { Circle(c, x, y, r); }, r * 1.5, Hex(0xFFF3A0, 0.9));
      Circle(cr, x, y, r);
      Source(cr, Hex(0xFFFFF0));
      cairo_fill(cr);
    }
  }
  // Comes after the runway lamps so that the curtains hang in front of them.
  Curtain(cr, w, h, -1);
  Curtain(cr, w, h, 1);
  // Valance across the top.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, 120);
  for (int i = 6; i > 0; --i) {
    double x1 = w * (i - 1) / 6.0, xm = (w * i / 6.0 + x1) / 2;
    // Six scallops run from right to left, so the first control point is the right-hand one.
    // Controls at 200 and ends at 120 put the lowest point at 120 + 0.75 * 80 = 180.
    cairo_curve_to(cr, xm + 50, 200, xm - 50, 200, x1, 120);
  }
  cairo_close_path(cr);
  VerticalSource(cr, 0, 190, Hex(0xA01A60), Hex(0xE0468C));
  cairo_fill_preserve(cr);
  Source(cr, Hex(0xFFC93C));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // Sparkles and confetti in the air.
  for (int i = 0; i < 60; ++i) {
    double x = rng.Uniform(0, w), y = rng.Uniform(200, h * 0.9), s = rng.Uniform(6, 22);
    Twinkle(cr, x, y, s, Hex(0xFFFFFF, rng.Uniform(0.4, 0.9)));
  }
  Rgba conf[4] = {Hex(pal::kGold), Hex(0x7CC8FF), Hex(0xFF7EB6), Hex(0x9BF0C0)};
  for (int i = 0; i < 70; ++i) {
    cairo_save(cr);
    cairo_translate(cr, rng.Uniform(0, w), rng.Uniform(220, h));
    cairo_rotate(cr, rng.Uniform(0, M_PI));
    cairo_rectangle(cr, -8, -4, 16, 8);
    Source(cr, WithAlpha(conf[i % 4], 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Heart-shaped glow behind where the title goes.
  Glow(
      cr, [&](cairo_t* c) { HeartPath(c, w / 2.0, h * 0.3, 420); }, 60, Hex(0xFFB0DA, 0.35));
  // A vignette over everything painted so far: clear within 0.3 h of the centre, then darkening
  // outwards. It has to stay last to tone the curtains and confetti too.
  RadialSource(cr, w / 2.0, h * 0.5, h * 0.3, h * 0.75, {{0, Hex(0, 0)}, {1, Hex(0x1A0028, 0.45)}});
  cairo_paint(cr);
}

void WheelPointer(cairo_t* cr, int w, int h) {
  double cx = w / 2.0;
  auto path = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, cx, h - 8);
    cairo_curve_to(c, cx - w * 0.2, h * 0.6, cx - w * 0.42, h * 0.42, cx - w * 0.42, h * 0.3);
    // Starts at the left end of the first curve and passes over the top, so the round head joins
    // both sides without a connecting line. The tip is at the bottom, 8 pixels clear of the edge.
    cairo_arc(c, cx, h * 0.3, w * 0.42, M_PI, 2 * M_PI);
    cairo_curve_to(c, cx + w * 0.42, h * 0.42, cx + w * 0.2, h * 0.6, cx, h - 8);
    cairo_close_path(c);
  };
  // The style is filled by position: top, bottom, outline, outline width, shadow blur, shadow
  // offset, shadow colour, gloss. Several neighbours are plain doubles, so reordering the fields
  // of BlobStyle would still compile and change the look.
  GlossyShape(cr, path, 8, h - 8, {Hex(0xFFEA8A), Hex(0xE09A18), Hex(0x7A3A00), 4, 8, 6, Hex(0x3A1A00, 0.4), 0.55});
  DrawGem(cr, cx, h * 0.3, w * 0.46, Hex(0xFF5E8E));
}

void WheelButton(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.42;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r,
              {Hex(0xFFE68A), Hex(0xE09A18), Hex(0x7A3A00), 4, 12, 8, Hex(0x3A1450, 0.45), 0.4});
  // The pink button covers 80% of the gold disc's radius, leaving the rest as a ring. At w = 200
  // the radii are 84 and 67.2, so the ring is 16.8 wide.
  double ri = r * 0.8;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, cx, cy, ri); }, cy - ri, cy + ri,
              {Hex(0xFF9CCB), Hex(0xD6307A), Hex(0x7A1E4E), 3, 6, 3, Hex(0x3A1450, 0.3), 0.55});
  DrawStar(cr, cx, cy - 2, ri * 1.1, true);
}

// The plane from above; its nose points up and to the left, 32 degrees off the vertical.
void Plane(cairo_t* cr, int w, int h) {
  // The plane is laid out in units of a 160-wide picture centred on the origin; at w = 320 each
  // unit is 2 pixels. Height does not affect the scale, and the transform is still set on cr at
  // return.
  double s = w / 160.0;
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, -32 * M_PI / 180);
  cairo_scale(cr, s, s);
  auto shape = [](cairo_t* c) {
    RoundedRect(c, -13, -62, 26, 118, 13);
    Polygon(c, {{-10, -10}, {-70, 14}, {-70, 26}, {-10, 14}});
    Polygon(c, {{10, -10}, {70, 14}, {70, 26}, {10, 14}});
    Polygon(c, {{-6, 38}, {-30, 54}, {-30, 62}, {-6, 54}});
    Polygon(c, {{6, 38}, {30, 54}, {30, 62}, {6, 54}});
  };
  SoftShadow(cr, shape, 10, 14, 8, Hex(0x1A3A5A, 0.3));
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  shape(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, 6);
  // Outlines all parts before any is coloured. The fills below then cover the inner half of the
  // stroke and the lines where parts overlap, leaving a 3-unit border around the whole plane.
  cairo_stroke(cr);
  for (int side : {-1, 1}) {
    Polygon(cr, {{side * 10.0, -10}, {side * 70.0, 14}, {side * 70.0, 26}, {side * 10.0, 14}});
    LinearSource(cr, 0, -10, 0, 26, {{0, Hex(0xFFB3DA)}, {1, Hex(0xE0468C)}});
    cairo_fill(cr);
    Polygon(cr, {{side * 6.0, 38}, {side * 30.0, 54}, {side * 30.0, 62}, {side * 6.0, 54}});
    // The tail reuses the wing gradient. That gradient ends at y = 26 and the tail starts at 38,
    // so with cairo's default padding it takes the solid end colour.
    cairo_fill(cr);
    // Engines under the wings.
    RoundedRect(cr, side * 34 - 6, -2, 12, 22, 5);
    Source(cr, Hex(0xD9D0E6));
    cairo_fill(cr);
  }
  // The body goes on after the wings: they start 10 units from the middle and it is 13 wide on
  // each side, so it hides their roots.
  RoundedRect(cr, -13, -62, 26, 118, 13);
  LinearSource(cr, -13, 0, 13, 0, {{0, Hex(0xE6E0F0)}, {0.45, Hex(0xFFFFFF)}, {1, Hex(0xD6CCE6)}});
  cairo_fill(cr);
  RoundedRect(cr, -3, -50, 6, 96, 3);
  Source(cr, Hex(0xFF7EB6));
  cairo_fill(cr);
  Ellipse(cr, 0, -48, 8, 10);
  Source(cr, Hex(0x5AB4E6));
  cairo_fill(cr);
  Ellipse(cr, -2, -51, 3, 4);
  Source(cr, Hex(0xFFFFFF, 0.8));
  cairo_fill(cr);
}

// The world map at its display size, drawn once and shared by its tiles.
constexpr int kMapScale = 2, kMapW = 3240, kMapH = 2160, kTile = 540;

// The first caller draws the map and callers on other threads wait for it; later calls return the
// same surface. It is kept for the life of the process, so callers must not destroy it. At 6480 x
// 4320 with 4 bytes a pixel it takes about 112 MB.
cairo_surface_t* DisplayMap() {
  static std::once_flag once;
  static cairo_surface_t* map = nullptr;
  std::call_once(once, [] {
    map = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kMapW * kMapScale, kMapH * kMapScale);
    cairo_t* c = cairo_create(map);
    // Lets WorldMap work in 3240 x 2160 units while the surface holds twice as many pixels each
    // way.
    cairo_scale(c, kMapScale, kMapScale);
    WorldMap(c, kMapW, kMapH);
    // Releases the drawing context only; the surface has its own reference and stays valid. The
    // flush completes pending drawing before tiles read from it.
    cairo_destroy(c);
    cairo_surface_flush(map);
  });
  return map;
}

void MapTile(cairo_t* cr, int row, int column) {
  // Shifts the map so that the tile's corner lands on the origin: row 2, column 3 gives an offset
  // of (-1620, -1080).
  cairo_set_source_surface(cr, DisplayMap(), -column * kTile, -row * kTile);
  cairo_paint(cr);
}

}  // namespace

// Registers functions without drawing anything, so the large map is not built until a tile is
// first drawn.
void AddScenes(Registry& r) {
  // Tiles are counted in scaled pixels: 4320 / 540 = 8 rows and 6480 / 540 = 12 columns, 96 in
  // all. The division drops remainders, so map sizes must stay multiples of the tile size. Row and
  // column are captured by value because the functions outlive the loops.
  for (int row = 0; row < kMapH * kMapScale / kTile; ++row)
    for (int column = 0; column < kMapW * kMapScale / kTile; ++column)
      r.Add("map/tile_" + std::to_string(row) + "_" + std::to_string(column),
            [row, column](cairo_t* c, int, int) { MapTile(c, row, column); });
  r.Add("ui/loading_bg", LoadingBg);
  r.Add("ui/wheel_disc", [](cairo_t* c, int w, int h) { DrawWheel(c, w / 2.0, h / 2.0 - 4, w * 0.47, true); });
  r.Add("ui/wheel_pointer", WheelPointer);
  r.Add("ui/wheel_button", WheelButton);
  r.Add("ui/plane", Plane);
}

}  // namespace art
