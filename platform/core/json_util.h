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
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view sourceName,
                                                std::string* error);

}  // namespace rr
