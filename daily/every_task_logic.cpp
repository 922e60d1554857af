/*
 * Keeps one day's tasks as a single in-memory record, mirrored as JSON under one storage key. The
 * daily check compares the clock with a stored deadline and either reads the record back or blanks
 * it, which makes the next load draw a new one. A task goes from 未完成 through 未领取 to 已领取, and
 * claiming it advances the total reward, which has the same three states. Changes to a loaded
 * record are saved first and announced through EventHub::FreshEveryTask after, so a listener reads
 * the new state from the record.
 */
#include "daily/every_task_logic.h"

#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "shell/utils.h"
#include "state/storage.h"

namespace rr {

namespace {
// The run's copy of the stored record, read once per start.
struct TaskRecord {
  std::optional<EveryTaskStorage> record;
};
// Empty until ResetEveryTask has run, and again after Unload, so callers test it before they
// dereference it.
std::optional<EveryTaskStorage>& Record() { return RunPart<TaskRecord>().record; }
const EveryTaskConfig* Table() { return Global::GetData<EveryTaskConfig>(); }
// A task that is not in the table gets condition 0, and any AddTaskProgress call then finishes it,
// because progress is held at 0 or more.
int Condition(int taskid) {
  const EveryTaskConfig* t = Table();
  const EveryTaskData* row = t ? t->GetTaskData(taskid) : nullptr;
  return row ? row->condition : 0;
}
// A missing or unreadable number becomes 0, so one bad field does not reject the whole record.
int IntField(const nlohmann::ordered_json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() ? JsonToInt(*it).value_or(0) : 0;
}
void NoRecord(int taskid) {
  Log::Error("StorageData--->ID:" + EveryTaskIDName(static_cast<EveryTaskID>(taskid)) + " is null!");
}
}  // namespace

std::string EveryTaskLogic::ToJson(const EveryTaskStorage& r) {
  nlohmann::ordered_json j;
  j["totalreward"] = {{"rewardid", r.totalreward.rewardid},
                      {"rewarditem", r.totalreward.rewarditem},
                      {"rewardnum", r.totalreward.rewardnum},
                      {"rewardtype", r.totalreward.rewardtype}};
  j["totalrewardstatu"] = r.totalrewardstatu;
  j["totalrewardprogress"] = r.totalrewardprogress;
  j["taskcache"] = nlohmann::ordered_json::array();
  for (const EveryTask& t : r.taskcache)
    j["taskcache"].push_back(
        {{"taskid", t.taskid}, {"rewardid", t.rewardid}, {"taskprogress", t.taskprogress}, {"statu", t.statu}});
  return j.dump();
}

std::optional<EveryTaskStorage> EveryTaskLogic::FromJson(const std::string& text) {
  std::string error;
  auto j = ParseJson(text, "every_task", &error);
  if (!j || !j->is_object()) return std::nullopt;
  EveryTaskStorage r;
  if (auto it = j->find("totalreward"); it != j->end() && it->is_object()) {
    r.totalreward.rewardid = IntField(*it, "rewardid");
    r.totalreward.rewarditem = IntField(*it, "rewarditem");
    r.totalreward.rewardnum = IntField(*it, "rewardnum");
    r.totalreward.rewardtype = IntField(*it, "rewardtype");
  }
  r.totalrewardstatu = IntField(*j, "totalrewardstatu");
  r.totalrewardprogress = IntField(*j, "totalrewardprogress");
  if (auto it = j->find("taskcache"); it != j->end() && it->is_array())
    for (auto& t : *it)
      if (t.is_object())
        r.taskcache.push_back(
            {IntField(t, "taskid"), IntField(t, "rewardid"), IntField(t, "taskprogress"), IntField(t, "statu")});
  return r;
}

void EveryTaskLogic::SaveEveryTask(const EveryTaskStorage* record) {
  // The empty string stands for "no record": LoadEveryTask returns nothing for it without logging,
  // unlike text that fails to parse.
  Storage::SetString("every_task", record ? ToJson(*record) : "");
}

std::optional<EveryTaskStorage> EveryTaskLogic::LoadEveryTask() {
  const std::string text = Storage::GetString("every_task", "");
  if (text.empty()) return std::nullopt;
  auto r = FromJson(text);
  if (!r) Log::Error("every_task could not be read; today's tasks are drawn again");
  return r;
}

void EveryTaskLogic::Unload() { Record().reset(); }

void EveryTaskLogic::ResetEveryTask() {
  // A stored record wins over a draw. To force new tasks the stored text has to be blanked before
  // this call, as CheckForTheDay does.
  Record() = LoadEveryTask();
  if (!Record()) {
    EveryTaskStorage r;
    if (const EveryTaskConfig* t = Table()) {
      if (const EveryTaskRewardData* total = t->RandTotalReward()) r.totalreward = *total;
      r.totalrewardprogress = 0;
      r.totalrewardstatu = int(TaskStatu::未完成);
      auto tasks = t->RandTasks();
      auto rewards = t->RandRewards();
      // Tasks and rewards are paired by index, so the shortest source sets the count: a maximum of
      // 3 with 5 tasks and 2 rewards gives 2 rows. A negative maximum is raised to 0 before the
      // cast, which would otherwise turn it into a huge size.
      size_t n = std::min({size_t(std::max(t->MAX_TASK_NUM, 0)), tasks.size(), rewards.size()});
      for (size_t i = 0; i < n; ++i)
        r.taskcache.push_back({tasks[i]->taskdid, rewards[i]->rewardid, 0, int(TaskStatu::未完成)});
    } else {
      Log::Error("EveryTaskConfig is not loaded; no daily tasks today");
    }
    // Stored even when the table was missing, so GetEveryTask returns a record, though one without
    // tasks.
    Record() = r;
    SaveEveryTask(&*Record());
  }
  EventHub::FreshEveryTask.Invoke();
}

const EveryTaskStorage* EveryTaskLogic::GetEveryTask() { return Record() ? &*Record() : nullptr; }

int EveryTaskLogic::MaxTaskCount() {
  const EveryTaskConfig* t = Table();
  return t ? t->MAX_TASK_NUM : 3;
}

// The pointer leads into the record's vector and dies when the record is replaced or unloaded, so
// use it at once and do not keep it.
EveryTask* EveryTaskLogic::Find(int taskid) {
  if (!Record()) return nullptr;
  for (EveryTask& t : Record()->taskcache)
    if (t.taskid == taskid) return &t;
  return nullptr;
}

void EveryTaskLogic::SaveAndNotify() {
  SaveEveryTask(GetEveryTask());
  EventHub::FreshEveryTask.Invoke();
}

void EveryTaskLogic::AddTaskProgress(int taskid, int progress) {
  if (!Record()) {
    NoRecord(taskid);
    return;
  }
  EveryTask* t = Find(taskid);
  if (!t || t->statu != int(TaskStatu::未完成)) return;
  // The result stays between 0 and the condition: at 4 of 5, adding 3 gives 7, which is cut to 5
  // and makes the task claimable, while adding -10 gives 0.
  t->taskprogress = std::max(SaturatingAdd(t->taskprogress, progress), 0);
  int cond = Condition(taskid);
  if (t->taskprogress >= cond) {
    t->taskprogress = cond;
    t->statu = int(TaskStatu::未领取);
  }
  SaveAndNotify();
}

void EveryTaskLogic::CleanTask(int taskid) {
  if (!Record()) {
    NoRecord(taskid);
    return;
  }
  EveryTask* t = Find(taskid);
  // Only unfinished tasks are cleared, so a reward waiting to be claimed is kept.
  if (!t || t->statu != int(TaskStatu::未完成)) return;
  t->taskprogress = 0;
  SaveAndNotify();
}

void EveryTaskLogic::CompleteTask(int taskid) {
  EveryTask* t = Find(taskid);
  if (!t || t->statu != int(TaskStatu::未完成)) return;
  t->taskprogress = Condition(taskid);
  t->statu = int(TaskStatu::未领取);
  SaveAndNotify();
}

void EveryTaskLogic::SetTaskStatu(int taskid, int statu) {
  EveryTask* t = Find(taskid);
  if (!t) return;
  t->statu = statu;
  // The previous state is not compared, so each call with 已领取 counts towards the total; the caller
  // checks that the task was claimable. The task's own state is set first because
  // AddTaskTotalProgress may notify listeners itself.
  if (statu == int(TaskStatu::已领取)) AddTaskTotalProgress(1);
  SaveAndNotify();
}

void EveryTaskLogic::AddTaskTotalProgress(int progress) {
  if (!Record() || Record()->totalrewardstatu != int(TaskStatu::未完成)) return;
  EveryTaskStorage& r = *Record();
  r.totalrewardprogress = SaturatingAdd(r.totalrewardprogress, progress);
  // The goal is the number of tasks drawn, not the configured maximum: with 3 tasks, the third
  // claim makes the total reward claimable.
  int n = int(r.taskcache.size());
  if (r.totalrewardprogress >= n) {
    r.totalrewardprogress = n;
    r.totalrewardstatu = int(TaskStatu::未领取);
  }
  SaveAndNotify();
}

void EveryTaskLogic::SetTaskTotalStatu(int statu) {
  if (!Record()) return;
  Record()->totalrewardstatu = statu;
  SaveAndNotify();
}

// The once-per-start check: a new draw after the stored midnight, the stored record before it.
void EveryTaskLogic::CheckForTheDay() {
  const std::string when = Storage::Every_Task_Time();
  auto next = DateTime::Parse(when);
  // An empty, unreadable or passed deadline counts as a new day.
  if (!when.empty() && next && Utils::GetNowTime() < *next) {
    ResetEveryTask();
    return;
  }
  Storage::SetEvery_Task_Time(Utils::GetNowTime().NextMidnight().ToString());
  // Blanking must come before ResetEveryTask, which would otherwise load yesterday's record and
  // keep it.
  SaveEveryTask(nullptr);
  ResetEveryTask();
}

namespace {
// The flag exists for its initializer, which hands the check to Storage during static
// initialization, so Storage needs no call into this class by name.
[[maybe_unused]] const bool kDailyTaskCheckGiven = (Storage::SetDailyTaskCheck(&EveryTaskLogic::CheckForTheDay), true);
}  // namespace

}  // namespace rr
