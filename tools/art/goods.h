// Shared strokes of the item and wardrobe-slot icons: every object is drawn in a 128-unit box
// scaled to the sprite, with the kit's plum outline, vertical gradients and a gloss band.
#pragma once

#include <cairo.h>

#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art::goods {

inline constexpr double kBox = 128;

// Scales the context so the sprite is a kBox x kBox drawing area.
inline void UnitBox(cairo_t* cr, int w, int h) { cairo_scale(cr, w / kBox, h / kBox); }

// A drawing of the kBox area as a sprite drawing of any size.
template <class F>
DrawFn Boxed(F f) {
  return [f](cairo_t* c, int w, int h) {
    UnitBox(c, w, h);
    f(c);
  };
}

// A glossy part with an outline; `shadow` gives it the soft drop shadow of a whole object.
inline void Part(cairo_t* cr, const Path& path, double y0, double y1, Rgba top, Rgba bottom, bool shadow = false,
                 double outline = 3.2, double gloss = 0.5) {
  BlobStyle s;
  s.top = top;
  s.bottom = bottom;
  s.outline = Hex(pal::kOutline);
  s.outlineWidth = outline;
  s.shadowBlur = 7;
  s.shadowDy = 4;
  s.shadow = shadow ? Hex(0x3A1450, 0.32) : Hex(0, 0);
  s.gloss = gloss;
  GlossyShape(cr, path, y0, y1, s);
}

// The current path filled with a vertical gradient over a plum outline; clears the path.
inline void Flat(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, double outline = 2.6) {
  VerticalSource(cr, y0, y1, top, bottom);
  FillOutlined(cr, outline, Hex(pal::kOutline));
}

// A stroked line with a plum edge: the line `width` wide in `c` over a wider plum line.
inline void Cord(cairo_t* cr, double width, Rgba c, double edge = 2.4) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Source(cr, Hex(pal::kOutline));
  cairo_set_line_width(cr, width + 2 * edge);
  cairo_stroke_preserve(cr);
  Source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace art::goods
