// Animator clips in prefab JSON: inline or in "Anim/<name>" files, written back inline.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"

namespace rr {

namespace {
using Json = nlohmann::ordered_json;

// Fills c from one curve object and stops at the first problem, with the reason in why. Fields
// read before the problem stay in c, so a caller must drop c when this returns false, as ReadClip
// does.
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
        // Keys stay in the order of the JSON list: [[0, 1], [0.5, 2]] becomes the pairs (0, 1) and
        // (0.5, 2). Times are neither sorted nor compared here.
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
  // Tested after the loop because the fields may come in any order. An empty text counts as
  // missing too, while a curve without path, keys or sprites passes.
  if (c.property.empty()) return why = "a curve needs a \"property\"", false;
  return true;
}

// Fields that are absent leave clip as the caller prepared it, so {} is a valid clip. As in
// ReadCurve, a false return can leave clip half filled.
bool ReadClip(const Json& j, AnimClip& clip, std::string& why) {
  if (!j.is_object()) return why = "a clip must be an object or an \"Anim/<name>\" path", false;
  for (auto& [key, v] : j.items()) {
    if (key == "name") {
      if (!v.is_string()) return why = "clip name must be a text", false;
      clip.name = v.get<std::string>();
    } else if (key == "length") {
      // The type test must come first, since get<float>() throws on a text. A length of 0 is
      // accepted.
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
  // The name is left out when it equals the state, because ReadClips starts each clip with its
  // state as the name.
  if (clip.name != state) out["name"] = clip.name;
  out["length"] = clip.length;
  out["loop"] = clip.loop;
  Json curves = Json::array();
  for (auto& c : clip.curves) {
    Json cj = Json::object();
    cj["path"] = c.path;
    cj["property"] = c.property;
    // A curve with only sprites gets no "keys" field; a curve with neither still gets an empty
    // "keys" list.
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

}  // namespace

// Each state is read on its own: a bad clip costs one error and is skipped, and the loop goes on
// with the next.
void Animator::ReadClips(const Json& j, PrefabReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("field 'clips' expects {\"state\": clip or \"Anim/<name>\"}");
    return;
  }
  for (auto& [state, v] : j.items()) {
    const Json* clipJson = &v;
    // Declared outside the if block so that the loaded document is still held while clipJson
    // points into it.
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
    // Set before ReadClip, so that a "name" field in the JSON can override it.
    clip.name = state;
    std::string why;
    if (!ReadClip(*clipJson, clip, why)) {
      ctx.Error("clip '" + state + "': " + why);
      continue;
    }
    // Reached only by a clip that was read completely, so a failed one leaves an entry already
    // stored under that state as it was.
    clips[state] = std::move(clip);
  }
}

std::optional<Json> Animator::WriteClips(const PrefabWriteContext&) const {
  Json out = Json::object();
  for (auto& [state, clip] : clips) out[state] = WriteClip(state, clip);
  return out;
}

}  // namespace rr
