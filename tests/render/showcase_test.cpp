#include "showcase_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/capture.h"
#include "platform/backends/offscreen.h"
#include "platform/core/widgets.h"
#include "render_fixture.h"

using namespace rr;
using namespace rr::test;

using Showcase = RenderTest;

// Builds the showcase, lets its effects run for half a second and checks what it shows. With
// RR_SHOWCASE_PNG set, the capture is also written there (docs/screenshots/showcase.png).
TEST_F(Showcase, EveryWidgetKindAndLanguageShows) {
  LogCapture log;
  Node* root = showcase::Build(*engine_, dir_);
  ASSERT_TRUE(root) << log.Dump();
  for (int i = 0; i < 30; ++i) engine_->Step(1.0 / 60);
  Render();
  EXPECT_EQ(log.Count("", LogLevel::Error), 0) << log.Dump();

  SDL_Color bg{0x1E, 0x1A, 0x2E, 255};
  auto inkOf = [&](const char* path) {
    Node* n = root->Find(path);
    EXPECT_TRUE(n) << path;
    if (!n) return 0;
    Vec2 c[4];
    n->WorldCorners(c);
    // The canvas sits at the screen centre with y up.
    int x0 = int(std::min(c[0].x, c[2].x) + 540), x1 = int(std::max(c[0].x, c[2].x) + 540);
    int y0 = int(960 - std::max(c[0].y, c[2].y)), y1 = int(960 - std::min(c[0].y, c[2].y));
    return InkIn(x0, y0, x1, y1, bg);
  };
  for (int i = 0; i < 17; ++i) {
    std::string row = "lang" + std::to_string(i) + "/sample";
    EXPECT_GT(inkOf(row.c_str()), 150) << row;
  }
  for (const char* part : {"rect", "sprite", "hue120", "hue240", "rotated", "fillR", "sliced", "spriteMask", "scroll",
                           "group", "shine", "btnStart", "toggle", "input"})
    EXPECT_GT(inkOf(part), 500) << part;

  // The hue-shifted dress is another colour than the plain one at the same spot.
  SDL_Color plain = At(300, 250), shifted = At(480, 250);
  EXPECT_GT(std::abs(plain.r - shifted.r) + std::abs(plain.g - shifted.g) + std::abs(plain.b - shifted.b), 120);
  // The sprite mask leaves the bottom corners of its square empty and fills its middle.
  EXPECT_EQ(InkIn(42, 820, 60, 838, bg), 0);
  EXPECT_EQ(InkIn(220, 820, 258, 838, bg), 0);
  EXPECT_GT(InkIn(120, 700, 180, 760, bg), 3500);

  if (const char* out = std::getenv("RR_SHOWCASE_PNG")) {
    engine_->Install<Backend>(CreateBackend(BackendKind::Offscreen));
    EXPECT_TRUE(CaptureScreenshot(out));
  }
}
