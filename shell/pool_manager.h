#pragma once
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "shell/view_base.h"

namespace rr {

// Recycles copies of one template (list items, effects, sound objects). Objects come back in
// the order they were returned, first returned first reused, so nothing is copied again once
// enough exist. The pool only grows.
class PoolManager {
 public:
  PoolManager() = default;
  PoolManager(Node* templateObj, Node* parentObj) : template_(templateObj), parent(parentObj) {}

  // The object to copy (`template` in the game's own words) and where taken objects go.
  Handle<Node> template_;
  Handle<Node> parent;
  // Where returned objects wait: the start-up object's "Inactive" child unless set.
  Handle<Node> inactive;

  // An object from the pool, shown, under `prt` (which becomes the pool's parent) or under the
  // parent; null when the pool is not set up (one error line).
  Node* Get(Node* prt = nullptr);
  // As Get, then the object's view of class T: initialised with `data` the first time only,
  // then opened with it.
  template <class T>
  T* Get(ViewDataPtr data, Node* prt = nullptr) {
    return dynamic_cast<T*>(GetView(T::kTypeName, std::move(data), prt));
  }
  ViewBase* GetView(const std::string& viewClass, ViewDataPtr data, Node* prt = nullptr);

  // Takes an object back (closing the view it carries). An object this pool did not hand
  // out only logs.
  void Collect(Node* obj);
  void Collect(ViewBase* view);
  // Takes back every object in use, the last taken first.
  void Clear();

  size_t ActiveCount() const { return _activebPool.size(); }
  size_t InactiveCount() const { return _inactivePool.size(); }
  const std::vector<Handle<Node>>& Active() const { return _activebPool; }

 private:
  bool CheckValid();
  void Return(Node* obj, ViewBase* view);

  std::vector<Handle<Node>> _activebPool;
  std::vector<Handle<Node>> _inactivePool;
  std::vector<Handle<Node>> _clearing;  // room for Clear's copy
};

}  // namespace rr
