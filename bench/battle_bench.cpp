// Battle budgets: the decision, the battle screen drawn at 1080 x 1920 offscreen while the
// scores are revealed, and a whole battle from the start screen to the photo phase headless.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_start.h"
#include "battle/battle_score.h"
#include "battle/custom_theme_data.h"
#include "battle/fight_result_view.h"
#include "battle/fight_start_view.h"
#include "battle/fight_view.h"
#include "data/game_data_tool.h"
#include "dressup/role_body_data.h"
#include "platform/backends/offscreen.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/game_commands.h"
#include "platform/core/input.h"
#include "platform/core/pref_store.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace {

using namespace rr;

// The whole game booted headless past its loading screen, in a temporary data folder, with
// the tutorial finished.
struct Game {
  std::string dir;
  std::unique_ptr<Engine> engine;
  Game() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-battle-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : "";
    Files::PrepareDataFolder(dir);
    PrefStore::Instance().Open(dir);
    Settings::Current().Load(RR_SOURCE_ASSETS_DIR, dir, {});
    Random::Seed(7);
    engine = std::make_unique<Engine>();
    engine->Clock().Set(*DateTime::Parse("2026-03-02 10:00:00"));
    engine->Get<InputQueue>();
    engine->Get<InputRouter>();
    StartGame(*engine);
    Until([] { return ViewManager::Instance() && ViewManager::Instance()->IsViewOpened("MapView"); }, 10);
    Storage::SetIsGuideOver(true);
    Storage::SetCurrentPlayGameLevel(8);
    GameDataTool::SetSelect_stage(8);
  }
  void Frame() {
    engine->SettleBackgroundWork();
    engine->Step(1.0 / 60);
  }
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  FightView* Fight() {
    Global::CTD = CustomThemeData::Build(GameDataTool::GetLevelData(8), 2);
    std::string error;
    GameCommands::Instance().Run("battle.fight", {}, &error);
    return Global::VM->GetView<FightView>();
  }
};

Game& TheGame() {
  static Game* game = new Game;
  return *game;
}

void BM_DecideBattle(benchmark::State& state) {
  const ThemeData* theme = GameDataTool::GetThemeData(2);
  std::shared_ptr<RoleBodyData> outfit;
  {
    TheGame();
    theme = GameDataTool::GetThemeData(2);
    outfit = GameDataTool::GetDefaultRoleBodyData(0.9f);
  }
  for (auto _ : state) benchmark::DoNotOptimize(DecideBattle(theme->IncludeType, *outfit, 40));
}
BENCHMARK(BM_DecideBattle);

// The screen's whole decision: the draws, the rival dressed for the outcome, the daily tasks.
void BM_AssignScore(benchmark::State& state) {
  Game& g = TheGame();
  FightView* v = g.Fight();
  for (auto _ : state) v->AssignScore();
  v->Close();
  g.Frame();
}
BENCHMARK(BM_AssignScore)->Unit(benchmark::kMicrosecond);

// One frame (the step and the drawing) while the stars and score effects fly from both
// models, which hold still as cached pictures.
void BM_RevealFrame1080x1920(benchmark::State& state) {
  Game& g = TheGame();
  static OffscreenTarget& target = *new OffscreenTarget(1080, 1920);
  FightView* v = g.Fight();
  g.Until([v] { return v->curstatu == PKStatu::打分; }, 5);
  double t = 0;
  for (int i = 0; i < 30; ++i) g.Frame(), target.Render(g.engine->SceneRoot(), t += 1.0 / 60);
  for (auto _ : state) {
    g.Frame();
    target.Render(g.engine->SceneRoot(), t += 1.0 / 60);
  }
  v->Close();
  g.Frame();
}
BENCHMARK(BM_RevealFrame1080x1920)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// From the start screen's opening to the photo phase: the matching show, the draw, the
// countdown, the reveal, the winner and the result, about 25 s of show, with no drawing.
void BM_WholeBattleHeadless(benchmark::State& state) {
  Game& g = TheGame();
  for (auto _ : state) {
    auto d = std::make_shared<FightStartViewData>();
    d->levelData = GameDataTool::GetLevelData(8);
    Global::VM->OpenView<FightStartView>(d);
    auto* start = Global::VM->GetView<FightStartView>();
    g.Until([start] { return !start->isPlayingSeleAnim; }, 10);
    start->OnClickBtnStart();
    FightView* v = g.Fight();
    g.Until([] { return Global::VM->IsViewOpened<FightResultView>(); }, 30);
    auto* result = Global::VM->GetView<FightResultView>();
    g.Until([result] { return result->fanbeiList->IsPlaying(); }, 5);
    g.Until([] { return false; }, 2.1);
    result->OnNothanks();
    g.Until([v] { return v->curstatu == PKStatu::合影; }, 5);
    if (v->curstatu != PKStatu::合影) state.SkipWithError("the battle did not reach the photo phase");
    v->Close();
    g.Frame();
  }
}
BENCHMARK(BM_WholeBattleHeadless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->MeasureProcessCPUTime()
    ->ReportAggregatesOnly(true);

}  // namespace
