/*
 * Turns a JSON tree of nodes into a prefab, makes live copies of it, and writes a node tree back
 * to JSON. Build checks the shape and depth of the tree first, then a Builder reads it
 * recursively, node by node, and the context's Resolve runs once the whole tree stands. Mistakes
 * in single fields are reported and skipped, so a prefab can come back with errors counted in it;
 * only a root that is not an object or too deep a tree gives null. The built root stays inside the
 * prefab as a template: Instantiate clones it under a parent. WriteNode leaves out most values
 * that equal the defaults.
 */
#include "platform/core/prefab.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace rr {
namespace {
using Json = nlohmann::ordered_json;
using prefab_json::FromJson;
using prefab_json::ToJson;

struct AnchorPreset {
  const char* name;
  Vec2 min, max;
};

// Anchors by name. A preset also puts the pivot at the anchored edge or corner (0.5 on a
// stretched axis), so anchoredPosition reads as the distance from that edge.
constexpr AnchorPreset kAnchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
};

// An axis where min and max meet takes that anchor as its pivot; a stretched axis takes 0.5.
// "top-stretch" has min (0, 1) and max (1, 1), so its pivot is (0.5, 1).
Vec2 PresetPivot(const AnchorPreset& p) {
  return {p.min.x == p.max.x ? p.min.x : 0.5f, p.min.y == p.max.y ? p.min.y : 0.5f};
}

// Reads one prefab. A single context serves the whole tree, so its error count covers every node,
// and the location set in it must be moved along as reading goes from node to component to child.
class Builder {
 public:
  Builder(std::string name, Resources* res) : ctx_(std::move(name), res) {}

  // Fills a node that already exists. Its name is not applied here, because CreateChild needs it
  // beforehand: Build names the root and the parent's call names each child. The path is relative
  // to the root, which has "" itself.
  void ReadNode(const Json& j, Node& n, const std::string& path) {
    ctx_.SetLocation(path, "");
    if (!j.is_object()) {
      ctx_.Error("a node must be an object");
      return;
    }
    for (auto& [key, v] : j.items()) {
      if (key == "name" || key == "children" || key == "components" || key == "rect" || key == "position" || key == "z")
        continue;  // taken in order below
      if (key == "active") {
        bool a = true;
        if (FromJson(v, a))
          n.SetActive(a);
        else
          ctx_.Error("'active' expects true or false");
      } else if (key == "layer") {
        int layer = 0;
        if (FromJson(v, layer))
          n.SetLayer(layer);
        else
          ctx_.Error("'layer' expects a whole number");
      } else if (key == "scale") {
        // A single number is tried first and scales all three axes. A two-element list has no z,
        // so z becomes 1: [2, 3] gives (2, 3, 1), while an explicit [2, 3, 0] keeps its zero.
        Vec3 s;
        float u;
        if (FromJson(v, u))
          n.SetLocalScale({u, u, u});
        else if (FromJson(v, s))
          n.SetLocalScale(s.z == 0 && v.size() == 2 ? Vec3(s.x, s.y, 1) : s);
        else
          ctx_.Error("'scale' expects a number or [x, y, z]");
      } else if (key == "rotation") {
        Vec3 e;
        float z;
        if (FromJson(v, z))
          n.SetLocalEulerAngles({0, 0, z});
        else if (FromJson(v, e))
          n.SetLocalEulerAngles(e);
        else
          ctx_.Error("'rotation' expects degrees about the view axis or [x, y, z]");
      } else {
        ctx_.Error("a node has no field '" + key + "'");
      }
    }
    // The order is fixed here, whatever the order in the file: rect, then position, then z. Each
    // later one writes over what it shares with the earlier ones.
    if (auto it = j.find("rect"); it != j.end()) ReadRect(*it, n);
    if (auto it = j.find("position"); it != j.end()) {
      Vec3 p;
      if (FromJson(*it, p))
        n.SetLocalPosition(p);
      else
        ctx_.Error("'position' expects [x, y] or [x, y, z]");
    }
    if (auto it = j.find("z"); it != j.end()) {
      float z;
      if (FromJson(*it, z)) {
        // Keeps x and y from the steps before: position [10, 20, 5] with z 3 ends as (10, 20, 3).
        // WriteNode counts on this when it saves a rect node's depth as "z".
        Vec3 p = n.LocalPosition();
        n.SetLocalPosition({p.x, p.y, z});
      } else {
        ctx_.Error("'z' expects a number");
      }
    }
    // Components are read before this node's children are created, so a component's read function
    // can't find them yet; anything that needs the full tree has to wait for Resolve.
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array())
        ctx_.Error("'components' expects a list");
      else
        for (auto& c : *it) ReadComponent(c, n, path);
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        // ReadComponent may have left the location on a component, so it is put back to the node.
        ctx_.SetLocation(path, "");
        ctx_.Error("'children' expects a list");
        return;
      }
      for (auto& cj : *it) {
        std::string name = "Node";
        if (cj.is_object() && cj.contains("name")) {
          // The slash is refused because it separates the names in a path. The child is still
          // created, under the name "Node", so its own content is read and checked too.
          if (!FromJson(cj["name"], name) || name.empty() || name.find('/') != std::string::npos) {
            ctx_.SetLocation(path, "");
            ctx_.Error("a child's 'name' must be a text without '/'");
            name = "Node";
          }
        }
        Node* child = n.CreateChild(name);
        // Below the root, "Menu" stays "Menu"; its child "Title" becomes "Menu/Title".
        ReadNode(cj, *child, path.empty() ? name : path + "/" + name);
      }
    }
  }

  void ReadRect(const Json& r, Node& n) {
    if (!r.is_object()) {
      ctx_.Error("'rect' expects an object");
      return;
    }
    n.SetHasRect(true);
    // Starts from the node's present values, so a key left out of the rect changes nothing.
    Vec2 pivot = n.Pivot();
    Vec2 amin = n.AnchorMin(), amax = n.AnchorMax();
    // Gives false both for a missing key and for a malformed one, but only the malformed one is
    // reported.
    auto vec2 = [&](const char* key, Vec2& out) {
      auto it = r.find(key);
      if (it == r.end()) return false;
      if (FromJson(*it, out)) return true;
      ctx_.Error(std::string("rect '") + key + "' expects [x, y]");
      return false;
    };
    if (auto it = r.find("anchor"); it != r.end()) {
      const AnchorPreset* preset = nullptr;
      if (it->is_string())
        for (auto& p : kAnchorPresets)
          if (it->get<std::string>() == p.name) preset = &p;
      if (preset) {
        amin = preset->min;
        amax = preset->max;
        pivot = PresetPivot(*preset);
      } else {
        ctx_.Error("rect 'anchor' expects a preset such as \"center\", \"top\", \"stretch\" or \"top-stretch\"");
      }
    }
    // Explicit keys come after the preset and win over it: anchor "top" with pivot [0.5, 0.5]
    // keeps the anchors at (0.5, 1) but centres the pivot.
    vec2("anchorMin", amin);
    vec2("anchorMax", amax);
    vec2("pivot", pivot);
    n.SetAnchors(amin, amax);
    n.SetPivot(pivot);
    Vec2 v;
    if (vec2("size", v)) n.SetSizeDelta(v);
    if (vec2("anchoredPosition", v)) n.SetAnchoredPosition(v);
    for (auto& [key, value] : r.items())
      if (key != "anchor" && key != "anchorMin" && key != "anchorMax" && key != "pivot" && key != "size" &&
          key != "anchoredPosition")
        ctx_.Error("a rect has no field '" + key + "'");
  }

  void ReadComponent(const Json& c, Node& n, const std::string& path) {
    ctx_.SetLocation(path, "");
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx_.Error("a component needs a \"type\"");
      return;
    }
    std::string type = c["type"].get<std::string>();
    const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(type);
    if (!entry) {
      ctx_.Error("unknown component type '" + type + "'");
      return;
    }
    // From here on, errors name the component type as well as the node.
    ctx_.SetLocation(path, type);
    Component* comp = n.Attach(entry->create());
    // An entry without a read function is allowed: the component is attached as created, and its
    // fields go unread.
    if (comp && entry->read) entry->read(*comp, c, ctx_);
  }

  PrefabReadContext& Context() { return ctx_; }

 private:
  PrefabReadContext ctx_;
};

// Writes the keys ReadNode takes. Anchors go out as plain pairs, not preset names, so a preset
// read from a file comes back as anchorMin, anchorMax and pivot.
Json WriteNode(const Node& n, const PrefabWriteContext& ctx) {
  Json out = Json::object();
  out["name"] = n.Name();
  if (!n.ActiveSelf()) out["active"] = false;
  if (n.Layer() != 0) out["layer"] = n.Layer();
  if (n.HasRect()) {
    Json r = Json::object();
    r["anchorMin"] = ToJson(n.AnchorMin());
    r["anchorMax"] = ToJson(n.AnchorMax());
    r["pivot"] = ToJson(n.Pivot());
    r["size"] = ToJson(n.SizeDelta());
    r["anchoredPosition"] = ToJson(n.AnchoredPosition());
    out["rect"] = r;
    // The rect's anchoredPosition stands in for x and y, so only z is left to save.
    if (float z = n.LocalPosition().z; z != 0) out["z"] = z;
  } else if (n.LocalPosition() != Vec3()) {
    out["position"] = ToJson(n.LocalPosition());
  }
  if (n.LocalScale() != Vec3::One()) out["scale"] = ToJson(n.LocalScale());
  if (n.LocalEulerAngles() != Vec3()) out["rotation"] = ToJson(n.LocalEulerAngles());
  Json comps = Json::array();
  for (auto& c : n.Components()) {
    const ComponentRegistry::Entry* e = ComponentRegistry::Instance().Find(c->TypeName());
    if (!e || !e->write) {
      Log::Error(std::string("WritePrefab: component type '") + c->TypeName() + "' on node '" + n.Path() +
                 "' is not registered; left out");
      continue;
    }
    Json cj = Json::object();
    e->write(*c, cj, ctx);
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) out["components"] = std::move(comps);
  if (n.ChildCount() > 0) {
    Json children = Json::array();
    for (size_t i = 0; i < n.ChildCount(); ++i) children.push_back(WriteNode(*n.Child(i), ctx));
    out["children"] = std::move(children);
  }
  return out;
}

// How deep the node tree goes, counted without recursion (the tree comes from a file).
int NodeDepth(const Json& root) {
  // The root counts as level 1. The walk stops at the first node past the limit, so the result is
  // at most kMaxDepth + 1, enough for Build to refuse the tree.
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> todo{{&root, 1}};
  while (!todo.empty()) {
    auto [node, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    if (deepest > Prefab::kMaxDepth) break;
    if (!node->is_object()) continue;
    if (auto it = node->find("children"); it != node->end() && it->is_array())
      for (const Json& child : *it) todo.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace

std::shared_ptr<Prefab> Prefab::Build(const Json& tree, std::string name, Resources* resources) {
  if (!tree.is_object()) {
    Log::Error("Prefab '" + name + "': the file must hold one node object");
    return nullptr;
  }
  // Building, cloning and destroying a node tree recurse once per level.
  if (NodeDepth(tree) > kMaxDepth) {
    Log::Error("Prefab '" + name + "': nodes nested deeper than " + std::to_string(kMaxDepth) +
               " levels; the prefab is not loaded");
    return nullptr;
  }
  // The default root name is the part after the last slash: "ui/menu/Main" gives "Main", and a
  // name without a slash is used whole.
  std::string rootName = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  if (auto it = tree.find("name"); it != tree.end()) {
    if (it->is_string() && !it->get<std::string>().empty())
      rootName = it->get<std::string>();
    else
      Log::Error("Prefab '" + name + "': the root's 'name' must be a text; using '" + rootName + "'");
  }
  auto prefab = std::shared_ptr<Prefab>(new Prefab());
  prefab->name_ = name;
  prefab->root_ = std::make_unique<Node>(rootName);
  Builder b(name, resources);
  b.ReadNode(tree, *prefab->root_, "");
  b.Context().Resolve(*prefab->root_);
  // Taken after Resolve, so errors counted during that step are included.
  prefab->errors_ = b.Context().ErrorCount();
  return prefab;
}

// The template itself is not changed, so one prefab can be instantiated many times. A null parent
// means the scene root of the current engine.
Node* Prefab::Instantiate(Node* parent) const {
  if (!parent) {
    Engine* e = Engine::Current();
    if (!e) {
      Log::Error("Prefab '" + name_ + "': no parent and no engine to instantiate into");
      return nullptr;
    }
    parent = e->SceneRoot();
  }
  return parent->AddChild(root_->Clone());
}

Json WritePrefab(const Node& root) {
  PrefabWriteContext ctx(root);
  return WriteNode(root, ctx);
}

// Needs a running engine even when a parent is given, since the prefab comes from its Resources.
// Gives null when the load fails.
Node* InstantiatePrefab(std::string_view path, Node* parent) {
  Engine* e = Engine::Current();
  if (!e) {
    Log::Error("InstantiatePrefab: no engine to load '" + std::string(path) + "' with");
    return nullptr;
  }
  PrefabPtr prefab = e->Get<Resources>().LoadPrefab(path);
  return prefab ? prefab->Instantiate(parent) : nullptr;
}

}  // namespace rr
