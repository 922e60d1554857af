// Budget: all twenty shipped tables read from disk, parsed and appended in <= 30 ms.
#include <benchmark/benchmark.h>

#include "data/shell_tables.h"
#include "data/table_loader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shell/global.h"

namespace {

// Loading appends to config_datas, so the list is cleared on each pass; otherwise it would grow by
// another set every time. Any count other than 20 ends the benchmark with an error.
void BM_LoadAllShippedTables(benchmark::State& state) {
  rr::Engine engine;  // the run the tables load into
  const std::string dir = rr::ShippedDataDir();
  for (auto _ : state) {
    rr::Global::config_datas.clear();
    int clean = rr::LoadAllTables(dir);
    if (clean != 20) state.SkipWithError("a shipped table did not load cleanly");
    benchmark::DoNotOptimize(rr::Global::config_datas.data());
  }
  state.SetLabel("20 tables");
}
BENCHMARK(BM_LoadAllShippedTables)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The table is looked up by type once, before the loop, so only the text lookup by key is timed.
void BM_LanguageLookup(benchmark::State& state) {
  rr::Engine engine;
  rr::LoadAllTables(rr::ShippedDataDir());
  const auto* language = rr::Global::GetData<rr::LanguageConfig>();
  for (auto _ : state) benchmark::DoNotOptimize(language->Get_Text("30030"));
}
BENCHMARK(BM_LanguageLookup);

}  // namespace
