// Character budgets: putting on a whole outfit (every slot) with its pictures already in
// memory, and drawing the dressed model at 1080 x 1920 offscreen.
#include <benchmark/benchmark.h>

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
    Global::config_datas.clear();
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
}
BENCHMARK(BM_DrawDressedModel1080x1920)->Unit(benchmark::kMillisecond);

// An everyday outfit as the showcase wears it: the default outfit with a blouse, jeans, knee
// boots, a beanie and some make-up (no wings, glow or gloves).
void BM_DrawEverydayOutfit1080x1920(benchmark::State& state) {
  Stage& s = TheStage();
  s.body->ReView(std::make_shared<RoleBodyViewData>(GameDataTool::GetDefaultRoleBodyData(0.9f)));
  s.Dress({4007, 5001, 10011, 18001, 25002, 30002, 24001, 26002});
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
