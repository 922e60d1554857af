#include <gtest/gtest.h>

#include "asset_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

using namespace rr;

// 9-slice borders travel from a root's Sprites/slices.json to the sprite's reference.
TEST(SpriteSlices, BordersComeFromTheRootThatHoldsThePicture) {
  rr::testing::AssetFolder a, b;
  a.WritePng("Sprites/按钮红1.png", 320, 120);
  a.Write("Sprites/slices.json", R"({"按钮红1": [56, 40, 50, 30], "ui/panel": [1, 2, 3, 4]})");
  b.WritePng("Sprites/ui/panel.png", 840, 1040);  // another root: its own (missing) list applies
  b.WritePng("Sprites/ui/cell.png", 900, 200);
  b.Write("Sprites/slices.json", R"({"ui/cell": [48, 48, 48], "ui/other": [1, 1, 1, 1]})");
  Engine engine;
  LogCapture log;
  auto& res = engine.Get<Resources>();
  res.SetRoots({a.Path(), b.Path()});
  auto red = res.FindSprite("按钮红1");
  ASSERT_TRUE(red && red->border);
  EXPECT_EQ(*red->border, (std::array<float, 4>{56, 40, 50, 30}));
  auto panel = res.FindSprite("ui/panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->border);
  auto cell = res.FindSprite("ui/cell");  // three numbers: reported, no border
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->border);
  EXPECT_EQ(log.Count("'ui/cell' needs four borders", LogLevel::Error), 1);
}
