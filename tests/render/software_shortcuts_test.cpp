// The software renderer's shortcuts must draw exactly the pixels of the plain calls: every case
// is drawn with them and without them and the two frames are compared pixel for pixel.
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/backends/renderer.h"
#include "platform/core/world.h"
#include "render_fixture.h"

using namespace rr;
using namespace rr::test;

namespace {

struct ShortcutCase {
  const char* name;
  std::function<void(Node* canvas)> build;  // the scene, on a canvas of 1080 x 1920
  bool cut;                                 // thin triangles are drawn in strips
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

const ShortcutCase kCases[] = {
    {"a translucent road across and beyond the screen, crossing itself",
     [](Node* c) { Line(c, Scattered(14, 7), 9, kRoad); }, true},
    {"steep, shallow and exactly upright or level segments in one line",
     [](Node* c) {
       Line(c, {{-500, 900, 0}, {-490, -900, 0}, {520, -915, 0}, {520, -400, 0}, {-300, -400, 0}, {200, 700, 0}}, 12,
            kBrown);
     },
     true},
    {"a zigzag whose sharp turns fold the line over itself",
     [](Node* c) {
       std::vector<Vec3> pts;
       for (int i = 0; i < 12; ++i) pts.push_back({i % 2 ? 450.f : -450.f, 800.f - i * 140.f, 0});
       Line(c, pts, 16, kRoad);
     },
     true},
    {"a road inside a rect mask",
     [](Node* c) {
       Node* m = c->CreateChild("mask");
       m->SetHasRect(true);
       m->SetSizeDelta({600, 900});
       m->SetAnchoredPosition({40, -60});
       m->AddComponent<Mask>()->showMaskGraphic = false;
       Line(m, Scattered(10, 99), 10, kRoad);
     },
     true},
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
     true},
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
     false},
};

class SoftwareShortcuts : public RenderTest, public ::testing::WithParamInterface<ShortcutCase> {
 protected:
  // The frame's pixels (the cached subtree's picture is made on the second frame).
  std::vector<uint32_t> Frame(bool shortcuts, int* strips) {
    target_.Scene()->SetSoftwareShortcuts(shortcuts);
    target_.Scene()->DropTextures();
    Render();
    Render();
    *strips = target_.Scene()->LastStats().strips;
    SDL_Surface* s = target_.Surface();
    std::vector<uint32_t> px(size_t(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&px[size_t(y) * s->w], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                  size_t(s->w) * 4);
    return px;
  }
};

TEST_P(SoftwareShortcuts, DrawTheSamePixelsAsThePlainCalls) {
  const ShortcutCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(target_.Ok());
  c.build(canvas_);
  int plainStrips = 0, fastStrips = 0;
  std::vector<uint32_t> plain = Frame(false, &plainStrips);
  std::vector<uint32_t> fast = Frame(true, &fastStrips);

  int drawn = 0, differ = 0, first = -1;
  const uint32_t background =
      0xFF000000u | uint32_t(kBackground.r) << 16 | uint32_t(kBackground.g) << 8 | uint32_t(kBackground.b);
  for (size_t i = 0; i < plain.size(); ++i) {
    drawn += plain[i] != background;
    if (plain[i] != fast[i]) {
      ++differ;
      if (first < 0) first = int(i);
    }
  }
  EXPECT_GT(drawn, 5000) << "the scene draws nothing to compare";
  EXPECT_EQ(differ, 0) << "first at x " << first % 1080 << ", y " << first / 1080 << ": plain " << std::hex
                       << (first >= 0 ? plain[size_t(first)] : 0) << ", shortcut "
                       << (first >= 0 ? fast[size_t(first)] : 0);
  EXPECT_EQ(plainStrips, 0);
  if (c.cut)
    EXPECT_GT(fastStrips, 0) << "the shortcut was not taken";
  else
    EXPECT_EQ(fastStrips, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftwareShortcuts, ::testing::ValuesIn(kCases));

}  // namespace
