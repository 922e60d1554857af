// Accessories, hats (with the masks they lay over the hair), wings, lights, face stickers and
// the dressing-room backdrops.
#include <cmath>

#include "tools/girl/common.h"

namespace girl {
namespace {

using art::Darker;
using art::Hex;
using art::Lighter;
using art::WithAlpha;

// Builds the small wearables and the room backdrops as lists of data: each style joins a slot and
// key to a drawing function and its colour variants. ExtraStyles passes single-picture items
// through One, while hats that cover hair go through HatStyle, which calls One and then adds a
// hair mask derived from the same drawing. These functions draw in doll canvas coordinates, where
// x = 300 is the body's centre line and Mx gives the matching x on the other side. Backdrops
// stands apart: its functions take a width and height and let Scene paint wall, decoration and
// floor in that order.
Style One(int slot, const std::string& key, LayerFn fn, std::vector<Variant> vs, bool remote = false) {
  Style s;
  s.slot = slot;
  s.key = key;
  s.layers = {std::move(fn)};
  s.variants = std::move(vs);
  s.remote = remote;
  return s;
}

// Paints whatever path the caller has just built, so the shape call must come directly before it.
// The fill preserves the path for the darker outline, and the closing stroke clears it, so the
// next shape starts fresh. Half of the 2-unit line falls outside the shape.
void Shiny(cairo_t* cr, Rgba c) {
  art::Source(cr, c);
  cairo_fill_preserve(cr);
  art::Source(cr, Darker(c, 0.45));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A hat that hides the hair: every bit of hair above its lower edge disappears, across the whole
// head, so nothing sticks up through or beside the crown or the brim. `tuck`, when set, is the
// fringe pulled under a band or a bill low on the forehead (its tips would peek out under it):
// x0..x1 of the forehead, hidden down to y.
struct Tuck {
  // Left at its defaults, y is 0 and HatStyle cuts no tuck, whatever the x range holds.
  double x0 = 0, x1 = 0, y = 0;
};

// The mask comes from the same function as the picture, so a change to a hat's shape also moves
// the edge where hair disappears. The tuck does not follow: it is a separate rectangle that must
// be adjusted by hand.
Style HatStyle(const std::string& key, LayerFn fn, std::vector<Variant> vs, Tuck tuck, bool remote) {
  // The mask has to be built before fn is moved into One on the next line; after the move fn may
  // be empty.
  MaskFn below = EdgeMask(fn, true);
  Style s = One(Hat, key, std::move(fn), std::move(vs), remote);
  // Captures by value, because the style keeps this function after HatStyle has returned and its
  // parameters are gone.
  s.mask = [below, tuck](cairo_t* cr) {
    below(cr);
    if (tuck.y <= 0) return;
    cairo_save(cr);
    // CLEAR erases what the fill covers instead of painting on it, whatever the source colour. The
    // surrounding save and restore keep that operator from leaking into later drawing on the same
    // context.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The rectangle starts at the canvas top and ends at tuck.y. Tuck{210, 390, 182} clears a
    // strip 180 wide, from x 210 to 390 and y 0 to 182.
    cairo_rectangle(cr, tuck.x0, 0, tuck.x1 - tuck.x0, tuck.y);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  // The mask must cover the same box as the hair layers it clips, MaskHair_0 and MaskHair_1 in the
  // layout table, or its cut would land in the wrong place.
  s.maskBox = kHair;
  return s;
}

// Draws the right wing from its outline points, then the left one by passing the same x values
// through Mx. The flag picks the outline and the opacity; fairy wings are more transparent,
// starting at 0.55 instead of 0.95.
void WingShape(cairo_t* cr, Rgba c, bool fairy) {
  for (int side : {1, -1}) {
    auto X = [&](double x) { return side > 0 ? x : Mx(x); };
    Pts p = fairy ? Pts{{X(330), 460}, {X(470), 300}, {X(580), 330}, {X(540), 480},
                        {X(420), 540}, {X(520), 640}, {X(470), 760}, {X(350), 600}}
                  : Pts{{X(330), 470}, {X(420), 340}, {X(560), 280}, {X(590), 380},
                        {X(560), 520}, {X(500), 640}, {X(420), 700}, {X(350), 620}};
    PathOf(cr, p);
    // The gradient runs from the root by the spine to the tip. Its ends go through X as well, so
    // on the left it runs from 270 to 10 and both wings fade outwards.
    art::LinearSource(cr, X(330), 0, X(590), 0,
                      {{0, WithAlpha(c, fairy ? 0.55 : 0.95)}, {1, WithAlpha(Lighter(c, 0.5), fairy ? 0.35 : 0.9)}});
    cairo_fill_preserve(cr);
    art::Source(cr, WithAlpha(Darker(c, 0.35), 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Four feather or vein lines fan out from x 340, y 500. The first ends at (500, 360) and the
    // last at (560, 570), before mirroring.
    for (int i = 0; i < 4; ++i)
      Fold(cr, {{X(340), 500.0}, {X(420 + 30 * i), 420.0 + 40 * i}, {X(500 + 20 * i), 360.0 + 70 * i}}, Darker(c, 0.2),
           2, 0.5);
  }
}

// Paints back to front: wall gradient, decoration, floor, then a pool of light where the figure
// stands. The floor begins at 0.72 of the height and covers any decoration below that line, so a
// decor function may overrun it.
void Scene(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom, uint32_t floor,
           const std::function<void(cairo_t*, double, double)>& decor) {
  art::VerticalSource(cr, 0, h, Hex(top), Hex(bottom));
  cairo_paint(cr);
  // An empty std::function throws when called, and the plain studio backdrop passes nullptr, so
  // this test is needed.
  if (decor) decor(cr, w, h);
  art::VerticalSource(cr, h * 0.72, h, Hex(floor), Darker(Hex(floor), 0.25));
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
  cairo_fill(cr);
  // The glow reaches zero opacity at 0.4 of the width, just inside the ellipse's 0.42, so no hard
  // edge shows at its left and right ends.
  art::RadialSource(cr, w / 2, h * 0.86, 10, w * 0.4, {{0, Hex(0xFFFFFF, 0.35)}, {1, Hex(0xFFFFFF, 0)}});
  art::Ellipse(cr, w / 2, h * 0.86, w * 0.42, h * 0.05);
  cairo_fill(cr);
}

}  // namespace

// Returns the styles in the order they are pushed. Shapes worn on both sides are written for the
// right half of the canvas and mirrored; items for one hand use either x near 464 or Mx of it,
// which is 136.
std::vector<Style> ExtraStyles() {
  std::vector<Style> out;
  out.push_back(One(Gloves, "lace_gloves",
                    [](cairo_t* cr, Rgba c) {
                      for (int side : {1, -1}) {
                        auto X = [&](double x) { return side > 0 ? x : Mx(x); };
                        Pts p = {{X(442), 760}, {X(474), 764}, {X(486), 824}, {X(480), 860},
                                 {X(468), 878}, {X(454), 872}, {X(444), 820}};
                        PathOf(cr, p);
                        // Partly transparent, so the hand drawn in the layers below shows through
                        // the lace.
                        art::Source(cr, WithAlpha(c, 0.85));
                        cairo_fill(cr);
                      }
                    },
                    {{"white", 0xFFFFFF, {}, 2, 150}, {"black", 0x222026, {}, 3, 0}}));
  out.push_back(One(
      Gloves, "opera_gloves",
      [](cairo_t* cr, Rgba c) {
        for (int side : {1, -1}) {
          // The outline goes down the outer edge of the arm, round the hand and back up the inner
          // edge. The points must stay in that order or the shape would cross itself. The 3-unit
          // margin on each side keeps skin from showing beside the glove.
          Pts p = {{Figure::ArmInner(600) - 3, 600}, {Figure::ArmOuter(600) + 3, 600}};
          for (double y : {700.0, 790.0}) p.push_back({Figure::ArmOuter(y) + 3, y});
          p.insert(p.end(), {{486, 824}, {480, 860}, {468, 878}, {454, 872}, {440, 810}});
          for (double y : {790.0, 700.0}) p.push_back({Figure::ArmInner(y) - 3, y});

          // Mirrors the finished outline in one step, so the arm edge lookups above are needed for
          // the right side only.
          if (side < 0) p = MirrorX(p);
          Cloth(cr, p, c, 600, 878);
        }
      },
      {{"black", 0x26222C, {}, 5, 8}}, true));
  out.push_back(One(Bracelet, "bangle",
                    [](cairo_t* cr, Rgba c) {
                      // Worn on one wrist. Bracelet_0 comes after Gloves_0 in the draw order, so
                      // the bangle lies over a glove.
                      art::Ellipse(cr, 464, 782, 22, 8);
                      cairo_set_line_width(cr, 6);
                      art::Source(cr, c);
                      cairo_stroke(cr);
                    },
                    {{"gold", 0xE8B530, {}, 1, 0}, {"silver", 0xC8CCD8, {}, 2, 100}}));
  out.push_back(One(Bracelet, "charms",
                    [](cairo_t* cr, Rgba c) {
                      for (int i = 0; i < 6; ++i) {
                        // Worn on the opposite wrist from the bangle. Beads step 7 units in x and
                        // alternate between y 780 and 784, so with a radius of 5 neighbours
                        // overlap slightly and read as a chain. Odd beads take the variant colour,
                        // even ones are white.
                        art::Circle(cr, Mx(446 + i * 7), 780 + (i % 2) * 4, 5);
                        Shiny(cr, i % 2 ? c : Hex(0xFFFFFF));
                      }
                    },
                    {{"", 0xFF7FB0, {}, 3, 0}}));
  out.push_back(One(
      Oversleeve, "armwarmer",
      [](cairo_t* cr, Rgba c) {
        for (int side : {1, -1}) {
          // The cuff stands 6 to 8 units off the arm's edges, wider than the opera gloves' 3,
          // which makes it look like loose knit.
          Pts p = {{Figure::ArmInner(640) - 6, 640},
                   {Figure::ArmOuter(640) + 8, 640},
                   {Figure::ArmOuter(790) + 8, 790},
                   {Figure::ArmInner(790) - 6, 794}};
          if (side < 0) p = MirrorX(p);
          Cloth(cr, p, c, 640, 794, false);
          // Six ribs, from y 660 to 770 in steps of 22. Their x values are fixed rather than read
          // from the arm outline, so they need moving if the arm changes.
          for (double y = 660; y < 790; y += 22)
            Fold(cr, {{side > 0 ? 404 : Mx(404), y}, {side > 0 ? 428 : Mx(428), y + 4}, {side > 0 ? 452 : Mx(452), y}},
                 Darker(c, 0.3), 2, 0.5);
        }
      },
      {{"cream", 0xF2E6D0, {}, 1, 0}, {"pink", 0xFFA6C6, {}, 2, 150}}));
  out.push_back(One(
      Necklace, "pearls",
      [](cairo_t* cr, Rgba c) {
        for (int i = 0; i <= 14; ++i) {
          // Spreads 15 pearls from 0.12 to 0.88 of a half turn. With y pointing down, a positive
          // sine hangs them below the neck: the middle one, i = 7, sits at a quarter turn, (300,
          // 404).
          double a = 3.1416 * (0.12 + 0.76 * i / 14.0);
          art::Circle(cr, 300 + 52 * std::cos(a), 360 + 44 * std::sin(a), 6);
          // The gradient's centre is 2 units left of and above the pearl's own, which gives an
          // off-centre highlight. It reaches the variant colour at radius 7, just past the pearl's
          // edge at 6.
          art::RadialSource(cr, 300 + 52 * std::cos(a) - 2, 358 + 44 * std::sin(a), 1, 7, {{0, Hex(0xFFFFFF)}, {1, c}});
          cairo_fill(cr);
        }
      },
      {{"", 0xE8DCD0, {}, 2, 250}}));
  out.push_back(One(Necklace, "heart_pendant",
                    [](cairo_t* cr, Rgba c) {
                      // cairo_arc joins the arc to any current point with a straight line, so the
                      // old path is dropped first.
                      cairo_new_path(cr);
                      // The lower part of a circle, hanging to y 398 at the centre, close above
                      // the heart placed at 410.
                      cairo_arc(cr, 300, 350, 48, 0.3, 3.1416 - 0.3);
                      art::Source(cr, Hex(0xE0B040));
                      cairo_set_line_width(cr, 2.5);
                      cairo_stroke(cr);
                      art::HeartPath(cr, 300, 410, 26);
                      Shiny(cr, c);
                    },
                    {{"ruby", 0xE0305A, {}, 1, 0}, {"sapphire", 0x3A6AE0, {}, 5, 5}}));
  out.push_back(One(
      Necklace, "choker",
      [](cairo_t* cr, Rgba c) {
        cairo_rectangle(cr, 278, 332, 44, 10);
        Shiny(cr, c);
        art::Circle(cr, 300, 346, 5);
        Shiny(cr, Hex(0xFFD36E));
      },
      {{"", 0x2A2230, {}, 3, 0}}, true));
  out.push_back(One(Earrings, "studs",
                    [](cairo_t* cr, Rgba c) {
                      // The ears sit at x 203 and 397, equally far from the centre line. The hoops
                      // and drops below use the same pair, so all three must change together if
                      // the ears move.
                      for (double x : {203.0, 397.0}) {
                        art::StarPath(cr, x, 244, 7, 3.5);
                        Shiny(cr, c);
                      }
                    },
                    {{"", 0xFFE06A, {}, 1, 0}}));
  out.push_back(One(Earrings, "hoops",
                    [](cairo_t* cr, Rgba c) {
                      for (double x : {203.0, 397.0}) {
                        // Centre 262 and radius 15 put the hoop's top at 247, close to the height
                        // where the studs sit.
                        art::Circle(cr, x, 262, 15);
                        art::Source(cr, c);
                        cairo_set_line_width(cr, 3.5);
                        cairo_stroke(cr);
                      }
                    },
                    {{"gold", 0xE8B530, {}, 2, 150}, {"silver", 0xD0D4E0, {}, 2, 150}}));
  out.push_back(One(
      Earrings, "drops",
      [](cairo_t* cr, Rgba c) {
        for (double x : {203.0, 397.0}) {
          // A short wire from the ear down to y 262; the drop's top edge follows at 264.
          Fold(cr, {{x, 244}, {x, 256}, {x, 262}}, Hex(0xE0B040), 2, 1);
          art::Ellipse(cr, x, 276, 7, 12);
          Shiny(cr, c);
        }
      },
      {{"", 0x9AE0F0, {}, 5, 6}}, true));
  out.push_back(One(Glasses, "round_specs",
                    [](cairo_t* cr, Rgba c) {
                      for (double x : {256.0, 344.0}) {
                        art::Circle(cr, x, 222, 34);
                        // The faint white lens is filled first and the rim stroked over it on the
                        // same path, so the rim keeps its full width.
                        art::Source(cr, Hex(0xFFFFFF, 0.12));
                        cairo_fill_preserve(cr);
                        art::Source(cr, c);
                        cairo_set_line_width(cr, 4);
                        cairo_stroke(cr);
                      }
                      // The bridge spans the gap between the rims: 256 + 34 = 290 on one side and
                      // 344 - 34 = 310 on the other. Moving or resizing a lens means changing
                      // these ends too.
                      Fold(cr, {{290, 214}, {300, 208}, {310, 214}}, c, 4, 1);
                    },
                    {{"", 0x5A3A2A, {}, 1, 0}}));
  out.push_back(One(
      Glasses, "heart_shades",
      [](cairo_t* cr, Rgba c) {
        for (double x : {254.0, 346.0}) {
          art::HeartPath(cr, x, 226, 70);
          art::Source(cr, WithAlpha(c, 0.8));
          cairo_fill_preserve(cr);
          art::Source(cr, Darker(c, 0.5));
          cairo_set_line_width(cr, 3.5);
          cairo_stroke(cr);
        }
        Fold(cr, {{286, 212}, {300, 206}, {314, 212}}, Darker(c, 0.5), 4, 1);
      },
      {{"pink", 0xFF5C9A, {}, 2, 200}, {"black", 0x302838, {}, 3, 0}}, true));
  out.push_back(One(Bag, "crossbody",
                    [](cairo_t* cr, Rgba c) {
                      cairo_new_path(cr);
                      // The strap ends at y 720, 20 units below the bag's top edge, and the bag is
                      // drawn afterwards to hide that end. The flap comes last so it overlaps the
                      // bag's front.
                      cairo_move_to(cr, 230, 388);
                      cairo_line_to(cr, 420, 720);
                      art::Source(cr, Darker(c, 0.3));
                      cairo_set_line_width(cr, 7);
                      cairo_stroke(cr);
                      Pts bag = {{392, 700}, {470, 700}, {478, 790}, {386, 790}};
                      Cloth(cr, bag, c, 700, 790, false);
                      Pts flap = {{390, 700}, {474, 700}, {470, 742}, {432, 752}, {394, 742}};
                      Cloth(cr, flap, Lighter(c, 0.15), 700, 752, false, 2);
                    },
                    {{"tan", 0xC08A5A, {}, 1, 0}, {"pink", 0xFF8FB8, {}, 2, 300}}));
  out.push_back(One(
      Bag, "handbag",
      [](cairo_t* cr, Rgba c) {
        cairo_new_path(cr);
        // The upper half of a circle centred on the bag's top edge, at x 136 on the side of the
        // mirrored hand. Both handle ends meet the bag at y 870.
        cairo_arc(cr, Mx(464), 870, 28, 3.1416, 2 * 3.1416);
        art::Source(cr, Darker(c, 0.3));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        Pts bag = {{Mx(514), 870}, {Mx(414), 870}, {Mx(420), 960}, {Mx(508), 960}};
        Cloth(cr, bag, c, 870, 960, false);
        art::Source(cr, Hex(0xFFD36E));
        art::Circle(cr, Mx(464), 890, 6);
        cairo_fill(cr);
      },
      {{"red", 0xD8283E, {}, 2, 400}, {"cream", 0xF2E2C8, {}, 5, 12}}, true));
  out.push_back(One(Bag, "backpack",
                    [](cairo_t* cr, Rgba c) {
                      // Bag_0 is drawn in front of the body, so only the shoulder straps appear
                      // here; the pack itself would be hidden behind the back.
                      for (double x : {240.0, 360.0}) {
                        cairo_rectangle(cr, x - 8, 390, 16, 250);
                        art::Source(cr, Darker(c, 0.2));
                        cairo_fill(cr);
                      }
                    },
                    {{"", 0x6EC0E0, {}, 1, 0}}));
  out.push_back(One(Prop, "bouquet",
                    [](cairo_t* cr, Rgba c) {
                      cairo_rectangle(cr, 460, 830, 10, 110);
                      art::Source(cr, Hex(0x4E9A50));
                      cairo_fill(cr);
                      for (int i = 0; i < 7; ++i) {
                        // Seven blooms at steps of 0.9 radians end at 5.4, short of a full turn of
                        // about 6.28, so the last does not land on the first. The lowest blooms
                        // cover the top of the stem, which is drawn before them.
                        double a = i * 0.9;
                        art::Circle(cr, 465 + 24 * std::cos(a), 800 + 22 * std::sin(a), 14);
                        Shiny(cr, i % 2 ? c : Hex(0xFFFFFF));
                      }
                    },
                    {{"", 0xFF6F9E, {}, 2, 200}}));
  out.push_back(One(Prop, "phone",
                    [](cairo_t* cr, Rgba c) {
                      // The rectangle needs its left edge, which after mirroring comes from the
                      // larger x: Mx(486) is 114. The screen starts at Mx(482), 118, leaving a
                      // 4-unit frame on both sides.
                      art::RoundedRect(cr, Mx(486), 780, 30, 56, 6);
                      Shiny(cr, c);
                      art::Source(cr, Hex(0x9AD8FF));
                      cairo_rectangle(cr, Mx(482), 786, 22, 42);
                      cairo_fill(cr);
                    },
                    {{"", 0xFFB6D0, {}, 1, 0}}));
  out.push_back(One(
      Prop, "icecream",
      [](cairo_t* cr, Rgba c) {
        art::Polygon(cr, {{450, 810}, {480, 810}, {465, 880}});
        Shiny(cr, Hex(0xE0A860));
        // The scoop reaches down to y 820 and is drawn after the cone, hiding the cone's flat top
        // at 810.
        art::Circle(cr, 465, 800, 20);
        Shiny(cr, c);
      },
      {{"", 0xFFB0D0, {}, 3, 0}}, true));

  // The band's lower edge is at y 162; the tuck clears the fringe to 182 so no tips peek out
  // beneath it.
  out.push_back(HatStyle(
      "beanie",
      [](cairo_t* cr, Rgba c) {
        Pts p = {{300, 44}, {366, 54}, {410, 110}, {418, 150}, {182, 150}, {190, 110}, {234, 54}};
        Cloth(cr, p, c, 44, 150);
        art::Source(cr, Darker(c, 0.15));
        art::RoundedRect(cr, 180, 132, 240, 30, 12);
        cairo_fill(cr);
        art::Circle(cr, 300, 38, 20);
        Shiny(cr, Lighter(c, 0.4));
      },
      {{"red", 0xE04A5A, {}, 1, 0}, {"cream", 0xF2E6D0, {}, 2, 150}}, Tuck{210, 390, 182}, false));
  out.push_back(HatStyle(
      "sunhat",
      [](cairo_t* cr, Rgba c) {
        // The brim goes first so the crown and its ribbon sit on top of it. The empty Tuck leaves
        // the forehead fringe visible under the brim.
        art::Ellipse(cr, 300, 136, 200, 40);
        Shiny(cr, c);
        Pts crown = {{300, 50}, {360, 58}, {388, 120}, {300, 134}, {212, 120}, {240, 58}};
        Cloth(cr, crown, c, 50, 134);
        art::Source(cr, Hex(0xFF6F9E));
        cairo_rectangle(cr, 214, 106, 172, 16);
        cairo_fill(cr);
      },
      {{"straw", 0xF0D49A, {}, 2, 300}}, Tuck{}, true));
  out.push_back(HatStyle(
      "cap",
      [](cairo_t* cr, Rgba c) {
        Pts p = {{300, 50}, {364, 58}, {406, 110}, {410, 146}, {190, 146}, {194, 110}, {236, 58}};
        Cloth(cr, p, c, 50, 146);
        // The bill is drawn over the crown's lower edge, from y 130 to 162. Like the beanie, the
        // cap clears the forehead to 182, 20 units past that edge.
        Pts bill = {{200, 140}, {300, 130}, {420, 140}, {430, 162}, {300, 160}, {190, 162}};
        Cloth(cr, bill, Darker(c, 0.1), 130, 162);
      },
      {{"navy", 0x2E4E9A, {}, 1, 0}, {"pink", 0xFF8FB8, {}, 3, 0}}, Tuck{210, 390, 182}, false));
  // A beret sits on top of the hair and a tiara in it: neither hides any hair.
  out.push_back(One(Hat, "beret",
                    [](cairo_t* cr, Rgba c) {
                      art::Ellipse(cr, 330, 70, 110, 40);
                      Shiny(cr, c);
                      art::Circle(cr, 330, 30, 8);
                      Shiny(cr, Darker(c, 0.2));
                    },
                    {{"red", 0xC8283E, {}, 2, 200}, {"black", 0x2A2630, {}, 5, 5}}));
  out.push_back(One(
      Hat, "tiara",
      [](cairo_t* cr, Rgba c) {
        cairo_new_path(cr);
        cairo_move_to(cr, 230, 96);
        // Even steps are peaks and odd ones valleys, at about 23 units apart. The peaks rise
        // towards the middle: i = 0 gives y 70, i = 2 gives 54. Step 3 is a valley at the centre,
        // and the gem drawn below fills it.
        for (int i = 0; i <= 6; ++i) cairo_line_to(cr, 230 + i * 23.3, i % 2 ? 80 : 46 + std::abs(i - 3) * 8);
        cairo_line_to(cr, 370, 96);
        cairo_close_path(cr);
        Shiny(cr, c);
        art::Circle(cr, 300, 70, 8);
        Shiny(cr, Hex(0xFF5C9A));
      },
      {{"", 0xFFD36E, {}, 4, 0}}, true));
  out.push_back(One(Belt, "thin_belt",
                    [](cairo_t* cr, Rgba c) {
                      // The belt reaches 10 units past the torso on each side. If TorsoX(606) were
                      // 370, the right edge would be 380, the left 220 and the width 2 * 80 = 160.
                      cairo_rectangle(cr, Mx(Figure::TorsoX(606) + 10), 598, 2 * (Figure::TorsoX(606) + 10 - 300), 14);
                      Shiny(cr, c);
                      art::RoundedRect(cr, 288, 594, 24, 22, 4);
                      Shiny(cr, Hex(0xE8B530));
                    },
                    {{"brown", 0x6A3E26, {}, 1, 0}, {"white", 0xF4F0EE, {}, 2, 100}}));
  out.push_back(One(
      Belt, "chain_belt",
      [](cairo_t* cr, Rgba c) {
        // Links are 14 wide and 14 apart, so they touch end to end. The cosine makes the chain
        // sag: y is 644 at the centre and about 640 at 60 units to either side.
        for (double x = Mx(Figure::TorsoX(640) + 10); x < Figure::TorsoX(640) + 10; x += 14) {
          art::Ellipse(cr, x, 636 + 8 * std::cos((x - 300) / 60), 7, 4);
          Shiny(cr, c);
        }
      },
      {{"", 0xE8C040, {}, 3, 0}}, true));
  out.push_back(One(
      Wing, "angel", [](cairo_t* cr, Rgba c) { WingShape(cr, c, false); }, {{"", 0xFFFFFF, {}, 5, 20}}, true));
  out.push_back(One(
      Wing, "fairy", [](cairo_t* cr, Rgba c) { WingShape(cr, c, true); }, {{"", 0x9AD8FF, {}, 4, 0}}, true));
  out.push_back(One(Light, "halo",
                    [](cairo_t* cr, Rgba c) {
                      // a soft glow behind the body, fading out before the canvas edge
                      cairo_save(cr);
                      cairo_translate(cr, 300, 700);
                      // Stretches circle and gradient together into a glow 480 wide and 1008 high,
                      // from y 196 to 1204. The scale follows the translation so the centre stays
                      // at (300, 700), and the restore takes both off again.
                      cairo_scale(cr, 1, 2.1);
                      art::RadialSource(cr, 0, 0, 20, 240, {{0, WithAlpha(c, 0.55)}, {1, WithAlpha(c, 0)}});
                      art::Circle(cr, 0, 0, 240);
                      cairo_fill(cr);
                      cairo_restore(cr);
                    },
                    {{"gold", 0xFFE08A, {}, 0, 0}, {"rose", 0xFFA6D0, {}, 1, 0}}));
  out.push_back(One(Sticker, "heart",
                    [](cairo_t* cr, Rgba c) {
                      art::HeartPath(cr, 372, 244, 20);
                      Shiny(cr, c);
                    },
                    {{"", 0xFF4F8A, {}, 1, 0}}));
  out.push_back(One(Sticker, "stars",
                    [](cairo_t* cr, Rgba c) {
                      // Naming std::tuple on the first entry lets the compiler deduce the list's
                      // element type; the bare braces after it convert to that type.
                      for (auto [x, y, r] : {std::tuple{384.0, 196.0, 9.0}, {392.0, 222.0, 6.0}, {214.0, 252.0, 7.0}}) {
                        art::StarPath(cr, x, y, r, r * 0.45);
                        Shiny(cr, c);
                      }
                    },
                    {{"", 0xFFD040, {}, 2, 100}}));
  out.push_back(One(Sticker, "freckles",
                    [](cairo_t* cr, Rgba c) {
                      art::Rng rng(7);
                      for (int i = 0; i < 18; ++i) {
                        // Alternates between the cheeks, nine spots on each, centred at x 238 and
                        // 362. Jitter keeps them within 216 to 260 and 340 to 384. The constant
                        // seed ties the pattern to this code and not to when it runs.
                        double x = (i % 2 ? 362 : 238) + rng.Uniform(-22, 22), y = 250 + rng.Uniform(-10, 12);
                        art::Circle(cr, x, y, rng.Uniform(1.4, 2.6));
                        art::Source(cr, WithAlpha(c, 0.7));
                        cairo_fill(cr);
                      }
                    },
                    {{"", 0x8A4E30, {}, 3, 0}}));
  return out;
}

// Decorations are sized as fractions of the given width and height, with a few fixed pixel margins
// and line widths. Scene's floor starts at 0.72 of the height, so those meant to touch the ground
// end exactly there.
std::vector<Backdrop> Backdrops() {
  auto stars = [](cairo_t* cr, double w, double h) {
    art::Rng rng(3);
    for (int i = 0; i < 40; ++i)
      art::Twinkle(cr, rng.Uniform(0, w), rng.Uniform(0, h * 0.7), rng.Uniform(3, 9), Hex(0xFFFFFF, 0.8));
  };
  auto windows = [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 3; ++i) {
      // Splits the width, less 40 at each side, into three columns with a 10-unit gap inside each
      // edge. For w = 680 a column is 200, giving panes 180 wide at x 50, 250 and 450.
      art::RoundedRect(cr, 40 + i * (w - 80) / 3 + 10, h * 0.18, (w - 80) / 3 - 20, h * 0.4, 10);
      art::Source(cr, Hex(0xD8ECFF, 0.85));
      cairo_fill(cr);
    }
  };
  auto snow = [](cairo_t* cr, double w, double h) {
    art::Rng rng(5);
    for (int i = 0; i < 80; ++i) {
      art::Circle(cr, rng.Uniform(0, w), rng.Uniform(0, h * 0.75), rng.Uniform(2, 5));
      art::Source(cr, Hex(0xFFFFFF, 0.85));
      cairo_fill(cr);
    }
  };
  auto sea = [](cairo_t* cr, double w, double h) {
    art::VerticalSource(cr, h * 0.5, h * 0.72, Hex(0x4FC3E8), Hex(0x2E8FC8));
    cairo_rectangle(cr, 0, h * 0.5, w, h * 0.22);
    cairo_fill(cr);
    art::Circle(cr, w * 0.78, h * 0.16, 46);
    art::Source(cr, Hex(0xFFF3A0));
    cairo_fill(cr);
  };
  auto arches = [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 4; ++i) {
      cairo_new_path(cr);
      // Half circles standing on the floor line. The radii grow from 0.2 to 0.5 of the width, so
      // the outermost arch spans the whole picture.
      cairo_arc(cr, w / 2, h * 0.72, w * (0.2 + 0.1 * i), 3.1416, 2 * 3.1416);
      art::Source(cr, Hex(0xFFFFFF, 0.25));
      cairo_set_line_width(cr, 10);
      cairo_stroke(cr);
    }
  };
  auto track = [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 5; ++i) {
      cairo_rectangle(cr, 0, h * (0.5 + 0.04 * i), w, 4);
      art::Source(cr, Hex(0xFFFFFF, 0.5));
      cairo_fill(cr);
    }
  };
  auto boards = [](cairo_t* cr, double w, double h) {
    art::RoundedRect(cr, w * 0.12, h * 0.2, w * 0.76, h * 0.28, 12);
    art::Source(cr, Hex(0x2E5E4A));
    cairo_fill(cr);
  };
  auto street = [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 6; ++i) {
      // Heights repeat as 0.30, 0.37 and 0.44 of the picture. Houses are a fifth of the width
      // apart but start 20 units off the left edge, so a sixth is needed to fill the strip left at
      // the right.
      double bw = w / 5, bh = h * (0.3 + 0.07 * (i % 3));
      cairo_rectangle(cr, i * bw - 20, h * 0.72 - bh, bw - 8, bh);
      art::Source(cr, Hex(i % 2 ? 0xF5B8C8 : 0xC8B8F5, 0.9));
      cairo_fill(cr);
    }
  };
  auto curtains = [](cairo_t* cr, double w, double h) {
    for (double x : {0.0, w * 0.8}) {
      cairo_rectangle(cr, x, 0, w * 0.2, h * 0.72);
      art::Source(cr, Hex(0xA01A40, 0.9));
      cairo_fill(cr);
    }
  };
  // The lambdas capture by value because the returned functions outlive the local decorations. A
  // reference capture would dangle as soon as this function returns.
  return {
      {"party", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0x3A1A6E, 0xB04AA8, 0x5A2A6E, stars); }},
      {"office", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0xE8F0F8, 0xC8D8E8, 0x9A8A7A, windows); }},
      {"wedding", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0xFFF4F8, 0xFFD8E6, 0xF4E8EE, arches); }},
      {"street", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0x9AD8FF, 0xFFE0F0, 0x8A8A98, street); }},
      {"sport", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0x8AD0FF, 0xD8F4FF, 0xD86A50, track); }},
      {"school", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0xFFF4DC, 0xFFE4C0, 0xB88A5A, boards); }},
      {"winter", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0x8AA8E0, 0xD8E8FF, 0xF4F8FF, snow); }},
      {"gala", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0x2A0A2A, 0x6A1A4A, 0x3A0A20, curtains); }},
      {"beach", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0x7FD0FF, 0xDFF6FF, 0xF4DCA0, sea); }},
      {"studio", [=](cairo_t* cr, double w, double h) { Scene(cr, w, h, 0xFFE0EE, 0xF8C8E0, 0xE8A8C8, nullptr); }},
  };
}

}  // namespace girl
