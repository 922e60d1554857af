// A minute of an idle screen, headless: the frame loop, behaviours, timers and input routing
// with nobody touching the screen. Budget: 3,600 frames in at most 100 ms of CPU.
#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "platform/backends/backend.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/widgets.h"
#include "platform/core/world.h"

namespace rr {
namespace {

class Spinner : public Behaviour {
  RR_COMPONENT(Spinner)
 public:
  void Update() override {
    Vec3 e = node()->LocalEulerAngles();
    e.z += 90 * Engine::Current()->GetTime().deltaTime;
    node()->SetLocalEulerAngles(e);
  }
};

class Breathing : public Behaviour {
  RR_COMPONENT(Breathing)
 public:
  void Update() override {
    float t = float(Engine::Current()->GetTime().time);
    // Only the fraction of the second counts: at 2.5 s the scale is 1.025, and at each whole
    // second it drops straight back to 1.
    float s = 1 + 0.05f * float(t - int(t));
    node()->SetLocalScale({s, s, 1});
  }
};

// A menu over a map: 12 panels of 24 items (image, label, button), a scroll list, a few
// moving things and a clock text ticking once a second.
void BuildIdleScene(Engine& engine) {
  Node* root = engine.SceneRoot();
  root->CreateChild("MainCamera")->AddComponent<Camera>();
  Node* map = root->CreateChild("map");
  for (int i = 0; i < 20; ++i) {
    Node* city = map->CreateChild(std::to_string(i + 1));
    // Columns stand 60 apart from -600 to 540 while y cycles through five rows from -400 to 400,
    // so i = 7 lands at (-180, 0).
    city->SetLocalPosition({float(i * 60 - 600), float((i % 5) * 200 - 400), 0});
    city->AddComponent<BoxCollider2D>()->size = {80, 80};
  }
  Node* canvas = root->CreateChild("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->SetSizeDelta({1080, 1920});
  for (int p = 0; p < 12; ++p) {
    Node* panel = canvas->CreateChild("panel" + std::to_string(p));
    panel->SetSizeDelta({1000, 140});
    panel->SetAnchoredPosition({0, 800.f - p * 150});
    panel->AddComponent<Image>();
    // Eight items of three nodes each (item, label, badge) put 24 nodes under a panel. Centres 125
    // apart leave gaps of 15 between items 110 wide.
    for (int i = 0; i < 8; ++i) {
      Node* item = panel->CreateChild("item" + std::to_string(i));
      item->SetSizeDelta({110, 110});
      item->SetAnchoredPosition({-440.f + i * 125, 0});
      item->AddComponent<Image>()->sprite = "ui/btn_red";
      item->AddComponent<Button>();
      Node* label = item->CreateChild("label");
      label->SetSizeDelta({110, 40});
      label->AddComponent<Text>()->text = "Item " + std::to_string(i);
      Node* badge = item->CreateChild("badge");
      badge->SetSizeDelta({30, 30});
      badge->AddComponent<Image>();
    }
  }
  Node* list = canvas->CreateChild("list");
  list->SetSizeDelta({900, 600});
  list->AddComponent<Mask>();
  auto* scroll = list->AddComponent<ScrollRect>();
  Node* content = list->CreateChild("content");
  content->SetSizeDelta({900, 2400});
  scroll->content = Handle<Node>(content);
  for (int i = 0; i < 20; ++i) content->CreateChild("row" + std::to_string(i))->AddComponent<Image>();
  // Panels 0 to 7 are found by child index, which holds only while the panels are the first
  // children the canvas is given.
  for (int i = 0; i < 4; ++i) canvas->Child(size_t(i))->AddComponent<Spinner>();
  for (int i = 4; i < 8; ++i) canvas->Child(size_t(i))->AddComponent<Breathing>();
  Node* clock = canvas->CreateChild("clock");
  auto* clockText = clock->AddComponent<Text>();
  // The callback holds a raw pointer to the text and a reference to the engine, so both must
  // outlive the timer.
  engine.GetScheduler().Repeat(clock->GetID(), 1, 1,
                               [clockText, &engine] { clockText->text = std::to_string(int(engine.GetTime().time)); });
}

// Counts n itself and everything below it, so a leaf gives 1.
int CountNodes(const Node* n) {
  int count = 1;
  for (size_t i = 0; i < n->ChildCount(); ++i) count += CountNodes(n->Child(i));
  return count;
}

void BM_IdleMinuteHeadless(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  engine.Install<Backend>(CreateBackend(BackendKind::Null));
  engine.Get<InputQueue>();
  engine.Get<InputRouter>();
  BuildIdleScene(engine);
  int64_t framesBefore = engine.GetTime().frameCount;
  for (auto _ : state) {
    // Each iteration carries on with the same engine and scene, so game time grows from one to the
    // next and building the scene is not timed.
    int code = RunHeadless(engine, 3600, nullptr);
    benchmark::DoNotOptimize(code);
  }
  state.counters["frames"] = double(engine.GetTime().frameCount - framesBefore) / double(state.iterations());
  state.counters["nodes"] = CountNodes(engine.SceneRoot());
  state.counters["behaviours"] = double(engine.BehaviourCount());
  Log::SetEcho(true);
}
// CPU time is taken for the whole process, so work on other threads counts against the budget,
// while wall time decides how many iterations run.
BENCHMARK(BM_IdleMinuteHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace rr
