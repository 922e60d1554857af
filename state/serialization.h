#pragma once
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/json_util.h"
#include "platform/core/log.h"

namespace rr {

// Carries a dictionary through JSON as two lists, "keys" and "values", in the dictionary's
// enumeration order. Enumeration keys are written as their integer values.
template <class TKey, class TValue>
struct Serialization {
  std::vector<TKey> keys;
  std::vector<TValue> values;
  std::map<TKey, TValue> target;  // not written

  Serialization() = default;
  explicit Serialization(std::map<TKey, TValue> dict) : target(std::move(dict)) {}
  const std::map<TKey, TValue>& ToDictionary() const { return target; }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // Pairs by position; the longer list's tail is dropped.
  void OnAfterDeserialize() {
    target.clear();
    size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) target.emplace(keys[i], values[i]);
  }

  nlohmann::ordered_json ToJson() {
    OnBeforeSerialize();
    nlohmann::ordered_json j;
    j["keys"] = nlohmann::ordered_json::array();
    j["values"] = nlohmann::ordered_json::array();
    for (const TKey& k : keys) j["keys"].push_back(static_cast<int>(k));
    for (size_t i = 0; i < values.size(); ++i) j["values"].push_back(static_cast<TValue>(values[i]));
    return j;
  }
  // Elements of the wrong type are skipped; a missing member reads as an empty list. A whole-
  // number list takes only whole numbers inside the int range: any other number (2.5, 1e300)
  // is skipped with one error line for the record.
  static Serialization FromJson(const nlohmann::ordered_json& j) {
    Serialization s;
    int refused = 0;
    if (j.is_object()) {
      if (auto it = j.find("keys"); it != j.end() && it->is_array())
        for (auto& k : *it) {
          if (!k.is_number()) continue;
          if (std::optional<int> key = JsonToInt(k))
            s.keys.push_back(static_cast<TKey>(*key));
          else
            ++refused;
        }
      if (auto it = j.find("values"); it != j.end() && it->is_array())
        for (auto& v : *it) {
          if constexpr (std::is_same_v<TValue, bool>) {
            if (v.is_boolean()) s.values.push_back(v.get<bool>());
          } else if constexpr (std::is_integral_v<TValue>) {
            if (!v.is_number()) continue;
            if (std::optional<int> value = JsonToInt(v))
              s.values.push_back(static_cast<TValue>(*value));
            else
              ++refused;
          } else if (v.is_number()) {
            s.values.push_back(v.get<TValue>());
          }
        }
    }
    if (refused > 0)
      Log::Error("Serialization: skipped " + std::to_string(refused) +
                 " stored number(s) that are not whole numbers in the int range");
    s.OnAfterDeserialize();
    return s;
  }
};

}  // namespace rr
