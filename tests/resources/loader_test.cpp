/*
 * Tests the Resources loader against real files in temporary folders: JSON, text, bytes, sprites
 * and prefabs, loaded at once or in the background. The fixture points the loader at its own root
 * and captures the log, and many tests check both the result and the exact number of error lines,
 * so an extra or repeated message fails them. Background loads take two steps: workers read the
 * files, then an engine frame on the main thread runs the callbacks. Tests therefore call
 * WaitForWorkers before Step; stepping first could find nothing to deliver yet.
 */
#include <gtest/gtest.h>

#include <set>

#include "asset_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"

using namespace rr;
using rr::testing::AssetFolder;

namespace {
constexpr double kFrame = 1.0 / 60;

int Errors(const LogCapture& log) { return log.Count("", LogLevel::Error); }

// Plays the part of game code that starts a load and may be destroyed before the result comes; got
// counts the callbacks that reached it.
struct Owner : Component {
  RR_COMPONENT(Owner)
  int got = 0;
};

struct LoaderTest : ::testing::Test {
  Engine engine;
  AssetFolder assets;
  // Bound from engine, so engine must be declared above it: members are initialised in declaration
  // order.
  Resources& res = engine.Get<Resources>();
  LogCapture log;
  LoaderTest() { res.SetRoots({assets.Path()}); }
  // Lets every background read post its completion, then runs one frame to deliver them.
  void Deliver() {
    res.WaitForWorkers();
    engine.Step(kFrame);
  }
};
}  // namespace

TEST_F(LoaderTest, LoadJsonKeepsMemberOrderAndSharesOneCachedCopy) {
  assets.Write("Data/ItemConfig.json", R"({"zeta": 1, "alpha": [1, 2], "mid": "x"})");
  JsonPtr a = res.LoadJson("Data/ItemConfig");
  ASSERT_NE(a, nullptr);
  std::vector<std::string> keys;
  for (auto& [k, v] : a->items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  // Comparing the pointers, not the contents, shows that the second load returned the same object
  // and not an equal copy.
  EXPECT_EQ(res.LoadJson("Data/ItemConfig"), a);
  EXPECT_EQ(Errors(log), 0) << log.Dump();
}

TEST_F(LoaderTest, RootsAreSearchedInOrderAndAnAddedRootComesFirst) {
  AssetFolder generated, override_;
  assets.Write("Data/T.json", R"({"from": "source"})");
  generated.Write("Data/T.json", R"({"from": "generated"})");
  generated.Write("Data/OnlyGenerated.json", R"({"from": "generated"})");
  res.SetRoots({assets.Path(), generated.Path()});
  // Both roots hold Data/T, so the earlier one in the list wins; OnlyGenerated falls through to
  // the second.
  EXPECT_EQ((*res.LoadJson("Data/T"))["from"], "source");
  EXPECT_EQ((*res.LoadJson("Data/OnlyGenerated"))["from"], "generated");
  override_.Write("Data/T.json", R"({"from": "setting"})");
  res.AddRootFirst(override_.Path());
  // Data/T was already loaded from the source root, so the new root has to win over that earlier
  // result as well.
  EXPECT_EQ((*res.LoadJson("Data/T"))["from"], "setting");
}

TEST_F(LoaderTest, TextAndBytesLoadByExactPathOrUsualExtension) {
  assets.Write("Data/notes.txt", "hello");
  // The explicit length keeps the zero byte; without it the string would end after "O".
  assets.Write("Audio/BG.ogg", std::string("O\0g", 3));
  EXPECT_EQ(res.LoadText("Data/notes.txt"), "hello");
  EXPECT_EQ(res.LoadText("Data/notes"), "hello");
  EXPECT_EQ(res.LoadBytes("Audio/BG"), (Bytes{'O', 0, 'g'}));
  auto file = res.FindFile("Audio/BG", {".wav", ".ogg"});
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename(), "BG.ogg");
}

TEST_F(LoaderTest, MissingAssetGivesNothingAndOneErrorNamingIt) {
  EXPECT_EQ(res.LoadJson("Data/NoSuchTable"), nullptr);
  EXPECT_EQ(Errors(log), 1) << log.Dump();
  EXPECT_EQ(log.Count("Data/NoSuchTable.json", LogLevel::Error), 1);
  log.Clear();
  EXPECT_FALSE(res.LoadText("Data/NoSuchText"));
  EXPECT_EQ(res.LoadPrefab("Prefabs/NoSuchView"), nullptr);
  EXPECT_EQ(Errors(log), 2) << log.Dump();
}

TEST_F(LoaderTest, MalformedJsonGivesNothingAndOneErrorWithFileAndPosition) {
  // The cut-off word sits on the third line of the text, which is the line the error must name.
  assets.Write("Data/Broken.json", "{\n  \"a\": 1,\n  \"b\": tru\n}");
  EXPECT_EQ(res.LoadJson("Data/Broken"), nullptr);
  ASSERT_EQ(Errors(log), 1) << log.Dump();
  const std::string& line = log.Lines().back().text;
  EXPECT_NE(line.find("Data/Broken.json"), std::string::npos) << line;
  EXPECT_NE(line.find("line 3"), std::string::npos) << line;
  // A broken file is not cached as if it were good.
  assets.Write("Data/Broken.json", R"({"a": 1})");
  EXPECT_NE(res.LoadJson("Data/Broken"), nullptr);
}

TEST_F(LoaderTest, PathsFromDataNeverLeaveTheRoots) {
  AssetFolder outside;
  outside.Write("secret.json", R"({"secret": true})");
  std::string escape = "../" + outside.Path().filename().string() + "/secret";
  // Climbing by "..", absolute paths, drive letters, backslashes, an embedded zero byte and an
  // empty path must all be turned away. The zero-byte case gives its length of 8 so that the "b"
  // after the zero is kept. The absolute path into outside leads to a file that does exist, so its
  // failure can't be put down to a missing file.
  const std::string cases[] = {escape,
                               "Data/../../x",
                               "..",
                               outside.Path().string() + "/secret",
                               "/etc/passwd",
                               "C:/Windows/win",
                               "Data\\..\\x",
                               std::string("Data/a\0b", 8),
                               ""};
  for (const std::string& path : cases) {
    log.Clear();
    EXPECT_EQ(res.LoadJson(path), nullptr) << path;
    EXPECT_FALSE(res.LoadText(path)) << path;
    EXPECT_FALSE(res.FindSprite(path)) << path;
    // One refusal for each of the three calls above, and no other error: a refused path must not
    // also be reported as not found.
    EXPECT_EQ(log.Count("refused", LogLevel::Error), 3) << path << "\n" << log.Dump();
    EXPECT_EQ(Errors(log), 3) << path << "\n" << log.Dump();
  }
  // "." parts are harmless and stay inside.
  assets.Write("Data/Ok.json", "{}");
  EXPECT_NE(res.LoadJson("./Data/./Ok"), nullptr);
}

TEST_F(LoaderTest, SpritesByNameIncludingNonAsciiAndAtlasFrames) {
  assets.WritePng("Sprites/按钮红1.png", 240, 96);
  assets.WritePng("Sprites/ui/btn_green.png", 200, 80);
  assets.WritePng("Sprites/heads.png", 512, 512);
  assets.Write("Sprites/heads.atlas.json",
               R"({"image": "heads.png", "frames": {"head_1000": {"x": 64, "y": 0, "w": 64, "h": 72}}})");

  auto plain = res.FindSprite("按钮红1");
  ASSERT_TRUE(plain);
  // A whole picture has no rect, and its size comes from the PNG header. A frame has a rect and
  // takes its size from it, so the one below is 64 by 72 and not 512 by 512.
  EXPECT_FALSE(plain->rect);
  EXPECT_EQ(plain->size, Vec2(240, 96));

  auto folder = res.FindSprite("ui/btn_green");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->size, Vec2(200, 80));

  auto frame = res.FindSprite("heads/head_1000");
  ASSERT_TRUE(frame);
  EXPECT_EQ(std::filesystem::path(frame->file).filename(), "heads.png");
  EXPECT_EQ(frame->rect, (Rect{64, 0, 64, 72}));
  EXPECT_EQ(frame->size, Vec2(64, 72));
  EXPECT_EQ(Errors(log), 0) << log.Dump();

  EXPECT_FALSE(res.FindSprite("heads/head_9999"));
  EXPECT_FALSE(res.FindSprite("heads/head_9999"));  // cached miss: reported once
  EXPECT_EQ(Errors(log), 1) << log.Dump();
  // Passing false asks without reporting, so the error count stays at 1.
  EXPECT_FALSE(res.FindSprite("quiet_probe", false));
  EXPECT_EQ(Errors(log), 1);
}

TEST_F(LoaderTest, AtlasWhoseImageClimbsOutIsRefused) {
  AssetFolder outside;
  outside.WritePng("x.png", 8, 8);
  // From Sprites the first ".." reaches the root and the second leaves it.
  assets.Write("Sprites/evil.atlas.json", R"({"image": "../../)" + outside.Path().filename().string() +
                                              R"(/x.png", "frames": {"a": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
  EXPECT_FALSE(res.FindSprite("evil/a"));
  EXPECT_EQ(log.Count("refused atlas image", LogLevel::Error), 1) << log.Dump();
}

TEST_F(LoaderTest, SetNativeSizeUsesTheSpriteSize) {
  assets.WritePng("Sprites/btn.png", 321, 123);
  assets.WritePng("Sprites/atlas.png", 64, 64);
  assets.Write("Sprites/atlas.atlas.json",
               R"({"image": "atlas.png", "frames": {"dot": {"x": 4, "y": 4, "w": 10, "h": 12}}})");
  Node* n = engine.SceneRoot()->CreateChild("img");
  n->SetHasRect(true);
  auto* img = n->AddComponent<Image>();
  img->sprite = "btn";
  img->SetNativeSize();
  EXPECT_EQ(n->RectSize(), Vec2(321, 123));
  img->sprite = "atlas/dot";
  img->SetNativeSize();
  EXPECT_EQ(n->RectSize(), Vec2(10, 12));
}

TEST_F(LoaderTest, AsyncResultsArriveInALaterFrameEachWithItsOwnContent) {
  // Sizes differ by orders of magnitude so the workers finish them in no particular order.
  std::map<std::string, size_t> sizes = {{"Big", 200000}, {"Small", 1}, {"Mid", 2000}, {"Tiny", 0}};
  for (auto& [name, n] : sizes) {
    std::string body = "{\"name\": \"" + name + "\", \"rows\": [";
    for (size_t i = 0; i < n; ++i) body += (i ? ",1" : "1");
    assets.Write("Data/" + name + ".json", body + "]}");
  }
  assets.Write("Data/raw.txt", "raw text");
  std::map<std::string, size_t> got;
  std::optional<std::string> text;
  for (auto& [name, n] : sizes)
    res.LoadJsonAsync("Data/" + name, [&got, name = name](JsonPtr j) {
      // A failed ASSERT only leaves this callback, so the test goes on and the missing entry shows
      // up when got is compared with sizes.
      ASSERT_NE(j, nullptr);
      EXPECT_EQ((*j)["name"], name);
      got[name] = (*j)["rows"].size();
    });
  res.LoadTextAsync("Data/raw.txt", [&](std::optional<std::string> t) { text = t; });
  EXPECT_TRUE(got.empty());  // never inside the call
  res.WaitForWorkers();
  EXPECT_TRUE(got.empty());  // nor on a worker: only when the main thread runs a frame
  engine.Step(kFrame);
  EXPECT_EQ(got, sizes);
  EXPECT_EQ(text, "raw text");
  // The async result fills the cache that synchronous loads share.
  JsonPtr again;
  // Even a cached result waits for the next frame, so a callback never runs inside the call that
  // asked for it. There is no WaitForWorkers here: a cached result must be ready by the next step.
  res.LoadJsonAsync("Data/Big", [&](JsonPtr j) { again = j; });
  EXPECT_EQ(again, nullptr);
  engine.Step(kFrame);
  EXPECT_EQ(again, res.LoadJson("Data/Big"));
  EXPECT_EQ(Errors(log), 0) << log.Dump();
}

TEST_F(LoaderTest, AsyncFailuresDeliverNothingWithOneErrorLine) {
  assets.Write("Data/Broken.json", "[1, 2,");
  int calls = 0;
  // Adds 1 for a null result and 100 for a real one, so a total of 4 means four calls, each with
  // nothing.
  res.LoadJsonAsync("Data/Missing", [&](JsonPtr j) { calls += j ? 100 : 1; });
  res.LoadJsonAsync("Data/Broken", [&](JsonPtr j) { calls += j ? 100 : 1; });
  res.LoadPrefabAsync("Prefabs/Missing", [&](PrefabPtr p) { calls += p ? 100 : 1; });
  res.LoadJsonAsync("../escape", [&](JsonPtr j) { calls += j ? 100 : 1; });
  Deliver();
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(Errors(log), 4) << log.Dump();
  EXPECT_EQ(log.Count("Data/Broken.json: malformed JSON at line 1", LogLevel::Error), 1) << log.Dump();
}

TEST_F(LoaderTest, CompletionForADestroyedOwnerIsDropped) {
  assets.Write("Data/T.json", R"({"v": 1})");
  assets.Write("Prefabs/P.json", R"({"name": "P"})");
  Node* n = engine.SceneRoot()->CreateChild("owner");
  Owner* owner = n->AddComponent<Owner>();
  bool livingGot = false;
  // Owners are passed by id: the component's id twice, its node's id once, and the living scene
  // root for the one load that must get through.
  res.LoadJsonAsync(
      "Data/T", [owner](JsonPtr) { owner->got++; }, owner->GetID());
  res.LoadPrefabAsync(
      "Prefabs/P", [owner](PrefabPtr) { owner->got++; }, n->GetID());
  res.LoadTextAsync(
      "Data/T", [owner](std::optional<std::string>) { owner->got++; }, owner->GetID());
  res.LoadJsonAsync(
      "Data/T", [&](JsonPtr j) { livingGot = j != nullptr; }, engine.SceneRoot()->GetID());
  Node::DestroyImmediate(n);  // before any completion runs; the callbacks would touch freed memory
  Deliver();
  EXPECT_TRUE(livingGot);
  EXPECT_EQ(Errors(log), 0) << log.Dump();
}

TEST(LoaderLifetime, DestroyingTheEngineWithReadsInFlightIsSafe) {
  AssetFolder assets;
  std::string big(1 << 20, ' ');
  // A megabyte of spaces makes the file slow to parse while holding one number, so reads are
  // likely still running when the engine goes.
  assets.Write("Data/Big.json", "[" + big + "1]");
  bool called = false;
  {
    Engine engine;
    auto& res = engine.Get<Resources>();
    res.SetRoots({assets.Path()});
    for (int i = 0; i < 8; ++i) res.LoadJsonAsync("Data/Big", [&](JsonPtr) { called = true; });
  }
  EXPECT_FALSE(called);
}

TEST(LoaderDefaults, ExamplePrefabLoadsFromTheSourceAssets) {
  // No roots are set here, so the loader's default roots are what is tested.
  Engine engine;
  LogCapture log;
  PrefabPtr p = engine.Get<Resources>().LoadPrefab("Prefabs/Example");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ErrorCount(), 0);
  EXPECT_EQ(Errors(log), 0) << log.Dump();
  EXPECT_EQ(p->Template().Name(), "Example");
}

TEST_F(LoaderTest, MissingGeneratedKindsFollowTheirStampsAndAnExplainedMissIsNotRepeated) {
  struct Case {
    std::vector<const char*> stamps;
    std::vector<std::string> missing;
  } cases[] = {
      {{}, {"pictures", "the model girl", "sounds"}},
      {{"Sprites/.stamp"}, {"the model girl", "sounds"}},
      {{"Sprites/.stamp", "Sprites/girl/.stamp", "Audio/.stamp"}, {}},
      {{"Audio/.stamp", "Sprites/girl/.stamp"}, {"pictures"}},
  };
  for (const Case& c : cases) {
    AssetFolder generated;
    // The stamps are empty files: only their presence counts. With just Sprites/.stamp, the
    // pictures are there while the model and the sounds are still reported.
    for (const char* stamp : c.stamps) generated.Write(stamp, "");
    EXPECT_EQ(Resources::MissingGeneratedKinds(generated.Path()), c.missing) << ::testing::PrintToString(c.stamps);
  }
  EXPECT_FALSE(res.FindSprite("ui/nowhere"));
  EXPECT_EQ(log.Count("cannot find sprite 'ui/nowhere'", LogLevel::Error), 1);
  res.SetMissingPicturesExplained(true);
  // With the flag set, a new miss still finds nothing but adds no line, so the total stays at the
  // 1 from before.
  EXPECT_FALSE(res.FindSprite("ui/gone"));
  EXPECT_EQ(Errors(log), 1) << log.Dump();
}
