// Budget: 10,000 running tweens stepped in at most 1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"

using namespace rr;

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60;

void RunFrames(benchmark::State& state, Engine& engine) {
  for (auto _ : state) engine.Step(kFrame);
  state.counters["tweens"] = double(engine.Get<Tweens>().ActiveCount());
}

// Every tween a plain move that never ends: the common case of a busy screen.
void BM_StepMoves(benchmark::State& state) {
  Engine engine;
  Node* root = engine.SceneRoot();
  for (int i = 0; i < kTweens; ++i) {
    Node* n = root->CreateChild("n");
    DOLocalMove(n, {float(i % 1080), float(i % 1920), 0}, 1.0 + (i % 7) * 0.1).SetLoops(-1, LoopType::Yoyo);
  }
  RunFrames(state, engine);
}
BENCHMARK(BM_StepMoves)->Unit(benchmark::kMicrosecond);

// A mix of what screens run: rect moves, scale pulses, fades, fills, counters, sequences
// of nested steps and constant-speed paths, in scaled and unscaled time.
void BM_StepMixed(benchmark::State& state) {
  Engine engine;
  Node* root = engine.SceneRoot();
  int counter = 0;
  for (int i = 0; i < kTweens; ++i) {
    Node* n = root->CreateChild("n");
    switch (i % 8) {
      case 0:
        DOAnchorPosY(n, 120, 0.5).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InCubic);
        break;
      case 1:
        DOScale(n, 1.2f, 0.2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
        break;
      case 2:
        DOFade(n->AddComponent<Image>(), 0, 0.5).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
        break;
      case 3:
        DOFillAmount(n->AddComponent<Image>(), 0, 2.0).SetLoops(-1);
        break;
      case 4:
        DOInt(0, 1000, 0.4, [&counter](int v) { counter += v; }).SetTarget(n).SetLoops(-1);
        break;
      case 5:
        DORotateBy(n, {0, 0, -360}, 5.0).SetEase(Ease::Linear).SetLoops(-1);
        break;
      case 6:
        NewSequence()
            .Append(DOScale(n, 0.6f, 0.2).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
            .Append(DORotate(n, {0, 0, -15}, 0.2))
            .Append(DORotate(n, {0, 0, 15}, 0.2))
            .Append(DORotate(n, {0, 0, 0}, 0.2))
            .SetLoops(-1);
        break;
      case 7:
        DOLocalPath(n, {{70, 190, 0}, {440, -170, 0}, {500, 0, 0}}, 2.0, PathType::CubicBezier)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
  RunFrames(state, engine);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_StepMixed)->Unit(benchmark::kMicrosecond);

// Short tweens that finish and are made again: about 1,300 complete and are replaced every
// frame, far more than any screen does. Not under the budget; it watches the cost of making
// and removing tweens at a steady 10,000 running.
void BM_StepChurn(benchmark::State& state) {
  Engine engine;
  Node* root = engine.SceneRoot();
  std::vector<Node*> nodes;
  std::function<void(Node*, int)> start = [&](Node* n, int i) {
    DOLocalMoveX(n, float(i % 100), 0.1 + (i % 10) * 0.01).OnComplete([&start, n, i] { start(n, i + 1); });
  };
  for (int i = 0; i < kTweens; ++i) start(root->CreateChild("n"), i);
  RunFrames(state, engine);
}
BENCHMARK(BM_StepChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
