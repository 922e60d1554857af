// The fashion battle's pictures: the show hall, the matching panel, theme-cell marks, the
// stage with its podiums and score boards, the multiplier cards and the first-reward box.
#include <cmath>

#include "tools/art/icons.h"
#include "tools/art/paint.h"
#include "tools/art/registry.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A glossy rounded board with the house outline; `inner` draws a lighter sheet inside it.
void Board(cairo_t* cr, double x, double y, double w, double h, double r, Rgba top, Rgba bottom, bool inner) {
  auto shape = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, r); };
  GlossyShape(cr, shape, y, y + h, {top, bottom, Hex(pal::kOutline), 5, 12, 7, Hex(0x3A1450, 0.4), 0.45});
  if (!inner) return;
  double m = std::min(w, h) * 0.09;
  RoundedRect(cr, x + m, y + m, w - 2 * m, h - 2 * m, std::max(8.0, r - m));
  VerticalSource(cr, y + m, y + h - m, Hex(0xFFF6FB, 0.96), Hex(0xFFE3F0, 0.96));
  cairo_fill(cr);
  RoundedRect(cr, x + m, y + m, w - 2 * m, h - 2 * m, std::max(8.0, r - m));
  Source(cr, Hex(0xC8508E, 0.45));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The show hall behind the battle start: a deep violet room, two spotlights crossing over
// a pink runway, and twinkles in the dark.
void BattleHall(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0x3B1466), Hex(0x8E3A9E));
  cairo_paint(cr);
  // Curtain folds on both sides.
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 4; ++i) {
      double x = side == 0 ? i * 46.0 : w - (i + 1) * 46.0;
      LinearSource(cr, x, 0, x + 46, 0, {{0, Hex(0xB0306A, 0.9)}, {0.5, Hex(0xE0468C, 0.9)}, {1, Hex(0x80204E, 0.9)}});
      cairo_rectangle(cr, x, 0, 46, h * 0.72);
      cairo_fill(cr);
    }
  // Spotlight cones.
  for (int side = 0; side < 2; ++side) {
    double sx = side == 0 ? w * 0.18 : w * 0.82, ex = side == 0 ? w * 0.62 : w * 0.38;
    cairo_move_to(cr, sx - 20, 0);
    cairo_line_to(cr, sx + 20, 0);
    cairo_line_to(cr, ex + 260, h * 0.86);
    cairo_line_to(cr, ex - 260, h * 0.86);
    cairo_close_path(cr);
    LinearSource(cr, 0, 0, 0, h * 0.86, {{0, Hex(0xFFF3FF, 0.45)}, {1, Hex(0xFFD3E6, 0.04)}});
    cairo_fill(cr);
  }
  // The runway: a pink strip in perspective with a gold edge.
  Polygon(cr, {{w * 0.36, h * 0.55}, {w * 0.64, h * 0.55}, {w * 0.98, h}, {w * 0.02, h}});
  VerticalSource(cr, h * 0.55, h, Hex(0xFF9CCB), Hex(0xE0468C));
  cairo_fill_preserve(cr);
  Source(cr, Hex(pal::kGold));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  for (int i = 0; i < 7; ++i) {
    double t = i / 7.0, y = h * (0.58 + 0.4 * t), half = w * (0.12 + 0.36 * t);
    Circle(cr, w / 2.0 - half + 10, y, 4 + 6 * t);
    Circle(cr, w / 2.0 + half - 10, y, 4 + 6 * t);
    Source(cr, Hex(0xFFF3A0, 0.9));
    cairo_fill(cr);
  }
  Rng rng(1515);
  for (int i = 0; i < 60; ++i)
    Twinkle(cr, rng.Uniform(0, w), rng.Uniform(0, h * 0.5), rng.Uniform(4, 14), Hex(0xFFFFFF, rng.Uniform(0.4, 0.9)));
}

// The panel under the two heads of the matching show.
void MatchPanel(cairo_t* cr, int w, int h) {
  Board(cr, 10, 10, w - 20, h - 30, 60, Hex(0xC9A0FF), Hex(0x8A4FD8), true);
  DrawHeart(cr, 48, 48, 26, Hex(0xFFD3E6));
  DrawHeart(cr, w - 48, 48, 26, Hex(0xFFD3E6));
}

// The picture a theme without its own shows: a hanger on a soft card.
void ThemeNone(cairo_t* cr, int w, int h) {
  VerticalSource(cr, 0, h, Hex(0xF3E3FF), Hex(0xDCC4F2));
  cairo_paint(cr);
  Stripes(
      cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, 28, 8, Hex(0xFFFFFF, 0.35));
  DrawHangerIcon(cr, w / 2.0, h / 2.0, h * 0.6);
}

// The change mark of a closed theme cell: a gold disc with two turning arrows.
void ThemeChange(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.42;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r,
              {Hex(0xFFE27A), Hex(pal::kGoldDeep), Hex(pal::kOutline), 4, 6, 4, Hex(0x3A1450, 0.35), 0.5});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 2; ++k) {
    double a0 = k * kPi + 0.35, a1 = a0 + kPi * 0.75, ar = r * 0.55;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, ar, a0, a1);
    Source(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, w * 0.09);
    cairo_stroke(cr);
    double tx = cx + ar * std::cos(a1), ty = cy + ar * std::sin(a1), d = w * 0.12;
    double nx = -std::sin(a1), ny = std::cos(a1);  // along the arc
    Polygon(cr, {{tx + nx * d, ty + ny * d}, {tx - ny * d, ty + nx * d}, {tx + ny * d, ty - nx * d}});
    cairo_fill(cr);
  }
}

// The chosen mark: a green disc with a white tick.
void ThemeCheck(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.42;
  GlossyShape(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, cy - r, cy + r,
              {Hex(0x9CF0C8), Hex(0x2FB37A), Hex(pal::kOutline), 4, 6, 4, Hex(0x3A1450, 0.35), 0.5});
  DrawCheck(cr, cx, cy + 2, w * 0.5, Hex(0xFFFFFF));
}

// A round podium for a model: a gold-rimmed pink disc seen from the front.
void StagePodium(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, top = h * 0.34, rx = w * 0.46, ry = h * 0.24, depth = h * 0.3;
  SoftShadow(
      cr, [&](cairo_t* c) { Ellipse(c, cx, top + depth + 6, rx, ry); }, 0, 8, 14, Hex(0x2A0A30, 0.45));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx, top);
  cairo_line_to(cr, cx - rx, top + depth);
  cairo_save(cr);
  cairo_translate(cr, cx, top + depth);
  cairo_scale(cr, rx, ry);
  cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
  cairo_restore(cr);
  cairo_line_to(cr, cx + rx, top);
  cairo_close_path(cr);
  LinearSource(cr, cx - rx, 0, cx + rx, 0, {{0, Hex(0xB0306A)}, {0.45, Hex(0xFF7EB6)}, {1, Hex(0x9A2860)}});
  FillOutlined(cr, 5, Hex(pal::kOutline));
  Ellipse(cr, cx, top, rx, ry);
  RadialSource(cr, cx, top - ry * 0.3, 0, rx, {{0, Hex(0xFFF3FA)}, {0.7, Hex(0xFFB0D4)}, {1, Hex(0xE86AA8)}});
  cairo_fill_preserve(cr);
  Source(cr, Hex(pal::kGold));
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  Shine(cr, cx - rx * 0.3, top - ry * 0.3, rx * 0.35, ry * 0.3, 0.6);
}

// The score bar: a dark plum pill with a pink half for the player and a violet one for the
// rival, stars at the ends.
void ScoreBoard(cairo_t* cr, int w, int h) {
  double m = 10, r = (h - 2 * m - 10) / 2.0;
  auto pill = [&](cairo_t* c) { RoundedRect(c, m, m, w - 2 * m, h - 2 * m - 10, r); };
  SoftShadow(cr, pill, 0, 8, 12, Hex(0x2A0A30, 0.45));
  cairo_new_path(cr);
  pill(cr);
  Source(cr, Hex(0x3A1450, 0.88));
  FillOutlined(cr, 5, Hex(pal::kGold));
  double in = 18;
  RoundedRect(cr, m + in, m + in, w / 2.0 - m - in - 40, h - 2 * m - 10 - 2 * in, r - in);
  VerticalSource(cr, m, h - m, Hex(0xFF9CCB), Hex(0xE0468C));
  cairo_fill(cr);
  RoundedRect(cr, w / 2.0 + 40, m + in, w / 2.0 - m - in - 40, h - 2 * m - 10 - 2 * in, r - in);
  VerticalSource(cr, m, h - m, Hex(0xC9A0FF), Hex(0x7A3FC8));
  cairo_fill(cr);
  DrawStar(cr, w / 2.0, h / 2.0 - 6, h * 0.5, true);
}

// The countdown board: a cream sheet in a pink frame with a small clock.
void CountdownBoard(cairo_t* cr, int w, int h) {
  Board(cr, 10, 10, w - 20, h - 30, 50, Hex(0xFF9CCB), Hex(0xE0468C), true);
  double cx = 90, cy = h / 2.0 - 8, r = 40;
  Circle(cr, cx, cy, r);
  Source(cr, Hex(0xFFFFFF));
  FillOutlined(cr, 5, Hex(pal::kOutline));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Source(cr, Hex(pal::kPinkDeep));
  cairo_set_line_width(cr, 7);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.62);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.45, cy + r * 0.1);
  cairo_stroke(cr);
}

// The divider between the two sides while the scores count: a thin glowing gold line.
void StageLine(cairo_t* cr, int w, int h) {
  auto line = [&](cairo_t* c) { RoundedRect(c, w / 2.0 - 3, 16, 6, h - 32, 3); };
  Glow(cr, line, 8, Hex(0xFFE27A, 0.9));
  cairo_new_path(cr);
  line(cr);
  LinearSource(cr, 0, 0, 0, h,
               {{0, Hex(0xFFFFFF, 0)}, {0.2, Hex(0xFFF6B0)}, {0.8, Hex(0xFFC93C)}, {1, Hex(0xFFFFFF, 0)}});
  cairo_fill(cr);
  for (double y : {h * 0.25, h * 0.5, h * 0.75}) Twinkle(cr, w / 2.0, y, w * 0.4, Hex(0xFFFFFF));
}

// A multiplier card of the wheel; the label is text drawn over it by the game.
void WheelCard(cairo_t* cr, int w, int h) {
  Board(cr, 8, 8, w - 16, h - 22, 22, Hex(0xFFB0D4), Hex(0xD94C8E), false);
  RoundedRect(cr, 22, 22, w - 44, h - 50, 14);
  Source(cr, Hex(0xFFFFFF, 0.5));
  cairo_set_line_width(cr, 3);
  double dash[] = {8, 6};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The highlight over the card under the wheel's pointer.
void WheelCardSele(cairo_t* cr, int w, int h) {
  auto ring = [&](cairo_t* c) { RoundedRect(c, 10, 10, w - 20, h - 20, 26); };
  GlowStroke(cr, ring, 10, 12, Hex(0xFFE27A, 0.95));
  cairo_new_path(cr);
  ring(cr);
  LinearSource(cr, 0, 0, w, h, {{0, Hex(0xFFF6B0)}, {0.5, Hex(0xFFC93C)}, {1, Hex(0xFF9A1F)}});
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  Twinkle(cr, 18, 18, 14, Hex(0xFFFFFF));
  Twinkle(cr, w - 20, h - 22, 11, Hex(0xFFFFFF));
}

// The first reward's box: an open gift box with a bow, coins and gems spilling from it.
void GiftBox(cairo_t* cr, int w, int h) {
  double bx = w * 0.16, bw = w * 0.68, by = h * 0.46, bh = h * 0.46;
  auto body = [&](cairo_t* c) { RoundedRect(c, bx, by, bw, bh, 18); };
  GlossyShape(cr, body, by, by + bh,
              {Hex(0xC9A0FF), Hex(0x7A3FC8), Hex(pal::kOutline), 5, 12, 7, Hex(0x3A1450, 0.4), 0.4});
  cairo_rectangle(cr, w / 2.0 - 22, by, 44, bh);
  VerticalSource(cr, by, by + bh, Hex(0xFFE27A), Hex(pal::kGoldDeep));
  FillOutlined(cr, 3, Hex(pal::kOutline));
  DrawCoin(cr, w * 0.34, h * 0.36, w * 0.2);
  DrawGem(cr, w * 0.62, h * 0.32, w * 0.18);
  DrawCoin(cr, w * 0.5, h * 0.24, w * 0.16);
  auto lid = [&](cairo_t* c) { RoundedRect(c, bx - 14, by - 40, bw + 28, 56, 16); };
  GlossyShape(cr, lid, by - 40, by + 16,
              {Hex(0xD9C2FF), Hex(0x9B5DE5), Hex(pal::kOutline), 5, 8, 5, Hex(0x3A1450, 0.35), 0.5});
  cairo_rectangle(cr, w / 2.0 - 24, by - 40, 48, 56);
  VerticalSource(cr, by - 40, by + 16, Hex(0xFFE27A), Hex(pal::kGoldDeep));
  FillOutlined(cr, 3, Hex(pal::kOutline));
  DrawBow(cr, w / 2.0, by - 50, w * 0.3, Hex(pal::kPinkDeep));
  Twinkle(cr, w * 0.12, h * 0.2, 14, Hex(0xFFF3A0));
  Twinkle(cr, w * 0.88, h * 0.16, 11, Hex(0xFFFFFF));
}

// The ribbon behind the result title: pink for a win, slate blue for a loss.
void ResultRibbon(cairo_t* cr, int w, int h, bool win) {
  Rgba top = win ? Hex(0xFF9CCB) : Hex(0xA8B8E0), bottom = win ? Hex(0xE0468C) : Hex(0x5A6A9E);
  double cy = h * 0.48, bh = h * 0.56;
  for (int side : {-1, 1}) {
    double x0 = side < 0 ? 8 : w - 8, x1 = side < 0 ? w * 0.2 : w * 0.8;
    Polygon(cr, {{x0, cy - bh * 0.2},
                 {x1, cy - bh * 0.2},
                 {x1, cy + bh * 0.7},
                 {x0, cy + bh * 0.7},
                 {x0 - side * 26, cy + bh * 0.25}});
    Source(cr, Darker(bottom, 0.25));
    FillOutlined(cr, 4, Hex(pal::kOutline));
  }
  auto band = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, w * 0.12, cy - bh / 2);
    cairo_curve_to(c, w * 0.4, cy - bh / 2 - 20, w * 0.6, cy - bh / 2 - 20, w * 0.88, cy - bh / 2);
    cairo_line_to(c, w * 0.88, cy + bh / 2);
    cairo_curve_to(c, w * 0.6, cy + bh / 2 - 20, w * 0.4, cy + bh / 2 - 20, w * 0.12, cy + bh / 2);
    cairo_close_path(c);
  };
  GlossyShape(cr, band, cy - bh / 2 - 20, cy + bh / 2,
              {top, bottom, Hex(pal::kOutline), 5, 10, 6, Hex(0x3A1450, 0.35), 0.5});
  if (win) {
    DrawStar(cr, w * 0.2, cy - bh * 0.62, h * 0.28, true);
    DrawStar(cr, w * 0.8, cy - bh * 0.62, h * 0.28, true);
  }
}

}  // namespace

void AddBattle(Registry& r) {
  r.Add("ui/battle_bg", BattleHall);
  r.Add("ui/match_panel", MatchPanel);
  r.Add("ui/theme_none", ThemeNone);
  r.Add("ui/theme_change", ThemeChange);
  r.Add("ui/theme_check", ThemeCheck);
  r.Add("ui/stage_podium", StagePodium);
  r.Add("ui/score_board", ScoreBoard);
  r.Add("ui/countdown_board", CountdownBoard);
  r.Add("ui/stage_line", StageLine);
  r.Add("ui/wheel_card", WheelCard);
  r.Add("ui/wheel_card_sele", WheelCardSele);
  r.Add("ui/gift_box", GiftBox);
  r.Add("ui/result_ribbon_win", [](cairo_t* c, int w, int h) { ResultRibbon(c, w, h, true); });
  r.Add("ui/result_ribbon_lose", [](cairo_t* c, int w, int h) { ResultRibbon(c, w, h, false); });
}

}  // namespace art
