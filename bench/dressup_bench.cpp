// Dress-up budgets: a tap on a wardrobe entry to the model showing the item (pictures in
// memory), the screen's frame at 1080 x 1920 offscreen while a bar scrolls, and what a slot
// tab switch allocates once the bars are warm.
#include <benchmark/benchmark.h>
#include <stdlib.h>

// The counting operator new below hands out malloc's memory, which its delete frees.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "dressup/dress_up_view.h"
#include "dressup/role_body.h"
#include "platform/backends/offscreen.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/game_commands.h"
#include "platform/core/pref_store.h"
#include "platform/core/settings.h"
#include "platform/core/widgets.h"
#include "shell/global.h"
#include "shell/loading_view.h"
#include "shell/view_manager.h"
#include "state/storage.h"

// Every allocation of the process is counted, so a benchmark can say what a step allocated.
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace rr;

// The whole game, past loading, on the dress-up screen of a later battle (level 4, street).
struct Screen {
  std::unique_ptr<Engine> engine;
  DressUpView* view = nullptr;

  Screen() {
    std::string dir = (std::filesystem::temp_directory_path() / "rr-dressup-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    static std::string folder = dir;
    std::atexit([] { std::filesystem::remove_all(folder); });
    Files::PrepareDataFolder(dir);
    PrefStore::Instance().Open(dir);
    Settings::Current().Load(RR_SOURCE_ASSETS_DIR, dir, {});
    engine = std::make_unique<Engine>();
    StartGame(*engine);
    // Loading reads the tables on worker threads: step until its screen has handed over.
    for (int i = 0; i < 60 * 60; ++i) {
      engine->SettleBackgroundWork();
      engine->Step(1.0 / 60);
      ViewManager* vm = ViewManager::Instance();
      if (i > 240 && vm && vm->isCreated("LoadingView") && vm->GetView("LoadingView")->GetStatu() == ViewStatu::关闭)
        break;
    }
    for (int i = 0; i < 90; ++i) engine->Step(1.0 / 60);
    Storage::SetDressUpStep(2);
    std::string error;
    if (!GameCommands::Instance().Run("dressup.open", {"4", "4"}, &error)) {
      std::fprintf(stderr, "dressup.open: %s\n", error.c_str());
      std::abort();
    }
    for (int i = 0; i < 60; ++i) engine->Step(1.0 / 60);
    if (Global::VM->IsViewOpened("GuideView")) Global::VM->CloseView("GuideView");
    if (Global::VM->IsViewOpened("ThemeInfoView")) Global::VM->CloseView("ThemeInfoView");
    view = Global::VM->GetView<DressUpView>();
    for (int i = 0; i < 30; ++i) engine->Step(1.0 / 60);
  }
  GoDressUp& Bar() { return *view->_dressUpBar; }
  Toggle* Tab(const char* slot) {
    Node* n = view->node()->Find(std::string("goUI/GoDressUp/goBar/typeBar/content/type_") + slot);
    return n ? n->GetComponent<Toggle>() : nullptr;
  }
  Toggle* List(int id) {
    Node* n = view->node()->Find("goUI/GoDressUp/goBar/goodBar/content/list_" + std::to_string(id));
    return n ? n->GetComponent<Toggle>() : nullptr;
  }
  int Worn(GoodsType slot) { return view->ShowRoleData()->dicBodyID().Get(slot); }
};

Screen& TheScreen() {
  static Screen* s = new Screen;
  return *s;
}

// A tap on a hairstyle list (what Toggle::Click is for a finger) until the model's record and
// layers show it; shipped pictures come from memory, so nothing waits for a later frame.
void BM_TapOnAListEntryToTheModelShowingIt(benchmark::State& state) {
  Screen& s = TheScreen();
  Toggle* tab = s.Tab("Hair");
  if (!tab) return state.SkipWithError("no hair tab");
  tab->Click();
  s.engine->Step(1.0 / 60);
  const int lists[] = {36, 38};
  const int first[] = {11001, 11009};
  size_t i = 0;
  for (auto _ : state) {
    Toggle* entry = s.List(lists[i % 2]);
    entry->Click();
    if (s.Worn(GoodsType::Hair) != first[i % 2] || s.view->_roleBody->PendingPictures() != 0)
      return state.SkipWithError("the model did not change within the tap");
    ++i;
    // A finger taps at most once a frame: the frame between taps (its sounds end, its tweens
    // run) is not the tap's cost.
    state.PauseTiming();
    s.engine->Step(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TapOnAListEntryToTheModelShowingIt)->Unit(benchmark::kMicrosecond);

// One frame of the screen at 1080 x 1920 while the list row is dragged: input, updates and
// the offscreen render.
void BM_DressUpFrameWhileABarScrolls1080x1920(benchmark::State& state) {
  Screen& s = TheScreen();
  s.Tab("Hair")->Click();
  for (int i = 0; i < 40; ++i) s.engine->Step(1.0 / 60);
  static OffscreenTarget& target = *new OffscreenTarget(1080, 1920);
  double t = 0;
  target.Render(s.engine->SceneRoot(), t);
  ScrollRect* row = s.Bar().scrollGoodBar;
  row->BeginDrag();
  float dir = 1;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 20 == 0) dir = -dir;
    row->Drag({0, 30 * dir});
    s.engine->Step(1.0 / 60);
    target.Render(s.engine->SceneRoot(), t += 1.0 / 60);
  }
  row->EndDrag();
  state.counters["draws"] = target.Scene()->LastStats().draws;
}
BENCHMARK(BM_DressUpFrameWhileABarScrolls1080x1920)->Unit(benchmark::kMillisecond);

// Switching slot tabs rebuilds the list row from its pool: the allocations of one switch once
// every tab has been shown.
void BM_SwitchSlotTabsWhenWarm(benchmark::State& state) {
  Screen& s = TheScreen();
  const char* tabs[] = {"Top", "Pants", "Skirts", "Dress", "Shoes", "Hair"};
  for (int round = 0; round < 3; ++round)
    for (const char* t : tabs) {
      s.Tab(t)->Click();
      s.engine->Step(1.0 / 60);
    }
  long allocations = 0, switches = 0;
  size_t i = 0;
  for (auto _ : state) {
    Toggle* tab = s.Tab(tabs[i++ % 6]);
    long before = g_allocations.load();
    tab->Click();
    allocations += g_allocations.load() - before;
    ++switches;
    state.PauseTiming();
    s.engine->Step(1.0 / 60);
    state.ResumeTiming();
  }
  state.counters["allocations_per_switch"] = double(allocations) / double(switches ? switches : 1);
}
BENCHMARK(BM_SwitchSlotTabsWhenWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
