// Renderer budgets: a showcase frame at 1080 x 1920 in software, start to first frame with
// every font, and resident memory with every picture and font loaded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backends/fonts.h"
#include "platform/backends/offscreen.h"
#include "platform/backends/sprite_store.h"
#include "platform/core/engine.h"
#include "platform/core/widgets.h"
#include "tests/render/showcase_scene.h"

namespace {

namespace fs = std::filesystem;

// The static is initialised on the first call only, so the pictures are painted once per process.
// The process id in the folder name keeps two simultaneous runs apart.
fs::path PictureRoot() {
  static fs::path root = [] {
    fs::path p = fs::temp_directory_path() / ("rr_render_bench_" + std::to_string(::getpid()));
    rr::showcase::PaintSprites(p);
    return p;
  }();
  return root;
}

// Linux gives VmRSS in kB, so 204800 is returned as 200. The result is 0 where the file or the
// entry is missing. It covers the whole process, including whatever earlier benchmarks left in
// memory.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    // Drops the rest of the line, so that only the first word of each line is compared with the
    // key.
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

void BM_ShowcaseFrame(benchmark::State& state) {
  rr::Engine engine;
  rr::Node* root = rr::showcase::Build(engine, PictureRoot());
  if (!root) {
    state.SkipWithError("the showcase did not build");
    return;
  }
  rr::OffscreenTarget target(1080, 1920);
  // Ten untimed frames keep the cost of first use out of the measured ones.
  for (int i = 0; i < 10; ++i) {
    engine.Step(1.0 / 60);
    target.Render(engine.SceneRoot(), engine.GetTime().realtimeSinceStartup);
  }
  for (auto _ : state) {
    engine.Step(1.0 / 60);  // particles and the shine move every frame
    target.Render(engine.SceneRoot(), engine.GetTime().realtimeSinceStartup);
  }
  state.counters["draws"] = target.Scene()->LastStats().draws;
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond);

// Fresh fonts, pictures and renderer each time: the prefab, every font face, the first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
  // Called for its side effect: the pictures are painted before timing starts.
  PictureRoot();
  for (auto _ : state) {
    // The font library and the sprite store are shared by the whole process and outlive each pass.
    // Without these two calls, later passes would start with what the first one loaded.
    rr::FontLibrary::Shared().CloseAll();
    rr::SpriteStore::Shared().Clear();
    rr::Engine engine;
    engine.Get<rr::Resources>().AddRootFirst(PictureRoot());
    rr::FontLibrary::Shared().PreloadAll();
    rr::Node* root = rr::showcase::Build(engine, PictureRoot());
    rr::OffscreenTarget target(1080, 1920);
    engine.Step(1.0 / 60);
    target.Render(engine.SceneRoot(), 0);
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every shipped and generated picture decoded and drawn once, every font face open.
void BM_ResidentWithEverythingLoaded(benchmark::State& state) {
  for (auto _ : state) {
    rr::Engine engine;
    rr::Node* root = rr::showcase::Build(engine, PictureRoot());
    rr::FontLibrary::Shared().PreloadAll();
    int pictures = 0;
    for (const char* base : {RR_SOURCE_ASSETS_DIR, RR_GEN_DIR}) {
      fs::path dir = fs::path(base) / "Sprites";
      std::error_code ec;
      if (!fs::is_directory(dir, ec)) continue;
      for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.path().extension() != ".png") continue;
        // A sprite is named by its path below Sprites, with forward slashes and no extension:
        // Sprites/ui/star.png becomes ui/star.
        std::string name = fs::relative(e.path(), dir).replace_extension().generic_string();
        rr::Node* n = root->CreateChild(name);
        n->SetHasRect(true);
        n->SetSizeDelta({64, 64});
        n->AddComponent<rr::Image>()->sprite = name;
        ++pictures;
      }
    }
    rr::OffscreenTarget target(1080, 1920);
    // The counters are read after this render, so that they include what drawing the pictures
    // loaded.
    target.Render(engine.SceneRoot(), 0);
    state.counters["pictures"] = pictures;
    state.counters["sprite_MB"] = rr::SpriteStore::Shared().LoadedBytes() / 1048576.0;
    state.counters["texture_MB"] = target.Scene()->LastStats().textureBytes / 1048576.0;
    state.counters["resident_MB"] = ResidentMegabytes();
  }
}
BENCHMARK(BM_ResidentWithEverythingLoaded)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
