#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rr {

// Parses one JSON document (objects keep their members in file order). On failure returns
// nothing and, when `error` is given, sets it to one line naming the source and where the
// text broke, e.g. "Data/ItemConfig.json: malformed JSON at line 3, column 7 (byte 41):
// syntax error while parsing object - unexpected '}'; expected string literal".
// The line never quotes the text itself, so a broken file cannot leak what it holds.
//
// Objects and lists nested deeper than kMaxJsonDepth are refused the same way: every reader
// of the tree (copies, dumps, the prefab and table readers) walks it recursively, and a few
// hundred kilobytes of "[[[[..." would otherwise overflow the stack of whoever reads it next.
inline constexpr int kMaxJsonDepth = 256;
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view sourceName, std::string* error);

// The value as an int when it is a whole number inside the int range (2 and 2.0 are; 2.5,
// 1e300, 4294967296, texts and booleans are not).
std::optional<int> JsonToInt(const nlohmann::ordered_json& value);

}  // namespace rr
