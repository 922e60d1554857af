#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rr {

// The sprites the game hands the engine while it runs (a downloaded picture, a photo print)
// under names of its own, and what it may ask about any sprite. The renderers' sprite store
// stands behind it; the game sees no pixels.
class RuntimeSprites {
 public:
  // Pixels decoded from PNG bytes and not yet named.
  struct Decoded;
  using DecodedPtr = std::shared_ptr<Decoded>;

  // PNG bytes to pixels. Touches nothing shared, so a loader thread may call it; null on
  // failure, with the reason in `error`.
  static DecodedPtr DecodePng(const std::vector<uint8_t>& png, std::string* error);
  // Main thread from here on. Gives `name` pixels decoded from `png` (replacing any earlier
  // ones); the bytes are kept, so the pixels can be let go and decoded again.
  static bool Register(const std::string& name, DecodedPtr pixels, std::shared_ptr<const std::vector<uint8_t>> png);
  // Decodes and registers in one step.
  static bool RegisterPng(const std::string& name, const std::vector<uint8_t>& png);
  // Whether `name` holds a picture now (registered or already loaded); never loads.
  static bool Holds(const std::string& name);
  // The sprite's size in pixels, loading it when needed; false when it cannot be had.
  static bool Size(const std::string& name, Vec2& size);
  // Starts decoding these pictures on background threads, so the first frame that draws them
  // does not decode them itself (names already loaded or not found are left to that frame).
  static void Prefetch(const std::vector<std::string>& names);
};

}  // namespace rr
