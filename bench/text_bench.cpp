// Text budgets: laying out a 40-character label with best fit, the first time (a text not laid
// out before) and again (the cached layout).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backends/fonts.h"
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

}  // namespace
