/*
 * Paints the daily-task screen from the record that EveryTaskLogic holds and sends claims back to
 * it. TaskView keeps a pooled TaskItem for each task and repaints the rows and the total reward
 * when FreshEveryTask fires while it is open. Click handlers repaint nothing themselves: they
 * change the record, and the event that follows brings the repaint. A repeating timer shows the
 * time left and, once there is none, has the record renewed and reopens the view.
 */
#include "daily/task_view.h"

#include <algorithm>
#include <string>

#include "data/item_id.h"
#include "platform/core/binder.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "services/sdk_view.h"
#include "shell/button_extension.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/menu_view.h"
#include "shell/reward_item_view.h"
#include "shell/show_text.h"
#include "shell/utils.h"
#include "shell/view_manager.h"
#include "state/storage.h"
#include "platform/core/node_helpers.h"

namespace rr {

namespace {
const EveryTaskConfig* Tasks() { return Global::GetData<EveryTaskConfig>(); }
constexpr float kRowStep = 246;  // a row's height and the gap below it
// A need of 0 or less gives an empty bar instead of a division by zero; 2 of 5 gives 0.4, and
// anything above the need stays at 1.
float Fraction(int have, int need) { return need > 0 ? std::clamp(float(have) / float(need), 0.0f, 1.0f) : 0.0f; }
}  // namespace

// Supplies the task names, the texts that Fresh puts into the description box. Without a loaded
// table the list is empty.
RR_TEXT_BOX_FROM("TaskView", "BG/list/content/TaskItem/txtDescribe", [] {
  std::vector<std::string> ids;
  if (const EveryTaskConfig* table = Tasks())
    for (const EveryTaskData& row : table->task_cache) ids.push_back(row.taskname);
  return ids;
});

void TaskItem::Bind(Binder& b) {
  imgBg = b.Get<Image>("imgBg");
  imgIcon = b.Get<Image>("imgIcon");
  imgLight = b.Node("imgLight");
  txtDescribe = b.Get<Text>("txtDescribe");
  txtReward = b.Get<Text>("txtReward");
  txtProgress = b.Get<Text>("progress/txtProgress");
  imgFill = b.Get<Image>("progress/imgFill");
  btnClaim = b.Node("btnClaim");
  b.Get<Button>("btnClaim");
  btnVideo = b.Node("btnVideo");
  b.Get<Button>("btnVideo");
  goCompleted = b.Node("goCompleted");
}

void TaskItem::Init(ViewDataPtr data) {
  // A pooled row is a copy of the list's template: it finds its own parts, never the template's.
  Binder b(*this);
  // RegisterButtons reads btnClaim and btnVideo, so the parts are bound before the base class
  // initializes.
  Bind(b);
  ViewBase::Init(data);
}

void TaskItem::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnClaim), [this] { OnClickClaim(); }, true);
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnVideo), [this] { OnClickVideo(); }, true);
}

void TaskItem::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  // The spin loops forever, so it is started only when none is running; Close ends it.
  // FastBeyond360 is needed for the full turn, because 0 and -360 are the same angle and the
  // shortest way between them is no movement.
  if (imgLight && !Tweens::Current()->IsTweening(imgLight)) {
    imgLight->SetLocalEulerAngles({0, 0, 0});
    DORotate(imgLight, {0, 0, -360}, 8.0, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(imgLight);
  }
}

void TaskItem::Close() {
  // An endless tween does not finish by itself and would go on turning the light of a closed row.
  if (imgLight) DOKill(imgLight);
  ViewBase::Close();
}

void TaskItem::Fresh(const EveryTask& task) {
  // The row keeps a copy, not a pointer into the record, because the record can be replaced while
  // the row lives. The click handlers act on the state painted last.
  task_ = task;
  const EveryTaskConfig* table = Tasks();
  const EveryTaskData* row = table ? table->GetTaskData(task.taskid) : nullptr;
  const EveryTaskRewardData* reward = table ? table->GetRewardData(task.rewardid) : nullptr;
  // The row is still painted when an entry is missing: the text becomes "NA" for an unknown task,
  // and the reward shows "+0" for an unknown reward.
  if (!row || !reward) {
    Log::Error("TaskItem: task " + std::to_string(task.taskid) + " or reward " + std::to_string(task.rewardid) +
               " is not in the task table");
  }
  int condition = row ? row->condition : 0;
  if (row)
    ShowText(txtDescribe, row->taskname);
  else if (txtDescribe)
    txtDescribe->text = "NA";
  if (txtReward) txtReward->text = "+" + std::to_string(reward ? reward->rewardnum : 0);
  // With no background named in the table, the row keeps the sprite it has.
  if (imgBg && row && !row->useBg.empty()) imgBg->sprite = row->useBg;
  if (txtProgress) txtProgress->text = std::to_string(task.taskprogress) + "/" + std::to_string(condition);
  if (imgFill) imgFill->fillAmount = Fraction(task.taskprogress, condition);
  if (imgIcon && reward) {
    if (reward->rewarditem == int(ItemID::Diamond))
      imgIcon->sprite = SprDiamond;
    else if (reward->rewarditem == int(ItemID::Cash))
      imgIcon->sprite = SprCash;
  }

  // The resting height is read once, before the first shift below. Read again on each repaint, it
  // would include the last shift, and the button would climb from 100 to 125 to 150.
  if (btnClaim && !claimYKnown_) {
    claimY_ = btnClaim->AnchoredPosition().y;
    claimYKnown_ = true;
  }
  auto statu = TaskStatu(task.statu);
  Button* claim = ComponentOf<Button>(btnClaim);
  // An unfinished task shows a grey, dead claim button beside the video button; a finished one
  // shows a live claim button alone; a claimed one shows only the completed mark.
  Show(btnClaim, statu != TaskStatu::已领取);
  if (claim) claim->interactable = statu == TaskStatu::未领取;
  if (Image* face = btnClaim ? btnClaim->GetComponent<Image>() : nullptr)
    face->sprite = statu == TaskStatu::未领取 ? SprClaim : SprClaimOff;
  Show(btnVideo, statu == TaskStatu::未完成);
  Show(goCompleted, statu == TaskStatu::已领取);
  if (btnClaim) {
    Vec2 p = btnClaim->AnchoredPosition();
    // The button sits 25 higher unless it can be claimed. The offset is added to the stored
    // height, so repeated repaints do not add up.
    btnClaim->SetAnchoredPosition({p.x, claimY_ + (statu == TaskStatu::未领取 ? 0.0f : 25.0f)});
  }
}

void TaskItem::OnClickClaim() {
  // SetTaskStatu counts every claim it is given, so this test keeps a second tap from advancing
  // the total reward again.
  if (TaskStatu(task_.statu) != TaskStatu::未领取) return;
  const EveryTaskConfig* table = Tasks();
  // Looked up before the state changes, since that change fires the refresh event, and the repaint
  // may overwrite task_. The pointer leads into the table, not the record, and so outlasts the
  // repaint.
  const EveryTaskRewardData* reward = table ? table->GetRewardData(task_.rewardid) : nullptr;
  EveryTaskLogic::SetTaskStatu(task_.taskid, int(TaskStatu::已领取));
  if (reward) MenuView::ShowFlyItem(reward->rewarditem, reward->rewardnum, node(), nullptr);
  if (Global::SDK) Global::SDK->Dailytask();
}

void TaskItem::OnClickVideo() {
  if (TaskStatu(task_.statu) != TaskStatu::未完成 || !Global::SDK) return;
  // The id is captured instead of this, because the pooled row may show another task, or none,
  // when the video ends. CompleteTask ignores an id that is no longer in the record or no longer
  // unfinished.
  int taskid = task_.taskid;
  Global::SDK->ShowReward(
      [taskid](bool ok) {
        if (ok) EveryTaskLogic::CompleteTask(taskid);
      },
      "看广告完成任务");
}

void TaskView::Bind(Binder& b) {
  btnClose = b.Node("BG/btnClose");
  content = b.Node("BG/list/content");
  Node* templ = b.Node("BG/list/content/TaskItem");
  if (templ && content) {
    // The row template is laid out where its copies go (so the fit check sees the real box),
    // then set aside: the list holds only rows, found by the template's path.
    templ->SetActive(false);
    Node* holder = node()->FindChild("templates");
    if (!holder) {
      holder = node()->CreateChild("templates");
      holder->SetActive(false);
    }
    templ = holder->AddChild(content->DetachChild(templ));
  }
  itemPool = PoolManager(templ, content);
  txtTotalProgress = b.Get<Text>("BG/total/progress/txtProgress");
  imgTotalFill = b.Get<Image>("BG/total/progress/imgFill");
  txtTotalReward = b.Get<Text>("BG/total/txtReward");
  btnTotalReward = b.Node("BG/total/btnReward");
  b.Get<Button>("BG/total/btnReward");
  goTotalCompleted = b.Node("BG/total/goCompleted");
  imgGiftClose = b.Node("BG/total/btnReward/imgGiftClose");
  imgGiftOpen = b.Node("BG/total/imgGiftOpen");
  imgGlow = b.Node("BG/total/btnReward/imgGlow");
  txtTime = b.Get<Text>("BG/txtTime");
}

void TaskView::Init(ViewDataPtr data) {
  ViewBase::Init(data);
  Handle<TaskView> self(this);
  // The event may come while the screen is closed or after it is gone. It is ignored then, as Open
  // paints from the current record anyway.
  EventHub::FreshEveryTask.Set(
      [self] {
        if (self && self->GetStatu() == ViewStatu::开启) self->FreshTaskItem();
      },
      GetID());
}

void TaskView::RegisterButtons() {
  ViewBase::RegisterButtons();
  ButtonExtension::AddListener(
      ComponentOf<Button>(btnTotalReward), [this] { OnClickReward(); }, true);
}

void TaskView::Open(ViewDataPtr data) {
  ViewBase::Open(data);
  Show(btnClose, false);
  // Open also runs on a view that is already open, when the day changes, so the old rows return to
  // the pool before new ones are taken.
  for (TaskItem* item : items_) itemPool.Collect(item);
  items_.clear();
  if (const EveryTaskStorage* record = EveryTaskLogic::GetEveryTask())
    for (size_t i = 0; i < record->taskcache.size(); ++i)
      if (TaskItem* item = itemPool.Get<TaskItem>(nullptr, content)) items_.push_back(item);
  Scheduler& s = Engine::Current()->GetScheduler();
  // Started only if none is pending, because FreshTaskTime can call Open from within this timer's
  // own tick, and a second timer would then run beside the first.
  if (!timer_ || !s.IsPending(timer_)) timer_ = s.Repeat(GetID(), 0, 1.0, [this] { FreshTaskTime(); });
  FreshTaskItem();
}

void TaskView::Close() {
  if (timer_) Engine::Current()->GetScheduler().Cancel(timer_);
  // Zero means no timer, which makes the next Open start one.
  timer_ = 0;
  ViewBase::Close();
}

void TaskView::FreshTaskItem() {
  const EveryTaskStorage* record = EveryTaskLogic::GetEveryTask();
  if (!record) return;
  // A new day's record may hold a different number of tasks than the rows on screen.
  while (items_.size() < record->taskcache.size()) {
    TaskItem* item = itemPool.Get<TaskItem>(nullptr, content);
    // Without this the loop would not end when the pool has no row to give. The painting loop
    // below runs over items_, so having fewer rows than tasks is fine there.
    if (!item) break;
    items_.push_back(item);
  }
  while (items_.size() > record->taskcache.size()) {
    itemPool.Collect(items_.back());
    items_.pop_back();
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    // Rows are placed by index from the top: 0, -246, -492.
    items_[i]->node()->SetAnchoredPosition({0, -float(i) * kRowStep});
    items_[i]->Fresh(record->taskcache[i]);
  }

  int max = EveryTaskLogic::MaxTaskCount();
  if (txtTotalProgress)
    txtTotalProgress->text = std::to_string(record->totalrewardprogress) + "/" + std::to_string(max);
  if (imgTotalFill) imgTotalFill->fillAmount = Fraction(record->totalrewardprogress, max);
  if (txtTotalReward) txtTotalReward->text = std::to_string(record->totalreward.rewardnum);
  auto statu = TaskStatu(record->totalrewardstatu);
  Show(btnTotalReward, statu != TaskStatu::已领取);
  Show(goTotalCompleted, statu == TaskStatu::已领取);
  if (Button* b = ComponentOf<Button>(btnTotalReward)) b->interactable = statu == TaskStatu::未领取;
  Show(imgGiftClose, statu != TaskStatu::已领取);
  Show(imgGiftOpen, statu == TaskStatu::已领取);
  bool glow = statu == TaskStatu::未领取;
  Show(imgGlow, glow);
  // The refresh event can arrive many times while the reward waits, so the pulse starts only when
  // the glow turns on. Starting it on each repaint would snap the scale back to 1. It swings
  // between 1 and 1.3, taking 2 seconds each way, until the reward is claimed.
  if (imgGlow && glow && !glowing_) {
    imgGlow->SetLocalScale({1, 1, 1});
    DOScale(imgGlow, 1.3f, 2.0).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetTarget(imgGlow);
  } else if (imgGlow && !glow && glowing_) {
    DOKill(imgGlow);
  }
  glowing_ = glow;
}

void TaskView::FreshTaskTime() {
  auto next = DateTime::Parse(Storage::Every_Task_Time());
  // An unreadable deadline also leaves this empty and is treated like a passed one.
  std::optional<std::string> left = next ? Utils::Offset_Time(Utils::GetNowTime(), *next, 3) : std::nullopt;
  if (left) {
    if (txtTime) txtTime->text = *left;
    return;
  }
  // Midnight has passed with the screen open: today's record gives way to a new one.
  Storage::Reset_Every_Task();
  // Comes after the reset so that the rows are taken for the new record. The reset also stores a
  // new deadline, which gives the next tick a time to show.
  Open(nullptr);
}

void TaskView::OnClickReward() {
  const EveryTaskStorage* record = EveryTaskLogic::GetEveryTask();
  if (!record || TaskStatu(record->totalrewardstatu) != TaskStatu::未领取) return;
  // Copied by value, so the popup and the flying item do not depend on the record staying in
  // place.
  EveryTaskRewardData reward = record->totalreward;
  auto popup = std::make_shared<RewardItemViewData>();
  popup->ID = reward.rewarditem;
  popup->Count = reward.rewardnum;
  // A callable that does nothing, since calling an empty std::function throws.
  popup->OkCallBack = [] {};
  if (Global::VM) Global::VM->PushView(std::string("RewardItemView"), popup);
  MenuView::ShowFlyItem(reward.rewarditem, reward.rewardnum, nullptr);
  // The event this fires hides the button, and the state test at the top turns away a further tap.
  EveryTaskLogic::SetTaskTotalStatu(int(TaskStatu::已领取));
  if (Global::SDK) Global::SDK->DailyReward();
}

RR_REGISTER_COMPONENT(TaskItem);
RR_REGISTER_COMPONENT(TaskView);

}  // namespace rr
