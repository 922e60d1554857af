/*
 * Runs the theme draw before a battle and turns the resulting theme into the battle context. Open
 * resets the match panel, lays out the cells and hides the start button. StartSeleAnim picks a
 * theme, SeleStep moves a highlight round the cells, and StopSeleAnim reveals the pick and the
 * button. After that a click on a cell selects an open theme or raises the dialog that can open a
 * locked one. rewardID carries the choice into CustomThemeData::Build, and isPlayingSeleAnim keeps
 * cell and start clicks out while the draw runs.
 */
#include "battle/fight_start_view.h"

#include <algorithm>

#include "battle/battle_clock.h"
#include "battle/battle_links.h"
#include "battle/battle_ui.h"
#include "battle/custom_theme_data.h"
#include "data/game_data_tool.h"
#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/guide_view.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {
constexpr const char* kGuideName = "FightStartView";
constexpr Color kOpenNameColor{0.43137255f, 0.30588236f, 0.15294118f, 1};
}  // namespace

RR_TEXT_BOX_FROM("FightStartView", "Dialog/panel/Dialog_themeName", ThemeNameIds);
RR_TEXT_BOX("FightStartView", "Dialog/panel/Dialog_Title", "10132");
RR_TEXT_BOX("FightStartView", "Dialog/panel/Dialog_tips", "10129", "10134");
RR_TEXT_BOX("FightStartView", "Dialog/panel/Dialog_btnYes/text", "10132", "10133");

void FightStartView::Bind(Binder& b) {
  // The cell is a prefab of its own; its template waits, never awake, under the hidden pool.
  if (Node* pool = b.Node("pool")) {
    Node* cell = pool->FindChild("ThemeGrid");
    themePool.template_ = cell ? cell : InstantiatePrefab("Prefabs/ThemeGrid", pool);
  }
  themePool.parent = b.Node("NewMatchView/themeScrollView/cells");
  themePool.inactive = b.Node("pool");
  gridCoords.clear();
  // Child order sets the layout: LoadThemes gives its first cell the position of child 0, and the
  // child count caps how many themes appear.
  if (Node* grid = b.Node("NewMatchView/themeScrollView/grid"))
    for (size_t i = 0; i < grid->ChildCount(); ++i) gridCoords.push_back(grid->Child(i));
  NewMatchView = b.Get<MatchOpponent>("NewMatchView");
  if (NewMatchView) {
    Binder inner(NewMatchView->node(), "MatchOpponent");
    NewMatchView->Bind(inner);
    for (const MissingPart& m : inner.Missing()) b.Node("NewMatchView/" + m.path);
  }
  currLevelText = b.Get<Text>("currLevelText");
  btnStart = b.Get<Button>("btnStart");
  Dialog = b.Node("Dialog");
  Dialog_btnClose = b.Get<Button>("Dialog/panel/Dialog_btnClose");
  Dialog_Title = b.Get<Text>("Dialog/panel/Dialog_Title");
  Dialog_tips = b.Get<Text>("Dialog/panel/Dialog_tips");
  Dialog_themeName = b.Get<Text>("Dialog/panel/Dialog_themeName");
  Dialog_themeIcon = b.Get<Image>("Dialog/panel/iconFrame/Dialog_themeIcon");
  Dialog_themeVipImg = b.Node("Dialog/panel/Dialog_themeVipImg");
  Dialog_btnYes = b.Get<Button>("Dialog/panel/Dialog_btnYes");
  b.Node("Dialog/panel/Dialog_btnYes/ad");
  b.Get<Text>("Dialog/panel/Dialog_btnYes/text");
}

void FightStartView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      Dialog_btnClose, [this] { OnDialogBtnClose(); }, true);
  ButtonExtension::AddListener(
      Dialog_btnYes, [this] { OnDialogBtnYes(); }, true);
  ButtonExtension::AddListener(
      btnStart, [this] { OnClickBtnStart(); }, true);
}

void FightStartView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // Null data or data of another type leaves the previous receiveData in force, so a reopen
  // without data keeps its level.
  if (auto d = std::dynamic_pointer_cast<FightStartViewData>(data)) receiveData = d;
  if (!receiveData || !receiveData->levelData) {
    const LevelData* level = GameDataTool::GetLevelData(BattleLinks::CurrentLevel());
    Log::Error("FightStartView: opened without a level; playing the current one");
    receiveData = std::make_shared<FightStartViewData>();
    receiveData->levelData = level;
  }
  CancelTask(sele_);
  isPlayingSeleAnim = true;
  if (NewMatchView) NewMatchView->ResetPanel();
  LoadThemes();
  SetShown(Dialog, false);
  SetShown(btnStart ? btnStart->node() : nullptr, false);
  if (NewMatchView) NewMatchView->StartMatch();
  if (currLevelText)
    currLevelText->text = "LEVEL-" + std::to_string(receiveData->levelData ? receiveData->levelData->ID : 0);
  if (btnStart) Global::AddGuideInfo(kGuideName, 1, btnStart->node());
  BattleLinks::StageStart(BattleLinks::CurrentLevel());
}

// Rebuilds the cells from the theme table, up to the number of grid positions: 12 rows with 9
// positions give 9 cells. Each cell's data points into data_cache, so the table must stay in place
// while the cells live.
void FightStartView::LoadThemes() {
  themeList.clear();
  themePool.Clear();
  const ThemeConfig* themes = Global::GetData<ThemeConfig>();
  if (!themes) {
    Log::Error("FightStartView: the theme table is not loaded");
    return;
  }
  if (themes->data_cache.size() > gridCoords.size())
    Log::Error("FightStartView: the theme table has " + std::to_string(themes->data_cache.size()) + " rows for " +
               std::to_string(gridCoords.size()) + " cells; the rest are left out");
  size_t n = std::min(themes->data_cache.size(), gridCoords.size());
  for (size_t i = 0; i < n; ++i) {
    auto d = std::make_shared<ThemeGridData>();
    d->themeData = &themes->data_cache[i];
    d->Index = static_cast<int>(i);
    d->Click = [this](ThemeGrid* cell) { OnClickBtnChange(cell); };
    ThemeGrid* cell = themePool.Get<ThemeGrid>(d);
    if (!cell) continue;
    themeList.push_back(cell);
    // The position follows the number of cells made so far, not i, so a row whose cell could not
    // be made leaves no gap, while Index still holds the table row.
    cell->node()->SetWorldPosition(gridCoords[themeList.size() - 1]->WorldPosition());
  }
}

ThemeGrid* FightStartView::Cell(int id) const {
  for (ThemeGrid* c : themeList)
    if (c->GetID() == id) return c;
  return nullptr;
}

// Draws first and animates second: rewardID is settled here, and the length of the lap is then
// worked out from that cell's place. Without VIP the draw leaves out VIP themes, unless there are
// no others.
void FightStartView::StartSeleAnim() {
  CancelTask(sele_);  // one lap at a time
  currStep = 0;
  isPlayingSeleAnim = true;
  if (themeList.empty()) {
    Log::Error("FightStartView: no theme cells to draw from");
    return;
  }
  bool vip = BattleLinks::IsAnyVIP();
  std::vector<int> candidates;
  for (ThemeGrid* c : themeList)
    if (vip || !c->IsVip()) candidates.push_back(c->GetID());
  if (candidates.empty()) {
    Log::Error("FightStartView: every theme is a VIP theme; drawing among all");
    for (ThemeGrid* c : themeList) candidates.push_back(c->GetID());
  }
  rewardID = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
  // Until the guide is over, id 4 replaces the drawn one, whatever the candidates held.
  if (!Storage::IsGuideOver()) rewardID = 4;
  int n = static_cast<int>(themeList.size());
  auto it = std::find_if(themeList.begin(), themeList.end(), [&](ThemeGrid* c) { return c->GetID() == rewardID; });
  // One full lap plus the cell's index: with 6 cells and the pick at index 2 the target is 8, so
  // steps 0 to 7 light cells 0 to 5, then 0 and 1, and StopSeleAnim lights cell 2. An id without a
  // cell gets n - 1 instead.
  currRandomStep = it == themeList.end() ? n - 1 : static_cast<int>(it - themeList.begin()) + n;
  SeleStep();
}

// Lights one cell and books the next step 0.1 s later, so one pending task in sele_ carries the
// whole lap and cancelling it ends the lap. The modulo needs a non-empty themeList, which
// StartSeleAnim checks.
void FightStartView::SeleStep() {
  int n = static_cast<int>(themeList.size());
  for (ThemeGrid* c : themeList) c->ShowSelectImage(currStep % n);
  sele_ = After(this, 0.1, [this] {
    ++currStep;
    PlayBattleSound(Audio::主题确认后音效);
    if (currStep >= currRandomStep)
      StopSeleAnim();
    else
      SeleStep();
  });
}

// Waits 0.2 s, then opens and highlights the drawn theme and starts accepting clicks. The wait
// reuses sele_, so Close or a new draw cancels it like any step.
void FightStartView::StopSeleAnim() {
  sele_ = After(this, 0.2, [this] {
    isPlayingSeleAnim = false;
    OpenItem(rewardID);
    SelectAll(rewardID);
    if (btnStart) {
      Node* b = btnStart->node();
      b->SetActive(true);
      b->SetLocalScale({0, 0, 0});
      // The tween's target is the view, not the button, so that DOKill(this) in Close stops it.
      DOScale(b, 1.f, 0.3).SetEase(Ease::OutBack).SetTarget(this);
    }
    if (!Storage::IsGuideOver()) {
      auto g = std::make_shared<GuideViewData>();
      g->GuideName = kGuideName;
      if (Global::VM) Global::VM->OpenView<GuideView>(g);
    }
  });
}

void FightStartView::OpenItem(int id) {
  if (ThemeGrid* c = Cell(id)) {
    c->isOpen = true;
    c->SetNameColor(kOpenNameColor);
  }
}

void FightStartView::SelectAll(int id) {
  for (ThemeGrid* c : themeList) c->SelectItem(id);
}

void FightStartView::ChooseTheme(int id) {
  rewardID = id;
  OpenItem(id);
  SelectAll(id);
}

// An open theme is switched to at once. A locked one only fills and shows the dialog; rewardID
// stays as it was until ChooseTheme runs.
void FightStartView::OnClickBtnChange(ThemeGrid* cell) {
  if (isPlayingSeleAnim || !cell) return;
  if (cell->isOpen) {
    rewardID = cell->GetID();
    SelectAll(rewardID);
    return;
  }
  currentDialogThemeID = cell->GetID();
  currChange_isVip = cell->IsVip();
  bool vipPlayer = BattleLinks::IsAnyVIP();
  if (Dialog_themeIcon) Dialog_themeIcon->sprite = cell->Picture();
  ShowText(Dialog_themeName, cell->Data && cell->Data->themeData ? cell->Data->themeData->ThemeName : "");
  ShowText(Dialog_Title, "10132");
  // A VIP theme seen without VIP gives tip 10129, button text 10133 and no ad icon; with VIP the
  // button reads 10132 instead. Any other theme gives tip 10134, button text 10132 and the ad
  // icon.
  ShowText(Dialog_tips, currChange_isVip ? "10129" : "10134");
  if (Dialog_btnYes) {
    SetShown(Dialog_btnYes->node()->FindChild("ad"), !currChange_isVip);
    if (Node* t = Dialog_btnYes->node()->FindChild("text"))
      ShowText(t->GetComponent<Text>(), currChange_isVip && !vipPlayer ? "10133" : "10132");
  }
  SetShown(Dialog_themeVipImg, currChange_isVip);
  SetShown(Dialog, true);
  if (currChange_isVip) BattleLinks::VIPTheme(currentDialogThemeID);
}

void FightStartView::OnDialogBtnYes() {
  int id = currentDialogThemeID;
  if (currChange_isVip) {
    if (BattleLinks::IsAnyVIP()) {
      ChooseTheme(id);
    } else {
      Log::Info("点击跳转到开通vip的界面");
      BattleLinks::OpenVipStore();
    }
    SetShown(Dialog, false);
    return;
  }
  // The callback may come after the view has closed or gone, hence the handle and the status
  // check. The id is captured by value because currentDialogThemeID can change in the meantime.
  // When ok is false the dialog stays up and the choice is unchanged.
  Handle<FightStartView> self(this);
  BattleLinks::ShowReward(
      [self, id](bool ok) {
        FightStartView* v = self.Get();
        if (!ok || !v || v->GetStatu() == ViewStatu::关闭) return;
        SetShown(v->Dialog, false);
        v->ChooseTheme(id);
        BattleLinks::SwitchTopic(id);
      },
      "挑选的其他主题ID=" + std::to_string(id));
}

void FightStartView::OnDialogBtnClose() { SetShown(Dialog, false); }

void FightStartView::OnClickBtnStart() {
  if (isPlayingSeleAnim) return;
  EventHub::FreshGuide.Invoke(kGuideName, 1);
  if (!Storage::IsGuideOver() && Global::VM) Global::VM->CloseView<GuideView>();
  const LevelData* level = receiveData ? receiveData->levelData : nullptr;
  // Built before the screen closes, so a theme that cannot be played leaves the player here.
  std::shared_ptr<CustomThemeData> ctd = CustomThemeData::Build(level, rewardID);
  if (!ctd) return;
  Close();
  Global::CTD = ctd;
  BattleLinks::OpenDressUpForBattle();
}

// Stops the lap and the tweens first, then empties the pool and the list together, since themeList
// holds plain pointers to the pool's cells.
void FightStartView::Close() {
  CancelTask(sele_);
  DOKill(this);
  if (NewMatchView) DOKill(NewMatchView);
  themePool.Clear();
  themeList.clear();
  ViewBase::Close();
}

RR_REGISTER_COMPONENT(FightStartView);

}  // namespace rr
