/*
 * Keeps the player's state in PrefStore under keys that start with the product name, behind typed
 * getters with defaults. The setters for cash, diamonds and gold write first and then fire their
 * EventHub event; Add_Item and Sub_Item go through them, so they notify too. A Transaction groups
 * writes and rolls them back unless it is committed. ResetStorgeData runs the daily task check,
 * renews the free table once its stored time is reached and counts the entry.
 */
#include "state/storage.h"

#include <charconv>

#include "data/game_run.h"
#include "data/shell_tables.h"
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/pref_store.h"
#include "platform/core/settings.h"
#include "shell/base/event_hub.h"
#include "shell/base/global.h"
#include "shell/base/utils.h"

namespace rr {

namespace {
// The prefix of every key of this run: the product's name from its settings, unless the
// start-up gives another.
struct KeyPrefix {
  std::string productName = Settings::Current().ProductName();
};
std::string& ProductNameSlot() { return RunPart<KeyPrefix>().productName; }
PrefStore& Store() { return PrefStore::Instance(); }

// The prefixed key of a read or a write, in a buffer that keeps its room (the store copies a
// key it keeps).
std::string_view PrefixedKey(std::string_view text) {
  // The returned view points into this buffer and holds only until the next call of this overload
  // on the same thread, so pass it on at once and never keep two.
  thread_local std::string key;
  key.assign(ProductNameSlot());
  key.append(text);
  return key;
}
std::string_view PrefixedKey(std::string_view text, int number) {
  thread_local std::string key;
  // The longest int, "-2147483648", takes 11 characters, so the conversion cannot run out of room
  // and its error code is not needed. With prefix "P", text "Level" and number 12 the key is
  // "PLevel12".
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  key.assign(ProductNameSlot());
  key.append(text);
  key.append(digits, end);
  return key;
}
}  // namespace

const std::string& Storage::ProductName() { return ProductNameSlot(); }
// Affects later calls only. Values already written stay under the old prefix, so set the name
// before anything is read or stored.
void Storage::SetProductName(std::string name) { ProductNameSlot() = std::move(name); }

int Storage::GetInt(std::string_view t, int def) { return Store().GetInt(PrefixedKey(t), def); }
void Storage::SetInt(const std::string& t, int v) { Store().SetInt(PrefixedKey(t), v); }
float Storage::GetFloat(std::string_view t, float def) { return Store().GetFloat(PrefixedKey(t), def); }
void Storage::SetFloat(const std::string& t, float v) { Store().SetFloat(PrefixedKey(t), v); }
std::string Storage::GetString(std::string_view t, const std::string& def) {
  return Store().GetString(PrefixedKey(t), def);
}
void Storage::SetString(const std::string& t, const std::string& v) { Store().SetString(PrefixedKey(t), v); }
// Booleans are stored as ints, and only exactly 1 reads as true; a stored 2 gives false, whatever
// the default.
bool Storage::GetBool(std::string_view t, bool def) { return Store().GetInt(PrefixedKey(t), def ? 1 : 0) == 1; }
void Storage::SetBool(const std::string& t, bool v) { Store().SetInt(PrefixedKey(t), v ? 1 : 0); }
bool Storage::HasKey(std::string_view t) { return Store().HasKey(PrefixedKey(t)); }
int Storage::GetInt(std::string_view t, int number, int def) { return Store().GetInt(PrefixedKey(t, number), def); }
std::string Storage::GetString(std::string_view t, int number, const std::string& def) {
  return Store().GetString(PrefixedKey(t, number), def);
}

// Only the outermost Transaction opens one in the store. A nested one stays closed: its Commit
// returns false, its destructor does nothing, and the outer one decides the outcome. The same
// holds when the store fails to begin.
Storage::Transaction::Transaction() : open_(!Store().InTransaction() && Store().BeginTransaction()) {}
Storage::Transaction::~Transaction() {
  if (open_) Store().RollbackTransaction();
}
bool Storage::Transaction::Commit() {
  if (!open_) return false;
  // Cleared before the commit, so the destructor does not attempt a rollback afterwards, even if
  // the commit fails.
  open_ = false;
  return Store().CommitTransaction();
}

int Storage::Cash() { return GetInt("Cash", 0); }
// The event follows the write so that a listener calling Cash() reads the new value. SetDiamond
// and SetGold keep the same order.
void Storage::SetCash(int v) {
  SetInt("Cash", v);
  EventHub::FreshCash.Invoke(v);
}
int Storage::Diamond() { return GetInt("Diamond", 0); }
void Storage::SetDiamond(int v) {
  SetInt("Diamond", v);
  EventHub::FreshDiamond.Invoke(v);
}
int Storage::Gold() { return GetInt("Gold", 0); }
void Storage::SetGold(int v) {
  SetInt("Gold", v);
  EventHub::FreshGold.Invoke(v);
}
float Storage::Amazon() { return GetFloat("AmazonCard", 0); }
void Storage::SetAmazon(float v) { SetFloat("AmazonCard", v); }
int Storage::Stars() { return GetInt("item_Stars", 5); }
bool Storage::Music() { return GetBool("music_status", true); }
void Storage::SetMusic(bool on) { SetBool("music_status", on); }
bool Storage::Sound() { return GetBool("sound_status", true); }
void Storage::SetSound(bool on) { SetBool("sound_status", on); }
int Storage::Enter_Count() { return GetInt("enter_count", 0); }
void Storage::SetEnter_Count(int v) { SetInt("enter_count", v); }
int Storage::CurrentPlayGameLevel() { return GetInt("Current_Play_Game_Level", 1); }
void Storage::SetCurrentPlayGameLevel(int v) { SetInt("Current_Play_Game_Level", v); }

// The int forms handle Cash, Gold and Diamond, the float forms only AmazonCard. Any other item
// loads as 0, and saving it does nothing.
template <>
int Storage::Load_Item<int>(ItemID type) {
  switch (type) {
    case ItemID::Cash:
      return Cash();
    case ItemID::Gold:
      return Gold();
    case ItemID::Diamond:
      return Diamond();
    default:
      return 0;
  }
}
template <>
void Storage::Save_Item<int>(ItemID type, int value) {
  switch (type) {
    case ItemID::Cash:
      SetCash(value);
      break;
    case ItemID::Gold:
      SetGold(value);
      break;
    case ItemID::Diamond:
      SetDiamond(value);
      break;
    default:
      break;
  }
}
template <>
float Storage::Load_Item<float>(ItemID type) {
  return type == ItemID::AmazonCard ? Amazon() : 0.f;
}
template <>
void Storage::Save_Item<float>(ItemID type, float value) {
  if (type == ItemID::AmazonCard) SetAmazon(value);
}
template <class T>
T Storage::Add_Item(ItemID type, T count) {
  // A count of 0 stands for one item, here and in Sub_Item.
  if (count == 0) count = 1;
  T have = Load_Item<T>(type);
  T sum;
  if constexpr (std::is_same_v<T, int>) {
    sum = SaturatingAdd(have, count);
    // The sum is repeated in 64 bits to notice a clamped result: 2147483640 + 10 gives 2147483650,
    // which no int can equal, so the error is logged.
    if (int64_t(have) + count != sum)
      Log::Error("Storage: item " + std::to_string(int(type)) + " would pass the int range (" + std::to_string(have) +
                 " + " + std::to_string(count) + "); kept at " + std::to_string(sum));
  } else {
    sum = have + count;
  }
  Save_Item<T>(type, sum);
  return sum;
}
// Returns what is left, or -1 with nothing stored when the count is negative or more than the
// player has. Having 5 and taking 5 leaves 0, a success; having 3 and taking 5 gives -1. Test for
// a negative result, not for zero.
template <class T>
T Storage::Sub_Item(ItemID type, T count) {
  if (count == 0) count = 1;
  if (count < 0) {  // taking a negative amount would be a hidden (and overflowing) payment
    Log::Error("Storage: refused to take a negative count of item " + std::to_string(int(type)));
    return -1;
  }
  T have = Load_Item<T>(type);
  if (have < count) return -1;
  T left = have - count;
  Save_Item<T>(type, left);
  return left;
}
// The template bodies are visible only in this source file, so callers elsewhere link to these
// instantiations. A further type needs its own lines here as well as its own Load_Item and
// Save_Item.
template int Storage::Add_Item<int>(ItemID, int);
template float Storage::Add_Item<float>(ItemID, float);
template int Storage::Sub_Item<int>(ItemID, int);
template float Storage::Sub_Item<float>(ItemID, float);

static PlayerInfoData FreshProfile() {
  PlayerInfoData p;
  // Without the name table the player keeps the default name of PlayerInfoData.
  if (auto* names = Global::GetData<GirlNameConfig>()) p.playerName = names->GetOneRandomName();
  return p;
}

// The member names must match those GetPlayerInfoData looks up, or a saved field would come back
// as its default.
static std::string ProfileJson(const PlayerInfoData& p) {
  nlohmann::ordered_json j;
  j["playerName"] = p.playerName;
  j["playIconID"] = p.playIconID;
  j["playerLv"] = p.playerLv;
  return j.dump();
}

// A field that is missing or does not convert keeps its default, so a partial profile still loads.
// Only text that is not a JSON object counts as unreadable; empty text simply starts a new
// profile.
PlayerInfoData Storage::GetPlayerInfoData() {
  const std::string text = GetString("player_info_data", "");
  if (!text.empty()) {
    std::string error;
    auto j = ParseJson(text, "player_info_data", &error);
    if (j && j->is_object()) {
      PlayerInfoData p;
      if (auto it = j->find("playerName"); it != j->end() && it->is_string()) p.playerName = it->get<std::string>();
      if (auto it = j->find("playIconID"); it != j->end()) p.playIconID = JsonToInt(*it).value_or(p.playIconID);
      if (auto it = j->find("playerLv"); it != j->end()) p.playerLv = JsonToInt(*it).value_or(p.playerLv);
      return p;
    }
    // An unreadable profile is kept aside, never lost, and a fresh one takes its place.
    SetString("player_info_data_unreadable", text);
    Log::Error("player_info_data could not be read; kept as player_info_data_unreadable, a new profile starts");
  }
  PlayerInfoData p = FreshProfile();
  // Stored at once, so the randomly chosen name stays the same on the next read.
  SetString("player_info_data", ProfileJson(p));
  return p;
}

// Null replaces the stored profile with a fresh one.
void Storage::SavePlayerInfoData(const PlayerInfoData* data) {
  SetString("player_info_data", ProfileJson(data ? *data : FreshProfile()));
}

void Storage::ResetStorgeData() {
  Reset_Every_Task();
  ResetTableData();
  // Counts each call, whether or not the table was renewed.
  SetEnter_Count(Enter_Count() + 1);
}

void Storage::ResetTableData() {
  const std::string when = GetString("Table_Free_Time", "");
  DateTime now = Utils::GetNowTime();
  auto next = DateTime::Parse(when);
  // Renews when no time is stored, when it does not parse or when it has been reached. A renewal
  // at 15:00 stores the coming midnight: a call at 23:59 changes nothing, while one at exactly
  // 00:00 is no longer earlier and renews again.
  if (when.empty() || !next || !(now < *next)) {
    SetInt("Table_Free", 1);
    SetString("Table_Free_Time", now.NextMidnight().ToString());
  }
}

std::string Storage::Every_Task_Time() { return GetString("every_task_time", ""); }
void Storage::SetEvery_Task_Time(const std::string& v) { SetString("every_task_time", v); }

namespace {
// Returns a reference to the stored function pointer, so the same slot serves both
// SetDailyTaskCheck and Reset_Every_Task.
void (*&DailyTaskCheck())() {
  static void (*check)() = nullptr;
  return check;
}
}  // namespace

void Storage::SetDailyTaskCheck(void (*check)()) { DailyTaskCheck() = check; }

// Needs SetDailyTaskCheck to have been called before. Without a check it only logs, and
// ResetStorgeData goes on with its other steps.
void Storage::Reset_Every_Task() {
  if (void (*check)() = DailyTaskCheck())
    check();
  else
    Log::Error("daily tasks: no daily task check was given; the tasks are not checked");
}

bool Storage::IsGuideOver() { return GetBool("is_game_guide_over", false); }
void Storage::SetIsGuideOver(bool v) { SetBool("is_game_guide_over", v); }

int Storage::MyMatchCount() { return GetInt("My_Match_Count", 0); }
void Storage::SetMyMatchCount(int v) { SetInt("My_Match_Count", v); }
int Storage::MyWinMatchCount() { return GetInt("My_Win_MatchCount", 0); }
void Storage::SetMyWinMatchCount(int v) { SetInt("My_Win_MatchCount", v); }
int Storage::MyMatchHistoryHighScore() { return GetInt("My_Match_History_High_Score", 0); }
void Storage::SetMyMatchHistoryHighScore(int v) {
  // The record only rises: with 900 stored, 850 and 900 write nothing and 950 replaces it.
  if (v > MyMatchHistoryHighScore()) SetInt("My_Match_History_High_Score", v);
}

}  // namespace rr
