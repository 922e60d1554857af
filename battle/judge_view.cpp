/*
 * Runs a series of ten like-or-dislike votes on a randomly dressed model. Storage holds the vote
 * count and a running flag, and Open picks the start card, the vote screen or the end dialog from
 * them. OnVote plays the effects, then a delayed step leads to AfterOneJudgeSucc, which stores the
 * vote and frees the buttons for the next one. After the tenth vote the end dialog leads to
 * GetReward, which clears the stored series and returns to the map. Delayed steps carry the view's
 * id so that Close can cancel them.
 */
#include "battle/judge_view.h"

#include <algorithm>
#include <string>

#include "daily/every_task_logic.h"
#include "data/game_data_tool.h"
#include "dressup/role_body.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "services/sdk_view.h"
#include "shell/audio_view.h"
#include "shell/button_extension.h"
#include "shell/global.h"
#include "shell/menu_view.h"
#include "shell/number_scroller.h"
#include "shell/show_text.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {
constexpr const char* kProgressKey = "Judge_CurrProgressValue";
constexpr const char* kStartKey = "Judge_IsStart";
constexpr const char* kTimesKey = "OpenJudge_Times";
constexpr int kVotes = 10;
// The end dialog's video button pays double: its caption is "Collect" with the doubling after it.
constexpr const char* kDoubled = " X2";
RR_TEXT_BOX_WITH_SUFFIX("JudgeView", "Dialog2/btnHome/textBtn", kDoubled, "10048");

Scheduler* Sched() { return Engine::Current() ? &Engine::Current()->GetScheduler() : nullptr; }
void PlaySound(Audio a) {
  if (Global::A) Global::A->PlaySound(a);
}
}  // namespace

int JudgeView::CurrProgressValue() {
  int p = Storage::GetInt(kProgressKey, 0);
  if (p < 0 || p > kVotes) {
    // A damaged store: keep the series inside its ten votes.
    Log::Error("JudgeView: stored progress " + std::to_string(p) + " is outside 0.." + std::to_string(kVotes));
    p = std::clamp(p, 0, kVotes);
    // Writing the clamped value back repairs the record: a stored 14 becomes 10, and the next read
    // finds nothing to report.
    Storage::SetInt(kProgressKey, p);
  }
  return p;
}

bool JudgeView::IsStart() { return Storage::GetInt(kStartKey, 0) == 1; }

void JudgeView::Bind(Binder& b) {
  RolePos = b.Node("content_box/roleParent/RolePos");
  roleParent = b.Node("content_box/roleParent");
  progressBars = b.Node("content_box/progressBars");
  for (int k = 1; k <= kVotes; ++k)
    for (const char* child : {"on", "bg", "passed", "num"})
      b.Node("content_box/progressBars/" + std::to_string(k) + "/" + child);
  btnLike = b.Node("content_box/btnLike");
  btnDontLike = b.Node("content_box/btnDontLike");
  b.Get<Button>("content_box/btnLike");
  b.Get<Button>("content_box/btnDontLike");
  EffClickLike = b.Node("content_box/btnLike/EffClickLike");
  EffClickDontLike = b.Node("content_box/btnDontLike/EffClickDontLike");
  EffLike = b.Node("content_box/EffLike");
  EffDontLike = b.Node("content_box/EffDontLike");
  EffQiehuan = b.Node("content_box/EffQiehuan");
  statisticsBox = b.Node("content_box/statisticsBox");
  statisticsNum = b.Get<NumberScroller>("content_box/statisticsBox/statisticsNum");
  content_box = b.Node("content_box");
  Dialog1 = b.Node("Dialog1");
  btnStart = b.Node("Dialog1/btnStart");
  b.Get<Button>("Dialog1/btnStart");
  Dialog2 = b.Node("Dialog2");
  btnHome = b.Node("Dialog2/btnHome");
  btnCancle = b.Node("Dialog2/btnCancle");
  b.Get<Button>("Dialog2/btnHome");
  b.Get<Button>("Dialog2/btnCancle");
  textBtn = b.Get<Text>("Dialog2/btnHome/textBtn");
  GuideBox = b.Node("GuideBox");
  btnOk = b.Node("GuideBox/btnOk");
  b.Get<Button>("GuideBox/btnOk");
  b.Node("GuideBox/newRect");
  Eff_zhuanchang = b.Node("Eff_zhuanchang");
}

void JudgeView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  if (RolePos) {
    if (Node* model = InstantiatePrefab("Prefabs/RoleBody", RolePos)) {
      _roleBody = model->GetComponent<RoleBody>();
      if (_roleBody) _roleBody->ReView(std::make_shared<RoleBodyViewData>(GameDataTool::GetDefaultRoleBodyData(0.6f)));
      model->SetLocalPosition({0, -235, 0});
      model->SetLocalScale({0.9f, 0.9f, 0.9f});
    }
  }
  // Award i belongs to the node named i + 1, so awardNums[4] = 50 puts "+50" on node 5 and
  // awardNums[9] = 2 puts "+2" on node 10.
  for (int i = 0; i < kVotes; ++i)
    if (Node* num = NodeChild(i + 1, "num"))
      if (Text* t = num->GetComponent<Text>()) t->text = "+" + std::to_string(awardNums[i]);
  UpdataBodyDress();
}

void JudgeView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnStart), [this] { OnBtnStart(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnHome), [this] { OnBtnHome(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnDontLike), [this] { OnClickDontLike(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnLike), [this] { OnClickLike(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnOk), [this] { OnClickOk(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnCancle), [this] { OnClickCancle(); }, true);
}

void JudgeView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // A vote whose delayed step was cancelled by Close leaves this lock set, so it is released here.
  // Such a vote is not counted, because the count is stored in AfterOneJudgeSucc.
  isClickBtn = false;
  for (Node* n : {content_box, Dialog1, Dialog2, EffClickLike, EffClickDontLike, EffLike, EffDontLike, EffQiehuan,
                  Eff_zhuanchang, GuideBox, statisticsBox})
    Show(n, false);
  int progress = CurrProgressValue();
  if (IsStart()) {
    Show(content_box, true);
    SetVoteParts(true);
  } else if (progress == 0) {
    showStartCard();
  }
  // A stored 10 means the series is complete but its reward has not been settled, so the dialog
  // comes back. It must follow SetVoteParts, because the dialog hides the vote buttons and the
  // model again.
  if (progress > 9) ShowEndingDialog();
  SetProgressValue(progress);
  if (GuideBox) Global::AddGuideInfo("JudgeView", 1, GuideBox->FindChild("newRect"));
}

void JudgeView::Close() {
  // OnBtnStart and OnVote queue steps that capture a plain this, so they must not outlive the open
  // view. Callbacks handed to MenuView and the SDK check a Handle instead.
  if (Scheduler* s = Sched()) s->CancelAll(GetID());
  ViewBase::Close();
}

Node* JudgeView::NodeChild(int k, const char* child) {
  return progressBars ? progressBars->Find(std::to_string(k) + "/" + child) : nullptr;
}

void JudgeView::UpdataBodyDress() {
  if (_roleBody) {
    _roleBody->OnRandom2DressUp(false);
    // Cleared after the random dressing, so the new outfit cannot leave a Light part on.
    _roleBody->OnClearDressOnPart(GoodsType::Light);
  }
  PlaySound(Audio::新模特登场);
}

void JudgeView::SetVoteParts(bool on) {
  Show(btnLike, on);
  Show(btnDontLike, on);
  Show(progressBars, on);
  Show(roleParent, on);
}

void JudgeView::showStartCard() {
  if (Dialog1) {
    Dialog1->SetActive(true);
    Dialog1->SetLocalScale({0, 0, 0});
    DOScale(Dialog1, 1.0f, 0.4).SetEase(Ease::OutBack).SetTarget(Dialog1);
  }
  // content_box is the parent of the vote parts, so it can be shown while those parts stay hidden
  // until the series starts.
  Show(content_box, true);
  SetVoteParts(false);
}

void JudgeView::OnBtnStart() {
  Show(Eff_zhuanchang, true);
  Scheduler* s = Sched();
  if (!s) return;
  // The swap happens half a second into the transition effect, which runs on until 1.2 seconds.
  // The running flag is stored in this step too, so closing the view earlier leaves the series
  // unstarted and the start card returns.
  s->Delay(GetID(), 0.5, [this] {
    Show(Dialog1, false);
    Show(content_box, true);
    Storage::SetInt(kStartKey, 1);
    SetVoteParts(true);
    UpdataBodyDress();
    // The counter is read before it is raised. With the two lines swapped it would already be 1 on
    // the first start, and the guide would not appear.
    if (Storage::GetInt(kTimesKey, 0) == 0) Show(GuideBox, true);
    Storage::SetInt(kTimesKey, Storage::GetInt(kTimesKey, 0) + 1);
  });
  s->Delay(GetID(), 1.2, [this] { Show(Eff_zhuanchang, false); });
}

void JudgeView::OnClickOk() { Show(GuideBox, false); }

// Verdict 2 is a like and 1 a dislike; the value picks the effects and is not stored. isClickBtn
// blocks further votes from here until AfterOneJudgeSucc clears it.
void JudgeView::OnVote(int verdict) {
  if (isClickBtn) return;
  isClickBtn = true;
  Node* tap = verdict == 2 ? EffClickLike : EffClickDontLike;
  // Switching off and on restarts the effect even if it is still active from an earlier tap.
  Show(tap, false);
  Show(tap, true);

  if (statisticsBox && statisticsNum) {
    if (Text* t = statisticsNum->node()->GetComponent<Text>()) t->text = "0";
    statisticsBox->SetActive(true);
    statisticsBox->SetLocalScale({0, 1, 1});
    NumberScroller* scroller = statisticsNum;
    Handle<JudgeView> self(this);
    // The box unfolds sideways first, and the count-up starts once it is fully open. Its target is
    // a random number, unrelated to the verdict or the progress.
    DOScale(statisticsBox, Vec3{1, 1, 1}, 0.3).SetTarget(statisticsBox).OnComplete([self, scroller] {
      if (!self) return;
      AudioSource* sound = Global::A ? Global::A->PlaySound(Audio::计分音效) : nullptr;
      Handle<AudioSource> soundHandle(sound);
      scroller->startNumber = 0;
      scroller->endNumber = Random::Range(1000, 20000);
      scroller->StartAnim([soundHandle] {
        // The counting sound is handed back when the scroller ends; the handle covers a source
        // that has gone by then.
        if (soundHandle && Global::A) Global::A->CollectSound(soundHandle.Get());
      });
    });
  }
  Scheduler* s = Sched();
  if (!s) return;
  s->Delay(GetID(), 1.0, [this] {
    Show(btnLike, false);
    Show(btnDontLike, false);
  });
  Show(EffQiehuan, false);
  Node* verdictEff = verdict == 2 ? EffLike : EffDontLike;
  Show(verdictEff, true);
  s->Delay(GetID(), 1.8, [this, verdictEff] {
    Show(verdictEff, false);
    // p is the count before this vote, so 4 means the fifth vote was just cast and 9 the tenth.
    int p = CurrProgressValue();
    if (p == 4) {
      Handle<JudgeView> self(this);
      // On the fifth vote the next round waits for the flying cash: the count, the new outfit and
      // the unlocked buttons all come from the callback.
      MenuView::ShowFlyItem(static_cast<int>(ItemID::Cash), awardNums[4], [self] {
        if (!self) return;
        Show(self->EffQiehuan, true);
        self->AfterOneJudgeSucc();
        self->HideStatisticNum();
      });
    } else if (p >= 9) {
      // AfterOneJudgeSucc turns the vote buttons back on, so the dialog, which hides them, has to
      // come second.
      AfterOneJudgeSucc();
      ShowEndingDialog();
    } else {
      Show(EffQiehuan, true);
      AfterOneJudgeSucc();
      HideStatisticNum();
    }
    // Uses p + 1 instead of reading the store again, because on the fifth vote the stored count
    // may still be 4 until the cash has landed.
    SetProgressValue(p + 1);
  });
}

void JudgeView::AfterOneJudgeSucc() {
  UpdataBodyDress();
  // Capped at ten, so a further call cannot push the stored count outside the range
  // CurrProgressValue accepts.
  Storage::SetInt(kProgressKey, std::min(CurrProgressValue() + 1, kVotes));
  Show(btnLike, true);
  Show(btnDontLike, true);
  Show(EffClickLike, false);
  Show(EffClickDontLike, false);
  isClickBtn = false;
  EveryTaskLogic::AddTaskProgress(static_cast<int>(EveryTaskID::评价30次), 1);
}

void JudgeView::HideStatisticNum() {
  if (!statisticsBox) return;
  Node* box = statisticsBox;
  // The box is deactivated after the fold ends; doing it at once would hide the animation.
  DOScale(box, Vec3{0, 1, 1}, 0.3).SetTarget(box).OnComplete([box] { box->SetActive(false); });
}

// Draws the bar for num votes cast. With num = 4, nodes 1 to 4 are lit, 5 and 10 keep full size as
// unlit reward nodes, and 6 to 9 shrink to 0.8. The amount label appears just on the node the next
// vote will pay, here node 5.
void JudgeView::SetProgressValue(int num) {
  if (!progressBars) return;
  int count = static_cast<int>(progressBars->ChildCount());
  for (int k = 1; k <= count; ++k) {
    Node* node = progressBars->FindChild(std::to_string(k));
    if (!node) continue;
    Node* on = NodeChild(k, "on");
    Node* bg = NodeChild(k, "bg");
    Node* passed = NodeChild(k, "passed");
    if (k <= num) {
      Show(bg, false);
      Show(on, true);
      node->SetLocalScale({1, 1, 1});
      Show(passed, false);
    } else if (k == 5 || k == 10) {
      Show(on, false);
      Show(bg, true);
      node->SetLocalScale({1, 1, 1});
      Show(passed, false);
    } else {
      Show(on, false);
      node->SetLocalScale({0.8f, 0.8f, 0.8f});
      Show(passed, true);
    }
    Show(NodeChild(k, "num"), (num == 4 && k == 5) || (num == 9 && k == 10));
  }
}

// Both buttons are switched together, so that neither choice can be made again while a video or a
// payout is under way.
void JudgeView::SetDialogButtons(bool on) {
  if (Button* b = ComponentOf<Button>(btnCancle)) b->interactable = on;
  if (Button* b = ComponentOf<Button>(btnHome)) b->interactable = on;
}

void JudgeView::ShowEndingDialog() {
  // A previous payout leaves the buttons disabled, so they are enabled again for this showing.
  SetDialogButtons(true);
  if (Dialog2) {
    Dialog2->SetActive(true);
    Dialog2->SetLocalScale({0, 0, 0});
    Show(btnCancle, false);
    Handle<JudgeView> self(this);
    DOScale(Dialog2, 1.0f, 0.4).SetEase(Ease::OutBack).SetTarget(Dialog2).OnComplete([self] {
      if (!self) return;
      // The plain collect button appears about 1.4 seconds after the dialog starts to open: 0.4
      // for the scaling, then 1.0 of waiting.
      if (Scheduler* s = Sched()) s->Delay(self->GetID(), 1.0, [self] { Show(self->btnCancle, true); });
    });
  }
  ShowText(textBtn, "10048", {}, kDoubled);
  Show(btnLike, false);
  Show(btnDontLike, false);
  Show(roleParent, false);
}

// Offers the doubled reward for a video. A video that does not succeed, or a missing SDK, enables
// both buttons again so the player can still choose.
void JudgeView::OnBtnHome() {
  SetDialogButtons(false);
  if (!Global::SDK) return SetDialogButtons(true);
  Handle<JudgeView> self(this);
  Global::SDK->ShowReward(
      [self](bool ok) {
        if (!self) return;
        if (ok)
          self->GetReward(2);
        else
          self->SetDialogButtons(true);
      },
      "点评结束后给双倍钻石");
}

void JudgeView::OnClickCancle() {
  SetDialogButtons(false);
  GetReward(1);
}

// Pays awardNums[9] times multi, which is 2 diamonds for a plain collect and 4 after a video. The
// buttons stay disabled from here on, since the view is about to close.
void JudgeView::GetReward(int multi) {
  Handle<JudgeView> self(this);
  MenuView::ShowFlyItem(static_cast<int>(ItemID::Diamond), awardNums[9] * multi, [self] {
    if (!self) return;
    // The series is cleared once the flying diamonds report back; until then the store still says
    // 10 and Open would show the end dialog.
    Storage::SetInt(kProgressKey, 0);
    Storage::SetInt(kStartKey, 0);
    if (Scheduler* s = Sched())
      s->Delay(self->GetID(), 0.5, [self] {
        if (!self) return;
        GameDataTool::ResetSelectStage();
        Show(self->Dialog2, false);
        if (Global::VM) {
          // The map opens before this view closes. Nothing after CloseView uses self, which may be
          // gone by then.
          Global::VM->OpenView(std::string("MapView"));
          Global::VM->CloseView(std::string("JudgeView"));
        }
        if (Global::SDK) Global::SDK->ShowInterstitial([](IvPlayEvent) {}, AdDes::评审结束返回主界面, 1);
      });
  });
  if (Global::SDK) Global::SDK->VoteCount();
}

RR_REGISTER_COMPONENT(JudgeView);

}  // namespace rr
