// Hairstyles: a back layer behind the body and a front layer of fringe and side locks.
// Every style is drawn once in chestnut; the colour variants shift it.
#include <cmath>

#include "tools/girl/common.h"

namespace girl {
namespace {

using art::Darker;
using art::Hex;
using art::Lighter;
using art::WithAlpha;

// Draws each hairstyle as two pictures, one behind the body and one in front, from a few shared
// shapes. Back layers combine BackLong, or Skull with tails or a bun; front layers use Crown, with
// Tie where a tail is fastened. These shapes fill an outline with Cloth, and several then add
// Strands and Shine clipped to that outline by InsideOf. HairStyle packs the two functions with
// the colour variants, and HairStyles lists the results.
void Strands(cairo_t* cr, Rgba c, double x0, double x1, double y0, double y1, int n) {
  for (int i = 0; i < n; ++i) {
    // Puts each strand in the middle of one of n equal slots, so none lies on the edge. From 220
    // to 380 with n = 6, the first is at about 233.
    double x = x0 + (x1 - x0) * (i + 0.5) / n;
    // Strands lean away from the centre line in proportion to their distance from it: one starting
    // at x 233 ends 8 units further left.
    Fold(cr, {{x, y0}, {x + (x - 300) * 0.08, (y0 + y1) / 2}, {x + (x - 300) * 0.12, y1}}, Darker(c, 0.35), 2, 0.45);
  }
}

// Strands and shine are drawn inside the hair's outline only: a line across it would stick out
// of the hair as a stray translucent stroke.
void InsideOf(cairo_t* cr, const Pts& outline, const std::function<void()>& draw) {
  // The clip lasts until the restore, so it cannot cut off later shapes. The callback runs before
  // this returns, which is why callers may capture by reference.
  cairo_save(cr);
  PathOf(cr, outline);
  cairo_clip(cr);
  draw();
  cairo_restore(cr);
}

// Leaves its line cap and width set on the context; the restore in InsideOf, where it is called,
// undoes them.
void Shine(cairo_t* cr, Rgba c, double y) {
  cairo_new_path(cr);
  cairo_arc(cr, 300, y + 90, 96, 3.1416 * 1.15, 3.1416 * 1.85);
  art::Source(cr, WithAlpha(Lighter(c, 0.55), 0.55));
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The cap over the skull with the fringe's lower edge; `part` moves the parting sideways.
void Crown(cairo_t* cr, Rgba c, double fringeY, double part, bool sideLocks, double lockY) {
  // Traces the outline clockwise: crown, right side, fringe from right to left, left side. New
  // points must keep that order. lockY counts only with sideLocks, so styles without locks pass 0.
  Pts p = {{300 + part, 54}, {360, 60}, {404, 104}, {414, 170}, {410, 236}};
  if (sideLocks)
    p.insert(p.end(), {{414, 320}, {416, lockY - 60}, {404, lockY}, {386, lockY - 40}, {384, 300}, {388, 210}});
  else
    p.insert(p.end(), {{400, 250}, {392, 214}});
  // fringe tips, right to left
  int tips = 7;
  for (int i = 0; i <= tips; ++i) {
    // Eight points run from x 384 to 216, 24 apart, with odd ones raised 14 units to form the
    // tips. The sine makes them uneven, and part shifts its phase, so moving the parting also
    // changes the fringe.
    double x = 384 - 168.0 * i / tips;
    double y = fringeY + ((i % 2) ? -14 : 0) + 10 * std::sin(i * 0.9 + part * 0.05);
    p.push_back({x, y});
  }
  if (sideLocks)
    p.insert(p.end(), {{212, 210}, {216, 300}, {214, lockY - 40}, {196, lockY}, {184, lockY - 60}, {186, 320}});
  else
    p.insert(p.end(), {{208, 214}, {200, 250}});
  p.insert(p.end(), {{190, 170}, {196, 104}, {240, 60}});
  Cloth(cr, p, c, 54, fringeY + 40);
  InsideOf(cr, p, [&] {
    Strands(cr, c, 220, 380, 80, fringeY - 10, 6);
    Shine(cr, c, 54);
  });
}

// The ends reach len + 20 and the middle is cut higher, at len - 50. The hair box stops at y 850,
// so len must stay below about 830. A wave of 0 gives straight sides.
void BackLong(cairo_t* cr, Rgba c, double len, double wave) {
  Pts p = {{300, 46}, {380, 56}, {428, 120}, {436, 250}};
  for (double y = 330; y < len; y += 70) p.push_back({446 + wave * std::sin(y * 0.05), y});
  p.insert(p.end(),
           {{430, len + 20}, {380, len - 10}, {330, len - 50}, {270, len - 50}, {220, len - 10}, {170, len + 20}});
  // Climbs the left side, so y counts down to keep the outline in order. The extra 1 in the sine
  // stops the two sides from waving as mirror images.
  for (double y = len - 30; y >= 330; y -= 70) p.push_back({154 - wave * std::sin(y * 0.05 + 1), y});
  p.insert(p.end(), {{164, 250}, {172, 120}, {220, 56}});
  Cloth(cr, p, Darker(c, 0.12), 46, len);
  InsideOf(cr, p, [&] { Strands(cr, Darker(c, 0.1), 170, 430, 300, len - 40, 9); });
}

void Skull(cairo_t* cr, Rgba c) {
  Pts p = {{300, 48},  {368, 58},  {414, 110}, {420, 200}, {410, 270},
           {300, 250}, {190, 270}, {180, 200}, {186, 110}, {232, 58}};
  Cloth(cr, p, Darker(c, 0.12), 48, 270);
}

void Tail(cairo_t* cr, Rgba c, double rootX, double rootY, double endX, double endY, double width) {
  // Picks the side the tail swings to. For the left twintail, 196 to 128, s is -1 and a width of
  // 40 puts the outer bulge at x 156; the right one gets 444.
  double s = endX > rootX ? 1 : -1;
  Pts p = {{rootX, rootY - 10},
           {rootX + s * width, rootY + 40},
           {endX + s * width * 0.6, (rootY + endY) / 2},
           {endX + s * 10, endY - 30},
           {endX, endY},
           {endX - s * width * 0.5, endY - 60},
           {endX - s * width * 0.4, (rootY + endY) / 2 + 20},
           {rootX - s * 8, rootY + 30}};
  Cloth(cr, p, Darker(c, 0.05), rootY, endY);
  // The strands follow the tail: drawn only inside its outline, not across its bounding box.
  InsideOf(cr, p,
           [&] { Strands(cr, c, std::min(rootX, endX) + 10, std::max(rootX, endX) - 10, rootY + 40, endY - 40, 4); });
}

void Tie(cairo_t* cr, double x, double y) {
  art::Source(cr, Hex(0xFF5C9A));
  art::Ellipse(cr, x, y, 14, 10);
  cairo_fill(cr);
}

Style HairStyle(const std::string& key, LayerFn back, LayerFn front, int sell, int price, bool remote) {
  Style s;
  s.slot = Hair;
  s.key = key;
  // The order matters: index 0 becomes Hair_0 behind the body and index 1 Hair_1 in front.
  s.layers = {std::move(back), std::move(front)};
  s.base = 0x7A4A2C;
  s.shareAcrossVariants = true;
  s.remote = remote;
  s.effIndex = 1;
  // The sell and price arguments cover the natural colours; pink carries its own values in every
  // style.
  s.variants = {{"chestnut", 0, {0, 1, 1}, sell, price},
                {"black", 0, {0, 0.55, 0.45}, sell, price},
                {"blonde", 0, {14, 0.78, 1.9}, sell, price},
                {"pink", 0, {-40, 0.8, 1.85}, 3, 0}};
  return s;
}

}  // namespace

std::vector<Style> HairStyles() {
  std::vector<Style> out;
  out.push_back(HairStyle(
      "long", [](cairo_t* cr, Rgba c) { BackLong(cr, c, 700, 0); },
      [](cairo_t* cr, Rgba c) { Crown(cr, c, 158, 0, true, 560); }, 0, 0, false));
  out.push_back(HairStyle(
      "waves", [](cairo_t* cr, Rgba c) { BackLong(cr, c, 660, 14); },
      [](cairo_t* cr, Rgba c) { Crown(cr, c, 150, 20, true, 520); }, 2, 400, true));
  // At this length the right side gets a single loop point, at y 330, and the left none, because
  // its loop would start at 320.
  out.push_back(HairStyle(
      "bob", [](cairo_t* cr, Rgba c) { BackLong(cr, c, 350, 0); },
      [](cairo_t* cr, Rgba c) { Crown(cr, c, 164, 0, true, 340); }, 1, 0, false));
  out.push_back(HairStyle(
      "ponytail",
      [](cairo_t* cr, Rgba c) {
        // The tail goes before the skull, which then covers its root. The tie belongs to the front
        // layer so it stays visible over the crown; its position must follow the root, here (404,
        // 120).
        Tail(cr, c, 404, 120, 468, 600, 44);
        Skull(cr, c);
      },
      [](cairo_t* cr, Rgba c) {
        Crown(cr, c, 150, 30, false, 0);
        Tie(cr, 410, 118);
      },
      2, 300, true));
  out.push_back(HairStyle(
      "twintails",
      [](cairo_t* cr, Rgba c) {
        Tail(cr, c, 196, 130, 128, 640, 40);
        Tail(cr, c, 404, 130, 472, 640, 40);
        Skull(cr, c);
      },
      [](cairo_t* cr, Rgba c) {
        Crown(cr, c, 160, 0, false, 0);
        Tie(cr, 194, 128);
        Tie(cr, 406, 128);
      },
      5, 12, true));
  out.push_back(HairStyle(
      "bun",
      [](cairo_t* cr, Rgba c) {
        Skull(cr, c);
        Pts bun = {{300, 0}, {344, 12}, {356, 50}, {336, 82}, {300, 90}, {264, 82}, {244, 50}, {256, 12}};
        Cloth(cr, bun, c, 0, 90);
      },
      [](cairo_t* cr, Rgba c) { Crown(cr, c, 140, -30, false, 0); }, 3, 0, true));
  out.push_back(HairStyle(
      "pixie", [](cairo_t* cr, Rgba c) { Skull(cr, c); }, [](cairo_t* cr, Rgba c) { Crown(cr, c, 132, 40, false, 0); },
      2, 250, false));
  return out;
}

}  // namespace girl
