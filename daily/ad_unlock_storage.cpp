/*
 * Keeps the daily count of ad unlocks in two stored values, the count and the time of its last
 * refill. Reading the count also refills it.
 */
#include "platform/core/datetime.h"
#include "shell/utils.h"
#include "state/storage.h"

namespace rr {

namespace {
constexpr const char* kLeftTimesKey = "LeftTimes_AD_Unlock_EveryDay";
constexpr const char* kRefillRecordKey = "Reset_Unlock_TimeRecord_EveryDay";
}  // namespace

int Storage::LeftUnlockTimesEveryDay() {
  DateTime now = Utils::GetNowTime();
  // A record that does not parse counts as none.
  std::optional<DateTime> record = DateTime::Parse(GetString(kRefillRecordKey, ""));
  if (!record) {
    SetString(kRefillRecordKey, now.ToString());
    record = now;
  }
  // Compares calendar days, not elapsed time: a record from 23:59 is refilled at 00:01, two
  // minutes later.
  if (record->year != now.year || record->month != now.month || record->day != now.day) {
    SetInt(kLeftTimesKey, Default_AD_Unlocktimes);
    SetString(kRefillRecordKey, now.ToString());
  }
  return GetInt(kLeftTimesKey, Default_AD_Unlocktimes);
}

void Storage::SetLeftUnlockTimesEveryDay(int v) { SetInt(kLeftTimesKey, v); }

}  // namespace rr
