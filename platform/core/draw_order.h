#pragma once
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/widgets.h"

namespace rr {

// Reference screen: 1080 x 1920 pixels, origin top-left, y down. Every screen-space canvas
// covers it; world objects reach it through the main camera.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// The canvas scaler's letterbox: the reference screen fitted into a window, centred.
struct Viewport {
  int windowWidth = 1080, windowHeight = 1920;
  float scale = 1, offsetX = 0, offsetY = 0;
  static Viewport Fit(int windowWidth, int windowHeight);
  Vec2 WindowToReference(Vec2 p) const { return {(p.x - offsetX) / scale, (p.y - offsetY) / scale}; }
  Vec2 ReferenceToWindow(Vec2 p) const { return {p.x * scale + offsetX, p.y * scale + offsetY}; }
};

// One group of nodes drawn together: the world (through the camera) or one canvas.
struct DrawBatch {
  Node* root = nullptr;      // the canvas node, or the scene root for the world batch
  Canvas* canvas = nullptr;  // null for the world batch
  bool world = false;
  int layer = 0, order = 0;  // sorting layer index and sorting order
  size_t sceneIndex = 0;     // depth-first position, breaks ties
  Affine toScreen;           // root space -> reference screen
};

// Batches back to front: the world first, then canvases by sorting layer, sorting order and
// scene order. Inactive subtrees are left out.
std::vector<DrawBatch> CollectDrawBatches(Node* sceneRoot);
// The same into `out`, which keeps its room from one call to the next.
void CollectDrawBatches(Node* sceneRoot, std::vector<DrawBatch>& out);

// Visits the nodes of a batch depth-first in sibling order (draw order), with each node's
// matrix to the reference screen and the product of the canvas-group alphas above it.
// Nested canvases that sort on their own are their own batch and are skipped here.
// Return false from the visitor to skip a node's children.
struct DrawVisit {
  Node* node;
  Affine toScreen;
  float groupAlpha;
  bool blocksRaycasts;  // false when a canvas group above it lets touches pass
  bool interactable;
};
void VisitBatch(const DrawBatch& batch, const std::function<bool(const DrawVisit&)>& visitor);
// Visits a subtree again as VisitBatch visits it inside a canvas batch, starting from `root`
// (its node, matrix and alphas as given; its children follow from them).
void VisitSubtree(const DrawVisit& root, const std::function<bool(const DrawVisit&)>& visitor);

}  // namespace rr
