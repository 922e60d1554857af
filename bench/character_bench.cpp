// Character budgets: putting on a whole outfit (every slot) with its pictures already in
// memory, and drawing the dressed model at 1080 x 1920 offscreen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "data/game_data_tool.h"
#include "data/table_loader.h"
#include "data/wardrobe_tables.h"
#include "dressup/role_body.h"
#include "platform/backends/offscreen.h"
#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"
#include "platform/core/widgets.h"
#include "shell/global.h"

namespace {

using namespace rr;

struct Stage {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Node* canvas = nullptr;
  RoleBody* body = nullptr;
  std::vector<int> outfitA, outfitB;

  Stage() {
    LoadAllTables(ShippedDataDir());
    canvas = engine->SceneRoot()->CreateChild("Canvas");
    canvas->SetHasRect(true);
    canvas->SetSizeDelta({1080, 1920});
    canvas->AddComponent<Canvas>();
    Node* model = engine->Get<Resources>().LoadPrefab("Prefabs/RoleBody")->Instantiate(canvas);
    // As the dress-up screen shows her.
    model->SetLocalScale({1.0f, 1.0f, 1});
    body = model->GetComponent<RoleBody>();
    body->ReView(std::make_shared<RoleBodyViewData>(GameDataTool::GetDefaultRoleBodyData(0.9f)));
    // Two outfits with an item in every slot the model draws (a dress in one, separates in
    // the other), so each pass changes every slot.
    for (int s = 2; s <= kGoodsTypeCount; ++s) {
      auto items = Global::GetData<DressConfig>()->GetDataListByType(static_cast<GoodsType>(s));
      if (items.empty()) continue;
      outfitA.push_back(items.front()->ID);
      outfitB.push_back(items.back()->ID);
    }
    Dress(outfitA);
    Dress(outfitB);  // every picture of both is now in memory
  }
  void Settle() {
    for (int i = 0; i < 600 && body->PendingPictures() > 0; ++i) {
      engine->SettleBackgroundWork();
      engine->MainThread().RunPending();
    }
  }
  void Dress(const std::vector<int>& ids) {
    for (int id : ids) body->SetDress(id);
    Settle();
  }
  // Time passes as on screen: the shine and sparkles of the last items put on run their
  // second and end.
  void LetEffectsEnd() {
    for (int i = 0; i < 90; ++i) engine->Step(1.0 / 60);
  }
};

// Kept for the whole run: the engine and the renderer outlive every benchmark.
Stage& TheStage() {
  static Stage* stage = new Stage;
  return *stage;
}

void BM_DressFullOutfitFromMemory(benchmark::State& state) {
  Stage& s = TheStage();
  bool flip = false;
  for (auto _ : state) {
    s.Dress(flip ? s.outfitA : s.outfitB);
    flip = !flip;
  }
  state.counters["slots"] = double(s.outfitA.size());
}
BENCHMARK(BM_DressFullOutfitFromMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DrawDressedModel1080x1920(benchmark::State& state) {
  Stage& s = TheStage();
  s.Dress(s.outfitB);
  s.LetEffectsEnd();
  static OffscreenTarget& target = *new OffscreenTarget(1080, 1920);
  double t = 0;
  target.Render(s.engine->SceneRoot(), t);  // first frame builds the textures
  for (auto _ : state) {
    t += 1.0 / 60;
    target.Render(s.engine->SceneRoot(), t);
  }
  // How much picture the frame blends: the rects of the model's shown layers.
  double area = 0;
  for (Image* img : s.body->node()->GetComponentsInChildren<Image>())
    if (img->Enabled() && !img->sprite.empty()) area += img->node()->RectSize().x * img->node()->RectSize().y;
  state.counters["blended_px"] = area;
  state.counters["cached"] = target.Scene()->LastStats().cachedDraws;
  state.counters["draws"] = target.Scene()->LastStats().draws;
}
BENCHMARK(BM_DrawDressedModel1080x1920)->Unit(benchmark::kMillisecond);

// The second after an item is put on: its layers shine and stars sparkle over it, so that part
// of the model changes every frame.
void BM_DrawWhileAnItemShines1080x1920(benchmark::State& state) {
  Stage& s = TheStage();
  s.Dress(s.outfitB);
  s.LetEffectsEnd();
  auto shine = [&] {
    s.body->ShowShineEffect(GoodsType::Dress, 0);
    s.body->ShowRoleStarEffOnPart(GoodsType::Dress);
  };
  shine();
  static OffscreenTarget& target = *new OffscreenTarget(1080, 1920);
  double t = 0;
  target.Render(s.engine->SceneRoot(), t);
  int frame = 0;
  double draws = 0, builds = 0;
  for (auto _ : state) {
    t += 1.0 / 60;
    s.engine->Step(1.0 / 60);
    if (++frame % 50 == 0) {  // shine again before it ends
      state.PauseTiming();
      shine();
      state.ResumeTiming();
    }
    target.Render(s.engine->SceneRoot(), t);
    draws += target.Scene()->LastStats().draws;
    builds += target.Scene()->LastStats().cacheBuilds;
  }
  state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
  state.counters["pictures_made"] = benchmark::Counter(builds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawWhileAnItemShines1080x1920)->Unit(benchmark::kMillisecond);

// The worst frames of a cached model: the two after an item is changed (the first draws the
// changed slot between pictures of the rest, the second makes one picture of it all), without
// the item's shine. Time for both; each frame's median in the counters.
void BM_FramesAfterAnItemChanges1080x1920(benchmark::State& state) {
  Stage& s = TheStage();
  s.Dress(s.outfitB);
  s.LetEffectsEnd();
  auto hats = Global::GetData<DressConfig>()->GetDataListByType(GoodsType::Hat);
  static OffscreenTarget& target = *new OffscreenTarget(1080, 1920);
  double t = 0;
  for (int i = 0; i < 3; ++i) target.Render(s.engine->SceneRoot(), t += 1.0 / 60);
  size_t next = 0;
  std::vector<double> first, second;
  for (auto _ : state) {
    state.PauseTiming();
    s.body->SetDress(hats[next++ % hats.size()]->ID);
    s.Settle();
    s.body->HideAllPartShine();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    target.Render(s.engine->SceneRoot(), t += 1.0 / 60);
    auto t1 = std::chrono::steady_clock::now();
    target.Render(s.engine->SceneRoot(), t += 1.0 / 60);
    auto t2 = std::chrono::steady_clock::now();
    first.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    second.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["first_frame_ms"] = median(first);
  state.counters["second_frame_ms"] = median(second);
}
BENCHMARK(BM_FramesAfterAnItemChanges1080x1920)->Unit(benchmark::kMillisecond);

// An everyday outfit as the showcase wears it: the default outfit with a blouse, jeans, knee
// boots, a beanie and some make-up (no wings, glow or gloves).
void BM_DrawEverydayOutfit1080x1920(benchmark::State& state) {
  Stage& s = TheStage();
  s.body->ReView(std::make_shared<RoleBodyViewData>(GameDataTool::GetDefaultRoleBodyData(0.9f)));
  s.Dress({4007, 5001, 10011, 18001, 25002, 30002, 24001, 26002});
  s.LetEffectsEnd();
  static OffscreenTarget& target = *new OffscreenTarget(1080, 1920);
  double t = 0;
  target.Render(s.engine->SceneRoot(), t);
  for (auto _ : state) {
    t += 1.0 / 60;
    target.Render(s.engine->SceneRoot(), t);
  }
}
BENCHMARK(BM_DrawEverydayOutfit1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
