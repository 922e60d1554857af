// Pictures of the daily screens: judging (vote buttons, progress nodes, verdicts, the stage),
// the task list (gifts, the done stamp) and the VIP screen (crown, panel buttons).
#include <cmath>
#include <string>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

BlobStyle Glossy(Rgba base, double s) {
  return {Lighter(base, 0.4), Darker(base, 0.05), Hex(pal::kOutline),  s * 0.03,
          s * 0.05,           s * 0.03,           Hex(0x3A1450, 0.35), 0.5};
}

// A round glossy button with a white rim, the face a little above the centre for the shadow.
void RoundFace(cairo_t* cr, int w, int h, Rgba base) {
  double cx = w / 2.0, cy = h / 2.0 - 3, r = w * 0.42;
  GlossyShape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r, Glossy(base, w));
  Circle(cr, cx, cy, r - w * 0.035);
  Source(cr, Hex(0xFFFFFF, 0.7));
  cairo_set_line_width(cr, w * 0.025);
  cairo_stroke(cr);
}

// A heart split by a zig-zag crack, the halves pushed apart.
void BrokenHeart(cairo_t* cr, double cx, double cy, double s, Rgba c) {
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, side * s * 0.04, side * s * 0.01);
    cairo_new_path(cr);
    double x = cx;
    std::vector<std::pair<double, double>> crack = {{x, cy - s * 0.32},
                                                    {x - s * 0.08, cy - s * 0.12},
                                                    {x + s * 0.06, cy},
                                                    {x - s * 0.06, cy + s * 0.16},
                                                    {x, cy + s * 0.5}};
    // Clip to one side of the crack.
    cairo_move_to(cr, cx + side * s, cy - s);
    for (auto [px, py] : crack) cairo_line_to(cr, px, py);
    cairo_line_to(cr, cx + side * s, cy + s);
    cairo_close_path(cr);
    cairo_clip(cr);
    DrawHeart(cr, cx, cy, s, c);
    cairo_restore(cr);
  }
}

void Node(cairo_t* cr, int w, int h, Rgba base, bool star) {
  double cx = w / 2.0, cy = h / 2.0 - 2, r = w * 0.36;
  GlossyShape(
      cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r, Glossy(base, w));
  if (star)
    DrawStar(cr, cx, cy + 1, w * 0.5, true);
  else {
    Circle(cr, cx, cy, r * 0.35);
    Source(cr, Hex(0xFFFFFF, 0.75));
    cairo_fill(cr);
  }
}

void Gift(cairo_t* cr, int w, int h, bool open) {
  double s = w;
  double bx = s * 0.18, by = s * 0.46, bw = s * 0.64, bh = s * 0.42;
  Rgba box = Hex(0xFF7EB6), ribbon = Hex(pal::kGold);
  if (open) {
    // Light rising from the open box.
    RadialSource(cr, s * 0.5, by, 0, s * 0.5, {{0, Hex(0xFFF3B0, 0.9)}, {1, Hex(0xFFF3B0, 0)}});
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i)
      Twinkle(cr, s * (0.25 + 0.12 * i), s * (0.18 + 0.07 * (i % 3)), s * 0.05, Hex(0xFFFFFF));
  }
  GlossyShape(
      cr, [&](cairo_t* c) { RoundedRect(c, bx, by, bw, bh, s * 0.04); }, by, by + bh, Glossy(box, s));
  cairo_rectangle(cr, s * 0.45, by, s * 0.1, bh);
  Source(cr, ribbon);
  FillOutlined(cr, s * 0.012, Hex(pal::kOutline));
  // The lid: on the box, or tipped up and off to the side.
  cairo_save(cr);
  if (open) {
    cairo_translate(cr, s * 0.62, s * 0.2);
    cairo_rotate(cr, 0.45);
    cairo_translate(cr, -s * 0.5, -s * 0.36);
  }
  double ly = open ? s * 0.3 : by - s * 0.12;
  GlossyShape(
      cr, [&](cairo_t* c) { RoundedRect(c, bx - s * 0.05, ly, bw + s * 0.1, s * 0.16, s * 0.04); }, ly, ly + s * 0.16,
      Glossy(Hex(0xFF9CCB), s));
  cairo_rectangle(cr, s * 0.45, ly, s * 0.1, s * 0.16);
  Source(cr, ribbon);
  FillOutlined(cr, s * 0.012, Hex(pal::kOutline));
  if (!open) DrawBow(cr, s * 0.5, ly - s * 0.05, s * 0.36, ribbon);
  cairo_restore(cr);
  (void)h;
}

void Stamp(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.18);
  GlossyShape(
      cr, [&](cairo_t* c) { Circle(c, 0, 0, r); }, -r, r, Glossy(Hex(0x5FD08A), w));
  Circle(cr, 0, 0, r * 0.78);
  Source(cr, Hex(0xFFFFFF, 0.8));
  cairo_set_line_width(cr, r * 0.07);
  cairo_stroke(cr);
  DrawCheck(cr, 0, r * 0.02, r * 1.2, Hex(0xFFFFFF));
  cairo_restore(cr);
}

// The judging stage: curtains, spotlights and a runway running towards the viewer.
void Stage(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0x3B1F5E), Hex(0x8E3C8A));
  cairo_paint(cr);
  // Back wall lights.
  for (int i = 0; i < 9; ++i) {
    double x = w * (0.1 + 0.1 * i);
    Circle(cr, x, h * 0.08, w * 0.03);
    RadialSource(cr, x, h * 0.08, 0, w * 0.03, {{0, Hex(0xFFF6D8)}, {0.4, Hex(0xFFF1B8, 0.9)}, {1, Hex(0xFFD6F0, 0)}});
    cairo_fill(cr);
  }
  // Spotlight cones.
  for (int i = 0; i < 3; ++i) {
    double x = w * (0.2 + 0.3 * i);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 0.02, 0);
    cairo_line_to(cr, x + w * 0.02, 0);
    cairo_line_to(cr, w * 0.5 + (i - 1) * w * 0.1 + w * 0.22, h * 0.78);
    cairo_line_to(cr, w * 0.5 + (i - 1) * w * 0.1 - w * 0.22, h * 0.78);
    cairo_close_path(cr);
    LinearSource(cr, 0, 0, 0, h * 0.78, {{0, Hex(0xFFFFFF, 0.28)}, {1, Hex(0xFFFFFF, 0.02)}});
    cairo_fill(cr);
  }
  // Curtains at both sides, gathered in soft folds.
  for (int side = 0; side < 2; ++side) {
    double x0 = side == 0 ? 0 : w * 0.84, x1 = side == 0 ? w * 0.16 : w;
    cairo_rectangle(cr, x0, 0, x1 - x0, h);
    LinearSource(cr, x0, 0, x1, 0, {{0, Hex(0xB0245E)}, {0.5, Hex(0xE0468C)}, {1, Hex(0x8E1A4E)}});
    cairo_fill(cr);
    for (int f = 0; f < 4; ++f) {
      double fx = x0 + (x1 - x0) * (0.15 + 0.23 * f);
      cairo_rectangle(cr, fx, 0, (x1 - x0) * 0.06, h);
      Source(cr, Hex(0x5A0E33, 0.35));
      cairo_fill(cr);
    }
  }
  // Valance across the top.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  for (int i = 8; i >= 0; --i)
    cairo_curve_to(cr, w * (i + 0.8) / 8.0, h * 0.05, w * (i + 0.2) / 8.0, h * 0.05, w * i / 8.0, h * 0.02);
  cairo_close_path(cr);
  VerticalSource(cr, 0, h * 0.05, Hex(0xE0468C), Hex(0xA0205A));
  FillOutlined(cr, 3, Hex(pal::kOutline));
  // The runway: a trapezoid with a shiny centre line and side bulbs.
  double top = h * 0.56, bottom = h;
  Polygon(cr, {{w * 0.4, top}, {w * 0.6, top}, {w * 0.86, bottom}, {w * 0.14, bottom}});
  VerticalSource(cr, top, bottom, Hex(0xF6D8F0), Hex(0xFFFFFF));
  FillOutlined(cr, 3, Hex(0xB07ACB));
  Polygon(cr, {{w * 0.495, top}, {w * 0.505, top}, {w * 0.52, bottom}, {w * 0.48, bottom}});
  Source(cr, Hex(0xFFD6F0));
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    double t = i / 6.0, y = top + (bottom - top) * t;
    for (int side = -1; side <= 1; side += 2) {
      double x = w * 0.5 + side * (w * 0.1 + w * 0.26 * t);
      Circle(cr, x, y, w * (0.006 + 0.008 * t));
      Source(cr, Hex(pal::kGold));
      cairo_fill(cr);
    }
  }
  // A floor ellipse where the model stands.
  Ellipse(cr, w * 0.5, top + (bottom - top) * 0.12, w * 0.2, h * 0.025);
  RadialSource(cr, w * 0.5, top + (bottom - top) * 0.12, 0, w * 0.2, {{0, Hex(0xFFFFFF, 0.9)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_fill(cr);
}

// Behind the VIP screen: a deep plum night, golden light falling from the top and a scatter of
// twinkles. Fully opaque, so it is copied rather than blended.
void VipBackdrop(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0x2E1650), Hex(0x6A2A78));
  cairo_paint(cr);
  // A faint diamond lattice.
  cairo_set_line_width(cr, 2);
  Source(cr, Hex(0xFFFFFF, 0.05));
  for (double d = -h; d < w + h; d += 120) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + h, h);
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d - h, h);
  }
  cairo_stroke(cr);
  // Rays fanning out from above the top edge.
  for (int i = 0; i < 9; ++i) {
    double a = -0.9 + i * 0.225, len = h * 0.95;
    double x0 = w * 0.5, y0 = -h * 0.05;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + std::sin(a - 0.05) * len, y0 + std::cos(a - 0.05) * len);
    cairo_line_to(cr, x0 + std::sin(a + 0.05) * len, y0 + std::cos(a + 0.05) * len);
    cairo_close_path(cr);
    RadialSource(cr, x0, y0, 0, len, {{0, Hex(0xFFE9A8, 0.22)}, {1, Hex(0xFFE9A8, 0)}});
    cairo_fill(cr);
  }
  // A warm glow where the light falls.
  cairo_rectangle(cr, 0, 0, w, h);
  RadialSource(cr, w * 0.5, h * 0.08, 0, w * 0.7, {{0, Hex(0xFFD27A, 0.28)}, {1, Hex(0xFFD27A, 0)}});
  cairo_fill(cr);
  // Twinkles at fixed, hand-spread places (the picture is the same on every build).
  const double spots[][3] = {{0.08, 0.12, 1.0}, {0.9, 0.09, 0.8},  {0.18, 0.3, 0.6},  {0.82, 0.26, 1.1},
                             {0.06, 0.52, 0.7}, {0.94, 0.47, 0.6}, {0.12, 0.76, 0.9}, {0.88, 0.72, 0.8},
                             {0.3, 0.93, 0.6},  {0.7, 0.9, 1.0},   {0.5, 0.97, 0.5},  {0.4, 0.05, 0.5}};
  for (const auto& s : spots) Twinkle(cr, w * s[0], h * s[1], w * 0.012 * s[2], Hex(0xFFF3C4, 0.85));
}

void Crown(cairo_t* cr, int w, int h) {
  Glow(
      cr, [&](cairo_t* c) { Circle(c, w / 2.0, h / 2.0, w * 0.32); }, 18, Hex(0xFFE08A, 0.6));
  DrawCrown(cr, w / 2.0, h / 2.0 + 4, w * 0.8);
}

}  // namespace

void AddDaily(Registry& r) {
  r.Add("ui/btn_like", [](cairo_t* c, int w, int h) {
    RoundFace(c, w, h, Hex(0xFF6FA8));
    DrawHeart(c, w / 2.0, h / 2.0, w * 0.42, Hex(0xFFFFFF));
  });
  r.Add("ui/btn_dislike", [](cairo_t* c, int w, int h) {
    RoundFace(c, w, h, Hex(0x9C8CC8));
    BrokenHeart(c, w / 2.0, h / 2.0, w * 0.42, Hex(0xFFFFFF));
  });
  r.Add("ui/verdict_like", [](cairo_t* c, int w, int h) {
    Glow(
        c, [&](cairo_t* k) { HeartPath(k, w / 2.0, h / 2.0, w * 0.7); }, 24, Hex(0xFF9CCB, 0.8));
    DrawHeart(c, w / 2.0, h / 2.0, w * 0.66, Hex(0xFF4F93));
    for (int i = 0; i < 6; ++i) {
      double a = i * 1.047 + 0.3;
      Twinkle(c, w / 2.0 + std::cos(a) * w * 0.42, h / 2.0 + std::sin(a) * h * 0.4, w * 0.05, Hex(0xFFFFFF));
    }
  });
  r.Add("ui/verdict_dislike",
        [](cairo_t* c, int w, int h) { BrokenHeart(c, w / 2.0, h / 2.0, w * 0.62, Hex(0x8C7CB8)); });
  r.Add("ui/judge_node", [](cairo_t* c, int w, int h) { Node(c, w, h, Hex(pal::kGold), true); });
  r.Add("ui/judge_node_off", [](cairo_t* c, int w, int h) { Node(c, w, h, Hex(0xC9B8E0), false); });
  r.Add("ui/judge_node_gift", [](cairo_t* c, int w, int h) { Gift(c, w, h, false); });
  r.Add("ui/judge_stage", Stage);
  r.Add("ui/gift_closed", [](cairo_t* c, int w, int h) { Gift(c, w, h, false); });
  r.Add("ui/gift_open", [](cairo_t* c, int w, int h) { Gift(c, w, h, true); });
  r.Add("ui/stamp_done", Stamp);
  r.Add("ui/vip_crown", Crown);
  r.Add("ui/vip_backdrop", VipBackdrop);
}

}  // namespace art
