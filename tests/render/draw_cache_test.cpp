// A DrawCache subtree shows one picture of itself while it holds still, and that picture must
// look like the layers drawn one by one.
#include "render_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/material.h"
#include "platform/core/world.h"

using namespace rr;
using namespace rr::test;

namespace {

constexpr int kRounding = 6;  // of 255; seen: up to 5 with sparkles over the pictures

class DrawCacheTest : public RenderTest {
 protected:
  // A figure of the kinds of layer the model girl is made of: soft-edged pictures over each
  // other, a faded one, a colour shift, a picture cut by a mask shape, a turned piece, a text.
  void SetUp() override {
    RenderTest::SetUp();
    WriteSprite("soft", 64, 64, [](int x, int y) {
      int d = std::max(std::abs(x - 32), std::abs(y - 32));
      uint32_t a = d < 20 ? 255 : d < 32 ? uint32_t(255 * (32 - d) / 12) : 0;
      return (a << 24) | 0x00E08040u;
    });
    WriteSprite("stripes", 32, 32, [](int x, int) { return x % 8 < 4 ? 0xC03060FFu : 0x60FFFFFFu; });
    WriteSprite("shape", 40, 40,
                [](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 324 ? 0xFFFFFFFFu : 0u; });
    ColourBox(canvas_, "behind", 540, 960, 900, 300, {0.2f, 0.6f, 0.3f, 1});
    figure_ = Box(canvas_, "figure", 540, 960, 600, 800);
    cache_ = figure_->AddComponent<DrawCache>();
    Layer("a", 420, 900, 300, 300, "soft");
    Layer("b", 560, 960, 300, 400, "stripes")->color = {1, 1, 1, 0.7f};
    Image* shifted = Layer("c", 650, 800, 200, 200, "soft");
    shifted->material = std::make_shared<Material>();
    shifted->material->EnableKeyword("HSV_ON");
    shifted->material->SetFloat(43, 150);
    shifted->material->SetFloat(44, 1);
    shifted->material->SetFloat(45, 1);
    MaskedPicture(figure_, "mask", 540 - 540, 1150 - 960, 300, "shape", "stripes");  // as Part places it
    Image* turned = Layer("turned", 400, 1200, 160, 120, "soft");
    turned->node()->SetLocalEulerAngles({0, 0, 30});
    auto* t = Part("label", 540, 700, 400, 80)->AddComponent<Text>();
    t->text = "Runway";
    t->fontSize = 48;
    t->color = {0.1f, 0.1f, 0.4f, 1};
  }
  Image* Layer(const std::string& name, float cx, float cy, float w, float h, const std::string& sprite) {
    Node* n = Part(name, cx, cy, w, h);
    auto* img = n->AddComponent<Image>();
    img->sprite = sprite;
    return img;
  }
  // A child of the figure centred at (cx, cy) of the screen (the figure sits on its centre).
  Node* Part(const std::string& name, float cx, float cy, float w, float h) {
    return Box(figure_, name, cx - 540, cy - 960, w, h);
  }
  std::vector<uint32_t> Frame() {
    Render();
    return PixelsOf(target_);
  }
  // The largest difference of any channel of any pixel. The picture is blended twice (layers
  // into it, it onto the screen) with SDL's 8-bit arithmetic, so it may differ by a few levels.
  static int Diff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return worst;
  }
  // The same moment drawn layer by layer, by a renderer of its own (so the cached one's
  // frame-to-frame record goes on).
  std::vector<uint32_t> Uncached() {
    cache_->SetEnabled(false);
    reference_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup);
    cache_->SetEnabled(true);
    return PixelsOf(reference_);
  }
  const SceneRenderer::Stats& Stats() const { return target_.Scene()->LastStats(); }

  Node* figure_ = nullptr;
  DrawCache* cache_ = nullptr;
  OffscreenTarget reference_;
};

TEST_F(DrawCacheTest, AStillFigureBecomesOnePictureThatLooksTheSame) {
  std::vector<uint32_t> layers = Uncached();
  int layerDraws = reference_.Scene()->LastStats().draws;
  Frame();  // first frame with the cache: records and draws the layers
  EXPECT_EQ(Stats().cacheBuilds, 0);
  std::vector<uint32_t> built = Frame();  // the same again: the picture is made and shown
  EXPECT_EQ(Stats().cacheBuilds, 1);
  EXPECT_EQ(Stats().cachedDraws, 1);
  std::vector<uint32_t> shown = Frame();
  EXPECT_EQ(Stats().cacheBuilds, 0);
  EXPECT_EQ(Stats().cachedDraws, 1);
  EXPECT_LT(Stats().draws, layerDraws);
  EXPECT_LE(Diff(layers, built), kRounding);
  EXPECT_LE(Diff(layers, shown), kRounding);
}

// Each kind of change shows at once, and the figure is one picture again once it holds still.
TEST_F(DrawCacheTest, ChangesShowAtOnceAndThePictureIsMadeAgain) {
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"colour",
       [&] {
         figure_->FindChild("a")->GetComponent<Image>()->color = {0.3f, 0.3f, 1, 1};
       }},
      {"picture", [&] { figure_->FindChild("b")->GetComponent<Image>()->sprite = "soft"; }},
      {"hidden layer", [&] { figure_->FindChild("c")->SetActive(false); }},
      {"moved figure",
       [&] {
         figure_->SetAnchoredPosition({-120, 40});
       }},
      {"text", [&] { figure_->FindChild("label")->GetComponent<Text>()->text = "Rivals"; }},
      {"colour shift", [&] { figure_->FindChild("c")->SetActive(true); }},
  };
  for (const Change& c : changes) {
    Frame();
    Frame();
    ASSERT_EQ(Stats().cachedDraws, 1) << c.what;
    c.apply();
    std::vector<uint32_t> after = Frame();
    EXPECT_LE(Diff(after, Uncached()), kRounding) << c.what;
    Frame();
    std::vector<uint32_t> again = Frame();
    EXPECT_EQ(Stats().cachedDraws, 1) << c.what;
    EXPECT_EQ(Stats().draws, 2) << c.what;  // the box behind, the figure
    EXPECT_LE(Diff(again, Uncached()), kRounding) << c.what;
  }
}

// A moving shine or living particles change every frame: the still layers before and after
// them become pictures, what moves is drawn every frame, and it all looks as without the cache.
TEST_F(DrawCacheTest, WhatMovesIsDrawnBetweenPicturesOfWhatHoldsStill) {
  Image* c = figure_->FindChild("c")->GetComponent<Image>();
  c->material->EnableKeyword("SHINE_ON");
  for (bool particles : {false, true}) {
    if (particles) {
      c->material->DisableKeyword("SHINE_ON");
      auto* fx = Part("sparkle", 540, 960, 10, 10)->AddComponent<ParticleEffect>();
      fx->rate = 60;
      fx->lifetime = 1;
      fx->speedMin = fx->speedMax = 50;
      fx->sizeStart = fx->sizeEnd = 30;
      fx->looping = true;
      fx->Play();
    }
    int laterBuilds = 0;
    for (int i = 0; i < 8; ++i) {
      engine_->Step(1.0 / 30);
      std::vector<uint32_t> cached = Frame();
      if (i >= 2) {
        laterBuilds += Stats().cacheBuilds;
        EXPECT_GE(Stats().cachedDraws, 1) << particles;
        EXPECT_LE(Diff(cached, Uncached()), kRounding) << particles;
      }
    }
    EXPECT_EQ(laterBuilds, 0) << particles;
  }
}

// The picture is the renderer's: dropping textures or leaving the figure out for a frame lets
// it go, and it comes back right.
TEST_F(DrawCacheTest, APictureLetGoComesBackRight) {
  std::vector<uint32_t> layers = Uncached();
  Frame();
  Frame();
  target_.Scene()->DropTextures();
  EXPECT_LE(Diff(Frame(), layers), 0);
  figure_->SetActive(false);
  Frame();
  figure_->SetActive(true);
  Frame();
  EXPECT_EQ(Stats().cachedDraws, 0);
  EXPECT_LE(Diff(Frame(), layers), kRounding);
  EXPECT_EQ(Stats().cachedDraws, 1);
}

}  // namespace

namespace {

// An ownSpace subtree (a wheel: a disc with eight slots, each turned to its place with a picture
// and a label) is drawn as one picture turned with the wheel. The picture is made once and
// turned each frame, so its slots are sampled twice (into the picture, then turned with it):
// frames are compared with the layers drawn one by one within a bound, on smooth pictures where
// a texel off changes a channel by a step of the ramp, while a wrong turn, place or stale slot
// changes many pixels by far more.
class OwnSpaceWheel : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteSprite("disc", 200, 200, [](int x, int y) {
      float d = std::hypot(x - 99.5f, y - 99.5f);
      uint32_t a = uint32_t(std::clamp((100 - d) * 32, 0.f, 255.f));
      return a << 24 | uint32_t(40 + x) << 16 | uint32_t(40 + y) << 8 | 0xA0u;
    });
    for (const char* name : {"plum", "mint"})
      WriteSprite(name, 48, 48, [name](int x, int y) {
        bool plum = name[0] == 'p';
        return 0xFF000000u | uint32_t(plum ? 200 : 4 * x) << 16 | uint32_t(plum ? 4 * y : 210) << 8 | 0x50u;
      });
    WriteSprite("floor", 96, 96, [](int x, int y) { return (x / 8 + y / 8) % 2 ? 0xFF303030u : 0xFFD0D0D0u; });
    ColourBox(canvas_, "floor", 540, 960, 1080, 1920, kWhite)->sprite = "floor";
    wheel_ = Box(canvas_, "wheel", 540, 900, 700, 700);
    wheel_->AddComponent<Image>()->sprite = "disc";
    wheel_->AddComponent<DrawCache>()->ownSpace = true;
    for (int i = 0; i < 8; ++i) {
      Node* slot = Box(wheel_, std::to_string(i), 0, 0, 10, 10);
      slot->SetLocalEulerAngles({0, 0, -45.f * i});
      Node* icon = Box(slot, "icon", 0, -240, 110, 110);
      icon->AddComponent<Image>()->sprite = i % 2 ? "mint" : "plum";
      auto* label = Box(slot, "label", 0, -150, 160, 60)->AddComponent<Text>();
      label->text = std::to_string(100 * (i + 1));
      label->fontSize = 40;
      label->color = {0.25f, 0.1f, 0.35f, 1};
    }
  }
  std::vector<uint32_t> Frame(OffscreenTarget& target) {
    target.Render(engine_->SceneRoot(), 0);
    return PixelsOf(target);
  }
  // The same moment with the layers drawn one by one, by a renderer of its own.
  std::vector<uint32_t> Layers() {
    auto* cache = wheel_->GetComponent<DrawCache>();
    cache->SetEnabled(false);
    std::vector<uint32_t> px = Frame(reference_);
    cache->SetEnabled(true);
    return px;
  }
  static bool Near(uint32_t a, uint32_t b, int bound) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > bound) return false;
    return true;
  }
  // Pixels of `a` that differ from `b` by more than `bound` in a channel.
  static int Far(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int bound) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += !Near(a[i], b[i], bound);
    return n;
  }
  // Pixels of `shown` that no pixel of `layers` up to two pixels away is near: sampling twice
  // moves an edge by a pixel or two, a wrong turn, place or slot shows whole areas unexplained.
  static int Unexplained(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& layers) {
    constexpr int kW = 1080, kH = 1920, kBound = 40;
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        uint32_t p = shown[size_t(y) * kW + x];
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy)
          for (int dx = -2; dx <= 2 && !found; ++dx) {
            int qx = std::clamp(x + dx, 0, kW - 1), qy = std::clamp(y + dy, 0, kH - 1);
            found = Near(p, layers[size_t(qy) * kW + qx], kBound);
          }
        n += !found;
      }
    return n;
  }
  void ExpectLooksLikeLayers(const std::vector<uint32_t>& shown, const char* when) {
    std::vector<uint32_t> layers = Layers();
    EXPECT_LE(Unexplained(shown, layers), 40) << when << " (" << Far(shown, layers, 40) << " pixels differ)";
  }
  const SceneRenderer::Stats& Stats() const { return target_.Scene()->LastStats(); }

  Node* wheel_ = nullptr;
  OffscreenTarget reference_;
};

TEST_F(OwnSpaceWheel, TurnsAsOnePictureThatLooksLikeItsLayers) {
  ASSERT_TRUE(target_.Ok());
  std::vector<uint32_t> floorOnly;
  wheel_->SetActive(false);
  floorOnly = Frame(target_);
  wheel_->SetActive(true);
  ASSERT_GT(Far(Layers(), floorOnly, 40), 200000) << "the wheel draws too little to compare";

  const struct {
    const char* name;
    float angle;
    Vec3 scale;
  } turns[] = {
      {"upright", 0, {1, 1, 1}},
      {"turned a little", -7.5f, {1, 1, 1}},
      {"a right angle", -90, {1, 1, 1}},
      {"past half a turn", 212, {1, 1, 1}},
      {"mirrored, turned", -33, {-1, 1, 1}},
      {"smaller, turned", 61, {0.6f, 0.6f, 1}},
  };
  for (const auto& t : turns) {
    SCOPED_TRACE(t.name);
    wheel_->SetLocalEulerAngles({0, 0, t.angle});
    wheel_->SetLocalScale(t.scale);
    Frame(target_);
    std::vector<uint32_t> shown = Frame(target_);
    EXPECT_EQ(Stats().draws, 2);  // the floor and the wheel's picture
    EXPECT_EQ(Stats().cachedDraws, 1);
    ExpectLooksLikeLayers(shown, t.name);
  }
  // Turning frame after frame only turns the picture: it is not made again.
  wheel_->SetLocalScale({1, 1, 1});
  Frame(target_);
  Frame(target_);
  int builds = 0;
  for (int f = 0; f < 12; ++f) {
    wheel_->SetLocalEulerAngles({0, 0, -37.3f * f});
    std::vector<uint32_t> shown = Frame(target_);
    builds += Stats().cacheBuilds;
    EXPECT_EQ(Stats().cachedDraws, 1) << f;
    if (f % 4 == 3) ExpectLooksLikeLayers(shown, "while turning");
  }
  EXPECT_EQ(builds, 0);
}

// What a slot shows changing (a picture, a label, a slot hidden) shows in the same frame, and the
// picture is made again once the wheel holds still; it is not made again while it only turns.
TEST_F(OwnSpaceWheel, ASlotThatChangesShowsAtOnceAndThePictureIsMadeAgain) {
  ASSERT_TRUE(target_.Ok());
  wheel_->SetLocalEulerAngles({0, 0, 23});
  const struct {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a slot's picture", [&] { wheel_->Find("2/icon")->GetComponent<Image>()->sprite = "mint"; }},
      {"a slot's label", [&] { wheel_->Find("5/label")->GetComponent<Text>()->text = "77777"; }},
      {"a slot hidden", [&] { wheel_->Find("6")->SetActive(false); }},
      {"a slot's colour",
       [&] {
         wheel_->Find("1/icon")->GetComponent<Image>()->color = {0.2f, 0.2f, 1, 1};
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    Frame(target_);
    Frame(target_);
    ASSERT_EQ(Stats().cachedDraws, 1);
    std::vector<uint32_t> before = Frame(target_);
    c.apply();
    wheel_->SetLocalEulerAngles({0, 0, wheel_->LocalEulerAngles().z - 11});
    std::vector<uint32_t> changed = Frame(target_);
    EXPECT_GT(Far(changed, before, 40), 300) << "the change shows nothing to check";
    ExpectLooksLikeLayers(changed, "the frame it changed");
    Frame(target_);
    EXPECT_EQ(Stats().cacheBuilds, 1);
    EXPECT_EQ(Stats().cachedDraws, 1);
    wheel_->SetLocalEulerAngles({0, 0, wheel_->LocalEulerAngles().z - 11});
    std::vector<uint32_t> again = Frame(target_);
    EXPECT_EQ(Stats().cacheBuilds, 0);
    ExpectLooksLikeLayers(again, "turned on after the change");
  }
}

}  // namespace
