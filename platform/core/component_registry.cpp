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

Resources* PrefabReadContext::GetResources() const {
  if (resources_) return resources_;
  Engine* e = Engine::Current();
  return e ? &e->Get<Resources>() : nullptr;
}

void PrefabReadContext::SetLocation(std::string nodePath, std::string component) {
  nodePath_ = std::move(nodePath);
  component_ = std::move(component);
}

std::string PrefabReadContext::Where() const {
  std::string w = "node '" + nodePath_ + "'";
  if (!component_.empty()) w += " " + component_;
  return w;
}

void PrefabReadContext::Error(std::string_view message) {
  ++errors_;
  Log::Error("Prefab '" + prefab_ + "': " + Where() + ": " + std::string(message));
}

void PrefabReadContext::Resolve(Node& root) {
  for (Pending& p : pending_) {
    Node* n = p.path.empty() || p.path == "." ? &root : root.Find(p.path);
    bool ok = n && p.assign(n);
    if (!ok) {
      ++errors_;
      Log::Error("Prefab '" + prefab_ + "': " + p.where + ": refers to '" + p.path + "', which " +
                 (n ? "has no " + p.wanted : std::string("is not in the prefab")));
    }
  }
  pending_.clear();
  auto after = std::move(after_);
  after_.clear();
  for (auto& fn : after) fn();
}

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
  taken_.emplace_back(key);
  if (!fields_.is_object()) return nullptr;
  auto it = fields_.find(key);
  return it == fields_.end() ? nullptr : &*it;
}

void PrefabFieldReader::TypeError(const char* key, const char* expected) {
  ctx_.Error(std::string("field '") + key + "' expects " + expected + "; keeping the default");
}

void PrefabFieldReader::Finish() {
  if (!fields_.is_object()) return;
  for (auto& [key, value] : fields_.items())
    if (std::find(taken_.begin(), taken_.end(), key) == taken_.end()) ctx_.Error("has no field '" + key + "'");
}

// --- JSON forms ----------------------------------------------------------------------------

namespace prefab_json {

bool FromJson(const Json& j, bool& v) {
  if (!j.is_boolean()) return false;
  v = j.get<bool>();
  return true;
}
bool FromJson(const Json& j, int& v) {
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
  float f[3] = {0, 0, 0};
  if (!Numbers(j, 2, 3, f)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}
bool FromJson(const Json& j, Color& v) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      c[k] = float(hi * 16 + lo) / 255.f;
    }
    v = {c[0], c[1], c[2], c[3]};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (!Numbers(j, 3, 4, f)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}
bool FromJson(const Json& j, std::vector<Vec3>& v) {
  if (!j.is_array()) return false;
  std::vector<Vec3> out(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!FromJson(j[i], out[i])) return false;
  v = std::move(out);
  return true;
}
bool FromJson(const Json& j, MaterialPtr& v) {
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  if (!j.is_object()) return false;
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
Json ToJson(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
Json ToJson(const std::vector<Vec3>& v) {
  Json out = Json::array();
  for (Vec3 p : v) out.push_back(ToJson(p));
  return out;
}
Json ToJson(const MaterialPtr& v) {
  if (!v) return nullptr;
  Json out = Json::object();
  out["shader"] = v->shader;
  out["keywords"] = Json::array();
  for (auto& k : v->keywords) out["keywords"].push_back(k);
  out["properties"] = v->properties;
  return out;
}

const char* Expected(const bool*) { return "true or false"; }
const char* Expected(const int*) { return "a whole number"; }
const char* Expected(const float*) { return "a number"; }
const char* Expected(const std::string*) { return "a text"; }
const char* Expected(const Vec2*) { return "[x, y]"; }
const char* Expected(const Vec3*) { return "[x, y] or [x, y, z]"; }
const char* Expected(const Color*) { return "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"; }
const char* Expected(const std::vector<Vec3>*) { return "a list of [x, y, z] points"; }
const char* Expected(const MaterialPtr*) { return "{\"shader\", \"keywords\", \"properties\"}"; }

template <>
struct EnumNames<Canvas::RenderMode> {
  static constexpr const char* names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
  static constexpr const char* expected = "\"ScreenSpaceOverlay\", \"ScreenSpaceCamera\" or \"WorldSpace\"";
};
template <>
struct EnumNames<Image::Type> {
  static constexpr const char* names[] = {"Simple", "Sliced", "Filled"};
  static constexpr const char* expected = "\"Simple\", \"Sliced\" or \"Filled\"";
};
template <>
struct EnumNames<Image::FillMethod> {
  static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial360"};
  static constexpr const char* expected = "\"Horizontal\", \"Vertical\" or \"Radial360\"";
};
template <>
struct EnumNames<Text::Align> {
  static constexpr const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  static constexpr const char* expected = "an alignment such as \"MiddleCenter\" or \"UpperLeft\"";
};
template <>
struct EnumNames<Text::BestFit> {
  static constexpr const char* names[] = {"Auto", "On", "Off"};
  static constexpr const char* expected = "\"Auto\", \"On\" or \"Off\"";
};

}  // namespace prefab_json

// --- animation clips -----------------------------------------------------------------------

namespace {
using Json = nlohmann::ordered_json;

bool ReadCurve(const Json& j, AnimCurve& c, std::string& why) {
  if (!j.is_object()) return why = "a curve must be an object", false;
  for (auto& [key, v] : j.items()) {
    if (key == "path" || key == "property") {
      if (!v.is_string()) return why = "curve '" + key + "' must be a text", false;
      (key == "path" ? c.path : c.property) = v.get<std::string>();
    } else if (key == "keys") {
      if (!v.is_array()) return why = "curve keys must be a list of [time, value]", false;
      for (auto& k : v) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
          return why = "curve keys must be a list of [time, value]", false;
        c.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
      }
    } else if (key == "sprites") {
      if (!v.is_array()) return why = "curve sprites must be a list of [time, sprite]", false;
      for (auto& k : v) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string())
          return why = "curve sprites must be a list of [time, sprite]", false;
        c.sprites.emplace_back(k[0].get<float>(), k[1].get<std::string>());
      }
    } else {
      return why = "a curve has no field '" + key + "'", false;
    }
  }
  if (c.property.empty()) return why = "a curve needs a \"property\"", false;
  return true;
}

bool ReadClip(const Json& j, AnimClip& clip, std::string& why) {
  if (!j.is_object()) return why = "a clip must be an object or an \"Anim/<name>\" path", false;
  for (auto& [key, v] : j.items()) {
    if (key == "name") {
      if (!v.is_string()) return why = "clip name must be a text", false;
      clip.name = v.get<std::string>();
    } else if (key == "length") {
      if (!v.is_number() || v.get<float>() < 0) return why = "clip length must be a number of seconds", false;
      clip.length = v.get<float>();
    } else if (key == "loop") {
      if (!v.is_boolean()) return why = "clip loop must be true or false", false;
      clip.loop = v.get<bool>();
    } else if (key == "curves") {
      if (!v.is_array()) return why = "clip curves must be a list", false;
      for (auto& cj : v) {
        AnimCurve c;
        if (!ReadCurve(cj, c, why)) return false;
        clip.curves.push_back(std::move(c));
      }
    } else {
      return why = "a clip has no field '" + key + "'", false;
    }
  }
  return true;
}

Json WriteClip(const std::string& state, const AnimClip& clip) {
  Json out = Json::object();
  if (clip.name != state) out["name"] = clip.name;
  out["length"] = clip.length;
  out["loop"] = clip.loop;
  Json curves = Json::array();
  for (auto& c : clip.curves) {
    Json cj = Json::object();
    cj["path"] = c.path;
    cj["property"] = c.property;
    if (!c.keys.empty() || c.sprites.empty()) {
      Json keys = Json::array();
      for (auto& [t, v] : c.keys) keys.push_back(Json::array({t, v}));
      cj["keys"] = keys;
    }
    if (!c.sprites.empty()) {
      Json sprites = Json::array();
      for (auto& [t, s] : c.sprites) sprites.push_back(Json::array({t, s}));
      cj["sprites"] = sprites;
    }
    curves.push_back(cj);
  }
  out["curves"] = curves;
  return out;
}

// "clips": {"state": {clip} or "Anim/<name>"} — a text names a clip file loaded through the
// resource loader.
void ReadClips(const Json& j, PrefabReadContext& ctx, std::map<std::string, AnimClip>& clips) {
  if (!j.is_object()) {
    ctx.Error("field 'clips' expects {\"state\": clip or \"Anim/<name>\"}");
    return;
  }
  for (auto& [state, v] : j.items()) {
    const Json* clipJson = &v;
    JsonPtr file;
    if (v.is_string()) {
      Resources* res = ctx.GetResources();
      if (!res) {
        ctx.Error("clip '" + state + "' names a file, but there is no resource loader");
        continue;
      }
      file = res->LoadJson(v.get<std::string>());
      if (!file) continue;  // the loader has said why
      clipJson = file.get();
    }
    AnimClip clip;
    clip.name = state;
    std::string why;
    if (!ReadClip(*clipJson, clip, why)) {
      ctx.Error("clip '" + state + "': " + why);
      continue;
    }
    clips[state] = std::move(clip);
  }
}

template <class T, class F>
void Add(ComponentRegistry& r, F fields) {
  r.Register(ComponentRegistry::EntryWithFields<T>(fields));
}

template <class A>
void GraphicFields(A& a, Graphic& g) {
  a.Field("color", g.color);
  a.Field("raycastTarget", g.raycastTarget);
  a.Field("material", g.material);
}

void RegisterBuiltins(ComponentRegistry& r) {
  Add<Canvas>(r, [](auto& a, Canvas& c) {
    a.Field("renderMode", c.renderMode);
    a.Field("sortingLayer", c.sortingLayer);
    a.Field("sortingOrder", c.sortingOrder);
    a.Field("overrideSorting", c.overrideSorting);
    a.Field("planeDistance", c.planeDistance);
    a.Field("referenceResolution", c.referenceResolution);
  });
  Add<CanvasGroup>(r, [](auto& a, CanvasGroup& c) {
    a.Field("alpha", c.alpha);
    a.Field("interactable", c.interactable);
    a.Field("blocksRaycasts", c.blocksRaycasts);
  });
  Add<Image>(r, [](auto& a, Image& c) {
    GraphicFields(a, c);
    a.Field("sprite", c.sprite);
    a.Field("imageType", c.type);
    a.Field("fillMethod", c.fillMethod);
    a.Field("fillOrigin", c.fillOrigin);
    a.Field("fillClockwise", c.fillClockwise);
    a.template Property<float>(
        "fillAmount", [&] { return c.fillAmount; }, [&](float f) { c.SetFillAmount(f); });
    a.Field("preserveAspect", c.preserveAspect);
  });
  Add<Text>(r, [](auto& a, Text& c) {
    GraphicFields(a, c);
    a.Field("text", c.text);
    a.Field("fontSize", c.fontSize);
    a.Field("alignment", c.alignment);
    a.Field("wrap", c.wrap);
    a.Field("bold", c.bold);
    a.Field("lineSpacing", c.lineSpacing);
    a.Field("font", c.font);
    a.Field("bestFit", c.bestFit);
    a.Field("minFontScale", c.minFontScale);
  });
  Add<Button>(r, [](auto& a, Button& c) { a.Field("interactable", c.interactable); });
  Add<Toggle>(r, [](auto& a, Toggle& c) {
    a.Field("interactable", c.interactable);
    a.template PropertyAfterRefs<bool>(
        "isOn", [&] { return c.IsOn(); }, [&c](bool on) { c.SetIsOnWithoutNotify(on); });
    a.Ref("graphic", c.graphic);
    a.Ref("group", c.group);
  });
  Add<ToggleGroup>(r, [](auto& a, ToggleGroup& c) { a.Field("allowSwitchOff", c.allowSwitchOff); });
  Add<ScrollRect>(r, [](auto& a, ScrollRect& c) {
    a.Ref("content", c.content);
    a.Ref("viewport", c.viewport);
    a.Field("horizontal", c.horizontal);
    a.Field("vertical", c.vertical);
    a.Field("inertia", c.inertia);
    a.Field("decelerationRate", c.decelerationRate);
  });
  Add<InputField>(r, [](auto& a, InputField& c) {
    a.Field("interactable", c.interactable);
    a.Field("characterLimit", c.characterLimit);
    a.Ref("textComponent", c.textComponent);
    a.Ref("placeholder", c.placeholder);
    a.template PropertyAfterRefs<std::string>(
        "text", [&] { return c.GetText(); }, [&c](const std::string& t) { c.SetTextWithoutNotify(t); });
  });
  Add<Mask>(r, [](auto& a, Mask& c) {
    a.Field("alphaShape", c.alphaShape);
    a.Field("showMaskGraphic", c.showMaskGraphic);
  });
  Add<DrawCache>(r, [](auto&, DrawCache&) {});
  Add<Camera>(r, [](auto& a, Camera& c) {
    a.Field("orthographicSize", c.orthographicSize);
    a.Field("backgroundColor", c.backgroundColor);
    a.Field("referenceSize", c.referenceSize);
    a.Field("isMain", c.isMain);
  });
  Add<BoxCollider2D>(r, [](auto& a, BoxCollider2D& c) {
    a.Field("size", c.size);
    a.Field("offset", c.offset);
  });
  Add<LineRenderer>(r, [](auto& a, LineRenderer& c) {
    a.Field("points", c.points);
    a.Field("width", c.width);
    a.Field("color", c.color);
    a.Field("useWorldSpace", c.useWorldSpace);
    a.Field("sprite", c.sprite);
  });
  Add<ParticleEffect>(r, [](auto& a, ParticleEffect& c) {
    a.Field("sprite", c.sprite);
    a.Field("startColor", c.startColor);
    a.Field("endColor", c.endColor);
    a.Field("duration", c.duration);
    a.Field("looping", c.looping);
    a.Field("playOnAwake", c.playOnAwake);
    a.Field("rate", c.rate);
    a.Field("burst", c.burst);
    a.Field("maxParticles", c.maxParticles);
    a.Field("lifetime", c.lifetime);
    a.Field("speedMin", c.speedMin);
    a.Field("speedMax", c.speedMax);
    a.Field("angleMin", c.angleMin);
    a.Field("angleMax", c.angleMax);
    a.Field("sizeStart", c.sizeStart);
    a.Field("sizeEnd", c.sizeEnd);
    a.Field("gravity", c.gravity);
    a.Field("spread", c.spread);
    a.Field("unscaledTime", c.unscaledTime);
  });
  Add<Animator>(r, [](auto& a, Animator& c) {
    a.Custom(
        "clips", [&](const Json& j, PrefabReadContext& ctx) { ReadClips(j, ctx, c.clips); },
        [&](const PrefabWriteContext&) -> std::optional<Json> {
          Json out = Json::object();
          for (auto& [state, clip] : c.clips) out[state] = WriteClip(state, clip);
          return out;
        });
    a.Field("defaultState", c.defaultState);
    a.Field("speed", c.speed);
    a.Field("unscaledTime", c.unscaledTime);
  });
}
}  // namespace

// --- registry ------------------------------------------------------------------------------

ComponentRegistry::ComponentRegistry() { RegisterBuiltins(*this); }

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Register(Entry entry) {
  if (entries_.count(entry.name)) {
    Log::Error("ComponentRegistry: component type '" + entry.name + "' is registered twice; keeping the first");
    return false;
  }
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
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rr
