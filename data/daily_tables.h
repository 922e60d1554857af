#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/data_enums.h"
#include "data/table_base.h"

namespace rr {

// The daily task kinds (the taskdid of task rows).
enum class EveryTaskID : int {
  钻石买衣服 = 1,
  金币买衣服 = 2,
  游戏连胜 = 3,
  评分85分 = 4,
  评价30次 = 5,
  广告租用30次 = 6,
  赢7次 = 7,
};
// The member's name, as the task log lines spell it; other values give their decimal text.
std::string EveryTaskIDName(EveryTaskID id);

// One prize of the lucky wheel.
struct TurnTableData {
  int productid = 0;
  int productitem = 0;  // ItemID
  int productnum = 0;
  int weight = 0;
  std::string producticon;
};

class TurnTableConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "TurnTableConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const TurnTableData* GetItemByID(int id) const;
  // `count` prizes chosen at random, in table order.
  std::vector<const TurnTableData*> GetCache(int count) const;
  // A prize drawn by weight; the first prize also wins a draw of 0. None from an empty list.
  static const TurnTableData* RandItem(const std::vector<const TurnTableData*>& cache);

  std::vector<TurnTableData> data_cache;
};

struct EveryTaskData {
  int taskdid = 0;  // EveryTaskID
  std::string taskname;
  std::string taskdescrib;
  int condition = 0;
  std::string useBg;
};

struct EveryTaskRewardData {
  int rewardid = 0;
  int rewarditem = 0;  // ItemID
  int rewardnum = 0;
  int rewardtype = 0;  // EveryTaskRewardType
};

class EveryTaskConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "EveryTaskConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const EveryTaskData* GetTaskData(int taskid) const;
  const EveryTaskRewardData* GetRewardData(int rewardid) const;
  // MAX_TASK_NUM tasks, and as many single-task rewards, chosen at random, in table order.
  std::vector<const EveryTaskData*> RandTasks() const;
  std::vector<const EveryTaskRewardData*> RandRewards() const;
  // One of the rewards for finishing every task; none when the table has no such row.
  const EveryTaskRewardData* RandTotalReward() const;

  std::vector<EveryTaskData> task_cache;
  std::vector<EveryTaskRewardData> reward_cache;
  int MAX_TASK_NUM = 3;
};

// One store entry.
struct ProductData {
  int rewardid = 0;
  int rewardbase = 0;
  int rewarditem = 0;  // ItemID
  int getway = 0;      // ProductGetWay
  std::string iconsprite;
};

class StoreConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "StoreConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  std::vector<const ProductData*> GetAdProducts() const;
  std::vector<const ProductData*> GetVipProducts() const;

  std::vector<ProductData> data_cache;
};

// One VIP benefit.
struct VipStoreData {
  int ID = 0;
  std::string Name;
  int VipTp = 0;     // VipType
  int RewardID = 0;  // ItemID
  int Count = 0;
  std::string TxtContent;
  int RewardMd = 0;  // RewardMode
};

class VipStoreConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "VipStoreConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  const VipStoreData* GetDataByID(int id) const;
  std::vector<const VipStoreData*> GetDataListByType(VipType vtype) const;
  std::vector<const VipStoreData*> GetDataListByTypeAndMode(VipType vtype, RewardMode rmode) const;

  std::vector<VipStoreData> data_cache;
};

// Daily sign-in rewards: shipped and loaded, read by no screen yet.
struct SignData {
  int day = 0;
  int rewarditem = 0;  // ItemID
  int rewardnum = 0;
  std::string rewardicon;
};

class SignConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "SignConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  std::vector<SignData> data_cache;
};

// Rewards for time played in one session: shipped and loaded, read by no screen yet.
struct OnlineRewardData {
  int rewardid = 0;
  int onlineminutes = 0;
  int rewarditem = 0;  // ItemID
  int rewardnum = 0;
  std::string rewardicon;
};

class OnlineRewardConfig : public TableBase {
 public:
  static constexpr std::string_view kTypeName = "OnlineRewardConfig";
  std::string_view TypeName() const override { return kTypeName; }
  void Read(TableFields& fields) override;

  std::vector<OnlineRewardData> data_cache;
};

}  // namespace rr
