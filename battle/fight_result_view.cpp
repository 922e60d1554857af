/*
 * Runs the battle result pop-up and its multiplier wheel. Open records the match, fills both rows
 * and counts the cash up; when the count ends, the wheel starts and writes its current multiplier
 * into the view through its owner pointer. The reward buttons share isClickBtn as a lock, so one
 * choice is paid out, and a finished payout leads to Close, which runs the caller's callback last.
 * Delayed steps are booked under the component, while replies from videos and flying items go
 * through a Handle because the view may be gone by then.
 */
#include "battle/fight_result_view.h"

#include <string>

#include "battle/battle_clock.h"
#include "battle/battle_links.h"
#include "battle/battle_ui.h"
#include "battle/fight_start_view.h"
#include "daily/every_task_logic.h"
#include "data/item_id.h"
#include "data/shell_tables.h"
#include "pictures/texture_tool.h"
#include "platform/core/binder.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/core/widgets.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/guide_view.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"
#include "state/storage.h"

namespace rr {

namespace {

void SetText(Node* parent, const char* child, const std::string& text) {
  Node* n = parent ? parent->FindChild(child) : nullptr;
  if (Text* t = n ? n->GetComponent<Text>() : nullptr) t->text = text;
}

}  // namespace

RR_TEXT_BOX("FightResultView", "BG/panel/NormalRewardsBox/jsBox/btnDouble/GetBeilv", "10048");

void MultipleWheel::StartPlay() {
  // A restart must cancel the pending step first, or two chains would move the same highlight.
  StopTheWheel();
  currSelectIndex = 0;
  direction = 1;
  Node* cards = node();
  for (size_t i = 0; cards && i < cards->ChildCount(); ++i)
    SetText(cards->Child(i), "Text", "X" + std::to_string(multiplyingPowerList[i % multiplyingPowerList.size()]));
  if (cards && cards->ChildCount() != multiplyingPowerList.size())
    Log::Error("MultipleWheel: " + std::to_string(cards->ChildCount()) + " cards instead of 7");
  Highlight(0);
  // The first step has no dwell, so card 0 is left almost at once; on later swings it stays for
  // 1.6 * 0.08 = 0.128 seconds. An inactive wheel books nothing.
  if (cards && cards->ActiveInHierarchy()) step_ = After(this, 0, [this] { UpdateWheelTime(); });
}

void MultipleWheel::UpdateWheelTime() {
  currSelectIndex += direction;
  // Each end is clamped and turns the direction, so the highlight runs 5, 6, 5 and shows an end
  // card once per swing.
  if (currSelectIndex >= 6)
    currSelectIndex = 6, direction = -1;
  else if (currSelectIndex <= 0)
    currSelectIndex = 0, direction = 1;
  Highlight(currSelectIndex);
  // Updating the view at every step keeps theBeiLv equal to the highlighted card, wherever the
  // wheel is stopped.
  if (owner) {
    owner->theBeiLv = multiplyingPowerList[currSelectIndex];
    owner->UpdateCashText();
  }
  // Each step books the next and keeps its id, so StopTheWheel has one pending task to cancel.
  step_ = After(this, Dwell(currSelectIndex), [this] { UpdateWheelTime(); });
}

void MultipleWheel::Highlight(int index) {
  Node* cards = node();
  for (size_t i = 0; cards && i < cards->ChildCount(); ++i)
    SetShown(cards->Child(i)->FindChild("sele"), static_cast<int>(i) == index);
}

void MultipleWheel::StopTheWheel() { CancelTask(step_); }

void FightResultView::Bind(Binder& b) {
  WinAndLoseTitle = b.Node("BG/panel/WinAndLoseTitle");
  b.Node("BG/panel/WinAndLoseTitle/win");
  b.Node("BG/panel/WinAndLoseTitle/lose");
  Eff_PK_Win = b.Node("BG/Eff_PK_Win");
  NormalRewardsBox = b.Node("BG/panel/NormalRewardsBox");
  cashNumText = b.Get<Text>("BG/panel/NormalRewardsBox/cashNumText");
  jsBox = b.Node("BG/panel/NormalRewardsBox/jsBox");
  fanbeiList = b.Get<MultipleWheel>("BG/panel/NormalRewardsBox/jsBox/fanbeiList");
  // A second name for the same wheel; OnClickedDouble stops it through this one.
  multiplyingCardList = fanbeiList;
  btnDouble = b.Get<Button>("BG/panel/NormalRewardsBox/jsBox/btnDouble");
  b.Get<Text>("BG/panel/NormalRewardsBox/jsBox/btnDouble/GetBeilv");
  b.Get<Text>("BG/panel/NormalRewardsBox/jsBox/btnDouble/CashNum");
  adIcon = b.Node("BG/panel/NormalRewardsBox/jsBox/btnDouble/adIcon");
  btnClose = b.Get<Button>("BG/panel/NormalRewardsBox/btnClose");
  FirstRewardsBox = b.Node("BG/panel/FirstRewardsBox");
  btnGet = b.Get<Button>("BG/panel/FirstRewardsBox/btnGet");
  firstCashNum = b.Get<Text>("BG/panel/FirstRewardsBox/firstCashNum");
  firstDiamondNum = b.Get<Text>("BG/panel/FirstRewardsBox/firstDiamondNum");
  for (int i = 0; i < 2; ++i) {
    std::string row = "BG/panel/row" + std::to_string(i + 1) + "/";
    avatar[i] = b.Get<Image>(row + "avatar" + std::to_string(i + 1));
    name[i] = b.Get<Text>(row + "name" + std::to_string(i + 1));
    score[i] = b.Get<Text>(row + "score" + std::to_string(i + 1));
  }
  // Without this link the highlight would still move, but the multiplier and the button's amount
  // would not.
  if (fanbeiList) fanbeiList->owner = this;
}

void FightResultView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (btnDouble) Global::AddGuideInfo(ViewName(), 1, btnDouble->node());
}

void FightResultView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      btnClose, [this] { OnNothanks(); }, true);
  ButtonExtension::AddListener(
      btnDouble, [this] { OnClickedDouble(); }, true);
  ButtonExtension::AddListener(
      btnGet, [this] { OnClickedFirstGet(); }, true);
}

void FightResultView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  auto d = std::dynamic_pointer_cast<FightResultViewData>(data);
  if (!d) {
    // Opened again without data: a pop-up above it closed. The result stands as it was.
    if (!receiveData) Log::Error("FightResultView: opened without a result");
    return;
  }
  // Only a new result gets this far, so returning from a pop-up above neither counts the match
  // again nor releases the click lock.
  receiveData = d;
  Storage::SetInt("LevelResult_Times", Storage::GetInt("LevelResult_Times", 0) + 1);
  isClickBtn = false;
  bool tutorial = !Storage::IsGuideOver();
  SetShown(FirstRewardsBox, tutorial);
  SetShown(NormalRewardsBox, !tutorial);
  if (firstDiamondNum) firstDiamondNum->text = std::to_string(firstRawardDiamondNum);
  if (firstCashNum) firstCashNum->text = std::to_string(firstRawardCashNum);
  // During the tutorial only the first reward's button is on screen: the guide points there.
  if (tutorial && btnGet)
    Global::AddGuideInfo(ViewName(), 1, btnGet->node());
  else if (btnDouble)
    Global::AddGuideInfo(ViewName(), 1, btnDouble->node());

  // Equal scores count as a win: 70 against 70 pays 100, 69 against 70 pays 20.
  isWin = !(d->myScore < d->herScore);
  rawardCashNum = isWin ? 100 : 20;
  SetShown(WinAndLoseTitle ? WinAndLoseTitle->FindChild("win") : nullptr, isWin);
  SetShown(WinAndLoseTitle ? WinAndLoseTitle->FindChild("lose") : nullptr, !isWin);
  SetShown(Eff_PK_Win, isWin);
  if (cashNumText) cashNumText->text = "+" + std::to_string(rawardCashNum);
  // The wheel's box waits for the cash count-up, and the close button for two more seconds, about
  // 2.8 seconds after opening.
  SetShown(jsBox, false);
  SetShown(btnClose ? btnClose->node() : nullptr, false);

  if (isWin)
    EveryTaskLogic::AddTaskProgress(int(EveryTaskID::游戏连胜), 1);
  else
    EveryTaskLogic::CleanTask(int(EveryTaskID::游戏连胜));
  Storage::SetMyMatchCount(Storage::MyMatchCount() + 1);
  if (isWin) Storage::SetMyWinMatchCount(Storage::MyWinMatchCount() + 1);
  Storage::SetMyMatchHistoryHighScore(d->myScore);
  FillRows();

  // Resets the multiplier left by an earlier result, so the button starts at 2 times the reward,
  // 200 after a win.
  theBeiLv = MultipleWheel::multiplyingPowerList[0];
  UpdateCashText();
  // The count-up holds the label through a Handle, since a raw pointer could outlive it.
  Handle<Text> text(cashNumText);
  DOInt(0, rawardCashNum, 0.8,
        [text](int v) {
          if (Text* t = text.Get()) t->text = "+" + std::to_string(v);
        })
      .SetEase(Ease::OutQuad)
      .SetTarget(this)
      .OnComplete([this] {
        // The box has to be shown before StartPlay, which books no step while the wheel is
        // inactive in the hierarchy.
        SetShown(jsBox, true);
        if (fanbeiList) fanbeiList->StartPlay();
        After(this, 2.0, [this] { SetShown(btnClose ? btnClose->node() : nullptr, true); });
      });
  After(this, 1.0, [this] {
    // Checked when the step fires, because the tutorial may have ended or the view closed during
    // that second.
    if (Storage::IsGuideOver() || GetStatu() == ViewStatu::关闭) return;
    auto g = std::make_shared<GuideViewData>();
    g->GuideName = ViewName();
    if (Global::VM) Global::VM->OpenView<GuideView>(g);
  });
  if (Global::A) Global::A->PlaySound(isWin ? Audio::胜利 : Audio::失败);
  BattleLinks::StageEnd(BattleLinks::CurrentLevel(), isWin);
}

// Needs receiveData and isWin, which Open sets beforehand.
void FightResultView::FillRows() {
  PlayerInfoData me = Storage::GetPlayerInfoData();
  struct Side {
    std::string name;
    int score, head;
  } player{me.playerName, receiveData->myScore, me.playIconID},
      rival{MatchOpponent::StoredRivalName(), receiveData->herScore, MatchOpponent::StoredRivalHead()};
  // Row 0 is the winner's, so after a loss the rival comes first.
  const Side* rows[2] = {isWin ? &player : &rival, isWin ? &rival : &player};
  for (int i = 0; i < 2; ++i) {
    if (name[i]) name[i]->text = rows[i]->name;
    if (score[i]) score[i]->text = std::to_string(rows[i]->score);
    ShowHeadIcon(avatar[i], rows[i]->head);
  }
}

void FightResultView::UpdateCashText() {
  Node* b = btnDouble ? btnDouble->node() : nullptr;
  Node* caption = b ? b->FindChild("GetBeilv") : nullptr;
  ShowText(caption ? caption->GetComponent<Text>() : nullptr, "10048");
  // The same product that OnClickedDouble pays out: 100 at multiplier 5 shows 500.
  SetText(b, "CashNum", std::to_string(rawardCashNum * theBeiLv));
}

// Runs callBack half a second after the fly item reports done. It is booked as a task of the view,
// which is why callers may capture the raw view pointer in it; if the view has gone, callBack is
// dropped.
void FightResultView::GetRaward(std::function<void()> callBack, int num) {
  Handle<FightResultView> self(this);
  BattleLinks::ShowFlyItem(int(ItemID::Cash), num, [self, callBack] {
    if (FightResultView* v = self.Get()) After(v, 0.5, callBack);
  });
}

void FightResultView::CloseGuideIfTutorial() {
  if (!Storage::IsGuideOver() && Global::VM) Global::VM->CloseView<GuideView>();
}

void FightResultView::CloseSoon() {
  After(this, 0.1, [this] { Close(); });
}

void FightResultView::OnClickedDouble() {
  EventHub::FreshGuide.Invoke(ViewName(), 1);
  CloseGuideIfTutorial();
  if (isClickBtn) return;
  // Locked before the half-second wait, so further taps on any reward button are ignored until the
  // video fails.
  isClickBtn = true;
  // Stopping now freezes theBeiLv, so the payout after the video matches the card the player
  // stopped on.
  if (multiplyingCardList) multiplyingCardList->StopTheWheel();
  After(this, 0.5, [this] {
    Handle<FightResultView> self(this);
    BattleLinks::ShowReward(
        [self](bool ok) {
          FightResultView* v = self.Get();
          if (!v) return;
          if (!ok) {
            v->isClickBtn = false;  // the wheel stays where it stopped; try again or take the plain reward
            return;
          }
          // The lock stays set after a success, so the plain reward cannot be taken as well.
          v->GetRaward([v] { v->CloseSoon(); }, v->rawardCashNum * v->theBeiLv);
        },
        "FightResult_翻倍按钮");
  });
}

void FightResultView::OnNothanks() {
  if (isClickBtn) return;
  isClickBtn = true;
  if (fanbeiList) fanbeiList->StopTheWheel();
  // Pays the plain amount without the multiplier, 20 after a loss.
  GetRaward([this] { CloseSoon(); }, rawardCashNum);
}

void FightResultView::OnClickedFirstGet() {
  if (isClickBtn) return;
  isClickBtn = true;
  BattleLinks::ShowFlyItem(int(ItemID::Cash), firstRawardCashNum, nullptr);
  // The diamonds follow the cash by a fixed 1.7 seconds rather than by its landing; only their
  // landing leads to the close.
  After(this, 1.7, [this] {
    Handle<FightResultView> self(this);
    BattleLinks::ShowFlyItem(int(ItemID::Diamond), firstRawardDiamondNum, [self] {
      if (FightResultView* v = self.Get()) After(v, 0.5, [v] { v->CloseSoon(); });
    });
  });
  if (!Storage::IsGuideOver()) {
    // Must come before the tutorial is marked as over, because CloseGuideIfTutorial does nothing
    // after that and the guide would stay open.
    CloseGuideIfTutorial();
    Storage::SetIsGuideOver(true);
  }
}

void FightResultView::Close() {
  if (fanbeiList) fanbeiList->StopTheWheel();
  // The count-up was given this view as its target, so this ends it if the view closes early.
  DOKill(this);
  // The local copy keeps the result and its callback alive through ViewBase::Close, and no member
  // is touched afterwards.
  std::shared_ptr<FightResultViewData> d = receiveData;
  ViewBase::Close();
  if (d && d->callback) d->callback();
}

RR_REGISTER_COMPONENT(MultipleWheel);
RR_REGISTER_COMPONENT(FightResultView);

}  // namespace rr
