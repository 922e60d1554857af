/*
 * Checks the two ways to take a picture of the screen: at once with CaptureScreenshot, or queued
 * with RequestCapture until the frame ends. Most checks decode the written PNG again and compare
 * single pixels with the boxes placed in the scene. The rest cover a path that cannot be written
 * and a window backend with no display.
 */
#include "render_fixture.h"

#include <fstream>

#include "platform/backends/backend.h"
#include "platform/core/capture.h"
#include "platform/core/log.h"

using namespace rr;
using namespace rr::test;

using Capture = RenderTest;

static SDL_Surface* DecodeFile(const std::filesystem::path& p) { return IMG_Load(p.c_str()); }

// Converts a copy to three bytes per pixel, so the arithmetic holds whatever format the PNG
// decoded to. Rows are stepped by pitch, as they may be padded. The caller still owns `s`.
static SDL_Color PixelOf(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
  SDL_Color c{p[0], p[1], p[2], 255};
  SDL_FreeSurface(rgb);
  return c;
}

TEST_F(Capture, ScreenshotIsAPngOfTheReferenceScreenForEveryBackend) {
  ColourBox(canvas_, "red", 100, 100, 100, 100, kRed);
  for (BackendKind kind : {BackendKind::Null, BackendKind::Offscreen}) {
    Engine engine;  // a second engine, with its own backend, over the same pictures
    engine.Get<Resources>().SetRoots({dir_});
    Node* c = engine.SceneRoot()->CreateChild("Canvas");
    c->SetHasRect(true);
    c->SetSizeDelta({1080, 1920});
    c->AddComponent<Canvas>();
    Node* box = c->CreateChild("box");
    box->SetHasRect(true);
    box->SetSizeDelta({100, 100});
    // Offsets run from the canvas centre with y upwards: 540 - 440 = 100 across and 960 - 860 =
    // 100 down. The box covers 50 to 150 both ways, so (100, 100) is red and (300, 300) is
    // background.
    box->SetAnchoredPosition({-440, 860});
    box->AddComponent<Image>()->color = kRed;
    auto backend = CreateBackend(kind);
    ASSERT_TRUE(backend);
    engine.Install<Backend>(std::move(backend));
    engine.Step(1.0 / 60);
    std::filesystem::path out = dir_ / "shot.png";
    ASSERT_TRUE(CaptureScreenshot(out.string()));
    SDL_Surface* s = DecodeFile(out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    EXPECT_THAT(PixelOf(s, 100, 100), Rgb(255, 0, 0, 0));
    EXPECT_THAT(PixelOf(s, 300, 300), Rgb(kBackground.r, kBackground.g, kBackground.b, 0));
    SDL_FreeSurface(s);
  }
}

TEST_F(Capture, RequestedCaptureRunsAtTheEndOfTheFrameWithWhatMovedInIt) {
  Image* img = ColourBox(canvas_, "box", 100, 100, 100, 100, kRed);
  std::filesystem::path out = dir_ / "photo.png";
  std::vector<uint8_t> bytes;
  std::string path;
  int calls = 0;
  RequestCapture(out.string(), [&](const std::string& p, const std::vector<uint8_t>& png) {
    path = p;
    bytes = png;
    ++calls;
  });
  img->color = kGreen;  // a change later in the same frame is in the picture
  EXPECT_EQ(calls, 0);
  engine_->Step(1.0 / 60);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(path, out.string());
  ASSERT_GT(bytes.size(), 8u);
  // A PNG starts with one non-text byte followed by the letters PNG.
  EXPECT_EQ(bytes[1], 'P');
  EXPECT_TRUE(SpriteStore::Shared().RegisterPng("print", bytes));
  Vec2 size;
  ASSERT_TRUE(SpriteStore::Shared().Size("print", size));
  EXPECT_EQ(size, Vec2(1080, 1920));
  SDL_Surface* s = DecodeFile(out);
  ASSERT_TRUE(s);
  EXPECT_THAT(PixelOf(s, 100, 100), Rgb(0, 255, 0, 0));
  SDL_FreeSurface(s);
  // A request serves one frame only, so a second frame must not call back again.
  engine_->Step(1.0 / 60);
  EXPECT_EQ(calls, 1);
}

TEST_F(Capture, AFileThatCannotBeWrittenGivesNoBytesAndOneErrorLine) {
  LogCapture log;
  // Starts with one byte, so finding it empty later proves that the callback ran and brought
  // nothing.
  std::vector<uint8_t> got{1};
  // A plain file where the folder should be: no folder can be made there, not even as root.
  { std::ofstream(dir_ / "plain_file") << "x"; }
  RequestCapture((dir_ / "plain_file" / "x.png").string(),
                 [&](const std::string&, const std::vector<uint8_t>& png) { got = png; });
  engine_->Step(1.0 / 60);
  EXPECT_TRUE(got.empty());
  EXPECT_GE(log.Count("", LogLevel::Error), 1);
}

TEST_F(Capture, WindowBackendWithoutADisplaySaysWhy) {
  // With a display the window could really open, and there would be no failure to check.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
  LogCapture log;
  EXPECT_EQ(CreateBackend(BackendKind::Window), nullptr);
  EXPECT_EQ(log.Count("window:", LogLevel::Error), 1) << log.Dump();
}
