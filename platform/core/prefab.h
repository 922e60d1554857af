#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/node.h"

namespace rr {

class Resources;

// A prefab: a node tree built once from its JSON and kept off the scene; every instance is a
// clone of it. The format is described in docs/prefabs.md.
class Prefab {
 public:
  using Json = nlohmann::ordered_json;

  // Builds the template. Faults (an unknown component type, a field of the wrong type, a
  // reference to a missing node) are error lines naming `name`; the rest still builds.
  // Only a root that is not a node object, or a tree of nodes nested deeper than kMaxDepth,
  // gives nothing (one error line).
  static constexpr int kMaxDepth = 64;
  static std::shared_ptr<Prefab> Build(const Json& tree, std::string name, Resources* resources = nullptr);

  const std::string& Name() const { return name_; }
  const Node& Template() const { return *root_; }
  int ErrorCount() const { return errors_; }

  // A clone under `parent` (the scene root when null), owned by it.
  Node* Instantiate(Node* parent) const;
  // A clone outside the scene, owned by the caller.
  std::unique_ptr<Node> InstantiateDetached() const { return root_->Clone(); }

 private:
  Prefab() = default;
  std::string name_;
  std::unique_ptr<Node> root_;
  int errors_ = 0;
};

// The prefab form of a node tree: the inverse of Prefab::Build for registered components.
nlohmann::ordered_json WritePrefab(const Node& root);

// Loads `path` through the engine's resource loader and clones it under `parent`; null when the
// prefab cannot be loaded (the loader has logged why).
Node* InstantiatePrefab(std::string_view path, Node* parent);

}  // namespace rr
