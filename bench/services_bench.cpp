#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/core/settings.h"
#include "platform/devices/attribution.h"
#include "services/attribution_manager.h"
#include "services/config_manager.h"
#include "services/sdk_view.h"

namespace {

// An engine with the attribution stand-in started in a fresh data folder under $TMPDIR.
class BenchGame {
 public:
  explicit BenchGame(const std::string& endpoint = "") {
    rr::Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-servicesbench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    rr::Files::PrepareDataFolder(folder_);
    rr::PrefStore::Instance().Open(folder_);
    rr::Settings::Current() = rr::Settings();
    rr::Settings::Current().Set("attribution.endpoint", endpoint);
    engine_ = std::make_unique<rr::Engine>();
    rr::Node* n = engine_->SceneRoot()->CreateChild("SDKView");
    sdk_ = n->AddComponent<rr::SDKView>();
    sdk_->attributionInstance = rr::AttributionManager::Instance();
    sdk_->commonEvent = rr::AttributionEvents::CommonPairs();
    engine_->Get<rr::AttributionSdk>().SetRetryDelays(0, 0);
    engine_->Step(1.0 / 60);  // the manager starts the service
  }
  ~BenchGame() {
    engine_.reset();
    rr::ConfigManager::Reset();
    rr::PrefStore::Instance().Close();
    rr::Files::ForgetDataFolder();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  rr::Engine& Engine() { return *engine_; }
  rr::SDKView& Sdk() { return *sdk_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::unique_ptr<rr::Engine> engine_;
  rr::SDKView* sdk_ = nullptr;
};

// Main-thread time of one facade event: merging the pairs, the name and token checks, queueing.
void BM_SendEvent(benchmark::State& state) {
  BenchGame game;
  int n = 0;
  for (auto _ : state) {
    game.Sdk().StageEnd(7, (n++ & 1) != 0);
    if ((n & 1023) == 0) {
      state.PauseTiming();
      game.Engine().Get<rr::AttributionSdk>().Flush();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SendEvent);

// The slowest frame while the sender works through 10,000 pending lines (the collector here
// refuses every post, so the sender keeps posting 200-line batches as fast as it may).
void BM_SlowestFrameWhileSending10000Lines(benchmark::State& state) {
  for (auto _ : state) {
    BenchGame game("http://127.0.0.1:9/collect");
    for (int i = 0; i < 10000; ++i) game.Sdk().TakePhoto();
    game.Engine().Get<rr::AttributionSdk>().Flush();
    double slowest = 0;
    for (int f = 0; f < 120; ++f) {
      auto t0 = std::chrono::steady_clock::now();
      game.Engine().Step(1.0 / 60);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      slowest = std::max(slowest, ms);
      usleep(2000);
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["posts"] = game.Engine().Get<rr::AttributionSdk>().PostsFinished();
  }
}
BENCHMARK(BM_SlowestFrameWhileSending10000Lines)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
