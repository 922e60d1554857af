/*
 * Keeps the scene tree: ownership, activity, transforms, copying and destruction. Activity flows
 * down from the scene root: adding, detaching or switching a node runs RefreshActive, which passes
 * a change through the subtree and has components run Awake, OnEnable or OnDisable. Those
 * callbacks may change the tree or destroy the node being walked, which is why handles and index
 * loops appear here. Positions and rects are computed on request from the parent chain, with
 * nothing cached.
 */
#include "platform/core/node.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace rr {

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  RefreshLive();
}

void Component::RefreshLive() {
  bool live = enabled_ && node_ && node_->ActiveInHierarchy();
  // Awake depends on the node alone, so a disabled component gets it as well, once, the first time
  // its node is active.
  if (node_ && node_->ActiveInHierarchy() && !awoken_) {
    awoken_ = true;
    Awake();
    if (!ObjectDB::Get(GetID())) return;
  }
  if (live == live_) return;
  // Stored before the callback, so an OnEnable that calls SetEnabled(false) re-enters here, finds
  // a live component and gets its OnDisable.
  live_ = live;
  if (live)
    OnEnable();
  else
    OnDisable();
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children first, then components, so a component never sees a half-gone subtree.
  children_.clear();
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->node_ = nullptr;
  components_.clear();
}

void Node::MarkSceneRoot() {
  sceneRoot_ = true;
  RefreshActive();
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshActive();
}

void Node::RefreshActive() {
  // A parentless node other than the scene root counts as inactive, so a template's components get
  // no Awake until it is added under an active node.
  bool now = active_ && (sceneRoot_ ? true : (parent_ && parent_->activeInHierarchy_));
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  // Descendants depend on this node only through activeInHierarchy_, so an unchanged value means
  // they are up to date.
  if (!changed) return;
  Handle<Node> self(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    components_[i]->RefreshLive();
    if (!self) return;
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->RefreshActive();
    if (!self) return;
  }
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  if (index < 0 || index >= int(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
  raw->RefreshActive();
  return raw;
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  // Losing the parent makes an active subtree inactive, so OnDisable runs here while out still
  // holds the node. A caller that drops the result destroys it.
  out->RefreshActive();
  return out;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  // Moving a node under itself or a descendant would make a cycle of owners cut off from the
  // scene.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  if (!parent && Engine::Current()) parent = Engine::Current()->SceneRoot();
  if (!parent || !parent_) return;  // a node without a parent is owned by its creator
  // Read before the links change, since it depends on the old parents. Rotation and scale are not
  // compensated. With keepWorld the position is restored before RefreshActive, so callbacks see
  // the node in place.
  Vec3 world = WorldPosition();
  std::unique_ptr<Node> self;
  auto& sibs = parent_->children_;
  auto it = std::find_if(sibs.begin(), sibs.end(), [&](auto& c) { return c.get() == this; });
  if (it == sibs.end()) return;
  self = std::move(*it);
  sibs.erase(it);
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  if (keepWorld) SetWorldPosition(world);
  RefreshActive();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sibs = parent_->children_;
  for (size_t i = 0; i < sibs.size(); ++i)
    if (sibs[i].get() == this) return int(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sibs = parent_->children_;
  int cur = SiblingIndex();
  // The index is the final place: in A, B, C, D, moving A to 2 gives B, C, A, D. The clamp is what
  // lets SetAsLastSibling pass a huge number.
  index = std::clamp(index, 0, int(sibs.size()) - 1);
  if (cur == index) return;
  std::unique_ptr<Node> self = std::move(sibs[cur]);
  sibs.erase(sibs.begin() + cur);
  sibs.insert(sibs.begin() + index, std::move(self));
}

Node* Node::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "a//b" finds what "a/b" does, and an empty path gives this node.
    if (!part.empty()) {
      cur = cur->FindChild(part);
      if (!cur) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

std::string Node::Path() const {
  if (!parent_) return "";
  std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Component* Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  if (raw->WantsFrameCalls() && Engine::Current()) Engine::Current()->RegisterBehaviour(raw);
  raw->RefreshLive();
  return ObjectDB::Get(raw->GetID()) ? raw : nullptr;
}

void Node::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  if (c->live_) {
    c->live_ = false;
    c->OnDisable();
  }
  c->OnDestroy();
  // Searched again because the callbacks may have added or removed other components, leaving the
  // first iterator stale.
  components_.erase(std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; }));
}

Component* Node::GetComponentByName(std::string_view typeName) const {
  for (auto& c : components_)
    if (typeName == c->TypeName()) return c.get();
  return nullptr;
}

// --- transform -----------------------------------------------------------------------------

Vec2 Node::AnchorReference() const {
  // The point in the parent's space that anchored_ is measured from. With a 200 by 100 parent
  // whose pivot is its centre and both anchors at 1,1 it is 100,50, the top right corner; it moves
  // as the parent is resized.
  if (!parent_ || !parent_->hasRect_) return {};
  Rect pr = parent_->LocalRect();
  Vec2 amin = pr.Min() + Vec2(pr.w, pr.h).Scale(anchorMin_);
  Vec2 amax = pr.Min() + Vec2(pr.w, pr.h).Scale(anchorMax_);
  return {Lerp(amin.x, amax.x, pivot_.x), Lerp(amin.y, amax.y, pivot_.y)};
}

Vec3 Node::LocalPosition() const {
  if (!hasRect_) return position_;
  Vec2 p = AnchorReference() + anchored_;
  return {p.x, p.y, position_.z};
}

void Node::SetLocalPosition(Vec3 p) {
  if (!hasRect_) {
    position_ = p;
    return;
  }
  anchored_ = p.xy() - AnchorReference();
  position_.z = p.z;
}

Affine Node::LocalMatrix() const {
  Vec3 p = LocalPosition();
  return Affine::TRS(p.xy(), euler_.z, scale_.xy());
}

Affine Node::WorldMatrix() const {
  Affine m = LocalMatrix();
  for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
  return m;
}

Vec3 Node::WorldPosition() const {
  Vec3 local = LocalPosition();
  if (!parent_) return local;
  Vec2 p = parent_->WorldMatrix().Apply(local.xy());
  float z = local.z;
  // z is added up the chain without rotation or scale; SetWorldPosition takes off the same sum.
  for (const Node* n = parent_; n; n = n->parent_) z += n->LocalPosition().z;
  return {p.x, p.y, z};
}

void Node::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  Vec2 local = parent_->WorldMatrix().Inverse().Apply(p.xy());
  float z = p.z;
  for (const Node* n = parent_; n; n = n->parent_) z -= n->LocalPosition().z;
  SetLocalPosition({local.x, local.y, z});
}

Vec3 Node::LossyScale() const {
  Vec3 s = scale_;
  for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->scale_.x, s.y * n->scale_.y, s.z * n->scale_.z};
  return s;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  hasRect_ = true;
}

Vec2 Node::RectSize() const {
  if (!hasRect_) return {};
  Vec2 size = sizeDelta_;
  if (parent_ && parent_->hasRect_) {
    // Anchors 0,0 and 1,1 under a 200 by 100 parent with a size delta of -20,-20 give 180 by 80;
    // equal anchors take nothing from the parent.
    Vec2 ps = parent_->RectSize();
    size = size + ps.Scale(anchorMax_ - anchorMin_);
  }
  return size;
}

void Node::SetRectSize(Vec2 size) {
  Vec2 stretch;
  if (parent_ && parent_->hasRect_) stretch = parent_->RectSize().Scale(anchorMax_ - anchorMin_);
  SetSizeDelta(size - stretch);
}

Rect Node::LocalRect() const {
  Vec2 s = RectSize();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void Node::WorldCorners(Vec2 out[4]) const {
  Rect r = LocalRect();
  Affine m = WorldMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

// --- cloning and destruction -----------------------------------------------------------------

void Node::CloneInto(Node& copy, CloneMap& map) const {
  // The map leads from the originals' ids to the copies. References are remapped later by
  // RemapAll, because one may point at a node not copied yet.
  map.map[GetID().Raw()] = &copy;
  copy.layer_ = layer_;
  copy.active_ = active_;
  copy.position_ = position_;
  copy.scale_ = scale_;
  copy.euler_ = euler_;
  copy.hasRect_ = hasRect_;
  copy.anchorMin_ = anchorMin_;
  copy.anchorMax_ = anchorMax_;
  copy.pivot_ = pivot_;
  copy.sizeDelta_ = sizeDelta_;
  copy.anchored_ = anchored_;
  for (auto& c : components_) {
    std::unique_ptr<Component> cc = c->Clone();
    // Whatever state Clone carried over, cleared flags let the copy get its own Awake and OnEnable
    // when it becomes active.
    cc->awoken_ = false;
    cc->live_ = false;
    cc->started_ = false;
    cc->node_ = &copy;
    map.map[c->GetID().Raw()] = cc.get();
    copy.components_.push_back(std::move(cc));
  }
  for (auto& ch : children_) {
    auto cn = std::make_unique<Node>(ch->name_);
    // Linked by hand instead of through AddChild, so no activity callback runs on a half-built
    // tree.
    cn->parent_ = &copy;
    ch->CloneInto(*cn, map);
    copy.children_.push_back(std::move(cn));
  }
}

static void RemapAll(Node& n, const CloneMap& map) {
  for (auto& c : n.Components()) c->RemapReferences(map);
  for (size_t i = 0; i < n.ChildCount(); ++i) RemapAll(*n.Child(i), map);
}

static void RegisterBehaviours(Node& n) {
  Engine* e = Engine::Current();
  if (!e) return;
  for (auto& c : n.Components())
    if (c->WantsFrameCalls()) e->RegisterBehaviour(c.get());
  for (size_t i = 0; i < n.ChildCount(); ++i) RegisterBehaviours(*n.Child(i));
}

std::unique_ptr<Node> Node::Clone() const {
  auto copy = std::make_unique<Node>(name_);
  CloneMap map;
  CloneInto(*copy, map);
  RemapAll(*copy, map);
  // CloneInto bypasses Attach, which does this for components added the ordinary way.
  RegisterBehaviours(*copy);
  return copy;
}

void Node::NotifyDestroy() {
  for (auto& ch : children_) ch->NotifyDestroy();
  for (auto& c : components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    c->OnDestroy();
  }
}

void Node::Destroy(Node* node) {
  if (!node || node->pendingDestroy_) return;
  Engine* e = Engine::Current();
  if (!e) {
    DestroyImmediate(node);
    return;
  }
  // The flag keeps a second Destroy from queueing the node twice.
  node->pendingDestroy_ = true;
  e->QueueDestroy(node);
}

void Node::DestroyImmediate(Node* node) {
  if (!node) return;
  if (node->sceneRoot_) return;
  Handle<Node> h(node);
  node->NotifyDestroy();
  if (!h) return;
  // NotifyDestroy has cleared live_, so the RefreshActive inside DetachChild does not call
  // OnDisable a second time; reset then frees the subtree.
  if (node->parent_) node->parent_->DetachChild(node).reset();
  // A node without a parent belongs to whoever holds its unique_ptr; it only gets the calls.
}

}  // namespace rr
