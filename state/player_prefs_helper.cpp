/*
 * Stores a list of ints as one preference string with a comma after each number, and parses it
 * back leniently.
 */
#include "state/player_prefs_helper.h"

#include <charconv>

#include "platform/core/pref_store.h"

namespace rr {

std::string PlayerPrefsHelper::FormatIntList(const std::vector<int>& list) {
  std::string out;
  for (int v : list) out += std::to_string(v) + ",";
  return out;
}

std::vector<int> PlayerPrefsHelper::ParseIntList(const std::string& text) {
  std::vector<int> out;
  size_t start = 0;
  // The bound includes size() so that a last piece without a comma is read. "3,7," yields "3", "7"
  // and an empty piece, which is dropped.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string_view piece(text.data() + start, comma - start);
    int v = 0;
    if (!piece.empty()) {
      auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
      // The whole piece must be a number in the int range: "12x" and " 7" are dropped.
      if (ec == std::errc() && ptr == piece.data() + piece.size()) out.push_back(v);
    }
    start = comma + 1;
  }
  return out;
}

void PlayerPrefsHelper::SetIntList(const std::string& key, const std::vector<int>& list) {
  PrefStore::Instance().SetString(key, FormatIntList(list));
}

std::vector<int> PlayerPrefsHelper::GetIntList(const std::string& key) {
  return ParseIntList(PrefStore::Instance().GetString(key, ""));
}

}  // namespace rr
