#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/object.h"

namespace rr {

class Node;

// Old id -> new object, filled while a tree is cloned, so references inside the copied tree
// (a scroll view's content, a toggle's group) point at the copies.
struct CloneMap {
  std::unordered_map<uint64_t, Object*> map;
  template <class T>
  T* Find(ObjectID old) const {
    auto it = map.find(old.Raw());
    return it == map.end() ? nullptr : dynamic_cast<T*>(it->second);
  }
  // Remaps a handle that points into the cloned tree; handles pointing outside stay.
  template <class H>
  void Remap(H& h) const {
    auto it = map.find(h.ID().Raw());
    if (it != map.end()) h = H(it->second->GetID());
  }
};

// Data and behaviour attached to a node. A component's copy constructor copies its fields;
// the node pointer is set by the node that receives the copy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  ~Component() override = default;

  Node* node() const { return node_; }
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapReferences(const CloneMap&) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled and its node active in the scene.
  bool IsActiveAndEnabled() const { return live_; }

  // Behaviours get frame calls; plain data components do not.
  virtual bool WantsFrameCalls() const { return false; }

  // Life cycle, called by the node and the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Engine;
  void RefreshLive();
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;

 protected:
  bool started_ = false;
  friend class Behaviour;
};

// A component with frame calls (Start, Update), written by the game or the engine.
class Behaviour : public Component {
 public:
  bool WantsFrameCalls() const override { return true; }
  bool Started() const { return started_; }
};

// Gives a component its type name and clone from its copy constructor.
#define RR_COMPONENT(Type)                                    \
 public:                                                      \
  static constexpr const char* kTypeName = #Type;             \
  const char* TypeName() const override { return kTypeName; } \
  std::unique_ptr<::rr::Component> Clone() const override { return std::make_unique<Type>(*this); }

}  // namespace rr
