// A DrawCache subtree shows one picture of itself while it holds still, and that picture must
// look like the layers drawn one by one.
#include "render_fixture.h"

#include <algorithm>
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
    return Pixels(target_);
  }
  static std::vector<uint32_t> Pixels(const OffscreenTarget& target) {
    SDL_Surface* s = target.Surface();
    std::vector<uint32_t> px(size_t(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch), s->w,
                  px.begin() + size_t(y) * s->w);
    return px;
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
    return Pixels(reference_);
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
