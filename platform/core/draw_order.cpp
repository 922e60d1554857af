/*
 * Turns a scene tree into back-to-front batches, then walks each batch handing nodes to a visitor
 * with their screen matrix and inherited group state. CollectDrawBatches gathers canvases
 * depth-first, fixes the matrices of nested ones and sorts them behind a leading world batch.
 * VisitBatch and VisitSubtree walk parents before children, and both pass over inactive subtrees.
 */
#include "platform/core/draw_order.h"

#include <algorithm>

#include "platform/core/world.h"

namespace rr {

Viewport Viewport::Fit(int w, int h) {
  Viewport v;
  v.windowWidth = w;
  v.windowHeight = h;
  // The smaller ratio fits both axes: a 540 x 1920 window gives scale 0.5 and offsetY (1920 - 960)
  // / 2 = 480.
  v.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  v.offsetX = (w - kReferenceWidth * v.scale) / 2;
  v.offsetY = (h - kReferenceHeight * v.scale) / 2;
  return v;
}

// Canvas space has its origin at the centre with y up, so the origin maps to (540, 960) and y is
// negated.
static Affine CanvasToScreen() { return {1, 0, 0, -1, kReferenceWidth / 2, kReferenceHeight / 2}; }

static Affine WorldToScreen() {
  Camera* cam = Camera::Main();
  // orthographicSize is half the visible height: size 5 gives 960 / 5 = 192 pixels per world unit.
  // Without a camera, one unit is one pixel around the world origin.
  float k = cam ? (kReferenceHeight / 2) / cam->orthographicSize : 1.f;
  Vec3 c = cam && cam->node() ? cam->node()->WorldPosition() : Vec3{};
  // x' = 540 + (x - cx) k ; y' = 960 - (y - cy) k
  return {k, 0, 0, -k, kReferenceWidth / 2 - c.x * k, kReferenceHeight / 2 + c.y * k};
}

static void Collect(Node* n, bool underCanvas, std::vector<DrawBatch>& out, size_t& index) {
  if (!n->ActiveInHierarchy()) return;
  // Counted before the children, so a parent canvas sorts ahead of its descendants when layer and
  // order tie.
  ++index;
  Canvas* c = n->GetComponent<Canvas>();
  // A nested canvas without overrideSorting gets no batch; its nodes are drawn within the batch of
  // the canvas above.
  if (c && c->Enabled() && (!underCanvas || c->overrideSorting)) {
    DrawBatch b;
    b.root = n;
    b.canvas = c;
    b.layer = SortingLayerIndex(c->sortingLayer);
    b.order = c->sortingOrder;
    b.sceneIndex = index;
    if (c->renderMode == Canvas::RenderMode::WorldSpace)
      b.toScreen = WorldToScreen() * n->WorldMatrix();
    else if (!underCanvas)
      b.toScreen = CanvasToScreen() * Affine::TRS({}, 0, n->LocalScale().xy());
    out.push_back(b);
    underCanvas = true;
  }
  for (size_t i = 0; i < n->ChildCount(); ++i) Collect(n->Child(i), underCanvas, out, index);
}

std::vector<DrawBatch> CollectDrawBatches(Node* sceneRoot) {
  std::vector<DrawBatch> out;
  CollectDrawBatches(sceneRoot, out);
  return out;
}

void CollectDrawBatches(Node* sceneRoot, std::vector<DrawBatch>& out) {
  out.clear();
  if (!sceneRoot) return;
  DrawBatch world;
  world.root = sceneRoot;
  world.world = true;
  world.toScreen = WorldToScreen();
  out.push_back(world);
  size_t index = 0;
  Collect(sceneRoot, false, out, index);
  // Taken only after Collect, whose push_back calls can invalidate iterators. Starting at the
  // second element keeps the world batch first, whatever the layers.
  auto canvases = out.begin() + 1;
  // A nested canvas that sorts on its own keeps the space of the canvas above it.
  for (auto b = canvases; b != out.end(); ++b) {
    if (b->canvas->renderMode == Canvas::RenderMode::WorldSpace) continue;
    Node* top = nullptr;
    // The loop runs on to the scene root, so top ends as the outermost enabled canvas, not the
    // nearest.
    for (Node* p = b->root->Parent(); p; p = p->Parent())
      if (auto* pc = p->GetComponent<Canvas>(); pc && pc->Enabled()) top = p;
    if (!top) continue;
    Affine rel = b->root->LocalMatrix();
    // Parents multiply on the left up to, but excluding, top. Only the scale of top enters below,
    // so its own position does not move the result.
    for (Node* p = b->root->Parent(); p && p != top; p = p->Parent()) rel = p->LocalMatrix() * rel;
    b->toScreen = CanvasToScreen() * Affine::TRS({}, 0, top->LocalScale().xy()) * rel;
  }
  // Scene order is unique, so this order is total (the same as a stable sort by layer and order).
  std::sort(canvases, out.end(), [](const DrawBatch& a, const DrawBatch& b) {
    // Layer outranks order: layer 1 with order 50 is drawn before layer 2 with order 0.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sceneIndex < b.sceneIndex;
  });
}

static void Visit(Node* n, const DrawBatch& batch, const Affine& parentToScreen, float alpha, bool blocks,
                  bool interactable, bool isRoot, const std::function<bool(const DrawVisit&)>& visitor) {
  if (!n->ActiveInHierarchy()) return;
  if (!isRoot) {
    if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) {
      if (batch.world || c->overrideSorting) return;  // drawn in its own batch
    }
  }
  // The batch matrix already includes the root's own transform; applying LocalMatrix there would
  // count it twice.
  Affine m = isRoot ? batch.toScreen : parentToScreen * n->LocalMatrix();
  if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
    // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a flag once false stays false for the
    // whole subtree. The node carrying the group is affected too.
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
    interactable = interactable && g->interactable;
  }
  if (!visitor({n, m, alpha, blocks, interactable})) return;
  for (size_t i = 0; i < n->ChildCount(); ++i)
    Visit(n->Child(i), batch, m, alpha, blocks, interactable, false, visitor);
}

void VisitBatch(const DrawBatch& batch, const std::function<bool(const DrawVisit&)>& visitor) {
  if (!batch.root) return;
  if (batch.world) {
    // The world: every node not under a canvas, through the camera.
    std::function<void(Node*, const Affine&)> walk = [&](Node* n, const Affine& parentM) {
      if (!n->ActiveInHierarchy()) return;
      if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) return;
      Affine m = n == batch.root ? batch.toScreen : parentM * n->LocalMatrix();
      // The scene root only supplies the camera matrix and is never handed to the visitor. World
      // nodes get full alpha and both flags true, as canvas groups are not consulted on this walk.
      if (n != batch.root && !visitor({n, m, 1.f, true, true})) return;
      for (size_t i = 0; i < n->ChildCount(); ++i) walk(n->Child(i), m);
    };
    walk(batch.root, batch.toScreen);
    return;
  }
  Visit(batch.root, batch, batch.toScreen, 1.f, true, true, true, visitor);
}

void VisitSubtree(const DrawVisit& root, const std::function<bool(const DrawVisit&)>& visitor) {
  // The given state is passed on unchanged: a group on this node is not applied again, since a
  // visit from VisitBatch already includes it.
  if (!root.node || !root.node->ActiveInHierarchy() || !visitor(root)) return;
  DrawBatch batch;
  batch.root = root.node;
  batch.toScreen = root.toScreen;
  for (size_t i = 0; i < root.node->ChildCount(); ++i)
    Visit(root.node->Child(i), batch, root.toScreen, root.groupAlpha, root.blocksRaycasts, root.interactable, false,
          visitor);
}

}  // namespace rr
