#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rr {

// A scene object: name, active flag, ordered children (sibling index = draw order),
// components, a transform and, for interface nodes, a rect (anchors, pivot, size, anchored
// position). A node owns its children and its components.
class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Active flags. Nodes outside the scene (templates) are never active in the hierarchy.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  void MarkSceneRoot();  // the engine's scene root
  bool IsSceneRoot() const { return sceneRoot_; }

  // Hierarchy
  Node* Parent() const { return parent_; }
  Node* Root();
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* CreateChild(std::string name);
  Node* AddChild(std::unique_ptr<Node> child, int index = -1);
  std::unique_ptr<Node> DetachChild(Node* child);
  // Moves this node under another; keepWorld keeps its world position.
  void SetParent(Node* parent, bool keepWorld = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(int(1 << 30)); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // "a/b/c" below this node; a leading "/" is not allowed. First match at each level.
  Node* Find(std::string_view path) const;
  Node* FindChild(std::string_view name) const;
  std::string Path() const;  // from the root, without the root's name
  bool IsChildOf(const Node* ancestor) const;

  // Components
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
  }
  Component* Attach(std::unique_ptr<Component> c);
  void RemoveComponent(Component* c);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* GetComponentByName(std::string_view typeName) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !active_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
      if (!includeInactive && !ch->active_) continue;
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectComponents<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Transform (positions are in the parent's space; angles in degrees, z is the view axis)
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 s) { scale_ = s; }
  Vec3 LocalEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vec3 e) { euler_ = e; }
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec3 LossyScale() const;
  Affine LocalMatrix() const;
  Affine WorldMatrix() const;  // local space -> scene space

  // Rect transform. A node without a rect ignores anchors and size.
  bool HasRect() const { return hasRect_; }
  void SetHasRect(bool r) { hasRect_ = r; }
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 AnchoredPosition() const { return anchored_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p) {
    pivot_ = p;
    hasRect_ = true;
  }
  void SetSizeDelta(Vec2 s) {
    sizeDelta_ = s;
    hasRect_ = true;
  }
  void SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    hasRect_ = true;
  }
  // Width and height of the rect (anchors stretch with the parent's rect).
  Vec2 RectSize() const;
  void SetRectSize(Vec2 size);  // sets sizeDelta so the rect has this size
  // The rect in the node's own space (the pivot at the origin).
  Rect LocalRect() const;
  // The rect's four corners in scene space: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec2 out[4]) const;

  // Deep copy: children and components, with references inside the tree remapped. The copy
  // has no parent until it is added somewhere.
  std::unique_ptr<Node> Clone() const;

  // Destruction: Destroy waits for the end of the frame; DestroyImmediate frees now.
  static void Destroy(Node* node);
  static void DestroyImmediate(Node* node);
  bool PendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Engine;
  template <class T>
  void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectComponents<T>(out, includeInactive);
  }
  void RefreshActive();
  void CloneInto(Node& copy, CloneMap& map) const;
  void NotifyDestroy();
  Vec2 AnchorReference() const;

  std::string name_;
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = false;
  bool sceneRoot_ = false;
  bool pendingDestroy_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 position_;  // local position for plain nodes; z for rect nodes
  Vec3 scale_ = Vec3::One();
  Vec3 euler_;
  bool hasRect_ = false;
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchored_;
};

}  // namespace rr
