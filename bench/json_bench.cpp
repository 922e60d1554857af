/*
 * Measures how fast ParseJson gets through about 1 MB of generated table text. The texts are built
 * once, before the timed loop, and kept in a static vector, so only parsing is timed. Each
 * iteration parses all twenty, and the first text that fails ends the benchmark with the parser's
 * error.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/json_util.h"

namespace {

// Twenty tables shaped like the game's data (arrays of rows with numbers, texts, sprite names
// and id lists), about 1 MB in all.
std::vector<std::string> MakeTables() {
  // A fixed seed gives the same build the same texts on every run, so its figures can be compared.
  std::mt19937 rng(20260101);
  std::vector<std::string> tables;
  const size_t kTotalBytes = 1 << 20;
  for (int t = 0; t < 20; ++t) {
    std::string text = "[\n";
    // The size is checked before each row, so a table ends slightly past its share of 52,428
    // bytes.
    for (int row = 0; text.size() < kTotalBytes / 20; ++row) {
      if (row > 0) text += ",\n";
      text += "  {\"id\": " + std::to_string(1000 * t + row) + ", \"type\": " + std::to_string(rng() % 32) +
              ", \"name\": \"Item " + std::to_string(row) + " 连衣裙\", \"sprite\": \"atlas_" + std::to_string(t) +
              "/icon_" + std::to_string(rng() % 500) + "\", \"price\": " + std::to_string(rng() % 10000) +
              ", \"weight\": " + std::to_string((rng() % 1000) / 100.0) +
              ", \"vip\": " + (rng() % 2 ? "true" : "false") + ", \"slots\": [";
      for (int s = 0; s < 6; ++s) text += (s ? ", " : "") + std::to_string(rng() % 31 + 1);
      text += "]}";
    }
    text += "\n]\n";
    tables.push_back(std::move(text));
  }
  return tables;
}

void BM_ParseTwentyTables(benchmark::State& state) {
  static const std::vector<std::string> tables = MakeTables();
  size_t bytes = 0;
  for (const auto& t : tables) bytes += t.size();
  std::string error;
  for (auto _ : state) {
    for (const auto& t : tables) {
      auto doc = rr::ParseJson(t, "Data/BenchTable", &error);
      if (!doc) return state.SkipWithError(error.c_str());
      benchmark::DoNotOptimize(doc);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["total_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ParseTwentyTables)->Unit(benchmark::kMillisecond);

}  // namespace
