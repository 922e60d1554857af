// Text budgets: laying out a 40-character label with best fit, the first time (a text not laid
// out before) and again (the cached layout); a frame of still coloured labels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backends/fonts.h"
#include "platform/backends/offscreen.h"
#include "platform/core/engine.h"
#include "platform/backends/text_fit.h"
#include "platform/core/node.h"
#include "platform/core/text_language.h"
#include "platform/core/widgets.h"

namespace {

struct Label {
  const char* lang;
  const char* text;  // 40 characters, more than the box holds at the authored size
};
const Label kLabels[] = {
    {"en", "Watch a video to unlock this dress today"},
    {"de", "Sieh ein Video, um das Kleid freizuschalt"},
    {"ru", "Посмотрите видео и получите бесплатно!!!"},
    {"ta", "வீடியோவைப் பார்த்து இந்த உடையைப் பெறுங்கள"},
    {"th", "ดูวิดีโอเพื่อปลดล็อกชุดนี้ได้ฟรีวันนี้เลย"},
    {"ja", "動画を見てこのドレスを無料で手に入れよう！今日だけのチャンスです。お見逃しなく"},
};

// A two-line label box, 480 x 120 at 50 px: every label has to be made smaller.
rr::Text* MakeBox(rr::Node& root) {
  rr::Node* n = root.CreateChild("txtContent");
  n->SetAnchors({0, 0}, {0, 0});
  n->SetRectSize({480, 120});
  auto* t = n->AddComponent<rr::Text>();
  t->fontSize = 50;
  t->bestFit = rr::Text::BestFit::On;
  return t;
}

void BM_BestFitFirstLayout(benchmark::State& state) {
  const Label& label = kLabels[state.range(0)];
  rr::SetTextLanguage(label.lang);
  rr::FontLibrary::Shared().PreloadAll();
  rr::Node root("root");
  rr::Text* t = MakeBox(root);
  // Two spellings that differ in one letter, so every layout is a new text.
  std::string a = label.text, b = std::string(label.text) + ".";
  bool flip = false;
  for (auto _ : state) {
    t->text = (flip = !flip) ? a : b;
    const rr::Text::Fitted& f = rr::LayOutText(*t, {480, 120});
    benchmark::DoNotOptimize(f.fontSize);
  }
  state.SetLabel(label.lang);
  state.counters["px"] = rr::LayOutText(*t, {480, 120}).fontSize;
}
BENCHMARK(BM_BestFitFirstLayout)->DenseRange(0, int(std::size(kLabels)) - 1)->Unit(benchmark::kMicrosecond);

void BM_BestFitCachedLayout(benchmark::State& state) {
  rr::SetTextLanguage("ru");
  rr::Node root("root");
  rr::Text* t = MakeBox(root);
  t->text = kLabels[2].text;
  rr::LayOutText(*t, {480, 120});
  uint64_t before = rr::TextLayoutsMade();
  for (auto _ : state) benchmark::DoNotOptimize(rr::LayOutText(*t, {480, 120}).fontSize);
  if (rr::TextLayoutsMade() != before) state.SkipWithError("a still label was laid out again");
}
BENCHMARK(BM_BestFitCachedLayout)->Unit(benchmark::kMicrosecond);

// A screen of 48 still labels in six colours, as a menu or a list shows them.
void BM_StillLabelsFrame(benchmark::State& state) {
  rr::SetTextLanguage("en");
  rr::Engine engine;
  rr::Node* canvas = engine.SceneRoot()->CreateChild("Canvas");
  canvas->SetHasRect(true);
  canvas->SetSizeDelta({1080, 1920});
  canvas->AddComponent<rr::Canvas>();
  const rr::Color colours[] = {{0.36f, 0.23f, 0.29f, 1}, {1, 1, 1, 1},          {0.2f, 0.42f, 0.21f, 1},
                               {1, 0.3f, 0.43f, 1},      {0.9f, 0.8f, 0.2f, 1}, {0.35f, 0.16f, 0.43f, 1}};
  for (int i = 0; i < 48; ++i) {
    rr::Node* n = canvas->CreateChild("label" + std::to_string(i));
    n->SetAnchors({0, 0}, {0, 0});
    n->SetRectSize({500, 70});
    n->SetAnchoredPosition({280.f + 520 * (i % 2), 80.f + 38 * i});
    auto* t = n->AddComponent<rr::Text>();
    t->text = "Label number " + std::to_string(i);
    t->fontSize = 44;
    t->color = colours[i % 6];
  }
  rr::OffscreenTarget target(1080, 1920);
  for (int i = 0; i < 3; ++i) target.Render(engine.SceneRoot(), 0);
  for (auto _ : state) target.Render(engine.SceneRoot(), 0);
}
BENCHMARK(BM_StillLabelsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
