#include "platform/core/json_util.h"

#include <cstddef>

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
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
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

}  // namespace rr
