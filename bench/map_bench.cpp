// Map and menu budgets: a frame of the map screen with the menu at 1080 x 1920 offscreen while
// the map is dragged and while the plane flies (12 ms), the game's logic per frame on that
// screen without drawing (0.2 ms for the menu's share), and what a reward burst creates once its
// pools are warm: scene objects and heap allocations (none of either).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/game_start.h"
#include "data/game_data_tool.h"
#include "data/item_id.h"
#include "map/map_view.h"
#include "platform/backends/offscreen.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/input.h"
#include "platform/core/input_queue.h"
#include "platform/core/object.h"
#include "platform/core/pref_store.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "shell/effect_view.h"
#include "shell/menu_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"

// Heap allocations while a counted stretch runs (a reward burst). GCC pairs an inlined new
// with the free below and warns, though both ends are these replacements.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocs{0};
static std::atomic<bool> gCounting{false};
void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace rr;

constexpr double kFrame = 1.0 / 60;

// The game booted on a fresh store with the tutorial done, on the map at London (level 2).
struct Stage {
  std::string dir;
  std::unique_ptr<Engine> engine;
  OffscreenTarget* target = nullptr;
  double t = 0;

  Stage() {
    dir = (std::filesystem::temp_directory_path() / "rr-map-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    Files::PrepareDataFolder(dir);
    PrefStore::Instance().Open(dir);
    Settings::Current().Load(RR_SOURCE_ASSETS_DIR, dir, {});
    engine = std::make_unique<Engine>();
    engine->Get<InputQueue>();
    engine->Get<InputRouter>();
    StartGame(*engine);
    Storage::SetIsGuideOver(true);
    Storage::SetCurrentPlayGameLevel(2);
    for (int i = 0; i < 600 && !Map(); ++i) Step();
    for (int i = 0; i < 90; ++i) Step();
    target = new OffscreenTarget(1080, 1920);
    Render();
  }
  ~Stage() {
    delete target;
    engine.reset();
    PrefStore::Instance().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Step() {
    engine->SettleBackgroundWork();
    engine->Step(kFrame);
    t += kFrame;
  }
  void Render() { target->Render(engine->SceneRoot(), t); }
  MapView* Map() {
    ViewManager* vm = ViewManager::Instance();
    return vm && vm->IsViewOpened("MapView") ? vm->GetView<MapView>() : nullptr;
  }
  void Pointer(PointerEvent::Type type, Vec2 at) { engine->Get<InputQueue>().PushPointer({type, at, 1}); }
};

Stage& TheStage() {
  static Stage* stage = new Stage;
  return *stage;
}

// A finger drags the map to and fro, 10 px a frame; each frame is the game's step and the draw.
void BM_MapFrameWhileDragging1080x1920(benchmark::State& state) {
  Stage& s = TheStage();
  Vec2 at{540, 900};
  s.Pointer(PointerEvent::Type::Down, at);
  s.Step();
  int frame = 0;
  double draws = 0;
  for (auto _ : state) {
    float dx = (frame++ / 90) % 2 ? 10.f : -10.f;
    at.x += dx;
    at.y += dx * 0.3f;
    s.Pointer(PointerEvent::Type::Move, at);
    s.Step();
    s.Render();
    draws += s.target->Scene()->LastStats().draws;
  }
  s.Pointer(PointerEvent::Type::Up, at);
  for (int i = 0; i < 240; ++i) s.Step();
  state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapFrameWhileDragging1080x1920)->Unit(benchmark::kMillisecond);

// The plane flies London to New York (2.6 s); when it lands, the level goes back and it flies
// again (outside the timing).
void BM_MapFrameDuringTheFlight1080x1920(benchmark::State& state) {
  Stage& s = TheStage();
  auto takeOff = [&] {
    Storage::SetCurrentPlayGameLevel(2);
    GameDataTool::ResetSelectStage();
    s.Map()->UnlockNextLevel();
    for (int i = 0; i < 122; ++i) s.Step();
  };
  takeOff();
  for (auto _ : state) {
    if (!s.Map()->Flying()) {
      state.PauseTiming();
      for (int i = 0; i < 120; ++i) s.Step();
      takeOff();
      state.ResumeTiming();
    }
    s.Step();
    s.Render();
  }
  for (int i = 0; i < 240; ++i) s.Step();
}
BENCHMARK(BM_MapFrameDuringTheFlight1080x1920)->Unit(benchmark::kMillisecond);

// The game's whole step on the map screen with the menu, nothing drawn: every behaviour (the
// locate button's check, the tiles, the flags), timers and tweens.
void BM_MapAndMenuLogicPerFrame(benchmark::State& state) {
  Stage& s = TheStage();
  for (auto _ : state) s.Step();
}
BENCHMARK(BM_MapAndMenuLogicPerFrame)->Unit(benchmark::kMicrosecond);

// The menu's answer to a change of screen (top bar mode, bottom bar, buttons, red dots).
void BM_MenuReactsToAViewChange(benchmark::State& state) {
  Stage& s = TheStage();
  MenuView* menu = ViewManager::Instance()->GetView<MenuView>();
  ViewBase* map = s.Map();
  for (auto _ : state) menu->OnFreshMenuUI(map);
}
BENCHMARK(BM_MenuReactsToAViewChange)->Unit(benchmark::kMicrosecond);

// A whole reward flight (burst, landing, crediting, pulse, the frames until its callback and
// half a second more) once the pools are warm: scene objects alive after it and heap allocations
// (operator new) during it, per flight. The preference store's write of the credited balance
// is SQLite's, whose own mallocs this does not see.
void BM_RewardBurstOnceThePoolsAreWarm(benchmark::State& state) {
  Stage& s = TheStage();
  auto burst = [&] {
    bool done = false;
    MenuView::ShowFlyItem(int(ItemID::Cash), 10, [&] { done = true; });
    for (int i = 0; i < 600 && !done; ++i) s.Step();
    for (int i = 0; i < 30; ++i) s.Step();
  };
  // Warm: one burst of the most icons a burst can have (19), so the pool never needs more.
  Random::ScriptInts({19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19});
  burst();
  Random::ClearScript();
  burst();
  EffectView* effect = ViewManager::Instance()->GetView<EffectView>();
  size_t pooled = effect->Item_pool.ActiveCount() + effect->Item_pool.InactiveCount();
  size_t before = ObjectDB::LiveCount();
  long allocs = 0;
  double bursts = 0;
  for (auto _ : state) {
    gAllocs = 0;
    gCounting = true;
    burst();
    gCounting = false;
    allocs += gAllocs;
    ++bursts;
  }
  state.counters["pool_icons"] = double(pooled);
  state.counters["pool_grew"] = double(effect->Item_pool.ActiveCount() + effect->Item_pool.InactiveCount() - pooled);
  state.counters["objects_left"] = double(ObjectDB::LiveCount()) - double(before);
  state.counters["heap_allocs"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RewardBurstOnceThePoolsAreWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
