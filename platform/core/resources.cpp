/*
 * Finds asset files under an ordered list of root folders and turns them into parsed JSON, text,
 * bytes, sprite references and prefabs. Asset names pass through SafeRelative before they are
 * joined to a root, and JSON, prefab and sprite results are kept in maps until ClearCaches runs.
 * Those maps have no lock: asynchronous loads read and parse on worker threads, and closures
 * posted to the main-thread queue do the cache writes. The mutex guards just the job queue, the
 * busy count and the stop flag. A shared alive flag tells the closures that check it whether the
 * loader still exists.
 */
#include "platform/core/resources.h"

#include <fstream>
#include <iterator>

#include "platform/core/files.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/widgets.h"

namespace rr {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kKnownExtensions[] = {".json", ".txt", ".png", ".wav", ".ogg"};
constexpr size_t kWorkers = 2;

std::string Utf8(const fs::path& p) {
  // generic_u8string yields char8_t elements with forward slashes, so they are copied one by one
  // into a plain std::string.
  auto u8 = p.generic_u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path FromUtf8(std::string_view s) { return fs::path(std::u8string(s.begin(), s.end())); }

bool IsFile(const fs::path& p) {
  // With an error code, a path that is missing or cannot be examined gives false instead of an
  // exception.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Regular files only: a FIFO put in place of an asset would block the reader for good.
std::optional<std::string> ReadWholeFile(const fs::path& file) { return Files::ReadFile(file.string()); }

std::string RootList(const std::vector<fs::path>& roots) {
  std::string out;
  for (auto& r : roots) out += (out.empty() ? "" : ", ") + Utf8(r);
  return out.empty() ? "(no asset folders)" : out;
}

// The fields of an atlas frame: {"x": 0, "y": 0, "w": 64, "h": 64}.
std::optional<Rect> FrameRect(const nlohmann::ordered_json& f) {
  if (!f.is_object()) return std::nullopt;
  // On a const object operator[] requires the key to exist, and get<float>() throws on a string,
  // so both are checked before the rect is built.
  for (const char* k : {"x", "y", "w", "h"})
    if (!f.contains(k) || !f[k].is_number()) return std::nullopt;
  Rect r{f["x"].get<float>(), f["y"].get<float>(), f["w"].get<float>(), f["h"].get<float>()};
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  return r;
}

}  // namespace

// Without a running engine the queue is null: synchronous loads still work, while asynchronous
// ones log an error and never call back.
Resources::Resources() : Resources(Engine::Current() ? &Engine::Current()->MainThread() : nullptr) {}

Resources::Resources(MainThreadQueue* completions) : roots_(DefaultRoots()), completions_(completions) {
  // Image::SetNativeSize asks the loader of the running engine for sprite sizes.
  Image::SpriteSizeSource() = [](const std::string& sprite, Vec2& size) {
    // The hook captures nothing and looks up the engine on each call, so it holds no pointer to
    // this loader that could dangle.
    Engine* e = Engine::Current();
    if (!e) return false;
    auto ref = e->Get<Resources>().FindSprite(sprite);
    if (!ref) return false;
    size = ref->size;
    return true;
  };
}

// Queued jobs are dropped and their callbacks never run, but a job already running is finished
// because join waits for it. Load jobs post through completions_, so that queue must still exist
// during the joins. The alive flag turns false last, after the final worker has stopped using the
// loader.
Resources::~Resources() {
  {
    // Setting the flag under the lock keeps a worker from testing its wait condition, missing the
    // change and then sleeping through the notification.
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
  *alive_ = false;
}

std::vector<fs::path> Resources::DefaultRoots() { return {fs::path(RR_SOURCE_ASSETS_DIR), fs::path(RR_GEN_DIR)}; }

std::vector<std::string> Resources::MissingGeneratedKinds(const fs::path& generatedDir) {
  // The stamps the generators' build steps touch (tools/*/CMakeLists.txt).
  static const std::pair<const char*, const char*> kKinds[] = {
      {"pictures", "Sprites/.stamp"}, {"the model girl", "Sprites/girl/.stamp"}, {"sounds", "Audio/.stamp"}};
  std::vector<std::string> missing;
  // A stamp that cannot be examined counts as missing instead of throwing.
  std::error_code ec;
  for (const auto& [kind, stamp] : kKinds)
    if (!fs::exists(generatedDir / stamp, ec)) missing.emplace_back(kind);
  return missing;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
  roots_ = std::move(roots);
  // Cached hits and misses were found under the old roots and may not match what the new list
  // would give.
  ClearCaches();
}

void Resources::AddRootFirst(fs::path root) {
  roots_.insert(roots_.begin(), std::move(root));
  // A file in the new first root may shadow one that is already cached.
  ClearCaches();
}

// JSON and prefabs already handed out stay valid through their shared pointers, and a SpriteRef is
// a copy. A pointer from LoadAtlas does not survive this call, so it must not be kept.
void Resources::ClearCaches() {
  json_.clear();
  prefabs_.clear();
  sprites_.clear();
  slices_.clear();
  atlases_.clear();
}

// --- paths -------------------------------------------------------------------------------------

std::optional<fs::path> Resources::SafeRelative(std::string_view path, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<fs::path> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (path.empty()) return refuse("the path is empty");
  if (path.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
  // Windows treats a backslash as a folder separator, while the segment test below splits on '/'
  // alone and would miss a ".." written with one.
  if (path.find('\\') != std::string_view::npos) return refuse("it holds a backslash");
  // Joining an absolute path to a root with operator/ discards the root, and on Windows a drive
  // prefix can do the same, so both forms are refused before the join.
  if (path.front() == '/') return refuse("it is absolute");
  if (path.size() >= 2 && path[1] == ':') return refuse("it names a drive");
  fs::path out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Even a ".." that would stay inside is refused, such as "ui/../btn", so the path never has to
    // be normalised.
    if (part == "..") return refuse("it climbs out of the asset folders");
    // Empty and "." segments are dropped: "ui//./btn" becomes ui/btn.
    if (!part.empty() && part != ".") out /= FromUtf8(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // Reached by paths such as "." or "./", whose segments were all dropped.
  if (out.empty()) return refuse("it names no file");
  return out;
}

std::optional<fs::path> Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions,
                                            bool logMissing) const {
  std::string why;
  auto rel = SafeRelative(path, &why);
  if (!rel) {
    Log::Error("Resources: refused asset path '" + std::string(path) + "': " + why);
    return std::nullopt;
  }
  // Roots are the outer loop, so an earlier root wins with any of the extensions over a later root
  // with the first one.
  for (const fs::path& root : roots_) {
    for (std::string_view ext : extensions) {
      // The extension is added to the name's text because replace_extension would cut at the last
      // dot: "v1.2" must give v1.2.json, not v1.json.
      fs::path candidate = root / rel->parent_path() / FromUtf8(Utf8(rel->filename()) + std::string(ext));
      if (IsFile(candidate)) return candidate;
    }
  }
  if (logMissing) {
    std::string tried;
    for (std::string_view ext : extensions)
      tried += (tried.empty() ? "" : " or ") + std::string(path) + std::string(ext);
    Log::Error("Resources: cannot find asset '" + std::string(path) + "' (" + tried + " under " + RootList(roots_) +
               ")");
  }
  return std::nullopt;
}

std::optional<fs::path> Resources::FindWithKnownExtensions(std::string_view path, bool logMissing) const {
  // The path as written is tried in all roots first, and a miss is not logged because the second
  // pass may still find the file.
  if (auto exact = FindFile(path, {""})) return exact;
  if (!SafeRelative(path, nullptr)) return std::nullopt;  // FindFile has said why
  // An initializer_list cannot be built from an array, so the elements are spelled out; an
  // extension added to kKnownExtensions has to be added here too.
  return FindFile(
      path, {kKnownExtensions[0], kKnownExtensions[1], kKnownExtensions[2], kKnownExtensions[3], kKnownExtensions[4]},
      logMissing);
}

// --- synchronous loads -------------------------------------------------------------------------

std::optional<Resources::Json> Resources::ReadJsonFile(const fs::path& file, std::string* error) {
  auto text = ReadWholeFile(file);
  if (!text) {
    *error = "Resources: cannot read " + Utf8(file);
    return std::nullopt;
  }
  std::string parseError;
  auto json = ParseJson(*text, Utf8(file), &parseError);
  // On success the string is left untouched; SliceBorder and PostError take an empty one to mean
  // that reading and parsing went well.
  if (!json) *error = "Resources: " + parseError;
  return json;
}

JsonPtr Resources::LoadJson(std::string_view path) {
  std::string key(path);
  // The key is the path as written, so "Data/A" and "Data//A" are separate entries for one file.
  // Failures are not stored: the next call searches and logs again.
  if (auto it = json_.find(key); it != json_.end()) return it->second;
  auto file = FindFile(path, {".json"}, true);
  if (!file) return nullptr;
  std::string error;
  auto json = ReadJsonFile(*file, &error);
  if (!json) {
    Log::Error(error);
    return nullptr;
  }
  auto shared = std::make_shared<const Json>(std::move(*json));
  json_[key] = shared;
  return shared;
}

// Nothing is cached here, so each call reads the file again.
std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FindWithKnownExtensions(path, true);
  if (!file) return std::nullopt;
  auto text = ReadWholeFile(*file);
  if (!text) Log::Error("Resources: cannot read " + Utf8(*file));
  return text;
}

std::optional<Bytes> Resources::LoadBytes(std::string_view path) {
  // The extension order of LoadText applies to binary assets too: for "click", a click.json is
  // taken before a click.wav in the same root.
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return Bytes(text->begin(), text->end());
}

std::optional<Vec2> Resources::PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char h[24];
  // A file shorter than 24 bytes fails this read and gives no size.
  if (!in.read(h, sizeof h)) return std::nullopt;
  return PngSizeOf(std::string_view(h, sizeof h));
}

std::optional<Vec2> Resources::PngSizeOf(std::string_view bytes) {
  if (bytes.size() < 24) return std::nullopt;
  // Plain char may be signed, in which case the signature's first byte would compare as a negative
  // number and never match 0x89.
  const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != kSignature[i]) return std::nullopt;
  // Bytes 8 to 11 hold the chunk length, so the type starts at 12. PNG puts IHDR first, with the
  // width at 16 and the height at 20.
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
  // PNG integers are big-endian: the bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320. Widening to
  // uint32_t before the shift keeps a high top byte from overflowing int.
  auto be32 = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) | h[at + 3];
  };
  uint32_t w = be32(16), hgt = be32(20);
  if (w == 0 || hgt == 0) return std::nullopt;
  return Vec2(float(w), float(hgt));
}

const Resources::Atlas* Resources::LoadAtlas(const std::string& atlasName) {
  // No entry means the atlas was never tried, an empty optional means it was tried and failed, and
  // a value is a loaded atlas.
  if (auto it = atlases_.find(atlasName); it != atlases_.end()) return it->second ? &*it->second : nullptr;
  // The empty entry is made first, so each early return below leaves a cached miss and its fault
  // is not logged again. The reference stays valid because unordered_map does not move its
  // elements when it grows.
  std::optional<Atlas>& slot = atlases_[atlasName];
  // A plain miss is not logged: ResolveSprite probes folder prefixes of a sprite name, and a
  // folder need not have an atlas.
  auto file = FindFile("Sprites/" + atlasName, {".atlas.json"});
  if (!file) return nullptr;
  std::string error;
  auto json = ReadJsonFile(*file, &error);
  if (!json) {
    Log::Error(error);
    return nullptr;
  }
  const Json& j = *json;
  if (!j.is_object() || !j.contains("image") || !j["image"].is_string() || !j.contains("frames") ||
      !j["frames"].is_object()) {
    Log::Error("Resources: " + Utf8(*file) + ": an atlas needs \"image\" (a PNG beside it) and \"frames\"");
    return nullptr;
  }
  std::string why;
  auto image = SafeRelative(j["image"].get<std::string>(), &why);
  if (!image) {
    Log::Error("Resources: " + Utf8(*file) + ": refused atlas image: " + why);
    return nullptr;
  }
  // The image is taken relative to the atlas file's own folder; the other roots are not searched
  // for it.
  fs::path png = file->parent_path() / *image;
  if (!IsFile(png)) {
    Log::Error("Resources: " + Utf8(*file) + ": atlas image " + Utf8(png) + " is missing");
    return nullptr;
  }
  Atlas atlas;
  atlas.file = Utf8(png);
  // A bad frame is logged and skipped, and the remaining frames stay usable.
  for (auto& [name, f] : j["frames"].items()) {
    auto r = FrameRect(f);
    if (!r) {
      Log::Error("Resources: " + Utf8(*file) + ": frame '" + name + "' needs positive numbers x, y, w, h");
      continue;
    }
    atlas.frames[name] = *r;
  }
  slot = std::move(atlas);
  return &*slot;
}

// Sprites/slices.json of a root: {"name": [left, top, right, bottom]} in pixels. Read once per
// folder; a malformed file is reported once and gives no borders.
std::optional<std::array<float, 4>> Resources::SliceBorder(const std::string& spritesFolder, const std::string& name) {
  auto it = slices_.find(spritesFolder);
  if (it == slices_.end()) {
    std::map<std::string, std::array<float, 4>> table;
    fs::path file = fs::path(spritesFolder) / "slices.json";
    if (IsFile(file)) {
      std::string error;
      auto j = ReadJsonFile(file, &error);
      if (!j || !j->is_object()) {
        // An empty error here means the file parsed but its top level is not an object.
        Log::Error(error.empty() ? "Resources: " + Utf8(file) + " must be an object of name: [l, t, r, b]" : error);
      } else {
        for (auto& [n, v] : j->items()) {
          if (!v.is_array() || v.size() != 4 ||
              !std::all_of(v.begin(), v.end(), [](auto& x) { return x.is_number(); })) {
            Log::Error("Resources: " + Utf8(file) + ": '" + n + "' needs four borders");
            continue;
          }
          table[n] = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        }
      }
    }
    // The table is stored even when it is empty, so a folder without a usable slices.json is not
    // read again for each sprite.
    it = slices_.emplace(spritesFolder, std::move(table)).first;
  }
  auto b = it->second.find(name);
  if (b == it->second.end()) return std::nullopt;
  return b->second;
}

std::optional<SpriteRef> Resources::ResolveSprite(const std::string& name) {
  std::string why;
  // Refusing here gives one log line; otherwise FindFile would log again for the picture and for
  // each atlas split.
  if (!SafeRelative(name, &why)) {
    Log::Error("Resources: refused sprite name '" + name + "': " + why);
    return std::nullopt;
  }
  // A picture file in any root wins over an atlas frame of the same name, and one with an
  // unreadable header ends the search instead of falling back to an atlas.
  if (auto file = FindFile("Sprites/" + name, {".png"})) {
    auto size = PngSize(*file);
    if (!size) {
      Log::Error("Resources: " + Utf8(*file) + " is not a PNG picture");
      return std::nullopt;
    }
    SpriteRef ref{Utf8(*file), std::nullopt, *size, std::nullopt};
    // The Sprites folder this picture came from: strip "<name>.png".
    std::string path = Utf8(*file);
    // For "a/Sprites/ui/btn.png" and the name "ui/btn", 20 - 6 - 4 = 10 characters remain:
    // "a/Sprites/". The border table is then searched for the full name "ui/btn".
    std::string folder = path.substr(0, path.size() - name.size() - 4);
    ref.border = SliceBorder(folder, name);
    return ref;
  }
  // "atlas/frame"; the atlas name may itself hold folders, so try each split from the right.
  for (size_t slash = name.rfind('/'); slash != std::string::npos && slash > 0; slash = name.rfind('/', slash - 1)) {
    // "a/b/c" tries frame "c" of atlas "a/b", then frame "b/c" of atlas "a". An atlas that lacks
    // the frame does not stop the search.
    if (const Atlas* atlas = LoadAtlas(name.substr(0, slash))) {
      auto it = atlas->frames.find(name.substr(slash + 1));
      // Frames carry no 9-slice border; slices.json is read for standalone pictures alone.
      if (it != atlas->frames.end())
        return SpriteRef{atlas->file, it->second, Vec2(it->second.w, it->second.h), std::nullopt};
    }
  }
  return std::nullopt;
}

std::optional<SpriteRef> Resources::FindSprite(std::string_view name, bool logMissing) {
  std::string key(name);
  auto it = sprites_.find(key);
  if (it == sprites_.end()) {
    it = sprites_.emplace(key, SpriteEntry{ResolveSprite(key)}).first;
    // A refused name was already logged by ResolveSprite, hence the SafeRelative test. The line
    // belongs to the first lookup: if that one passed logMissing as false, later calls find the
    // cached miss and stay silent too.
    if (!it->second.ref && logMissing && !missingPicturesExplained_ && SafeRelative(key, nullptr))
      Log::Error("Resources: cannot find sprite '" + key + "' (Sprites/" + key + ".png or an atlas frame under " +
                 RootList(roots_) + ")");
  }
  return it->second.ref;
}

PrefabPtr Resources::BuildPrefab(const std::string& key, const Json& tree) {
  // Checked again because the same prefab may have been built while a background read was under
  // way; both callers then share one template.
  if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second;
  PrefabPtr prefab = Prefab::Build(tree, key, this);
  // A null result is not stored, so the next load tries again, while a prefab that was built with
  // errors is kept.
  if (prefab) prefabs_[key] = prefab;
  return prefab;
}

PrefabPtr Resources::LoadPrefab(std::string_view path) {
  std::string key(path);
  if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second;
  auto file = FindFile(path, {".json"}, true);
  if (!file) return nullptr;
  std::string error;
  // Read directly and not through LoadJson, so the tree does not stay in json_ once the template
  // is built.
  auto json = ReadJsonFile(*file, &error);
  if (!json) {
    Log::Error(error);
    return nullptr;
  }
  return BuildPrefab(key, *json);
}

// --- asynchronous loads ------------------------------------------------------------------------

void Resources::StartWorkers(size_t count) {
  for (size_t i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void Resources::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mu_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Stopping takes precedence over jobs that are still queued.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Raised under the lock that removes the job, so WaitForWorkers cannot see an empty queue
      // while this job is uncounted.
      ++busy_;
    }
    // Runs unlocked so that the other worker can take jobs and new ones can be queued. An
    // exception must not escape from it, because leaving a thread function that way calls
    // std::terminate.
    job.run();
    {
      std::lock_guard<std::mutex> lock(mu_);
      --busy_;
    }
    idle_.notify_all();
  }
}

void Resources::Enqueue(std::function<void()> run) {
  // workers_ is not guarded by mu_, so Enqueue must not be called from two threads at once.
  if (workers_.empty()) StartWorkers(kWorkers);  // on first use: most loaders never go async
  {
    std::lock_guard<std::mutex> lock(mu_);
    jobs_.push_back(Job{std::move(run)});
  }
  wake_.notify_one();
}

void Resources::RunInBackground(std::function<void()> work, std::function<void()> done, ObjectID owner) {
  if (!CanDeliver()) return;
  std::weak_ptr<bool> alive = alive_;
  // The job may use this because the destructor joins the workers. The closure it posts can run
  // after that, so it carries the weak flag instead.
  Enqueue([this, alive, owner, work = std::move(work), done = std::move(done)]() mutable {
    if (work) work();
    completions_->Post(
        [alive, done = std::move(done)] {
          auto a = alive.lock();
          if (a && *a && done) done();
        },
        owner);
  });
}

void Resources::WaitForWorkers() {
  std::unique_lock<std::mutex> lock(mu_);
  // Both conditions matter: a job that was taken has left jobs_ but counts in busy_ until run()
  // has returned, after posting its result. Waiting here does not run the callbacks; that is left
  // to the main-thread queue.
  idle_.wait(lock, [&] { return stopping_ || (jobs_.empty() && busy_ == 0); });
}

bool Resources::CanDeliver() const {
  if (!completions_) Log::Error("Resources: no engine to deliver an asynchronous load to");
  return completions_ != nullptr;
}

void Resources::Post(std::function<void()> fn, ObjectID owner) {
  if (CanDeliver()) completions_->Post(std::move(fn), owner);
}

namespace {
// A failed background read says so on the main thread, whether or not its owner is still there.
void PostError(MainThreadQueue* q, std::string error) {
  // Callers pass their error string without testing it, since an empty one posts nothing.
  if (q && !error.empty()) q->Post([error = std::move(error)] { Log::Error(error); });
}
}  // namespace

void Resources::LoadJsonAsync(std::string path, std::function<void(JsonPtr)> done, ObjectID owner) {
  if (!CanDeliver()) return;
  if (auto it = json_.find(path); it != json_.end()) {
    // A cached result is posted too, not handed over directly, so the caller sees the same kind of
    // delivery as after a read.
    Post(
        [done = std::move(done), json = it->second] {
          if (done) done(json);
        },
        owner);
    return;
  }
  // The search runs on the calling thread because it reads roots_, which has no lock; the worker
  // receives a finished file path.
  auto file = FindFile(path, {".json"}, true);
  if (!file) {
    Post(
        [done = std::move(done)] {
          if (done) done(nullptr);
        },
        owner);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  Enqueue([this, alive, owner, path = std::move(path), file = *file, done = std::move(done)]() mutable {
    std::string error;
    auto parsed = ReadJsonFile(file, &error);
    JsonPtr json = parsed ? std::make_shared<const Json>(std::move(*parsed)) : nullptr;
    PostError(completions_, std::move(error));
    completions_->Post(
        [this, alive, path = std::move(path), json = std::move(json), done = std::move(done)]() mutable {
          auto a = alive.lock();
          // Must come before json_ is touched, because this is no longer valid once the loader is
          // gone.
          if (!a || !*a) return;
          if (json) json = json_.emplace(path, json).first->second;  // one copy, even after a synchronous load
          if (done) done(json);
        },
        owner);
  });
}

void Resources::LoadTextAsync(std::string path, std::function<void(std::optional<std::string>)> done, ObjectID owner) {
  if (!CanDeliver()) return;
  auto file = FindWithKnownExtensions(path, true);
  if (!file) {
    Post(
        [done = std::move(done)] {
          if (done) done(std::nullopt);
        },
        owner);
    return;
  }
  Enqueue([this, owner, file = *file, done = std::move(done)]() mutable {
    auto text = ReadWholeFile(file);
    if (!text) PostError(completions_, "Resources: cannot read " + Utf8(file));
    // This closure uses its own captures and no loader state, so it needs no alive check.
    completions_->Post(
        [text = std::move(text), done = std::move(done)]() mutable {
          if (done) done(std::move(text));
        },
        owner);
  });
}

void Resources::LoadBytesAsync(std::string path, std::function<void(std::optional<Bytes>)> done, ObjectID owner) {
  // Lookup and error handling are those of LoadTextAsync; the copy from string to bytes is made in
  // the completion, not on the worker.
  LoadTextAsync(
      std::move(path),
      [done = std::move(done)](std::optional<std::string> text) {
        if (!done) return;
        if (!text)
          done(std::nullopt);
        else
          done(Bytes(text->begin(), text->end()));
      },
      owner);
}

void Resources::LoadPrefabAsync(std::string path, std::function<void(PrefabPtr)> done, ObjectID owner) {
  if (!CanDeliver()) return;
  if (auto it = prefabs_.find(path); it != prefabs_.end()) {
    Post(
        [done = std::move(done), prefab = it->second] {
          if (done) done(prefab);
        },
        owner);
    return;
  }
  auto file = FindFile(path, {".json"}, true);
  if (!file) {
    Post(
        [done = std::move(done)] {
          if (done) done(nullptr);
        },
        owner);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  Enqueue([this, alive, owner, path = std::move(path), file = *file, done = std::move(done)]() mutable {
    std::string error;
    auto parsed = ReadJsonFile(file, &error);
    PostError(completions_, std::move(error));
    // Held by a shared pointer so that copying the posted closure does not copy the whole tree.
    auto tree = parsed ? std::make_shared<Json>(std::move(*parsed)) : nullptr;
    completions_->Post(
        [this, alive, path = std::move(path), tree = std::move(tree), done = std::move(done)] {
          auto a = alive.lock();
          if (!a || !*a) return;
          // BuildPrefab writes prefabs_ and hands this loader to Prefab::Build, so it runs here
          // and not on the worker. If the path was loaded in the meantime, the cached template is
          // delivered and this tree is dropped.
          PrefabPtr prefab = tree ? BuildPrefab(path, *tree) : nullptr;
          if (done) done(prefab);
        },
        owner);
  });
}

}  // namespace rr
