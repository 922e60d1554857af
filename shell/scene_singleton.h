#pragma once
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace rr {

// The base of a behaviour the scene holds once (the ad and attribution services). Instance
// finds it in the scene or, when there is none, makes an object for it under the scene root.
template <class T>
class SceneSingleton {
 public:
  static T* Instance() {
    if (T* known = instance_.Get()) return known;
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    Node* root = e->SceneRoot();
    std::vector<T*> found = root->GetComponentsInChildren<T>(false);
    if (found.size() > 1) Log::Error(std::string("场景中存在的单例数量>1") + T::kTypeName);
    if (!found.empty()) {
      instance_ = Handle<T>(found.front());
      return found.front();
    }
    if (Node* named = FindNamed(root, T::kTypeName)) {
      Log::Error("场景中单例物体所挂载的物体" + named->Name());
      return nullptr;
    }
    T* made = root->CreateChild(T::kTypeName)->template AddComponent<T>();
    instance_ = Handle<T>(made);
    return made;
  }

 private:
  static Node* FindNamed(Node* under, const std::string& name) {
    for (size_t i = 0; i < under->ChildCount(); ++i) {
      Node* c = under->Child(i);
      if (c->Name() == name) return c;
      if (Node* deeper = FindNamed(c, name)) return deeper;
    }
    return nullptr;
  }
  // Weak: once the instance is destroyed the next call looks again.
  static inline Handle<T> instance_;
};

}  // namespace rr
