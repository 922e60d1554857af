/*
 * Loads the tables behind the daily features and picks rows from them, by key, by kind or at
 * random. Read fills the row vectors, and the queries return pointers into them, so a result must
 * not outlive its table or a change to its rows. The random selections share one path: AllOf or a
 * filter gathers pointers, and Thin cuts the list down to the wanted length. The wheel adds a
 * second draw by weight, made among the prizes that GetCache picked for display.
 */
#include "data/daily_tables.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace rr {
namespace {

// Removes rows at uniformly drawn positions until `count` remain; survivors keep their order.
template <class Row>
std::vector<const Row*> Thin(std::vector<const Row*> rows, int count) {
  // A negative count is treated as 0 and gives an empty list. With fewer rows than asked for, the
  // loop does not run and the shorter list comes back, so callers must check the size.
  if (count < 0) count = 0;
  while (static_cast<int>(rows.size()) > count)
    rows.erase(rows.begin() + Random::Range(0, static_cast<int>(rows.size())));
  return rows;
}

// The rows are taken by reference because the result points at them; a copy would leave the
// pointers dangling.
template <class Row>
std::vector<const Row*> AllOf(const std::vector<Row>& rows) {
  std::vector<const Row*> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back(&row);
  return out;
}

}  // namespace

std::string EveryTaskIDName(EveryTaskID id) {
  switch (id) {
    case EveryTaskID::钻石买衣服:
      return "钻石买衣服";
    case EveryTaskID::金币买衣服:
      return "金币买衣服";
    case EveryTaskID::游戏连胜:
      return "游戏连胜";
    case EveryTaskID::评分85分:
      return "评分85分";
    case EveryTaskID::评价30次:
      return "评价30次";
    case EveryTaskID::广告租用30次:
      return "广告租用30次";
    case EveryTaskID::赢7次:
      return "赢7次";
  }
  // A value without a case above becomes its number as text.
  return std::to_string(static_cast<int>(id));
}

void TurnTableConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, TurnTableData& row) {
        r.Int("productid", row.productid);
        r.Int("productitem", row.productitem);
        r.Int("productnum", row.productnum);
        r.Int("weight", row.weight);
        r.String("producticon", row.producticon);
      },
      true);
}

// Searches the whole table and not the prizes on show, so the row found may have no slot on the
// wheel; null when the id is missing.
const TurnTableData* TurnTableConfig::GetItemByID(int id) const {
  for (const TurnTableData& row : data_cache)
    if (row.productid == id) return &row;
  return nullptr;
}

std::vector<const TurnTableData*> TurnTableConfig::GetCache(int count) const { return Thin(AllOf(data_cache), count); }

// Draws a prize by walking the list and taking each weight off a random number until it is used
// up. With weights 10, 20 and 70, a draw of 25 leaves 15 after the first row and -5 after the
// second, so the second wins. An empty list gives null.
const TurnTableData* TurnTableConfig::RandItem(const std::vector<const TurnTableData*>& cache) {
  if (cache.empty()) return nullptr;
  // Summed in 64 bits so that large weights cannot overflow before the limit is checked; the draw
  // itself takes an int.
  int64_t total = 0;
  for (const TurnTableData* row : cache) total += row->weight;
  if (total > INT32_MAX) {
    Log::Error("TurnTableConfig: the wheel's weights add up past " + std::to_string(INT32_MAX) +
               "; drawing as if they stopped there");
    total = INT32_MAX;
  }
  // With nothing to weigh (all weights 0) no draw is made and r stays 0: the first prize.
  int64_t r = total > 0 ? Random::Range(0, int(total)) : 0;
  for (const TurnTableData* row : cache) {
    r -= row->weight;
    if (r <= 0) return row;
  }
  // Not reached while the weights are 0 or more, since the draw is then used up by the last row at
  // the latest.
  return cache.back();
}

void EveryTaskConfig::Read(TableFields& f) {
  f.Rows(
      "task_cache", task_cache,
      [](TableFields& r, EveryTaskData& row) {
        r.Int("taskdid", row.taskdid);
        r.String("taskname", row.taskname);
        r.String("taskdescrib", row.taskdescrib);
        r.Int("condition", row.condition);
        r.String("useBg", row.useBg);
      },
      true);
  f.Rows(
      "reward_cache", reward_cache,
      [](TableFields& r, EveryTaskRewardData& row) {
        r.Int("rewardid", row.rewardid);
        r.Int("rewarditem", row.rewarditem);
        r.Int("rewardnum", row.rewardnum);
        r.Int("rewardtype", row.rewardtype);
      },
      true);
  // One limit for both RandTasks and RandRewards, so the two lists have the same length when both
  // tables hold enough rows.
  f.Int("MAX_TASK_NUM", MAX_TASK_NUM);
}

const EveryTaskData* EveryTaskConfig::GetTaskData(int taskid) const {
  for (const EveryTaskData& row : task_cache)
    if (row.taskdid == taskid) return &row;
  return nullptr;
}

const EveryTaskRewardData* EveryTaskConfig::GetRewardData(int rewardid) const {
  for (const EveryTaskRewardData& row : reward_cache)
    if (row.rewardid == rewardid) return &row;
  return nullptr;
}

std::vector<const EveryTaskData*> EveryTaskConfig::RandTasks() const { return Thin(AllOf(task_cache), MAX_TASK_NUM); }

// Rewards for the total are filtered out before thinning, so they do not take up places in the
// result; RandTotalReward draws from them instead.
std::vector<const EveryTaskRewardData*> EveryTaskConfig::RandRewards() const {
  std::vector<const EveryTaskRewardData*> single;
  for (const EveryTaskRewardData& row : reward_cache)
    if (row.rewardtype != static_cast<int>(EveryTaskRewardType::总计)) single.push_back(&row);
  return Thin(std::move(single), MAX_TASK_NUM);
}

const EveryTaskRewardData* EveryTaskConfig::RandTotalReward() const {
  std::vector<const EveryTaskRewardData*> total;
  for (const EveryTaskRewardData& row : reward_cache)
    if (row.rewardtype == static_cast<int>(EveryTaskRewardType::总计)) total.push_back(&row);
  // Checked before the draw, which needs at least one row to index.
  if (total.empty()) return nullptr;
  return total[Random::Range(0, static_cast<int>(total.size()))];
}

void StoreConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, ProductData& row) {
        r.Int("rewardid", row.rewardid);
        r.Int("rewardbase", row.rewardbase);
        r.Int("rewarditem", row.rewarditem);
        r.Int("getway", row.getway);
        r.String("iconsprite", row.iconsprite);
      },
      true);
}

// Compares with one way of getting a product, as GetVipProducts does with another; a row with a
// different getway is in neither list.
std::vector<const ProductData*> StoreConfig::GetAdProducts() const {
  std::vector<const ProductData*> out;
  for (const ProductData& row : data_cache)
    if (row.getway == static_cast<int>(ProductGetWay::广告)) out.push_back(&row);
  return out;
}

std::vector<const ProductData*> StoreConfig::GetVipProducts() const {
  std::vector<const ProductData*> out;
  for (const ProductData& row : data_cache)
    if (row.getway == static_cast<int>(ProductGetWay::VIP)) out.push_back(&row);
  return out;
}

void VipStoreConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, VipStoreData& row) {
        r.Int("ID", row.ID);
        r.String("Name", row.Name);
        r.Int("VipTp", row.VipTp);
        r.Int("RewardID", row.RewardID);
        r.Int("Count", row.Count);
        r.String("TxtContent", row.TxtContent);
        r.Int("RewardMd", row.RewardMd);
      },
      true);
}

const VipStoreData* VipStoreConfig::GetDataByID(int id) const {
  for (const VipStoreData& row : data_cache)
    if (row.ID == id) return &row;
  return nullptr;
}

// Keeps table order, which is the order of the benefit rows on the VIP screen.
std::vector<const VipStoreData*> VipStoreConfig::GetDataListByType(VipType vtype) const {
  std::vector<const VipStoreData*> out;
  for (const VipStoreData& row : data_cache)
    if (row.VipTp == static_cast<int>(vtype)) out.push_back(&row);
  return out;
}

// Both conditions must hold. The order matters here too, because PayRows sets the delay of a
// reward from its position in this list.
std::vector<const VipStoreData*> VipStoreConfig::GetDataListByTypeAndMode(VipType vtype, RewardMode rmode) const {
  std::vector<const VipStoreData*> out;
  for (const VipStoreData& row : data_cache)
    if (row.VipTp == static_cast<int>(vtype) && row.RewardMd == static_cast<int>(rmode)) out.push_back(&row);
  return out;
}

void SignConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, SignData& row) {
        r.Int("day", row.day);
        r.Int("rewarditem", row.rewarditem);
        r.Int("rewardnum", row.rewardnum);
        r.String("rewardicon", row.rewardicon);
      },
      true);
}

void OnlineRewardConfig::Read(TableFields& f) {
  f.Rows(
      "data_cache", data_cache,
      [](TableFields& r, OnlineRewardData& row) {
        r.Int("rewardid", row.rewardid);
        r.Int("onlineminutes", row.onlineminutes);
        r.Int("rewarditem", row.rewarditem);
        r.Int("rewardnum", row.rewardnum);
        r.String("rewardicon", row.rewardicon);
      },
      true);
}

}  // namespace rr
