#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/fonts.h"
#include "platform/core/text_language.h"
#include "platform/backends/offscreen.h"
#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "support/temp_folder.h"

namespace rr::test {

// A fresh engine with one screen canvas, a software target of the reference size and a
// folder of pictures the test paints itself.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pictures are stretched and turned by the nearest texel, as headless runs draw them (a
    // window backend started by an earlier test asks SDL to smooth them).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    std::filesystem::create_directories(dir_ / "Sprites");
    engine_ = std::make_unique<Engine>();
    engine_->Get<Resources>().SetRoots({dir_});
    SpriteStore::Shared().Clear();
    FontLibrary::Shared().ResetRoles();
    SetTextLanguage("en");
    canvas_ = CanvasNode("Canvas", 0);
  }
  void TearDown() override {
    engine_.reset();
    SpriteStore::Shared().Clear();
    SpriteStore::Shared().SetPrefetching(false);
  }

  Node* CanvasNode(const std::string& name, int order) {
    Node* n = engine_->SceneRoot()->CreateChild(name);
    n->SetHasRect(true);
    n->SetSizeDelta({1080, 1920});
    auto* c = n->AddComponent<Canvas>();
    c->sortingOrder = order;
    return n;
  }
  // A rect child centred at (cx, cy) in reference pixels (origin top-left, y down).
  Node* Box(Node* parent, const std::string& name, float cx, float cy, float w, float h) {
    Node* n = parent->CreateChild(name);
    n->SetHasRect(true);
    n->SetSizeDelta({w, h});
    Vec2 parentCentre = parent->GetComponent<Canvas>() ? Vec2{540, 960} : Vec2{0, 0};
    n->SetAnchoredPosition({cx - parentCentre.x, parentCentre.y - cy});
    return n;
  }
  Image* ColourBox(Node* parent, const std::string& name, float cx, float cy, float w, float h, Color c) {
    auto* img = Box(parent, name, cx, cy, w, h)->AddComponent<Image>();
    img->color = c;
    return img;
  }
  // A picture cut to a mask picture's opaque pixels: the mask node (its own picture hidden)
  // placed as Box places it, with one child of the same size showing `picture`.
  Node* MaskedPicture(Node* parent, const std::string& name, float cx, float cy, float size,
                      const std::string& maskSprite, const std::string& picture) {
    Node* m = Box(parent, name, cx, cy, size, size);
    m->AddComponent<Image>()->sprite = maskSprite;
    auto* mask = m->AddComponent<Mask>();
    mask->alphaShape = true;
    mask->showMaskGraphic = false;
    Node* child = m->CreateChild("layer");
    child->SetHasRect(true);
    child->SetSizeDelta({size, size});
    child->AddComponent<Image>()->sprite = picture;
    return m;
  }
  // Writes Sprites/<name>.png of w x h, each pixel from `paint(x, y)` as 0xAARRGGBB.
  void WriteSprite(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = paint(x, y);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "Sprites" / (name + ".png")).c_str()), 0);
    SDL_FreeSurface(s);
  }
  void Render() { target_.Render(engine_->SceneRoot(), engine_->GetTime().realtimeSinceStartup); }
  SDL_Color At(int x, int y) const { return target_.Pixel(x, y); }
  // Pixels in a reference rect that differ from `bg` by more than a little.
  int InkIn(int x0, int y0, int x1, int y1, SDL_Color bg) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        SDL_Color p = At(x, y);
        if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60) ++n;
      }
    return n;
  }

  TempFolder tmp_{"render"};
  std::filesystem::path dir_ = tmp_.Path();
  std::unique_ptr<Engine> engine_;
  Node* canvas_ = nullptr;
  OffscreenTarget target_;
};

// Every pixel of a target's last frame, row after row, as 0xAARRGGBB.
inline std::vector<uint32_t> PixelsOf(const OffscreenTarget& target) {
  SDL_Surface* s = target.Surface();
  std::vector<uint32_t> px(size_t(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch), s->w,
                px.begin() + size_t(y) * s->w);
  return px;
}

MATCHER_P4(Rgb, r, g, b, tol, "") {
  return std::abs(arg.r - r) <= tol && std::abs(arg.g - g) <= tol && std::abs(arg.b - b) <= tol;
}

inline constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
inline constexpr SDL_Color kBackground{26, 26, 31, 255};  // no camera: the default clear colour

}  // namespace rr::test
