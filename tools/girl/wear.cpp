// Garments: tops, trousers, skirts, dresses, underwear, socks and shoes, with the mask
// pictures they lend (waistbands for the tuck, boot shafts, garment outlines for underwear).
#include <cmath>

#include "tools/girl/common.h"

namespace girl {
namespace {

using art::Darker;
using art::Hex;
using art::Lighter;
using art::WithAlpha;

// ---- tops ---------------------------------------------------------------------------------

struct TopCut {
  // Styles fill these fields by position, so their order matters. The tee's {40, 372, 712, 8, 6,
  // 22, 500} is a neck at height 372, a hem at 712 and sleeves down to 500.
  double neckHalf, neckY, hemY, ease, flare, neckDepth;
  double sleeveY;  // 0 = sleeveless
  // Cuts that stop at sleeveY, such as the tee's, get ease 6 and no cuff.
  double sleeveEase = 6, cuff = 0;
};

// The cloth and the underwear mask both take their outline from here, so a change to the cut moves
// the two together.
Pts TopBody(const TopCut& t) { return TorsoGarment(t.neckHalf, t.neckY, t.hemY, t.ease, t.flare, t.neckDepth); }

void DrawSleeves(cairo_t* cr, const TopCut& t, Rgba c) {
  // A sleeveless cut draws nothing, which lets dresses call this without a test of their own.
  if (t.sleeveY <= 0) return;
  // One sleeve is built and the other is its mirror image, shaded over the same heights, so the
  // two sides match.
  Pts r = Sleeve(t.sleeveY, t.sleeveEase, t.cuff);
  Cloth(cr, r, c, 380, t.sleeveY);
  Cloth(cr, MirrorX(r), c, 380, t.sleeveY);
}

// Underwear under a top: hidden where the top does not cover the chest, kept from the waist down.
MaskFn TopUnderMask(TopCut t) {
  // The cut is copied into the function, which is called long after this one has returned. It sets
  // no colour; the caller chooses the source first.
  return [t](cairo_t* cr) {
    PathOf(cr, TopBody(t));
    cairo_fill(cr);
    // The strip starts at 600 and is a full doll high, so it runs past the bottom edge and nothing
    // below the waist is cut away.
    cairo_rectangle(cr, 0, 600, kDollW, kDollH);
    cairo_fill(cr);
  };
}

Style TopStyle(const std::string& key, TopCut cut, bool tuck, uint32_t base, std::function<void(cairo_t*, Rgba)> extra,
               std::vector<Variant> vs, bool remote) {
  Style s;
  s.slot = Top;
  s.key = key;
  s.base = base;
  // The pictures are drawn once, in base. Each variant brings three numbers that shift hue,
  // saturation and value, instead of a colour of its own.
  s.shareAcrossVariants = true;
  s.tuck = tuck;
  s.remote = remote;
  // Layer 0 is the body and layer 1 the sleeves. In the body the cloth comes first, then the
  // folds, then extra, so prints and buttons lie on top of the folds.
  s.layers = {[cut, extra](cairo_t* cr, Rgba c) {
                Cloth(cr, TopBody(cut), c, cut.neckY, cut.hemY);
                // The folds are measured up from the hem and move with its length: for a hem at
                // 712 this one runs through 652, 682 and 708.
                Fold(cr, {{300 - 40, cut.hemY - 60}, {300 - 30, cut.hemY - 30}, {300 - 34, cut.hemY - 4}},
                     Darker(c, 0.3), 2, 0.4);
                Fold(cr, {{300 + 44, cut.hemY - 70}, {300 + 36, cut.hemY - 36}, {300 + 40, cut.hemY - 6}},
                     Darker(c, 0.3), 2, 0.4);
                // Plain tops pass nullptr for extra, and calling an empty function would throw.
                if (extra) extra(cr, c);
              },
              [cut](cairo_t* cr, Rgba c) { DrawSleeves(cr, cut, c); }};
  // The entry is emptied, not removed. The list keeps two layers, so the numbering is the same for
  // tops with and without sleeves.
  if (cut.sleeveY <= 0) s.layers[1] = nullptr;
  s.mask = TopUnderMask(cut);
  s.maskBox = kTorso;
  s.variants = std::move(vs);
  return s;
}

std::vector<Variant> Shades(int sell, int price,
                            std::initializer_list<std::pair<const char*, std::vector<float>>> list) {
  // The first shade takes sell and price as given. Later ones become 2 at 200, unless sell is 5,
  // which they all keep along with its price. Shades(2, 300, ...) gives 2/300 and then 2/200;
  // Shades(5, 15, ...) gives 5/15 throughout.
  std::vector<Variant> v;
  bool first = true;
  for (auto& [k, h] : list) {
    // The colour is 0 because these styles draw in their base colour and use the numbers in h
    // instead.
    v.push_back({k, 0, h, first ? sell : (sell == 5 ? 5 : 2), first ? price : (sell == 5 ? price : 200)});
    first = false;
  }
  return v;
}

// ---- bottoms ------------------------------------------------------------------------------

// The tuck: a top tucked into this bottom stays visible only above its waistband.
MaskFn WaistMask(double waistY) {
  return [waistY](cairo_t* cr) {
    // Reaches 4 units into the waistband, so no gap opens between the top and the garment. For the
    // jeans with a waist at 612 the top is kept down to 616.
    cairo_rectangle(cr, 0, 0, kDollW, waistY + 4);
    cairo_fill(cr);
  };
}

struct PantCut {
  // Heights count downwards in doll units. flare is the extra width gained towards the hem, and a
  // negative one narrows the leg, as in the joggers.
  double waistY, hemY, ease, flare;
};

Pts PantOutline(const PantCut& p) {
  // Builds the right leg in one round: along the waist, down the outside, across the hem and up
  // the inside to the crotch. DrawPants mirrors it for the left leg.
  Pts r = {{300, p.waistY}, {Figure::TorsoX(p.waistY) + p.ease, p.waistY}};
  for (double y : {660.0, 720.0, 800.0, 900.0, 1000.0, 1100.0, 1200.0, 1300.0}) {
    // Sample heights less than 10 above the hem are dropped, so the hem's own point does not make
    // a kink. Shorts with a hem at 830 keep 660, 720 and 800.
    if (y >= p.hemY - 10) break;
    // The flare begins at height 900 and is complete at the hem. Wide trousers with a hem at 1346
    // have t 0.45 at 1100, so about 18 of their 40 units. The floor of 1 keeps the division valid
    // when the hem is above 900.
    double t = std::clamp((y - 900) / std::max(1.0, p.hemY - 900), 0.0, 1.0);
    // Follows the hips down to 740 and the outside of the leg from there on.
    double x = y < 740 ? Figure::TorsoX(y) : Figure::LegOuter(y);
    r.push_back({x + p.ease + p.flare * t, y});
  }
  // The inside takes 0.7 of the flare, so the wide cut gains 40 units outside and 28 inside, and
  // the legs spread more outwards than towards each other.
  double hx = Figure::LegOuter(p.hemY) + p.ease + p.flare, ix = Figure::LegInner(p.hemY) - p.ease - p.flare * 0.7;
  r.push_back({hx, p.hemY});
  r.push_back({ix, p.hemY + 4});
  for (double y : {1300.0, 1200.0, 1100.0, 1000.0, 900.0, 830.0}) {
    // This list runs upwards and meets the heights below the hem first, so they are skipped one by
    // one; a break would lose the whole inner edge.
    if (y >= p.hemY - 10) continue;
    double t = std::clamp((y - 900) / std::max(1.0, p.hemY - 900), 0.0, 1.0);
    r.push_back({Figure::LegInner(y) - p.ease - p.flare * 0.7 * t, y});
  }
  // The crotch point, 2 units right of the centre line at x 300. Closing the outline from here
  // back to the waist forms the middle seam.
  r.push_back({302, 796});
  return r;
}

void DrawPants(cairo_t* cr, const PantCut& p, Rgba c, int layer, bool denim) {
  // The clip below must end with this drawing, so the state is saved here and restored at the end.
  cairo_save(cr);
  // Trousers with a hem below 1000 are cut at the knee into two layers. Both run the same drawing
  // and differ in the clip: layer 0 shows down to 1004 and layer 1 from 998, and the overlap of 6
  // hides the join.
  if (p.hemY > 1000) {
    if (layer == 0)
      cairo_rectangle(cr, 0, 0, kDollW, 1004);
    else
      cairo_rectangle(cr, 0, 998, kDollW, kDollH);
    cairo_clip(cr);
  }
  Pts r = PantOutline(p);
  Cloth(cr, r, c, p.waistY, p.hemY);
  Cloth(cr, MirrorX(r), c, p.waistY, p.hemY);
  // waistband and fly
  art::Source(cr, Darker(c, 0.12));
  // The band runs from side to side, 2 units inside the outline at each end, so the cloth's edge
  // stays visible around it.
  cairo_rectangle(cr, Mx(Figure::TorsoX(p.waistY) + p.ease) + 2, p.waistY,
                  2 * (Figure::TorsoX(p.waistY) + p.ease - 302), 16);
  cairo_fill(cr);
  Fold(cr, {{300, p.waistY + 16}, {302, p.waistY + 80}, {306, p.waistY + 130}}, Darker(c, 0.4), 2, 0.6);
  if (denim) {
    // The metal buttons have a fixed colour in the drawing, but a hue shift applied to the whole
    // picture changes them as well.
    art::Source(cr, Hex(0xE0B050));
    for (double x : {262.0, 338.0}) {
      art::Circle(cr, x, p.waistY + 8, 3);
      cairo_fill(cr);
    }
  }
  Fold(cr, {{340, 900}, {344, 1000}, {340, 1100}}, Lighter(c, 0.4), 4, 0.25);
  Fold(cr, {{260, 900}, {256, 1000}, {260, 1100}}, Lighter(c, 0.4), 4, 0.25);
  cairo_restore(cr);
}

Style PantStyle(const std::string& key, PantCut cut, uint32_t base, bool denim, std::vector<Variant> vs, bool remote) {
  Style s;
  s.slot = Pants;
  s.key = key;
  s.base = base;
  s.shareAcrossVariants = true;
  s.remote = remote;
  // The lower layer stays empty unless the hem is below 1000, the same limit DrawPants uses to
  // clip. If the two limits differ, long legs lose their lower part or are drawn twice.
  s.layers = {[cut, denim](cairo_t* cr, Rgba c) { DrawPants(cr, cut, c, 0, denim); }, nullptr};
  if (cut.hemY > 1000) s.layers[1] = [cut, denim](cairo_t* cr, Rgba c) { DrawPants(cr, cut, c, 1, denim); };
  s.mask = WaistMask(cut.waistY);
  s.maskBox = kTorso;
  s.variants = std::move(vs);
  return s;
}

Pts SkirtOutline(double waistY, double hemY, double flare) {
  // Just the right half is built, from the centre of the waist to the centre of the hem; Mirror
  // completes it.
  Pts r = {{300, waistY}, {Figure::TorsoX(waistY) + 6, waistY}};
  for (double y : {660.0, 720.0, 800.0, 900.0, 1000.0, 1100.0, 1200.0}) {
    if (y >= hemY - 20) break;
    // The flare grows evenly from the waist to the hem. The pleated skirt (604 to 830, flare 40)
    // has t 0.51 at height 720, so about 20.5 units there.
    double t = (y - waistY) / (hemY - waistY);
    // The torso width is held at its value for 760 below that height, and the leg counts only
    // where it is wider. The skirt therefore falls straight from the hips instead of following the
    // legs inwards.
    r.push_back({std::max(Figure::TorsoX(std::min(y, 760.0)), y > 760 ? Figure::LegOuter(y) : 0) + 8 + flare * t, y});
  }
  r.push_back({std::max(Figure::TorsoX(std::min(hemY, 760.0)), Figure::LegOuter(hemY)) + 8 + flare, hemY});
  // The hem sinks 10 and then 12 units towards the middle, which gives it a rounded lower edge.
  r.push_back({330, hemY + 10});
  r.push_back({300, hemY + 12});
  return Mirror(r);
}

void DrawSkirt(cairo_t* cr, double waistY, double hemY, double flare, Rgba c, int pleats, bool tulle) {
  Pts r = SkirtOutline(waistY, hemY, flare);
  if (tulle) {
    // Three see-through layers, longest and widest first, so the shorter and lighter ones lie on
    // top. The tutu (hem 840, flare 48) gets hems 840, 814 and 788 with flares 58, 50 and 42.
    for (int i = 0; i < 3; ++i) {
      Pts layerPts = SkirtOutline(waistY, hemY - i * 26, flare + 10 - i * 8);
      PathOf(cr, layerPts);
      art::Source(cr, WithAlpha(Lighter(c, 0.2 + i * 0.12), 0.75));
      // The path is kept after the fill so that the stroke below can outline the same shape.
      cairo_fill_preserve(cr);
      art::Source(cr, WithAlpha(Darker(c, 0.3), 0.6));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  } else {
    Cloth(cr, r, c, waistY, hemY);
  }
  // Half the waist's width, with the same 6 units of ease as SkirtOutline; the two must agree or
  // the waistband no longer fits the skirt.
  double hw = Figure::TorsoX(waistY) + 6 - 300;
  // A count of n draws n - 1 folds spaced evenly about the centre. For 8, t runs from -0.375 to
  // 0.375; for 2 there is one fold in the middle, and for 0 none.
  for (int i = 1; i < pleats; ++i) {
    double t = double(i) / pleats - 0.5;
    Fold(cr,
         {{300 + t * 2 * hw, waistY + 18},
          {300 + t * 2 * (hw + flare * 0.5 + 30), (waistY + hemY) / 2},
          {300 + t * 2 * (hw + flare + 60), hemY}},
         Darker(c, 0.3), 2, 0.45);
  }
  // The band is 14 high and the folds start 18 below the waist, so they do not run into it.
  art::Source(cr, Darker(c, 0.1));
  cairo_rectangle(cr, 300 - hw, waistY, 2 * hw, 14);
  cairo_fill(cr);
}

Style SkirtStyle(const std::string& key, double waistY, double hemY, double flare, int pleats, bool tulle,
                 uint32_t base, std::vector<Variant> vs, bool remote) {
  Style s;
  s.slot = Skirts;
  s.key = key;
  s.base = base;
  s.shareAcrossVariants = true;
  s.remote = remote;
  // A skirt has one layer at any length. The measurements are captured by value because the
  // function outlives this call.
  s.layers = {[=](cairo_t* cr, Rgba c) { DrawSkirt(cr, waistY, hemY, flare, c, pleats, tulle); }};
  s.mask = WaistMask(waistY);
  s.maskBox = kTorso;
  s.variants = std::move(vs);
  return s;
}

// ---- dresses ------------------------------------------------------------------------------

struct DressCut {
  // Gives the neck, ease and sleeves. Its hemY and flare are not read for a dress, which uses the
  // two fields below, so the styles put 0 there.
  TopCut top;
  double waistY, hemY, flare;
  bool belt = false;
};

Pts DressOutline(const DressCut& d) {
  // The bodice is an ordinary top whose hem is the dress's waist.
  Pts top = TorsoGarment(d.top.neckHalf, d.top.neckY, d.waistY, d.top.ease, 0, d.top.neckDepth);
  Pts out;
  for (auto& p : top) {  // the right half, neck to waist, in outline order
    // Stops at the first point on the waist or left of the centre. This relies on TorsoGarment
    // starting at the neck and going down the right side first.
    if (p.second >= d.waistY || p.first < 300) break;
    out.push_back(p);
  }
  // Measured from the waist, not at fixed heights. The party dress (600 to 850) uses 660 and 760,
  // where t is 0.24 and 0.64, so its flare of 50 adds 12 and 32.
  for (double y : {d.waistY + 60, d.waistY + 160, d.waistY + 300, d.waistY + 460, d.waistY + 640}) {
    if (y >= d.hemY - 20) break;
    double t = (y - d.waistY) / (d.hemY - d.waistY);
    out.push_back(
        {std::max(Figure::TorsoX(std::min(y, 760.0)), y > 760 ? Figure::LegOuter(y) : 0) + 10 + d.flare * t, y});
  }
  out.push_back({std::max(Figure::TorsoX(std::min(d.hemY, 760.0)), Figure::LegOuter(d.hemY)) + 10 + d.flare, d.hemY});
  out.push_back({330, d.hemY + 10});
  out.push_back({300, d.hemY + 12});
  return Mirror(out);
}

Style DressStyle(const std::string& key, DressCut cut, uint32_t base, std::function<void(cairo_t*, Rgba)> extra,
                 std::vector<Variant> vs, bool remote) {
  Style s;
  s.slot = Dress;
  s.key = key;
  s.base = base;
  s.shareAcrossVariants = true;
  s.remote = remote;
  s.layers = {[cut, extra](cairo_t* cr, Rgba c) {
    // The sleeves are drawn first so that the bodice covers their upper ends; unlike a top's, they
    // share one layer with the body.
    DrawSleeves(cr, cut.top, c);
    Cloth(cr, DressOutline(cut), c, cut.top.neckY, cut.hemY);
    // Each fold fans out on its way down: for -60 it starts 30 left of the centre, passes 60
    // halfway and ends 90 left near the hem.
    for (double dx : {-60.0, -20.0, 24.0, 64.0})
      Fold(cr,
           {{300 + dx * 0.5, cut.waistY + 30}, {300 + dx, (cut.waistY + cut.hemY) / 2}, {300 + dx * 1.5, cut.hemY - 8}},
           Darker(c, 0.3), 2, 0.4);
    if (cut.belt) {
      art::Source(cr, Darker(c, 0.35));
      // Uses the bodice's width at the waist, so the belt ends at the cloth. It is centred on the
      // waistline: for a waist at 610 it covers 602 to 618.
      double hw = Figure::TorsoX(cut.waistY) + cut.top.ease - 300;
      cairo_rectangle(cr, 300 - hw, cut.waistY - 8, 2 * hw, 16);
      cairo_fill(cr);
    }
    if (extra) extra(cr, c);
  }};
  // Underwear stays visible inside the dress's outline and below the hem; what would stick out
  // beside the dress is hidden.
  s.mask = [cut](cairo_t* cr) {
    PathOf(cr, DressOutline(cut));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, cut.hemY, kDollW, kDollH);
    cairo_fill(cr);
  };
  s.maskBox = kTorso;
  s.variants = std::move(vs);
  return s;
}

// ---- shoes --------------------------------------------------------------------------------

void Foot(cairo_t* cr, Rgba c, double topY, double heel, bool strap) {
  for (int side : {1, -1}) {
    // The coordinates are written for the right foot and X mirrors them for the left, so each
    // shape needs to be described once.
    auto X = [&](double x) { return side > 0 ? x : Mx(x); };
    // Only the two upper points depend on topY; the sole stays at 1436. A sandal starts at 1384
    // and a boot at 1300 on the same foot.
    Pts p = {{X(320), topY}, {X(352), topY}, {X(358), 1392}, {X(354), 1418},
             {X(344), 1434}, {X(326), 1436}, {X(314), 1418}, {X(316), 1380}};
    Cloth(cr, p, c, topY, 1436);
    // A higher heel lifts the middle of this crease: 22 puts it at 1419.4 instead of 1426. With 0
    // there is no crease.
    if (heel > 0) Fold(cr, {{X(318), 1418}, {X(336), 1426 - heel * 0.3}, {X(354), 1418}}, Darker(c, 0.3), 2, 0.6);
    if (strap) {
      art::Source(cr, Darker(c, 0.25));
      // Mirroring swaps left and right, so the smaller x is taken as the start and the width of 36
      // fits both feet.
      cairo_rectangle(cr, std::min(X(318), X(354)), 1366, 36, 6);
      cairo_fill(cr);
    }
    art::Source(cr, WithAlpha(Hex(0xFFFFFF), 0.45));
    art::Ellipse(cr, X(338), 1400, 6, 10);
    cairo_fill(cr);
  }
}

void Sneaker(cairo_t* cr, Rgba c) {
  Foot(cr, c, 1330, 0, false);
  for (int side : {1, -1}) {
    auto X = [&](double x) { return side > 0 ? x : Mx(x); };
    // The white sole is painted after Foot so that it covers the shoe's lower edge.
    art::Source(cr, Hex(0xFFFFFF));
    cairo_rectangle(cr, std::min(X(312), X(360)), 1426, 48, 12);
    cairo_fill(cr);
    // Three rows of laces, 12 units apart, each bent up by 4 in the middle.
    for (int i = 0; i < 3; ++i)
      Fold(cr, {{X(324), 1350.0 + 12 * i}, {X(338), 1346.0 + 12 * i}, {X(350), 1350.0 + 12 * i}}, Hex(0xFFFFFF), 3,
           0.9);
  }
}

Pts BootShaft(double topY) {
  Pts r;
  for (double y : {topY, topY + 80, 1140.0, 1220.0, 1300.0, 1350.0}) {
    // Fixed heights above the shaft's top are skipped, so one list serves short and tall boots.
    // With a top at 1040 all six heights are used.
    if (y < topY) continue;
    r.push_back({Figure::LegOuter(y) + 8, y});
  }
  // The inner edge goes from the bottom up, so joining it to the outer edge gives one closed
  // outline without crossing sides.
  Pts in;
  for (double y : {1350.0, 1300.0, 1220.0, 1140.0, topY + 80, topY}) {
    if (y < topY) continue;
    in.push_back({Figure::LegInner(y) - 8, y});
  }
  r.insert(r.end(), in.begin(), in.end());
  return r;
}

void BootShafts(cairo_t* cr, Rgba c, double topY) {
  Pts r = BootShaft(topY);
  Cloth(cr, r, c, topY, 1360);
  Cloth(cr, MirrorX(r), c, topY, 1360);
  art::Source(cr, Darker(c, 0.2));
  for (int side : {1, -1}) {
    double x0 = Figure::LegInner(topY) - 8, x1 = Figure::LegOuter(topY) + 8;
    if (side < 0) std::swap(x0, x1), x0 = Mx(x0), x1 = Mx(x1);
    // After mirroring, the two edges may come in either order; the minimum and the absolute
    // difference give a proper rectangle for both legs.
    cairo_rectangle(cr, std::min(x0, x1), topY, std::fabs(x1 - x0), 14);
    cairo_fill(cr);
  }
}

Style ShoeStyle(const std::string& key, LayerFn foot, LayerFn shaft, std::vector<Variant> vs, bool remote,
                uint32_t base) {
  Style s;
  s.slot = Shoes;
  s.key = key;
  s.base = base;
  s.shareAcrossVariants = true;
  s.remote = remote;
  s.layers = {std::move(foot), std::move(shaft)};
  // The parameter was moved from in the line above, so the test has to look at the stored layer.
  // Shoes without a shaft get no mask and keep trousers whole.
  if (s.layers[1]) {
    // Long trousers are tucked into the boot: the mask keeps the legs above the shafts' top, cut
    // along the shafts' own outline, so no cloth shows beside or over a shaft.
    s.mask = EdgeMask(s.layers[1], false);
    s.maskBox = kLegs;
    s.effIndex = 1;
  }
  s.variants = std::move(vs);
  return s;
}

// ---- socks and underwear ------------------------------------------------------------------

void LegCover(cairo_t* cr, Rgba c, double topY, double bottomY, double alphaFill, bool frill) {
  for (int side : {1, -1}) {
    Pts r;
    // Follows the leg in steps of 40. A knee sock from 1060 to 1340 gets 8 points on this side.
    for (double y = topY; y <= bottomY; y += 40) r.push_back({Figure::LegOuter(y) + 2, y});
    // Makes sure the outline reaches bottomY even when the length is not a multiple of 40; the
    // fixed points after it shape the foot.
    r.push_back({Figure::LegOuter(bottomY) + 2, bottomY});
    r.push_back({352, 1390});
    r.push_back({346, 1428});
    r.push_back({326, 1430});
    r.push_back({318, 1396});
    for (double y = bottomY; y >= topY; y -= 40) r.push_back({Figure::LegInner(y) - 2, y});
    if (side < 0) r = MirrorX(r);
    PathOf(cr, r);
    // An alphaFill below 1 lets the skin show through, as tights need. The outline has its own
    // opacity, so the edge stays visible on sheer cloth.
    art::Source(cr, WithAlpha(c, alphaFill));
    cairo_fill_preserve(cr);
    art::Source(cr, WithAlpha(Darker(c, 0.35), 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (frill) {
      double x0 = Figure::LegInner(topY) + 2, x1 = Figure::LegOuter(topY) - 6;
      if (side < 0) x0 = Mx(x0), x1 = Mx(x1);
      // Small overlapping circles every 8 units along the top edge; sorting the ends first lets
      // one loop serve both legs.
      for (double x = std::min(x0, x1); x < std::max(x0, x1); x += 8) {
        art::Circle(cr, x + 4, topY, 6);
        art::Source(cr, Lighter(c, 0.5));
        cairo_fill(cr);
      }
    }
  }
}

void Briefs(cairo_t* cr, Rgba c) {
  Pts r = {
      {300, 640}, {Figure::TorsoX(640) + 2, 640}, {Figure::TorsoX(700) + 3, 700}, {392, 760}, {372, 772}, {320, 790},
      {300, 798}};
  // The points describe the right half from the waist to the crotch, and Mirror adds the left.
  Cloth(cr, Mirror(r), c, 640, 798);
}

void Bra(cairo_t* cr, Rgba c, bool lace) {
  Pts r = {{300, 450}, {330, 432}, {372, 430}, {398, 446}, {398, 500}, {360, 512}, {300, 508}};
  Cloth(cr, Mirror(r), c, 430, 512);
  for (double x : {250.0, 350.0}) {  // straps
    art::Source(cr, Darker(c, 0.15));
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6, 440);
    // The straps lean outwards by 14 on the way up: the left one goes from x 250 at height 440 to
    // 236 at 380.
    cairo_line_to(cr, x + (x < 300 ? -14 : 14) - 6, 380);
    cairo_line_to(cr, x + (x < 300 ? -14 : 14) + 6, 380);
    cairo_line_to(cr, x + 6, 440);
    cairo_fill(cr);
  }
  if (lace)
    for (double x = 210; x < 392; x += 14) {
      // Circles 14 apart from x 210 to 378, laid over the lower edge as a scalloped trim.
      art::Circle(cr, x, 506, 5);
      art::Source(cr, Lighter(c, 0.6));
      cairo_fill(cr);
    }
}

}  // namespace

std::vector<Style> WearStyles() {
  std::vector<Style> out;
  // Tops: drawn in one colour each, the variants shift the hue.
  out.push_back(TopStyle(
      "tee", {40, 372, 712, 8, 6, 22, 500}, true, 0xFFB8CF,
      [](cairo_t* cr, Rgba c) {
        art::Source(cr, Hex(0xFFFFFF, 0.9));
        art::HeartPath(cr, 300, 500, 56);
        cairo_fill(cr);
        (void)c;
      },
      Shades(0, 0, {{"pink", {0, 1, 1}}, {"sky", {-140, 1, 1}}, {"black", {0, 0.2, 0.3}}}), false));
  // Not tucked, with no extra drawing. Its hem at 560 leaves the waist bare.
  out.push_back(TopStyle("crop", {34, 376, 560, 6, 0, 18, 470}, false, 0xFF8FB8, nullptr,
                         Shades(1, 0, {{"pink", {0, 1, 1}}, {"mint", {150, 0.9, 1}}, {"lilac", {-60, 0.8, 1}}}),
                         false));
  out.push_back(TopStyle(
      "blouse", {26, 364, 700, 12, 10, 10, 790, 10, 8}, true, 0xFFF3D6,
      [](cairo_t* cr, Rgba c) {
        // Six buttons down the middle, from 410 to 660.
        for (double y = 410; y < 680; y += 50) {
          art::Source(cr, Darker(c, 0.35));
          art::Circle(cr, 300, y, 4);
          cairo_fill(cr);
        }
        // The right half of the collar, drawn after the buttons; the left half is its mirror
        // image.
        Pts collarR = {{300, 376}, {340, 366}, {356, 392}, {318, 404}};
        Cloth(cr, collarR, art::Lighter(c, 0.4), 366, 404, false, 2);
        Cloth(cr, MirrorX(collarR), art::Lighter(c, 0.4), 366, 404, false, 2);
      },
      Shades(2, 300, {{"cream", {0, 1, 1}}, {"rose", {-30, 2, 0.95}}, {"sage", {60, 1.6, 0.85}}}), true));
  out.push_back(TopStyle(
      "hoodie", {30, 368, 760, 18, 4, 14, 800, 14, 0}, false, 0x9B7BE0,
      [](cairo_t* cr, Rgba c) {
        Pts pocket = {{250, 640}, {350, 640}, {366, 720}, {234, 720}};
        Cloth(cr, pocket, Darker(c, 0.06), 640, 720, false, 2);
        Fold(cr, {{286, 380}, {282, 430}, {284, 470}}, Hex(0xFFFFFF), 3, 0.9);
        Fold(cr, {{314, 380}, {318, 430}, {316, 470}}, Hex(0xFFFFFF), 3, 0.9);
      },
      Shades(2, 400, {{"violet", {0, 1, 1}}, {"rose", {-70, 1, 1.05}}, {"teal", {-100, 0.8, 0.9}}}), true));
  // A sleeveY of 0 makes this top sleeveless, so its second layer is empty.
  out.push_back(TopStyle("tank", {44, 392, 700, 6, 4, 40, 0}, true, 0xFFD36E, nullptr,
                         Shades(1, 0, {{"sun", {0, 1, 1}}, {"coral", {-30, 1, 1}}, {"aqua", {150, 0.9, 1}}}), false));
  out.push_back(TopStyle(
      "offshoulder", {96, 404, 706, 12, 8, 12, 780, 12, 6}, false, 0xF59AC0,
      [](cairo_t* cr, Rgba c) {
        Fold(cr, {{208, 418}, {300, 430}, {392, 418}}, Darker(c, 0.3), 3, 0.5);
      },
      Shades(3, 0, {{"blush", {0, 1, 1}}, {"ivory", {20, 0.3, 1.1}}, {"navy", {-110, 1.2, 0.55}}}), true));
  // The single variant has no hue numbers, so no shift is applied and the white cloth, blue collar
  // and red bow keep the colours drawn here.
  out.push_back(TopStyle(
      "sailor", {30, 370, 706, 10, 6, 40, 520}, true, 0xFFFFFF,
      [](cairo_t* cr, Rgba) {
        Pts collar = {{300, 420}, {340, 372}, {392, 396}, {380, 440}};
        Cloth(cr, collar, Hex(0x2E4E9A), 372, 440, false, 2);
        Cloth(cr, MirrorX(collar), Hex(0x2E4E9A), 372, 440, false, 2);
        art::Source(cr, Hex(0xE0304A));
        art::Polygon(cr, {{290, 430}, {310, 430}, {316, 470}, {300, 460}, {284, 470}});
        cairo_fill(cr);
      },
      {{"", 0, {}, 5, 10}}, true));

  // The white shade shows how the numbers work: the blue has saturation 0.61 and value 0.75. Times
  // 0.15 and 1.9 that gives 0.09 and, after the limit of 1, full brightness.
  out.push_back(PantStyle("jeans", {612, 1340, 6, 0}, 0x4A78C0, true,
                          Shades(0, 0, {{"blue", {0, 1, 1}}, {"black", {0, 0.3, 0.4}}, {"white", {0, 0.15, 1.9}}}),
                          false));
  out.push_back(PantStyle("wide", {596, 1346, 10, 40}, 0xC9A27A, false,
                          Shades(2, 350, {{"camel", {0, 1, 1}}, {"olive", {40, 0.9, 0.75}}, {"rose", {-40, 0.8, 1.1}}}),
                          true));
  out.push_back(PantStyle("shorts", {606, 830, 8, 6}, 0x5E8FD6, true,
                          Shades(1, 0, {{"denim", {0, 1, 1}}, {"khaki", {-170, 0.5, 1.1}}, {"pink", {110, 0.7, 1.3}}}),
                          false));
  out.push_back(PantStyle("leggings", {618, 1344, 1, 0}, 0x3A3440, false,
                          Shades(2, 150, {{"black", {0, 1, 1}}, {"plum", {20, 2, 1.6}}}), true));
  // With ease 10 and flare -6 the hem is just 4 units wider than the leg outside and 5.8 inside,
  // so the legs taper.
  out.push_back(PantStyle("joggers", {610, 1330, 10, -6}, 0xB8B8C8, false,
                          Shades(3, 0, {{"grey", {0, 1, 1}}, {"lilac", {30, 2, 1}}}), true));

  out.push_back(SkirtStyle("pleated", 604, 830, 40, 8, false, 0xE04B6A,
                           Shades(0, 0, {{"red", {0, 1, 1}}, {"navy", {-130, 0.8, 0.6}}, {"plaid", {30, 0.5, 0.8}}}),
                           false));
  out.push_back(SkirtStyle(
      "aline", 598, 1010, 60, 5, false, 0xF2C14E,
      Shades(2, 300, {{"mustard", {0, 1, 1}}, {"denim", {170, 0.6, 0.85}}, {"sage", {50, 0.5, 0.9}}}), false));
  out.push_back(SkirtStyle("maxi", 600, 1330, 80, 6, false, 0x7FB7E8,
                           Shades(2, 450, {{"sky", {0, 1, 1}}, {"floral", {-150, 0.6, 1.1}}, {"ink", {20, 1.1, 0.5}}}),
                           true));
  out.push_back(SkirtStyle("tutu", 600, 840, 48, 0, true, 0xFFB3D1,
                           Shades(5, 15, {{"pink", {0, 1, 1}}, {"lilac", {-40, 1, 1}}}), true));
  // No flare, and a pleat count of 2, which gives one fold down the centre.
  out.push_back(SkirtStyle("pencil", 606, 960, 0, 2, false, 0x444050,
                           Shades(1, 0, {{"charcoal", {0, 1, 1}}, {"wine", {-10, 2, 1.4}}}), false));

  out.push_back(DressStyle(
      "sundress", {{30, 400, 0, 8, 0, 30, 0}, 610, 980, 60}, 0xFFE07A,
      [](cairo_t* cr, Rgba c) {
        // This dress has no sleeves, so it draws its own straps. They end at 406, a little below
        // the neckline at 400, so they meet the cloth.
        for (double x : {252.0, 348.0}) {
          art::Source(cr, art::Darker(c, 0.2));
          cairo_rectangle(cr, x - 5, 380, 10, 26);
          cairo_fill(cr);
        }
      },
      Shades(0, 0, {{"lemon", {0, 1, 1}}, {"peach", {-25, 1, 1}}, {"mint", {90, 0.7, 1}}}), false));
  out.push_back(DressStyle(
      "party", {{36, 376, 0, 6, 0, 30, 0}, 600, 850, 50}, 0xE0407A,
      [](cairo_t* cr, Rgba) {
        for (int i = 0; i < 14; ++i) {
          // The remainders scatter the sparkles without random numbers, so each run draws the same
          // picture: x stays within 230 to 379 and y within 640 to 819, above the hem at 850. The
          // second lands at 267, 693.
          art::Twinkle(cr, 230 + (i * 37) % 150, 640 + (i * 53) % 180, 7, Hex(0xFFFFFF, 0.8));
        }
      },
      Shades(2, 500, {{"ruby", {0, 1, 1}}, {"violet", {-60, 1, 1}}, {"gold", {50, 1, 1.2}}}), true));
  out.push_back(DressStyle(
      "gown", {{110, 440, 0, 6, 0, 14, 0}, 606, 1400, 110}, 0xF3E4FF,
      [](cairo_t* cr, Rgba c) {
        Fold(cr, {{200, 448}, {300, 460}, {400, 448}}, art::Darker(c, 0.25), 4, 0.5);
      },
      Shades(5, 30, {{"pearl", {0, 1, 1}}, {"blush", {60, 2, 1}}, {"midnight", {-50, 2, 0.5}}}), true));
  out.push_back(DressStyle(
      "shirtdress", {{28, 366, 0, 12, 0, 12, 520, 8}, 610, 960, 40, true}, 0x8FC7A8,
      [](cairo_t* cr, Rgba c) {
        // Five buttons from 400 to 576, all above the belt, whose top is at 602.
        for (double y = 400; y < 600; y += 44) {
          art::Source(cr, art::Darker(c, 0.4));
          art::Circle(cr, 300, y, 4);
          cairo_fill(cr);
        }
      },
      Shades(1, 0, {{"sage", {0, 1, 1}}, {"sand", {-110, 0.6, 1.1}}, {"stripe", {60, 0.8, 1}}}), false));
  out.push_back(DressStyle("knit", {{30, 368, 0, 14, 0, 14, 790, 14, 0}, 640, 900, 10}, 0xD9B48C, nullptr,
                           Shades(3, 0, {{"oat", {0, 1, 1}}, {"berry", {-40, 1.6, 0.85}}}), true));
  out.push_back(DressStyle(
      "qipao", {{22, 362, 0, 4, 0, 8, 470, 4}, 612, 1220, 20}, 0xD02640,
      [](cairo_t* cr, Rgba) {
        art::Source(cr, Hex(0xFFD36E));
        for (int i = 0; i < 5; ++i) {
          // Five dots on a slanted line from 330, 396 to 298, 444, like the fastening across the
          // chest.
          art::Circle(cr, 330 - i * 8, 396 + i * 12, 3);
          cairo_fill(cr);
        }
      },
      Shades(4, 0, {{"red", {0, 1, 1}}, {"jade", {150, 0.8, 0.8}}}), true));

  Style under;
  under.slot = Underwear;
  under.key = "basic";
  under.base = 0xF8EEF2;
  under.shareAcrossVariants = true;
  // Two layers, bra above and briefs below. There is no mask, as underwear lends none to other
  // garments.
  under.layers = {[](cairo_t* cr, Rgba c) { Bra(cr, c, false); }, [](cairo_t* cr, Rgba c) { Briefs(cr, c); }};
  under.variants = {{"white", 0, {0, 1, 1}, 0, 0}, {"peach", 0, {20, 2, 1}, 1, 0}};
  out.push_back(under);
  // A copy keeps the slot and the shared-colour flag. The layers are replaced because the choice
  // of lace is fixed inside the drawing function.
  Style lace = under;
  lace.key = "lace";
  lace.base = 0xF08AB0;
  lace.layers = {[](cairo_t* cr, Rgba c) { Bra(cr, c, true); }, [](cairo_t* cr, Rgba c) { Briefs(cr, c); }};
  lace.variants = {{"rose", 0, {0, 1, 1}, 2, 200}};
  out.push_back(lace);

  // Socks: pictures per colour.
  auto sock = [&](const std::string& key, double top, double alphaFill, bool frill, std::vector<Variant> vs,
                  std::vector<float> perBody) {
    Style s;
    s.slot = Socks;
    s.key = key;
    // The lower end is the same for every sock, and just the top height tells an ankle sock from
    // tights. The values are captured by copy because the function is called after this one
    // returns.
    s.layers = {[=](cairo_t* cr, Rgba c) { LegCover(cr, c, top, 1340, alphaFill, frill); }};
    s.variants = std::move(vs);
    s.alpha = std::move(perBody);
    out.push_back(s);
  };
  // Socks do not set shareAcrossVariants, so each variant gives a real colour and leaves the hue
  // numbers empty.
  sock("knee", 1060, 1, false, {{"white", 0xFAFAFA, {}, 1, 0}, {"navy", 0x2B3A6A, {}, 2, 120}}, {});
  sock("ankle", 1300, 1, true, {{"white", 0xFFFFFF, {}, 0, 0}, {"pink", 0xFFB6CF, {}, 1, 0}}, {});
  // Sheer tights read darker on fair legs than on deep ones, so their opacity follows the body.
  sock("tights", 700, 0.6, false, {{"black", 0x2A2430, {}, 2, 200}, {"nude", 0xC8946E, {}, 3, 0}},
       {0.55, 0.6, 0.7, 0.8});
  sock("thigh", 860, 1, false, {{"black", 0x25222A, {}, 3, 0}, {"cream", 0xF6EBD8, {}, 5, 6}}, {});

  // nullptr as the shaft leaves the second layer empty, so this shoe has no mask.
  out.push_back(ShoeStyle(
      "sneaker", [](cairo_t* cr, Rgba c) { Sneaker(cr, c); }, nullptr,
      Shades(0, 0, {{"pink", {0, 1, 1}}, {"sky", {-130, 1, 1}}, {"black", {0, 0.2, 0.35}}}), false, 0xFF7FAA));
  out.push_back(ShoeStyle(
      "pumps", [](cairo_t* cr, Rgba c) { Foot(cr, c, 1368, 22, false); }, nullptr,
      Shades(2, 300, {{"red", {0, 1, 1}}, {"nude", {25, 0.45, 1.3}}, {"black", {0, 0.2, 0.3}}}), true, 0xD8283E));
  out.push_back(ShoeStyle(
      "sandal", [](cairo_t* cr, Rgba c) { Foot(cr, c, 1384, 10, true); }, nullptr,
      Shades(1, 0, {{"tan", {0, 1, 1}}, {"white", {0, 0.1, 1.6}}}), false, 0xC08A5A));
  // The foot starts at 1300 and the shaft goes from 1240 down to 1350, so the two overlap and no
  // skin shows between them.
  out.push_back(ShoeStyle(
      "ankleboot", [](cairo_t* cr, Rgba c) { Foot(cr, c, 1300, 14, false); },
      [](cairo_t* cr, Rgba c) { BootShafts(cr, c, 1240); },
      Shades(2, 400, {{"brown", {0, 1, 1}}, {"black", {0, 0.3, 0.4}}}), true, 0x7A4E34));
  out.push_back(ShoeStyle(
      "kneeboot", [](cairo_t* cr, Rgba c) { Foot(cr, c, 1300, 20, false); },
      [](cairo_t* cr, Rgba c) { BootShafts(cr, c, 1040); },
      Shades(5, 20, {{"black", {0, 1, 1}}, {"white", {0, 0.1, 2}}, {"wine", {-20, 2, 1.6}}}), true, 0x3A3038));
  // A heel of 0 leaves out the crease that the pumps have.
  out.push_back(ShoeStyle(
      "flats", [](cairo_t* cr, Rgba c) { Foot(cr, c, 1376, 0, false); }, nullptr,
      Shades(3, 0, {{"lilac", {0, 1, 1}}, {"mint", {120, 1, 1}}}), false, 0xB89AE8));
  return out;
}

}  // namespace girl
