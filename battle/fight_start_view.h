#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/battle_tables.h"
#include "platform/core/component_registry.h"
#include "platform/core/scheduler.h"
#include "shell/pool_manager.h"
#include "shell/view_base.h"

namespace rr {

class Animator;
class CanvasGroup;
class ThemeGrid;

struct FightStartViewData : ViewData {
  const LevelData* levelData = nullptr;
};

// One theme cell's data.
struct ThemeGridData : ViewData {
  const ThemeData* themeData = nullptr;
  int Index = 0;  // the row's position in the theme table
  std::function<void(ThemeGrid*)> Click;
};

// One theme cell of the battle start screen: picture, name, VIP mark and lock, the running
// highlight, the chosen mark, and the change mark on a theme not yet open to the player.
class ThemeGrid : public ViewBase {
  RR_COMPONENT(ThemeGrid)
 public:
  bool isOpen = false;
  std::shared_ptr<ThemeGridData> Data;
  Animator* themeAnim = nullptr;
  Node* selectEffect = nullptr;
  Node* selectImage = nullptr;
  Node* Vip = nullptr;
  Node* Lock = nullptr;
  Node* Gray = nullptr;
  Image* ImgTheme = nullptr;
  Node* Name = nullptr;
  Text* themeName = nullptr;
  Node* Change = nullptr;
  Button* btnClick = nullptr;

  void Bind(Binder& b) override;
  void Init(ViewDataPtr data) override;
  void Open(ViewDataPtr data) override;
  void FreshView() override;
  void Close() override;  // back to the pool: the cell is not a screen of the view manager

  int GetID() const;
  bool IsVip() const;
  // The sprite of the cell's picture (a fallback when the theme names none that exists).
  std::string Picture() const;
  void SelectItem(int id);
  void ShowSelectImage(int index);
  void SetNameColor(Color c);

 private:
  void EnsureBound();
  bool bound_ = false;
};

// The rival matching show: the player's head and name against a rolling rival who is fixed
// after 20 rolls and stored; then the theme cells slide in.
class MatchOpponent : public Behaviour {
  RR_COMPONENT(MatchOpponent)
 public:
  int count = 0;
  Image* touxiang1 = nullptr;
  Text* name1 = nullptr;
  Image* touxiang2 = nullptr;
  Text* name2 = nullptr;
  Node* VS = nullptr;
  Node* topBox = nullptr;
  Node* themeScrollView = nullptr;
  CanvasGroup* themeGroup = nullptr;

  void Bind(Binder& b);
  void ResetPanel();
  void StartMatch();
  void ShowThemeBox();
  // The rival fixed by the last matching show, as stored (defaults for a missing or damaged
  // record).
  static int StoredRivalHead();
  static std::string StoredRivalName();

 private:
  void RollStep();
  void FixRival();
  TaskId roll_ = 0;
};

// The battle start screen: rival matching, the theme draw with its highlight lap, the change
// dialog, and the start that builds the battle context and opens the dress-up screen.
class FightStartView : public ViewBase {
  RR_COMPONENT(FightStartView)
 public:
  std::vector<ThemeGrid*> themeList;
  int rewardID = 0;
  int currentDialogThemeID = 0;
  bool currChange_isVip = false;
  int currStep = 0;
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
  TaskId sele_ = 0;
};

}  // namespace rr
