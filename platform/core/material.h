#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rr {

// A shader name, keywords ("HSV_ON", "SHINE_ON") and an indexed list of float properties.
// Renderers realise the effects; the game only sets values here.
struct Material {
  std::string shader = "UI/Default";
  std::set<std::string> keywords;
  std::vector<float> properties;  // indexed by property position (the colour shift uses 43..45)
  int version = 0;                // bumped on every change, so renderers can cache variants

  void EnableKeyword(const std::string& k) {
    if (keywords.insert(k).second) ++version;
  }
  void DisableKeyword(const std::string& k) {
    if (keywords.erase(k)) ++version;
  }
  bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) > 0; }
  void SetFloat(size_t index, float v) {
    if (index >= properties.size()) properties.resize(index + 1, 0.f);
    properties[index] = v;
    ++version;
  }
  float GetFloat(size_t index) const { return index < properties.size() ? properties[index] : 0.f; }
  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace rr
