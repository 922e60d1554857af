#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/material.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace rr {

class Resources;

// The name a prefab and an error line use for T ("Image", "Node").
template <class T>
constexpr const char* ComponentTypeName() {
  if constexpr (std::is_same_v<T, Node>)
    return "Node";
  else if constexpr (requires { T::kTypeName; })
    return T::kTypeName;
  else
    return "component";
}

// What a component reader needs besides its own JSON: where its errors go, and references by
// node path, which can only be resolved once the whole prefab tree exists.
class PrefabReadContext {
 public:
  using Json = nlohmann::ordered_json;
  PrefabReadContext(std::string prefabName, Resources* resources);

  const std::string& PrefabName() const { return prefab_; }
  // The loader used for files a prefab refers to (animation clips); the engine's when none given.
  Resources* GetResources() const;
  // The node and component being read, for error lines.
  void SetLocation(std::string nodePath, std::string component);
  // One error line: "Prefab 'Prefabs/X': node 'a/b' Image: <message>".
  void Error(std::string_view message);
  int ErrorCount() const { return errors_; }

  // Points `target` at the node (or, for a component handle, the node's component of that
  // type) at `path` below the prefab root; "" is the root. Set when Resolve runs.
  template <class T>
  void Ref(std::string path, Handle<T>& target) {
    Pending p{std::move(path), Where(), ComponentTypeName<T>(), {}};
    p.assign = [&target](Node* n) {
      if constexpr (std::is_same_v<T, Node>) {
        target = Handle<Node>(n);
        return true;
      } else {
        T* c = n->GetComponent<T>();
        target = Handle<T>(c);
        return c != nullptr;
      }
    };
    pending_.push_back(std::move(p));
  }
  // Runs `fn` once references are resolved (a value whose setter shows itself through them).
  void AfterResolve(std::function<void()> fn) { after_.push_back(std::move(fn)); }
  void Resolve(Node& root);

 private:
  struct Pending {
    std::string path;
    std::string where;
    std::string wanted;
    std::function<bool(Node*)> assign;
  };
  std::string Where() const;
  std::string prefab_;
  Resources* resources_;
  std::string nodePath_, component_;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> after_;
  int errors_ = 0;
};

// Writes references as node paths relative to the prefab root.
class PrefabWriteContext {
 public:
  explicit PrefabWriteContext(const Node& root) : root_(root) {}
  // "" for the root itself, "a/b" below it; nothing for a node outside the prefab.
  std::optional<std::string> PathOf(const Node* n) const;

 private:
  const Node& root_;
};

// JSON forms of field values. FromJson leaves the value alone and returns false on a mismatch.
namespace prefab_json {
using Json = nlohmann::ordered_json;
bool FromJson(const Json& j, bool& v);
bool FromJson(const Json& j, int& v);
bool FromJson(const Json& j, float& v);
bool FromJson(const Json& j, std::string& v);
bool FromJson(const Json& j, Vec2& v);
bool FromJson(const Json& j, Vec3& v);   // [x, y] or [x, y, z]
bool FromJson(const Json& j, Color& v);  // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a]
bool FromJson(const Json& j, std::vector<Vec3>& v);
bool FromJson(const Json& j, MaterialPtr& v);  // {"shader", "keywords": [...], "properties": [...]}
Json ToJson(bool v);
Json ToJson(int v);
Json ToJson(float v);
Json ToJson(const std::string& v);
Json ToJson(Vec2 v);
Json ToJson(Vec3 v);
Json ToJson(Color v);
Json ToJson(const std::vector<Vec3>& v);
Json ToJson(const MaterialPtr& v);
const char* Expected(const bool*);
const char* Expected(const int*);
const char* Expected(const float*);
const char* Expected(const std::string*);
const char* Expected(const Vec2*);
const char* Expected(const Vec3*);
const char* Expected(const Color*);
const char* Expected(const std::vector<Vec3>*);
const char* Expected(const MaterialPtr*);

// Enumerations are written by name; a specialisation lists the names in value order.
template <class E>
struct EnumNames;
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};
template <NamedEnum E>
bool FromJson(const Json& j, E& v) {
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  int i = 0;
  for (const char* n : EnumNames<E>::names) {
    if (s == n) {
      v = E(i);
      return true;
    }
    ++i;
  }
  return false;
}
template <NamedEnum E>
Json ToJson(E v) {
  int i = int(v);
  int count = int(std::size(EnumNames<E>::names));
  return i >= 0 && i < count ? Json(EnumNames<E>::names[i]) : Json(i);
}
template <NamedEnum E>
const char* Expected(const E*) {
  return EnumNames<E>::expected;
}
}  // namespace prefab_json

// Reads a component's fields from its JSON object. A component's field list is written once,
// as `template <class A> void PrefabFields(A& a)`, and serves both this reader and the writer.
class PrefabFieldReader {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr bool kReading = true;
  PrefabFieldReader(const Json& fields, PrefabReadContext& ctx) : fields_(fields), ctx_(ctx) {}

  template <class T>
  void Field(const char* key, T& value) {
    const Json* j = Take(key);
    if (j && !prefab_json::FromJson(*j, value)) TypeError(key, prefab_json::Expected(&value));
  }
  // A value behind a getter and a setter.
  template <class T, class Get, class Set>
  void Property(const char* key, Get get, Set set) {
    T value = get();
    const Json* j = Take(key);
    if (!j) return;
    if (prefab_json::FromJson(*j, value))
      set(value);
    else
      TypeError(key, prefab_json::Expected(&value));
  }
  // As Property, with the setter called once the prefab's references are resolved.
  template <class T, class Get, class Set>
  void PropertyAfterRefs(const char* key, Get get, Set set) {
    Property<T>(key, get, [this, set](const T& v) { ctx_.AfterResolve([set, v] { set(v); }); });
  }
  // A reference to a node (Handle<Node>) or to a component on a node, by path.
  template <class T>
  void Ref(const char* key, Handle<T>& target) {
    const Json* j = Take(key);
    if (!j) return;
    if (j->is_null())
      target = Handle<T>();
    else if (j->is_string())
      ctx_.Ref(j->get<std::string>(), target);
    else
      TypeError(key, "a node path below the prefab root");
  }
  // A field with its own form: read(json, ctx) and write(ctx) -> optional<Json>.
  template <class Read, class Write>
  void Custom(const char* key, Read read, Write) {
    if (const Json* j = Take(key)) read(*j, ctx_);
  }
  void Skip(const char* key) { Take(key); }
  // Reports every key no field took.
  void Finish();
  PrefabReadContext& Context() { return ctx_; }

 private:
  const Json* Take(const char* key);
  void TypeError(const char* key, const char* expected);
  const Json& fields_;
  PrefabReadContext& ctx_;
  std::vector<std::string> taken_;
};

class PrefabFieldWriter {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr bool kReading = false;
  PrefabFieldWriter(Json& out, const PrefabWriteContext& ctx) : out_(out), ctx_(ctx) {}

  template <class T>
  void Field(const char* key, T& value) {
    Json j = prefab_json::ToJson(value);
    if (!j.is_null()) out_[key] = std::move(j);
  }
  template <class T, class Get, class Set>
  void Property(const char* key, Get get, Set) {
    out_[key] = prefab_json::ToJson(T(get()));
  }
  template <class T, class Get, class Set>
  void PropertyAfterRefs(const char* key, Get get, Set set) {
    Property<T>(key, get, set);
  }
  template <class T>
  void Ref(const char* key, Handle<T>& target) {
    const Node* n = nullptr;
    if constexpr (std::is_same_v<T, Node>)
      n = target.Get();
    else if (T* c = target.Get())
      n = c->node();
    if (auto path = ctx_.PathOf(n)) out_[key] = *path;
  }
  template <class Read, class Write>
  void Custom(const char* key, Read, Write write) {
    if (std::optional<Json> j = write(ctx_)) out_[key] = std::move(*j);
  }
  void Skip(const char*) {}
  void Finish() {}

 private:
  Json& out_;
  const PrefabWriteContext& ctx_;
};

// Component types a prefab can name: every built-in widget and world component (registered by
// the registry itself) and the game's behaviours (each registered once with
// RR_REGISTER_COMPONENT(Type)). Each type lists its fields beside them, in PrefabFields.
class ComponentRegistry {
 public:
  using Json = nlohmann::ordered_json;
  struct Entry {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const Json&, PrefabReadContext&)> read;
    std::function<void(const Component&, Json&, const PrefabWriteContext&)> write;
  };

  static ComponentRegistry& Instance();
  // Keeps the first entry of a name; a second one is an error line.
  bool Register(Entry entry);
  const Entry* Find(std::string_view name) const;
  std::vector<std::string> Names() const;  // sorted

  // An entry for T: created with its default constructor; its fields from
  // `template <class A> void PrefabFields(A&)` if it has one, otherwise from
  // `void ReadPrefab(const Json&, PrefabReadContext&)` and
  // `void WritePrefab(Json&, const PrefabWriteContext&) const` if it has those.
  template <class T>
  static Entry EntryFor() {
    return EntryWithFields<T>([](auto& a, T& c) {
      if constexpr (requires { c.PrefabFields(a); }) c.PrefabFields(a);
    });
  }
  template <class T, class Fields>
  static Entry EntryWithFields(Fields fields) {
    Entry e;
    e.name = T::kTypeName;
    e.create = [] { return std::make_unique<T>(); };
    e.read = [fields](Component& c, const Json& j, PrefabReadContext& ctx) {
      (void)fields;  // unused when the type reads its own JSON
      T& t = static_cast<T&>(c);
      PrefabFieldReader r(j, ctx);
      r.Skip("type");
      bool enabled = t.Enabled();
      r.Field("enabled", enabled);
      t.SetEnabled(enabled);
      if constexpr (requires { t.ReadPrefab(j, ctx); }) {
        t.ReadPrefab(j, ctx);
      } else {
        fields(r, t);
        r.Finish();
      }
    };
    e.write = [fields](const Component& c, Json& out, const PrefabWriteContext& ctx) {
      (void)fields;                                     // unused when the type writes its own JSON
      T& t = const_cast<T&>(static_cast<const T&>(c));  // the writer only reads
      out["type"] = T::kTypeName;
      if (!t.Enabled()) out["enabled"] = false;
      if constexpr (requires { t.WritePrefab(out, ctx); }) {
        t.WritePrefab(out, ctx);
      } else {
        PrefabFieldWriter w(out, ctx);
        fields(w, t);
      }
    };
    return e;
  }

 private:
  ComponentRegistry();
  std::unordered_map<std::string, Entry> entries_;
};

#define RR_REGISTRY_CONCAT_(a, b) a##b
#define RR_REGISTRY_CONCAT(a, b) RR_REGISTRY_CONCAT_(a, b)
// Lets prefabs name a component type: put it once in the .cpp file that defines the type. The
// flag is named by a counter, not the line, so sources compiled in one batch never clash.
#define RR_REGISTER_COMPONENT(Type)                                                              \
  [[maybe_unused]] static const bool RR_REGISTRY_CONCAT(rr_registered_component_, __COUNTER__) = \
      ::rr::ComponentRegistry::Instance().Register(::rr::ComponentRegistry::EntryFor<Type>())

}  // namespace rr
