#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

// A local calendar date-time, whole seconds. The one text form everywhere is
// "YYYY-MM-DD HH:MM:SS"; Parse also takes the "T" separator of the command line.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  int64_t ToEpoch() const;                          // seconds since 1970-01-01 00:00 UTC, reading this as local time
  static DateTime FromEpoch(int64_t epochSeconds);  // to local time
  std::string ToString() const;
  static std::optional<DateTime> Parse(std::string_view text);
  DateTime AddSeconds(int64_t s) const { return FromEpoch(ToEpoch() + s); }
  // The next local midnight after this moment.
  DateTime NextMidnight() const;
  bool SameDate(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
  auto operator<=>(const DateTime&) const = default;
};

// The wall clock: real local time, or a set time that then runs on with the engine's clock.
class WallClock {
 public:
  DateTime Now() const;
  int64_t NowEpoch() const;
  // Now in 100-nanosecond ticks since 1970-01-01 00:00 UTC, with the sub-second part (a set
  // clock counts the engine's elapsed time to the tick).
  int64_t NowTicks() const;
  void Set(const DateTime& now);
  void Advance(double seconds);  // called by the engine when the clock is set
  void UseSystemTime();
  bool IsSet() const { return set_; }

 private:
  bool set_ = false;
  int64_t baseEpoch_ = 0;
  double elapsed_ = 0;
};

}  // namespace rr
