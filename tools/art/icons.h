// Reusable icon drawings, each centred on (cx, cy) and about `s` pixels across.
#pragma once

#include <cairo.h>

#include "tools/art/paint.h"

namespace art {

void DrawCoin(cairo_t* cr, double cx, double cy, double s);
void DrawGem(cairo_t* cr, double cx, double cy, double s, Rgba base = Hex(0x6FD6FF));
void DrawPadlock(cairo_t* cr, double cx, double cy, double s);
void DrawStar(cairo_t* cr, double cx, double cy, double s, bool filled);
void DrawCrown(cairo_t* cr, double cx, double cy, double s, Rgba gold = Hex(pal::kGold));
void DrawHeart(cairo_t* cr, double cx, double cy, double s, Rgba c);
// Takes a box rather than a centre: (x, y) is the corner nearest the origin and w, h the extent.
// NoAds passes 18, 36, 92, 58, which puts the badge's middle at (64, 65).
void DrawPlayBadge(cairo_t* cr, double x, double y, double w, double h);
void DrawCheck(cairo_t* cr, double cx, double cy, double s, Rgba c);
void DrawBow(cairo_t* cr, double cx, double cy, double s, Rgba c);
void DrawCloud(cairo_t* cr, double cx, double cy, double s, Rgba c);

// Bottom-bar pictures; `vivid` false gives the muted unselected look.
void DrawBagIcon(cairo_t* cr, double cx, double cy, double s, bool vivid);
void DrawCardsIcon(cairo_t* cr, double cx, double cy, double s, bool vivid);
void DrawMapIcon(cairo_t* cr, double cx, double cy, double s, bool vivid);
void DrawJudgeIcon(cairo_t* cr, double cx, double cy, double s, bool vivid);
void DrawTasksIcon(cairo_t* cr, double cx, double cy, double s, bool vivid);
// Has no muted look to ask for: unlike the five above, it takes no `vivid` flag.
void DrawHangerIcon(cairo_t* cr, double cx, double cy, double s);
// Sized by radius, not by width across: where the icons above would take s = 40, the same extent
// here is radius 20.
void DrawWheel(cairo_t* cr, double cx, double cy, double radius, bool detailed);

}  // namespace art
