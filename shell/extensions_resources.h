#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"

namespace rr {

// Asynchronous loads through the resource loader. The result comes on the main thread in a
// later frame: the asset when it loaded as a T, otherwise nothing. A completion whose owner is
// gone by then is dropped.
class ExtensionsResources {
 public:
  // T is nlohmann::ordered_json (tables, records), Prefab, or std::string (plain text).
  template <class T>
  static void LoadResourceAsync(const std::string& path, std::function<void(std::shared_ptr<const T>)> done,
                                ObjectID owner = {}) {
    Engine* e = Engine::Current();
    if (!e) {
      if (done) done(nullptr);
      return;
    }
    Resources& res = e->Get<Resources>();
    if constexpr (std::is_same_v<T, Resources::Json>) {
      res.LoadJsonAsync(
          path,
          [done](JsonPtr j) {
            if (done) done(j);
          },
          owner);
    } else if constexpr (std::is_same_v<T, Prefab>) {
      res.LoadPrefabAsync(
          path,
          [done](PrefabPtr p) {
            if (done) done(p);
          },
          owner);
    } else if constexpr (std::is_same_v<T, std::string>) {
      res.LoadTextAsync(
          path,
          [done](std::optional<std::string> t) {
            if (done) done(t ? std::make_shared<const std::string>(std::move(*t)) : nullptr);
          },
          owner);
    } else {
      static_assert(sizeof(T) == 0, "LoadResourceAsync: no loader for this asset type");
    }
  }
};

}  // namespace rr
