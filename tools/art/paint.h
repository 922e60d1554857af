// Small vector-drawing vocabulary over cairo shared by every art module: colours, shapes,
// gradients, soft shadows and a deterministic random source.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace art {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgba Hex(uint32_t rgb, double a = 1);
Rgba Mix(Rgba x, Rgba y, double t);
Rgba Lighter(Rgba c, double t);  // towards white
Rgba Darker(Rgba c, double t);   // towards black
Rgba WithAlpha(Rgba c, double a);

void Source(cairo_t* cr, Rgba c);

// The house palette: pinks and purples with gold accents.
namespace pal {
inline constexpr uint32_t kPink = 0xFF7EB6, kPinkLight = 0xFFD3E6, kPinkDeep = 0xE0468C;
inline constexpr uint32_t kPurple = 0x9B5DE5, kPurpleLight = 0xD9C2FF, kPurpleDeep = 0x5B2A86;
inline constexpr uint32_t kOutline = 0x5A2A6E;  // the dark plum every outline uses
inline constexpr uint32_t kGold = 0xFFC93C, kGoldDeep = 0xE08E0B, kCream = 0xFFF6FB;
inline constexpr uint32_t kMint = 0x6EE0B0, kSky = 0x7CC8FF, kCoral = 0xFF7A7A;
}  // namespace pal

using Path = std::function<void(cairo_t*)>;

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with `points` tips; the first tip points up, turned by `turn` radians.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double turn = 0);
void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
// A closed smooth curve through the points (Catmull-Rom turned into Bezier segments).
void SmoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension = 1.0);
// A rounded heart whose widest part is `size` across, centred on (cx, cy).
void HeartPath(cairo_t* cr, double cx, double cy, double size);

// Gradient sources; stops are (offset, colour).
using Stops = std::vector<std::pair<double, Rgba>>;
void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops);
void RadialSource(cairo_t* cr, double cx, double cy, double r0, double r1, const Stops& stops);
inline void VerticalSource(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
  LinearSource(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
}

// Fills `path` blurred by `blur` pixels and moved by (dx, dy) under whatever comes next.
void SoftShadow(cairo_t* cr, const Path& path, double dx, double dy, double blur, Rgba c);
// A soft glow: the path filled and blurred without offset, drawn additively brighter.
void Glow(cairo_t* cr, const Path& path, double blur, Rgba c);
// The same glow around the path stroked `width` wide.
void GlowStroke(cairo_t* cr, const Path& path, double width, double blur, Rgba c);

// The standard glossy blob: shadow, outline, gradient body, top highlight and a rim light.
struct BlobStyle {
  Rgba top, bottom;
  Rgba outline = Hex(pal::kOutline);
  double outlineWidth = 6;
  double shadowBlur = 8, shadowDy = 6;
  Rgba shadow = Hex(0x3A1450, 0.35);
  double gloss = 0.55;  // strength of the top highlight
};
void GlossyShape(cairo_t* cr, const Path& path, double y0, double y1, const BlobStyle& s);

// Fills the current path with the current source over an outline stroke `width` wide outside
// it, and clears the path. A path of several overlapping parts gets one outline around them all.
void FillOutlined(cairo_t* cr, double width, Rgba outline);
// A soft white highlight: an ellipse fading out from its centre.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double a);
// A polygon whose corners are rounded by `r` (less where an edge is too short).
void RoundPolygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double r);
// An ellipse turned by `angle` radians about its centre, added to the current path.
void TurnedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle);

// Fills the path with a diagonal pattern of thin lighter stripes, clipped to it.
void Stripes(cairo_t* cr, const Path& path, double spacing, double width, Rgba c);

// Fixed-seed random numbers that are the same on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hiExclusive);

 private:
  uint64_t s_;
};

// Thick stroke capitals for the few words the art spells ("VIP", "VS", "AD", "WIN").
// The letter box is `h` high; returns the advance. Only the letters those words use exist.
double StrokeWord(cairo_t* cr, const char* word, double x, double baseline, double h, double weight);
double WordWidth(const char* word, double h, double weight);

// Sparkle: a four-pointed twinkle.
void Twinkle(cairo_t* cr, double cx, double cy, double r, Rgba c);

}  // namespace art
