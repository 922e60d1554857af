#pragma once
#include <cstdint>
#include <string>

namespace rr {

// The language texts are shown in, as a BCP-47 tag ("en", "zh-Hant", "ja"). It picks the face
// for Han characters (Simplified, Traditional, Japanese and Korean shapes differ), the line
// breaking rules and the plural rules. The game sets it at start-up and whenever its display
// language changes; until then texts are set as English.
void SetTextLanguage(std::string tag);
const std::string& TextLanguage();
// Goes up by one with every change, so caches keyed on it see the change.
uint64_t TextLanguageVersion();

}  // namespace rr
