#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/node.h"

namespace rr {

// A part a view wanted from its prefab and did not find.
struct MissingPart {
  std::string owner;      // the class that binds, e.g. "MapView"
  std::string path;       // below the bound root
  std::string component;  // the wanted component type, "Node" for the node itself
  bool operator==(const MissingPart&) const = default;
  std::string Describe() const;  // "MapView: missing part 'bottom/btnStart' (Button)"
};

// Binds the parts a view drives by path below its root: b.Get<Button>("bottom/btnStart"),
// b.Node("BG"). A missing part gives null, one error line, and a record in Missing().
class Binder {
 public:
  Binder(rr::Node* root, std::string owner);
  // The component's node as the root and its type name as the owner.
  explicit Binder(const Component& owner);

  // "" is the root itself.
  rr::Node* Node(std::string_view path);
  template <class T>
  T* Get(std::string_view path) {
    T* c = TryGet<T>(path);
    if (!c) Miss(path, ComponentTypeName<T>());
    return c;
  }
  // Parts a prefab may leave out: null without a record.
  rr::Node* TryNode(std::string_view path) const;
  template <class T>
  T* TryGet(std::string_view path) const {
    rr::Node* n = TryNode(path);
    return n ? n->GetComponent<T>() : nullptr;
  }

  rr::Node* Root() const { return root_; }
  const std::string& Owner() const { return owner_; }
  const std::vector<MissingPart>& Missing() const { return missing_; }
  bool Complete() const { return missing_.empty(); }

 private:
  void Miss(std::string_view path, const char* component);
  rr::Node* root_;
  std::string owner_;
  std::vector<MissingPart> missing_;
};

// Instantiates the prefab at `prefabPath` off the scene (no life-cycle calls run), lets `bind`
// bind it, and returns every part it missed. A prefab that cannot be loaded is itself one
// missing part (its path, component "Prefab").
std::vector<MissingPart> CheckBindings(std::string_view prefabPath, const std::string& owner,
                                       const std::function<void(Binder&)>& bind);

}  // namespace rr
