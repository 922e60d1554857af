/*
 * Looks up nodes by path below one root and records each required lookup that fails. Node and Get
 * go through their Try versions and pass a null result to Miss, which logs and stores it, so one
 * binding run can collect several gaps. CheckBindings does such a run on a detached prefab
 * instance.
 */
#include "platform/core/binder.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"

namespace rr {

std::string MissingPart::Describe() const { return owner + ": missing part '" + path + "' (" + component + ")"; }

Binder::Binder(rr::Node* root, std::string owner) : root_(root), owner_(std::move(owner)) {}

Binder::Binder(const Component& owner) : root_(owner.node()), owner_(owner.TypeName()) {}

rr::Node* Binder::TryNode(std::string_view path) const {
  // Without a root every lookup gives null, so each required part is recorded as missing.
  if (!root_) return nullptr;
  return path.empty() ? root_ : root_->Find(path);
}

rr::Node* Binder::Node(std::string_view path) {
  rr::Node* n = TryNode(path);
  if (!n) Miss(path, "Node");
  return n;
}

void Binder::Miss(std::string_view path, const char* component) {
  MissingPart part{owner_, std::string(path), component};
  // Logged before the move below, which takes the strings out of part.
  Log::Error(part.Describe());
  missing_.push_back(std::move(part));
}

std::vector<MissingPart> CheckBindings(std::string_view prefabPath, const std::string& owner,
                                       const std::function<void(Binder&)>& bind) {
  Engine* e = Engine::Current();
  PrefabPtr prefab = e ? e->Get<Resources>().LoadPrefab(prefabPath) : nullptr;
  if (!prefab) {
    if (!e) Log::Error("CheckBindings: no engine to load '" + std::string(prefabPath) + "' with");
    return {MissingPart{owner, std::string(prefabPath), "Prefab"}};
  }
  std::unique_ptr<rr::Node> instance = prefab->InstantiateDetached();
  Binder b(instance.get(), owner);
  if (bind) bind(b);
  // Returned as a copy, since the binder and the instance are both destroyed here.
  return b.Missing();
}

}  // namespace rr
