/*
 * Converts between calendar fields in the process's local time zone, epoch seconds and fixed-width
 * text, and keeps a clock that can be pinned to a chosen moment. Arithmetic goes through ToEpoch
 * and FromEpoch, so the C library settles month lengths and daylight saving. A pinned clock is its
 * base second plus the time fed to Advance.
 */
#include "platform/core/datetime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rr {

int64_t DateTime::ToEpoch() const {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative flag makes mktime work out whether daylight saving applies; zero would read summer
  // times as standard time.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

DateTime DateTime::FromEpoch(int64_t s) {
  std::time_t t = static_cast<std::time_t>(s);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // The fixed length keeps every index used below in range.
  if (text.size() != 19) return std::nullopt;
  auto num = [&](size_t pos, size_t len, int& out) {
    int v = 0;
    for (size_t i = pos; i < pos + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      v = v * 10 + (text[i] - '0');
    }
    out = v;
    return true;
  };
  DateTime d;
  if (!num(0, 4, d.year) || text[4] != '-' || !num(5, 2, d.month) || text[7] != '-' || !num(8, 2, d.day) ||
      (text[10] != ' ' && text[10] != 'T') || !num(11, 2, d.hour) || text[13] != ':' || !num(14, 2, d.minute) ||
      text[16] != ':' || !num(17, 2, d.second))
    return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 || d.second > 60)
    return std::nullopt;
  // Reject dates that do not exist (2026-02-30): the round trip must give the same fields.
  DateTime back = FromEpoch(d.ToEpoch());
  // mktime rolls 2026-02-30 over to 2026-03-02, so the month differs and the text is refused.
  if (back.year != d.year || back.month != d.month || back.day != d.day) return std::nullopt;
  return d;
}

DateTime DateTime::NextMidnight() const {
  DateTime m = *this;
  m.hour = m.minute = m.second = 0;
  // Noon of the next day, then back to its midnight: safe across daylight-saving changes.
  DateTime noon = m;
  noon.hour = 12;
  // Across a 23- or 25-hour day this lands at 13:00 or 11:00, still on the next date.
  DateTime next = FromEpoch(noon.ToEpoch() + 86400);
  next.hour = next.minute = next.second = 0;
  return next;
}

int64_t WallClock::NowEpoch() const {
  // The cast drops the fraction: 1.9 elapsed seconds count as 1.
  if (set_) return baseEpoch_ + static_cast<int64_t>(elapsed_);
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::NowTicks() const {
  if (set_) return baseEpoch_ * 10'000'000 + static_cast<int64_t>(elapsed_ * 1e7);
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

DateTime WallClock::Now() const { return DateTime::FromEpoch(NowEpoch()); }

void WallClock::Set(const DateTime& now) {
  set_ = true;
  baseEpoch_ = now.ToEpoch();
  // Time accumulated under an earlier setting must not shift the new one.
  elapsed_ = 0;
}

void WallClock::Advance(double seconds) {
  if (set_) elapsed_ += seconds;
}

void WallClock::UseSystemTime() { set_ = false; }

}  // namespace rr
