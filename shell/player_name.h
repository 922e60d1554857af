#pragma once
#include <string>
#include <string_view>

namespace rr {

// A name typed into the settings' name field, made fit to store: broken UTF-8 and control
// characters dropped, spaces trimmed at both ends, and at most `limit` characters as a player
// counts them (grapheme clusters: "é" written as e + accent is one, a flag is one). `cut` says
// something was dropped or cut off.
struct CleanedName {
  std::string text;
  bool cut = false;
};
CleanedName CleanPlayerName(std::string_view typed, int limit);

}  // namespace rr
