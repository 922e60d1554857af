/*
 * Times writing to, reading from and opening the preference store on a real file system. Each
 * benchmark creates its own store in a temporary folder and gives up with an error if it did not
 * open. It then prepares its keys, and the timed loop walks round them by index, so the work is
 * spread over the whole set. Filling the store and removing the folder stay outside the timed
 * loop.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/pref_store.h"

namespace {

// A preference store in a fresh folder under $TMPDIR (or /tmp), removed afterwards. Run with
// TMPDIR on the disk that matters: on tmpfs a flush costs nothing.
class BenchStore {
 public:
  explicit BenchStore(bool flushEachWrite) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-prefbench-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so after a successful call pattern
    // itself holds the name of the new folder.
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    rr::PrefStoreOptions options;
    options.flushEachWrite = flushEachWrite;
    ok_ = store_.Open(folder_, options);
  }
  ~BenchStore() {
    store_.Close();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  rr::PrefStore& Store() { return store_; }
  bool ok() const { return ok_; }

 private:
  std::string folder_;
  rr::PrefStore store_;
  bool ok_ = false;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("RunwayRivalsKey" + std::to_string(i));
  return keys;
}

// Every iteration changes a value, so every iteration is one committed transaction.
// Arg: 0 = committed to the operating system (the game's setting), 1 = flushed to disk.
void BM_CommittedSetInt(benchmark::State& state) {
  BenchStore bench(state.range(0) != 0);
  if (!bench.ok()) return state.SkipWithError("store did not open");
  auto keys = Keys(100);
  int i = 0;
  for (auto _ : state) {
    // Key 0 gets 0 at i = 0 and 100 at i = 100, so no write repeats the value its key already
    // holds.
    if (!bench.Store().SetInt(keys[i % keys.size()], i)) return state.SkipWithError("write failed");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
// Measured in wall time, because a thread waiting for the disk uses hardly any CPU time and a
// flush would look almost free.
BENCHMARK(BM_CommittedSetInt)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_CommittedSetString(benchmark::State& state) {
  BenchStore bench(false);
  if (!bench.ok()) return state.SkipWithError("store did not open");
  auto keys = Keys(100);
  std::string record = R"({"keys":[1,2,3,4,5,6,7,8,9,10],"values":[101,202,303,404,505,606,707,808,909,1000]})";
  int i = 0;
  for (auto _ : state) {
    // Changes one character and keeps the length. A key comes round every 100 writes and 100 % 26
    // is 22, so its record differs each time: 'a' at i = 0, 'w' at i = 100.
    record.back() = static_cast<char>('a' + i % 26);
    if (!bench.Store().SetString(keys[i % keys.size()], record)) return state.SkipWithError("write failed");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommittedSetString)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  BenchStore bench(false);
  if (!bench.ok()) return state.SkipWithError("store did not open");
  auto keys = Keys(1000);
  for (size_t k = 0; k < keys.size(); ++k) bench.Store().SetInt(keys[k], static_cast<int>(k));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.Store().GetInt(keys[i % keys.size()]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  BenchStore bench(false);
  if (!bench.ok()) return state.SkipWithError("store did not open");
  auto keys = Keys(1000);
  for (const auto& key : keys) bench.Store().SetString(key, "2026-12-31 23:59:50");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.Store().GetString(keys[i % keys.size()]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString);

// Start-up: opening a store of 2,000 values (integrity check and loading included).
void BM_OpenStore(benchmark::State& state) {
  BenchStore bench(false);
  if (!bench.ok()) return state.SkipWithError("store did not open");
  auto keys = Keys(2000);
  for (const auto& key : keys) bench.Store().SetString(key, std::string(40, 'v'));
  std::string folder = std::filesystem::path(bench.Store().Path()).parent_path().string();
  for (auto _ : state) {
    // A new store object on each pass, so nothing held by the previous one is reused. Its
    // destructor runs inside the loop and is timed as well.
    rr::PrefStore store;
    if (!store.Open(folder)) return state.SkipWithError("reopen failed");
    benchmark::DoNotOptimize(store.HasKey(keys[0]));
  }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

}  // namespace
