#include "platform/backends/sprite_store.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstring>

#include "platform/backends/sdl_libs.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace rr {

SpriteStore& SpriteStore::Shared() {
  static SpriteStore store;
  return store;
}

namespace {
// Whether every chunk of a PNG lies inside its bytes. The decoder reads on past the end of a
// chunk that claims more than is there (its reader ignores the short reads), so a 243-byte
// file whose chunk claims 2 GB keeps it busy for minutes.
bool PngChunksFit(const std::vector<uint8_t>& bytes) {
  size_t at = 8;  // after the signature
  while (at + 12 <= bytes.size()) {
    uint32_t length = (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
                      uint32_t(bytes[at + 3]);
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    at += 12 + size_t(length);
  }
  return false;  // cut short before its end chunk
}

// Pictures can come from an assets folder named in the settings: files are read and checked
// like downloaded bytes. Any thread.
SurfacePtr DecodeFileBytes(const std::string& file, std::string* error) {
  std::optional<std::string> text = Files::ReadFile(file, error);
  return text ? SpriteStore::DecodePngBytes(std::vector<uint8_t>(text->begin(), text->end()), error) : nullptr;
}
}  // namespace

SurfacePtr SpriteStore::Decode(const std::string& file) {
  if (auto it = prefetched_.find(file); it != prefetched_.end()) {
    Decoded done = it->second.get();
    prefetched_.erase(it);
    if (!done.pixels) Log::Error("sprite: cannot decode " + file + ": " + done.error);
    return done.pixels;
  }
  std::string error;
  SurfacePtr argb = DecodeFileBytes(file, &error);
  if (!argb) Log::Error("sprite: cannot decode " + file + ": " + error);
  return argb;
}

void SpriteStore::Prefetch(const std::vector<std::string>& names) {
  Engine* engine = Engine::Current();
  if (!engine || !prefetching_) return;
  EnsureImageLibrary();  // loads the decoders once, here, before any thread uses them
  // A few threads share the pictures: starting a thread can cost more than decoding a small
  // picture, and the frame that asks pays for the starts.
  struct Job {
    std::string file;
    std::promise<Decoded> done;
  };
  std::vector<std::vector<Job>> lanes(kPrefetchLanes);
  size_t next = 0;
  for (const std::string& name : names) {
    if (name.empty() || sprites_.count(name) || failed_.count(name)) continue;
    std::optional<SpriteRef> ref = engine->Get<Resources>().FindSprite(name, false);
    if (!ref || ref->rect || prefetched_.count(ref->file)) continue;
    Job job{ref->file, {}};
    prefetched_.emplace(ref->file, job.done.get_future().share());
    decodedToTake_.emplace_back(name, ref->file);
    lanes[next++ % lanes.size()].push_back(std::move(job));
  }
  std::erase_if(lanes_, [](std::future<void>& lane) {
    return lane.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  for (std::vector<Job>& lane : lanes)
    if (!lane.empty())
      lanes_.push_back(std::async(std::launch::async, [jobs = std::move(lane)]() mutable {
        for (Job& job : jobs) {
          Decoded out;
          out.pixels = DecodeFileBytes(job.file, &out.error);
          job.done.set_value(std::move(out));
        }
      }));
}

std::optional<std::string> SpriteStore::TakeDecoded() {
  for (size_t i = 0; i < decodedToTake_.size();) {
    auto decode = prefetched_.find(decodedToTake_[i].second);
    // Loaded meanwhile (a frame drew it before its turn came): nothing left to hand out.
    bool loaded = sprites_.count(decodedToTake_[i].first) || decode == prefetched_.end();
    if (!loaded && decode->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    std::string name = std::move(decodedToTake_[i].first);
    decodedToTake_.erase(decodedToTake_.begin() + std::ptrdiff_t(i));
    if (!loaded && Load(name)) return name;
  }
  return std::nullopt;
}

SurfacePtr SpriteStore::DecodePngBytes(const std::vector<uint8_t>& bytes, std::string* error) {
  EnsureImageLibrary();
  if (bytes.size() > size_t(INT32_MAX)) {
    *error = "too many bytes";
    return nullptr;
  }
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0 && !PngChunksFit(bytes)) {
    *error = "a chunk runs past the end of the picture (cut short or damaged)";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SurfacePtr decoded = rw ? WrapSurface(IMG_Load_RW(rw, 1)) : nullptr;
  SurfacePtr argb = decoded ? ToArgb(decoded.get()) : nullptr;
  if (!argb) *error = IMG_GetError();
  return argb;
}

SurfacePtr SpriteStore::DecodePng(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string error;
  SurfacePtr argb = DecodePngBytes(bytes, &error);
  if (!argb) Log::Error("sprite: picture bytes for '" + name + "' do not decode: " + error);
  return argb;
}

SurfacePtr SpriteStore::CutFrame(const std::string& name, const std::string& file, const Rect& frame) {
  auto page = atlasPages_.find(file);
  if (page == atlasPages_.end()) page = atlasPages_.emplace(file, Decode(file)).first;
  if (!page->second) return nullptr;
  SDL_Rect r{int(frame.x), int(frame.y), int(frame.w), int(frame.h)};
  if (r.x < 0 || r.y < 0 || r.x + r.w > page->second->w || r.y + r.h > page->second->h) {
    Log::Error("sprite: frame of '" + name + "' lies outside " + file);
    return nullptr;
  }
  SurfacePtr argb = NewArgbSurface(r.w, r.h);
  SDL_SetSurfaceBlendMode(page->second.get(), SDL_BLENDMODE_NONE);
  if (argb) SDL_BlitSurface(page->second.get(), &r, argb.get(), nullptr);
  return argb;
}

SurfacePtr SpriteStore::Reload(const std::string& name, Entry& e) {
  if (e.broken) return nullptr;
  SurfacePtr px = e.png ? DecodePng(name, *e.png) : e.frame ? CutFrame(name, e.file, *e.frame) : Decode(e.file);
  if (px && (px->w != e.sprite.w || px->h != e.sprite.h)) {
    // The file changed under us; drawing it at the old size would stretch it.
    Log::Error("sprite: '" + name + "' changed size since it was first loaded");
    px.reset();
  }
  e.broken = !px;
  return px;
}

SpriteStore::Entry& SpriteStore::Put(const std::string& name, SurfacePtr argb) {
  Entry& e = sprites_[name];
  e = Entry{};
  e.sprite.w = argb->w, e.sprite.h = argb->h;
  e.sprite.version = nextVersion_++;
  e.pixels = std::move(argb);
  failed_.erase(name);
  return e;
}

SpriteStore::Entry* SpriteStore::Load(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
  if (name.empty() || failed_.count(name)) return nullptr;
  Engine* engine = Engine::Current();
  static Resources* detached = nullptr;  // for pictures drawn with no engine running
  if (!engine && !detached) detached = new Resources(nullptr);
  std::optional<SpriteRef> ref = engine ? engine->Get<Resources>().FindSprite(name) : detached->FindSprite(name);
  SurfacePtr argb;
  if (ref) argb = ref->rect ? CutFrame(name, ref->file, *ref->rect) : Decode(ref->file);
  if (!argb) {
    failed_[name] = true;
    return nullptr;
  }
  Entry& e = Put(name, std::move(argb));
  e.file = ref->file;
  e.frame = ref->rect;
  if (ref->border) {  // left, top, right, bottom in the art list; the store keeps l, b, r, t
    const auto& b = *ref->border;
    e.sprite.border[0] = b[0], e.sprite.border[1] = b[3], e.sprite.border[2] = b[2], e.sprite.border[3] = b[1];
  }
  return &e;
}

const SpriteStore::Sprite* SpriteStore::Find(const std::string& name) {
  Entry* e = Load(name);
  return e ? &e->sprite : nullptr;
}

bool SpriteStore::Size(const std::string& name, Vec2& size) {
  const Sprite* s = Find(name);
  if (!s) return false;
  size = {float(s->w), float(s->h)};
  return true;
}

SurfacePtr SpriteStore::Pixels(const std::string& name) {
  Entry* e = Load(name);
  if (!e) return nullptr;
  e->keep = true;
  if (!e->pixels) e->pixels = Reload(name, *e);
  return e->pixels;
}

SurfacePtr SpriteStore::TakePixels(const std::string& name) {
  Entry* e = Load(name);
  if (!e) return nullptr;
  SurfacePtr px = e->pixels ? e->pixels : Reload(name, *e);
  if (e->keep || !e->Reloadable())
    e->pixels = px;
  else
    e->pixels.reset();
  return px;
}

bool SpriteStore::Register(const std::string& name, SurfacePtr pixels) {
  SurfacePtr argb = pixels && pixels->format->format == SDL_PIXELFORMAT_ARGB8888 ? pixels : ToArgb(pixels.get());
  if (!argb) return false;
  Put(name, std::move(argb));
  return true;
}

bool SpriteStore::RegisterPng(const std::string& name, const std::vector<uint8_t>& pngBytes) {
  SurfacePtr argb = DecodePng(name, pngBytes);
  if (!argb) return false;
  // The compressed bytes stay, so the decoded pixels can go once a texture holds them.
  Put(name, std::move(argb)).png = std::make_shared<const std::vector<uint8_t>>(pngBytes);
  return true;
}

bool SpriteStore::RegisterDecodedPng(const std::string& name, SurfacePtr argb,
                                     std::shared_ptr<const std::vector<uint8_t>> pngBytes) {
  if (!argb || !pngBytes) return false;
  Put(name, std::move(argb)).png = std::move(pngBytes);
  return true;
}

void SpriteStore::SetBorder(const std::string& name, float left, float bottom, float right, float top) {
  if (Entry* e = Load(name)) {
    float* b = e->sprite.border;
    b[0] = left, b[1] = bottom, b[2] = right, b[3] = top;
    e->sprite.version = nextVersion_++;
  }
}

void SpriteStore::Clear() {
  prefetched_.clear();
  decodedToTake_.clear();
  sprites_.clear();
  failed_.clear();
  atlasPages_.clear();
}

size_t SpriteStore::LoadedCount() const { return sprites_.size(); }

size_t SpriteStore::LoadedBytes() const {
  size_t n = 0;
  for (auto& [name, e] : sprites_)
    if (e.pixels) n += size_t(e.pixels->pitch) * e.pixels->h;
  for (auto& [file, page] : atlasPages_)
    if (page) n += size_t(page->pitch) * page->h;
  return n;
}

}  // namespace rr
