/*
 * Keeps the VIP record as one JSON text in the preference store and answers from it whether a VIP
 * tier is running. Each change reads the whole record, alters the copy and writes all of it back,
 * so a field that fails to read back is reset by the next save. The login dates are stored apart
 * from the record, under one key per tier. Nothing is held in memory between calls.
 */
#include "platform/core/json_util.h"
#include "platform/core/log.h"
#include "shell/base/utils.h"
#include "state/storage.h"

namespace rr {

namespace {
constexpr const char* kVipKey = "player_vip_info_data";

// The key names here must match those GetVipInfoData looks up; a name changed on one side only
// makes that field fall back to its default on the next read.
std::string VipJson(const VipInfoData& v) {
  nlohmann::ordered_json j;
  j["vipWatchADs"] = v.vipWatchADs;
  j["normalVipOverdueTimeStr"] = v.normalVipOverdueTimeStr;
  j["hasGetNormalVipReward"] = v.hasGetNormalVipReward;
  j["isSuperVip"] = v.isSuperVip;
  j["hasGetSuperVipReward"] = v.hasGetSuperVipReward;
  return j.dump();
}

// Any type other than SuperVIP shares the "NormalVIP" key.
std::string LoginKey(VipType vtype) {
  return std::string("record_login_date_time") + (vtype == VipType::SuperVIP ? "SuperVIP" : "NormalVIP");
}

// The stored end of normal VIP, when there is one that reads as a date-time.
std::optional<DateTime> NormalEnd(const VipInfoData& v) {
  if (v.normalVipOverdueTimeStr.empty()) return std::nullopt;
  return DateTime::Parse(v.normalVipOverdueTimeStr);
}
}  // namespace

VipInfoData Storage::GetVipInfoData() {
  const std::string text = GetString(kVipKey, "");
  VipInfoData v;
  // No stored text is the normal state of a new player: the defaults are returned and nothing is
  // written.
  if (text.empty()) return v;
  std::string error;
  auto j = ParseJson(text, kVipKey, &error);
  if (!j || !j->is_object()) {
    // Kept aside, never lost; the player starts counting again.
    SetString(std::string(kVipKey) + "_unreadable", text);
    Log::Error(std::string(kVipKey) + " could not be read; kept as " + kVipKey + "_unreadable, a new record starts");
    // Writing a readable record at once lets the next read parse, instead of setting the same text
    // aside and logging again.
    SetString(kVipKey, VipJson(v));
    return v;
  }
  // Copies a field only if it is present with the expected JSON type, so one bad value costs that
  // field alone: "vipWatchADs": "3" is a string and leaves the count at 0.
  auto get = [&](const char* key, auto& field) {
    auto it = j->find(key);
    if (it == j->end()) return;
    using T = std::decay_t<decltype(field)>;
    // The choice has to be made at compile time, because a plain if would also compile the string
    // assignment for the int and bool fields.
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) field = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
      if (it->is_number_integer()) field = it->template get<int>();
    } else {
      if (it->is_string()) field = it->template get<std::string>();
    }
  };
  get("vipWatchADs", v.vipWatchADs);
  get("normalVipOverdueTimeStr", v.normalVipOverdueTimeStr);
  get("hasGetNormalVipReward", v.hasGetNormalVipReward);
  get("isSuperVip", v.isSuperVip);
  get("hasGetSuperVipReward", v.hasGetSuperVipReward);
  return v;
}

// Null writes a default record, which wipes the stored one.
void Storage::SaveVipInfoData(const VipInfoData* data) { SetString(kVipKey, VipJson(data ? *data : VipInfoData{})); }

// The count grows until AddNormalVipCount sets it back to 0.
void Storage::AddNormalVipADs(int ads) {
  VipInfoData v = GetVipInfoData();
  v.vipWatchADs += ads;
  SaveVipInfoData(&v);
}

void Storage::AddNormalVipCount(int days) {
  VipInfoData v = GetVipInfoData();
  DateTime now = Utils::GetNowTime();
  std::optional<DateTime> end = NormalEnd(v);
  // An end already past counts from now, so an activation always gives its full days.
  DateTime from = end && now < *end ? *end : now;
  // With an end of 10 January 12:00, a call on the 8th for 7 days gives 17 January 12:00. The
  // product is taken in 64 bits because an int would overflow from 24856 days on.
  v.normalVipOverdueTimeStr = from.AddSeconds(int64_t(days) * 86400).ToString();
  v.vipWatchADs = 0;
  SaveVipInfoData(&v);
}

// Clears the end date alone; the counted videos and the reward flags stay.
void Storage::ClearNormalVipCount() {
  VipInfoData v = GetVipInfoData();
  v.normalVipOverdueTimeStr.clear();
  SaveVipInfoData(&v);
}

void Storage::SetVipRewardStute(VipType vtype, bool hasget) {
  VipInfoData v = GetVipInfoData();
  if (vtype == VipType::SuperVIP)
    v.hasGetSuperVipReward = hasget;
  else
    v.hasGetNormalVipReward = hasget;
  SaveVipInfoData(&v);
}

bool Storage::GetIsAnyVIP() {
  VipInfoData v = GetVipInfoData();
  std::optional<DateTime> end = NormalEnd(v);
  if (!end) return v.isSuperVip;
  // With exactly 0 seconds left normal VIP is over, and the super flag decides.
  return Utils::GetLeftSecond(*end, Utils::GetNowTime()) > 0 || v.isSuperVip;
}

void Storage::RecordVipLoginDate(VipType vtype) { SetString(LoginKey(vtype), Utils::GetNowTime().ToString()); }

// True until a date is stored. GetVipLoginDate stores one itself, so ask this before calling it.
bool Storage::GetIsFirstLoginDate(VipType vtype) { return GetString(LoginKey(vtype), "").empty(); }

// The first call for a tier records the current time; later calls return that same text until
// RecordVipLoginDate overwrites it.
std::string Storage::GetVipLoginDate(VipType vtype) {
  std::string stored = GetString(LoginKey(vtype), "");
  if (!stored.empty()) return stored;
  RecordVipLoginDate(vtype);
  return GetString(LoginKey(vtype), "");
}

}  // namespace rr
