// Budget: 10,000 pending scheduled calls handled in at most 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"

using namespace rr;

namespace {

constexpr int kCalls = 10000;
constexpr double kFrame = 1.0 / 60;

std::vector<Node*> Owners(Engine& engine) {
  std::vector<Node*> owners;
  for (int i = 0; i < kCalls; ++i) owners.push_back(engine.SceneRoot()->CreateChild("owner"));
  return owners;
}

// 10,000 delayed calls waiting (none due yet), scaled and unscaled.
void BM_PendingNotDue(benchmark::State& state) {
  Engine engine;
  int fired = 0;
  auto owners = Owners(engine);
  for (int i = 0; i < kCalls; ++i)
    engine.GetScheduler().Delay(
        owners[i]->GetID(), 1e6 + i, [&fired] { ++fired; }, i % 2 == 0);
  for (auto _ : state) engine.Step(kFrame);
  state.counters["pending"] = double(engine.GetScheduler().PendingCount());
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_PendingNotDue)->Unit(benchmark::kMicrosecond);

// 10,000 repeating invokes, every one of them due every frame.
void BM_RepeatingAllDue(benchmark::State& state) {
  Engine engine;
  int fired = 0;
  auto owners = Owners(engine);
  for (int i = 0; i < kCalls; ++i)
    engine.GetScheduler().Repeat(
        owners[i]->GetID(), 0, kFrame / 2, [&fired] { ++fired; }, i % 2 == 0);
  for (auto _ : state) engine.Step(kFrame);
  state.counters["calls/frame"] = benchmark::Counter(double(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepeatingAllDue)->Unit(benchmark::kMicrosecond);

// 10,000 delayed calls due every frame, each scheduling its successor when it runs.
void BM_DelayedChainAllDue(benchmark::State& state) {
  Engine engine;
  Scheduler& scheduler = engine.GetScheduler();
  int fired = 0;
  auto owners = Owners(engine);
  std::function<void(ObjectID)> again = [&](ObjectID owner) {
    ++fired;
    scheduler.Delay(owner, kFrame / 2, [&again, owner] { again(owner); });
  };
  for (Node* n : owners) scheduler.Delay(n->GetID(), 0, [&again, id = n->GetID()] { again(id); });
  for (auto _ : state) engine.Step(kFrame);
  state.counters["calls/frame"] = benchmark::Counter(double(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DelayedChainAllDue)->Unit(benchmark::kMicrosecond);

}  // namespace
