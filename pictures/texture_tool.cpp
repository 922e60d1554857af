/*
 * Finds pictures by name and hands them to callers as registered sprites, trying memory first,
 * then the disk cache under the data folder, then the server. LoadSprite checks the name and
 * LoadRoutine picks the source. Disk, server and direct downloads all pass through Fetch, which
 * checks the PNG header, decodes off the main thread and registers the sprite. Results come back
 * through callbacks, which may run before the call returns or frames later. The memory cache is
 * filled only once a sprite is registered, and the disk cache only with bytes that have decoded.
 */
#include "pictures/texture_tool.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "data/shell_tables.h"
#include "platform/core/runtime_sprites.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace rr {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The size test comes first so that memcmp never reads past a short body; a body of the bare
// signature, with nothing after it, is refused too.
bool LooksLikePng(const std::vector<uint8_t>& bytes) {
  return bytes.size() > sizeof(kPngSignature) && std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0;
}

// Percent-encodes everything but unreserved bytes and "/", so a picture name is always one
// path under its base address and never a query, a fragment or another host.
std::string EncodePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The byte is taken as unsigned because a negative char would give a negative index into hex and
  // is not valid input for isalnum. A space becomes "%20", and the byte 0xE5 becomes "%E5".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string FileUrl(const std::string& absolutePath) { return "file://" + EncodePath(absolutePath); }

}  // namespace

namespace {
// The run's tool with its memory cache.
struct PictureRun {
  std::unique_ptr<TextureTool> tool;
};
}  // namespace

// The tool is made on first use. The host node is looked up again on each call, so it is put back
// if the scene no longer has it.
TextureTool& TextureTool::getInstance() {
  PictureRun& run = RunPart<PictureRun>();
  if (!run.tool) run.tool.reset(new TextureTool());
  run.tool->MonoStubTemp();
  return *run.tool;
}

// Finds or creates the node whose MonoStub component owns the background work. Gives null when no
// engine is running, so callers must check.
Node* TextureTool::MonoStubTemp() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  Node* host = engine->SceneRoot()->FindChild(kHostName);
  if (!host) host = engine->SceneRoot()->CreateChild(kHostName);
  if (!host->GetComponent<MonoStub>()) host->AddComponent<MonoStub>();
  return host;
}

// An address passes only if it is relative and each part between slashes is a real name:
// "items/a.png" passes, while "/a.png", "a//b.png" and "a/../b.png" do not. Bytes from 0x80 up are
// allowed, so UTF-8 names work.
bool TextureTool::IsSafeAddress(const std::string& address) {
  if (address.empty() || address.front() == '/') return false;
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  size_t start = 0;
  // The "<=" matters: for "a/" the second round starts at 2, the size of the address, sees an
  // empty part and refuses the trailing slash.
  while (start <= address.size()) {
    size_t end = address.find('/', start);
    if (end == std::string::npos) end = address.size();
    std::string_view part(address.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Not reversible: "a/b" and "a-b" both give "a-b". That is why new cache files are named by
// CacheName, and this form is only used to find older ones.
std::string TextureTool::ReplacePathString(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '/', '-');
  return out;
}

// Empty when no data folder has been prepared: pictures are then kept in memory only (a cache
// "/Pics" at the top of the file system would be shared by every program and never cleaned).
std::string TextureTool::GetLocalPath() {
  if (Files::DataFolder().empty()) return "";
  std::string folder = Files::DataFolder() + "/Pics";
  if (!Files::IsDirectory(folder)) Files::MakeDirs(folder);
  return folder;
}

// "%" is escaped as well as "-" to keep names apart: "a-b" becomes "a%2Db", while an address that
// already reads "a%2Db" becomes "a%252Db".
std::string TextureTool::CacheName(const std::string& address) {
  // No new name holds a "-", so none can be the earlier form of another address.
  std::string escaped;
  for (char c : address) {
    if (c == '%')
      escaped += "%25";
    else if (c == '-')
      escaped += "%2D";
    else
      escaped += c;
  }
  return Files::SafeFileName(escaped);
}

std::optional<std::string> TextureTool::CacheFile(const std::string& address) {
  std::string folder = GetLocalPath();
  if (folder.empty()) return std::nullopt;
  return Files::JoinInside(folder, CacheName(address));
}

// The cache file to read: the one-to-one name, or a file of the earlier form where that form
// could only have been written for this address (no "-" in the name, and no "%", which the
// new form could produce).
std::optional<std::string> TextureTool::CachedFileToRead(const std::string& address) {
  std::optional<std::string> file = CacheFile(address);
  if (!file || Files::Exists(*file)) return file;
  // An address "a%2Db.png" would look for a file of that very name, which is where the new form
  // keeps "a-b.png", and so would show the wrong picture.
  if (address.find_first_of("-%") != std::string::npos) return std::nullopt;
  std::string earlier = ReplacePathString(address);
  if (earlier.size() > 255) return std::nullopt;
  std::optional<std::string> old = Files::JoinInside(GetLocalPath(), earlier);
  return old && Files::Exists(*old) ? old : std::nullopt;
}

// The return value says whether a copy reached the disk. The address is checked again here, so a
// caller that skipped LoadSprite's check still cannot write outside the cache.
bool TextureTool::Save2LocalPath(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (Files::DataFolder().empty()) return false;  // no data folder: memory only
  std::optional<std::string> file = IsSafeAddress(path) ? CacheFile(path) : std::nullopt;
  if (!file ||
      !Files::WriteFileAtomic(*file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    Log::Error("图片本地保存失败---" + (file ? *file : "refused name " + path));
    return false;
  }
  return true;
}

// A shipped picture is looked up by its name as given, while a remote one gets ".png" added. cb is
// called without a test, so it must not be empty, and it may run before this returns.
void TextureTool::LoadSprite(Image* img, const std::string& filename, bool islocal, SpriteCallback cb) {
  if (islocal) {
    Engine* engine = Engine::Current();
    if (engine && engine->Get<Resources>().FindSprite(filename, false)) {
      cb(img, filename);
      return;
    }
    // A shipped picture that is missing has nowhere else to come from.
    Log::Error("picture: shipped picture '" + filename + "' is missing");
    cb(img, std::nullopt);
    return;
  }
  if (filename.empty()) {
    // Called back all the same: whoever counts its pictures in must not wait for this one.
    Log::Error("picture: a remote picture without a name");
    cb(img, std::nullopt);
    return;
  }
  std::string address = filename + ".png";
  if (!IsSafeAddress(address)) {
    Log::Error("picture: refused picture name '" + filename + "' (it would leave the picture folder)");
    cb(img, std::nullopt);
    return;
  }
  LoadRoutine(img, address, std::move(cb));
}

void TextureTool::LoadRoutine(Image* img, const std::string& address, SpriteCallback cb) {
  // An entry counts only while its sprite is still registered; otherwise the picture is loaded
  // again from disk or server.
  if (auto it = _dicImg.find(address); it != _dicImg.end() && RuntimeSprites::Holds(it->second)) {
    cb(img, it->second);
    return;
  }
  // The fetch ends later, when the image may be gone, so a handle is kept instead of the raw
  // pointer and is resolved just before cb runs.
  Handle<Image> target(img);
  std::optional<std::string> file = CachedFileToRead(address);
  if (!file) {
    FetchFromServer(target, address, std::move(cb));
    return;
  }
  Fetch(
      address, FileUrl(*file),
      [this, target, address, file, cb](std::optional<std::string> sprite, const std::vector<uint8_t>*, bool damaged) {
        if (sprite) {
          _dicImg.emplace(address, *sprite);
          cb(target.Get(), sprite);
          return;
        }
        // Only a file whose content was refused or failed to decode is deleted. A file that could
        // not be read stays, but both cases go on to the server.
        if (damaged) {
          Log::Error("picture: cached copy of '" + address + "' is damaged; fetching it again");
          Files::RemoveFile(*file);
        }
        FetchFromServer(target, address, cb);
      });
}

// The address never starts with "/" and nothing is put between it and the base, so ResBaseUrl has
// to end with its own slash.
void TextureTool::FetchFromServer(const Handle<Image>& target, const std::string& address, SpriteCallback cb) {
  Fetch(address, Global::ResBaseUrl + EncodePath(address),
        [this, target, address, cb = std::move(cb)](std::optional<std::string> sprite,
                                                    const std::vector<uint8_t>* bytes, bool) {
          if (sprite) {
            _dicImg.emplace(address, *sprite);
            // The bytes are stored as received, not encoded again. A failed save is only logged:
            // the sprite is already registered, so cb still gets it.
            Save2LocalPath(address, *bytes);
          }
          cb(target.Get(), sprite);
        });
}

// Uses neither cache: each call fetches the url as given, and key only names the sprite. Either
// callback may be empty. The bytes passed to finishcb are lent for the call, so copy them to keep
// them.
void TextureTool::DownloadImage(Image* img, const std::string& key, const std::string& url, SpriteCallback cb,
                                FinishCallback finishcb) {
  Handle<Image> target(img);
  Fetch(key, url,
        [target, key, cb = std::move(cb), finishcb = std::move(finishcb)](std::optional<std::string> sprite,
                                                                          const std::vector<uint8_t>* bytes, bool) {
          if (cb) cb(target.Get(), sprite);
          if (finishcb) finishcb(key, sprite, bytes);
        });
}

// done receives the sprite name, the PNG bytes and a damaged flag. The flag is set when bytes
// arrived but were no usable picture, and stays false when nothing could be fetched; LoadRoutine
// relies on this to decide whether to delete its cached file.
void TextureTool::Fetch(const std::string& key, const std::string& url, FetchDone done) {
  Engine* engine = Engine::Current();
  Node* host = MonoStubTemp();
  if (!engine || !host) {
    Log::Error("picture: no engine to fetch " + url);
    done(std::nullopt, nullptr, false);
    return;
  }
  ObjectID owner = host->GetComponent<MonoStub>()->GetID();
  // Copied to a local so that the callbacks below do not need the tool itself.
  int maxSize = maxPictureSize_;
  engine->Get<WebFetch>().Get(
      url, limits_,
      [key, url, maxSize, owner, done = std::move(done)](WebResult r) {
        if (!r.ok) {
          Log::Error("picture: cannot fetch " + url + ": " + r.error);
          done(std::nullopt, nullptr, false);
          return;
        }
        // The header is checked before any decoding, so an oversized picture is turned away before
        // memory is set aside for its pixels.
        if (std::optional<std::string> why = RefusePicture(r.body, maxSize)) {
          Log::Error("picture: " + url + " " + *why);
          done(std::nullopt, nullptr, true);
          return;
        }
        Engine* current = Engine::Current();
        if (!current) return;
        // Decoding takes tens of milliseconds for a large picture: never on the main thread.
        struct Decoding {
          std::shared_ptr<const std::vector<uint8_t>> bytes;
          RuntimeSprites::DecodedPtr pixels;
          std::string error;
        };
        auto job = std::make_shared<Decoding>();
        job->bytes = std::make_shared<const std::vector<uint8_t>>(std::move(r.body));
        current->Get<Resources>().RunInBackground(
            [job] { job->pixels = RuntimeSprites::DecodePng(*job->bytes, &job->error); },
            [job, key, done] {
              std::string sprite = SpriteName(key);
              if (!job->pixels) {
                Log::Error("sprite: picture bytes for '" + sprite + "' do not decode: " + job->error);
                done(std::nullopt, nullptr, true);
                return;
              }
              // The sprite must be registered before done runs, because done passes its name on
              // for immediate use. The raw pointer given to done stays good for the call because
              // job still shares the bytes.
              RuntimeSprites::Register(sprite, std::move(job->pixels), job->bytes);
              done(sprite, job->bytes.get(), false);
            },
            owner);
      },
      owner);
}

// Returns the reason for refusing, worded to follow the url in the log, or nullopt when the
// picture is accepted. The cap is inclusive and applies to each side: with maxSize 2048, 2048 x
// 2048 passes and 2049 x 10 does not. A header without a readable size is refused.
std::optional<std::string> TextureTool::RefusePicture(const std::vector<uint8_t>& bytes, int maxSize) {
  if (!LooksLikePng(bytes)) return "is not a PNG picture";
  // The header says how much memory decoding takes: a small file may claim 16000 x 16000.
  auto size = Resources::PngSizeOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (size && size->x <= float(maxSize) && size->y <= float(maxSize)) return std::nullopt;
  return "is " +
         (size ? std::to_string(int64_t(size->x)) + " x " + std::to_string(int64_t(size->y))
               : std::string("of no size")) +
         " pixels, over the " + std::to_string(maxSize) + " x " + std::to_string(maxSize) + " cap; not loaded";
}

// Answers at once from the loaded table, with no fetch, so cb has already run when this returns.
void TextureTool::LoadHeadIcon(Image* img, int headID, const SpriteCallback& cb) {
  auto* heads = Global::GetData<HeadConfig>();
  if (!heads) {
    Log::Error("picture: HeadConfig is not loaded");
    cb(img, std::nullopt);
    return;
  }
  cb(img, heads->GetHead(headID));
}

int TextureTool::GetRandomHeadIconID() { return 1000 + Random::Range(0, Global::local_head_icon_num - 1); }

}  // namespace rr
