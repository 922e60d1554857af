/*
 * Converts prefab JSON fields to component values and back, and keeps the table of component types
 * by name. The read context holds the current location and counts errors, while the field reader
 * remembers which keys were asked for so that Finish can report the rest. FromJson and ToJson hold
 * the accepted form of each value type. References between nodes wait in the context until Resolve
 * is given the tree's root.
 */
#include "platform/core/component_registry.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace rr {

// --- contexts --------------------------------------------------------------------------------

PrefabReadContext::PrefabReadContext(std::string prefabName, Resources* resources)
    : prefab_(std::move(prefabName)), resources_(resources) {}

// A loader given to the constructor wins over the current engine's. With neither the result is
// null, which callers must check.
Resources* PrefabReadContext::GetResources() const {
  if (resources_) return resources_;
  Engine* e = Engine::Current();
  return e ? &e->Get<Resources>() : nullptr;
}

// Where() reports the last location set, so this has to be called before the errors of a node or
// component are raised. An empty component names the node alone.
void PrefabReadContext::SetLocation(std::string nodePath, std::string component) {
  nodePath_ = std::move(nodePath);
  component_ = std::move(component);
}

std::string PrefabReadContext::Where() const {
  std::string w = "node '" + nodePath_ + "'";
  if (!component_.empty()) w += " " + component_;
  return w;
}

// Counts and logs but does not stop the reading; the caller decides how to go on.
void PrefabReadContext::Error(std::string_view message) {
  ++errors_;
  Log::Error("Prefab '" + prefab_ + "': " + Where() + ": " + std::string(message));
}

// Needs the complete tree, because a reference may name a node that is read later than the one
// holding it. A reference fails in two ways, each counted as an error: the path finds no node, or
// assign refuses the node found.
void PrefabReadContext::Resolve(Node& root) {
  for (Pending& p : pending_) {
    // Both "" and "." mean the root itself.
    Node* n = p.path.empty() || p.path == "." ? &root : root.Find(p.path);
    bool ok = n && p.assign(n);
    if (!ok) {
      ++errors_;
      Log::Error("Prefab '" + prefab_ + "': " + p.where + ": refers to '" + p.path + "', which " +
                 (n ? "has no " + p.wanted : std::string("is not in the prefab")));
    }
  }
  pending_.clear();
  // The callbacks run once the references have been handled, so they can use the assigned ones.
  // They are moved to a local list first, so a change to after_ during a callback does not disturb
  // this loop.
  auto after = std::move(after_);
  after_.clear();
  for (auto& fn : after) fn();
}

// Walks from n up to the root and builds the path from its end: for a node b under a under the
// root, path is "b", then "a/b". The root itself gives "", and a null node or one outside the tree
// gives nullopt, so the two cases stay distinct.
std::optional<std::string> PrefabWriteContext::PathOf(const Node* n) const {
  std::string path;
  for (const Node* cur = n; cur; cur = cur->Parent()) {
    if (cur == &root_) return path;
    path = path.empty() ? cur->Name() : cur->Name() + "/" + path;
  }
  return std::nullopt;
}

// --- field reader --------------------------------------------------------------------------

const PrefabFieldReader::Json* PrefabFieldReader::Take(const char* key) {
  // Noted before the lookup and whether or not the key is present, since this list is what Finish
  // takes as the known fields.
  taken_.emplace_back(key);
  if (!fields_.is_object()) return nullptr;
  auto it = fields_.find(key);
  return it == fields_.end() ? nullptr : &*it;
}

void PrefabFieldReader::TypeError(const char* key, const char* expected) {
  ctx_.Error(std::string("field '") + key + "' expects " + expected + "; keeping the default");
}

// Call this after the last Take; a field not yet asked for would be reported as unknown.
void PrefabFieldReader::Finish() {
  if (!fields_.is_object()) return;
  for (auto& [key, value] : fields_.items())
    if (std::find(taken_.begin(), taken_.end(), key) == taken_.end()) ctx_.Error("has no field '" + key + "'");
}

// --- JSON forms ----------------------------------------------------------------------------

namespace prefab_json {

// The FromJson overloads share one rule: when the form does not fit they return false and leave v
// untouched. The "keeping the default" message of TypeError depends on it.
bool FromJson(const Json& j, bool& v) {
  if (!j.is_boolean()) return false;
  v = j.get<bool>();
  return true;
}
bool FromJson(const Json& j, int& v) {
  // 3 is accepted, but 3.0 is parsed as a floating-point number and refused.
  if (!j.is_number_integer()) return false;
  v = j.get<int>();
  return true;
}
bool FromJson(const Json& j, float& v) {
  if (!j.is_number()) return false;
  v = j.get<float>();
  return true;
}
bool FromJson(const Json& j, std::string& v) {
  if (!j.is_string()) return false;
  v = j.get<std::string>();
  return true;
}

namespace {
// Tests every element before it writes, so out is untouched on false. It must have room for
// maxCount floats; places beyond the list's size keep what the caller put there.
bool Numbers(const Json& j, size_t minCount, size_t maxCount, float* out) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (auto& e : j)
    if (!e.is_number()) return false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool FromJson(const Json& j, Vec2& v) {
  float f[2];
  if (!Numbers(j, 2, 2, f)) return false;
  v = {f[0], f[1]};
  return true;
}
bool FromJson(const Json& j, Vec3& v) {
  // The zeros stand in for a missing z: [5, 7] gives (5, 7, 0).
  float f[3] = {0, 0, 0};
  if (!Numbers(j, 2, 3, f)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}
bool FromJson(const Json& j, Color& v) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // One '#' plus six or eight digits; the even digit count is what keeps s[i + 1] inside the
    // text below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    // i steps over digit pairs and k over channels. "#FF8000" gives 255/255 = 1, 128/255 = about
    // 0.502 and 0, and alpha keeps its preset 1.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      c[k] = float(hi * 16 + lo) / 255.f;
    }
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  // Numbers in a list are taken as they are, not divided by 255, so full red is [1, 0, 0]. Alpha
  // is 1 when only three are given.
  float f[4] = {1, 1, 1, 1};
  if (!Numbers(j, 3, 4, f)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}
bool FromJson(const Json& j, std::vector<Vec3>& v) {
  if (!j.is_array()) return false;
  // Filled aside, so one bad point refuses the whole list and v keeps its old points.
  std::vector<Vec3> out(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!FromJson(j[i], out[i])) return false;
  v = std::move(out);
  return true;
}
bool FromJson(const Json& j, MaterialPtr& v) {
  // An explicit null is a valid value that clears the material, unlike a wrong form, which returns
  // false and keeps it.
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  if (!j.is_object()) return false;
  // A new Material for each call, so two fields with equal JSON do not share one. Fields left out
  // keep the defaults of Material, and an unknown key refuses the whole object.
  auto m = std::make_shared<Material>();
  for (auto& [key, value] : j.items()) {
    if (key == "shader") {
      if (!value.is_string()) return false;
      m->shader = value.get<std::string>();
    } else if (key == "keywords") {
      if (!value.is_array()) return false;
      for (auto& k : value) {
        if (!k.is_string()) return false;
        m->keywords.insert(k.get<std::string>());
      }
    } else if (key == "properties") {
      if (!value.is_array()) return false;
      for (auto& p : value)
        if (!p.is_number()) return false;
      for (size_t i = 0; i < value.size(); ++i) m->properties.push_back(value[i].get<float>());
    } else {
      return false;
    }
  }
  v = std::move(m);
  return true;
}

Json ToJson(bool v) { return v; }
Json ToJson(int v) { return v; }
Json ToJson(float v) { return v; }
Json ToJson(const std::string& v) { return v; }
Json ToJson(Vec2 v) { return Json::array({v.x, v.y}); }
Json ToJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
// Written as four numbers rather than as hex, which would round each channel to a step of 1/255.
Json ToJson(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
Json ToJson(const std::vector<Vec3>& v) {
  Json out = Json::array();
  for (Vec3 p : v) out.push_back(ToJson(p));
  return out;
}
Json ToJson(const MaterialPtr& v) {
  // Becomes JSON null, which FromJson reads back as no material.
  if (!v) return nullptr;
  Json out = Json::object();
  out["shader"] = v->shader;
  // Set up front so that a material without keywords still writes an empty list.
  out["keywords"] = Json::array();
  for (auto& k : v->keywords) out["keywords"].push_back(k);
  out["properties"] = v->properties;
  return out;
}

// The pointer only selects the overload by type and is not read, so a null of the right type is
// enough.
const char* Expected(const bool*) { return "true or false"; }
const char* Expected(const int*) { return "a whole number"; }
const char* Expected(const float*) { return "a number"; }
const char* Expected(const std::string*) { return "a text"; }
const char* Expected(const Vec2*) { return "[x, y]"; }
const char* Expected(const Vec3*) { return "[x, y] or [x, y, z]"; }
const char* Expected(const Color*) { return "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"; }
const char* Expected(const std::vector<Vec3>*) { return "a list of [x, y, z] points"; }
const char* Expected(const MaterialPtr*) { return "{\"shader\", \"keywords\", \"properties\"}"; }

}  // namespace prefab_json

// --- registry ------------------------------------------------------------------------------

// The engine's own components are there before any other registers, so a game type cannot take
// their names.
ComponentRegistry::ComponentRegistry() {
  Register(EntryFor<Canvas>());
  Register(EntryFor<CanvasGroup>());
  Register(EntryFor<Image>());
  Register(EntryFor<Text>());
  Register(EntryFor<Button>());
  Register(EntryFor<Toggle>());
  Register(EntryFor<ToggleGroup>());
  Register(EntryFor<ScrollRect>());
  Register(EntryFor<InputField>());
  Register(EntryFor<Mask>());
  Register(EntryFor<DrawCache>());
  Register(EntryFor<Camera>());
  Register(EntryFor<BoxCollider2D>());
  Register(EntryFor<LineRenderer>());
  Register(EntryFor<ParticleEffect>());
  Register(EntryFor<Animator>());
}

// Built on the first call, with the engine's components registered by the constructor before the
// caller gets the reference.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

// A name already present keeps its first entry, and the new one is dropped with an error and
// false.
bool ComponentRegistry::Register(Entry entry) {
  if (entries_.count(entry.name)) {
    Log::Error("ComponentRegistry: component type '" + entry.name + "' is registered twice; keeping the first");
    return false;
  }
  // The key gets its own copy of the name, because entry is moved into the map in the same call.
  std::string name = entry.name;
  entries_.emplace(std::move(name), std::move(entry));
  return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, e] : entries_) out.push_back(name);
  // Sorted so that the result does not depend on the order in which the map yields its entries.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rr
