// Hit testing and screen placement of nodes, in the renderer's draw order.
#include <cmath>

#include "platform/core/draw_order.h"
#include "platform/core/input.h"
#include "platform/core/world.h"

namespace rr {
namespace {

// The cut-off here is coarser than the 1e-12 at which Affine::Inverse gives up and returns the
// identity, so that fallback, which would pass the screen point off as a local one, is never
// reached from here.
std::optional<Vec2> ScreenToLocal(const Affine& toScreen, Vec2 screen) {
  // A node scaled to nothing (a card shrunk to 0) covers no point.
  if (std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c) < 1e-9f) return std::nullopt;
  return toScreen.Inverse().Apply(screen);
}

// Rect::Contains counts its edges as inside, so an empty rect would still hold its own corner; the
// size test rules that out, along with negative sizes.
bool Inside(const Rect& r, Vec2 p) { return r.w > 0 && r.h > 0 && r.Contains(p); }

// Each enabled filter on the node itself must accept the point. Filters on its ancestors are not
// consulted.
bool PassesFilters(const Node* n, Vec2 screen) {
  for (auto& c : n->Components())
    if (auto* f = dynamic_cast<const RaycastFilter*>(c.get()); f && c->Enabled() && !f->IsRaycastLocationValid(screen))
      return false;
  return true;
}

bool IsGraphicTarget(const Node* n, Vec2 screen) {
  for (auto& c : n->Components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled() && g->raycastTarget)
      return PassesFilters(n, screen);
  return false;
}

bool HasColliderAt(const Node* n, Vec2 world) {
  for (auto& c : n->Components())
    if (auto* col = dynamic_cast<const BoxCollider2D*>(c.get()); col && col->Enabled() && col->OverlapPoint(world))
      return true;
  return false;
}

int Depth(const Node* n) {
  int d = 0;
  for (; n->Parent(); n = n->Parent()) ++d;
  return d;
}

// Depth-first in child order, each child tested before its own children; `under` itself is never a
// match.
Node* FindNamed(Node* under, std::string_view name, bool activeOnly) {
  for (size_t i = 0; i < under->ChildCount(); ++i) {
    Node* c = under->Child(i);
    if (c->Name() == name && (!activeOnly || c->ActiveInHierarchy())) return c;
    if (Node* found = FindNamed(c, name, activeOnly)) return found;
  }
  return nullptr;
}

}  // namespace

RaycastHit Raycast(Node* sceneRoot, Vec2 screen) {
  if (!sceneRoot) return {};
  std::vector<DrawBatch> batches = CollectDrawBatches(sceneRoot);
  for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
    if (it->world) continue;
    Node* best = nullptr;
    // Each later match overwrites `best`, so the node drawn last wins. Returning false keeps the
    // visit out of a node's children: a point outside an enabled mask cannot hit what the mask
    // clips. A point merely outside an ordinary rect still returns true, since children may stick
    // out of their parent.
    VisitBatch(*it, [&](const DrawVisit& v) {
      if (!v.blocksRaycasts) return false;
      std::optional<Vec2> local = ScreenToLocal(v.toScreen, screen);
      Rect rect = v.node->LocalRect();
      if (auto* m = v.node->GetComponent<Mask>(); m && m->Enabled() && (!local || !Inside(rect, *local))) return false;
      if (local && Inside(rect, *local) && IsGraphicTarget(v.node, screen)) best = v.node;
      return true;
    });
    if (best) return {best, false, {}};
  }
  Camera* cam = Camera::Main();
  if (!cam || batches.empty()) return {};
  Vec3 world = cam->ScreenToWorld(screen);
  Node* best = nullptr;
  // Reached only when no interface graphic took the point. The first batch is the one searched for
  // colliders, and the last one visited wins here too.
  VisitBatch(batches.front(), [&](const DrawVisit& v) {
    if (HasColliderAt(v.node, world.xy())) best = v.node;
    return true;
  });
  if (!best) return {};
  return {best, true, world};
}

std::optional<Affine> ScreenMatrixOf(Node* node) {
  if (!node || !node->ActiveInHierarchy() || node->IsSceneRoot()) return std::nullopt;
  Node* root = node->Root();
  if (!root->IsSceneRoot()) return std::nullopt;
  // Asked by effects placed on the screen every time they play: the list keeps its room.
  thread_local std::vector<DrawBatch> batches;
  CollectDrawBatches(root, batches);
  // The batch that draws the node: the nearest canvas above it that sorts on its own.
  const DrawBatch* batch = &batches.front();
  // Of nested canvases the deepest wins: with roots at depths 1 and 3 above the node, the second
  // is taken. Starting at -1 lets even a root at depth 0 win. With no canvas above it, the node
  // keeps the first batch.
  int bestDepth = -1;
  for (auto& b : batches) {
    if (b.world || (b.root != node && !node->IsChildOf(b.root))) continue;
    if (int d = Depth(b.root); d > bestDepth) {
      bestDepth = d;
      batch = &b;
    }
  }
  std::optional<Affine> found;
  VisitBatch(*batch, [&](const DrawVisit& v) {
    if (v.node == node) {
      found = v.toScreen;
      return false;
    }
    // Descends only through the node's ancestors, so the walk follows one branch instead of the
    // whole batch.
    return node->IsChildOf(v.node);
  });
  return found;
}

std::optional<Vec2> ScreenCentreOf(Node* node) {
  std::optional<Affine> m = ScreenMatrixOf(node);
  if (!m) return std::nullopt;
  if (node->HasRect()) return m->Apply(node->LocalRect().Center());
  if (auto* col = node->GetComponent<BoxCollider2D>()) return m->Apply(col->offset);
  return m->Apply({0, 0});
}

Node* FindNodeByPath(Node* sceneRoot, std::string_view path) {
  if (!sceneRoot) return nullptr;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t colon = path.find(':');
  if (colon == std::string_view::npos) return sceneRoot->Find(path);
  std::string_view name = path.substr(0, colon), rest = path.substr(colon + 1);
  if (name.empty()) return nullptr;
  // An active match anywhere beats an inactive one met earlier in the tree. "MapView:" gives the
  // anchor itself, while ":cityLayer" has no anchor name and gives nothing.
  Node* anchor = FindNamed(sceneRoot, name, true);
  if (!anchor) anchor = FindNamed(sceneRoot, name, false);
  if (!anchor) return nullptr;
  return rest.empty() ? anchor : anchor->Find(rest);
}

}  // namespace rr
