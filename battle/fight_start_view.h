/*
 * Declares the view that keeps the theme draw's state between calls: the cells, the progress of
 * the highlight, the theme shown in the dialog and the current choice in rewardID.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/match_opponent.h"
#include "battle/theme_grid.h"
#include "data/battle_tables.h"
#include "map/fight_start_view_data.h"
#include "platform/core/component_registry.h"
#include "platform/core/scheduler.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

// The battle start screen: rival matching, the theme draw with its highlight lap, the change
// dialog, and the start that builds the battle context and opens the dress-up screen.
class FightStartView : public ViewBase {
  RR_COMPONENT(FightStartView)
 public:
  // Plain pointers to cells that come from themePool, so both are cleared together. The order is
  // also the path of the highlight.
  std::vector<ThemeGrid*> themeList;
  int rewardID = 0;
  int currentDialogThemeID = 0;
  bool currChange_isVip = false;
  int currStep = 0;
  // The value of currStep at which the highlight stops: normally the picked cell's index plus one
  // full lap.
  int currRandomStep = 0;
  bool isPlayingSeleAnim = true;
  std::shared_ptr<FightStartViewData> receiveData;

  PoolManager themePool;
  std::vector<Node*> gridCoords;
  MatchOpponent* NewMatchView = nullptr;
  Text* currLevelText = nullptr;
  Button* btnStart = nullptr;
  Node* Dialog = nullptr;
  Button* Dialog_btnClose = nullptr;
  Text* Dialog_Title = nullptr;
  Text* Dialog_tips = nullptr;
  Text* Dialog_themeName = nullptr;
  Image* Dialog_themeIcon = nullptr;
  Node* Dialog_themeVipImg = nullptr;
  Button* Dialog_btnYes = nullptr;

  void Bind(Binder& b) override;
  void RegisterButtons() override;
  void Open(ViewDataPtr data) override;
  void Close() override;

  void StartSeleAnim();
  void OpenItem(int id);
  void OnClickBtnChange(ThemeGrid* cell);
  void OnDialogBtnYes();
  void OnDialogBtnClose();
  void OnClickBtnStart();
  ThemeGrid* Cell(int id) const;

 private:
  void LoadThemes();
  void SeleStep();
  void StopSeleAnim();
  void SelectAll(int id);
  void ChooseTheme(int id);
  // Shared by the lap's steps and the short wait after them, so one cancel covers both.
  TaskId sele_ = 0;
};

}  // namespace rr
