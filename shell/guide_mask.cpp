/*
 * Covers the screen except for a rectangular hole that closes in on a target node. Play tweens the
 * hole from the whole screen to the target's bounds, and each step goes through SetHole to Layout,
 * which fits four child pieces around it. hole_ is kept in screen coordinates and converted to
 * this node's space at each layout.
 */
#include "shell/guide_mask.h"

#include <algorithm>

#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "shell/global.h"

namespace rr {

namespace {
Rect Lerp(const Rect& a, const Rect& b, float t) {
  // The rr:: prefix is needed: inside this function the plain name finds this overload and hides
  // the scalar one.
  return {rr::Lerp(a.x, b.x, t), rr::Lerp(a.y, b.y, t), rr::Lerp(a.w, b.w, t), rr::Lerp(a.h, b.h, t)};
}
constexpr Rect kWholeScreen{0, 0, Global::ScreenSize.x, Global::ScreenSize.y};
}  // namespace

std::optional<Rect> GuideMask::ScreenRectOf(Node* node) {
  std::optional<Affine> m = ScreenMatrixOf(node);
  if (!m || !node->HasRect()) return std::nullopt;
  Rect r = node->LocalRect();
  // All four corners are mapped because under rotation any of them can be the outermost; the
  // result is the box around them.
  Vec2 c[4] = {m->Apply({r.x, r.y}), m->Apply({r.x, r.y + r.h}), m->Apply({r.x + r.w, r.y + r.h}),
               m->Apply({r.x + r.w, r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> GuideMask::LocalRectOf(Node* space, const Rect& screen) {
  std::optional<Affine> m = ScreenMatrixOf(space);
  if (!m) return std::nullopt;
  Affine inv = m->Inverse();
  // Two opposite corners are enough as long as the space is not rotated against the screen. Min
  // and absolute value put them in order when an axis is flipped.
  Vec2 a = inv.Apply(screen.Min()), b = inv.Apply(screen.Max());
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void GuideMask::Play(Node* target, float delay, std::function<void()> cb) {
  node()->SetActive(true);
  // Stops an earlier move first, or two tweens would both set the hole.
  move_.Kill();
  std::optional<Rect> to = target ? ScreenRectOf(target) : std::nullopt;
  if (!to) {
    Log::Error("GuideMask: " + (target ? target->Name() : std::string("the target")) + " is not on the screen");
    // Without a target on screen the hole shrinks to an empty rectangle, and the callback still
    // runs at the end.
    to = Rect{};
  }
  Rect from = kWholeScreen;
  Rect end = *to;
  SetHole(from);
  move_ = DOFloat(0, 1, delay, [this, from, end](float t) { SetHole(Lerp(from, end, t)); })
              .SetEase(Ease::OutQuad)
              .SetUpdate(true)
              .SetTarget(this);
  if (cb) move_.OnComplete(std::move(cb));
}

void GuideMask::Close() {
  // Stopped before the hole is reset, so that a running move cannot set it again.
  move_.Kill();
  hole_ = {};
  node()->SetActive(false);
}

void GuideMask::SetHole(const Rect& r) {
  hole_ = r;
  Layout();
}

void GuideMask::Layout() {
  Node* n = node();
  std::optional<Rect> hole = LocalRectOf(n, hole_);
  if (!hole) return;
  Rect all = n->LocalRect();
  // Clamping the far edge from l upwards keeps widths from going negative, even when the hole lies
  // outside the layer; the next line does the same for heights.
  float l = std::clamp(hole->x, all.x, all.x + all.w), r = std::clamp(hole->x + hole->w, l, all.x + all.w);
  float b = std::clamp(hole->y, all.y, all.y + all.h), t = std::clamp(hole->y + hole->h, b, all.y + all.h);
  struct Piece {
    const char* name;
    Rect rect;
  } pieces[] = {{"top", {all.x, t, all.w, all.y + all.h - t}},
                {"bottom", {all.x, all.y, all.w, b - all.y}},
                {"left", {all.x, b, l - all.x, t - b}},
                {"right", {r, b, all.x + all.w - r, t - b}}};
  Vec2 centre = all.Center();
  for (const Piece& p : pieces) {
    Node* piece = n->FindChild(p.name);
    if (!piece) continue;
    // With anchors and pivot in the middle, the size delta is the piece's real size and its
    // position is the offset between the two centres.
    piece->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    piece->SetPivot({0.5f, 0.5f});
    piece->SetSizeDelta({p.rect.w, p.rect.h});
    piece->SetAnchoredPosition(p.rect.Center() - centre);
  }
}

RR_REGISTER_COMPONENT(GuideMask);

}  // namespace rr
