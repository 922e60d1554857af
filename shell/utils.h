#pragma once
#include <cstdint>
#include <string>

#include "platform/core/datetime.h"

namespace rr {

// Time and text helpers shared by the screens.
class Utils {
 public:
  static void Print(const std::string& message);
  static void Error(const std::string& message);
  // The current local date-time (the engine's wall clock, which tests and --now can set).
  static DateTime GetNowTime();
  // Whole seconds since 1970-01-01 00:00 UTC.
  static int64_t GetCurDateTimep();
};

}  // namespace rr
