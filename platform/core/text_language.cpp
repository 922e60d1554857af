/*
 * Holds one process-wide language tag, with "en" standing in for an empty one, and a counter that
 * rises only when the tag really changes.
 */
#include "platform/core/text_language.h"

namespace rr {
namespace {
std::string& Current() {
  static std::string tag = "en";
  return tag;
}
uint64_t version = 0;
}  // namespace

void SetTextLanguage(std::string tag) {
  if (tag.empty()) tag = "en";
  if (tag == Current()) return;
  Current() = std::move(tag);
  ++version;
}

const std::string& TextLanguage() { return Current(); }
uint64_t TextLanguageVersion() { return version; }

}  // namespace rr
