// The game's door to the sprite store.
#include "platform/core/runtime_sprites.h"

#include "platform/backends/sprite_store.h"

namespace rr {

// Sprites reach the shared store either in one call from PNG bytes or in two steps, where
// DecodePng yields a handle to the decoded pixels and Register hands them over under a name. The
// other calls pass straight to that same store.
struct RuntimeSprites::Decoded {
  SurfacePtr argb;
};

RuntimeSprites::DecodedPtr RuntimeSprites::DecodePng(const std::vector<uint8_t>& png, std::string* error) {
  SurfacePtr argb = SpriteStore::DecodePngBytes(png, error);
  if (!argb) return nullptr;
  auto decoded = std::make_shared<Decoded>();
  decoded->argb = std::move(argb);
  return decoded;
}

bool RuntimeSprites::Register(const std::string& name, DecodedPtr pixels,
                              std::shared_ptr<const std::vector<uint8_t>> png) {
  // A failed DecodePng gives null, so its result can be passed here unchecked.
  if (!pixels || !pixels->argb) return false;
  // The surface is moved out of an object that other holders of the pointer share, so treat the
  // handle as spent after this call, whatever it returns.
  return SpriteStore::Shared().RegisterDecodedPng(name, std::move(pixels->argb), std::move(png));
}

bool RuntimeSprites::RegisterPng(const std::string& name, const std::vector<uint8_t>& png) {
  return SpriteStore::Shared().RegisterPng(name, png);
}

bool RuntimeSprites::Holds(const std::string& name) { return SpriteStore::Shared().Holds(name); }

bool RuntimeSprites::Size(const std::string& name, Vec2& size) { return SpriteStore::Shared().Size(name, size); }

void RuntimeSprites::Prefetch(const std::vector<std::string>& names) { SpriteStore::Shared().Prefetch(names); }

}  // namespace rr
