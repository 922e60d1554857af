#pragma once
#include <array>
#include <map>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rr {

class Prefab;
using JsonPtr = std::shared_ptr<const nlohmann::ordered_json>;
using PrefabPtr = std::shared_ptr<const Prefab>;
using Bytes = std::vector<uint8_t>;

// A sprite as the renderer needs it: the PNG holding it and, for an atlas frame, the frame's
// pixel rect in that PNG (origin top-left, y down). No rect means the whole picture.
struct SpriteRef {
  std::string file;
  std::optional<Rect> rect;
  Vec2 size;  // pixel size of the sprite (the frame, or the whole picture)
  // 9-slice borders in pixels (left, top, right, bottom) from the root's Sprites/slices.json.
  std::optional<std::array<float, 4>> border;
};

// The asset loader. Assets are addressed by a path under the asset roots, searched in order:
// an optional root from the `assets_dir` setting, the source assets folder, then the folder the
// build generates pictures and sounds into. Paths never leave the roots.
//
// Synchronous loads return at once; asynchronous ones read and parse on a small pool of
// background workers (started by the first asynchronous load) and deliver through the engine's
// main-thread queue, so their results arrive in a later frame, in any order. A completion whose
// owner is gone is dropped.
// A missing or malformed asset gives nothing and one error line naming the file.
class Resources : public EngineService {
 public:
  using Json = nlohmann::ordered_json;

  Resources();  // the default roots, completions through Engine::Current()
  explicit Resources(MainThreadQueue* completions);
  ~Resources() override;
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // Roots. Changing them empties the caches.
  const std::vector<std::filesystem::path>& Roots() const { return roots_; }
  void SetRoots(std::vector<std::filesystem::path> roots);
  void AddRootFirst(std::filesystem::path root);
  static std::vector<std::filesystem::path> DefaultRoots();

  // The first existing file for `path` + one of `extensions` in root order, or nothing.
  // Refused paths always log; a plain miss logs only when asked.
  std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                std::initializer_list<std::string_view> extensions = {""},
                                                bool logMissing = false) const;

  // "Data/ItemConfig" -> Data/ItemConfig.json, parsed with members in file order; cached.
  JsonPtr LoadJson(std::string_view path);
  // The file at `path` as given, or with one of the usual extensions added (.json, .txt, .png,
  // .wav, .ogg) when there is none at the exact path.
  std::optional<std::string> LoadText(std::string_view path);
  std::optional<Bytes> LoadBytes(std::string_view path);
  // "按钮红1" -> Sprites/按钮红1.png; "ui/btn_red" -> Sprites/ui/btn_red.png or, failing that,
  // frame "btn_red" of the atlas Sprites/ui.atlas.json. Results (misses too) are cached, so a
  // missing sprite logs once, not once per frame.
  std::optional<SpriteRef> FindSprite(std::string_view name, bool logMissing = true);
  // "Prefabs/MapView" -> the template built from Prefabs/MapView.json; cached.
  PrefabPtr LoadPrefab(std::string_view path);

  void LoadJsonAsync(std::string path, std::function<void(JsonPtr)> done, ObjectID owner = {});
  void LoadTextAsync(std::string path, std::function<void(std::optional<std::string>)> done, ObjectID owner = {});
  void LoadBytesAsync(std::string path, std::function<void(std::optional<Bytes>)> done, ObjectID owner = {});
  // The file is read and parsed in the background; the template is built on the main thread.
  void LoadPrefabAsync(std::string path, std::function<void(PrefabPtr)> done, ObjectID owner = {});

  // The build makes some assets (tools/); each kind leaves a stamp in the generated folder when
  // complete. The names of the kinds whose stamp is missing ("pictures", "the model girl",
  // "sounds"), in that order.
  static std::vector<std::string> MissingGeneratedKinds(const std::filesystem::path& generatedDir);
  // When the start has already said in one line that the generated pictures or sounds are
  // missing, each missing sprite or clip is not logged again.
  void SetMissingPicturesExplained(bool v) { missingPicturesExplained_ = v; }
  void SetMissingSoundsExplained(bool v) { missingSoundsExplained_ = v; }
  bool MissingSoundsExplained() const { return missingSoundsExplained_; }
  // Runs `work` on a loader thread, then `done` on the main thread in a later frame (dropped
  // when `owner` is gone or the loader goes). For heavy work that must not hold up a frame,
  // such as decoding a downloaded picture; headless runs wait for it like any background read.
  void RunInBackground(std::function<void()> work, std::function<void()> done, ObjectID owner = {});

  // Blocks until every background read issued so far has posted its completion.
  void WaitForWorkers();
  void FinishBackgroundWork() override { WaitForWorkers(); }
  void ClearCaches();

  // A relative path under a root, or nothing (with the reason) when it is empty, absolute,
  // climbs out with "..", or holds a backslash or NUL.
  static std::optional<std::filesystem::path> SafeRelative(std::string_view path, std::string* why);
  // Width and height from a PNG file's header, without decoding it.
  static std::optional<Vec2> PngSize(const std::filesystem::path& file);
  // The same from a PNG's first bytes (the signature and the IHDR chunk: 24 bytes).
  static std::optional<Vec2> PngSizeOf(std::string_view bytes);

 private:
  bool missingPicturesExplained_ = false;
  bool missingSoundsExplained_ = false;
  struct Job {
    std::function<void()> run;
  };
  struct SpriteEntry {
    std::optional<SpriteRef> ref;
  };
  struct Atlas {
    std::string file;
    std::unordered_map<std::string, Rect> frames;
  };

  void StartWorkers(size_t count);
  void WorkerLoop();
  void Enqueue(std::function<void()> run);
  bool CanDeliver() const;
  void Post(std::function<void()> fn, ObjectID owner);
  std::optional<std::filesystem::path> FindWithKnownExtensions(std::string_view path, bool logMissing) const;
  // Reads and parses off the main thread; fills `error` instead of logging.
  static std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error);
  std::optional<SpriteRef> ResolveSprite(const std::string& name);
  std::optional<std::array<float, 4>> SliceBorder(const std::string& spritesFolder, const std::string& name);
  const Atlas* LoadAtlas(const std::string& atlasName);
  PrefabPtr BuildPrefab(const std::string& key, const Json& tree);

  std::vector<std::filesystem::path> roots_;
  MainThreadQueue* completions_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::unordered_map<std::string, JsonPtr> json_;
  std::unordered_map<std::string, PrefabPtr> prefabs_;
  std::unordered_map<std::string, SpriteEntry> sprites_;
  std::unordered_map<std::string, std::map<std::string, std::array<float, 4>>> slices_;
  std::unordered_map<std::string, std::optional<Atlas>> atlases_;

  std::mutex mu_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  size_t busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace rr
