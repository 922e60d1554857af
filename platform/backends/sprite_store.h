#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/surface.h"
#include "platform/core/math.h"

namespace rr {

// Decoded sprites on the CPU side, shared by every renderer. A sprite is a picture or atlas
// frame the resource loader finds by name, or pixels registered at run time (a downloaded
// picture, a photo print). A picture that is missing or does not decode gives one error line
// and then draws nothing.
class SpriteStore {
 public:
  struct Sprite {
    SurfacePtr pixels;
    float border[4] = {0, 0, 0, 0};  // 9-slice borders in pixels: left, bottom, right, top
    uint64_t version = 0;            // changes when the name is given new pixels
  };

  static SpriteStore& Shared();

  // The sprite, loading it on first use; null when it cannot be had.
  const Sprite* Find(const std::string& name);
  bool Size(const std::string& name, Vec2& size);
  // Whether the name holds pixels now (registered or already loaded); never loads.
  bool Holds(const std::string& name) const { return sprites_.count(name) > 0; }

  // Gives a name pixels of its own (replacing any earlier ones).
  bool Register(const std::string& name, SurfacePtr pixels);
  bool RegisterPng(const std::string& name, const std::vector<uint8_t>& pngBytes);
  void SetBorder(const std::string& name, float left, float bottom, float right, float top);
  // Forgets every sprite (pictures are decoded again when next drawn).
  void Clear();
  size_t LoadedCount() const;
  size_t LoadedBytes() const;

 private:
  SpriteStore() = default;
  SurfacePtr Decode(const std::string& file);
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::string, bool> failed_;
  std::unordered_map<std::string, SurfacePtr> atlasPages_;
  uint64_t nextVersion_ = 1;
};

}  // namespace rr
