// The sprite list (tools/art/sprites.txt): the complete set of pictures and their sizes.
// Header-only so the tests read the list with the same rules as the generator.
#pragma once

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace art {

struct SpriteEntry {
  std::string name;
  int width = 0, height = 0;
  bool sliced = false;
  std::array<int, 4> slice{};  // left, top, right, bottom
  bool flat = false;
  int line = 0;
};

// A name is a relative path of plain parts: no "..", no empty part, no backslash, no leading "/".
inline bool IsSafeSpriteName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  std::stringstream parts(name);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

inline bool ParseSize(const std::string& s, int& v) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = std::stoi(s);
  return v >= 1 && v <= 8192;
}

// Parses the list text; on the first bad line returns false with `error` naming the line.
inline bool ParseSpriteList(const std::string& text, std::vector<SpriteEntry>& out, std::string& error) {
  out.clear();
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "sprite list line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty() || w[0][0] == '#') continue;
    if (w.size() < 3) return fail("expected a name, a width and a height");
    SpriteEntry e;
    e.name = w[0];
    e.line = lineNo;
    if (!IsSafeSpriteName(e.name)) return fail("\"" + e.name + "\" is not a plain relative name");
    if (!ParseSize(w[1], e.width) || !ParseSize(w[2], e.height)) return fail("bad size for " + e.name);
    for (size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "flat") {
        e.flat = true;
      } else if (w[i].rfind("slice=", 0) == 0) {
        std::istringstream nums(w[i].substr(6));
        std::string n;
        int k = 0;
        while (std::getline(nums, n, ',')) {
          if (k == 4) return fail("slice takes four borders");
          if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 5)
            return fail("bad slice border \"" + n + "\"");
          e.slice[k++] = std::stoi(n);
        }
        if (k != 4) return fail("slice takes four borders");
        if (e.slice[0] + e.slice[2] >= e.width || e.slice[1] + e.slice[3] >= e.height)
          return fail("slice borders of " + e.name + " leave no middle");
        e.sliced = true;
      } else {
        return fail("unknown option \"" + w[i] + "\"");
      }
    }
    if (!seen.insert(e.name).second) return fail("duplicate name " + e.name);
    out.push_back(std::move(e));
  }
  if (out.empty()) {
    lineNo = 0;
    return fail("no sprites listed");
  }
  return true;
}

}  // namespace art
