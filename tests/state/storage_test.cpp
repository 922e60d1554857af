/*
 * Runs the saved player state against a real preference store: prefixed keys and their defaults,
 * currency changes and their events, the profile JSON, the once-per-start reset and the daily task
 * record. The fixture gives each test a store in its own folder, a set clock and small tables, so
 * day changes do not depend on the real date. Storage::Reset_Every_Task draws the task record or
 * reads it back, and EveryTaskLogic then works on that record. A restart is played by unloading
 * the task logic and moving the clock while the store stays open.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "daily/every_task_logic.h"
#include "data/table_loader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/pref_store.h"
#include "platform/core/random.h"
#include "shell/event_hub.h"
#include "shell/global.h"
#include "state/player_prefs_helper.h"
#include "state/serialization.h"
#include "state/storage.h"
#include "support/temp_folder.h"

using namespace rr;
namespace fs = std::filesystem;

namespace {
// A fresh store in a temporary folder, the engine's clock at a set time, and small tables.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is a single shared instance, so it is opened on this test's folder here and closed
    // in TearDown. If this fails, gtest skips the test body, so no test runs on a store that did
    // not open.
    ASSERT_TRUE(PrefStore::Instance().Open(dir.Path()));
    // From 10:00 on the 23rd the next midnight is 2026-12-24 00:00:00, the time the day-change
    // tests expect to find stored.
    engine.Clock().Set(*DateTime::Parse("2026-12-23 10:00:00"));
    TableJson names = TableJson::parse(R"({"data_cache":[{"strcache":["Ava","Mia"]},{"strcache":["Rose","Lee"]}]})");
    LoadTable("GirlNameConfig", &names);
    // MAX_TASK_NUM equals the number of tasks, so a draw holds all three and the tests can rely on
    // ids 1, 3 and 5. Their conditions are 3, 2 and 30. Reward 9 is the one entry with rewardtype
    // 1, which makes the total reward predictable.
    TableJson tasks = TableJson::parse(R"({
      "task_cache":[{"taskdid":1,"taskname":"10101","taskdescrib":"","condition":3,"useBg":""},
                    {"taskdid":3,"taskname":"10102","taskdescrib":"","condition":2,"useBg":""},
                    {"taskdid":5,"taskname":"10103","taskdescrib":"","condition":30,"useBg":""}],
      "reward_cache":[{"rewardid":1,"rewarditem":10,"rewardnum":100,"rewardtype":0},
                      {"rewardid":2,"rewarditem":19,"rewardnum":5,"rewardtype":0},
                      {"rewardid":3,"rewarditem":10,"rewardnum":200,"rewardtype":0},
                      {"rewardid":9,"rewarditem":19,"rewardnum":20,"rewardtype":1}],
      "MAX_TASK_NUM":3})");
    LoadTable("EveryTaskConfig", &tasks);
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the store is closed by the time its
    // folder is removed.
    PrefStore::Instance().Close();
    Random::ClearScript();
  }
  // Leaves the store open: only the task logic's loaded state is dropped, so the next
  // Reset_Every_Task has to go by what was stored. `now` must be a well-formed date-time, as the
  // parsed value is dereferenced at once.
  void Restart(const char* now) {
    EveryTaskLogic::Unload();
    engine.Clock().Set(*DateTime::Parse(now));
  }
  // Declared first, so destroyed last: the folder outlives the engine and the log.
  rr::test::TempFolder dir{"state"};
  Engine engine;
  LogCapture log;
};
}  // namespace

// Each number is followed by a comma, the last one too, so one number gives "5," and an empty list
// gives empty text.
TEST(PlayerPrefsHelperText, IntListForms) {
  EXPECT_EQ(PlayerPrefsHelper::FormatIntList({5}), "5,");
  EXPECT_EQ(PlayerPrefsHelper::FormatIntList({3, 7, 12}), "3,7,12,");
  EXPECT_EQ(PlayerPrefsHelper::FormatIntList({}), "");
  // Pieces that are not whole numbers are dropped and the rest kept: "1,,x,2" gives 1 and 2. A
  // piece is taken whole or not at all, so "3a,4" gives 4 alone and not 3 and 4.
  struct Case {
    const char* text;
    std::vector<int> want;
  } cases[] = {{"5,", {5}}, {"1,,x,2", {1, 2}}, {"", {}}, {"-4,7", {-4, 7}}, {"3a,4", {4}}, {",,,", {}}};
  for (auto& c : cases) EXPECT_EQ(PlayerPrefsHelper::ParseIntList(c.text), c.want) << c.text;
}

TEST(SerializationCarrier, PairsByPositionAndDropsTheLongerTail) {
  // Key 3 has no value at its position, so it is left out of the dictionary.
  auto s = Serialization<int, int>::FromJson(nlohmann::ordered_json::parse(R"({"keys":[1,2,3],"values":[10,20]})"));
  EXPECT_EQ(s.ToDictionary(), (std::map<int, int>{{1, 10}, {2, 20}}));
  // Keys come out ascending because std::map is ordered, which lets the JSON be compared as exact
  // text.
  Serialization<int, bool> masks(std::map<int, bool>{{4, true}, {9, false}});
  EXPECT_EQ(masks.ToJson().dump(), R"({"keys":[4,9],"values":[true,false]})");
}

TEST_F(StateTest, FreshInstallDefaultsAndPrefixedKeys) {
  EXPECT_EQ(Storage::Cash(), 0);
  EXPECT_EQ(Storage::Diamond(), 0);
  EXPECT_TRUE(Storage::Music());
  EXPECT_TRUE(Storage::Sound());
  EXPECT_EQ(Storage::Stars(), 5);
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 1);
  Storage::SetCurrentPlayGameLevel(3);
  // Reads the store by the full key, past Storage's own prefixing. The default of -1 tells a
  // missing key from a stored value.
  EXPECT_EQ(PrefStore::Instance().GetInt("RunwayRivalsCurrent_Play_Game_Level", -1), 3);
  EXPECT_EQ(Storage::CurrentPlayGameLevel(), 3);
  PlayerInfoData p = Storage::GetPlayerInfoData();
  EXPECT_EQ(p.playerLv, 1);
  EXPECT_EQ(p.playIconID, 1000);
  EXPECT_FALSE(p.playerName.empty());
  // The first read fixed the name.
  EXPECT_EQ(Storage::GetPlayerInfoData().playerName, p.playerName);
  Storage::SetCash(250);
  EXPECT_EQ(PrefStore::Instance().GetInt("RunwayRivalsCash", -1), 250);
  Storage::SetSound(false);
  EXPECT_EQ(PrefStore::Instance().GetInt("RunwayRivalssound_status", -1), 0);
  // A bool reads true only for exactly 1.
  PrefStore::Instance().SetInt("RunwayRivalsmusic_status", 2);
  EXPECT_FALSE(Storage::Music());
}

// Reads of a key text followed by a number find what the prefixed full key holds, for every
// width of number (the key is composed in a reused buffer, so a long key must not keep the
// tail of a longer one read before it).
TEST_F(StateTest, ReadsOfAKeyAndANumberFindThePrefixedKey) {
  PrefStore& store = PrefStore::Instance();
  store.SetInt("RunwayRivalsdress_item_1234567", 7);
  store.SetInt("RunwayRivalsdress_item_5", 1);
  store.SetInt("RunwayRivalsdress_item_-3", 4);
  store.SetString("RunwayRivalsshoplist_try_item_36", "2026-12-24 09:00:00");
  struct Case {
    int number, want;
  } cases[] = {{1234567, 7}, {5, 1}, {-3, 4}, {12, 0}, {123456, 0}};
  // The order of the cases matters. If old tails stayed in the buffer, 5 written over 1234567
  // would read 5234567, then -3 would read -334567, and 12 would read 1234567 and wrongly find 7
  // instead of 0. The last case, 123456, is one digit short of a stored key.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Storage::GetInt("dress_item_", c.number, 0), c.want);
    // The one-piece key must find the same entry as the text and number given apart.
    EXPECT_EQ(Storage::GetInt("dress_item_" + std::to_string(c.number), 0), c.want);
  }
  EXPECT_EQ(Storage::GetInt("dress_item_", 12, -1), -1);
  EXPECT_EQ(Storage::GetString("shoplist_try_item_", 36), "2026-12-24 09:00:00");
  // 3 is only the beginning of the stored 36, and a key has to match as a whole.
  EXPECT_EQ(Storage::GetString("shoplist_try_item_", 3, "none"), "none");
  // A long read first, then a shorter key: nothing of the long one is left in the key.
  EXPECT_EQ(Storage::GetString("shoplist_try_item_", 3612345), "");
  EXPECT_EQ(Storage::GetInt("dress_item_", 5, 0), 1);
  EXPECT_TRUE(Storage::HasKey("dress_item_5"));
  // The bare key text was never stored; entries that merely begin with it do not count.
  EXPECT_FALSE(Storage::HasKey("dress_item_"));
}

TEST_F(StateTest, CurrencySettersRaiseTheirEventsEvenForTheSameValue) {
  std::vector<int> cash, diamonds;
  EventHub::FreshCash.Set([&](int v) { cash.push_back(v); });
  EventHub::FreshDiamond.Set([&](int v) { diamonds.push_back(v); });
  // Cash is already 0 in a fresh store, yet the setter still raises the event; this is the 0 at
  // the head of the cash list below.
  Storage::SetCash(0);
  EXPECT_EQ(Storage::Add_Item<int>(ItemID::Cash, 0), 1);  // a count of 0 adds one
  EXPECT_EQ(Storage::Add_Item<int>(ItemID::Diamond, 9), 9);
  // Taking more than there is returns -1 and changes nothing. It raises no event either: the
  // diamond list below goes from 9 straight to 5.
  EXPECT_EQ(Storage::Sub_Item<int>(ItemID::Diamond, 10), -1);
  EXPECT_EQ(Storage::Diamond(), 9);
  EXPECT_EQ(Storage::Sub_Item<int>(ItemID::Diamond, 4), 5);
  EXPECT_EQ(Storage::Sub_Item<int>(ItemID::Diamond, 5), 0);  // spending all there is
  EXPECT_EQ(Storage::Diamond(), 0);
  EXPECT_EQ(cash, (std::vector<int>{0, 1}));
  EXPECT_EQ(diamonds, (std::vector<int>{9, 5, 0}));
  // This item has no stored balance: loading gives 0 and saving writes no key.
  EXPECT_EQ(Storage::Load_Item<int>(ItemID::SonyTV), 0);
  Storage::Save_Item<int>(ItemID::SonyTV, 5);
  EXPECT_FALSE(Storage::HasKey("SonyTV"));
  // The float form keeps the fraction, where an int balance could not hold 2.5.
  EXPECT_FLOAT_EQ(Storage::Add_Item<float>(ItemID::AmazonCard, 2.5f), 2.5f);
}

TEST_F(StateTest, ProfileJsonInFieldOrderAndMissingMembersKeepDefaults) {
  PlayerInfoData p{"Zoe", 1004, 7};
  Storage::SavePlayerInfoData(&p);
  // Compared as exact text, so the order of the fields is part of the stored form.
  EXPECT_EQ(Storage::GetString("player_info_data"), R"({"playerName":"Zoe","playIconID":1004,"playerLv":7})");
  // Members absent from the JSON take the same defaults as a fresh profile, icon 1000 and level 1.
  Storage::SetString("player_info_data", R"({"playerName":"Kim"})");
  PlayerInfoData q = Storage::GetPlayerInfoData();
  EXPECT_EQ(q.playerName, "Kim");
  EXPECT_EQ(q.playIconID, 1000);
  EXPECT_EQ(q.playerLv, 1);
}

TEST_F(StateTest, UnreadableProfileIsKeptAsideAndReplaced) {
  Storage::SetString("player_info_data", "{not json");
  // The read itself repairs the state: it copies the bad text to a second key, logs one error and
  // stores a new profile, which the last check reads back.
  PlayerInfoData p = Storage::GetPlayerInfoData();
  EXPECT_EQ(p.playerLv, 1);
  EXPECT_EQ(Storage::GetString("player_info_data_unreadable"), "{not json");
  EXPECT_EQ(log.Count("player_info_data", LogLevel::Error), 1);
  EXPECT_EQ(Storage::GetPlayerInfoData().playerName, p.playerName);  // the new one is stored
}

TEST_F(StateTest, ResetOncePerStartCountsStartsAndRefillsTheFreeSpinOnANewDay) {
  // The first start counts 1, grants the free spin and stores the next midnight as the time of the
  // next refill.
  Storage::ResetStorgeData();
  EXPECT_EQ(Storage::Enter_Count(), 1);
  EXPECT_EQ(Storage::GetInt("Table_Free"), 1);
  EXPECT_EQ(Storage::GetString("Table_Free_Time"), "2026-12-24 00:00:00");
  Storage::SetInt("Table_Free", 0);  // spun today
  // Still before the stored midnight, so the start is counted but the used spin stays used.
  Restart("2026-12-23 22:00:00");
  Storage::ResetStorgeData();
  EXPECT_EQ(Storage::Enter_Count(), 2);
  EXPECT_EQ(Storage::GetInt("Table_Free"), 0);
  // Exactly the stored time already counts as the new day, and the next refill moves on by one
  // day.
  Restart("2026-12-24 00:00:00");
  Storage::ResetStorgeData();
  EXPECT_EQ(Storage::GetInt("Table_Free"), 1);
  EXPECT_EQ(Storage::GetString("Table_Free_Time"), "2026-12-25 00:00:00");
}

TEST_F(StateTest, DailyTasksAreDrawnKeptTheSameDayAndReplacedTheNext) {
  Storage::Reset_Every_Task();
  const EveryTaskStorage* r = EveryTaskLogic::GetEveryTask();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->taskcache.size(), 3u);
  EXPECT_EQ(r->totalreward.rewardid, 9);
  EXPECT_EQ(Storage::Every_Task_Time(), "2026-12-24 00:00:00");
  // 2 of the 3 that task 1 needs, so it is still in progress when the restart comes.
  EveryTaskLogic::AddTaskProgress(1, 2);
  // One second before the stored time, the last moment at which the record must be kept.
  Restart("2026-12-23 23:59:59");
  Storage::Reset_Every_Task();
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].taskprogress, 2);  // kept, progress included
  Restart("2026-12-24 08:00:00");
  Storage::Reset_Every_Task();
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].taskprogress, 0);  // a new draw
  EXPECT_EQ(Storage::Every_Task_Time(), "2026-12-25 00:00:00");
  // Stored form: fields in order, numbers as integers.
  EXPECT_EQ(
      Storage::GetString("every_task")
          .rfind(
              R"({"totalreward":{"rewardid":9,"rewarditem":19,"rewardnum":20,"rewardtype":1},"totalrewardstatu":0,"totalrewardprogress":0,"taskcache":[{"taskid":1,)",
              0),
      0u);
}

TEST_F(StateTest, TaskProgressClampsAndOnlyCountsWhileInProgress) {
  int fresh = 0;
  // No record has been drawn yet, so this logs one error and does nothing more.
  EveryTaskLogic::AddTaskProgress(1, 1);
  EXPECT_EQ(log.Count("StorageData--->ID:钻石买衣服 is null!", LogLevel::Error), 1);
  Storage::Reset_Every_Task();
  // Set after the draw, so only the calls that follow are counted.
  EventHub::FreshEveryTask.Set([&] { ++fresh; });
  // Progress does not go below 0.
  EveryTaskLogic::AddTaskProgress(1, -4);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].taskprogress, 0);
  // 0 + 5 is cut to the condition, 3, and reaching it also moves the status on.
  EveryTaskLogic::AddTaskProgress(1, 5);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].taskprogress, 3);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].statu, int(TaskStatu::未领取));
  // The task is no longer in progress, so neither more progress nor CleanTask changes its 3.
  EveryTaskLogic::AddTaskProgress(1, 5);
  EveryTaskLogic::CleanTask(1);  // finished: left alone
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].taskprogress, 3);
  EveryTaskLogic::AddTaskProgress(7, 1);  // not drawn today: ignored
  // Two events for the five calls made since the handler was set: calls that are ignored stay
  // silent.
  EXPECT_EQ(fresh, 2);
  // A lost battle clears the win streak while it is in progress.
  EveryTaskLogic::AddTaskProgress(3, 1);
  EveryTaskLogic::CleanTask(3);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[1].taskprogress, 0);
}

TEST_F(StateTest, ProgressReachingTheConditionCompletesTheTask) {
  Storage::Reset_Every_Task();
  // One below, exactly at and one above the condition: 2 of 3 stays open, 2 of 2 completes, and 31
  // of 30 completes with the progress cut to 30.
  struct Case {
    int taskid, add, progress;
    TaskStatu statu;
  } cases[] = {{1, 2, 2, TaskStatu::未完成}, {3, 2, 2, TaskStatu::未领取}, {5, 31, 30, TaskStatu::未领取}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taskid);
    EveryTaskLogic::AddTaskProgress(c.taskid, c.add);
    const EveryTask* t = nullptr;
    for (const EveryTask& e : EveryTaskLogic::GetEveryTask()->taskcache)
      if (e.taskid == c.taskid) t = &e;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->taskprogress, c.progress);
    EXPECT_EQ(t->statu, int(c.statu));
  }
}

TEST_F(StateTest, ClaimingEveryTaskUnlocksTheTotalReward) {
  Storage::Reset_Every_Task();
  // Completing only makes the tasks ready to claim; the total reward advances as each is set to
  // claimed.
  for (int id : {1, 3, 5}) EveryTaskLogic::CompleteTask(id);
  EveryTaskLogic::SetTaskStatu(1, int(TaskStatu::已领取));
  EveryTaskLogic::SetTaskStatu(3, int(TaskStatu::已领取));
  // Two of three claimed is not enough; the third claim brings the progress to the number of tasks
  // and unlocks the reward.
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->totalrewardstatu, int(TaskStatu::未完成));
  EveryTaskLogic::SetTaskStatu(5, int(TaskStatu::已领取));
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->totalrewardprogress, 3);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->totalrewardstatu, int(TaskStatu::未领取));
  // The record survives a restart as stored.
  Restart("2026-12-23 12:00:00");
  // Same day, so the record is read back and not drawn anew.
  Storage::Reset_Every_Task();
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->totalrewardstatu, int(TaskStatu::未领取));
}

TEST_F(StateTest, UnreadableTaskRecordIsDrawnAgainWithOneErrorLine) {
  Storage::Reset_Every_Task();
  // Changes only the stored text. The restart then drops the loaded record, and as the day is the
  // same, the broken text alone causes the new draw.
  Storage::SetString("every_task", "[broken");
  Restart("2026-12-23 12:00:00");
  Storage::Reset_Every_Task();
  EXPECT_EQ(log.Count("every_task could not be read", LogLevel::Error), 1);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache.size(), 3u);
}

TEST_F(StateTest, BalancesSaturateAtTheIntRangeWithOneLine) {
  // `errors` is the number of error lines for that one addition. INT_MAX - 5 plus 10 would pass
  // the limit by 5, so it stops at INT_MAX with one line, while 100 + 23 stays in range and logs
  // nothing.
  struct Case {
    int start;
    int add;
    int want;
    int errors;
  } cases[] = {
      {INT_MAX - 5, 10, INT_MAX, 1},
      {INT_MAX, 1, INT_MAX, 1},
      {100, 23, 123, 0},
      {INT_MIN + 1, -10, INT_MIN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    // Cleared for each case, since an empty search text counts every error line.
    log.Clear();
    Storage::SetCash(c.start);
    EXPECT_EQ(Storage::Add_Item<int>(ItemID::Cash, c.add), c.want);
    EXPECT_EQ(Storage::Cash(), c.want);
    EXPECT_EQ(log.Count("", LogLevel::Error), c.errors) << log.Dump();
  }
  // Taking a negative count would pay the player (and overflow past INT_MAX): refused.
  Storage::SetDiamond(INT_MAX - 1);
  log.Clear();
  EXPECT_EQ(Storage::Sub_Item<int>(ItemID::Diamond, -10), -1);
  EXPECT_EQ(Storage::Diamond(), INT_MAX - 1);
  EXPECT_EQ(log.Count("refused to take a negative count", LogLevel::Error), 1);
}

TEST_F(StateTest, TaskProgressNearTheIntLimitSaturatesIntoTheCondition) {
  // Stores today's deadline first, so the record written below is taken as today's and read back.
  Storage::Reset_Every_Task();
  // A stored record at the limit (edited, or written by a faulty build).
  Storage::SetString("every_task",
                     std::string(R"({"totalreward":{"rewardid":9,"rewarditem":19,"rewardnum":20,"rewardtype":1},)") +
                         R"("totalrewardstatu":0,"totalrewardprogress":2147483647,"taskcache":[)" +
                         R"({"taskid":1,"rewardid":1,"taskprogress":2147483647,"statu":0}]})");
  Restart("2026-12-23 12:00:00");
  Storage::Reset_Every_Task();
  // One more would overflow an int. The sum has to stop at the limit before it is cut to the
  // condition, 3; a wrapped, negative sum would end at 0.
  EveryTaskLogic::AddTaskProgress(1, 1);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].taskprogress, 3);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->taskcache[0].statu, int(TaskStatu::未领取));
  // The cap is the number of tasks in the record, 1 here, and not the table's MAX_TASK_NUM of 3.
  EveryTaskLogic::AddTaskTotalProgress(1);
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->totalrewardprogress, 1);  // one task in the record
  EXPECT_EQ(EveryTaskLogic::GetEveryTask()->totalrewardstatu, int(TaskStatu::未领取));
}

TEST(SerializationCarrier, WholeNumberListsTakeOnlyWholeNumbersInRange) {
  // 2.0 is taken as 2, while fractions and numbers outside int are dropped. One line covers a
  // whole list however many it loses: 1e300 and -1e300 together log one error. Text and booleans
  // are skipped without a line.
  struct Case {
    const char* values;
    std::vector<int> kept;
    int errors;
  } cases[] = {
      {"[1, 2.0, 3]", {1, 2, 3}, 0},  {"[1, 2.5, 3]", {1, 3}, 1},
      {"[1e300, -1e300, 4]", {4}, 1}, {"[2147483648, -2147483649, 2147483647]", {2147483647}, 1},
      {"[\"7\", true, 8]", {8}, 0},  // not numbers: skipped as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    // A capture for each case, so its count starts at zero.
    LogCapture log;
    auto s = Serialization<int, int>::FromJson(
        nlohmann::ordered_json::parse(std::string(R"({"keys":[10,11,12,13],"values":)") + c.values + "}"));
    EXPECT_EQ(s.values, c.kept);
    EXPECT_EQ(log.Count("", LogLevel::Error), c.errors) << log.Dump();
  }
  LogCapture log;
  auto keys =
      Serialization<int, bool>::FromJson(nlohmann::ordered_json::parse(R"({"keys":[1.5, 4],"values":[true, false]})"));
  // The dropped 1.5 leaves 4 as the first key, so 4 pairs with the first value, true.
  EXPECT_EQ(keys.ToDictionary(), (std::map<int, bool>{{4, true}}));
  EXPECT_EQ(log.Count("", LogLevel::Error), 1);
}
