/*
 * Parses six or eight hex digits, with an optional leading '#', into a Color; null or malformed
 * text gives a default-constructed one.
 */
#include "platform/core/math.h"

#include <cstring>

namespace rr {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color Color::FromHex(const char* hex) {
  if (!hex) return {};
  if (*hex == '#') ++hex;
  size_t n = std::strlen(hex);
  if (n != 6 && n != 8) return {};
  // The fourth channel stays 1 when only six digits are given.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return {};
    // "80" gives 8 * 16 + 0 = 128, about 0.502.
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace rr
