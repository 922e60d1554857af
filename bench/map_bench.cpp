// Map and menu budgets: the frame in which loading hands over to the map (one frame, 16.7 ms)
// and when in game time the map first shows (the 2.0 s bar + 0.2 s), a frame of the map screen
// with the menu at 1080 x 1920 offscreen while the map is dragged and while the plane flies
// (12 ms), the game's logic per frame on that screen without drawing (0.2 ms for the menu's
// share), and what a reward burst creates once its pools are warm: scene objects and heap
// allocations (none of either).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/game_start.h"
#include "data/game_data_tool.h"
#include "data/item_id.h"
#include "map/map_tiles.h"
#include "map/map_view.h"
#include "platform/backends/offscreen.h"
#include "platform/backends/sprite_store.h"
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

// A first start of the whole game in a temporary data folder of its own. The store, the
// settings and the view manager are the process's, so one start lives at a time. A start for
// a window decodes the loading screen's pictures ahead, as the program does before it opens one.
struct FreshStart {
  std::string dir;
  std::unique_ptr<Engine> engine;

  explicit FreshStart(bool forWindow = false) {
    dir = (std::filesystem::temp_directory_path() / "rr-map-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    Files::PrepareDataFolder(dir);
    PrefStore::Instance().Open(dir);
    Settings::Current() = Settings();
    Settings::Current().Load(RR_SOURCE_ASSETS_DIR, dir, {});
    engine = std::make_unique<Engine>();
    engine->Get<InputQueue>();
    engine->Get<InputRouter>();
    SpriteStore::Shared().SetPrefetching(false);
    if (forWindow) PrefetchFirstScreen(*engine);
    StartGame(*engine);
  }
  ~FreshStart() {
    engine.reset();
    PrefStore::Instance().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  double Now() const { return engine->GetTime().unscaledTime; }
  MapView* Map() {
    ViewManager* vm = ViewManager::Instance();
    return vm && vm->IsViewOpened("MapView") ? vm->GetView<MapView>() : nullptr;
  }
};

// The game booted on a fresh store with the tutorial done, on the map at London (level 2).
struct Stage {
  FreshStart game;
  std::unique_ptr<Engine>& engine = game.engine;
  OffscreenTarget* target = nullptr;
  double t = 0;

  Stage() {
    Storage::SetIsGuideOver(true);
    Storage::SetCurrentPlayGameLevel(2);
    for (int i = 0; i < 600 && !Map(); ++i) Step();
    for (int i = 0; i < 90; ++i) Step();
    target = new OffscreenTarget(1080, 1920);
    Render();
  }
  ~Stage() { delete target; }
  void Step() {
    engine->SettleBackgroundWork();
    engine->Step(kFrame);
    t += kFrame;
  }
  void Render() { target->Render(engine->SceneRoot(), t); }
  MapView* Map() { return game.Map(); }
  void Pointer(PointerEvent::Type type, Vec2 at) { engine->Get<InputQueue>().PushPointer({type, at, 1}); }
};

std::unique_ptr<Stage>& StageSlot() {
  static std::unique_ptr<Stage> stage;
  return stage;
}

Stage& TheStage() {
  if (!StageSlot()) StageSlot() = std::make_unique<Stage>();
  return *StageSlot();
}

using WallClock = std::chrono::steady_clock;

double MillisecondsSince(WallClock::time_point begin) {
  return std::chrono::duration<double, std::milli>(WallClock::now() - begin).count();
}

// A first start drawn at 1080 x 1920 offscreen every frame, as a phone shows it, up to the
// frame in which loading hands over and the map opens (created, its tiles in view switched on,
// drawn): that frame's wall time (the game's step and the draw) is the figure; it must fit one
// frame at 60 fps (16.7 ms) or the player sees the bar stutter into the map. Counters: when the
// map first shows in game time (the 2.0 s bar + 0.2 s), the slowest frame of the loading screen
// after its first (work moved into the bar must not make those stutter instead), the first
// frame of all (the window's first picture, nothing shown before it) and the hand-over's draws.
// The wait for the tables read on worker threads is not a frame's (a phone's workers run beside
// the frames), so it is settled between frames, outside the timing.
void BM_LoadingHandsOverToTheDrawnMap1080x1920(benchmark::State& state) {
  StageSlot().reset();
  double shownAt = 0, slowestBar = 0, first = 0, draws = 0, handover = 0;
  for (auto _ : state) {
    // A fresh process: no picture decoded yet.
    SpriteStore::Shared().Clear();
    FreshStart game(true);
    OffscreenTarget target(1080, 1920);
    double frameMs = 0, barMs = 0, firstMs = 0;
    for (int frame = 0; !game.Map() && game.Now() < 10; ++frame) {
      if (frame == 1) firstMs = frameMs;
      if (frame > 1) barMs = std::max(barMs, frameMs);
      game.engine->SettleBackgroundWork();
      WallClock::time_point begin = WallClock::now();
      game.engine->Step(kFrame);
      target.Render(game.engine->SceneRoot(), game.Now());
      frameMs = MillisecondsSince(begin);
    }
    MapView* map = game.Map();
    MapTiles* tiles = map ? map->MapObj->Find("map")->GetComponent<MapTiles>() : nullptr;
    if (!tiles || tiles->ShownCount() == 0 || target.Scene()->LastStats().draws == 0)
      return state.SkipWithError("loading did not hand over to a drawn map");
    state.SetIterationTime(frameMs / 1000);
    handover += frameMs;
    shownAt += game.Now();
    slowestBar += barMs;
    first += firstMs;
    draws += target.Scene()->LastStats().draws;
  }
  const double n = double(state.iterations());
  state.counters["map_at_s"] = shownAt / n;
  state.counters["of_16.7ms"] = handover / n / (1000.0 / 60);
  state.counters["slowest_bar_frame_ms"] = slowestBar / n;
  state.counters["first_frame_ms"] = first / n;
  state.counters["draws"] = draws / n;
}
BENCHMARK(BM_LoadingHandsOverToTheDrawnMap1080x1920)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A whole headless start to a drawn map: the data folder, the settings, the engine, the loading
// screen's 2.2 s stepped without drawing (its tables read on worker threads), then the map's
// first frame drawn at 1080 x 1920 offscreen. Putting the start away is not timed.
void BM_HeadlessStartToADrawnMap(benchmark::State& state) {
  StageSlot().reset();
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SpriteStore::Shared().Clear();
    state.ResumeTiming();
    auto game = std::make_unique<FreshStart>();
    auto target = std::make_unique<OffscreenTarget>(1080, 1920);
    int n = 0;
    for (; !game->Map() && n < 600; ++n) {
      game->engine->SettleBackgroundWork();
      game->engine->Step(kFrame);
    }
    target->Render(game->engine->SceneRoot(), game->Now());
    if (!game->Map() || target->Scene()->LastStats().draws == 0) return state.SkipWithError("no map drawn");
    frames += n;
    state.PauseTiming();
    target.reset();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames / double(state.iterations());
}
BENCHMARK(BM_HeadlessStartToADrawnMap)->Unit(benchmark::kMillisecond)->Iterations(10);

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
