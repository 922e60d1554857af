#pragma once
#include <optional>
#include <vector>

#include "data/daily_tables.h"

namespace rr {

enum class TaskStatu : int { 未完成 = 0, 未领取 = 1, 已领取 = 2 };

// One task of the day.
struct EveryTask {
  int taskid = 0;  // EveryTaskID
  int rewardid = 0;
  int taskprogress = 0;
  int statu = 0;  // TaskStatu
};

// The day's record.
struct EveryTaskStorage {
  EveryTaskRewardData totalreward;
  int totalrewardstatu = 0;
  int totalrewardprogress = 0;
  std::vector<EveryTask> taskcache;
};

// The three daily tasks: drawing, progress reported by the screens, claiming and the total
// reward. The record is written through to the store at every change.
class EveryTaskLogic {
 public:
  static void ResetEveryTask();
  // Storage::Reset_Every_Task's body: the record drawn again after the stored midnight, read
  // back before it.
  static void CheckForTheDay();
  static const EveryTaskStorage* GetEveryTask();
  static int MaxTaskCount();
  static void AddTaskProgress(int taskid, int progress);
  static void CleanTask(int taskid);
  static void CompleteTask(int taskid);
  static void SetTaskStatu(int taskid, int statu);
  static void AddTaskTotalProgress(int progress);
  static void SetTaskTotalStatu(int statu);

  // The stored form ("every_task"); saving none writes the empty string.
  static void SaveEveryTask(const EveryTaskStorage* record);
  static std::optional<EveryTaskStorage> LoadEveryTask();
  static std::string ToJson(const EveryTaskStorage& record);
  static std::optional<EveryTaskStorage> FromJson(const std::string& text);
  // Forgets the loaded record (a new boot in the same process).
  static void Unload();

 private:
  static EveryTask* Find(int taskid);
  static void SaveAndNotify();
};

}  // namespace rr
