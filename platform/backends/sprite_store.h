#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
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
//
// Pictures are big and a renderer keeps its own copy as a texture, so a sprite that can be
// decoded again (a picture file, an atlas frame, registered PNG bytes) gives its pixels up
// once a renderer has taken them for a plain texture. Pixels asked for with Pixels() — mask
// shapes, colour-shifted and cut variants — are kept, as those are needed again.
class SpriteStore {
 public:
  struct Sprite {
    int w = 0, h = 0;
    float border[4] = {0, 0, 0, 0};  // 9-slice borders in pixels: left, bottom, right, top
    uint64_t version = 0;            // changes when the name is given new pixels
  };

  static SpriteStore& Shared();

  // The sprite, loading it on first use; null when it cannot be had.
  const Sprite* Find(const std::string& name);
  bool Size(const std::string& name, Vec2& size);
  // Whether the name holds a picture now (registered or already loaded); never loads.
  bool Holds(const std::string& name) const { return sprites_.count(name) > 0; }

  // The sprite's pixels, decoded again when they were given up; they are kept from now on.
  // Null when the sprite is unknown or its source no longer decodes.
  SurfacePtr Pixels(const std::string& name);
  // The pixels for a renderer's plain texture: after this call the store lets them go if it
  // can decode them again and nobody asked to keep them.
  SurfacePtr TakePixels(const std::string& name);

  // Starts decoding these pictures on background threads, so that the first frame that draws
  // them finds them decoded (or waits only for the rest). Names already loaded, atlas frames and
  // names that find no picture are left to the first draw. Does nothing until prefetching is
  // switched on: only a run that draws its frames (a window) gains from it; a headless run
  // draws few of those pictures and would decode the rest for nothing.
  void Prefetch(const std::vector<std::string>& names);
  void SetPrefetching(bool on) { prefetching_ = on; }
  // One prefetched name whose picture has been decoded, loaded now as Find loads it; each name
  // is handed out once (none when no decode is done yet). A renderer makes them into textures
  // in a frame's spare time, before a frame draws them.
  std::optional<std::string> TakeDecoded();

  // Gives a name pixels of its own (replacing any earlier ones).
  bool Register(const std::string& name, SurfacePtr pixels);
  bool RegisterPng(const std::string& name, const std::vector<uint8_t>& pngBytes);
  // Pixels decoded elsewhere from `pngBytes` (DecodePngBytes on a background thread); the
  // bytes stay, so the pixels can be given up and decoded again.
  bool RegisterDecodedPng(const std::string& name, SurfacePtr argb,
                          std::shared_ptr<const std::vector<uint8_t>> pngBytes);
  // PNG bytes to ARGB pixels. Touches no store state, so any thread may call it; on failure
  // returns null and sets `error`.
  static SurfacePtr DecodePngBytes(const std::vector<uint8_t>& bytes, std::string* error);
  void SetBorder(const std::string& name, float left, float bottom, float right, float top);
  // Forgets every sprite (pictures are decoded again when next drawn).
  void Clear();
  size_t LoadedCount() const;
  // Bytes of decoded pixels held now.
  size_t LoadedBytes() const;

 private:
  struct Entry {
    Sprite sprite;
    SurfacePtr pixels;    // null once given up
    bool keep = false;    // pixels asked for again: never give them up
    bool broken = false;  // decoding again failed (one error line): draws nothing from now on
    // Where the pixels come from again: a file (whole, or an atlas frame of it), or PNG bytes.
    std::string file;
    std::optional<Rect> frame;
    std::shared_ptr<const std::vector<uint8_t>> png;
    bool Reloadable() const { return !file.empty() || png; }
  };
  SpriteStore() = default;
  SurfacePtr Decode(const std::string& file);
  SurfacePtr DecodePng(const std::string& name, const std::vector<uint8_t>& bytes);
  SurfacePtr CutFrame(const std::string& name, const std::string& file, const Rect& frame);
  SurfacePtr Reload(const std::string& name, Entry& e);
  Entry* Load(const std::string& name);
  Entry& Put(const std::string& name, SurfacePtr argb);
  std::unordered_map<std::string, Entry> sprites_;
  std::unordered_map<std::string, bool> failed_;
  std::unordered_map<std::string, SurfacePtr> atlasPages_;
  // Decodes started by Prefetch, by file: the pixels, or the reason they did not decode.
  struct Decoded {
    SurfacePtr pixels;
    std::string error;
  };
  std::unordered_map<std::string, std::shared_future<Decoded>> prefetched_;
  // Prefetched names not handed out yet, with their files.
  std::vector<std::pair<std::string, std::string>> decodedToTake_;
  // The threads decoding them (joined when the store goes).
  static constexpr size_t kPrefetchLanes = 4;
  std::vector<std::future<void>> lanes_;
  uint64_t nextVersion_ = 1;
  bool prefetching_ = false;
};

}  // namespace rr
