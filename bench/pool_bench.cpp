// A pool warmed with 30 list items: one take and one return of an item, the way a list
// scrolls its rows through the pool.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "shell/pool_manager.h"

namespace {

void BM_PoolTakeAndReturn(benchmark::State& state) {
  rr::Engine engine;
  rr::Node* list = engine.SceneRoot()->CreateChild("list");
  auto templ = std::make_unique<rr::Node>("Item");
  templ->SetHasRect(true);
  templ->CreateChild("icon");
  templ->CreateChild("label");
  rr::PoolManager pool(templ.get(), list);
  std::vector<rr::Node*> warm;
  for (int i = 0; i < 30; ++i) warm.push_back(pool.Get());
  for (rr::Node* n : warm) pool.Collect(n);
  for (auto _ : state) {
    rr::Node* n = pool.Get();
    benchmark::DoNotOptimize(n);
    pool.Collect(n);
  }
  state.counters["objects"] = double(pool.InactiveCount());
}
BENCHMARK(BM_PoolTakeAndReturn);

}  // namespace
