#include "platform/backends/sprite_store.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>


#include "platform/backends/sdl_libs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace rr {

SpriteStore& SpriteStore::Shared() {
  static SpriteStore store;
  return store;
}

SurfacePtr SpriteStore::Decode(const std::string& file) {
  EnsureImageLibrary();
  SurfacePtr argb = ToArgb(WrapSurface(IMG_Load(file.c_str())).get());
  if (!argb) Log::Error("sprite: cannot decode " + file + ": " + IMG_GetError());
  return argb;
}

const SpriteStore::Sprite* SpriteStore::Find(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
  if (name.empty() || failed_.count(name)) return nullptr;
  Engine* engine = Engine::Current();
  static Resources* detached = nullptr;  // for pictures drawn with no engine running
  if (!engine && !detached) detached = new Resources(nullptr);
  std::optional<SpriteRef> ref = engine ? engine->Get<Resources>().FindSprite(name) : detached->FindSprite(name);
  SurfacePtr argb;
  if (ref && !ref->rect) {
    argb = Decode(ref->file);
  } else if (ref) {
    auto page = atlasPages_.find(ref->file);
    if (page == atlasPages_.end()) page = atlasPages_.emplace(ref->file, Decode(ref->file)).first;
    SDL_Rect r{int(ref->rect->x), int(ref->rect->y), int(ref->rect->w), int(ref->rect->h)};
    if (page->second && r.x >= 0 && r.y >= 0 && r.x + r.w <= page->second->w && r.y + r.h <= page->second->h) {
      argb = NewArgbSurface(r.w, r.h);
      SDL_SetSurfaceBlendMode(page->second.get(), SDL_BLENDMODE_NONE);
      if (argb) SDL_BlitSurface(page->second.get(), &r, argb.get(), nullptr);
    } else if (page->second) {
      Log::Error("sprite: frame of '" + name + "' lies outside " + ref->file);
    }
  }
  if (!argb) {
    failed_[name] = true;
    return nullptr;
  }
  Sprite& s = sprites_[name];
  s.pixels = argb;
  s.version = nextVersion_++;
  if (ref && ref->border) {  // left, top, right, bottom in the art list; the store keeps l, b, r, t
    const auto& b = *ref->border;
    s.border[0] = b[0], s.border[1] = b[3], s.border[2] = b[2], s.border[3] = b[1];
  }
  return &s;
}

bool SpriteStore::Size(const std::string& name, Vec2& size) {
  const Sprite* s = Find(name);
  if (!s) return false;
  size = {float(s->pixels->w), float(s->pixels->h)};
  return true;
}

bool SpriteStore::Register(const std::string& name, SurfacePtr pixels) {
  SurfacePtr argb = pixels && pixels->format->format == SDL_PIXELFORMAT_ARGB8888 ? pixels : ToArgb(pixels.get());
  if (!argb) return false;
  Sprite& s = sprites_[name];
  s.pixels = argb;
  s.version = nextVersion_++;
  failed_.erase(name);
  return true;
}

bool SpriteStore::RegisterPng(const std::string& name, const std::vector<uint8_t>& pngBytes) {
  EnsureImageLibrary();
  SDL_RWops* rw = SDL_RWFromConstMem(pngBytes.data(), int(pngBytes.size()));
  SurfacePtr decoded = rw ? WrapSurface(IMG_Load_RW(rw, 1)) : nullptr;
  if (!decoded) {
    Log::Error("sprite: picture bytes for '" + name + "' do not decode: " + IMG_GetError());
    return false;
  }
  return Register(name, decoded);
}

void SpriteStore::SetBorder(const std::string& name, float left, float bottom, float right, float top) {
  if (Find(name)) {
    Sprite& s = sprites_[name];
    s.border[0] = left, s.border[1] = bottom, s.border[2] = right, s.border[3] = top;
    s.version = nextVersion_++;
  }
}

void SpriteStore::Clear() {
  sprites_.clear();
  failed_.clear();
  atlasPages_.clear();
}

size_t SpriteStore::LoadedCount() const { return sprites_.size(); }

size_t SpriteStore::LoadedBytes() const {
  size_t n = 0;
  for (auto& [name, s] : sprites_) n += size_t(s.pixels->pitch) * s.pixels->h;
  return n;
}

}  // namespace rr
