#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/datetime.h"

namespace rr {

class Node;
class Toggle;

// The answer to a runtime permission request.
enum class AndroidPermissionStute {
  Stute_Exist = 1,  // already held (callers' own state; a request never reports it)
  Stute_Granted = 2,
  Stute_Denied = 3,
  Stute_DeniedAndNeverAgain = 4,
};

// Time and text helpers shared by the screens.
class Utils {
 public:
  static void Print(const std::string& message);
  static void Error(const std::string& message);
  // The current local date-time (the engine's wall clock, which tests and --now can set).
  static DateTime GetNowTime();
  // Whole seconds since 1970-01-01 00:00 UTC.
  static int64_t GetCurDateTimep();

  // isonlyshow sets the toggle without telling its listeners.
  static void SetToggle(Toggle* toggle, bool ison, bool isonlyshow);
  static void SetAllChildVisible(Node* parent, bool isvisible);

  // The time left until `future` as "05:09:30": the last `pos` (1..4) of days, hours, minutes
  // and seconds, two digits at least each. Nothing when `future` is not after `current`.
  static std::optional<std::string> Offset_Time(const DateTime& current, const DateTime& future, int pos);
  static int64_t GetLeftTimeSinceTimep(int64_t tmp);
  // Seconds as "00:59", "01:02:05" or "01:01:01:01" (days only from a whole day, hours only
  // when the rest of the day holds one).
  static std::string FormatTimep(int64_t tmp);
  // d1 - d2 by the calendar and the clock face: whole days, and whole seconds.
  static int GetLeftDays(const DateTime& d1, const DateTime& d2);
  static int64_t GetLeftSecond(const DateTime& d1, const DateTime& d2);
  // Whether `dt` falls on another calendar date than today.
  static bool IsNewDayWithDay(const DateTime& dt);

  // The first decimal number in `str` ("x12.5y" -> 12.5), or -1 when it holds none.
  static float FindFloat(const std::string& str);
  // `str` without its digits.
  static std::string FindStr(const std::string& str);

  // True when the permission is held (callBack is not called); otherwise asks the player and
  // returns false, and callBack gets the answer in a later frame (services/android_permission.cpp).
  static bool GetAndroidPermission(const std::string& permissionName,
                                   std::function<void(AndroidPermissionStute)> callBack);
};

}  // namespace rr
