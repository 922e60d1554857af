/*
 * Runs the picture loader end to end against an HTTP server on loopback and a temporary data
 * folder. A test puts pictures on the server, starts a load whose callback fills a Result, and
 * steps engine frames until that callback has come. Where a picture came from is read from three
 * places: the server's hits by path, the engine's count of fetches started, and the files in the
 * Pics folder. Replacing the engine in mid-test empties the memory cache but keeps the disk cache,
 * which is how the two are told apart.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "data/table_loader.h"
#include "support/temp_folder.h"
#include "pictures/texture_tool.h"
#include "platform/core/capture.h"
#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/web_fetch.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A picture of noise seeded by `shade`, so its PNG does not shrink to nothing.
Bytes Png(int w, int h, uint8_t shade) {
  CapturedImage image;
  image.width = w;
  image.height = h;
  // The product wraps modulo 2^32, and the + 1 gives shade 0 a non-zero seed. The same size and
  // shade give the same pixels, so a test can build a picture again to compare it with a cached
  // file.
  uint32_t x = shade * 2654435761u + 1;
  // Takes the top byte of each step, since the low bits of such a generator repeat after short
  // cycles.
  for (int i = 0; i < w * h * 3; ++i) image.rgb.push_back(uint8_t((x = x * 1664525u + 1013904223u) >> 24));
  Bytes png;
  EncodePng(image, png);
  return png;
}

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The first bytes of a PNG whose header claims w x h pixels; the rest is not a picture.
Bytes ClaimedPng(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The length is passed because the literal holds zero bytes: without it the string would end at
  // the first one and be empty.
  b += std::string("\0\0\0\x0dIHDR", 8);
  // Width and height go out most significant byte first, as PNG stores them: 4097 becomes 00 00 10
  // 01.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xff);
  // These five bytes complete the 13 the header chunk announces: 4 for the width, 4 for the height
  // and 5 here.
  b += std::string("\x08\x06\0\0\0", 5);
  // Brings the whole to 4029 bytes, under the 5000-byte download limit one test sets, so that such
  // a picture is refused for its pixels and not for its length.
  b += std::string(4000, 'x');
  return Bytes(b.begin(), b.end());
}

// A picture server on loopback: pictures by path under /res/, plus paths that misbehave.
class PictureServer {
 public:
  // The route is registered before the port is bound, and the constructor returns only once the
  // server is running, so a test can use Base() straight away.
  PictureServer() {
    server_.Get(R"(/res/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string path = req.matches[1];
      {
        // The handler runs on the server's own threads while the test reads the counts. This lock
        // ends before the sleep below, so a slow request does not hold up Put, Hits or other
        // requests.
        std::lock_guard lock(mu_);
        // Counted before the path is looked up, so requests that end in an error, a 404 or a
        // redirect are hits too.
        ++hits_[path];
      }
      if (path.rfind("slow", 0) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(800));
      if (path.rfind("error", 0) == 0) {
        res.status = 500;
        return;
      }
      std::lock_guard lock(mu_);
      auto it = files_.find(path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(Text(it->second), "image/png");
      // The body is a picture that would decode, so only a loader that looks at the status refuses
      // it.
      if (path.rfind("moved", 0) == 0) {  // a redirect that carries a picture as its body
        res.status = 302;
        res.set_header("Location", "/res/elsewhere.png");
      }
    });
    // The system picks a free port, so test programs running side by side do not collide.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PictureServer() { Stop(); }
  // A test may stop the server early and the destructor then stops it again; the joinable check
  // lets the second call pass. The thread has to be joined before its std::thread is destroyed, or
  // the program would terminate.
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  void Put(const std::string& path, Bytes bytes) {
    std::lock_guard lock(mu_);
    files_[path] = std::move(bytes);
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mu_);
    // A path nobody asked for is added here with a count of 0, which leaves TotalHits unchanged.
    return hits_[path];
  }
  int TotalHits() {
    std::lock_guard lock(mu_);
    int n = 0;
    for (auto& [p, c] : hits_) n += c;
    return n;
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/res/"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mu_;
  std::map<std::string, Bytes> files_;
  std::map<std::string, int> hits_;
};

// `called` tells a load still under way from one that has ended without a picture, since `sprite`
// is empty in both.
struct Result {
  bool called = false;
  Image* img = nullptr;
  std::optional<std::string> sprite;
};

class TextureToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Files::PrepareDataFolder(dir_.string()));
    Global::ResBaseUrl = server_.Base();
    image_ = engine_->SceneRoot()->CreateChild("picture")->AddComponent<Image>();
  }
  // Ends the engine before any member is destroyed. Members go in reverse order of declaration, so
  // otherwise tmp_ would be destroyed while the engine was still there.
  void TearDown() override { engine_.reset(); }

  static TextureTool& tool() { return TextureTool::getInstance(); }
  // The callback holds a reference, so the Result has to stay alive until the load has ended.
  TextureTool::SpriteCallback Into(Result& r) {
    return [&r](Image* img, std::optional<std::string> sprite) {
      r.called = true;
      r.img = img;
      r.sprite = std::move(sprite);
    };
  }
  // Steps frames until the callback comes. If five seconds pass first, the Result comes back with
  // `called` false and no sprite, which a check of the sprite alone does not tell from a failed
  // load.
  Result Load(const std::string& name, bool islocal = false) {
    Result r;
    tool().LoadSprite(image_, name, islocal, Into(r));
    RunUntil([&] { return r.called; });
    return r;
  }
  // Frames of 1/60 s until `done` holds or five seconds of real time pass.
  bool RunUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the clock, so one that already holds returns true without
    // stepping a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine_->Step(1.0 / 60);
      ++frames_;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The game starts again: a new engine, an empty memory cache, the same data folder.
  void Restart() {
    // The image belongs to the old engine's scene, so the pointer is dropped before that engine
    // goes.
    image_ = nullptr;
    // The old engine is destroyed first; assigning the new one directly would construct it while
    // the old one still existed.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    Global::ResBaseUrl = server_.Base();
    image_ = engine_->SceneRoot()->CreateChild("picture")->AddComponent<Image>();
  }
  size_t Requests() { return engine_->Get<WebFetch>().Started(); }
  std::string CacheFile(const std::string& name) { return (dir_ / "Pics" / name).string(); }
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> names;
    // A Pics folder that was never made counts as empty; iterating over a missing folder would
    // throw.
    if (fs::exists(dir_ / "Pics"))
      for (auto& e : fs::directory_iterator(dir_ / "Pics")) names.push_back(e.path().filename().string());
    return names;
  }

  // The order matters: dir_ is initialised from tmp_, and the server, declared first, is destroyed
  // after the engine that sends it requests.
  PictureServer server_;
  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
  rr::test::TempFolder tmp_{"pictures"};
  fs::path dir_ = tmp_.Path();
  Image* image_ = nullptr;
  int frames_ = 0;
};

TEST_F(TextureToolTest, ServerOnceThenMemoryThenDiskAfterARestart) {
  Bytes png = Png(4, 2, 200);
  server_.Put("tops/red_top.png", png);

  Result first = Load("tops/red_top");
  ASSERT_TRUE(first.sprite) << "the server's picture arrives";
  EXPECT_EQ(first.img, image_);
  EXPECT_EQ(*first.sprite, "remote:tops/red_top.png");
  Vec2 size;
  ASSERT_TRUE(SpriteStore::Shared().Size(*first.sprite, size));
  EXPECT_EQ(size.x, 4);
  EXPECT_EQ(size.y, 2);
  EXPECT_EQ(server_.Hits("tops/red_top.png"), 1);
  EXPECT_EQ(Files::ReadFile(CacheFile("tops%2Fred_top.png")), Text(png)) << "cached under its one-to-one name";

  // The count is compared before and after, and no frame is stepped in between, so the second load
  // can only be served inside the call.
  size_t before = Requests();
  Result second;
  tool().LoadSprite(image_, "tops/red_top", false, Into(second));
  EXPECT_TRUE(second.called) << "a memory hit calls back at once";
  EXPECT_EQ(second.sprite, first.sprite);
  EXPECT_EQ(Requests(), before) << "no file read and no download for a memory hit";

  Restart();
  // With the memory cache emptied by the restart and the server down, only the file on disk can
  // supply the picture.
  server_.Stop();
  Result afterRestart = Load("tops/red_top");
  ASSERT_TRUE(afterRestart.sprite) << "read from the disk cache with no server";
  EXPECT_EQ(server_.Hits("tops/red_top.png"), 1);
  EXPECT_EQ(tool().MemoryCacheCount(), 1u);
}

// A program that never prepared a data folder (a test, a tool) still gets its pictures, from
// the server and then memory, and writes no cache anywhere.
TEST_F(TextureToolTest, WithoutADataFolderPicturesStayInMemoryOnly) {
  Files::ForgetDataFolder();
  server_.Put("hats/cap.png", Png(3, 3, 90));
  Result first = Load("hats/cap");
  ASSERT_TRUE(first.sprite);
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_FALSE(fs::exists("/Pics/hats-cap.png"));
  Result again = Load("hats/cap");
  EXPECT_EQ(again.sprite, first.sprite);
  // Still one hit after two loads: with no disk cache, the second came from memory.
  EXPECT_EQ(server_.Hits("hats/cap.png"), 1);
  ASSERT_TRUE(Files::PrepareDataFolder(dir_.string()));
}

TEST_F(TextureToolTest, FailedDownloadsCallBackWithNothingAndCacheNothing) {
  // 64 x 64 x 3 is 12288 bytes of noise, which PNG can hardly shrink, so the file stays over the
  // 5000-byte limit set below.
  server_.Put("big.png", Png(64, 64, 10));
  server_.Put("text.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  Bytes cut = Png(8, 8, 30);
  cut.resize(cut.size() / 2);
  server_.Put("cut.png", cut);
  server_.Put("moved.png", Png(2, 2, 40));
  server_.Put("bomb.png", ClaimedPng(16000, 16000));
  // One pixel over on one side only. With 4097 pixels in all it is a tiny picture, so the cap must
  // hold for each side and not for the area.
  server_.Put("wide.png", ClaimedPng(4097, 1));
  // Found by fuzzing: a chunk that claims far more bytes than the file has kept the decoder
  // reading for minutes.
  auto spinner = Files::ReadFile(std::string(RR_TESTS_DIR) + "/fuzz/regressions/fuzz_png/chunk-longer-than-the-file");
  ASSERT_TRUE(spinner);
  server_.Put("spinner.png", Bytes(spinner->begin(), spinner->end()));
  // The 300 ms total is shorter than the 800 ms the server sleeps on "slow" paths, so that case
  // ends by timeout before any reply.
  tool().SetDownloadLimits(WebLimits{.maxBytes = 5000, .connectTimeoutMs = 1000, .totalTimeoutMs = 300});
  struct Case {
    const char* name;
    const char* why;
  } cases[] = {
      {"missing", "HTTP 404"},
      {"error", "HTTP 500"},
      {"text", "not a PNG"},
      {"cut", "do not decode"},
      {"slow", "cannot fetch"},
      {"big", "larger than 5000 bytes"},
      {"moved", "HTTP 302"},
      {"bomb", "is 16000 x 16000 pixels, over the 4096 x 4096 cap; not loaded"},
      {"wide", "is 4097 x 1 pixels, over the 4096 x 4096 cap"},
      {"spinner", "a chunk runs past the end of the picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Result r;
    tool().LoadSprite(image_, c.name, false, Into(r));
    EXPECT_FALSE(r.called) << "nothing is waited for inside the load";
    engine_->Step(1.0 / 60);
    ASSERT_TRUE(RunUntil([&] { return r.called; }));
    EXPECT_FALSE(r.sprite);
    EXPECT_EQ(r.img, image_);
    EXPECT_TRUE(log.Has(c.why)) << log.Dump();
    EXPECT_EQ(log.Count("", LogLevel::Error), 1) << log.Dump();
  }
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_EQ(tool().MemoryCacheCount(), 0u);
}

TEST_F(TextureToolTest, PictureSizeCapIsASettingAndACachedBombIsThrownAway) {
  server_.Put("coat.png", Png(8, 8, 70));
  tool().SetMaxPictureSize(4);
  LogCapture log;
  EXPECT_FALSE(Load("coat").sprite);
  EXPECT_EQ(log.Count("is 8 x 8 pixels, over the 4 x 4 cap", LogLevel::Error), 1) << log.Dump();
  EXPECT_TRUE(CacheFiles().empty());
  // The same name loads once the cap is raised, so the refusal was not remembered.
  tool().SetMaxPictureSize(4096);
  EXPECT_TRUE(Load("coat").sprite);

  // A bomb already in the cache (from an earlier build) is deleted, and the server asked again.
  server_.Put("gown.png", Png(3, 3, 71));
  fs::create_directories(dir_ / "Pics");
  ASSERT_TRUE(Files::WriteFileAtomic(CacheFile("gown.png"), Text(ClaimedPng(16000, 16000))));
  // Cleared so that the count below covers only this load: its single error comes from the cached
  // file, as the server's 3 x 3 picture is within the cap.
  log.Clear();
  ASSERT_TRUE(Load("gown").sprite);
  EXPECT_EQ(server_.Hits("gown.png"), 1);
  EXPECT_EQ(Files::ReadFile(CacheFile("gown.png")), Text(Png(3, 3, 71)));
  EXPECT_EQ(log.Count("over the 4096 x 4096 cap", LogLevel::Error), 1) << log.Dump();
}

TEST_F(TextureToolTest, CacheNamesAreOneToOneAndLongNamesAreCached) {
  // The sizes tell the pictures apart: if both names shared one cache file, the second run would
  // show the same size for both.
  Bytes slash = Png(2, 1, 11), dash = Png(1, 2, 12);
  server_.Put("col/x.png", slash);
  server_.Put("col-x.png", dash);
  // Longer than the 255 bytes common file systems allow in a file name, so it cannot be stored
  // under its own name.
  std::string longName(300, 'n');
  server_.Put(longName + ".png", Png(3, 1, 13));
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "from the server" : "from the disk cache");
    Vec2 a, b, c;
    ASSERT_TRUE(SpriteStore::Shared().Size(*Load("col/x").sprite, a));
    ASSERT_TRUE(SpriteStore::Shared().Size(*Load("col-x").sprite, b));
    ASSERT_TRUE(SpriteStore::Shared().Size(*Load(longName).sprite, c));
    EXPECT_EQ(a, Vec2(2, 1));
    EXPECT_EQ(b, Vec2(1, 2));
    EXPECT_EQ(c, Vec2(3, 1));
    Restart();
    // The sprite store is shared between engines, so it is emptied too; the second run then has to
    // decode the files on disk.
    SpriteStore::Shared().Clear();
  }
  EXPECT_EQ(server_.Hits("col/x.png"), 1);
  EXPECT_EQ(server_.Hits("col-x.png"), 1);
  EXPECT_EQ(server_.Hits(longName + ".png"), 1);
  EXPECT_EQ(CacheFiles().size(), 3u);
}

TEST_F(TextureToolTest, EarlierCacheFilesServeOnlyNamesWithoutADash) {
  fs::create_directories(dir_ / "Pics");
  // Written by an earlier build: "hats/cap" as "hats-cap.png", and "col/x" as "col-x.png".
  ASSERT_TRUE(Files::WriteFileAtomic(CacheFile("hats-cap.png"), Text(Png(4, 4, 21))));
  ASSERT_TRUE(Files::WriteFileAtomic(CacheFile("col-x.png"), Text(Png(5, 5, 22))));
  // Three sources, three sizes: 4 x 4 and 5 x 5 on disk, 6 x 6 on the server, so the size shows
  // which one was used.
  server_.Put("col-x.png", Png(6, 6, 23));
  Vec2 size;
  ASSERT_TRUE(SpriteStore::Shared().Size(*Load("hats/cap").sprite, size));
  EXPECT_EQ(size, Vec2(4, 4)) << "the earlier file is one-to-one for a name without '-'";
  EXPECT_EQ(server_.TotalHits(), 0);
  ASSERT_TRUE(SpriteStore::Shared().Size(*Load("col-x").sprite, size));
  EXPECT_EQ(size, Vec2(6, 6)) << "\"col-x.png\" may belong to \"col/x\": the server is asked";
  EXPECT_EQ(server_.Hits("col-x.png"), 1);
}

TEST_F(TextureToolTest, AFifoInTheCacheOrTheFileBaseNeverStallsTheDownloads) {
  fs::create_directories(dir_ / "Pics");
  fs::create_directories(dir_ / "remote");
  // Opening a FIFO to read normally blocks until something opens it to write, and nothing here
  // does.
  ASSERT_EQ(::mkfifo(CacheFile("pipe.png").c_str(), 0600), 0);
  server_.Put("pipe.png", Png(2, 2, 31));
  ASSERT_TRUE(Load("pipe").sprite) << "fetched from the server instead";
  EXPECT_TRUE(fs::is_regular_file(CacheFile("pipe.png"))) << "the FIFO was replaced by the picture";

  ASSERT_EQ(::mkfifo((dir_ / "remote" / "tap.png").c_str(), 0600), 0);
  Global::ResBaseUrl = "file://" + (dir_ / "remote").string() + "/";
  LogCapture log;
  Result r = Load("tap");
  EXPECT_TRUE(r.called);
  EXPECT_FALSE(r.sprite);
  EXPECT_EQ(log.Count("not a regular file", LogLevel::Error), 1) << log.Dump();
  // A load left on a FIFO used to hold the download thread, and so the engine's end, for good.
  tool().LoadSprite(image_, "tap", false, [](Image*, std::optional<std::string>) {});
  // Ends the engine with that load perhaps still under way; the check is that this call returns.
  Restart();
}

TEST_F(TextureToolTest, SlowServerLeavesFramesRunning) {
  server_.Put("slow_coat.png", Png(2, 2, 50));
  Result r;
  tool().LoadSprite(image_, "slow_coat", false, Into(r));
  ASSERT_TRUE(RunUntil([&] { return r.called; }));
  EXPECT_TRUE(r.sprite);
  // A load that blocked a frame for the server's 800 ms would leave only a frame or so counted.
  // The bound is low so that a slow machine passes too.
  EXPECT_GT(frames_, 3) << "frames went on while the server was thinking";
}

TEST_F(TextureToolTest, DamagedCacheFileIsDeletedAndFetchedAgain) {
  Bytes png = Png(3, 3, 90);
  server_.Put("hat.png", png);
  Bytes halfPng(png.begin(), png.begin() + png.size() / 2);
  // Two kinds of damage: bytes that are no PNG at all, and a picture cut in half, whose beginning
  // is right and whose fault shows only further in.
  for (const Bytes& damaged : {Bytes{'j', 'u', 'n', 'k'}, halfPng}) {
    // Without this the second round would be answered from memory and never read the damaged file.
    tool().ClearMemoryCache();
    fs::create_directories(dir_ / "Pics");
    ASSERT_TRUE(Files::WriteFileAtomic(CacheFile("hat.png"), Text(damaged)));
    int hits = server_.Hits("hat.png");
    LogCapture log;
    Result r = Load("hat");
    ASSERT_TRUE(r.sprite);
    EXPECT_EQ(server_.Hits("hat.png"), hits + 1);
    EXPECT_EQ(Files::ReadFile(CacheFile("hat.png")), Text(png));
    EXPECT_TRUE(log.Has("damaged"));
  }
}

TEST_F(TextureToolTest, EmptyNamesAndNamesThatWouldLeaveTheirFolderCallBackWithNothing) {
  fs::create_directories(dir_ / "remote");
  // The refused names have parent, dot or empty parts, a leading slash, a backslash or a control
  // character.
  struct Case {
    const char* name;
    const char* line;
  } cases[] = {{"", "without a name"},      {"../up", "refused"},       {"a//b", "refused"},
               {"../escape", "refused"},    {"/etc/passwd", "refused"}, {"a/./b", "refused"},
               {"tops/../../x", "refused"}, {"a\\b", "refused"},        {"tab\there", "refused"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Result r;
    tool().LoadSprite(image_, c.name, false, Into(r));
    // At once: a model counting its pictures in must not wait for this one.
    EXPECT_TRUE(r.called);
    EXPECT_FALSE(r.sprite);
    EXPECT_EQ(r.img, image_);
    EXPECT_EQ(log.Count(c.line, LogLevel::Error), 1);
    EXPECT_EQ(log.Count("picture:", LogLevel::Error), 1);
  }
  EXPECT_EQ(Requests(), 0u);
  EXPECT_EQ(server_.TotalHits(), 0);
  EXPECT_FALSE(tool().Save2LocalPath("../outside", {1, 2, 3}));
  // From inside Pics, "../outside" would land here, directly in the data folder.
  EXPECT_FALSE(fs::exists(dir_ / "outside"));
}

TEST_F(TextureToolTest, NamesWithOddCharactersStayOnePathUnderTheBase) {
  // Put under the plain path, which the server sees after decoding. Left unescaped in the URL, '#'
  // would start a fragment and cut off the rest, and '%' would start an escape.
  server_.Put("sale 50%/a#b.png", Png(1, 1, 1));
  Result r = Load("sale 50%/a#b");
  ASSERT_TRUE(r.sprite);
  EXPECT_EQ(server_.Hits("sale 50%/a#b.png"), 1);
  EXPECT_TRUE(fs::exists(CacheFile("sale 50%2525%2Fa#b.png")));
}

TEST_F(TextureToolTest, DefaultFileBaseServesTheSamePath) {
  fs::create_directories(dir_ / "remote" / "shoes");
  Bytes png = Png(5, 1, 120);
  ASSERT_TRUE(Files::WriteFileAtomic((dir_ / "remote" / "shoes" / "boot.png").string(), Text(png)));
  Global::ResBaseUrl = "file://" + (dir_ / "remote").string() + "/";
  Result r = Load("shoes/boot");
  ASSERT_TRUE(r.sprite);
  EXPECT_EQ(Files::ReadFile(CacheFile("shoes%2Fboot.png")), Text(png));
}

TEST_F(TextureToolTest, ShippedPicturesComeAtOnceAndMissingOnesGiveNothing) {
  fs::path root = dir_ / "assets";
  fs::create_directories(root / "Sprites");
  ASSERT_TRUE(Files::WriteFileAtomic((root / "Sprites" / "shipped_top.png").string(), Text(Png(2, 2, 5))));
  engine_->Get<Resources>().AddRootFirst(root);
  Result shipped;
  tool().LoadSprite(image_, "shipped_top", true, Into(shipped));
  EXPECT_TRUE(shipped.called);
  // A shipped picture keeps its bare name, without the "remote:" that downloaded ones carry.
  EXPECT_EQ(shipped.sprite, "shipped_top");

  LogCapture log;
  Result missing;
  tool().LoadSprite(image_, "no/such_top", true, Into(missing));
  EXPECT_TRUE(missing.called);
  EXPECT_FALSE(missing.sprite);
  EXPECT_TRUE(log.Has("no/such_top"));
  // A missing shipped picture is not looked for on the server.
  EXPECT_EQ(server_.TotalHits(), 0);
}

TEST_F(TextureToolTest, EachLoadReachesItsOwnCallbackEvenWhenItsImageIsGone) {
  server_.Put("left.png", Png(1, 1, 1));
  server_.Put("right.png", Png(2, 1, 2));
  Node* leftNode = engine_->SceneRoot()->CreateChild("left");
  Image* left = leftNode->AddComponent<Image>();
  Result a, b, c;
  tool().LoadSprite(left, "left", false, Into(a));
  tool().LoadSprite(image_, "right", false, Into(b));
  tool().LoadSprite(image_, "left", false, Into(c));  // a second fetch of the same picture
  // No frame has been stepped yet, so all three loads are still waiting when the first one's
  // widget goes.
  Node::DestroyImmediate(leftNode);
  ASSERT_TRUE(RunUntil([&] { return a.called && b.called && c.called; }));
  EXPECT_EQ(a.img, nullptr) << "the widget went; the callback still hears of it";
  EXPECT_EQ(a.sprite, "remote:left.png");
  EXPECT_EQ(b.img, image_);
  EXPECT_EQ(b.sprite, "remote:right.png");
  EXPECT_EQ(c.sprite, "remote:left.png");
  // Three loads but two entries: both loads of "left" end in the same one.
  EXPECT_EQ(tool().MemoryCacheCount(), 2u);
}

TEST_F(TextureToolTest, HostObjectCarriesTheLoadsAndComesBack) {
  server_.Put("coat.png", Png(1, 1, 1));
  Result r;
  tool().LoadSprite(image_, "coat", false, Into(r));
  Node* host = engine_->SceneRoot()->FindChild(TextureTool::kHostName);
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->GetComponent<TextureTool::MonoStub>(), nullptr);
  Node::DestroyImmediate(host);
  engine_->Step(1.0 / 60);
  // The fetch belongs to the engine and may outlive the host. It is allowed to finish, and one
  // more frame gives a late callback its chance to show up.
  RunUntil([&] { return engine_->Get<WebFetch>().InFlight() == 0; });
  engine_->Step(1.0 / 60);
  EXPECT_FALSE(r.called) << "loads end with their host";
  // Merely asking for the tool makes the host again.
  tool();
  EXPECT_NE(engine_->SceneRoot()->FindChild(TextureTool::kHostName), nullptr);
}

TEST_F(TextureToolTest, HeadIcons) {
  TableJson heads = TableJson::parse(R"({"headSpriteAtlas": "", "headIDs": ["head_1000", "head_1001"]})");
  LoadTable("HeadConfig", &heads);
  Result r;
  tool().LoadHeadIcon(image_, 1001, Into(r));
  EXPECT_EQ(r.sprite, "head_1001");
  // The tables are global, so they are emptied for the tests that follow.
  Global::config_datas.clear();

  // Draws from 0 to 17 map to 1000 + draw, so 5 gives 1005. Those outside are held to the ends: 18
  // gives 1017 and -3 gives 1000.
  struct Case {
    int draw, id;
  } cases[] = {{0, 1000}, {5, 1005}, {17, 1017}, {18, 1017}, {-3, 1000}};
  for (const Case& c : cases) {
    Random::ScriptInts({c.draw});
    EXPECT_EQ(tool().GetRandomHeadIconID(), c.id) << c.draw;
  }
  // Ends the scripted draws, which would otherwise carry over into later tests.
  Random::ClearScript();
}

}  // namespace
}  // namespace rr::test
