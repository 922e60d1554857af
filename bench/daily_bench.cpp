// Daily-screen budgets: a wheel draw; opening judging, tasks, the wheel and VIP the first time
// and again; a frame of each at 1080 x 1920 offscreen while it animates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "daily/turn_table_view.h"
#include "data/daily_tables.h"
#include "platform/backends/backend.h"
#include "platform/backends/offscreen.h"
#include "platform/backends/renderer.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/input.h"
#include "platform/core/input_queue.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace {

using namespace rr;
using Clock = std::chrono::steady_clock;

void BM_WheelDraw(benchmark::State& state) {
  std::vector<TurnTableData> rows;
  for (int i = 0; i < 8; ++i) rows.push_back({i + 1, 10, 100, 5 + 3 * i, ""});
  std::vector<const TurnTableData*> wheel;
  for (const TurnTableData& r : rows) wheel.push_back(&r);
  Random::Seed(7);
  for (auto _ : state) benchmark::DoNotOptimize(TurnTableConfig::RandItem(wheel));
}
BENCHMARK(BM_WheelDraw);

// The whole game booted headless into a fresh data folder, past its tutorial, on the map.
class Game {
 public:
  Game() {
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-dailybench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    Files::PrepareDataFolder(folder_);
    PrefStore::Instance().Open(folder_);
    Settings::Current() = Settings();
    Settings::Current().Load(RR_SOURCE_ASSETS_DIR, folder_, {});
    Storage::SetIsGuideOver(true);
    Storage::SetCurrentPlayGameLevel(3);
    engine_ = std::make_unique<Engine>();
    engine_->Install<Backend>(CreateBackend(BackendKind::Null));
    engine_->Get<InputQueue>();
    engine_->Get<InputRouter>();
    StartGame(*engine_);
    for (int i = 0; i < 600 && !(ViewManager::Instance() && ViewManager::Instance()->IsViewOpened("MapView")); ++i)
      Step();
    for (int i = 0; i < 90; ++i) Step();
    if (!OnMap()) {
      std::fprintf(stderr, "daily_bench: the game did not reach the map\n");
      std::abort();
    }
  }
  // A frame as the game's loop runs it: finished background loads are handed in first (the
  // loading screen waits for its tables).
  void Step() {
    engine_->SettleBackgroundWork();
    engine_->Step(1.0 / 60);
  }
  bool OnPopUp() {
    ViewBase* top = vm().CurrentView();
    return top && (top->GetDepth() == ViewDepth::PopUI || top->GetDepth() == ViewDepth::TipsUI);
  }
  bool OnMap() { return vm().CurrentView() && vm().CurrentView()->ViewName() == "MapView"; }
  Engine& engine() { return *engine_; }
  ViewManager& vm() { return *ViewManager::Instance(); }
  // Opens a screen the way its button does; the seconds it took.
  double Open(const std::string& view) {
    Clock::time_point t0 = Clock::now();
    if (view == "TurnTableView")
      vm().PushView(view);
    else
      vm().OpenView(view);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }
  // Back to the map as the screens' own back buttons go: pop-ups close over it, a tab's screen
  // gives way to the map tab.
  void Back() {
    for (int i = 0; i < 4 && OnPopUp(); ++i) vm().CloseView(vm().CurrentView()->ViewName());
    if (!OnMap()) vm().OpenView(std::string("MapView"));
    for (int i = 0; i < 3; ++i) Step();
  }

 private:
  std::string folder_;
  std::unique_ptr<Engine> engine_;
};

Game& TheGame() {
  static Game* game = new Game;
  return *game;
}

// The four screens, and the map beneath the menu as the baseline they are measured against.
const char* const kScreens[] = {"JudgeView", "TaskView", "TurnTableView", "VipStoreView", "MapView"};

// First opening: the view is built from its prefab (and its pictures found) then opened.
void BM_OpenScreenFirstTime(benchmark::State& state) {
  Game& g = TheGame();
  const std::string view = kScreens[state.range(0)];
  for (auto _ : state) {
    double s = g.Open(view);
    state.SetIterationTime(s);
    state.PauseTiming();
    g.Back();
    state.ResumeTiming();
  }
  state.SetLabel(view);
}
BENCHMARK(BM_OpenScreenFirstTime)->DenseRange(0, 3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenScreenAgain(benchmark::State& state) {
  Game& g = TheGame();
  const std::string view = kScreens[state.range(0)];
  g.Open(view);
  g.Back();
  for (auto _ : state) {
    state.SetIterationTime(g.Open(view));
    state.PauseTiming();
    g.Back();
    state.ResumeTiming();
  }
  state.SetLabel(view);
}
BENCHMARK(BM_OpenScreenAgain)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame while the screen animates: its logic step and its drawing at 1080 x 1920.
void BM_FrameWhileAnimating(benchmark::State& state) {
  Game& g = TheGame();
  const std::string view = kScreens[state.range(0)];
  g.Open(view);
  for (int i = 0; i < 30; ++i) g.Step();
  if (!g.vm().IsViewOpened(view)) {
    state.SkipWithError((view + " did not open").c_str());
    return;
  }
  Node* root = g.engine().SceneRoot();
  auto animate = [&] {
    // Keep something moving: a vote's counter and verdict, the wheel's spin, the task rows'
    // turning lights, the VIP countdown.
    if (view == "JudgeView") {
      if (Node* start = root->Find("GameHub/NormalUI/JudgeView/Dialog1/btnStart"); start && start->ActiveInHierarchy())
        start->GetComponent<Button>()->Click();
      if (Node* like = root->Find("GameHub/NormalUI/JudgeView/content_box/btnLike"); like && like->ActiveInHierarchy())
        like->GetComponent<Button>()->Click();
    } else if (view == "TurnTableView") {
      // The prize's pop-up is tapped away, as a player does before spinning again.
      if (g.vm().IsViewOpened("RewardItemView")) g.vm().CloseView(std::string("RewardItemView"));
      auto* wheel = g.vm().GetView<TurnTableView>();
      if (wheel && !wheel->startRotate) {
        Storage::SetInt("Table_Free", 1);
        wheel->OnClickSpin();
      }
    }
  };
  static OffscreenTarget& target = *new OffscreenTarget(1080, 1920);
  double t = 0;
  animate();
  target.Render(root, t);
  int n = 0;
  double draws = 0, still = 0, covered = 0, fills = 0, turned = 0, onPixels = 0;
  for (auto _ : state) {
    if (++n % 90 == 0 || view == "TurnTableView") animate();
    g.Step();
    t += 1.0 / 60;
    target.Render(root, t);
    const SceneRenderer::Stats& st = target.Scene()->LastStats();
    draws += st.draws, still += st.still, covered += st.covered, fills += st.fills, turned += st.turned;
    onPixels += st.onPixels;
  }
  // Draws the scene made a frame, of those shown as the picture of the frame's still start, and
  // left out beneath an opaque screen-wide draw, turned pictures copied turned, and draws done on
  // the output's pixels.
  state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
  state.counters["still"] = benchmark::Counter(still, benchmark::Counter::kAvgIterations);
  state.counters["covered"] = benchmark::Counter(covered, benchmark::Counter::kAvgIterations);
  state.counters["fills"] = benchmark::Counter(fills, benchmark::Counter::kAvgIterations);
  state.counters["turned"] = benchmark::Counter(turned, benchmark::Counter::kAvgIterations);
  state.counters["pixels"] = benchmark::Counter(onPixels, benchmark::Counter::kAvgIterations);
  state.SetLabel(view);
  // A spin still turning pays its prize later: let it land and take the pop-up away with the rest.
  auto* wheel = g.vm().GetView<TurnTableView>();
  for (int i = 0; i < 600 && wheel && wheel->startRotate; ++i) g.Step();
  for (int i = 0; i < 120; ++i) g.Step();
  g.Back();
}
BENCHMARK(BM_FrameWhileAnimating)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
