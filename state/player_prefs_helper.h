#pragma once
#include <string>
#include <vector>

namespace rr {

// Text forms shared by several stored values. Keys are used as given (callers add the
// product-name prefix).
class PlayerPrefsHelper {
 public:
  // [3, 7, 12] -> "3,7,12," ; [] -> "".
  static void SetIntList(const std::string& key, const std::vector<int>& list);
  // Splits at ",", drops empty and unparsable pieces.
  static std::vector<int> GetIntList(const std::string& key);
  static std::string FormatIntList(const std::vector<int>& list);
  static std::vector<int> ParseIntList(const std::string& text);
};

}  // namespace rr
