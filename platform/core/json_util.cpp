#include "platform/core/json_util.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace rr {
namespace {

struct TextPosition {
  size_t line = 1;
  size_t column = 1;
};

// nlohmann reports the 1-based index of the last byte it read; count lines up to it.
TextPosition PositionOf(std::string_view text, size_t byteIndex) {
  TextPosition pos;
  size_t end = byteIndex == 0 ? 0 : byteIndex - 1;
  if (end > text.size()) end = text.size();
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++pos.line;
      pos.column = 1;
    } else {
      ++pos.column;
    }
  }
  return pos;
}

// The library's message repeats its own position and ends with the token it last read;
// keep only the description in between.
std::string Describe(const std::string& what) {
  std::string detail = what;
  if (auto bracket = detail.find("] "); detail.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
    detail.erase(0, bracket + 2);
  if (detail.rfind("parse error", 0) == 0) {
    if (auto colon = detail.find(": "); colon != std::string::npos) detail.erase(0, colon + 2);
  }
  if (auto lastRead = detail.find("; last read:"); lastRead != std::string::npos) detail.erase(lastRead);
  constexpr size_t kMaxDetail = 200;
  if (detail.size() > kMaxDetail) detail.resize(kMaxDetail);
  return detail;
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view sourceName,
                                                std::string* error) {
  using Json = nlohmann::ordered_json;
  // The parser itself keeps its nesting on the heap; the callback drops every value below the
  // cap, so the tree handed back is never deeper than the cap.
  bool tooDeep = false;
  Json::parser_callback_t refuseDepth = [&](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    return !tooDeep;
  };
  try {
    Json doc = Json::parse(text.begin(), text.end(), refuseDepth);
    if (tooDeep) {
      if (error)
        *error = std::string(sourceName) + ": JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return std::nullopt;
    }
    return doc;
  } catch (const nlohmann::ordered_json::parse_error& e) {
    if (error) {
      TextPosition pos = PositionOf(text, e.byte);
      *error = std::string(sourceName) + ": malformed JSON at line " + std::to_string(pos.line) + ", column " +
               std::to_string(pos.column) + " (byte " + std::to_string(e.byte) + "): " + Describe(e.what());
    }
  } catch (const nlohmann::ordered_json::exception& e) {
    if (error) *error = std::string(sourceName) + ": malformed JSON: " + Describe(e.what());
  }
  return std::nullopt;
}

std::optional<int> JsonToInt(const nlohmann::ordered_json& value) {
  constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    if (u <= uint64_t(kMax)) return int(u);
  } else if (value.is_number_integer()) {
    int64_t i = value.get<int64_t>();
    if (i >= kMin && i <= kMax) return int(i);
  } else if (value.is_number_float()) {
    double d = value.get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && d >= double(kMin) && d <= double(kMax)) return int(d);
  }
  return std::nullopt;
}

}  // namespace rr
