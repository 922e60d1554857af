// The software renderer's shortcuts must draw exactly the pixels of the plain calls: every case
// is drawn with them and without them and the two frames are compared pixel for pixel.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/backends/renderer.h"
#include "platform/core/world.h"
#include "render_fixture.h"

using namespace rr;
using namespace rr::test;

namespace {

enum class Expect { Plain, Strips, Fills, Pixels };

struct ShortcutCase {
  const char* name;
  std::function<void(Node* canvas)> build;  // the scene, on a canvas of 1080 x 1920
  Expect taken;                             // the shortcut the case takes, if any
};

void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

// A line in the canvas's space, centred on the screen (y up).
LineRenderer* Line(Node* parent, std::vector<Vec3> points, float width, Color colour) {
  Node* n = parent->CreateChild("line");
  n->SetHasRect(true);
  n->SetSizeDelta({10, 10});
  auto* line = n->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->width = width;
  line->color = colour;
  line->points = std::move(points);
  return line;
}

// Points spread over and beyond the screen by a fixed sequence, so a road crosses itself.
std::vector<Vec3> Scattered(int count, uint32_t seed) {
  std::vector<Vec3> pts;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    float x = float(seed >> 8 & 0x7FF) / 2047.f * 1400 - 700;
    seed = seed * 1664525u + 1013904223u;
    float y = float(seed >> 8 & 0x7FF) / 2047.f * 2300 - 1150;
    pts.push_back({x, y, 0});
  }
  return pts;
}

constexpr Color kRoad{1, 1, 1, 0.7f}, kBrown{0.44f, 0.26f, 0.12f, 0.55f};

// A picture on the canvas, centred at (cx, cy) in screen pixels.
Image* Picture(Node* parent, const char* sprite, float cx, float cy, float w, float h, Color tint) {
  Node* n = parent->CreateChild(sprite);
  n->SetHasRect(true);
  n->SetSizeDelta({w, h});
  n->SetAnchoredPosition({cx - 540, 960 - cy});
  auto* img = n->AddComponent<Image>();
  img->sprite = sprite;
  img->color = tint;
  return img;
}

// Something with detail beneath the plain pictures, so that how they blend shows.
void Underneath(Node* c) {
  Picture(c, "dots", 540, 960, 900, 1500, kWhite);
  Picture(c, "dots", 300, 400, 480, 480, {0.9f, 0.5f, 0.1f, 0.8f});
}

// A picture stretched to 800 x 1000 inside a mask of 500 x 700, which cuts it.
void CutByMask(Node* c, const char* sprite, Color tint) {
  Node* m = c->CreateChild("mask");
  m->SetHasRect(true);
  m->SetSizeDelta({500, 700});
  m->AddComponent<Mask>()->showMaskGraphic = false;
  Node* inner = m->CreateChild("inner");
  inner->SetHasRect(true);
  inner->SetSizeDelta({800, 1000});
  auto* img = inner->AddComponent<Image>();
  img->sprite = sprite;
  img->color = tint;
}

const ShortcutCase kCases[] = {
    {"a translucent road across and beyond the screen, crossing itself",
     [](Node* c) { Line(c, Scattered(14, 7), 9, kRoad); }, Expect::Strips},
    {"steep, shallow and exactly upright or level segments in one line",
     [](Node* c) {
       Line(c, {{-500, 900, 0}, {-490, -900, 0}, {520, -915, 0}, {520, -400, 0}, {-300, -400, 0}, {200, 700, 0}}, 12,
            kBrown);
     },
     Expect::Strips},
    {"a zigzag whose sharp turns fold the line over itself",
     [](Node* c) {
       std::vector<Vec3> pts;
       for (int i = 0; i < 12; ++i) pts.push_back({i % 2 ? 450.f : -450.f, 800.f - i * 140.f, 0});
       Line(c, pts, 16, kRoad);
     },
     Expect::Strips},
    {"a road inside a rect mask",
     [](Node* c) {
       Node* m = c->CreateChild("mask");
       m->SetHasRect(true);
       m->SetSizeDelta({600, 900});
       m->SetAnchoredPosition({40, -60});
       m->AddComponent<Mask>()->showMaskGraphic = false;
       Line(m, Scattered(10, 99), 10, kRoad);
     },
     Expect::Strips},
    {"a road in a cached subtree, drawn into its picture",
     [](Node* c) {
       Node* group = c->CreateChild("group");
       group->SetHasRect(true);
       group->SetSizeDelta({1080, 1920});
       group->AddComponent<DrawCache>();
       Image* under = group->CreateChild("under")->AddComponent<Image>();
       under->node()->SetHasRect(true);
       under->node()->SetSizeDelta({700, 1200});
       under->color = {0.2f, 0.5f, 0.8f, 0.8f};
       Line(group, Scattered(8, 1234), 9, kRoad);
       Line(group, Scattered(6, 4321), 14, kBrown);
     },
     Expect::Strips},
    {"a translucent radial fill without a picture (halves of upright rectangles)",
     [](Node* c) {
       Node* n = c->CreateChild("fan");
       n->SetHasRect(true);
       n->SetSizeDelta({900, 900});
       auto* img = n->AddComponent<Image>();
       img->type = Image::Type::Filled;
       img->fillMethod = Image::FillMethod::Radial360;
       img->fillAmount = 0.8f;
       img->color = {0.9f, 0.3f, 0.6f, 0.6f};
     },
     Expect::Plain},
    {"a plain white picture tinted and faded over the whole screen (a dimmer)",
     [](Node* c) {
       Underneath(c);
       Picture(c, "white", 540, 960, 1080, 1920, {0.16f, 0.06f, 0.24f, 0.78f});
     },
     Expect::Fills},
    {"a plain picture tinted and opaque (a backdrop)",
     [](Node* c) {
       Underneath(c);
       Picture(c, "white", 500, 900, 700, 1100, {0.97f, 0.85f, 0.93f, 1});
     },
     Expect::Fills},
    {"a translucent plain picture stretched, untinted: stays a copy",
     [](Node* c) {
       Underneath(c);
       Picture(c, "veil", 560, 1000, 810, 1333, kWhite);
     },
     Expect::Plain},
    {"a translucent plain picture stretched and faded",
     [](Node* c) {
       Underneath(c);
       Picture(c, "veil", 560, 1000, 810, 1333, {1, 1, 1, 0.6f});
     },
     Expect::Fills},
    {"a translucent plain picture at its own size, untinted: another blitter, stays a copy",
     [](Node* c) {
       Underneath(c);
       Picture(c, "veil", 540, 960, 64, 64, kWhite);
     },
     Expect::Plain},
    {"a stretched plain picture cut by a mask: stays a copy",
     [](Node* c) {
       Underneath(c);
       CutByMask(c, "white", {0.2f, 0.7f, 0.4f, 0.6f});
     },
     Expect::Plain},
    {"a soft picture stretched, tinted and faded over a detailed floor (a pulsing glow)",
     [](Node* c) {
       Underneath(c);
       Picture(c, "glow", 540, 960, 980, 980, {1, 0.84f, 0.94f, 0.55f});
     },
     Expect::Pixels},
    {"a picture at its own size, faded",
     [](Node* c) {
       Underneath(c);
       Picture(c, "dots", 333, 777, 96, 96, {1, 1, 1, 0.4f});
       Picture(c, "glow", 600, 1200, 256, 256, {1, 1, 1, 0.7f});
     },
     Expect::Pixels},
    {"a picture shrunk and tinted, colour only",
     [](Node* c) {
       Underneath(c);
       Picture(c, "glow", 700, 500, 150, 90, {0.3f, 0.9f, 0.5f, 1});
     },
     Expect::Pixels},
    {"a stretched tinted picture cut by a mask (SDL moves a cut stretch its own way)",
     [](Node* c) {
       Underneath(c);
       CutByMask(c, "glow", {0.8f, 0.7f, 0.4f, 0.6f});
     },
     Expect::Plain},
};

// A frame drawn with the shortcuts or without them.
class ComparedFrames : public RenderTest {
 protected:
  // The second frame's pixels (a cached subtree's picture and the frame's still start are made
  // on it); the first frame, drawn draw by draw, into `first` when asked.
  std::vector<uint32_t> Frame(bool shortcuts, SceneRenderer::Stats* stats, std::vector<uint32_t>* first = nullptr,
                              SceneRenderer::Stats* firstStats = nullptr) {
    target_.Scene()->SetSoftwareShortcuts(shortcuts);
    target_.Scene()->DropTextures();
    Render();
    if (first) *first = Pixels();
    if (firstStats) *firstStats = target_.Scene()->LastStats();
    Render();
    *stats = target_.Scene()->LastStats();
    return Pixels();
  }
  std::vector<uint32_t> Pixels() const { return PixelsOf(target_); }
};

class SoftwareShortcuts : public ComparedFrames, public ::testing::WithParamInterface<ShortcutCase> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteSprite("white", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    WriteSprite("veil", 64, 64, [](int, int) { return 0x9060C0E0u; });
    WriteSprite("dots", 96, 96, [](int x, int y) { return (x / 6 + y / 6) % 2 ? 0xFF2050C0u : 0x80F0F020u; });
    // Soft light: alpha falling from the middle, colour varying, so every blend sum shows.
    WriteSprite("glow", 256, 256, [](int x, int y) {
      float d = std::hypot(x - 127.5f, y - 127.5f) / 128;
      uint32_t a = uint32_t(std::clamp(1 - d, 0.f, 1.f) * 255);
      return a << 24 | uint32_t(255 - x / 2) << 16 | uint32_t(128 + y / 2) << 8 | uint32_t(x ^ y);
    });
  }
};

TEST_P(SoftwareShortcuts, DrawTheSamePixelsAsThePlainCalls) {
  const ShortcutCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(target_.Ok());
  c.build(canvas_);
  SceneRenderer::Stats plainStats, fastStats, plainFirstStats, fastFirstStats;
  std::vector<uint32_t> plainFirst, fastFirst;
  std::vector<uint32_t> plain = Frame(false, &plainStats, &plainFirst, &plainFirstStats);
  std::vector<uint32_t> fast = Frame(true, &fastStats, &fastFirst, &fastFirstStats);

  // Both frames: the first is drawn draw by draw, the second (on the software renderer) from
  // the still start kept as a picture.
  const uint32_t background =
      0xFF000000u | uint32_t(kBackground.r) << 16 | uint32_t(kBackground.g) << 8 | uint32_t(kBackground.b);
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second frame" : "first frame");
    const std::vector<uint32_t>& a = second ? plain : plainFirst;
    const std::vector<uint32_t>& b = second ? fast : fastFirst;
    int drawn = 0, differ = 0, first = -1;
    for (size_t i = 0; i < a.size(); ++i) {
      drawn += a[i] != background;
      if (a[i] != b[i]) {
        ++differ;
        if (first < 0) first = int(i);
      }
    }
    EXPECT_GT(drawn, 5000) << "the scene draws nothing to compare";
    EXPECT_EQ(differ, 0) << "first at x " << first % 1080 << ", y " << first / 1080 << ": plain " << std::hex
                         << (first >= 0 ? a[size_t(first)] : 0) << ", shortcut " << (first >= 0 ? b[size_t(first)] : 0);
  }
  EXPECT_EQ(plainStats.strips + plainStats.fills, 0);
  EXPECT_EQ(fastStats.strips > 0, c.taken == Expect::Strips) << fastStats.strips << " triangles cut";
  EXPECT_EQ(fastStats.fills > 0, c.taken == Expect::Fills) << fastStats.fills << " pictures filled";
  EXPECT_EQ(plainFirstStats.onPixels, 0);
  if (c.taken == Expect::Pixels) {
    EXPECT_GT(fastFirstStats.onPixels, 0) << "not drawn on the pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftwareShortcuts, ::testing::ValuesIn(kCases));

}  // namespace

namespace {

// The frame's still start kept as a picture, and draws beneath an opaque screen-wide one left out.
class FrameShortcuts : public RenderTest {
 protected:
  // Three translucent layers over the whole screen, a box that moves every frame above them, and
  // a layer whose colour a step can change.
  void SetUp() override {
    RenderTest::SetUp();
    for (int i = 0; i < 3; ++i) ColourBox(canvas_, "veil", 540, 960, 1080, 1920, {0.2f * i, 0.5f, 0.9f, 0.4f});
    tinted_ = ColourBox(canvas_, "tinted", 540, 700, 800, 800, {1, 0.6f, 0.2f, 0.5f});
    mover_ = ColourBox(canvas_, "mover", 100, 1500, 120, 120, kRed);
  }
  // Plays `frames` frames, the box moving and `step` run before each; the last frame's pixels.
  std::vector<uint32_t> Play(bool shortcuts, int frames, const std::function<void(int)>& step,
                             std::vector<SceneRenderer::Stats>* stats) {
    target_.Scene()->DropTextures();
    target_.Scene()->SetSoftwareShortcuts(shortcuts);
    mover_->node()->SetAnchoredPosition({-440, -540});
    tinted_->color = {1, 0.6f, 0.2f, 0.5f};
    for (int f = 0; f < frames; ++f) {
      step(f);
      mover_->node()->SetAnchoredPosition({-440.f + 37 * f, -540});
      Render();
      stats->push_back(target_.Scene()->LastStats());
    }
    SDL_Surface* s = target_.Surface();
    const auto* p = static_cast<const uint32_t*>(s->pixels);
    return std::vector<uint32_t>(p, p + size_t(s->w) * s->h);
  }
  static int Differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
  Image* tinted_ = nullptr;
  Image* mover_ = nullptr;
};

TEST_F(FrameShortcuts, TheStillStartIsShownAsOnePictureOfTheSamePixelsAndGoesWhenItChanges) {
  ASSERT_EQ(target_.Surface()->pitch, target_.Surface()->w * 4);
  // Frame 5 changes a layer of the still start (the picture goes, one of the veils alone is made);
  // 6 finds the layer still again and makes the picture with it; 7 keeps that.
  for (int last : {4, 5, 6, 7}) {
    SCOPED_TRACE(last);
    auto step = [this](int f) {
      if (f == 5) tinted_->color = {0.3f, 0.9f, 0.4f, 0.7f};
    };
    std::vector<SceneRenderer::Stats> plainStats, fastStats;
    std::vector<uint32_t> plain = Play(false, last + 1, step, &plainStats);
    std::vector<uint32_t> fast = Play(true, last + 1, step, &fastStats);
    EXPECT_EQ(Differ(plain, fast), 0);
    EXPECT_EQ(plainStats.back().still, 0);
    // The first frame has nothing to compare with; from the second the layers beneath the box
    // held still (the background, three veils, the tinted layer).
    EXPECT_EQ(fastStats[0].still, 0);
    EXPECT_EQ(fastStats[1].still, 4);
    EXPECT_EQ(fastStats.back().still, last == 5 ? 3 : 4);
  }
}

TEST_F(FrameShortcuts, DrawsBeneathAnOpaqueScreenWideDrawAreLeftOut) {
  WriteSprite("backdrop", 8, 8, [](int x, int y) { return (x + y) % 2 ? 0xFF303040u : 0xFF605070u; });
  Node* top = CanvasNode("top", 10);
  Box(top, "backdrop", 540, 960, 1080, 1920)->AddComponent<Image>()->sprite = "backdrop";
  ColourBox(top, "card", 540, 960, 400, 300, {1, 1, 1, 0.8f});
  std::vector<SceneRenderer::Stats> plainStats, fastStats;
  std::vector<uint32_t> plain = Play(
      false, 3, [](int) {}, &plainStats);
  std::vector<uint32_t> fast = Play(
      true, 3, [](int) {}, &fastStats);
  EXPECT_EQ(Differ(plain, fast), 0);
  // The three veils, the tinted layer and the box of the canvas beneath.
  EXPECT_EQ(plainStats.back().covered, 5);
  EXPECT_EQ(fastStats.back().covered, 5);
}

}  // namespace

namespace {

// Turned pictures are copied turned on the software renderer instead of drawn as two textured
// triangles. The two sample the picture a little differently, so the frames are compared with
// a bound: the picture is a smooth ramp (red across, green down, alpha falling off towards a
// round edge), in which sampling a texel off changes a channel by one step of the ramp; a wrong
// turn, mirror, size or tint changes most pixels by far more.
struct TurnCase {
  const char* name;
  float angle;        // degrees about the picture's centre
  Vec3 scale;         // the picture's own scale
  float parentAngle;  // a turned parent
  Vec3 parentScale;   // a squashed parent shears a turned picture
  Color tint;
  bool copied;  // whether the picture can go the quick way
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

const TurnCase kTurnCases[] = {
    {"turned a little", 17, {1, 1, 1}, 0, {1, 1, 1}, kWhite, true},
    {"turned past a right angle, squashed", 128, {1, 0.6f, 1}, 0, {1, 1, 1}, kWhite, true},
    {"mirrored left to right", -63, {-1, 1, 1}, 0, {1, 1, 1}, kWhite, true},
    {"mirrored top to bottom, stretched", 221, {1.3f, -1, 1}, 0, {1, 1, 1}, kWhite, true},
    {"mirrored both ways", 35, {-1, -1, 1}, 0, {1, 1, 1}, kWhite, true},
    {"tinted and half see-through", 300, {1, 1, 1}, 0, {1, 1, 1}, {0.6f, 0.9f, 0.4f, 0.5f}, true},
    {"squashed, turned by a turned parent", 20, {1, 0.7f, 1}, 25, {1, 1, 1}, kWhite, true},
    {"turned in a squashed parent: sheared, stays triangles", 40, {1, 1, 1}, 0, {1, 0.5f, 1}, kWhite, false},
};

class TurnedPictures : public ComparedFrames, public ::testing::WithParamInterface<TurnCase> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteSprite("ramp", 128, 128, [](int x, int y) {
      float d = std::hypot(x - 63.5f, y - 63.5f);
      uint32_t a = uint32_t(std::clamp((64 - d) * 16, 0.f, 255.f));
      return a << 24 | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | 0x60u;
    });
  }
};

TEST_P(TurnedPictures, LookTheSameAsTheTriangles) {
  const TurnCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(target_.Ok());
  // Over a checked floor, so that how the picture's edge blends shows.
  WriteSprite("floor", 96, 96, [](int x, int y) { return (x / 8 + y / 8) % 2 ? 0xFF303030u : 0xFFD0D0D0u; });
  auto* floor = ColourBox(canvas_, "floor", 540, 960, 1080, 1920, kWhite);
  floor->sprite = "floor";
  Node* parent = Box(canvas_, "parent", 560, 900, 10, 10);
  parent->SetLocalEulerAngles({0, 0, c.parentAngle});
  parent->SetLocalScale(c.parentScale);
  Node* pic = Box(parent, "ramp", 0, 0, 620, 620);
  pic->SetLocalEulerAngles({0, 0, c.angle});
  pic->SetLocalScale(c.scale);
  auto* img = pic->AddComponent<Image>();
  img->sprite = "ramp";
  img->color = c.tint;

  SceneRenderer::Stats plainStats, fastStats;
  std::vector<uint32_t> plain = Frame(false, &plainStats);
  std::vector<uint32_t> floorOnly;
  {
    SceneRenderer::Stats unused;
    pic->SetActive(false);
    floorOnly = Frame(false, &unused);
    pic->SetActive(true);
  }
  std::vector<uint32_t> fast = Frame(true, &fastStats);
  EXPECT_EQ(plainStats.turned, 0);
  EXPECT_EQ(fastStats.turned > 0, c.copied) << fastStats.turned << " pictures copied turned";

  // Both sample the nearest texel, the turned copy twice (sized, then turned), so a pixel may
  // show a texel up to two away from the one the triangles show. The ramp's steepest step from
  // one texel to the next is 16 in alpha (over a floor at most 255 away) plus 2 in colour.
  constexpr int kStep = 16 + 2;
  auto channel = [](uint32_t p, int shift) { return int(p >> shift & 255); };
  int covered = 0, coveredFast = 0, far = 0, worst = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    covered += plain[i] != floorOnly[i];
    coveredFast += fast[i] != floorOnly[i];
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(channel(plain[i], shift) - channel(fast[i], shift)));
    far += d > 2 * kStep;
    worst = std::max(worst, d);
  }
  ASSERT_GT(covered, 100000) << "the picture draws too little to compare";
  // Away from the outline (where a pixel may be covered by one and not the other) no pixel differs more.
  EXPECT_LE(far, covered / 100) << far << " of " << covered << " pixels differ by more than two steps (worst " << worst
                                << ")";
  // The outline may move by a texel: the pixels covered agree but for a ring that wide.
  float texel = 620.f / 128 * std::max(std::fabs(c.scale.x), std::fabs(c.scale.y));
  float outline = 3.1416f * 620 * (std::fabs(c.scale.x) + std::fabs(c.scale.y)) / 2;
  EXPECT_NEAR(coveredFast, covered, outline * texel);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedPictures, ::testing::ValuesIn(kTurnCases));

}  // namespace
