// Shared vocabulary of the girl generator: the catalogue's records, the body's landmarks and
// the fill style every garment uses.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/paint.h"
#include "tools/girl/doll_layout.h"

namespace girl {

using art::Rgba;
using Pts = std::vector<std::pair<double, double>>;

// Draws one layer of a piece in doll coordinates in the given main colour.
using LayerFn = std::function<void(cairo_t*, Rgba)>;
// Fills the part of a mask picture's box that stays visible.
using MaskFn = std::function<void(cairo_t*)>;

struct Variant {
  std::string key;         // "pink"; empty for a style with one look
  uint32_t colour = 0;     // main colour the pieces are drawn in (slots without a hue shift)
  std::vector<float> hue;  // hue, saturation, value for hue slots; empty = as drawn
  int sell = 1;            // UnlockType
  int price = 0;
};

struct Style {
  int slot = 0;
  std::string key;                   // "tee"
  std::vector<LayerFn> layers;       // one per picture layer of the slot; empty = layer stays bare
  uint32_t base = 0xFFFFFF;          // colour the shared pieces of a hue slot are drawn in
  bool shareAcrossVariants = false;  // hue slots: one set of pieces, variants shift its colour
  std::vector<Variant> variants;
  bool remote = false;  // pictures served by the resource server
  bool tuck = false;
  MaskFn mask;               // the picture this item lends to another slot's mask layer
  Box maskBox{};             // the box of the mask layer that takes it
  std::vector<float> alpha;  // per body, in table order
  int effIndex = 0;
  int primp = 0;  // PrimpType
};

// Mirror of a doll x about the centre line.
inline double Mx(double x) { return kDollW - x; }
Pts Mirror(const Pts& right);  // a right-hand outline turned into the whole closed outline
Pts Scaled(const Pts& p, double cx, double cy, double k);

void PathOf(cairo_t* cr, const Pts& pts, bool smooth = true);
// Garment fill: a soft vertical gradient of `c`, a darker edge line.
void Cloth(cairo_t* cr, const Pts& pts, Rgba c, double y0, double y1, bool smooth = true, double line = 2.5);
void ClothPath(cairo_t* cr, const std::function<void(cairo_t*)>& path, Rgba c, double y0, double y1, double line = 2.5);
// A soft lighter or darker stroke for folds and seams.
void Fold(cairo_t* cr, const Pts& pts, Rgba c, double width, double alpha);

// A mask cut along a piece's own drawing, so what it hides ends exactly where the piece's solid
// part does: in each column the rows from the piece's lowest fully opaque pixel down stay
// (`keepBelow`: a hat over the hair), or the rows from its highest one up (a boot's shaft over
// the trousers). The piece's edge row stays under it, so its soft rim shows what it covers, not
// a gap. Columns beside the piece take the row of the nearest column it covers.
MaskFn EdgeMask(LayerFn piece, bool keepBelow);

// Body landmarks.
struct Figure {
  // x of the body's right edge at height y (torso, then hips), the left edge is Mx of it.
  static double TorsoX(double y);
  // Right leg outer and inner x at height y.
  static double LegOuter(double y);
  static double LegInner(double y);
  static double ArmOuter(double y);
  static double ArmInner(double y);
};

// A garment outline around the torso from the neckline's half width at `neckY` down to `hemY`,
// `ease` wider than the body, with `hemFlare` extra at the hem.
Pts TorsoGarment(double neckHalf, double neckY, double hemY, double ease, double hemFlare, double neckDepth);
// A sleeve over the right arm from the shoulder down to `endY`; `ease` wider than the arm.
Pts Sleeve(double endY, double ease, double cuffFlare = 0);
Pts MirrorX(const Pts& p);

// Drawing registries filled by the modules.
std::vector<Style> BodyStyles();
std::vector<Style> FaceStyles();
std::vector<Style> HairStyles();
std::vector<Style> WearStyles();
std::vector<Style> ExtraStyles();

// Backgrounds: name -> drawing on a 540 x 960 picture.
struct Backdrop {
  std::string key;
  std::function<void(cairo_t*, double w, double h)> draw;
};
std::vector<Backdrop> Backdrops();

}  // namespace girl
