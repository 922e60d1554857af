/*
 * Boots the game for battle tests and takes it straight to the battle screens, either by opening
 * views through the view manager or by running game commands. A BattleGame owns the booted
 * harness, but its methods act on global state such as Global, Storage and the task logic. Tests
 * should therefore hold one instance at a time and keep it alive while they use the views it
 * returns.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/custom_theme_data.h"
#include "battle/fight_result_view.h"
#include "battle/fight_start_view.h"
#include "battle/fight_view.h"
#include "daily/every_task_logic.h"
#include "data/game_data_tool.h"
#include "data/item_id.h"
#include "platform/core/engine.h"
#include "platform/core/game_commands.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "shell/global.h"
#include "shell/view_manager.h"
#include "shell_services/booted_game.h"
#include "state/storage.h"

namespace rr::test {

// A missing node counts as not shown, and so does one hidden by an inactive ancestor.
inline bool Shown(GameHarness& h, const std::string& path) {
  Node* n = h.Find(path);
  return n && n->ActiveInHierarchy();
}

// The game booted past loading, with the tutorial finished or not.
struct BattleGame {
  // Initialised before the constructor body runs, so the tutorial flag is written after the boot.
  std::unique_ptr<GameHarness> h = BootPastLoading();
  explicit BattleGame(bool tutorialOver = true) {
    Storage::SetIsGuideOver(tutorialOver);
    Random::ClearScript();
  }
  // Scripted random values are global and would otherwise leak into the next test.
  ~BattleGame() { Random::ClearScript(); }

  FightStartView* OpenStart(int level) {
    auto d = std::make_shared<FightStartViewData>();
    d->levelData = GameDataTool::GetLevelData(level);
    Global::VM->OpenView<FightStartView>(d);
    return Global::VM->GetView<FightStartView>();
  }
  // Runs the matching show and the highlight lap to their end.
  bool ThroughTheDraw(FightStartView* v, double timeout = 10) {
    // A short run first, so that the wait below does not succeed before the animation has begun.
    h->RunFor(0.1);
    return h->RunUntil([v] { return !v->isPlayingSeleAnim && v->btnStart->node()->ActiveSelf(); }, timeout);
  }
  // A battle context for `level` and `theme`, as the start button builds it.
  void Context(int level, int theme) { Global::CTD = CustomThemeData::Build(GameDataTool::GetLevelData(level), theme); }
  FightView* Fight() {
    std::string error;
    EXPECT_TRUE(GameCommands::Instance().Run("battle.fight", {}, &error)) << error;
    return Global::VM->GetView<FightView>();
  }
  void Ads(const std::string& outcome) {
    std::string error;
    EXPECT_TRUE(GameCommands::Instance().Run("ads.force", {outcome}, &error)) << error;
  }
  // Today's tasks set to these ids, nothing done yet.
  void Tasks(std::initializer_list<int> ids) {
    EveryTaskStorage r;
    for (int id : ids) r.taskcache.push_back({id, 1, 0, 0});
    EveryTaskLogic::SaveEveryTask(&r);
    EveryTaskLogic::Unload();
    EveryTaskLogic::ResetEveryTask();
  }
  // Gives -1 when the task is not among today's, which keeps it apart from a task with progress 0.
  int Progress(int task) {
    if (const EveryTaskStorage* r = EveryTaskLogic::GetEveryTask())
      for (const EveryTask& t : r->taskcache)
        if (t.taskid == task) return t.taskprogress;
    return -1;
  }
  FightResultView* OpenResult(int mine, int hers, int* closed = nullptr) {
    auto d = std::make_shared<FightResultViewData>();
    d->myScore = mine;
    d->herScore = hers;
    // The callback keeps the raw pointer, so the caller's counter must outlive the view.
    if (closed) d->callback = [closed] { ++*closed; };
    Global::VM->PushView<FightResultView>(d);
    return Global::VM->GetView<FightResultView>();
  }
};

}  // namespace rr::test
