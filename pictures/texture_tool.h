#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/web_fetch.h"

namespace rr {

class Image;
class Node;

// Item pictures by name: shipped ones through the resource loader, the others from the resource
// server (Global::ResBaseUrl) with a memory cache for the run and a disk cache under the data
// folder's "Pics". A downloaded picture becomes a sprite of its own ("remote:" + its address)
// that any Image can show. Results always reach the callback given with that load.
class TextureTool {
 public:
  // A sprite name, or nothing when the picture cannot be had. `img` is null when the widget the
  // load was made for is gone by the time the picture arrives.
  using SpriteCallback = std::function<void(Image* img, std::optional<std::string> sprite)>;
  // The picture's key (its address), its sprite and its bytes; nothing on failure.
  using FinishCallback =
      std::function<void(const std::string& key, std::optional<std::string> sprite, const std::vector<uint8_t>* bytes)>;

  // Empty host for the loads in flight; lives on the scene object "MonoStubTemp".
  class MonoStub : public Component {
    RR_COMPONENT(MonoStub)
  };

  static constexpr const char* kHostName = "MonoStubTemp";
  static constexpr const char* kSpritePrefix = "remote:";

  // The shared tool; also puts the host object back on the scene when it has gone.
  static TextureTool& getInstance();

  // Loads `filename` for `img`. Shipped pictures (`islocal`) call back at once; a remote one is
  // `filename` + ".png" from memory (at once), the disk cache or the server (a later frame).
  void LoadSprite(Image* img, const std::string& filename, bool islocal, SpriteCallback cb);
  void LoadHeadIcon(Image* img, int headID, const SpriteCallback& cb);
  // A rival's head: 1000 up to the last-but-one local head.
  int GetRandomHeadIconID();

  // The disk cache folder, created when missing.
  std::string GetLocalPath();
  // The cache name of earlier builds ("/" -> "-"). It is one-to-one only for names without
  // "-", so only those still read a cache file of this form; new files take CacheName.
  static std::string ReplacePathString(const std::string& path);
  // The cache file name of an address, one-to-one: "-" and "%" are escaped, then the project's
  // safe-name encoding is applied (so "col/x" and "col-x" never share a file, and a long name
  // is cut with a hash to fit the file system).
  static std::string CacheName(const std::string& address);
  // Writes `bytes` as the cache file of address `path`; false (logged) when it cannot.
  bool Save2LocalPath(const std::string& path, const std::vector<uint8_t>& bytes);
  // Fetches `url` as a picture: `cb(img, sprite)` then `finishcb(key, sprite, bytes)`, or both
  // with nothing when the transfer fails or the body is not a PNG picture.
  void DownloadImage(Image* img, const std::string& key, const std::string& url, SpriteCallback cb,
                     FinishCallback finishcb);

  // An address a remote picture may have: relative, no "." or ".." parts, no empty parts, no
  // backslash or control bytes. Anything else could leave the cache folder or the server base.
  static bool IsSafeAddress(const std::string& address);
  // Why `bytes` are not a picture to decode (no PNG, or a header past maxSize x maxSize), or
  // nothing when they may be decoded.
  static std::optional<std::string> RefusePicture(const std::vector<uint8_t>& bytes, int maxSize);

  // Battle photos (pictures/photo_tool.cpp).
  // The photo path and the PNG bytes, or no bytes when no photo could be written.
  using ShotCallback = std::function<void(const std::string& path, const std::vector<uint8_t>* bytes)>;
  // The photo folder, made when missing: the setting photo_folder, which must lie inside the
  // data folder (a phone build uses the camera folder). Empty, with one error line, when it
  // cannot be made or is not a folder; it is looked for again on the next call.
  static std::string DCIMUrl();
  // A new photo name: "gm" + the time as a file time (100 ns since 1601-01-01 UTC) + ".jpg".
  // Every name of a run is new, also two in the same tick.
  static std::string GetFileNameToTime();
  // Captures the stage at the end of this frame, encodes and writes it off the main thread,
  // then calls `finishcb` on the main thread with the path and the bytes (PNG under the ".jpg"
  // name: galleries read the content). Without a photo folder it calls back at once, no bytes.
  void ScreenshotStart(ShotCallback finishcb);
  // A sprite of the picture in `bytes`; nothing (one line) when they do not decode.
  std::optional<std::string> GetSpriteByFiLeBytes(const std::vector<uint8_t>& bytes);
  // A print narrower than 1070 pixels grows to 0.64 of the screen's width; wider ones keep theirs.
  static void SetPhotoNewScale(Image* img);
  // Makes the file known to the gallery (and lists it in the data folder's gallery index).
  void SaveImageAndUpdate(const std::string& fileName, std::function<void()> cb);
  // Hands the file to the share sheet and calls back at once.
  void ShareImage(const std::string& filepath, std::function<void()> finishcb);
  static constexpr const char* kGalleryIndex = "gallery.txt";

  void SetDownloadLimits(const WebLimits& limits) { limits_ = limits; }
  // The widest and tallest picture decoded (the header is read first); larger ones are refused
  // with one error line and never cached.
  void SetMaxPictureSize(int pixels) { maxPictureSize_ = pixels; }
  int MaxPictureSize() const { return maxPictureSize_; }
  const WebLimits& DownloadLimits() const { return limits_; }
  size_t MemoryCacheCount() const { return _dicImg.size(); }
  // Forgets the memory cache, as a new run of the game would start.
  void ClearMemoryCache() { _dicImg.clear(); }

 private:
  TextureTool() = default;
  Node* MonoStubTemp();
  void LoadRoutine(Image* img, const std::string& address, SpriteCallback cb);
  void FetchFromServer(const Handle<Image>& img, const std::string& address, SpriteCallback cb);
  // Fetches a picture; `done` gets its sprite and bytes, or nothing (already logged) and whether
  // bytes arrived that are no picture.
  using FetchDone = std::function<void(std::optional<std::string>, const std::vector<uint8_t>*, bool damaged)>;
  void Fetch(const std::string& key, const std::string& url, FetchDone done);
  std::optional<std::string> CacheFile(const std::string& address);
  std::optional<std::string> CachedFileToRead(const std::string& address);
  static std::string SpriteName(const std::string& address) { return kSpritePrefix + address; }

  std::unordered_map<std::string, std::string> _dicImg;  // address -> sprite
  WebLimits limits_;
  int maxPictureSize_ = 4096;
  int photoCount_ = 0;
  int64_t lastPhotoTicks_ = 0;  // the run's last photo name, so every name is new
};

}  // namespace rr
